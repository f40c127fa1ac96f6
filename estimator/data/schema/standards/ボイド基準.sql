-- ボイド基準: void-slab standards: anchorage, joints and extra lengths of void slabs.
-- One column list serves both copies: the project keeps one row (キー 1), the per-element
-- standards master one row per calculation standard (計算基準). Columns in copy order.
-- Types: an anchorage or joint group is タイプ tinyint, 記号 varchar(1) (the S-rule digit),
-- 径倍 smallint (bar diameters), 長さ money (metres); かつ径倍/かつ長さ likewise; other codes and
-- flags tinyint; joint counts and length steps money (one decimal); diameters tinyint; texts
-- copied blank-padded are varchar of the longest value their screen takes (diameter 2, pitch 3
-- or 4 for width-stop bars in mm,
-- count 2, material code 1).
--! key: single-row
  ボ上定着タイプ tinyint,
  ボ上定着記号 varchar(1) COLLATE jtext,
  ボ上定着径倍 smallint,
  ボ上定着長さ money,
  ボ下定着タイプ tinyint,
  ボ下定着記号 varchar(1) COLLATE jtext,
  ボ下定着径倍 smallint,
  ボ下定着長さ money,
  ボ上継手タイプ tinyint,
  ボ上継手記号 varchar(1) COLLATE jtext,
  ボ上継手径倍 smallint,
  ボ上継手長さ money,
  ボ下継手タイプ tinyint,
  ボ下継手記号 varchar(1) COLLATE jtext,
  ボ下継手径倍 smallint,
  ボ下継手長さ money,
  ボ上余長異タイプ tinyint,
  ボ上余長異記号 varchar(1) COLLATE jtext,
  ボ上余長異径倍 smallint,
  ボ上余長異長さ money,
  ボ上余長丸タイプ tinyint,
  ボ上余長丸記号 varchar(1) COLLATE jtext,
  ボ上余長丸径倍 smallint,
  ボ上余長丸長さ money,
  ボ下余長異タイプ tinyint,
  ボ下余長異記号 varchar(1) COLLATE jtext,
  ボ下余長異径倍 smallint,
  ボ下余長異長さ money,
  ボ下余長丸タイプ tinyint,
  ボ下余長丸記号 varchar(1) COLLATE jtext,
  ボ下余長丸径倍 smallint,
  ボ下余長丸長さ money
