-- Project database: the hand take-off sheets. Twenty sheet keys (1 to 20) always exist; sheet n
-- keeps its rows in 手拾いNN and its account lines in 手拾いNN科目, NN being n in two full-width
-- digits. 手拾い一覧 lists the sheets; 手拾い編集 and 手拾い編集科目 are the per-user copy
-- buffers (one buffer per user name, kept across runs). Types as the sheet screens create them.

-- 手拾い一覧: the list of the twenty sheets (使用 1 in use; 出力順 the print order of the used
-- sheets; 出力順２ and 出力順新 working columns, 0 at rest).
CREATE TABLE 手拾い一覧 (
  キー int NOT NULL,
  使用 tinyint,
  出力順 int,
  出力順２ int,
  出力順新 int,
  名称 varchar(40) COLLATE jtext,
  更新日 datetime,                           -- "YYYY/MM/DD HH:MM:SS"
  拾い印刷タイトル varchar(20) COLLATE jtext,
  CONSTRAINT PK_手拾い一覧 PRIMARY KEY (キー)
);

-- 手拾い０１: the rows of hand take-off sheet 1 (キー the row number, 1.. without gaps; total
-- ranges refer to it).
CREATE TABLE 手拾い０１ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い０１ PRIMARY KEY (キー)
);

-- 手拾い０１科目: the account lines of sheet 1, per account code and line number.
CREATE TABLE 手拾い０１科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い０１科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い０２: the rows of hand take-off sheet 2; the same columns as 手拾い０１.
CREATE TABLE 手拾い０２ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い０２ PRIMARY KEY (キー)
);

-- 手拾い０２科目: the account lines of sheet 2, per account code and line number.
CREATE TABLE 手拾い０２科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い０２科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い０３: the rows of hand take-off sheet 3; the same columns as 手拾い０１.
CREATE TABLE 手拾い０３ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い０３ PRIMARY KEY (キー)
);

-- 手拾い０３科目: the account lines of sheet 3, per account code and line number.
CREATE TABLE 手拾い０３科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い０３科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い０４: the rows of hand take-off sheet 4; the same columns as 手拾い０１.
CREATE TABLE 手拾い０４ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い０４ PRIMARY KEY (キー)
);

-- 手拾い０４科目: the account lines of sheet 4, per account code and line number.
CREATE TABLE 手拾い０４科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い０４科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い０５: the rows of hand take-off sheet 5; the same columns as 手拾い０１.
CREATE TABLE 手拾い０５ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い０５ PRIMARY KEY (キー)
);

-- 手拾い０５科目: the account lines of sheet 5, per account code and line number.
CREATE TABLE 手拾い０５科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い０５科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い０６: the rows of hand take-off sheet 6; the same columns as 手拾い０１.
CREATE TABLE 手拾い０６ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い０６ PRIMARY KEY (キー)
);

-- 手拾い０６科目: the account lines of sheet 6, per account code and line number.
CREATE TABLE 手拾い０６科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い０６科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い０７: the rows of hand take-off sheet 7; the same columns as 手拾い０１.
CREATE TABLE 手拾い０７ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い０７ PRIMARY KEY (キー)
);

-- 手拾い０７科目: the account lines of sheet 7, per account code and line number.
CREATE TABLE 手拾い０７科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い０７科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い０８: the rows of hand take-off sheet 8; the same columns as 手拾い０１.
CREATE TABLE 手拾い０８ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い０８ PRIMARY KEY (キー)
);

-- 手拾い０８科目: the account lines of sheet 8, per account code and line number.
CREATE TABLE 手拾い０８科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い０８科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い０９: the rows of hand take-off sheet 9; the same columns as 手拾い０１.
CREATE TABLE 手拾い０９ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い０９ PRIMARY KEY (キー)
);

-- 手拾い０９科目: the account lines of sheet 9, per account code and line number.
CREATE TABLE 手拾い０９科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い０９科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１０: the rows of hand take-off sheet 10; the same columns as 手拾い０１.
CREATE TABLE 手拾い１０ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１０ PRIMARY KEY (キー)
);

-- 手拾い１０科目: the account lines of sheet 10, per account code and line number.
CREATE TABLE 手拾い１０科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１０科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１１: the rows of hand take-off sheet 11; the same columns as 手拾い０１.
CREATE TABLE 手拾い１１ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１１ PRIMARY KEY (キー)
);

-- 手拾い１１科目: the account lines of sheet 11, per account code and line number.
CREATE TABLE 手拾い１１科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１１科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１２: the rows of hand take-off sheet 12; the same columns as 手拾い０１.
CREATE TABLE 手拾い１２ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１２ PRIMARY KEY (キー)
);

