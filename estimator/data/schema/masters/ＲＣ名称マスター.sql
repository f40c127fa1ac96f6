-- Q80_ＲＣ名称マスター: the company's name tables. Names typed by the company take up to 16
-- characters of any width (varchar(32)); the codes are one character ("1" to "9", "A" to "Z"
-- by position) or small numbers (tinyint). Empty names are stored as empty texts.
CREATE TABLE 鉄筋名称 (
  材種コード varchar(1) COLLATE jtext NOT NULL,
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  鉄筋区分 tinyint,                             -- 0 plain bar, 1 deformed bar
  CONSTRAINT PK_鉄筋名称 PRIMARY KEY (材種コード)
);
CREATE TABLE コンクリート名称 (
  コンクリート強度 varchar(1) COLLATE jtext NOT NULL,
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  ＭＲ名称 varchar(40) COLLATE jtext,            -- name the fixed-width export writes, 20 characters
  軽量 tinyint,                                 -- 1 lightweight concrete
  CONSTRAINT PK_コンクリート名称 PRIMARY KEY (コンクリート強度)
);
CREATE TABLE 型枠名称 (
  型枠種別 varchar(1) COLLATE jtext NOT NULL,
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  CONSTRAINT PK_型枠名称 PRIMARY KEY (型枠種別)
);
CREATE TABLE ワイヤー名称 (
  ワイヤーコード tinyint NOT NULL,               -- 1 to 3 wall meshes, 4 to 6 floor meshes
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  CONSTRAINT PK_ワイヤー名称 PRIMARY KEY (ワイヤーコード)
);
CREATE TABLE 溶接名称 (
  溶接コード varchar(1) COLLATE jtext NOT NULL,  -- "A" to "D"
  標準名称 varchar(32) COLLATE jtext,
  変更名称 varchar(32) COLLATE jtext,
  CONSTRAINT PK_溶接名称 PRIMARY KEY (溶接コード)
);
CREATE TABLE 躯体区分名称 (
  躯体区分コード tinyint NOT NULL,               -- 1 to 99
  名称 varchar(40) COLLATE jtext,                -- 40 bytes: 20 full-width characters
  CONSTRAINT PK_躯体区分名称 PRIMARY KEY (躯体区分コード)
);
CREATE TABLE 国名称 (
  国コード tinyint NOT NULL,
  国名称 varchar(20) COLLATE jtext,
  CONSTRAINT PK_国名称 PRIMARY KEY (国コード)
);
CREATE TABLE 外構名称 (
  外構コード tinyint NOT NULL,                   -- 80 to 99
  名称 varchar(8) COLLATE jtext,
  CONSTRAINT PK_外構名称 PRIMARY KEY (外構コード)
);
--! include shared/計算基準名称.sql
--! include shared/部位名称.sql
--! include shared/計算書鉄筋名称.sql
--! include shared/計算書鉄筋名称２.sql
