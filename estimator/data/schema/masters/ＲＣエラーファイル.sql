-- Q80_ＲＣエラーファイル: the definition of every error code the input checks raise: level
-- ("F" or "E" stop the calculation, "W" warns), column range on the coding-sheet line, message,
-- remedy and item name. The checks find a definition by its code, so the code is the key.
-- Widths leave room above the longest texts now defined (message 30, remedy 50, item 24 bytes).
CREATE TABLE エラーＦ (
  エラーNO varchar(6) COLLATE jtext NOT NULL,
  レベル varchar(1) COLLATE jtext,
  カラム varchar(10) COLLATE jtext,
  メッセージ varchar(60) COLLATE jtext,
  対処 varchar(100) COLLATE jtext,
  項目名 varchar(40) COLLATE jtext,
  CONSTRAINT PK_エラーＦ PRIMARY KEY (エラーNO)
);
