-- Project database: the results of a calculation run. The result table 計算 and its
-- exterior-works twin 外構計算, the error list, the storey composition, the side tables the
-- element calculations fill (end formwork, derived items, anchor plates, slits, relay joints,
-- hairpins, rebar stands, formwork at height, grout, stop formwork, anchor bars in precast
-- columns), and every totals table. All of them are emptied and refilled by the run.
-- Common types: element, storey and kind codes, bar types and diameters, divisions tinyint;
-- marks varchar(8), line names varchar(12), proof sequences varchar(4), one-character codes
-- varchar(1); lengths, areas, volumes, weights and quantities money; row numbers int.

-- 計算: one row per calculated line of concrete, formwork, reinforcement or joints (部材コード
-- 1 concrete, 2 formwork, 3 rebar, 4 gas-pressure joints, 5 welding, 6 wire, 7 mechanical
-- joints, 9 welded joints), with its element, storey, mark and take-off line. 91 columns whose
-- order, types and zero defaults are fixed: rows are written by name, but the exterior twin, the
-- exchange files and the old-version converters rely on the same layout.
CREATE TABLE 計算 (
  連番 int NOT NULL,
  部位コード tinyint DEFAULT 0,
  階コード tinyint DEFAULT 0,
  垂直水平指示 tinyint DEFAULT 0,
  記号 varchar(8) COLLATE jtext,
  プルーフＳＥＱ varchar(4) COLLATE jtext,
  通り名称 varchar(12) COLLATE jtext,
  通り連数 tinyint DEFAULT 0,
  通り倍数 tinyint DEFAULT 0,
  部材コード tinyint DEFAULT 0,
  コンクリート識別 tinyint DEFAULT 0,
  コンクリート強度 varchar(1) COLLATE jtext,
  コンクリート高さ money DEFAULT 0,
  コンクリート巾 money DEFAULT 0,
  コンクリート長さ money DEFAULT 0,
  コンクリート個所 tinyint DEFAULT 0,
  コンクリート倍数 smallint DEFAULT 0,
  コンクリート数量 money DEFAULT 0,
  型枠識別 tinyint DEFAULT 0,
  型枠種別 varchar(1) COLLATE jtext,
  型枠巾 money DEFAULT 0,
  型枠長さ money DEFAULT 0,
  型枠個所 tinyint DEFAULT 0,
  型枠倍数 smallint DEFAULT 0,
  型枠数量 money DEFAULT 0,
  鉄筋名称 varchar(14) COLLATE jtext,
  鉄筋タイプ tinyint DEFAULT 0,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint DEFAULT 0,
  鉄筋長さ money DEFAULT 0,
  定着長さ money DEFAULT 0,
  継手長さ money DEFAULT 0,
  継手箇所 money DEFAULT 0,
  鉄筋合計長さ money DEFAULT 0,
  鉄筋本数 money DEFAULT 0,
  鉄筋個所 tinyint DEFAULT 0,
  鉄筋倍数 smallint DEFAULT 0,
  鉄筋数量 money DEFAULT 0,
  鉄筋重量 money DEFAULT 0,
  定尺換算長さ money DEFAULT 0,
  ガス圧径小 tinyint DEFAULT 0,
  ガス圧径大 tinyint DEFAULT 0,
  ガス圧本数１ money DEFAULT 0,
  ガス圧本数２ money DEFAULT 0,
  ガス圧個所 tinyint DEFAULT 0,
  ガス圧倍数 smallint DEFAULT 0,
  ガス圧数量 money DEFAULT 0,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint DEFAULT 0,
  溶接本数１ money DEFAULT 0,
  溶接本数２ money DEFAULT 0,
  溶接個所 tinyint DEFAULT 0,
  溶接倍数 smallint DEFAULT 0,
  溶接数量 money DEFAULT 0,
  ワイヤーコード varchar(1) COLLATE jtext,
  ワイヤー本数１ money DEFAULT 0,
  ワイヤー本数２ money DEFAULT 0,
  ワイヤー個所 tinyint DEFAULT 0,
  ワイヤー倍数 smallint DEFAULT 0,
  ワイヤー数量 money DEFAULT 0,
  メモ varchar(8) COLLATE jtext,
  資料拾い tinyint DEFAULT 0,
  拾い用紙番号 tinyint DEFAULT 0,
  定着長さ左 money DEFAULT 0,
  定着長さ右 money DEFAULT 0,
  記号印刷 varchar(1) COLLATE jtext,
  集計元部位コード tinyint,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径小 tinyint,
  機械式径大 tinyint,
  機械式本数１ money,
  機械式本数２ money,
  機械式個所 tinyint,
  機械式倍数 smallint,
  機械式数量 money,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径小 tinyint,
  溶接継手径大 tinyint,
  溶接継手本数１ money,
  溶接継手本数２ money,
  溶接継手個所 tinyint,
  溶接継手倍数 smallint,
  溶接継手数量 money,
  ＩＤコード int,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  PC区分コードサブ tinyint,
  -- added by a later release, in this order
  構造土間フラグ tinyint,
  階コード元 tinyint,
  CONSTRAINT PK_計算 PRIMARY KEY (連番)
);

