-- Project database: the header and settings tables (version, overview, materials, anchorage,
-- joint rule, print settings, plan-import options). The tables a new project copies whole from
-- a master come from the shared files (listed at the end).

-- バージョン: the program version that created the project and the one that last ran it, and
-- the outcome of the last calculation run (チェック計算フラグ: 0 checks only without errors,
-- 1 calculated, 2 calculated with unit-weight mismatches, 3 input errors, 4 cancelled) with
-- its local end time. One row, キー 1.
-- Types: version numbers and the time fields are small whole numbers (revision and year
-- smallint, the others tinyint).
CREATE TABLE バージョン (
  キー int,
  作成メジャー tinyint,
  作成マイナ tinyint,
  作成リビジョン smallint,
  運用メジャー tinyint,
  運用マイナ tinyint,
  運用リビジョン smallint,
  計算終了年 smallint,
  計算終了月 tinyint,
  計算終了日 tinyint,
  計算終了時 tinyint,
  計算終了分 tinyint,
  チェック計算フラグ tinyint
);

-- 物件概要１: the project header, one row (キー 1). The first six columns keep this order: the
-- report page header reads the sixth by position as the project name.
-- Types: texts of bytes where the screen counts bytes (titles 20, comments 80, work name 80);
-- list positions and storey counts tinyint; areas and volume money.
CREATE TABLE 物件概要１ (
  キー int,
  工事ＮＯ年 varchar(4) COLLATE jtext,         -- digits only; one blank when empty
  工事ＮＯ月 varchar(2) COLLATE jtext,
  工事ＮＯ日 varchar(2) COLLATE jtext,
  工事ＮＯ棟 varchar(2) COLLATE jtext,         -- one character of any width
  工事名称 varchar(80) COLLATE jtext,         -- bytes; the report header reads this sixth column by position
  用途コード tinyint,                          -- position in the use list, 0 none
  用途名称 varchar(48) COLLATE jtext,         -- as listed: the use master name
  構造コード tinyint,                          -- position in the structure list, 0 none
  構造名称 varchar(48) COLLATE jtext,
  階構成地下 tinyint,
  階構成一般 tinyint,
  階構成ペント tinyint,
  建築面積 money,
  延床面積 money,
  延容積 money,
  タイトル１ varchar(20) COLLATE jtext,
  タイトル２ varchar(20) COLLATE jtext,
  タイトル３ varchar(20) COLLATE jtext,
  タイトル４ varchar(20) COLLATE jtext,
  タイトル５ varchar(20) COLLATE jtext,
  コメント１ varchar(80) COLLATE jtext,
  コメント２ varchar(80) COLLATE jtext,
  コメント３ varchar(80) COLLATE jtext,
  コメント４ varchar(80) COLLATE jtext,
  コメント５ varchar(80) COLLATE jtext,
  既定色 int,                                -- display colour of the project (red + 256 green + 65536 blue)
  -- added by a later release, in this order
  国際鉄筋フラグ tinyint,
  国コード tinyint
);

-- 物件概要２: the calculation standard (0 to 4) and which kinds of quantity are measured
-- (1 yes, 0 no). One row, キー 1.
CREATE TABLE 物件概要２ (
  キー int,
  計算基準コード tinyint,
  コンクリート計測 tinyint,
  型枠計測 tinyint,
  鉄筋計測 tinyint
);

-- 物件概要３鉄筋: the 35 rebar material slots (codes "1" to "9", "A" to "Z"). Names as in the
-- names master (up to 16 characters of any width); a blank project name is 16 spaces.
CREATE TABLE 物件概要３鉄筋 (
  材種コード varchar(1) COLLATE jtext NOT NULL,
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  鉄筋区分 tinyint,                           -- 0 plain round bar, 1 deformed bar
  ロス率 money,                              -- always 0: rates per diameter are in 物件ロス率
  選択区分 tinyint,
  歩掛対象外 tinyint,
  CONSTRAINT PK_物件概要３鉄筋 PRIMARY KEY (材種コード)
);

-- 物件概要３コンクリート: the 35 concrete strength slots, key the slot code.
CREATE TABLE 物件概要３コンクリート (
  コンクリート強度 varchar(1) COLLATE jtext NOT NULL,
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  選択区分 tinyint,
  歩掛対象外 tinyint,
  軽量 tinyint,                             -- 1 lightweight concrete
  CONSTRAINT PK_物件概要３コンクリート PRIMARY KEY (コンクリート強度)
);

