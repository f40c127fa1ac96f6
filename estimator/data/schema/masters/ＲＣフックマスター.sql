-- Q80_ＲＣフックマスター: length in metres that one 180-degree hook adds to a bar, per
-- calculation standard ("１８０") or per country (国際１８０), material code and diameter.
CREATE TABLE "１８０" (
  計算基準 tinyint NOT NULL,
  材種コード varchar(1) COLLATE jtext NOT NULL,
  径 tinyint NOT NULL,
  フック長さ money,
  CONSTRAINT PK_１８０ PRIMARY KEY (計算基準, 材種コード, 径)
);
CREATE TABLE 国際１８０ (
  国コード tinyint NOT NULL,
  材種コード varchar(1) COLLATE jtext NOT NULL,
  径 tinyint NOT NULL,
  フック長さ money,
  CONSTRAINT PK_国際１８０ PRIMARY KEY (国コード, 材種コード, 径)
);