-- 外構計算: the exterior-works twin of 計算, with exactly the same columns, types and defaults.
CREATE TABLE 外構計算 (
  連番 int NOT NULL,
  部位コード tinyint DEFAULT 0,
  階コード tinyint DEFAULT 0,
  垂直水平指示 tinyint DEFAULT 0,
  記号 varchar(8) COLLATE jtext,
  プルーフＳＥＱ varchar(4) COLLATE jtext,
  通り名称 varchar(12) COLLATE jtext,
  通り連数 tinyint DEFAULT 0,
  通り倍数 tinyint DEFAULT 0,
  部材コード tinyint DEFAULT 0,
  コンクリート識別 tinyint DEFAULT 0,
  コンクリート強度 varchar(1) COLLATE jtext,
  コンクリート高さ money DEFAULT 0,
  コンクリート巾 money DEFAULT 0,
  コンクリート長さ money DEFAULT 0,
  コンクリート個所 tinyint DEFAULT 0,
  コンクリート倍数 smallint DEFAULT 0,
  コンクリート数量 money DEFAULT 0,
  型枠識別 tinyint DEFAULT 0,
  型枠種別 varchar(1) COLLATE jtext,
  型枠巾 money DEFAULT 0,
  型枠長さ money DEFAULT 0,
  型枠個所 tinyint DEFAULT 0,
  型枠倍数 smallint DEFAULT 0,
  型枠数量 money DEFAULT 0,
  鉄筋名称 varchar(14) COLLATE jtext,
  鉄筋タイプ tinyint DEFAULT 0,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint DEFAULT 0,
  鉄筋長さ money DEFAULT 0,
  定着長さ money DEFAULT 0,
  継手長さ money DEFAULT 0,
  継手箇所 money DEFAULT 0,
  鉄筋合計長さ money DEFAULT 0,
  鉄筋本数 money DEFAULT 0,
  鉄筋個所 tinyint DEFAULT 0,
  鉄筋倍数 smallint DEFAULT 0,
  鉄筋数量 money DEFAULT 0,
  鉄筋重量 money DEFAULT 0,
  定尺換算長さ money DEFAULT 0,
  ガス圧径小 tinyint DEFAULT 0,
  ガス圧径大 tinyint DEFAULT 0,
  ガス圧本数１ money DEFAULT 0,
  ガス圧本数２ money DEFAULT 0,
  ガス圧個所 tinyint DEFAULT 0,
  ガス圧倍数 smallint DEFAULT 0,
  ガス圧数量 money DEFAULT 0,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint DEFAULT 0,
  溶接本数１ money DEFAULT 0,
  溶接本数２ money DEFAULT 0,
  溶接個所 tinyint DEFAULT 0,
  溶接倍数 smallint DEFAULT 0,
  溶接数量 money DEFAULT 0,
  ワイヤーコード varchar(1) COLLATE jtext,
  ワイヤー本数１ money DEFAULT 0,
  ワイヤー本数２ money DEFAULT 0,
  ワイヤー個所 tinyint DEFAULT 0,
  ワイヤー倍数 smallint DEFAULT 0,
  ワイヤー数量 money DEFAULT 0,
  メモ varchar(8) COLLATE jtext,
  資料拾い tinyint DEFAULT 0,
  拾い用紙番号 tinyint DEFAULT 0,
  定着長さ左 money DEFAULT 0,
  定着長さ右 money DEFAULT 0,
  記号印刷 varchar(1) COLLATE jtext,
  集計元部位コード tinyint,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径小 tinyint,
  機械式径大 tinyint,
  機械式本数１ money,
  機械式本数２ money,
  機械式個所 tinyint,
  機械式倍数 smallint,
  機械式数量 money,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径小 tinyint,
  溶接継手径大 tinyint,
  溶接継手本数１ money,
  溶接継手本数２ money,
  溶接継手個所 tinyint,
  溶接継手倍数 smallint,
  溶接継手数量 money,
  ＩＤコード int,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  PC区分コードサブ tinyint,
  -- added by a later release, in this order
  構造土間フラグ tinyint,
  階コード元 tinyint,
  CONSTRAINT PK_外構計算 PRIMARY KEY (連番)
);

