/*
 * Describes the stair take-off as data for the figure frame: tables, grid, header, list and key
 * behaviour, plus two hooks that work on its records. make assembles the sheet once from tables
 * and the column helpers, and stairSheet hands out that one instance. Apart from that,
 * stairListInstruction reads the project's storeys and stair list to find the instruction that
 * applies to one stair at one storey.
 */
#include "estimator/takeoff/stair_figure/stair_sheet.h"

#include <algorithm>

#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::takeoff::stair_figure {

namespace fg = figure;
using fg::Group;
using fg::KeyRule;
using fg::Store;

namespace {

KeyRule only(std::string letters, bool digitsToo = false) { return fg::keysOf(std::move(letters), digitsToo); }
KeyRule digits() { return fg::digitKeys(); }
KeyRule anyKey(bool upper) { return fg::anyKeys(upper); }

// Cells are stored right-aligned unless the caller changes it afterwards, as connection does and
// as make does for the last two columns.
fg::GridColumn col(std::string heading, std::string field, int width, KeyRule keys, bool hidden = false) {
  fg::GridColumn c;
  c.heading = std::move(heading);
  c.field = std::move(field);
  c.width = width;
  c.store = Store::Right;
  c.keys = std::move(keys);
  c.hidden = hidden;
  return c;
}

fg::GridColumn connection(std::string heading, std::string field) {
  fg::GridColumn c = col(std::move(heading), std::move(field), 10, only("12"));
  c.store = Store::AsIs;
  // Uses the same list as the screen's combo boxes, so grid and boxes cannot offer different
  // codes.
  c.choices = connections();
  c.blankShown = true;
  return c;
}

fg::FigureTables tables() {
  fg::FigureTables t;
  t.table = "階段拾い";
  t.lineTable = "階段拾い1";
  t.rowTable = "階段拾い2";
  t.codeColumn = "区分Ｘ９";
  t.code = "X9";
  t.markColumn = "記号";
  const Group L = Group::Line, T = Group::Takeoff;
  t.columns = {
      {"ＳＥＱ", 4, Group::Record}, {"記号", 8, L}, {"階１", 2, L}, {"階２", 2, L}, {"場所名", 12, L},
      {"接続指示", 1, T}, {"長さ", 5, T}, {"高さ", 5, T}, {"巾", 5, T}, {"左", 3, T}, {"右", 3, T}, {"個所", 2, T},
      {"短辺接続指示", 1, T}, {"短辺長さ", 5, T}, {"長辺接続指示", 1, T}, {"長辺長さ", 5, T}, {"止型枠", 5, T},
      {"踊場個所", 2, T}, {"集計階", 2, L}, {"ＩＤ", 5, Group::Attribute}, {"躯体区分", 2, L},
  };
  // A flight fixed on one side keeps its offset on the left.
  t.onSplit = [](fg::FigureRecord& r) {
    // The sheet is fetched when the hook runs, not when it is set: tables is called while
    // stairSheet is still building its static, and entering it again at that point is undefined.
    const fg::FigureTables& self = stairSheet().tables;
    std::string& left = r.values[std::size_t(self.indexOf("左"))];
    std::string& right = r.values[std::size_t(self.indexOf("右"))];
    const auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
    // With connection "1", a blank left and a right of "120", the left becomes "120" and the right
    // three blanks. Otherwise the value would sit in the box that rowShown hides for "1". If the
    // left already has a value, nothing moves.
    if (self.value(r, "接続指示") == "1" && blank(left) && !blank(right)) {
      left = right;
      right = "   ";
    }
  };
  return t;
}

fg::FigureSheet make() {
  fg::FigureSheet s;
  s.form = "Frm_H8_Sub";
  s.caption = "階段拾い";
  s.opener = "Com_H8_Click";
  s.enablingCode = "H9";
  s.lock = 33;
  s.choiceKey = 9;
  s.tables = tables();
  // Grid columns count from 1, so column n is s.grid[n - 1]: kFlightConnection 2 is the second
  // entry, kShortConnection 9 the ninth and kLongConnection 11 the eleventh. Inserting a column
  // shifts these constants, the limits below and the column numbers in the screen.
  s.grid = {
      col("No", "", 0, fg::noKeys()),
      connection("接続指示", "接続指示"),
      col("水平長さ", "長さ", 5, digits()),
      col("高さ", "高さ", 5, digits()),
      col("巾", "巾", 5, digits()),
      col("左", "左", 3, digits()),
      col("右", "右", 3, digits()),
      col("個所", "個所", 2, digits()),
      connection("短辺接続", "短辺接続指示"),
      col("短辺長さ", "短辺長さ", 5, digits()),
      connection("長辺接続", "長辺接続指示"),
      col("長辺長さ", "長辺長さ", 5, digits()),
      col("止型枠", "止型枠", 5, digits()),
      col("個所", "踊場個所", 2, digits()),
      col("ID", "ＩＤ", 5, digits()),
      col("SEQ", "ＳＥＱ", 4, anyKey(true)),
      col("行色属性", "行色属性", 3, anyKey(true), true),
  };
  // Entries 15 and 16 are SEQ and 行色属性, which must not get the right alignment that col sets.
  s.grid[15].store = Store::AsIs;
  s.grid[16].store = Store::AsIs;
  // Typing runs from the flight's connection (2) to ID (15), while the data proper ends one column
  // earlier at the landing's 個所 (14).
  s.enterFirst = 2;
  s.enterLast = 15;
  s.backFromAfter = 14;  // Shift+Enter from SEQ: the landing's 個所
  s.dataFirst = 2;
  s.arrowLast = 15;
  s.dataLast = 14;
  s.clearLast = 15;  // ｸﾘｱ of whole rows empties ＩＤ too
  s.homeColumn = 2;
  s.endColumn = 15;
  s.textPopUp = [](std::string_view name) { return name.starts_with("im"); };
  s.gridMinimum = 8;
  // A row of no more than two-side connections and its ＩＤ is not stored.
  s.storeDataRowsOnly = true;
  s.rowGridByNumber = true;
  // Shift alone takes the grid out of typing: with an arrow or a Page key it grows the block the
  // row commands take.
  s.shiftKeysGrowBlock = true;
  const KeyRule storeys = only("BFP", true);
  s.header = {
      {"通り名", "場所名", 12, Store::Left, anyKey(true), 4, ""},
      {"階（１）", "階１", 2, Store::Storey, storeys, 2, ""},
      {"階（２）", "階２", 2, Store::Storey, storeys, 3, "階１"},  // blank when it repeats 階（１）
      {"記 号", "記号", 8, Store::Left, anyKey(false), 5, ""},
      {"集計階", "集計階", 2, Store::Storey, storeys, 9, ""},
  };
  s.list = {
      {"No.", "", 3, false},    {"階(1)", "階１", 2, false}, {"階(2)", "階２", 2, false}, {"通り名", "場所名", 12, false},
      {"記号", "記号", 8, false}, {"SEQ", "ＳＥＱ", 4, false}, {"", "Key1", 4, true},     {"", "行色属性", 3, true},
      {"", "集計階", 2, true},   {"", "躯体区分", 8, false, Store::Right},
  };
  // The offsets a connection leaves out: none when not connected, the right one when fixed on one
  // side.
  s.onStoreRow = [](const fg::FigureSheet& sheet, fg::FigureRecord& r) {
    const std::string& c = sheet.tables.value(r, "接続指示");
    // The three blanks fill the 3-cell field. Code "2" empties both offsets; "1" keeps a left of
    // 120 and empties the right.
    if (c == "2") r.values[std::size_t(sheet.tables.indexOf("左"))] = "   ";
    if (c == "1" || c == "2") r.values[std::size_t(sheet.tables.indexOf("右"))] = "   ";
  };
  return s;
}

}  // namespace

