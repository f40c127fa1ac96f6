-- 柱フカシ基準: how the plan import makes the extra bars of a thickened column. One row
-- (キー 1). A new project copies the standard-values master's table with INSERT ... SELECT *,
-- so both databases create it from this one file. Texts are written blank-padded to the
-- widths below (bar names 3, diameters and counts 2, pitches 3, lengths and thicknesses 4).
CREATE TABLE 柱フカシ基準 (
  キー int NOT NULL,
  主筋鉄筋名称 varchar(3) COLLATE jtext,
  主筋径タイプ tinyint,
  主筋固定径 varchar(2) COLLATE jtext,
  主筋定着 varchar(4) COLLATE jtext,
  主筋継手フラグ tinyint,
  主筋真数タイプ tinyint,
  主筋真数固定本数 varchar(2) COLLATE jtext,
  主筋真数柱巾 varchar(4) COLLATE jtext,
  主筋真数小本数 varchar(2) COLLATE jtext,
  主筋真数大本数 varchar(2) COLLATE jtext,
  主筋真数ピッチ varchar(3) COLLATE jtext,
  ＨＰ名称 varchar(3) COLLATE jtext,
  ＨＰ径タイプ tinyint,
  ＨＰ固定径 varchar(2) COLLATE jtext,
  ＨＰ長さタイプ tinyint,
  ＨＰ定着 varchar(4) COLLATE jtext,
  ＨＰ継手フラグ tinyint,
  ＨＰ真数タイプ tinyint,
  ＨＰ真数ピッチ varchar(3) COLLATE jtext,
  最小フカシ厚 varchar(4) COLLATE jtext,
  主筋径増打厚 varchar(4) COLLATE jtext,
  主筋径増打小 varchar(2) COLLATE jtext,
  主筋径増打大 varchar(2) COLLATE jtext,
  最小フカシ厚２ varchar(4) COLLATE jtext,
  主筋継手長さ varchar(4) COLLATE jtext,
  CONSTRAINT PK_柱フカシ基準 PRIMARY KEY (キー)
);
