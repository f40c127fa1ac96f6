/*
 * Appends the lines of one tab-separated input file to 雑拾いＡ as fixed-width text rows. Each line is
 * split, given a storey by Storeys from its member kind and the run's options, and cut to the
 * column widths. Good rows are gathered and written in one call after the loop, and rejected line
 * numbers are gathered for one message after that. Finding a column's storey may load the column
 * file into the run, where it stays for later use.
 */
#include "estimator/plan_link/import/misc_import.h"

#include <optional>

#include "estimator/plan_link/export/set_files.h"
#include "estimator/plan_link/import/take_off_rows.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "platform/text/cp932.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimSpaces;

namespace misc_rows {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string cutLeft(const std::string& s, int n) { return leftIn(shell::Left_B(s, n), n); }
// Like cutLeft this keeps the front of an overlong text; only the side the text is set to differs.
std::string cutRight(const std::string& s, int n) { return rightIn(shell::Left_B(s, n), n); }
// F and R are set to the left ("F "), other storeys to the right ("3" becomes " 3").
std::string fmt(const std::string& s) {
  const std::string t = trimSpaces(s);
  return t == "F" || t == "R" ? cutLeft(s, 2) : cutRight(s, 2);
}

// One object serves a whole import, so that a failed try at the column file is remembered from
// line to line.
class Storeys {
 public:
  Storeys(ImportRun& run) : run_(run) {}

  // The 階１ of a line; nothing when it cannot be told.
  std::optional<std::string> of(const std::vector<std::string>& f) {
    // A storey typed in field 7 goes before anything derived from the member.
    if (!isBlankText(f[6])) return fmt(f[6]);
    const bool onF = run_.options.foundationsOnF;
    const std::string bui = trimSpaces(f[3]);
    if (bui == "F") return onF ? std::string("F ") : fmt(f[1]);
    if (bui == "C") {
      if (!onF) return fmt(f[1]);
      if (trimSpaces(f[1]) == "F") return std::string("F ");
      // Without the column records a footing under the column can't be told, so the line gets no
      // storey and insert reports it.
      if (!columnsRead()) return std::nullopt;
      return Hashira_HasKiso(run_.columns, f[0]) ? std::string("F ") : cutRight(f[1], 2);
    }
    if (bui == "FG" || bui == "FB") return onF ? std::string("F ") : fmt(f[2]);
    if (bui == "FS" || bui == "G" || bui == "B") return fmt(f[2]);
    if (bui == "S" || bui == "D") {
      if (trimSpaces(f[2]) != "F") return fmt(f[2]);
      if (run_.floors.V.size() < 2) return std::nullopt;
      // A slab or D on floor F belongs to the second vertical storey: with V = F, 1, 2 the result
      // is " 1".
      return rightIn(trimSpaces(run_.floors.V[1]), 2);
    }
    return fmt(f[1]);
  }

 private:
  // The set's column input, read here when the run has not imported the columns.
  bool columnsRead() {
    if (!run_.columns.empty()) return true;
    if (triedColumns_) return false;
    // Set before the attempt, so a missing or unreadable file is not tried again for each column
    // line.
    triedColumns_ = true;
    const auto file = resultFile(run_.setFolder, run_.setName, "_柱.CSV");
    if (file.empty()) return false;
    try {
      run_.columns = readFields(file, 101);
    } catch (const ResultFileError&) {
      return false;
    }
    return !run_.columns.empty();
  }

  ImportRun& run_;
  bool triedColumns_ = false;
};

ZatsuResult insert(platform::db::Connection& conn, ImportRun& run, shell::UserPrompt& prompt);

}  // namespace misc_rows

ZatsuResult Ins_ZatsuCSV(platform::db::Connection& conn, ImportRun& run, shell::UserPrompt& prompt) {
  return misc_rows::insert(conn, run, prompt);
}

