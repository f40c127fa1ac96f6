-- 壁フカシ基準: how the plan import makes the extra bars of a thickened wall. One row (キー 1).
-- Copied whole into a new project. Texts blank-padded as for 柱フカシ基準.
CREATE TABLE 壁フカシ基準 (
  キー int NOT NULL,
  縦筋鉄筋名称 varchar(3) COLLATE jtext,
  縦筋固定径 varchar(2) COLLATE jtext,
  縦筋定着 varchar(4) COLLATE jtext,
  縦筋継手フラグ tinyint,
  縦筋真数ピッチ varchar(3) COLLATE jtext,
  横筋鉄筋名称 varchar(3) COLLATE jtext,
  横筋固定径 varchar(2) COLLATE jtext,
  横筋定着 varchar(4) COLLATE jtext,
  横筋継手フラグ tinyint,
  横筋真数ピッチ varchar(3) COLLATE jtext,
  最小フカシ厚 varchar(4) COLLATE jtext,
  縦筋継手長さ varchar(4) COLLATE jtext,
  横筋継手長さ varchar(4) COLLATE jtext,
  CONSTRAINT PK_壁フカシ基準 PRIMARY KEY (キー)
);