-- エラーリスト: the findings of the input checks, one row per finding: category (the
-- coding-sheet code), sequence number of the record (4 characters), error code, the user's tick
-- mark, and the definition's level, column range, message, remedy and item name; ソート is the
-- sort group of the category. Text widths as in the error definitions.
CREATE TABLE エラーリスト (
  区分 varchar(2) COLLATE jtext,
  SEQ varchar(4) COLLATE jtext,
  エラーNO varchar(6) COLLATE jtext,
  チェック varchar(1) COLLATE jtext,
  レベル varchar(1) COLLATE jtext,
  カラム varchar(10) COLLATE jtext,
  メッセージ varchar(60) COLLATE jtext,
  対処 varchar(100) COLLATE jtext,
  項目名 varchar(40) COLLATE jtext,
  ソート varchar(2) COLLATE jtext
);

-- 杭エラーリスト: the findings of the pile check (区分 "P1" pile list, "P9" pile take-off),
-- the same columns as エラーリスト.
CREATE TABLE 杭エラーリスト (
  区分 varchar(2) COLLATE jtext,
  SEQ varchar(4) COLLATE jtext,
  エラーNO varchar(6) COLLATE jtext,
  チェック varchar(1) COLLATE jtext,
  レベル varchar(1) COLLATE jtext,
  カラム varchar(10) COLLATE jtext,
  メッセージ varchar(60) COLLATE jtext,
  対処 varchar(100) COLLATE jtext,
  項目名 varchar(40) COLLATE jtext,
  ソート varchar(2) COLLATE jtext
);

