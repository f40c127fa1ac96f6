-- Q80_ＲＣ定着マスター: anchorage and lap rules Ｓ１ to Ｓ４ and the further lengths L1h to Lb
-- per calculation standard, concrete strength and bar material. The columns are those of a
-- project's 物件概要４ preceded by 計算基準. Rule kinds: 2 multiple of the diameter (径倍),
-- 3 length in metres (長さ), 4 the larger of かつ径倍 × d and かつ長さ.
-- Types: kinds and multiples tinyint (0 to 255), lengths money.
CREATE TABLE 定着 (
  計算基準 tinyint NOT NULL,
  コンクリート強度 varchar(1) COLLATE jtext NOT NULL,
  材種コード varchar(1) COLLATE jtext NOT NULL,
  Ｓ１タイプ tinyint, Ｓ１径倍 tinyint, Ｓ１長さ money, Ｓ１かつ径倍 tinyint, Ｓ１かつ長さ money,
  Ｓ２タイプ tinyint, Ｓ２径倍 tinyint, Ｓ２長さ money, Ｓ２かつ径倍 tinyint, Ｓ２かつ長さ money,
  Ｓ３タイプ tinyint, Ｓ３径倍 tinyint, Ｓ３長さ money, Ｓ３かつ径倍 tinyint, Ｓ３かつ長さ money,
  Ｓ４タイプ tinyint, Ｓ４径倍 tinyint, Ｓ４長さ money, Ｓ４かつ径倍 tinyint, Ｓ４かつ長さ money,
  L1h径倍 tinyint,
  L2h径倍 tinyint,
  L3h径倍 tinyint,
  La径倍 tinyint,
  Lb径倍 tinyint,
  CONSTRAINT PK_定着 PRIMARY KEY (計算基準, コンクリート強度, 材種コード)
);
