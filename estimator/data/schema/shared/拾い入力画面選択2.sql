-- 拾い入力画面選択2: which form each input screen opens in (1 figure or overview, else the
-- table screen), one row per screen key 1 to 26. Same table in a project and in the
-- basic-information database (the company setting a new project copies).
CREATE TABLE 拾い入力画面選択2 (
  キー smallint NOT NULL,
  フラグ tinyint,
  CONSTRAINT PK_拾い入力画面選択2 PRIMARY KEY (キー)
);
