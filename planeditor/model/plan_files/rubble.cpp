#include "planeditor/model/plan_files/rubble.h"

#include <algorithm>

#include "planeditor/model/plan_files/file_io.h"
#include "platform/text/cp932.h"

namespace planeditor::model::plan_files {

namespace fs = std::filesystem;

namespace {

fs::path rubblePath(const fs::path& dataFolder) { return dataFolder / fs::u8path(kRubbleFile); }

bool ensureFile(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec) || writeBytesWhole(file, "");
}

}  // namespace

bool readRubbleFile(const fs::path& dataFolder, std::vector<RubbleRow>& rows) {
  const fs::path file = rubblePath(dataFolder);
  rows.clear();
  if (!ensureFile(file)) return false;
  std::vector<std::string> lines;
  try {
    lines = platform::text::readCp932Lines(file);
  } catch (const std::exception&) {
    return false;
  }
  for (const std::string& l : lines) {
    if (l.empty()) continue;
    if (std::count(l.begin(), l.end(), '\t') < 2) return false;
    rows.push_back({model::tabField(l, 0), model::tabField(l, 1), leadingNumber(model::tabField(l, 2))});
  }
  return true;
}

bool writeRubbleFile(const fs::path& dataFolder, const std::vector<RubbleRow>& rows) {
  std::vector<std::string> lines;
  for (const RubbleRow& r : rows) lines.push_back(r.kindCode + "\t" + r.mark + "\t" + shortestReal(r.value));
  lines.emplace_back();
  return writeCp932LinesWhole(rubblePath(dataFolder), lines);
}

bool makeRupTable(const fs::path& dataFolder, const model::start::StartData& data, SettingsPair& settings) {
  std::vector<RubbleRow> rows;
  for (const int list : {model::start::kFootingList, model::start::kContFootingList})
    for (const auto& e : data.sections[static_cast<std::size_t>(list)]) {
      if (sameText(e.mark, "無")) continue;
      bool seen = false;
      for (const RubbleRow& r : rows) seen = seen || (sameText(r.kindCode, e.kindCode) && sameText(r.mark, e.mark));
      if (!seen) rows.push_back({e.kindCode, e.mark, 0});
    }
  std::vector<RubbleRow> old;
  if (!readRubbleFile(dataFolder, old)) return false;
  for (const RubbleRow& o : old) {
    if (!(o.value > 0)) continue;
    for (RubbleRow& r : rows)
      if (sameText(r.kindCode, o.kindCode) && sameText(r.mark, o.mark)) {
        r.value = o.value;
        break;
      }
  }
  if (!writeRubbleFile(dataFolder, rows)) return false;
  std::vector<RubbleRow> back;
  if (!readRubbleFile(dataFolder, back)) return false;
  settings.plan.soil.rubbleRows = back;
  settings.master.soil.rubbleRows = std::move(back);
  return true;
}

double getRupValue(const PlanSettings& plan, const std::string& kindCode, const std::string& mark) {
  for (const RubbleRow& r : plan.soil.rubbleRows)
    if (sameText(r.kindCode, kindCode) && sameText(r.mark, mark) && r.value > 0) return r.value;
  return 0;
}

}  // namespace planeditor::model::plan_files
