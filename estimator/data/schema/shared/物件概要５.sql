-- 物件概要５: the standard bar material per concrete strength and bar diameter. A new project
-- copies every row of the standard-values master with INSERT ... SELECT *, so both databases
-- create the table from this one file.
CREATE TABLE 物件概要５ (
  コンクリート強度 varchar(1) COLLATE jtext NOT NULL,
  径 tinyint NOT NULL,
  材種コード varchar(1) COLLATE jtext,
  CONSTRAINT PK_物件概要５ PRIMARY KEY (コンクリート強度, 径)
);
