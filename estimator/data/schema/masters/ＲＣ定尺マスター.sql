-- Q80_ＲＣ定尺マスター: the stock-length bands (upper limit and rounding step of bands 1 to 5)
-- and the range of bar edit lengths, all in metres, in one row. A new project copies these
-- twelve columns by name into its 計算情報.
CREATE TABLE 定尺 (
  キー smallint NOT NULL,
  鉄筋実長1 money,
  鉄筋実長2 money,
  鉄筋実長3 money,
  鉄筋実長4 money,
  鉄筋実長5 money,
  鉄筋きざみ1 money,
  鉄筋きざみ2 money,
  鉄筋きざみ3 money,
  鉄筋きざみ4 money,
  鉄筋きざみ5 money,
  編集最小長さ money,
  編集最大長さ money,
  CONSTRAINT PK_定尺 PRIMARY KEY (キー)
);