-- 階構成表: the storey composition, one row per storey (キー its position): the declared
-- figures of 階基準 (the ＩＮ columns) beside the counted ones (拾い). Fixed-width texts,
-- numbers right-aligned, of the widths of the storey table.
CREATE TABLE 階構成表 (
  キー int,
  階垂直 varchar(2) COLLATE jtext,
  階水平 varchar(2) COLLATE jtext,
  階高 varchar(5) COLLATE jtext,
  コンクリート垂直 varchar(1) COLLATE jtext,
  コンクリート水平 varchar(1) COLLATE jtext,
  基礎台数ＩＮ varchar(3) COLLATE jtext,
  基礎台数拾い varchar(3) COLLATE jtext,
  柱台数ＩＮ varchar(3) COLLATE jtext,
  柱台数拾い varchar(3) COLLATE jtext,
  大梁部位 varchar(2) COLLATE jtext,
  大梁記号寸法 varchar(8) COLLATE jtext,
  大梁延長ＩＮ varchar(4) COLLATE jtext,
  大梁延長拾い varchar(4) COLLATE jtext,
  大梁台数 varchar(5) COLLATE jtext,
  小梁部位 varchar(2) COLLATE jtext,
  小梁記号寸法 varchar(8) COLLATE jtext,
  小梁延長ＩＮ varchar(4) COLLATE jtext,
  小梁延長拾い varchar(4) COLLATE jtext,
  小梁台数 varchar(5) COLLATE jtext,
  スラブ面積ＩＮ varchar(5) COLLATE jtext,
  スラブ面積拾い varchar(5) COLLATE jtext,
  スラブ記号 varchar(8) COLLATE jtext,
  壁延長ＩＮ varchar(5) COLLATE jtext,
  壁延長拾い varchar(5) COLLATE jtext
);

-- 小口型枠: the end areas (小口) where a connecting member meets a receiving member,
-- collected by the element calculations and totalled by the end-formwork pass.
CREATE TABLE 小口型枠 (
  連番 int,
  集計先部位コード tinyint,
  階コード tinyint,
  接続部位コード tinyint,
  型枠種別 varchar(1) COLLATE jtext,
  通り名称 varchar(12) COLLATE jtext,
  プルーフＳＥＱ varchar(4) COLLATE jtext,
  超面積 money,
  個所 tinyint,
  倍数 smallint,
  合計面積 money,                             -- m2, times places and multiplier
  記号 varchar(8) COLLATE jtext,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  PC区分コードサブ tinyint
);

-- 派生: section areas of columns (派生コード 0) and beams (1 in slabs, 2 in footing slabs)
-- under the slab mark they lie in, totalled by the derived-quantities pass.
CREATE TABLE 派生 (
  躯体区分コード tinyint,
  PC区分コード tinyint,
  派生コード tinyint,
  階コード tinyint,
  記号 varchar(8) COLLATE jtext,
  断面積 money
);

-- 定尺集計: the bar pieces of the stock-length editing, one row per piece line.
CREATE TABLE 定尺集計 (
  連番 int,
  鉄筋タイプ tinyint,
  部位コード tinyint,
  階コード tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  編集長さ money,
  編集本数 int,                               -- negative for deductions
  躯体区分コード tinyint,
  PC区分コード tinyint
);

-- 単重アンマッチ: bar groups without a unit weight in 物件単重, found by the totals pass
-- (one table for the building and the exterior works).
CREATE TABLE 単重アンマッチ (
  キー int,
  部位コード tinyint,
  階コード tinyint,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  数量 money
);

-- 部位階別集計: totals by element, storey and kind of quantity (storeys adjusted: horizontal
-- members one storey down). Rows are written by position: the column order is binding.
CREATE TABLE 部位階別集計 (
  部位コード tinyint NOT NULL,
  階コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  地下地上区分 tinyint,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径１ tinyint,
  溶接継手径２ tinyint,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_部位階別集計 PRIMARY KEY (部位コード, 階コード, 部材コード, 連番)
);

-- 外構部位階別集計: the exterior-works twin of 部位階別集計, the same columns.
CREATE TABLE 外構部位階別集計 (
  部位コード tinyint NOT NULL,
  階コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  地下地上区分 tinyint,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径１ tinyint,
  溶接継手径２ tinyint,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_外構部位階別集計 PRIMARY KEY (部位コード, 階コード, 部材コード, 連番)
);

-- 部位別集計: totals by element and kind of quantity, with the loss rate of rebar rows.
-- Rows are written by position: the column order is binding.
CREATE TABLE 部位別集計 (
  部位コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  ロス率 money,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径１ tinyint,
  溶接継手径２ tinyint,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_部位別集計 PRIMARY KEY (部位コード, 部材コード, 連番)
);

