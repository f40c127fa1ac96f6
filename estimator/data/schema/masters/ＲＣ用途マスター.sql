-- Q80_ＲＣ用途マスター: the company's building uses, codes 1 to 99 (names up to 24 characters of
-- any width; an empty name is stored as one blank).
CREATE TABLE 用途ﾏｽﾀｰ (
  用途ｺｰﾄﾞ tinyint NOT NULL,
  用途名称 varchar(48) COLLATE jtext,
  CONSTRAINT PK_用途ﾏｽﾀｰ PRIMARY KEY (用途ｺｰﾄﾞ)
);
