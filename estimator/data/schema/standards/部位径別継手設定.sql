-- 部位径別継手設定: joint kind of main bars per element code and bar diameter (0 lap joint,
-- 1 gas-pressure weld, 2 mechanical joint). The project holds one standard's rows, the
-- per-element standards master the rows of every calculation standard (計算基準 first).
--! key: 部位コード, 径
  部位コード tinyint NOT NULL,
  径 tinyint NOT NULL,
  継手タイプ tinyint