-- 外構部位別集計: the exterior-works twin of 部位別集計.
CREATE TABLE 外構部位別集計 (
  部位コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  ロス率 money,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径１ tinyint,
  溶接継手径２ tinyint,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_外構部位別集計 PRIMARY KEY (部位コード, 部材コード, 連番)
);

-- 階別集計: totals by storey and kind of quantity. Rows are written by position: the column order is binding.
CREATE TABLE 階別集計 (
  階コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  地下地上区分 tinyint,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  ロス率 money,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径１ tinyint,
  溶接継手径２ tinyint,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_階別集計 PRIMARY KEY (階コード, 部材コード, 連番)
);

-- 外構階別集計: the exterior-works twin of 階別集計.
CREATE TABLE 外構階別集計 (
  階コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  地下地上区分 tinyint,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  ロス率 money,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径１ tinyint,
  溶接継手径２ tinyint,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_外構階別集計 PRIMARY KEY (階コード, 部材コード, 連番)
);

-- 部材別集計: totals by material (name, grade, unit), with the required quantity
-- including the loss of rebar rows; 部材コード 2 also for wall slits, 8 for anchor plates.
CREATE TABLE 部材別集計 (
  キー int NOT NULL,
  部材コード tinyint,
  材料名称 varchar(20) COLLATE jtext,
  規格名称 varchar(20) COLLATE jtext,
  数量 money,
  単位 varchar(4) COLLATE jtext,
  材種コード varchar(1) COLLATE jtext,
  ロス率 money,
  所要数量 money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_部材別集計 PRIMARY KEY (キー)
);

-- 外構部材別集計: the exterior-works twin of 部材別集計, which keeps the elements apart
-- (部位コード last).
CREATE TABLE 外構部材別集計 (
  キー int NOT NULL,
  部材コード tinyint,
  材料名称 varchar(20) COLLATE jtext,
  規格名称 varchar(20) COLLATE jtext,
  数量 money,
  単位 varchar(4) COLLATE jtext,
  材種コード varchar(1) COLLATE jtext,
  ロス率 money,
  所要数量 money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  部位コード tinyint,
  CONSTRAINT PK_外構部材別集計 PRIMARY KEY (キー)
);

-- 部位階別集計定尺: the stock-length twin of 部位階別集計, the same columns.
CREATE TABLE 部位階別集計定尺 (
  部位コード tinyint NOT NULL,
  階コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  地下地上区分 tinyint,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径１ tinyint,
  溶接継手径２ tinyint,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint
);

-- 部位別集計定尺: the stock-length totals by element (ロス率 always 0). The insert gives values by
-- position.
CREATE TABLE 部位別集計定尺 (
  部位コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  ロス率 money,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径１ tinyint,
  溶接継手径２ tinyint,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_部位別集計定尺 PRIMARY KEY (部位コード, 部材コード, 連番)
);

-- 階別集計定尺: the stock-length totals by storey (ロス率 always 0).
CREATE TABLE 階別集計定尺 (
  階コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  地下地上区分 tinyint,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  ロス率 money,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接継手鉄筋タイプ tinyint,
  溶接継手材種コード varchar(1) COLLATE jtext,
  溶接継手径１ tinyint,
  溶接継手径２ tinyint,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint
);

-- 部材別集計定尺: the stock-length material totals of the fixed-width cost export.
CREATE TABLE 部材別集計定尺 (
  キー int NOT NULL,
  部材コード tinyint,
  材料名称 varchar(20) COLLATE jtext,
  規格名称 varchar(20) COLLATE jtext,
  数量 money,
  単位 varchar(4) COLLATE jtext,
  材種コード varchar(1) COLLATE jtext,
  ロス率 money,
  所要数量 money,
  躯体区分コード tinyint,
  PC区分コード tinyint
);