-- 手拾い１２科目: the account lines of sheet 12, per account code and line number.
CREATE TABLE 手拾い１２科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１２科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１３: the rows of hand take-off sheet 13; the same columns as 手拾い０１.
CREATE TABLE 手拾い１３ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１３ PRIMARY KEY (キー)
);

-- 手拾い１３科目: the account lines of sheet 13, per account code and line number.
CREATE TABLE 手拾い１３科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１３科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１４: the rows of hand take-off sheet 14; the same columns as 手拾い０１.
CREATE TABLE 手拾い１４ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１４ PRIMARY KEY (キー)
);

-- 手拾い１４科目: the account lines of sheet 14, per account code and line number.
CREATE TABLE 手拾い１４科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１４科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１５: the rows of hand take-off sheet 15; the same columns as 手拾い０１.
CREATE TABLE 手拾い１５ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１５ PRIMARY KEY (キー)
);

-- 手拾い１５科目: the account lines of sheet 15, per account code and line number.
CREATE TABLE 手拾い１５科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１５科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１６: the rows of hand take-off sheet 16; the same columns as 手拾い０１.
CREATE TABLE 手拾い１６ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１６ PRIMARY KEY (キー)
);

-- 手拾い１６科目: the account lines of sheet 16, per account code and line number.
CREATE TABLE 手拾い１６科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１６科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１７: the rows of hand take-off sheet 17; the same columns as 手拾い０１.
CREATE TABLE 手拾い１７ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１７ PRIMARY KEY (キー)
);

-- 手拾い１７科目: the account lines of sheet 17, per account code and line number.
CREATE TABLE 手拾い１７科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１７科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１８: the rows of hand take-off sheet 18; the same columns as 手拾い０１.
CREATE TABLE 手拾い１８ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１８ PRIMARY KEY (キー)
);

-- 手拾い１８科目: the account lines of sheet 18, per account code and line number.
CREATE TABLE 手拾い１８科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１８科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い１９: the rows of hand take-off sheet 19; the same columns as 手拾い０１.
CREATE TABLE 手拾い１９ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い１９ PRIMARY KEY (キー)
);

-- 手拾い１９科目: the account lines of sheet 19, per account code and line number.
CREATE TABLE 手拾い１９科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い１９科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い２０: the rows of hand take-off sheet 20; the same columns as 手拾い０１.
CREATE TABLE 手拾い２０ (
  キー int NOT NULL,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い２０ PRIMARY KEY (キー)
);

-- 手拾い２０科目: the account lines of sheet 20, per account code and line number.
CREATE TABLE 手拾い２０科目 (
  科目コード int NOT NULL,
  連番 int NOT NULL,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  CONSTRAINT PK_手拾い２０科目 PRIMARY KEY (科目コード, 連番)
);

-- 手拾い編集: the per-user copy buffer of sheet rows (キー１ the sheet's place in the buffer;
-- キー２ 0 on the sheet's header row, else the row's キー).
CREATE TABLE 手拾い編集 (
  LOGIN varchar(20) COLLATE jtext NOT NULL,
  キー１ int NOT NULL,
  キー２ int NOT NULL,
  名称 varchar(40) COLLATE jtext,
  メモ varchar(34) COLLATE jtext,           -- bytes
  属性 varchar(8) COLLATE jtext,            -- running-total group
  計算式 varchar(70) COLLATE jtext,
  メモリ記号 varchar(3) COLLATE jtext,         -- "=" and a symbol, or "->"
  計算結果 money,
  単位 varchar(4) COLLATE jtext,
  行計 money,
  改頁指示 tinyint,
  更新日 datetime,
  合計指示Ｓ int,
  合計指示Ｅ int,
  部位コード int,                              -- 0 none, 1 to 6 F FG FB FS S Z
  科目コード int,
  拾い印刷タイトル varchar(20) COLLATE jtext,
  下罫線指示 smallint,
  CONSTRAINT PK_手拾い編集 PRIMARY KEY (LOGIN, キー１, キー２)
);

-- 手拾い編集科目: the per-user copy buffer of account lines (the header row of a sheet has
-- 科目コード 0 and 連番 0).
CREATE TABLE 手拾い編集科目 (
  LOGIN varchar(20) COLLATE jtext,
  キー１ int,
  名称 varchar(40) COLLATE jtext,
  科目コード int,
  連番 int,
  材料名称 varchar(40) COLLATE jtext,
  規格名称 varchar(40) COLLATE jtext,
  数量 money,
  単位名称 varchar(4) COLLATE jtext,
  備考 varchar(40) COLLATE jtext,
  拾い印刷タイトル varchar(20) COLLATE jtext,
  更新日 datetime
);
