-- Q80_ＲＣ部位別基準マスター: the per-element calculation standards, one row per calculation
-- standard (計算基準, the first column), from the same column lists as the projects' one-row
-- copies; the joint kinds per element and diameter, per standard and per country.
--! include standards/基礎基準.sql
--! include standards/柱基準.sql
--! include standards/梁基準.sql
--! include standards/梁基準２.sql
--! include standards/床基準.sql
--! include standards/ボイド基準.sql
--! include standards/壁基準.sql
--! include standards/階段基準.sql
--! include standards/雑基準.sql
--! include standards/部位径別継手設定.sql
CREATE TABLE 国際部位径別継手設定 (
  国コード tinyint NOT NULL,
  部位コード tinyint NOT NULL,
  径 tinyint NOT NULL,
  継手タイプ tinyint,
  CONSTRAINT PK_国際部位径別継手設定 PRIMARY KEY (国コード, 部位コード, 径)
);