ZatsuResult misc_rows::insert(platform::db::Connection& conn, ImportRun& run, shell::UserPrompt& prompt) {
  ZatsuResult out;
  const auto file = plan_export::findNoCase(run.setFolder, kMiscInputFile);
  if (file.empty()) {
    prompt.show({"", "伏図ﾃﾞｰﾀﾌｧｲﾙ [" + run.setName + "\\" + kMiscInputFile + "] が見つかりません．", shell::PromptIcon::Critical});
    return out;
  }
  std::vector<std::string> lines;
  lines = readResultLines(file);

  std::vector<FixedColumn> columns;
  for (const auto& c : zaColumns()) columns.push_back({c.name, c.width});
  std::vector<std::vector<std::string>> rows;
  Storeys storeys(run);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (isBlankText(line)) continue;
    std::vector<std::string> f;
    std::size_t start = 0;
    // An overlong line is not split at all; f stays empty and the field count check below rejects
    // that line alone, where readFields would give up the whole file.
    while (line.size() <= kMaxResultLineBytes) {
      const std::size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (f.size() < kMiscFields) {
      out.badLines.push_back(static_cast<int>(n + 1));
      continue;
    }
    std::string joined;
    for (std::size_t k = 0; k < kMiscFields; ++k) joined += f[k];
    // A line of enough fields that are all blank is passed over silently, before a storey is asked
    // for.
    if (isBlankText(joined)) continue;
    const auto kai1 = storeys.of(f);
    if (!kai1) {
      out.badLines.push_back(static_cast<int>(n + 1));
      continue;
    }

    std::vector<std::string> r(kZaFieldCount);
    const auto width = [](int c) { return zaColumns()[static_cast<std::size_t>(c)].width; };
    // The field number is 1-based, the column is an index into zaColumns.
    const auto take = [&](int column, std::size_t field, bool right) {
      r[static_cast<std::size_t>(column)] = right ? cutRight(f[field - 1], width(column)) : cutLeft(f[field - 1], width(column));
    };
    r[kZaSeq] = blanks(4);
    r[kZaKubun] = "Z9";
    take(kZaBui, 4, false);
    take(kZaKigou, 5, false);
    r[kZaKai1] = *kai1;
    r[kZaKai2] = blanks(2);
    take(kZaBasho, 6, false);
    r[kZaBaisu] = blanks(2);
    // Columns and fields advance together: kZaConStrength takes field 8, the column after it field
    // 9. The column constants in this range must stay consecutive.
    for (int c = kZaConStrength; c <= kZaFormBaisu; ++c) take(c, static_cast<std::size_t>(8 + c - kZaConStrength), true);
    take(kZaBarKind, 19, true);
    take(kZaBarName, 20, false);
    for (int c = kZaSpiral; c <= kZaLap; ++c) take(c, static_cast<std::size_t>(21 + c - kZaSpiral), true);
    // Two fields share one column, two places and then one, so "12" and "3" give "123"; a blank
    // part keeps its places.
    r[kZaJoints] = (isBlankText(f[28]) ? blanks(2) : cutRight(f[28], 2)) + (isBlankText(f[29]) ? blanks(1) : cutRight(f[29], 1));
    take(kZaCount, 31, true);
    take(kZaPlaces, 32, true);
    r[kZaBarBaisu] = blanks(2);
    // The ID is kept only for a line with field 5 filled; the two columns after it also need field
    // 4.
    const bool marked = !isBlankText(f[4]);
    const bool item = marked && !isBlankText(f[3]);
    r[kZaId] = marked ? cutRight(f[0], 5) : blanks(5);
    r[kZaPc] = item ? cutRight(f[33], 1) : blanks(1);
    // A "1" in field 33 is written as blanks, the same as no value.
    r[kZaKutai] = item && trimSpaces(f[32]) != "1" ? cutRight(f[32], 2) : blanks(2);
    rows.push_back(std::move(r));
  }
  out.written = appendFixedRows(conn, "雑拾いＡ", columns, rows);

  if (!out.badLines.empty()) {
    std::string text;
    for (int n : out.badLines) text += (text.empty() ? "" : "\r") + std::string("雑入力CSV ") + std::to_string(n) + " 行目のデータが不正です。";
    prompt.show({"", text, shell::PromptIcon::Exclamation});
  }
  return out;
}

}  // namespace estimator::plan_link::import
