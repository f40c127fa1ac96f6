-- Q80_ＲＣ単重マスター: mass of one metre of bar in kg, per calculation standard (単重) or per
-- country (国際単重), material code and diameter. 0.00 means no such size.
CREATE TABLE 単重 (
  計算基準 tinyint NOT NULL,
  材種コード varchar(1) COLLATE jtext NOT NULL,
  径 tinyint NOT NULL,
  重量 money,
  CONSTRAINT PK_単重 PRIMARY KEY (計算基準, 材種コード, 径)
);
CREATE TABLE 国際単重 (
  国コード tinyint NOT NULL,
  材種コード varchar(1) COLLATE jtext NOT NULL,
  径 tinyint NOT NULL,
  重量 money,
  CONSTRAINT PK_国際単重 PRIMARY KEY (国コード, 材種コード, 径)
);
