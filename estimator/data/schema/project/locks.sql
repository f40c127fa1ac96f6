-- Project database: the screen locks of the project, the error-list and hand take-off sheet
-- locks, and the per-project screen choice and element names (shared files, listed at the end).
-- A lock column holds the login name of the user who holds it (up to 20 characters of any
-- width); Null or blank means free.

-- 物件排他: the screen locks of the project, one column per lock number (1 to 45, 51 to 58,
-- in that order, and 計算基準変更, the change of the calculation standard). Exactly one row,
-- キー 1, taken and released by conditional updates so that a check and a take are one step.
-- The three newest locks (sleeve list, pile list, pile take-off) stay last.
CREATE TABLE 物件排他 (
  キー int,
  概要１ varchar(40) COLLATE jtext,
  概要２ varchar(40) COLLATE jtext,
  概要３ varchar(40) COLLATE jtext,
  概要４ varchar(40) COLLATE jtext,
  概要５ varchar(40) COLLATE jtext,
  概要６ varchar(40) COLLATE jtext,
  階基準 varchar(40) COLLATE jtext,
  基礎基準 varchar(40) COLLATE jtext,
  柱基準 varchar(40) COLLATE jtext,
  梁基準 varchar(40) COLLATE jtext,
  床基準 varchar(40) COLLATE jtext,
  壁基準 varchar(40) COLLATE jtext,
  階段基準 varchar(40) COLLATE jtext,
  基礎リスト varchar(40) COLLATE jtext,
  柱リスト varchar(40) COLLATE jtext,
  梁リスト varchar(40) COLLATE jtext,
  床一般リスト varchar(40) COLLATE jtext,
  床汎用リスト varchar(40) COLLATE jtext,
  礎版ハンチリスト varchar(40) COLLATE jtext,
  壁リスト varchar(40) COLLATE jtext,
  地下壁リスト varchar(40) COLLATE jtext,
  建具リスト varchar(40) COLLATE jtext,
  階段リスト varchar(40) COLLATE jtext,
  雑資料リスト varchar(40) COLLATE jtext,
  基礎拾い varchar(40) COLLATE jtext,
  柱拾い varchar(40) COLLATE jtext,
  梁拾い varchar(40) COLLATE jtext,
  床１本拾い varchar(40) COLLATE jtext,
  礎版資料拾い varchar(40) COLLATE jtext,
  スラブ資料拾い varchar(40) COLLATE jtext,
  壁拾い varchar(40) COLLATE jtext,
  壁式拾い varchar(40) COLLATE jtext,
  階段拾い varchar(40) COLLATE jtext,
  雑資料拾い varchar(40) COLLATE jtext,
  雑拾い varchar(40) COLLATE jtext,
  計算 varchar(40) COLLATE jtext,
  条件設定 varchar(40) COLLATE jtext,
  印刷 varchar(40) COLLATE jtext,
  ドッキング varchar(40) COLLATE jtext,
  仕上建具取込 varchar(40) COLLATE jtext,
  伏図入力 varchar(40) COLLATE jtext,
  伏図出力 varchar(40) COLLATE jtext,
  伏図編集 varchar(40) COLLATE jtext,
  ボイドリスト varchar(40) COLLATE jtext,
  パラペットリスト varchar(40) COLLATE jtext,
  パラペット拾い varchar(40) COLLATE jtext,
  雑基準 varchar(40) COLLATE jtext,
  計算基準変更 varchar(40) COLLATE jtext,
  -- added by later releases, in this order
  Quorbell取込 varchar(20) COLLATE jtext,   -- the width the project window gives it when it adds the column
  雑拾いＡ varchar(40) COLLATE jtext,
  スリーブリスト varchar(40) COLLATE jtext,
  杭リスト varchar(40) COLLATE jtext,
  杭拾い varchar(40) COLLATE jtext
);

-- エラー排他: one row per user who has the error list of this project open.
CREATE TABLE エラー排他 (
  ユーザー名 varchar(40) COLLATE jtext
);

-- 手拾い排他: the hand take-off sheet locks, one row per sheet (キー as in 手拾い一覧), holding
-- the login name of the user who has the sheet open; '' or Null when free.
CREATE TABLE 手拾い排他 (
  キー int,
  ユーザー名 varchar(40) COLLATE jtext
);

-- Also in the template, from the files the masters share (schema/shared, added by the
-- builder): 拾い入力画面選択、拾い入力画面選択2、部位名称.
