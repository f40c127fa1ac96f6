/*
 * Sets up the thickening state and the builder functions before the members convert, and
 * afterwards turns what the builders collected in that state into one message.
 */
#include "estimator/plan_link/import/thickening_run.h"

#include "estimator/plan_link/import/floor_import.h"
#include "estimator/plan_link/import/thickening_beams.h"
#include "estimator/plan_link/import/thickening_buildup.h"
#include "estimator/plan_link/import/thickening_columns.h"
#include "estimator/plan_link/import/thickening_walls.h"

namespace estimator::plan_link::import {

void prepareThickening(platform::db::Connection& conn, ImportRun& run) {
  ThickeningState& t = run.thickening;
  Read_Fukashi_Kijun(conn, t.kijun);
  // Copied before a beam can refill kijun.beam through beamSetting.
  t.defaultBeam = t.kijun.beam;
  t.tables = loadThickeningTables(conn);
  t.slabListItem = [&conn](std::string_view mark, const char* item) { return YukaList_Item(conn, "", mark, item); };
  t.beamSetting = [&conn](std::string_view key, FukashiKijun& kijun) { Fukashi_HariKijun(conn, key, kijun); };
  // Set after the loads, so an exception from them does not mark the state as loaded.
  t.loaded = true;
  thickeningBuilders().column = Conv_ZA_Hashira;
  thickeningBuilders().wall = Conv_ZA_Kabe;
  thickeningBuilders().beam = Fukashi_Hari;
  thickeningBuilders().placedSlab = YukaMashi_Hari;
}

std::string thickeningNotes(const ImportRun& run) {
  std::string text;
  for (const std::string& e : run.thickening.errors) text += e + "\r";
  if (!run.thickening.noStockDiameters.empty()) {
    std::string list;
    // The set is sorted, so the list runs upwards, as in D10、D13.
    for (const int d : run.thickening.noStockDiameters) list += (list.empty() ? "D" : "、D") + std::to_string(d);
    text += "物件概要６の定尺長さが 0 のため、増打の継手を数えなかった鉄筋径: " + list + "\r";
  }
  // Drops the last "\r", which then stands between messages but not at the end.
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace estimator::plan_link::import
