-- Q80_ＲＣ単位マスター: the 99 unit names (up to 4 characters of any width) offered by the
-- earthwork sheets; rows 1 to 99 always exist (the screen rewrites the 99 together).
CREATE TABLE 単位ﾏｽﾀｰ (
  キー tinyint NOT NULL,
  単位名称 varchar(8) COLLATE jtext,
  CONSTRAINT PK_単位ﾏｽﾀｰ PRIMARY KEY (キー)
);