-- 部位階記号別チェック: the check table by element, storey and mark: number of members,
-- total length (beams, columns, slabs) or area (walls), average beam width in mm.
CREATE TABLE 部位階記号別チェック (
  躯体区分コード tinyint,
  部位コード tinyint,
  階コード tinyint,
  記号 varchar(8) COLLATE jtext,
  台数 int,
  "長さ／面積" money,
  梁巾 money
);

-- 躯体材料別集計: totals by structural material (材料別集計コード 1 to 23).
CREATE TABLE 躯体材料別集計 (
  キー int NOT NULL,
  階コード tinyint,
  材料別集計コード tinyint,
  材料名称 varchar(20) COLLATE jtext,
  分類名称 varchar(20) COLLATE jtext,
  規格名称 varchar(20) COLLATE jtext,
  数量 money,
  単位 varchar(4) COLLATE jtext,
  躯体区分コード tinyint,
  CONSTRAINT PK_躯体材料別集計 PRIMARY KEY (キー)
);

-- 総合構造比率集計: the structure-ratio totals of building and exterior rows together.
CREATE TABLE 総合構造比率集計 (
  部位コード tinyint NOT NULL,
  階コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  数量 money,
  鉄筋長さ money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  PC区分コードサブ tinyint,
  構造土間フラグ tinyint,
  階コード元 tinyint,
  CONSTRAINT PK_総合構造比率集計 PRIMARY KEY (部位コード, 階コード, 部材コード, 連番)
);

-- 定着プレート計算: one row per anchor-plate item of the element calculations (部材コード 8).
-- Same columns, types and key as its exterior twin.
CREATE TABLE 定着プレート計算 (
  連番 int NOT NULL,
  部位コード tinyint,
  階コード tinyint,
  垂直水平指示 tinyint,
  記号 varchar(8) COLLATE jtext,
  プルーフＳＥＱ varchar(4) COLLATE jtext,
  通り名称 varchar(12) COLLATE jtext,
  部材コード tinyint,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  個所 smallint,
  倍数 smallint,
  合計個数 int,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  PC区分コードサブ tinyint,
  CONSTRAINT PK_定着プレート計算 PRIMARY KEY (連番)
);

-- 外構定着プレート計算: the exterior-works twin of 定着プレート計算.
CREATE TABLE 外構定着プレート計算 (
  連番 int NOT NULL,
  部位コード tinyint,
  階コード tinyint,
  垂直水平指示 tinyint,
  記号 varchar(8) COLLATE jtext,
  プルーフＳＥＱ varchar(4) COLLATE jtext,
  通り名称 varchar(12) COLLATE jtext,
  部材コード tinyint,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  個所 smallint,
  倍数 smallint,
  合計個数 int,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  PC区分コードサブ tinyint,
  CONSTRAINT PK_外構定着プレート計算 PRIMARY KEY (連番)
);

-- 定着プレート部位階別集計: anchor plates by element and storey.
CREATE TABLE 定着プレート部位階別集計 (
  部位コード tinyint NOT NULL,
  階コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  地下地上区分 tinyint,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_定着プレート部位階別集計 PRIMARY KEY (部位コード, 階コード, 部材コード, 連番)
);

-- 外構定着プレート部位階別集計: the exterior-works twin of 定着プレート部位階別集計.
CREATE TABLE 外構定着プレート部位階別集計 (
  部位コード tinyint NOT NULL,
  階コード tinyint NOT NULL,
  部材コード tinyint NOT NULL,
  連番 smallint NOT NULL,
  地下地上区分 tinyint,
  コンクリート強度 varchar(1) COLLATE jtext,
  型枠種別 varchar(1) COLLATE jtext,
  鉄筋タイプ tinyint,
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  ガス圧径１ tinyint,
  ガス圧径２ tinyint,
  機械式鉄筋タイプ tinyint,
  機械式材種コード varchar(1) COLLATE jtext,
  機械式径１ tinyint,
  機械式径２ tinyint,
  溶接コード varchar(1) COLLATE jtext,
  溶接径 tinyint,
  ワイヤーコード varchar(1) COLLATE jtext,
  数量 money,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  CONSTRAINT PK_外構定着プレート部位階別集計 PRIMARY KEY (部位コード, 階コード, 部材コード, 連番)
);

