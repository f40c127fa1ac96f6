#include "estimator/plan_link/import/thickening_run.h"

#include "estimator/plan_link/import/thickening_columns.h"

namespace estimator::plan_link::plan_import {

void prepareThickening(platform::db::Connection& conn, ImportRun& run) {
  ThickeningState& t = run.thickening;
  Read_Fukashi_Kijun(conn, t.kijun);
  t.defaultBeam = t.kijun.beam;
  t.tables = loadThickeningTables(conn);
  t.columnSections = plan_export::List_Read_Hashira(conn, run.floors);
  t.loaded = true;
  thickeningBuilders().column = Conv_ZA_Hashira;
}

std::string thickeningNotes(const ImportRun& run) {
  std::string text;
  for (const std::string& e : run.thickening.errors) text += e + "\r";
  if (!run.thickening.noStockDiameters.empty()) {
    std::string list;
    for (const int d : run.thickening.noStockDiameters) list += (list.empty() ? "D" : "、D") + std::to_string(d);
    text += "物件概要６の定尺長さが 0 のため、増打の継手を数えなかった鉄筋径: " + list + "\r";
  }
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace estimator::plan_link::plan_import
