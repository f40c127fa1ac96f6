/*
 * Keeps a table of kind code, mark and value in a tab-separated text file in the data folder, and
 * brings it into line with the footing lists of the plan. makeRupTable drives the rest: it
 * collects the rows from the section lists, carries over values from the file, writes the file,
 * reads it back and puts the result into both the plan and master settings. getRupValue then looks
 * only at the plan settings, so it finds what the last successful run stored there.
 */
#include "planeditor/model/plan_files/rubble.h"

#include <algorithm>
#include <optional>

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

// Reading has a side effect: a missing file is created empty and gives zero rows with success. On
// a bad line, rows keeps the lines before it, so callers must not use rows after false.
bool readRubbleFile(const fs::path& dataFolder, std::vector<RubbleRow>& rows, std::string* error) {
  const fs::path file = rubblePath(dataFolder);
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  rows.clear();
  const std::u8string shown = file.u8string();
  const std::string inFile = "ファイル「" + std::string(shown.begin(), shown.end()) + "」: ";
  if (!ensureFile(file)) return fail(inFile + "作れません");
  std::vector<std::string> lines;
  try {
    const std::optional<std::string> bytes = readBytes(file);
    std::error_code ec;
    if (!bytes)
      return fail(inFile + (fs::is_symlink(file, ec)     ? "ファイルではなくリンクなので読めません"
                            : fs::is_directory(file, ec) ? "フォルダなので読めません"
                                                         : "読めません"));
    lines = platform::text::cp932LinesOf(*bytes, file);
  } catch (const std::exception& e) {
    return fail(e.what());  // names the file, and the line of a text that is not Shift-JIS
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty()) continue;
    // Two tabs make three fields; a line with more tabs passes, and only its first three fields
    // are read.
    if (std::count(l.begin(), l.end(), '\t') < 2)
      return fail(inFile + std::to_string(i + 1) + " 行目: TAB で区切られた項目が 3 つありません");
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

// The section lists decide which rows exist, the old file only their values. With marks F1 and F2
// in the lists and F1 = 2.5 and F9 = 3 in the file, the result is F1 = 2.5 and F2 = 0, and F9 is
// dropped. Settings change only once every step has succeeded.
bool makeRupTable(const fs::path& dataFolder, const model::start::StartData& data, SettingsPair& settings,
                  std::string* failure) {
  const auto notRead = [&](const std::string& why) {
    if (failure) *failure = std::string(kRubbleFile) + " を読み込めませんでした\n" + why;
    return false;
  };
  const auto notWritten = [&] {
    if (failure) *failure = std::string(kRubbleFile) + " を書き込めませんでした";
    return false;
  };
  std::vector<RubbleRow> rows;
  for (const int list : {model::start::kFootingList, model::start::kContFootingList})
    for (const auto& e : data.sections[static_cast<std::size_t>(list)]) {
      if (sameText(e.mark, "無")) continue;
      bool seen = false;
      for (const RubbleRow& r : rows) seen = seen || (sameText(r.kindCode, e.kindCode) && sameText(r.mark, e.mark));
      if (!seen) rows.push_back({e.kindCode, e.mark, 0});
    }
  // A missing file is made empty first: one that cannot be is a write that failed.
  if (!ensureFile(rubblePath(dataFolder))) return notWritten();
  std::vector<RubbleRow> old;
  std::string why;
  if (!readRubbleFile(dataFolder, old, &why)) return notRead(why);
  for (const RubbleRow& o : old) {
    // Zero or negative values are not carried over; if the file repeats a key, its last positive
    // value wins.
    if (!(o.value > 0)) continue;
    for (RubbleRow& r : rows)
      if (sameText(r.kindCode, o.kindCode) && sameText(r.mark, o.mark)) {
        r.value = o.value;
        break;
      }
  }
  if (!writeRubbleFile(dataFolder, rows)) return notWritten();
  std::vector<RubbleRow> back;
  if (!readRubbleFile(dataFolder, back, &why)) return notRead(why);
  settings.plan.soil.rubbleRows = back;
  // The move empties back, so the plan's copy has to be taken first.
  settings.master.soil.rubbleRows = std::move(back);
  return true;
}

// Returns 0 when no row with a positive value matches, so an unset value and an unknown mark look
// the same.
double getRupValue(const PlanSettings& plan, const std::string& kindCode, const std::string& mark) {
  for (const RubbleRow& r : plan.soil.rubbleRows)
    if (sameText(r.kindCode, kindCode) && sameText(r.mark, mark) && r.value > 0) return r.value;
  return 0;
}

}  // namespace planeditor::model::plan_files
