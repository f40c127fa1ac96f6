-- 基礎基準: foundation standards: anchorage and lap rules of footings and foundation beams, base-bar hooks, hakama bars, slope formwork.
-- One column list serves both copies: the project keeps one row (キー 1), the per-element
-- standards master one row per calculation standard (計算基準). Columns in copy order.
-- Types: an anchorage or joint group is タイプ tinyint, 記号 varchar(1) (the S-rule digit),
-- 径倍 smallint (bar diameters), 長さ money (metres); かつ径倍/かつ長さ likewise; other codes and
-- flags tinyint; joint counts and length steps money (one decimal); diameters tinyint; texts
-- copied blank-padded are varchar of the longest value their screen takes (diameter 2, pitch 3
-- or 4 for width-stop bars in mm,
-- count 2, material code 1).
--! key: single-row
  ベース継手タイプ tinyint,
  ベース継手記号 varchar(1) COLLATE jtext,
  ベース継手径倍 smallint,
  ベース継手長さ money,
  ベース梁下定着タイプ tinyint,
  ベース梁下定着記号 varchar(1) COLLATE jtext,
  ベース梁下定着径倍 smallint,
  ベース梁下定着長さ money,
  ハカマ継手タイプ tinyint,
  ハカマ継手記号 varchar(1) COLLATE jtext,
  ハカマ継手径倍 smallint,
  ハカマ継手長さ money,
  地中梁上定着タイプ tinyint,
  地中梁上定着記号 varchar(1) COLLATE jtext,
  地中梁上定着径倍 smallint,
  地中梁上定着長さ money,
  地中梁上継手タイプ tinyint,
  地中梁上継手記号 varchar(1) COLLATE jtext,
  地中梁上継手径倍 smallint,
  地中梁上継手長さ money,
  梁腹筋定着タイプ tinyint,
  梁腹筋定着記号 varchar(1) COLLATE jtext,
  梁腹筋定着径倍 smallint,
  梁腹筋定着長さ money,
  梁腹筋継手タイプ tinyint,
  梁腹筋継手記号 varchar(1) COLLATE jtext,
  梁腹筋継手径倍 smallint,
  梁腹筋継手長さ money,
  巾止継手タイプ tinyint,
  巾止継手記号 varchar(1) COLLATE jtext,
  巾止継手径倍 smallint,
  巾止継手長さ money,
  ベースフックタイプ tinyint,
  ベースフック立上り tinyint,
  ハカマ補強タイプ tinyint,
  勾配1 tinyint,
  勾配2 tinyint,
  -- Columns that later releases added; older databases receive them at the end, in this order.
  コーナー定着1 varchar(3) COLLATE jtext,
  コーナー定着2 varchar(4) COLLATE jtext
