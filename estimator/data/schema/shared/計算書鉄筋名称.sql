-- 計算書鉄筋名称: the names under which the calculation sheets print each calculated bar item,
-- per element code and item number. A new project copies the names master's rows with
-- INSERT ... SELECT *, so both databases create the table from this one file.
-- 変更名称 is printed in at most 14 bytes; 旧名称 holds the short code of the older release.
CREATE TABLE 計算書鉄筋名称 (
  部位コード tinyint NOT NULL,
  番号 smallint NOT NULL,
  標準名称 varchar(20) COLLATE jtext,
  変更名称 varchar(14) COLLATE jtext,
  旧名称 varchar(8) COLLATE jtext,
  CONSTRAINT PK_計算書鉄筋名称 PRIMARY KEY (部位コード, 番号)
);
