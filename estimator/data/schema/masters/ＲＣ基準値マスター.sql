-- Q80_ＲＣ基準値マスター: the standard bar material per concrete strength and diameter (domestic
-- and international) and the four build-out (フカシ) standards; all but 国際物件概要５ are copied
-- whole into new projects.
--! include shared/物件概要５.sql
CREATE TABLE 国際物件概要５ (
  コンクリート強度 varchar(1) COLLATE jtext NOT NULL,
  径 tinyint NOT NULL,
  材種コード varchar(1) COLLATE jtext,
  CONSTRAINT PK_国際物件概要５ PRIMARY KEY (コンクリート強度, 径)
);
--! include shared/柱フカシ基準.sql
--! include shared/梁フカシ基準.sql
--! include shared/床フカシ基準.sql
--! include shared/壁フカシ基準.sql
