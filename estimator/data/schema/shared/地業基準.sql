-- 地業基準: ground-work dimensions (mm) of the five foundation element rows 基礎, 基礎大梁,
-- 基礎小梁, 礎版, 土間 (キー 1 to 5). Copied whole into a new project.
CREATE TABLE 地業基準 (
  キー tinyint NOT NULL,
  項目名称 varchar(16) COLLATE jtext,
  捨てコンクリート厚 int,
  砂利地業厚 int,
  出幅 int,
  CONSTRAINT PK_地業基準 PRIMARY KEY (キー)
);
