-- Q80_ＲＣロス率マスター: loss allowance of bars in percent (4.00 means 4 %), per material code
-- and diameter: the 15 domestic diameters in ロス率 (one set for every calculation standard),
-- the 26 international diameters in 国際ロス率 (every country alike).
CREATE TABLE ロス率 (
  材種コード varchar(1) COLLATE jtext NOT NULL,
  径 tinyint NOT NULL,
  ロス率 money,
  CONSTRAINT PK_ロス率 PRIMARY KEY (材種コード, 径)
);
CREATE TABLE 国際ロス率 (
  材種コード varchar(1) COLLATE jtext NOT NULL,
  径 tinyint NOT NULL,
  ロス率 money,
  CONSTRAINT PK_国際ロス率 PRIMARY KEY (材種コード, 径)
);
