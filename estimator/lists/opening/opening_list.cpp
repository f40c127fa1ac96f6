/*
 * Describes the opening table to the shared list code and works out which take-off marks still
 * need a sheet row. The layout, table and heading are built once on first use and returned by
 * reference, so the table's pointer to the layout stays valid. For new openings,
 * takeoffOpeningMarks() supplies the names and placeMissingOpenings() gives them rows without
 * changing the sheet itself.
 */
#include "estimator/lists/opening/opening_list.h"

#include <set>

#include "estimator/lists/common/list_format.h"
#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::opening {

namespace {

using shell::records::Justify;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

using namespace common::record_fields;

RecordLayout makeLayout() {
  RecordLayout l;
  l.cells = kOpeningCells;
  l.firstInputCell = 3;
  RecordLine w5;
  w5.codeLetters = "W5";
  w5.lastInputCell = 36;
  w5.fields = {
      f("記号", 3, 8, kMark),
      n("建具形状", 11, 2),
      n("寸法Ｗ", 13, 6),
      n("寸法Ｈ", 19, 6),
      n("寸法Ａ", 25, 6),
      n("寸法Ｂ", 31, 6),
      // Enter and Shift+Enter in the sequence number go back to the row's first field.
      RecordField{"ＳＥＱ", 57, 4, 0, Justify::Never, {0, 3}, {0, 3}},
  };
  l.lines = {w5};
  return l;
}

std::string rightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

const RecordLayout& openingRecordLayout() {
  static const RecordLayout layout = makeLayout();
  return layout;
}

const common::ListTable& openingTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kOpeningTable;
    t.layout = &openingRecordLayout();
    t.fixedColumns = {{"区分Ｗ５", "W5"}};
    t.content[0] = {{3, 56}};
    // Looks the column up through openingTable() when it runs, not while the table is being built;
    // a call during that initialisation would re-enter it.
    t.format = [](std::vector<std::string>& values) {
      const int at = openingTable().column("記号");
      values[std::size_t(at)] = common::Fmt_Left(values[std::size_t(at)], 8);
    };
    return t;
  }();
  return table;
}

const std::vector<std::vector<common::HeadingCaption>>& openingHeading() {
  // The second line splits the dimension heading: its four spans of six cells together cover
  // 13-36.
  static const std::vector<std::vector<common::HeadingCaption>> heading = {
      {{1, 2, "区分"}, {3, 10, "記 号"}, {11, 12, "形状"}, {13, 36, "寸 法 （ｍｍ）"}, {57, 60, "ＳＥＱ"}},
      {{13, 18, "Ｗ"}, {19, 24, "Ｈ"}, {25, 30, "Ａ"}, {31, 36, "Ｂ"}},
  };
  return heading;
}

std::vector<std::string> takeoffOpeningMarks(platform::db::Connection& project) {
  std::vector<std::string> out;
  // GROUP BY returns each mark once. Nulls and marks made only of blanks are dropped below, and
  // the rest keep their text untrimmed.
  const platform::db::Rows rows = project.query("SELECT 建具記号 FROM 壁拾い GROUP BY 建具記号 ORDER BY 建具記号");
  for (const platform::db::Rows::Row r : rows) {
    if (platform::db::isNull(r[0])) continue;
    std::string m = platform::db::asText(r[0]);
    if (m.find_first_not_of(' ') != std::string::npos) out.push_back(std::move(m));
  }
  return out;
}

std::vector<NewOpening> placeMissingOpenings(const std::vector<std::u32string>& rows, const std::vector<std::string>& marks) {
  namespace rec = shell::records;
  const auto cells = [](const std::u32string& row, int first, int last) {
    std::u32string out;
    // A row shorter than the range reads as blanks.
    for (int c = first; c <= last; ++c) out.push_back(std::size_t(c - 1) < row.size() ? row[std::size_t(c - 1)] : U' ');
    return out;
  };
  // The end of the used rows is found first, and gaps above it are not filled. With rows 1 and 3
  // in use and "A" in row 1, the marks "A" and "B" add only "B", at row 4.
  int last = 0;
  std::set<std::string> listed;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (cells(rows[i], 3, 36).find_first_not_of(U' ') != std::u32string::npos) last = int(i) + 1;
  }
  for (int i = 0; i < last; ++i) listed.insert(rightTrimmed(rec::utf8Text(cells(rows[std::size_t(i)], 3, 10))));
  std::vector<NewOpening> out;
  for (const std::string& m : marks) {
    // insert() both tests and records the mark, so a repeat within marks is skipped like one
    // already on the sheet.
    if (!listed.insert(rightTrimmed(m)).second) continue;
    std::u32string cps = rec::codePoints(m);
    if (cps.size() > 8) cps.resize(8);  // the mark's eight cells
    // Trimmed again because the cut to eight can end in a blank.
    out.push_back({++last, rightTrimmed(rec::utf8Text(cps))});
  }
  return out;
}

}  // namespace estimator::lists::opening
