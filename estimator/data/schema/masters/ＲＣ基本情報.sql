-- Q80_ＲＣ基本情報: the server's basic information (its drive, row キー 0), the users, the shared
-- lock table, the project register, and the company defaults a new project starts from
-- (calculation conditions, screen choice).
CREATE TABLE 基本情報 (
  キー smallint NOT NULL,
  ServerDrive varchar(256) COLLATE jtext,
  CONSTRAINT PK_基本情報 PRIMARY KEY (キー)
);
CREATE TABLE ログイン (
  ユーザー名 varchar(40) COLLATE jtext NOT NULL,  -- up to 20 characters, full width allowed
  PASSWORD varchar(128),                         -- hash text; compared byte for byte, so BINARY
  権限２ varchar(20) COLLATE jtext,               -- "1"/" " per right, then blanks
  物件フォルダ varchar(256) COLLATE jtext,
  CONSTRAINT PK_ログイン PRIMARY KEY (ユーザー名)
);
-- One row per logged-in user. The user name is unique under the text collation, so two
-- logins of one user (in any width or case) cannot both hold a row.
CREATE TABLE 排他共通 (
  ユーザー名 varchar(40) COLLATE jtext NOT NULL,
  物件ファイル名 varchar(84) COLLATE jtext,       -- "Q80_" + project name (80 bytes)
  参照ファイル名 varchar(84) COLLATE jtext,
  処理番号 smallint,
  CONSTRAINT UQ_排他共通_ユーザー名 UNIQUE (ユーザー名)
);
-- The project register. Readers take whole rows by position: 物件名 first, 背景色 sixth.
-- Widths: a project name is cut to 80 bytes where it comes from outside; the management
-- number and the remarks are free texts of the project list (40 and 256 bytes).
CREATE TABLE DATATBL (
  物件名 varchar(80) COLLATE jtext NOT NULL,
  更新日付 varchar(10) COLLATE jtext,             -- "YYYY/MM/DD" or empty
  物件フォルダ varchar(256) COLLATE jtext,
  物件管理番号 varchar(40) COLLATE jtext,
  備考 varchar(256) COLLATE jtext,
  背景色 int,                                     -- RGB value; Null: the list's colour
  CONSTRAINT PK_DATATBL PRIMARY KEY (物件名)
);
--! include shared/計算情報.sql
--! include shared/拾い入力画面選択.sql
--! include shared/拾い入力画面選択2.sql
