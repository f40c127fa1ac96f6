-- 土工事科目: earthwork subjects under which the hand take-off sheets are totalled. The code is
-- a text holding a whole number (read in the order of its value); the subject name takes up
-- to 24 characters of any width; MR7用科目コード is the code the fixed-width export writes
-- (Null: 科目コード). Copied whole into a new project; the last column stays last.
CREATE TABLE 土工事科目 (
  科目コード varchar(3) COLLATE jtext NOT NULL,
  科目名称 varchar(48) COLLATE jtext,
  MR7用科目コード varchar(4) COLLATE jtext,
  CONSTRAINT PK_土工事科目 PRIMARY KEY (科目コード)
);