-- 物件概要３型枠: the 35 formwork kind slots, key the slot code.
CREATE TABLE 物件概要３型枠 (
  型枠種別 varchar(1) COLLATE jtext NOT NULL,
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  選択区分 tinyint,
  歩掛対象外 tinyint,
  CONSTRAINT PK_物件概要３型枠 PRIMARY KEY (型枠種別)
);

-- 物件概要３溶接: the four welding kinds "A" to "D", key the code.
CREATE TABLE 物件概要３溶接 (
  溶接コード varchar(1) COLLATE jtext NOT NULL,
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  選択区分 tinyint,
  CONSTRAINT PK_物件概要３溶接 PRIMARY KEY (溶接コード)
);

-- 物件概要３ワイヤー: the six wire meshes 1 to 6, key the code.
CREATE TABLE 物件概要３ワイヤー (
  ワイヤーコード tinyint NOT NULL,
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  選択区分 tinyint,
  CONSTRAINT PK_物件概要３ワイヤー PRIMARY KEY (ワイヤーコード)
);

-- 物件概要３外構: the names of the exterior-works element codes 80 to 99 (up to 8 bytes).
CREATE TABLE 物件概要３外構 (
  外構コード tinyint NOT NULL,
  名称 varchar(8) COLLATE jtext,
  CONSTRAINT PK_物件概要３外構 PRIMARY KEY (外構コード)
);

-- 物件概要３躯体区分: the structure divisions 1 to 99 of the project: name (up to 40
-- characters of any width), floor area and volume (never 0; 1 when not given) and whether
-- the division is printed (選択区分 1).
CREATE TABLE 物件概要３躯体区分 (
  躯体区分コード tinyint,
  躯体区分名称 varchar(80) COLLATE jtext,
  躯体区分面積 money,
  躯体区分容積 money,
  選択区分 tinyint
);

-- 物件概要４: anchorage and lap rules Ｓ１ to Ｓ４ per concrete strength and bar material
-- (35 x 35 rows) and the further diameter multiples L1h to Lb (Null reads as 0). Rule kinds:
-- 2 multiple of the diameter, 3 length, 4 the larger of かつ径倍 x d and かつ長さ.
-- Types: kinds and multiples tinyint (0 to 255); lengths in metres money.
CREATE TABLE 物件概要４ (
  コンクリート強度 varchar(1) COLLATE jtext,
  材種コード varchar(1) COLLATE jtext,
  Ｓ１タイプ tinyint,
  Ｓ１径倍 tinyint,
  Ｓ１長さ money,
  Ｓ１かつ径倍 tinyint,
  Ｓ１かつ長さ money,
  Ｓ２タイプ tinyint,
  Ｓ２径倍 tinyint,
  Ｓ２長さ money,
  Ｓ２かつ径倍 tinyint,
  Ｓ２かつ長さ money,
  Ｓ３タイプ tinyint,
  Ｓ３径倍 tinyint,
  Ｓ３長さ money,
  Ｓ３かつ径倍 tinyint,
  Ｓ３かつ長さ money,
  Ｓ４タイプ tinyint,
  Ｓ４径倍 tinyint,
  Ｓ４長さ money,
  Ｓ４かつ径倍 tinyint,
  Ｓ４かつ長さ money,
  L1h径倍 tinyint,
  L2h径倍 tinyint,
  L3h径倍 tinyint,
  La径倍 tinyint,
  Lb径倍 tinyint
);

-- 物件概要６: the general joint rule (bars of 径小 or less joint every 鉄筋小 metres, of
-- 径大 or more every 鉄筋大 metres) and the deduction thresholds in m2. One row, キー 1.
-- Types: diameters tinyint; lengths and areas money.
CREATE TABLE 物件概要６ (
  キー int,
  径小 tinyint,
  鉄筋小 money,
  径大 tinyint,
  鉄筋大 money,
  減分コンクリート money,
  減分型枠開口 money,
  減分型枠接続 money,
  減分鉄筋 money,
  減分コンクリート２ money
);

-- 物件ロス率: loss rate in percent per bar material and diameter, copied from the loss-rate
-- master of the project's standard.
CREATE TABLE 物件ロス率 (
  材種コード varchar(1) COLLATE jtext,
  径 tinyint,
  ロス率 money
);

-- 物件フック１８０: length in metres of one 180-degree hook per bar material and diameter.
CREATE TABLE 物件フック１８０ (
  材種コード varchar(1) COLLATE jtext,
  径 tinyint,
  フック長さ money
);

-- 物件単重: mass of one metre of bar in kg per bar material and diameter.
CREATE TABLE 物件単重 (
  材種コード varchar(1) COLLATE jtext,
  径 tinyint,
  重量 money
);