-- 壁スリット: one row per wall slit of the wall calculation. Same columns, types and key as
-- its exterior twin.
CREATE TABLE 壁スリット (
  ＮＯ int NOT NULL,
  部位コード tinyint,
  階コード tinyint,
  記号 varchar(8) COLLATE jtext,
  通り名 varchar(12) COLLATE jtext,
  垂直水平 tinyint,                           -- 0 vertical
  長さ money,
  個所 smallint,
  壁厚 varchar(4) COLLATE jtext,
  記号印刷 varchar(1) COLLATE jtext,
  スリット厚 tinyint,
  ＩＤコード int,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  PC区分コードサブ tinyint,
  CONSTRAINT PK_壁スリット PRIMARY KEY (ＮＯ)
);

-- 外構壁スリット: the exterior-works twin of 壁スリット.
CREATE TABLE 外構壁スリット (
  ＮＯ int NOT NULL,
  部位コード tinyint,
  階コード tinyint,
  記号 varchar(8) COLLATE jtext,
  通り名 varchar(12) COLLATE jtext,
  垂直水平 tinyint,                           -- 0 vertical
  長さ money,
  個所 smallint,
  壁厚 varchar(4) COLLATE jtext,
  記号印刷 varchar(1) COLLATE jtext,
  スリット厚 tinyint,
  ＩＤコード int,
  躯体区分コード tinyint,
  PC区分コード tinyint,
  PC区分コードサブ tinyint,
  CONSTRAINT PK_外構壁スリット PRIMARY KEY (ＮＯ)
);

-- リレージョイント: relay joints of the wall calculation, one row per item (グループ連番
-- numbers the rows of one wall). Diameters tinyint, counts smallint, wall sizes and fitting
-- dimensions money, connecting-element letters varchar(2).
CREATE TABLE リレージョイント (
  躯体区分コード tinyint,
  部位コード tinyint,
  階コード tinyint,
  記号 varchar(8) COLLATE jtext,
  通り名 varchar(12) COLLATE jtext,
  縦主筋径 tinyint,
  縦主筋本数 smallint,
  横主筋径 tinyint,
  横主筋本数 smallint,
  壁巾 money,
  壁高 money,
  接続部位上 varchar(2) COLLATE jtext,
  接続部位下 varchar(2) COLLATE jtext,
  接続部位左 varchar(2) COLLATE jtext,
  接続部位右 varchar(2) COLLATE jtext,
  リレージョイント上 smallint,
  リレージョイント左 smallint,
  リレージョイント右 smallint,
  建具記号 varchar(8) COLLATE jtext,
  建具寸法Ｗ money,
  建具寸法Ｈ money,
  建具寸法Ａ money,
  建具寸法Ｂ money,
  建具接続部位上 varchar(2) COLLATE jtext,
  建具接続部位下 varchar(2) COLLATE jtext,
  建具接続部位左 varchar(2) COLLATE jtext,
  建具接続部位右 varchar(2) COLLATE jtext,
  ＩＤコード int,
  連番 int,
  グループ連番 int
);

-- 鉄筋架台計算: rebar stands of the beam calculation, one row per beam span (beam width
-- and depth in mm).
CREATE TABLE 鉄筋架台計算 (
  連番 int,
  階コード tinyint,
  部位コード tinyint,
  記号 varchar(8) COLLATE jtext,
  通り名 varchar(12) COLLATE jtext,
  梁巾 smallint,
  梁成 smallint,
  個数 int,
  躯体区分コード tinyint
);

