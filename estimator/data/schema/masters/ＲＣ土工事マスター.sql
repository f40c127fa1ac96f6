-- Q80_ＲＣ土工事マスター: the earthwork masters: ground-work dimensions and subjects (both copied
-- into new projects), the material and grade name lists of the subject totals editor
-- and the extra detail lines added to generated sheets (keys 1 to n without gaps).
--! include shared/地業基準.sql
--! include shared/土工事科目.sql
CREATE TABLE 土工事材料名称マスター (
  キー int NOT NULL,
  材料名称 varchar(80) COLLATE jtext,            -- up to 40 characters of any width
  CONSTRAINT PK_土工事材料名称マスター PRIMARY KEY (キー)
);
CREATE TABLE 土工事規格名称マスター (
  キー int NOT NULL,
  規格名称 varchar(80) COLLATE jtext,            -- up to 40 characters of any width
  CONSTRAINT PK_土工事規格名称マスター PRIMARY KEY (キー)
);
CREATE TABLE 追加明細マスター (
  キー int NOT NULL,
  メモ varchar(60) COLLATE jtext,                -- up to 30 characters of any width
  CONSTRAINT PK_追加明細マスター PRIMARY KEY (キー)
);