-- 印刷情報: the print settings, one row (キー 1), rewritten whole by the print settings
-- dialog. The print run reads the row by POSITION: 0-based positions 1 to 5 (date) and the
-- report flags at 6 to 16, 25 and 34 to 38 must stay where they are; every other column is
-- read by name.
-- Types: flags 0/1 tinyint; list positions, element codes and storey numbers tinyint; first
-- page numbers, division codes and proof-list sequence bounds smallint.
CREATE TABLE 印刷情報 (
  キー int,
  日付有無 tinyint,
  日付タイプ tinyint,                          -- 1 "9999.99.99", 2 "9999/99/99", 3 "9999年99月99日"
  日付年 smallint,
  日付月 tinyint,
  日付日 tinyint,
  プルーフリスト tinyint,
  エラーリスト tinyint,
  階構成表 tinyint,
  物件概要 tinyint,
  部位別基準 tinyint,
  部位別集計表 tinyint,
  部位別比較表 tinyint,
  階別集計表 tinyint,
  階別比較表 tinyint,
  部位階別集計表 tinyint,
  階記号別集計表 tinyint,
  予備数字１ tinyint,
  予備数字２ tinyint,
  予備数字３ tinyint,
  予備数字４ tinyint,
  予備数字５ tinyint,
  予備数字６ tinyint,
  予備数字７ tinyint,
  予備数字８ tinyint,
  計算書 tinyint,
  予備数字９ tinyint,
  予備文字１ varchar(1) COLLATE jtext,         -- "1" ticked, "0" not
  予備文字２ varchar(1) COLLATE jtext,
  鉄筋明細式 tinyint,
  歩掛印刷 tinyint,
  歩掛印刷２ tinyint,
  階記号集計タイプ tinyint,
  計算書ＩＤ tinyint,
  床資料リスト tinyint,
  雑資料リスト tinyint,
  小口型枠集計表 tinyint,
  定尺集計表 tinyint,
  リスト一覧 tinyint,                          -- flag the print run reads as its last positional flag; no report
  階記号範囲 tinyint,
  階記号１部位 tinyint,
  階記号１階Ｓ tinyint,
  階記号１階Ｅ tinyint,
  階記号２部位 tinyint,
  階記号２階Ｓ tinyint,
  階記号２階Ｅ tinyint,
  階記号Ｐ初期値 smallint,
  計算書範囲 tinyint,
  計算書１部位 tinyint,
  計算書１階Ｓ tinyint,
  計算書１階Ｅ tinyint,
  計算書２部位 tinyint,
  計算書２階Ｓ tinyint,
  計算書２階Ｅ tinyint,
  計算書Ｐ初期値 smallint,
  プルーフリスト範囲 tinyint,
  プルーフリスト区分 tinyint,
  プルーフリストＳ smallint,
  プルーフリストＥ smallint,
  かんざし筋計算書 tinyint,
  かんざし筋集計表 tinyint,
  鉄筋架台計算書 tinyint,
  鉄筋架台集計表 tinyint,
  高所型枠集計表 tinyint,
  階別部位別集計表 tinyint,
  ＰＣ集計表 tinyint,
  ＰＣオプション tinyint,
  躯体区分範囲 tinyint,
  躯体区分Ｓ smallint,
  躯体区分Ｅ smallint,
  -- added by a later release, in this order
  躯体区分別 tinyint,
  躯体区分合計 tinyint,
  記号別階別集計表 tinyint,
  総合構造比率表 tinyint,
  階別総合構造比率表 tinyint,
  ＰＣ歩掛総合構造比率表 tinyint,
  躯体材料別集計表 tinyint,
  外構計算書 tinyint,
  外構集計表 tinyint,
  記号別階別範囲 tinyint,
  記号別階別１部位 tinyint,
  記号別階別２部位 tinyint,
  記号別階別Ｐ初期値 smallint,
  外構計算書範囲 tinyint,
  外構計算書１部位 tinyint,
  外構計算書１階Ｓ tinyint,
  外構計算書１階Ｅ tinyint,
  外構計算書２部位 tinyint,
  外構計算書２階Ｓ tinyint,
  外構計算書２階Ｅ tinyint,
  外構計算書Ｐ初期値 smallint,
  外構躯体区分範囲 tinyint,
  外構躯体区分Ｓ smallint,
  外構躯体区分Ｅ smallint,
  地上地下基礎別 tinyint
);