const fg::FigureSheet& stairSheet() {
  static const fg::FigureSheet s = make();
  return s;
}

const std::vector<fg::Choice>& connections() {
  static const std::vector<fg::Choice> c = {{" ", " :二辺固定"}, {"1", "1:一辺固定"}, {"2", "2:接続なし"}};
  return c;
}

namespace {

std::string trimmed(std::string_view s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

}  // namespace

// The first row in キー order that covers the storey decides, even if its own instruction is blank;
// later rows for the same mark are not looked at.
std::string stairListInstruction(platform::db::Connection& project, std::string_view mark, std::string_view storey) {
  std::vector<std::string> names;
  for (const auto& row : shell::lookups::readStoreys(project))
    if (const std::string n = trimmed(row.vertical()); !n.empty()) names.push_back(n);
  const std::string want = trimmed(storey);
  // Also catches an empty storey, since blank names were left out above. Past this point names has
  // at least one entry, which the step to its last element below relies on.
  if (std::find(names.begin(), names.end(), want) == names.end()) return " ";
  const auto instruction = [](const std::string& v) { return trimmed(v) == "L" ? std::string("L") : std::string(" "); };
  // The mark is brought to its stored form of 8 left-aligned cells, because the query compares for
  // equality.
  const std::string key = fg::storeText(mark, 8, Store::Left);
  for (const auto r : project.query("SELECT 階１ AS a, 階２ AS b, リスト指示 AS l FROM 階段リスト WHERE 記号 = ? ORDER BY キー",
                                    {platform::db::Value(key)})) {
    const std::string first = trimmed(r.text("a")), last = trimmed(r.text("b"));
    if (last.empty()) {
      if (first == want) return instruction(r.text("l"));
      continue;
    }
    // A range: from 階１ (the last storey when 階基準 lacks it) on to 階２ in the table's order.
    auto at = std::find(names.begin(), names.end(), first);
    if (at == names.end()) at = names.end() - 1;
    for (; at != names.end(); ++at) {
      // The wanted storey is tested before the end of the range, so 階２ itself is covered. With
      // storeys 1, 2, 3 and a range 1 to 2, asking for 3 stops at 2 and goes on to the next row. A
      // 階２ that is not met lets the range run to the end of the table.
      if (*at == want) return instruction(r.text("l"));
      if (*at == last) break;
    }
  }
  return " ";
}

}  // namespace estimator::takeoff::stair_figure
