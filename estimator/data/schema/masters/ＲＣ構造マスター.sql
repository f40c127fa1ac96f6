-- Q80_ＲＣ構造マスター: the company's structure types, codes 1 to 9 (names up to 24 characters of
-- any width; an empty name is stored as one blank).
CREATE TABLE 構造ﾏｽﾀｰ (
  構造ｺｰﾄﾞ tinyint NOT NULL,
  構造名称 varchar(48) COLLATE jtext,
  CONSTRAINT PK_構造ﾏｽﾀｰ PRIMARY KEY (構造ｺｰﾄﾞ)
);
