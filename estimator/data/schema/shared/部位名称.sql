-- 部位名称: the fifteen element kinds with their letter, printed name, print order and
-- vertical (0) or horizontal (1) flag. Same table in a project and in the names master.
CREATE TABLE 部位名称 (
  部位コード int NOT NULL,
  部位文字 varchar(2) COLLATE jtext,
  標準名称 varchar(8) COLLATE jtext,
  変更名称 varchar(8) COLLATE jtext,
  SEQ tinyint,
  垂直水平指示 tinyint,
  CONSTRAINT PK_部位名称 PRIMARY KEY (部位コード)
);
