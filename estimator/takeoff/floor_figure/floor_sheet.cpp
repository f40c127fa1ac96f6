/*
 * Builds the one description of the floor sheet that the figure routines and the screen share:
 * work-table columns, row grid, header fields and line list. tables() sets the names, widths and
 * groups, grid() refers to those columns by field name, and make() joins both and adds settings
 * given as grid column numbers, counted from 1. The parts are tied by these names and numbers
 * alone, so a column renamed or moved in one has to be followed in the others and in the screen.
 */
#include "estimator/takeoff/floor_figure/floor_sheet.h"

namespace estimator::takeoff::floor_figure {

namespace fg = figure;
using fg::Group;
using fg::KeyRule;
using fg::Store;

namespace {

KeyRule only(std::string letters, bool digitsToo = false) { return fg::keysOf(std::move(letters), digitsToo); }
KeyRule digits() { return fg::digitKeys(); }
KeyRule anyKey(bool upper) { return fg::anyKeys(upper); }
// The digit rule with its blank flag cleared; the ID column is the one that uses it.
KeyRule digitsNoBlank() {
  KeyRule k = digits();
  k.blank = false;
  return k;
}

fg::GridColumn col(std::string heading, std::string field, int width, Store store, KeyRule keys, bool hidden = false) {
  fg::GridColumn c;
  c.heading = std::move(heading);
  c.field = std::move(field);
  c.width = width;
  c.store = store;
  c.keys = std::move(keys);
  c.hidden = hidden;
  return c;
}

fg::FigureTables tables() {
  fg::FigureTables t;
  t.table = "床１本拾い";
  t.lineTable = "床１本拾い1";
  t.rowTable = "床１本拾い2";
  t.codeColumn = "区分Ｓ７";
  t.code = "S7";
  t.markColumn = "記号";
  const Group L = Group::Line, T = Group::Takeoff, A = Group::Attribute;
  // This order is the order of FigureRecord::values. The group steers split and rebuild: 集計階 and
  // 構造土間 stand among attributes but are Line fields, so rebuild writes them on a line's first
  // record and blanks them on later ones.
  t.columns = {
      {"ＳＥＱ", 4, Group::Record}, {"部位", 1, L}, {"記号", 8, L}, {"階１", 2, L}, {"階２", 2, L}, {"場所名", 12, L},
      {"符号", 1, T}, {"Ｘ方向", 6, T}, {"Ｙ方向", 6, T}, {"個所", 2, T},
      {"Ｘ１定着指示", 1, T}, {"Ｘ１部位", 2, T}, {"Ｘ１寸法記号", 8, T},
      {"Ｘ２定着指示", 1, T}, {"Ｘ２部位", 2, T}, {"Ｘ２寸法記号", 8, T},
      {"Ｙ１定着指示", 1, T}, {"Ｙ１部位", 2, T}, {"Ｙ１寸法記号", 8, T},
      {"Ｙ２定着指示", 1, T}, {"Ｙ２部位", 2, T}, {"Ｙ２寸法記号", 8, T},
      {"開口材種", 1, T}, {"開口径", 2, T}, {"開口Ｘ本数", 1, T}, {"開口Ｙ本数", 1, T}, {"開口斜本数", 1, T},
      {"基礎Ｘ方向", 4, T}, {"基礎Ｙ方向", 4, T}, {"基礎個所", 2, T},
      {"型枠底", 1, A}, {"型枠上", 1, A}, {"型枠横", 1, A}, {"集計階", 2, L}, {"ＩＤ", 5, A},
      {"Ｘ１隣接床有無", 1, A}, {"Ｘ２隣接床有無", 1, A}, {"Ｙ１隣接床有無", 1, A}, {"Ｙ２隣接床有無", 1, A},
      {"高所分底Ｘ", 5, A}, {"高所分底Ｙ", 5, A}, {"高所分側面厚さ", 5, A}, {"高所分側面長さ", 5, A},
      {"短長逆転", 1, A}, {"構造土間", 1, L}, {"躯体区分", 2, A},
  };
  return t;
}

std::vector<fg::GridColumn> grid() {
  std::vector<fg::GridColumn> g = {
      col("No", "", 0, Store::AsIs, fg::noKeys()),
      col("符号", "符号", 1, Store::Right, only("-")),
      col("Ｘ方向", "Ｘ方向", 6, Store::Right, digits()),
      col("Ｙ方向", "Ｙ方向", 6, Store::Right, digits()),
      col("個所", "個所", 2, Store::Right, digits()),
  };
  const char* edges[] = {"Ｘ１", "Ｘ２", "Ｙ１", "Ｙ２"};
  // Adds three columns a pass after the five above: Ｘ１ takes 6 to 8, Ｘ２ 9 to 11, Ｙ１ 12 to 14 and
  // Ｙ２ 15 to 17. The screen's kEdgeFirst + 3 * i counts on this order.
  for (const char* e : edges) {
    const std::string p = e;
    g.push_back(col("定着", p + "定着指示", 1, Store::Right, only("1234X")));
    g.back().shownLeft = true;
    g.push_back(col("部位", p + "部位", 2, Store::Left, only("BFG")));
    fg::GridColumn mark = col("記号寸法", p + "寸法記号", 8, Store::MarkOrDimension, digits());
    mark.memberKind = p + "部位";
    mark.memberKeys = anyKey(false);
    g.push_back(mark);
  }
  // These run from column 18 to 41. The screen binds its boxes by number, so a column put in
  // between would shift the binding of those after it.
  const std::vector<fg::GridColumn> rest = {
      col("材種", "開口材種", 1, Store::Right, only("ABCDEFGHIJKLMNOPQRSTUVWXYZ", true)),
      col("径", "開口径", 2, Store::Right, digits()),
      col("Ｘ", "開口Ｘ本数", 1, Store::Right, digits()),
      col("Ｙ", "開口Ｙ本数", 1, Store::Right, digits()),
      col("斜", "開口斜本数", 1, Store::Right, digits()),
      col("Ｘ", "基礎Ｘ方向", 4, Store::Right, digits()),
      col("Ｙ", "基礎Ｙ方向", 4, Store::Right, digits()),
      col("個所", "基礎個所", 2, Store::Right, digits()),
      col("ID", "ＩＤ", 5, Store::Right, digitsNoBlank()),
      col("SEQ", "ＳＥＱ", 4, Store::AsIs, anyKey(true)),
      col("行色属性", "行色属性", 3, Store::AsIs, anyKey(true), true),
      col("型枠底", "型枠底", 1, Store::Right, only("ABCDEFGHIJKLMNOPQRSTUVWXYZ", true), true),
      col("型枠上", "型枠上", 1, Store::Right, only("ABCDEFGHIJKLMNOPQRSTUVWXYZ", true), true),
      col("型枠横", "型枠横", 1, Store::Right, only("ABCDEFGHIJKLMNOPQRSTUVWXYZ", true), true),
      col("躯体区分", "躯体区分", 2, Store::Right, digits()),
      col("高所分底X", "高所分底Ｘ", 5, Store::Right, digits()),
      col("高所分底Y", "高所分底Ｙ", 5, Store::Right, digits()),
      col("高所分側面厚さ", "高所分側面厚さ", 5, Store::Right, digits()),
      col("高所分側面長さ", "高所分側面長さ", 5, Store::Right, digits()),
      col("短長逆転", "短長逆転", 1, Store::Right, digits()),
      col("隣接有無Ｘ1", "Ｘ１隣接床有無", 1, Store::Right, digits()),
      col("隣接有無Ｘ2", "Ｘ２隣接床有無", 1, Store::Right, digits()),
      col("隣接有無Ｙ1", "Ｙ１隣接床有無", 1, Store::Right, digits()),
      col("隣接有無Ｙ2", "Ｙ２隣接床有無", 1, Store::Right, digits()),
  };
  g.insert(g.end(), rest.begin(), rest.end());
  // The numbers count from 1 and the vector from 0: column 18 is g[17].
  for (const int c : {2, 18}) g[std::size_t(c - 1)].shownLeft = true;  // 符号, 開口材種
  return g;
}

fg::FigureSheet make() {
  fg::FigureSheet s;
  s.form = "Frm_H6_Sub";
  s.caption = "床1本拾い";
  s.opener = "Com_H6_Click";
  s.enablingCode = "H4";
  s.lock = 28;
  s.choiceKey = 4;
  s.tables = tables();
  s.grid = grid();
  // In grid numbers, 2 is 符号, 25 is 基礎個所 and 26 is ID.
  s.enterFirst = 2;
  s.enterLast = 26;
  s.backFromAfter = 2;    // Shift+Enter from SEQ: 符号
  s.enterKeepsFrom = 28;  // the settings columns
  s.dataFirst = 2;
  s.arrowLast = 25;
  s.dataLast = 25;
  s.homeColumn = 2;
  s.endColumn = 25;
  s.markPrefix = " S";  // "FS" for a footing slab
  // A row of attributes alone (ＩＤ, formwork, ...) is not stored: only rows holding take-off data.
  s.storeDataRowsOnly = true;
  s.rowGridByNumber = true;
  s.shiftKeysGrowBlock = true;
  // The row table's boxes and the line header's (not 集計階, imShukei).
  s.textPopUp = [](std::string_view name) { return name.starts_with("imH") || name.starts_with("imT"); };
  const KeyRule storeys = only("BFPR", true);
  s.header = {
      {"通り名", "場所名", 12, Store::Left, anyKey(true), 4, ""},
      {"階（１）", "階１", 2, Store::Floor, storeys, 2, ""},
      {"階（２）", "階２", 2, Store::Floor, storeys, 3, "階１"},
      {"記号", "記号", 8, Store::Left, anyKey(false), 5, ""},
      {"集計階", "集計階", 2, Store::Storey, storeys, 9, ""},
  };
  // The last five have no heading, yet the screen reads and writes 部位 and 構造土間 by field name, so
  // those two must stay in the list.
  s.list = {
      {"No.", "", 3, false},    {"階(1)", "階１", 2, false},   {"階(2)", "階２", 2, false},
      {"通り名", "場所名", 12, false}, {"記号", "記号", 8, false},   {"SEQ", "ＳＥＱ", 4, false},
      {"", "Key1", 4, true},    {"", "行色属性", 3, true},   {"", "集計階", 2, true},
      {"", "構造土間", 1, true}, {"", "部位", 1, true},
  };
  return s;
}

}  // namespace

// Built at the first call and kept to the end of the program, so references to the sheet or its
// tables stay valid.
const fg::FigureSheet& floorSheet() {
  static const fg::FigureSheet s = make();
  return s;
}

const std::vector<fg::Choice>& anchorages() {
  static const std::vector<fg::Choice> c = {{" ", " :梁芯まで計測"},       {"1", "1:定着"},
                                            {"X", "X:接続なし"},         {"2", "2:定着(上端梁巾+S2)"},
                                            {"3", "3:定着(下端梁巾+S2)"}, {"4", "4:定着(下端梁巾+S4)"}};
  return c;
}

// Codes are padded to the two characters of the 部位 columns: the code for G ends in a blank, which
// is part of it.
const std::vector<fg::Choice>& memberKinds() {
  static const std::vector<fg::Choice> c = {
      {"  ", "  : 寸 法 "}, {"FG", "FG:基礎大梁"}, {"FB", "FB:基礎小梁"}, {"G ", "G : 大 梁 "}, {"B ", "B : 小 梁 "}};
  return c;
}

}  // namespace estimator::takeoff::floor_figure