-- かんざし筋計算: hairpin bars of the beam calculation, one row per beam span.
CREATE TABLE かんざし筋計算 (
  連番 int,
  階コード tinyint,
  部位コード tinyint,
  記号 varchar(8) COLLATE jtext,
  通り名 varchar(12) COLLATE jtext,
  梁巾 smallint,
  梁成 smallint,
  個数 int,
  躯体区分コード tinyint
);

-- 鉄筋架台集計: rebar stands by storey, element, mark, beam size and division.
CREATE TABLE 鉄筋架台集計 (
  連番 int,
  階コード tinyint,
  部位コード tinyint,
  記号 varchar(8) COLLATE jtext,
  梁巾 smallint,
  梁成 smallint,
  個数 int,
  躯体区分コード tinyint
);

-- かんざし筋集計: hairpin bars by storey, element, mark, beam depth and division.
CREATE TABLE かんざし筋集計 (
  連番 int,
  階コード tinyint,
  部位コード tinyint,
  記号 varchar(8) COLLATE jtext,
  梁成 smallint,
  個数 int,
  躯体区分コード tinyint
);

-- 高所: formwork at height, one row per member part, with the dimension formula as the
-- calculation sheet shows it.
CREATE TABLE 高所 (
  連番 int,
  部位コード tinyint,
  階コード tinyint,
  記号 varchar(8) COLLATE jtext,
  通り名 varchar(12) COLLATE jtext,
  数量 money,
  躯体区分コード smallint,
  型枠フラグ smallint,
  計算式 varchar(100) COLLATE jtext
);

-- グラウト: grout pads of precast columns and beams (sizes in mm, area m2).
CREATE TABLE グラウト (
  連番 int,
  躯体区分コード tinyint,
  部位コード tinyint,
  階コード tinyint,
  記号 varchar(8) COLLATE jtext,
  通り名 varchar(12) COLLATE jtext,
  Ｘ寸法 money,
  Ｙ寸法 money,
  面積 money,
  グラウト厚 money,
  個所 smallint,
  数量 money,
  ＩＤコード int
);

-- 止め型枠: stop formwork of slab pieces (spans and thickness in mm, lengths in m).
CREATE TABLE 止め型枠 (
  連番 int,
  躯体区分コード tinyint,
  部位コード tinyint,
  階コード tinyint,
  記号 varchar(8) COLLATE jtext,
  通り名 varchar(12) COLLATE jtext,
  Ｘ寸法 money,
  Ｙ寸法 money,
  周長 money,
  小口長さ money,
  個所 smallint,
  床厚 money,
  ＩＤコード int
);

-- ＰＣ柱内定着筋明細: anchorage bars of beams inside precast columns.
CREATE TABLE ＰＣ柱内定着筋明細 (
  連番 int,
  躯体区分コード tinyint,
  柱階コード tinyint,
  柱記号 varchar(10) COLLATE jtext,          -- "C" and the column mark
  材種コード varchar(1) COLLATE jtext,
  鉄筋径 tinyint,
  鉄筋長さ money,
  鉄筋本数 int,
  鉄筋数量ｍ money,
  梁記号 varchar(10) COLLATE jtext,
  梁通り名 varchar(12) COLLATE jtext,
  梁ＩＤコード int
);

-- 梁分析計算: the beam analysis, one row per span and storey (width and length in m).
CREATE TABLE 梁分析計算 (
  キー int,
  階コード tinyint,
  階 varchar(2) COLLATE jtext,
  部位コード tinyint,
  部位 varchar(2) COLLATE jtext,
  記号 varchar(10) COLLATE jtext,
  梁巾 money,
  梁長 money,
  本数 int
);

-- 梁分析集計: the beam analysis by storey, kind and mark.
CREATE TABLE 梁分析集計 (
  キー int,
  階コード tinyint,
  階 varchar(2) COLLATE jtext,
  部位コード tinyint,
  部位 varchar(2) COLLATE jtext,
  記号 varchar(10) COLLATE jtext,
  梁巾 money,
  梁長計 money,
  本数計 int
);
