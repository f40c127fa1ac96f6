#include "estimator/plan_link/import/thickening_run.h"

#include "estimator/plan_link/export/set_files.h"
#include "estimator/plan_link/import/thickening_buildup.h"
#include "estimator/plan_link/import/thickening_columns.h"
#include "estimator/plan_link/import/thickening_walls.h"
#include "estimator/shell/field_text.h"

namespace estimator::plan_link::plan_import {

namespace {

// An unreadable file was told when the run's tables were read: no slabs then.
plan_export::Records slabSections(const std::filesystem::path& setFolder) {
  plan_export::Records out;
  const auto file = plan_export::findNoCase(setFolder, kSectionListFile);
  if (file.empty()) return out;
  try {
    for (const auto& f : readFields(file, 9)) {
      if (shell::trimSpaces(f[0]) != "S") continue;
      plan_export::Danmen_Rec d;
      d.Kind = f[0];
      d.Mark = f[1];
      d.Floor = f[2];
      for (std::size_t i = 0; i < 6; ++i) d.Value[i] = f[3 + i];
      out.push_back(std::move(d));
    }
  } catch (const ResultFileError&) {
    out.clear();
  }
  return out;
}

}  // namespace

void prepareThickening(platform::db::Connection& conn, ImportRun& run) {
  ThickeningState& t = run.thickening;
  Read_Fukashi_Kijun(conn, t.kijun);
  t.defaultBeam = t.kijun.beam;
  t.tables = loadThickeningTables(conn);
  t.columnSections = plan_export::List_Read_Hashira(conn, run.floors);
  t.beamSections = plan_export::List_Read_Hari(conn, run.floors);
  t.slabSections = slabSections(run.setFolder);
  t.loaded = true;
  thickeningBuilders().column = Conv_ZA_Hashira;
  thickeningBuilders().wall = Conv_ZA_Kabe;
  thickeningBuilders().floorBuildUp = YukaMashi_Hari;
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