-- オプション: the plan-import choices of the project, one row (MainKey 1): Flg01 where
-- floors go, Flg02 to Flg04 girder anchorage from the column face on floors F, R and PR,
-- Flg05 to Flg10 further import choices (0 chosen); Opt01 to Opt03 the wall connection
-- codes. Flg11 to Flg25 and Opt04 to Opt25 are spare.
CREATE TABLE オプション (
  MainKey int NOT NULL,
  Flg01 tinyint,
  Flg02 tinyint,
  Flg03 tinyint,
  Flg04 tinyint,
  Flg05 tinyint,
  Flg06 tinyint,
  Flg07 tinyint,
  Flg08 tinyint,
  Flg09 tinyint,
  Flg10 tinyint,
  Flg11 tinyint,
  Flg12 tinyint,
  Flg13 tinyint,
  Flg14 tinyint,
  Flg15 tinyint,
  Flg16 tinyint,
  Flg17 tinyint,
  Flg18 tinyint,
  Flg19 tinyint,
  Flg20 tinyint,
  Flg21 tinyint,
  Flg22 tinyint,
  Flg23 tinyint,
  Flg24 tinyint,
  Flg25 tinyint,
  Opt01 varchar(50) COLLATE jtext,
  Opt02 varchar(50) COLLATE jtext,
  Opt03 varchar(50) COLLATE jtext,
  Opt04 varchar(50) COLLATE jtext,
  Opt05 varchar(50) COLLATE jtext,
  Opt06 varchar(50) COLLATE jtext,
  Opt07 varchar(50) COLLATE jtext,
  Opt08 varchar(50) COLLATE jtext,
  Opt09 varchar(50) COLLATE jtext,
  Opt10 varchar(50) COLLATE jtext,
  Opt11 varchar(50) COLLATE jtext,
  Opt12 varchar(50) COLLATE jtext,
  Opt13 varchar(50) COLLATE jtext,
  Opt14 varchar(50) COLLATE jtext,
  Opt15 varchar(50) COLLATE jtext,
  Opt16 varchar(50) COLLATE jtext,
  Opt17 varchar(50) COLLATE jtext,
  Opt18 varchar(50) COLLATE jtext,
  Opt19 varchar(50) COLLATE jtext,
  Opt20 varchar(50) COLLATE jtext,
  Opt21 varchar(50) COLLATE jtext,
  Opt22 varchar(50) COLLATE jtext,
  Opt23 varchar(50) COLLATE jtext,
  Opt24 varchar(50) COLLATE jtext,
  Opt25 varchar(50) COLLATE jtext,
  CONSTRAINT PK_オプション PRIMARY KEY (MainKey)
);

-- 印刷用部材コード: per kind of quantity (部材コード), its place in the print order of every
-- totals report and its comparison column (1 concrete, 2 formwork, 3 rebar, 4 joints; Null
-- for the others). Read only; its rows come with the empty project.
CREATE TABLE 印刷用部材コード (
  部材コード tinyint,
  部材コード集計順 tinyint,
  部材コード比較順 tinyint
);

-- 階基準: the storey table (Ａ５), one row per storey from the foundation storey "F " up to the
-- roof level, at most 96 rows. Every column but キー is text of exactly its record width:
-- numbers right-aligned, names and marks left-aligned; the concrete codes are slot codes of
-- 物件概要３コンクリート.
CREATE TABLE 階基準 (
  キー int,                                 -- storey code: 1 for the lowest row, without gaps
  SEQ varchar(4) COLLATE jtext,
  区分Ａ５ varchar(2) COLLATE jtext,
  階垂直 varchar(2) COLLATE jtext,
  階水平 varchar(2) COLLATE jtext,
  階高 varchar(5) COLLATE jtext,
  面積 varchar(5) COLLATE jtext,
  コンクリート垂直 varchar(1) COLLATE jtext,
  コンクリート水平 varchar(1) COLLATE jtext,
  基礎台数 varchar(3) COLLATE jtext,
  柱台数 varchar(3) COLLATE jtext,
  大梁部位 varchar(2) COLLATE jtext,
  大梁記号寸法 varchar(8) COLLATE jtext,
  大梁延長 varchar(4) COLLATE jtext,
  小梁部位 varchar(2) COLLATE jtext,
  小梁記号寸法 varchar(8) COLLATE jtext,
  小梁延長 varchar(4) COLLATE jtext,
  スラブ記号 varchar(8) COLLATE jtext,
  壁延長 varchar(4) COLLATE jtext
);

-- Also in the template, from the files the masters share (schema/shared, added by the
-- builder): 計算情報、計算基準名称、物件概要５、計算書鉄筋名称、計算書鉄筋名称２、柱フカシ基準、梁フカシ基準、床フカシ基準、壁フカシ基準.
