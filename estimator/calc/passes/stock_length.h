#pragma once
// The stock-length editing (Cal_Edit) and totals (Cal_Sum), run when 計算情報.定尺計算有無 is 1.
//
// Cal_Edit cuts every bar row of 計算 that carries a length to cut (定尺換算長さ <> 0) into piece
// lines of 定尺集計: bars longer than 編集最大長さ are split into equal parts, bars shorter than
// 編集最小長さ joined, the pieces rounded up to the step of their length band, the leftover one
// more piece. A MAX that is missing or not above 0, or a band step of 0 for a length in that
// band, fails the pass naming the setting of 計算情報.
//
// Cal_Sum replaces the rebar lines of 部位階別集計 by the piece totals in 部位階別集計定尺 and
// totals it by element (部位別集計定尺) and storey (階別集計定尺), without loss.
//
// Each is one transaction (unless the caller holds one).
#include "estimator/shell/rounding.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::passes {

// A setting of 計算情報 that leaves no usable piece length.
struct StockLengthSettingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Cal_Edit(platform::db::Connection& project, platform::progress::ProgressSink& progress, const shell::KizamiBand& band);

// firstStorey: the storey code of the storey named "1" (0 when none).
void Cal_Sum(platform::db::Connection& project, int firstStorey);

}  // namespace estimator::calc::passes
