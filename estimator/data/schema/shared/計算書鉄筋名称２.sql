-- 計算書鉄筋名称２: full printed names of the short bar codes typed in the miscellaneous
-- take-off (code 1 to 99 is the row number). Copied whole into a new project.
CREATE TABLE 計算書鉄筋名称２ (
  コード tinyint NOT NULL,
  半角名称 varchar(3) COLLATE jtext,
  名称 varchar(14) COLLATE jtext,
  CONSTRAINT PK_計算書鉄筋名称２ PRIMARY KEY (コード)
);
