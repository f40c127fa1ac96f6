-- 床フカシ基準: how the plan import makes the extra bars of a thickened floor. One row (キー 1).
-- Copied whole into a new project.
CREATE TABLE 床フカシ基準 (
  キー int NOT NULL,
  コンクリート強度タイプ tinyint,
  コンクリート強度 varchar(1) COLLATE jtext,
  主筋鉄筋名称 varchar(3) COLLATE jtext,
  主筋固定径 varchar(2) COLLATE jtext,
  主筋定着長さ varchar(4) COLLATE jtext,
  主筋定着長さ２ varchar(4) COLLATE jtext,
  主筋継手長さ varchar(4) COLLATE jtext,
  主筋真数中間部本数 varchar(2) COLLATE jtext,
  主筋真数端部本数 varchar(2) COLLATE jtext,
  補強筋鉄筋名称 varchar(3) COLLATE jtext,
  補強筋径タイプ tinyint,
  補強筋固定径 varchar(2) COLLATE jtext,
  補強筋タイプ tinyint,
  補強筋長さ varchar(2) COLLATE jtext,
  補強筋長さ２ varchar(4) COLLATE jtext,
  補強筋外周タイプ tinyint,
  補強筋床厚タイプ tinyint,
  補強筋定着長さ varchar(4) COLLATE jtext,
  補強筋定着長さ２ varchar(4) COLLATE jtext,
  補強筋真数タイプ tinyint,
  補強筋真数固定ピッチ varchar(3) COLLATE jtext,
  CONSTRAINT PK_床フカシ基準 PRIMARY KEY (キー)
);
