-- 計算基準名称: the names of the calculation standards 0 to 4 (up to 20 characters, full width
-- allowed). Copied whole into a new project.
CREATE TABLE 計算基準名称 (
  コード tinyint NOT NULL,
  名称 varchar(40) COLLATE jtext,
  CONSTRAINT PK_計算基準名称 PRIMARY KEY (コード)
);
