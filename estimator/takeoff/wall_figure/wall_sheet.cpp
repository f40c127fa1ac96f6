/*
 * Describes the wall take-off sheet to the figure framework as data (database tables, grid
 * columns, header, store hooks) and holds the rules for its storey defaults and opening rows. A
 * row is a vector of texts in which column n is element n - 1, and the database, row grid and
 * opening grid are tied together by field name. A loaded row first has its stored values marked as
 * given, then the groups not given are filled from the storey table, and on saving those shown
 * defaults are blanked again. Openings are rows of the same sheet: toOpening turns one into the
 * narrower opening grid's cells and fromOpening turns it back.
 */
#include "estimator/takeoff/wall_figure/wall_sheet.h"

#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/takeoff/figure/storey_defaults.h"

#include <algorithm>

namespace estimator::takeoff::wall_figure {

namespace fg = figure;
using fg::Group;
using fg::KeyRule;
using fg::Store;

namespace {

// Strips the ASCII space only, so tabs and full-width spaces count as content. Text made up of
// spaces gives an empty string, which lets fixed-width database blanks compare equal to empty
// cells.
std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// Declared ahead because the store hook inside make() needs the default groups, which are defined
// after it.
std::vector<int> groupColumns(Given g);
fg::DefaultGroup group(Given g);

KeyRule only(std::string letters, bool digitsToo = false) { return fg::keysOf(std::move(letters), digitsToo); }
KeyRule digits() { return fg::digitKeys(); }
KeyRule digitsNoBlank() {
  KeyRule k = digits();
  k.blank = false;
  return k;
}
KeyRule capitals() { return only("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); }

using fg::gridColumn;

// A mark beside its member kind: digits while the kind is blank (`dimension`), any key then.
fg::GridColumn markOf(std::string heading, std::string field, int width, std::string kind, KeyRule dimension = digits()) {
  // The kind is given as a field name, not as a column number, so it must match the field of a
  // column in the same grid.
  fg::GridColumn c = gridColumn(std::move(heading), std::move(field), width, Store::MarkOrDimension, std::move(dimension));
  c.memberKind = std::move(kind);
  c.memberKeys = fg::anyKeys(false);
  return c;
}

fg::FigureTables tables() {
  fg::FigureTables t;
  t.table = "壁拾い";
  t.lineTable = "壁拾い1";
  t.rowTable = "壁拾い2";
  t.codeColumn = "区分Ｗ９";
  t.code = "W9";
  t.markColumn = "記号";
  // Every record is a row of its line, so a blank continuation record comes back as it was.
  t.everyRecordIsRow = true;
  const Group L = Group::Line, T = Group::Takeoff, R = Group::Attribute;
  // These names are the link to the grid and header columns, so a field must be spelled alike in
  // all of them. The widths matter beyond loading: onStoreLine blanks a field with exactly this
  // many spaces.
  t.columns = {
      {"ＳＥＱ", 4, Group::Record}, {"記号", 8, L}, {"階１", 2, L}, {"階２", 2, L}, {"通り名", 12, L},
      {"建具記号", 8, T}, {"接続上", 1, T}, {"接続下", 1, T}, {"接続左", 1, T}, {"接続右", 1, T},
      {"符号", 1, T}, {"個所", 2, T}, {"面数", 2, T}, {"コーナー個所", 2, T}, {"スパン", 6, T}, {"柱巾", 4, T},
      {"階高", 5, T}, {"直上階部位", 1, T}, {"直上階記号寸法", 8, T}, {"ハンチ成", 3, T}, {"ハンチ長さ", 4, T},
      {"直下階部位", 2, T}, {"直下階記号寸法", 8, T}, {"スリット個所", 2, T},
      {"スリット軸補強横個所", 2, R}, {"スリット個所左", 1, R}, {"スリット個所右", 1, R}, {"スリット個所下", 1, R},
      {"スリット左自計", 1, R}, {"スリット左長さ", 6, R}, {"スリット厚左", 2, R},
      {"スリット右自計", 1, R}, {"スリット右長さ", 6, R}, {"スリット厚右", 2, R},
      {"スリット下自計", 1, R}, {"スリット下長さ", 6, R}, {"スリット厚下", 2, R},
      {"型枠上", 1, T}, {"型枠左", 1, T}, {"型枠右", 1, T}, {"縦筋指示", 1, R}, {"地下壁指示", 1, L},
      {"ワイヤ１種別", 1, T}, {"ワイヤ１個所", 1, T}, {"ワイヤ２種別", 1, T}, {"ワイヤ２個所", 1, T},
      {"溶接縦タイプ", 1, T}, {"溶接横タイプ", 1, T}, {"型枠面①", 1, R}, {"型枠面②", 1, R}, {"集計階", 2, L},
      {"ＩＤ", 5, R}, {"下取合部位", 2, R}, {"下取合記号", 8, R}, {"左取合部位", 2, R}, {"左取合記号", 8, R},
      {"右取合部位", 2, R}, {"右取合記号", 8, R}, {"高所分高さ", 5, R},
      {"上床接続補強筋指示", 1, R}, {"下床接続補強筋指示", 1, R},
      {"接続躯体区分上", 2, R}, {"接続躯体区分左", 2, R}, {"接続躯体区分右", 2, R}, {"躯体区分", 2, L},
  };
  return t;
}

std::vector<fg::GridColumn> grid() {
  const KeyRule any = fg::anyKeys(true);
  // The order is a contract. Column numbers count from 1 in this list, and the Enter range, the
  // data ranges in make() and constants such as kHeightColumn address cells by them. A column
  // inserted in the middle shifts all that follow it, so those numbers have to move along. The
  // last three columns have no field: they only remember, for as long as the row is in the grid,
  // which storey groups were given.
  return {
      gridColumn("No", "", 0, Store::AsIs, fg::noKeys()),
      // 2-24: the take-off row as the item panel's main area and its tabs show it.
      gridColumn("上", "接続上", 1, Store::Right, only("GBWS"), false, topBottomConnections()),
      gridColumn("下", "接続下", 1, Store::Right, only("GBWS"), false, topBottomConnections()),
      gridColumn("左", "接続左", 1, Store::Right, only("CW"), false, sideConnections()),
      gridColumn("右", "接続右", 1, Store::Right, only("CW"), false, sideConnections()),
      gridColumn("縦筋", "縦筋指示", 1, Store::Right, only("123456")),
      gridColumn("個所", "個所", 2, Store::Right, digits()),
      gridColumn("面数", "面数", 2, Store::Right, digits()),
      gridColumn("ｺｰﾅｰ", "コーナー個所", 2, Store::Right, digits()),
      gridColumn("ｽﾊﾟﾝ", "スパン", 6, Store::Right, digits()),
      gridColumn("柱巾", "柱巾", 4, Store::Right, digits()),
      gridColumn("階高", "階高", 5, Store::Right, digits()),
      gridColumn("部位", "直上階部位", 1, Store::Right, only("GBS"), false, upperMembers()),
      markOf("記号寸法", "直上階記号寸法", 8, "直上階部位"),
      gridColumn("成", "ハンチ成", 3, Store::Right, digits()),
      gridColumn("長さ", "ハンチ長さ", 4, Store::Right, digits()),
      gridColumn("部位", "直下階部位", 2, Store::Left, only("FGB")),
      markOf("記号寸法", "直下階記号寸法", 8, "直下階部位"),
      gridColumn("ｽﾘｯﾄ", "スリット個所", 2, Store::Right, digits()),
      gridColumn("上", "型枠上", 1, Store::Right, any),
      gridColumn("左", "型枠左", 1, Store::Right, any),
      gridColumn("右", "型枠右", 1, Store::Right, any),
      gridColumn("縦", "溶接縦タイプ", 1, Store::Right, digits()),
      gridColumn("横", "溶接横タイプ", 1, Store::Right, digits()),
      // 25-30: an opening's own fields (its grids show them), kept with its row.
      gridColumn("建具記号", "建具記号", 8, Store::Left, any, true),
      gridColumn("符号", "符号", 1, Store::Right, only("-"), true),
      gridColumn("W1種別", "ワイヤ１種別", 1, Store::Right, any, true),
      gridColumn("W1個所", "ワイヤ１個所", 1, Store::Right, digits(), true),
      gridColumn("W2種別", "ワイヤ２種別", 1, Store::Right, any, true),
      gridColumn("W2個所", "ワイヤ２個所", 1, Store::Right, digits(), true),
      gridColumn("SEQ", "ＳＥＱ", 4, Store::Right, any),
      gridColumn("行色属性", "行色属性", 3, Store::AsIs, any, true),
      // 33-: the slits, formwork faces and the work at height.
      gridColumn("左自計", "スリット左自計", 1, Store::Right, only("1")),
      gridColumn("左長さ", "スリット左長さ", 6, Store::Right, digits()),
      gridColumn("右自計", "スリット右自計", 1, Store::Right, only("1")),
      gridColumn("右長さ", "スリット右長さ", 6, Store::Right, digits()),
      gridColumn("下自計", "スリット下自計", 1, Store::Right, only("1")),
      gridColumn("下長さ", "スリット下長さ", 6, Store::Right, digits()),
      gridColumn("面①", "型枠面①", 1, Store::Right, any),
      gridColumn("面②", "型枠面②", 1, Store::Right, any),
      gridColumn("位置左", "スリット個所左", 1, Store::Right, only("01")),
      gridColumn("位置右", "スリット個所右", 1, Store::Right, only("01")),
      gridColumn("位置下", "スリット個所下", 1, Store::Right, only("01")),
      gridColumn("ID", "ＩＤ", 5, Store::Right, digitsNoBlank()),
      gridColumn("厚左", "スリット厚左", 2, Store::Right, digitsNoBlank()),
      gridColumn("厚右", "スリット厚右", 2, Store::Right, digitsNoBlank()),
      gridColumn("厚下", "スリット厚下", 2, Store::Right, digitsNoBlank()),
      gridColumn("横", "スリット軸補強横個所", 2, Store::Right, digitsNoBlank()),
      gridColumn("高所分高さ", "高所分高さ", 5, Store::Right, digits()),
      // A junction's mark takes any single-byte character as typed, with its part or without.
      gridColumn("下部位", "下取合部位", 2, Store::Left, capitals()),
      markOf("下記号", "下取合記号", 8, "下取合部位", fg::anyKeys(false)),
      gridColumn("左部位", "左取合部位", 2, Store::Left, capitals()),
      markOf("左記号", "左取合記号", 8, "左取合部位", fg::anyKeys(false)),
      gridColumn("右部位", "右取合部位", 2, Store::Left, capitals()),
      markOf("右記号", "右取合記号", 8, "右取合部位", fg::anyKeys(false)),
      gridColumn("区分上", "接続躯体区分上", 2, Store::Right, digits()),
      gridColumn("区分左", "接続躯体区分左", 2, Store::Right, digits()),
      gridColumn("区分右", "接続躯体区分右", 2, Store::Right, digits()),
      gridColumn("上床補強", "上床接続補強筋指示", 1, Store::Right, only("01")),
      gridColumn("下床補強", "下床接続補強筋指示", 1, Store::Right, only("01")),
      gridColumn("", "", 1, Store::AsIs, fg::noKeys(), true),  // given: 階高
      gridColumn("", "", 1, Store::AsIs, fg::noKeys(), true),  // given: 直上階
      gridColumn("", "", 1, Store::AsIs, fg::noKeys(), true),  // given: 直下階
  };
}

fg::FigureSheet make() {
  fg::FigureSheet s;
  s.form = "Frm_H7_Sub";
  s.caption = "壁拾い";
  s.opener = "Com_H7_Click";
  s.enablingCode = "H7";
  s.lock = 31;
  s.choiceKey = 7;
  s.tables = tables();
  s.grid = grid();
  // Column 1 is the row number and takes no keys, so entry begins at the upper connection.
  s.enterFirst = 2;
  // 25-30 belong to the opening grids: hidden here, the Enter run ends before them.
  s.enterLast = 24;
  s.dataFirst = 2;
  // Reaches past the Enter run to 30, so an opening's own fields count as row data although they
  // are hidden in this grid. SEQ and the row colour, 31 and 32, are left out between this range
  // and moreData.
  s.dataLast = 30;
  // The slits' self-calculation and lengths and the formwork faces are data too, "0" none.
  s.moreData = {33, 34, 35, 36, 37, 38, 39, 40};
  s.arrowLast = 24;
  // The take-off rows are worked as whole rows: their values are the item panel's.
  s.rowGridWholeRows = true;
  s.rowGridReadOnly = true;
  s.shiftKeysGrowBlock = true;
  s.rowArea = "壁拾い情報";
  s.editMenuInBar = true;
  s.marksShownRows = true;
  // 階２ repeating 階１ is stored blank, also where 階１ changed after 階２ was left.
  s.sameBlankOnStore = true;
  s.voidListInMenu = false;
  // A stored 躯体区分 is found by its code as stored: "03" is no code of the list.
  s.divisionByNumber = false;
  s.markPrefix = " W";
  s.lineCheckFields = {"通り名", "階１", "階２"};
  // The take-off rows copy as "H7_SubH"; "H7_SubP" is the openings'.
  s.rowTagLetter = "H";
  s.textPopUp = [](std::string_view name) {
    static const std::vector<std::string_view> boxes = {
        "imTMei",      "imTKai0",     "imTKai1",      "imTKigou",     "imShukei",   "imHSupan",
        "imHTakasa",   "imHUKigou",   "imHDKigou",    "imHPHaba",     "imHPKasyo",  "imHPMensu",
        "imHPCKasyo",  "imId",        "ImHPHanchiS",  "ImHPHanchiN",  "imHPYosetsuY", "imHPYosetsuX",
        "imHPSKasyo",  "imHPSKasyoYoko", "imHPSKasyoL", "imHPSKasyoR", "imHPSKasyoD", "imPYKasyo0",
        "imPYKasyo1"};
    // The match is exact and case-sensitive. Some of the names begin with "Im" and not "im", so a
    // box renamed in the form must be renamed here too, or it drops out of the list.
    return std::find(boxes.begin(), boxes.end(), name) != boxes.end();
  };
  // A storey default is shown, not kept: saved blank, and no data of the row. A slit length of
  // 0 is no length, and a floor-connection bar is kept only as "1": saved blank, no data either.
  s.storedCells = [](const fg::FigureSheet& sheet, std::vector<std::string>& cells) {
    // Has to happen at storing: a default written to the database would come back as a stored
    // value and could no longer be told from one that was typed. Left blank, the group is filled
    // afresh from the storey table.
    fg::blankDefaults(cells, {group(Given::Height), group(Given::Upper), group(Given::Lower)});
    const auto cell = [&](std::string_view field) -> std::string* {
      // columnOf counts from 1. A field that is not found, or a row too short to reach it, gives a
      // null pointer, and the loops below then skip that field.
      const int c = sheet.columnOf(field);
      return c > 0 && std::size_t(c) <= cells.size() ? &cells[std::size_t(c - 1)] : nullptr;
    };
    // The length is trimmed before the comparison, so a right-aligned "     0" is cleared as well,
    // while "10" stays.
    for (const char* f : {"スリット左長さ", "スリット右長さ", "スリット下長さ"})
      if (std::string* v = cell(f); v && trim(*v) == "0") v->clear();
    // Anything but exactly "1" goes, so an explicit "0" is stored the same way as a bar that was
    // not set.
    for (const char* f : {"上床接続補強筋指示", "下床接続補強筋指示"})
      if (std::string* v = cell(f); v && *v != "1") v->clear();
  };
  // The member below is a basement wall's only: an ordinary wall stores none, though it keeps
  // what was typed while the line is shown.
  s.onStoreLine = [](const fg::FigureSheet& sheet, fg::FigureLine& line) {
    // This hook works on database records, not on grid cells, so fields are looked up through the
    // table description. The header value is trimmed because it may be padded; any kind other than
    // "B" counts as an ordinary wall.
    const fg::FigureTables& t = sheet.tables;
    if (trim(t.value(line.header, "地下壁指示")) == "B") return;
    for (fg::FigureRecord& r : line.rows)
      for (const char* f : {"直下階部位", "直下階記号寸法"}) {
        // The index is used unchecked, so both field names must stay in the list built by
        // tables().
        const int i = t.indexOf(f);
        // The blanks fill the whole field, 2 for the part and 8 for the mark, rather than leaving
        // an empty string.
        r.values[std::size_t(i)] = std::string(std::size_t(t.columns[std::size_t(i)].width), ' ');
      }
  };
  const KeyRule storeys = only("BFP", true);  // digits and B F P (raised)
  s.header = {
      {"通り名", "通り名", 12, Store::Left, fg::anyKeys(true), 4, "", true},
      {"階（１）", "階１", 2, Store::Floor, storeys, 2, ""},
      {"階（２）", "階２", 2, Store::Floor, storeys, 3, "階１"},
      {"記 号", "記号", 8, Store::Left, fg::anyKeys(false), 5, ""},
      {"集計階", "集計階", 2, Store::Storey, storeys, 9, ""},
  };
  s.list = {
      {"No.", "", 3, false},        {"階(1)", "階１", 2, false},   {"階(2)", "階２", 2, false},
      {"通り名", "通り名", 12, false}, {"記号", "記号", 8, false},   {"SEQ", "ＳＥＱ", 4, false},
      {"", "Key1", 4, true},        {"", "行色属性", 3, true},   {"", "集計階", 2, true},
      {"", "躯体区分", 2, true, Store::Right}, {"", "地下壁指示", 1, true},
  };
  return s;
}

// A member's mark stands directly right of its kind, hence the + 1. The order returned here is
// also the order in which defaults() lists its values, so the two lists pair up by position.
std::vector<int> groupColumns(Given g) {
  switch (g) {
    case Given::Height:
      return {kHeightColumn};
    case Given::Upper:
      return {kUpperKind, kUpperKind + 1};
    case Given::Lower:
      return {kLowerKind, kLowerKind + 1};
  }
  return {};
}

bool blank(std::string_view s) { return trim(s).empty(); }

// Pairs a group's marker column with its value columns, the form in which the framework functions
// for defaults take it.
fg::DefaultGroup group(Given g) { return {givenColumn(g), groupColumns(g)}; }

// The storey row of a line: the first but the last row whose name matches; -1 when none.
int storeyRowOf(const std::vector<StoreyRow>& storeys, std::string_view storey) {
  const std::string want = trim(storey);
  // Writing i + 1 < size() rather than i < size() - 1 keeps an empty table from wrapping around.
  // With three rows, indexes 0 and 1 are searched. If a name occurs twice, the earlier row wins.
  for (std::size_t i = 0; i + 1 < storeys.size(); ++i)
    if (trim(storeys[i].name) == want) return int(i);
  return -1;
}

}  // namespace

// Built on the first call and shared from then on, so references to it and to its columns stay
// valid. Nothing that make() runs may call this function, because re-entering the initialisation
// of a local static is undefined; the hooks get the sheet as an argument.
const fg::FigureSheet& wallSheet() {
  static const fg::FigureSheet s = make();
  return s;
}

const std::vector<fg::Choice>& topBottomConnections() {
  static const std::vector<fg::Choice> c = {
      {"G", "G:大梁"}, {"B", "B:小梁"}, {"W", "W: 壁 "}, {"S", "S:ｽﾗﾌﾞ"}, {" ", " :接続なし"}};
  return c;
}

const std::vector<fg::Choice>& sideConnections() {
  static const std::vector<fg::Choice> c = {{"C", "C:柱・梁 "}, {"W", "W: 壁 "}, {" ", " :接続なし"}};
  return c;
}

const std::vector<fg::Choice>& upperMembers() {
  static const std::vector<fg::Choice> c = {{"G", "G:大梁"}, {"B", "B:小梁"}, {"S", "S:ｽﾗﾌﾞ"}, {" ", " :寸法"}};
  return c;
}

// The codes are two characters wide like the field 直下階部位, so the one-letter parts carry a trailing
// space. Comparing with a bare "G" needs a trim first.
const std::vector<fg::Choice>& lowerMembers() {
  static const std::vector<fg::Choice> c = {
      {"FG", "FG:基礎大梁"}, {"FB", "FB:基礎小梁"}, {"G ", "G :大梁"}, {"B ", "B :小梁"}, {"  ", "  :寸法"}};
  return c;
}

const std::vector<fg::Choice>& verticalBars() {
  static const std::vector<fg::Choice> c = {{" ", ""},          {"1", "1:最下階"}, {"2", "2:一般階"},
                                            {"3", "3:最上階"},  {"4", "4:最下階(差筋なし)"},
                                            {"5", "5:最下最上階"}, {"6", "6:最下最上階(差筋なし)"}};
  return c;
}

// Looks up one default for a line's storey. An unknown storey, or a connection for which there is
// no member, such as "W" or blank, gives an empty string; the height does not depend on the
// connection.
std::string storeyDefault(const std::vector<StoreyRow>& storeys, std::string_view storey, Default what,
                          std::string_view connection) {
  const int at = storeyRowOf(storeys, storey);
  if (at < 0) return {};
  const bool lower = what == Default::LowerPart || what == Default::LowerMark;
  // The member below belongs to the storey before this one in the table. A line on row 2 takes its
  // lower member from row 1; on row 0 there is none before it, so that row itself is used.
  const StoreyRow& r = storeys[std::size_t(lower && at > 0 ? at - 1 : at)];
  const std::string code = trim(connection);
  switch (what) {
    case Default::Height:
      return r.height;
    case Default::UpperPart:
    case Default::LowerPart:
      // For a girder or beam the part comes from the storey table and not from the connection
      // letter, so the two may differ.
      if (code == "G") return r.girderPart;
      if (code == "B") return r.beamPart;
      // The table has no part for a slab, so one is made up: "S" when the slab mark begins with a
      // character other than a space, otherwise none.
      if (code == "S") return !r.slab.empty() && r.slab[0] != ' ' ? "S" : "";
      return {};
    case Default::UpperMark:
    case Default::LowerMark:
      if (code == "G") return r.girderMark;
      if (code == "B") return r.beamMark;
      if (code == "S") return r.slab;
      return {};
  }
  return {};
}

int givenColumn(Given g) {
  return g == Given::Height ? kGivenHeight : g == Given::Upper ? kGivenUpper : kGivenLower;
}

// To be called on a loaded row before fillDefaults, while its groups hold nothing but stored
// values; afterwards, shown defaults would be mixed in with them. The row is lengthened first so
// that the marker columns exist, kGivenLower being the last of the three.
void markGiven(std::vector<std::string>& cells) {
  if (cells.size() < std::size_t(kGivenLower)) cells.resize(std::size_t(kGivenLower));
  for (Given g : {Given::Height, Given::Upper, Given::Lower}) fg::markLoaded(cells, group(g));
}

// Does not lengthen the row, so call it on cells that markGiven, fillDefaults or useStoreyDefault
// has already brought to full length.
bool isGiven(const std::vector<std::string>& cells, Given g) { return fg::isOwn(cells, group(g)); }

void noteEdit(std::vector<std::string>& cells, Given g) { fg::noteEdit(cells, group(g)); }

// The group's defaults, each taken with the cells as they stand before it (a member's mark
// follows its connection, not its kind).
std::vector<std::string> defaults(const std::vector<std::string>& cells, Given g, const std::vector<StoreyRow>& storeys,
                                  std::string_view storey) {
  std::vector<std::string> out;
  for (int c : groupColumns(g)) out.push_back(defaultCell(c, cells, storeys, storey));
  return out;
}

// Unlike fillDefaults, this does not ask whether the group was given or whether the row holds
// data: the storey default replaces what stands there.
void useStoreyDefault(std::vector<std::string>& cells, Given g, const std::vector<StoreyRow>& storeys,
                      std::string_view storey) {
  if (cells.size() < std::size_t(kGivenLower)) cells.resize(std::size_t(kGivenLower));
  fg::showDefault(cells, group(g), defaults(cells, g, storeys, storey));
}

// Tells which default group an edited column belongs to. A mark leads to the same group as its
// kind, and a column outside the three groups gives no value.
std::optional<Given> groupOf(int column) {
  for (Given g : {Given::Height, Given::Upper, Given::Lower})
    for (int c : groupColumns(g))
      if (c == column) return g;
  return std::nullopt;
}

std::string defaultCell(int column, const std::vector<std::string>& cells, const std::vector<StoreyRow>& storeys,
                        std::string_view storey) {
  const fg::FigureSheet& s = wallSheet();
  // Connection cells hold the list text, such as "G:大梁", while the storey lookup wants the code
  // "G". The cell is indexed without a check, so the row must reach the lower connection,
  // kTopColumn + 1.
  const auto code = [&](int c) { return fg::choiceCode(s.column(c), cells[std::size_t(c - 1)]); };
  if (column == kHeightColumn) return storeyDefault(storeys, storey, Default::Height, "");
  if (column == kUpperKind) {
    const std::string part = storeyDefault(storeys, storey, Default::UpperPart, code(kTopColumn));
    // The upper kind has a choice list, so the code is turned into its list text. A missing part
    // must stay empty: the list has an entry for blank, " :寸法", which would otherwise appear as if
    // a dimension had been chosen.
    return blank(part) ? std::string() : fg::choiceText(s.column(kUpperKind), part);
  }
  if (column == kUpperKind + 1) return storeyDefault(storeys, storey, Default::UpperMark, code(kTopColumn));
  // The lower kind's grid column has no choice list, so the storey table's code goes into the cell
  // as it is.
  if (column == kLowerKind) return storeyDefault(storeys, storey, Default::LowerPart, code(kTopColumn + 1));
  if (column == kLowerKind + 1) return storeyDefault(storeys, storey, Default::LowerMark, code(kTopColumn + 1));
  return {};
}

void fillDefaults(std::vector<std::string>& cells, const std::vector<StoreyRow>& storeys, std::string_view storey) {
  if (cells.size() < std::size_t(kGivenLower)) cells.resize(std::size_t(kGivenLower));
  // An untouched row stays empty. Without this test a blank row would pick up the storey height
  // and from then on look like a take-off row.
  if (!fg::cellsHoldData(wallSheet(), cells)) return;
  // The groups can be filled in any order, since the height depends on the storey alone, the upper
  // member on the upper connection and the lower member on the lower one. If a height of 3000 was
  // typed and the members were not, the height stays and the members are filled.
  for (Given g : {Given::Height, Given::Upper, Given::Lower})
    if (!isGiven(cells, g)) fg::showDefault(cells, group(g), defaults(cells, g, storeys, storey));
}

std::vector<StoreyRow> readStoreys(platform::db::Connection& project) {
  std::vector<StoreyRow> out;
  using shell::lookups::StoreyColumn;
  // The values are in the order of StoreyRow's fields, so a change there must be followed here.
  // The rows keep the order in which they are read, on which storeyDefault relies to find the
  // storey below.
  for (const auto& s : shell::lookups::readStoreys(project))
    out.push_back({s.vertical(), s.text(StoreyColumn::Height), s.text(StoreyColumn::GirderElement),
                   s.text(StoreyColumn::GirderMark), s.text(StoreyColumn::BeamElement), s.text(StoreyColumn::BeamMark),
                   s.text(StoreyColumn::SlabMark)});
  return out;
}

}  // namespace estimator::takeoff::wall_figure

namespace estimator::takeoff::wall_figure {

namespace {

// The row-grid field of each opening column (2 .. 18).
constexpr const char* kOpeningFields[] = {"",       "建具記号",     "接続上",       "接続下",       "接続左",
                                          "接続右", "個所",         "スパン",       "階高",         "ワイヤ１種別",
                                          "ワイヤ１個所", "ワイヤ２種別", "ワイヤ２個所", "溶接縦タイプ", "溶接横タイプ",
                                          "ＩＤ",   "ＳＥＱ",       "行色属性"};

// Names the opening columns that show a list text for a code: the four connections and the two
// wire kinds. These need translating between the grids; the others are copied as text.
bool codeColumn(int c) { return (c >= 3 && c <= 6) || c == 10 || c == 12; }

std::vector<fg::GridColumn> makeOpeningColumns() {
  using fg::gridColumn;
  const KeyRule count = digits();
  // The order must match kOpeningFields, which maps these columns to the row grid by position. An
  // opening's width and height have no fields of their own but use スパン and 階高. The connection
  // columns are 10 wide because they show list texts, where the row field holds one character.
  return {
      gridColumn("No", "", 3, Store::Right, fg::noKeys()),
      gridColumn("建具記号", "建具記号", 8, Store::Left, fg::anyKeys(false)),
      gridColumn("上", "接続上", 10, Store::Left, only("GBSX"), false, openingTopBottom()),
      gridColumn("下", "接続下", 10, Store::Left, only("GBSX"), false, openingTopBottom()),
      gridColumn("左", "接続左", 10, Store::Left, only("CWX"), false, openingSides()),
      gridColumn("右", "接続右", 10, Store::Left, only("CWX"), false, openingSides()),
      gridColumn("個所", "個所", 2, Store::Right, count),
      gridColumn("開口巾", "スパン", 6, Store::Right, count),
      gridColumn("開口高", "階高", 5, Store::Right, count),
      gridColumn("種  別", "ワイヤ１種別", 12, Store::Left, only("123")),
      gridColumn("個所", "ワイヤ１個所", 1, Store::Right, count),
      gridColumn("種  別", "ワイヤ２種別", 12, Store::Left, only("123")),
      gridColumn("個所", "ワイヤ２個所", 1, Store::Right, count),
      gridColumn("縦", "溶接縦タイプ", 1, Store::Right, count),
      gridColumn("横", "溶接横タイプ", 1, Store::Right, count),
      gridColumn("ID", "ＩＤ", 5, Store::Right, digitsNoBlank()),
      gridColumn("SEQ", "ＳＥＱ", 4, Store::Right, fg::anyKeys(true)),
      gridColumn("", "行色属性", 3, Store::AsIs, fg::anyKeys(true), true),
  };
}

}  // namespace

const std::vector<fg::GridColumn>& openingColumns() {
  static const std::vector<fg::GridColumn> c = makeOpeningColumns();
  return c;
}

// Columns 8 and 9 are the opening's width and height, column 2 its fitting mark. The conversions
// both ways skip what is hidden here, so a value left in a hidden column is dropped.
bool openingHides(Opening kind, int column) {
  return kind == Opening::Fitting ? column == 8 || column == 9 : column == 2;
}

// Blank means something else here than in the wall's own list: there it is no connection, here it
// is the parent wall's, and having none needs the separate code X.
const std::vector<fg::Choice>& openingTopBottom() {
  static const std::vector<fg::Choice> c = {
      {"G", "G:大梁"}, {"B", "B:小梁"}, {"S", "S:ｽﾗﾌﾞ"}, {" ", " :親壁"}, {"X", "X:接続なし"}};
  return c;
}

const std::vector<fg::Choice>& openingSides() {
  static const std::vector<fg::Choice> c = {{"C", "C:柱・梁"}, {"W", "W:壁"}, {" ", " :親壁"}, {"X", "X:接続なし"}};
  return c;
}

std::vector<fg::Choice> readWires(platform::db::Connection& project) {
  const std::vector<shell::lookups::CodeRow> rows =
      shell::lookups::readCodeTable(project, shell::lookups::CodeTable::Wires, shell::lookups::CodeChoice::All);
  // An empty wire table lists nothing, not even the blank.
  if (rows.empty()) return {};
  // The blank choice is 12 spaces, the width of the wire kind columns.
  std::vector<fg::Choice> out = {{" ", std::string(12, ' ')}};
  for (const shell::lookups::CodeRow& r : rows) {
    const std::string code = r.codeText();
    // Leaves the loop instead of skipping the row, so it counts on the rows coming in code order.
    // The comparison is between texts, not numbers.
    if (code >= "4") break;  // the first three meshes only
    // CodeChoice::WholeNumber1's rule, here beside the stop at "4"
    if (platform::db::asInt(r.selected) == 1) out.push_back({code.substr(0, 1), code + ":" + r.nameText()});
  }
  return out;
}

// The sign is tested first, so a row with "-" is an opening by size even if it also has a fitting
// mark. A row with neither is an ordinary take-off row and gives no value.
std::optional<Opening> openingOf(const std::vector<std::string>& rowCells) {
  const fg::FigureSheet& s = wallSheet();
  if (trim(rowCells[std::size_t(s.columnOf("符号") - 1)]) == "-") return Opening::Size;
  if (!blank(rowCells[std::size_t(s.columnOf("建具記号") - 1)])) return Opening::Fitting;
  return std::nullopt;
}

std::string openingText(int column, std::string_view code, const std::vector<fg::Choice>& wires) {
  // A blank code shows as an empty cell, not as the list's " :親壁".
  if (blank(code)) return {};
  // A copy of the column, because the wire list comes from the project and must not be written
  // into the shared static columns.
  fg::GridColumn g = openingColumns().at(std::size_t(column - 1));
  if (column == 10 || column == 12) g.choices = wires;
  return fg::choiceText(g, code);
}

std::vector<std::string> toOpening(const std::vector<std::string>& rowCells, const std::vector<fg::Choice>& wires) {
  const fg::FigureSheet& s = wallSheet();
  // A row that is no opening is treated as a fitting opening, so its span and storey height are
  // not carried over.
  const Opening kind = openingOf(rowCells).value_or(Opening::Fitting);
  std::vector<std::string> out(kOpeningColumns, std::string());
  for (int c = 2; c <= kOpeningColumns; ++c) {
    // What the grid hides it does not keep: a fitting opening no size, one by size no fitting mark.
    if (openingHides(kind, c)) continue;
    const int from = s.columnOf(kOpeningFields[c - 1]);
    const std::string& text = rowCells[std::size_t(from - 1)];
    const fg::GridColumn& g = s.column(from);
    // A connection goes from the row grid's text to its code and then to the opening list's text,
    // "G:大梁" to "G" to "G:大梁". The row grid has no list for wire kinds, so their cell already is
    // the code.
    out[std::size_t(c - 1)] =
        codeColumn(c) ? openingText(c, g.choices.empty() ? text : fg::choiceCode(g, text), wires) : text;
  }
  return out;
}

// The reverse of toOpening. The kind must be passed in, since the opening's cells do not say which
// grid they came from.
std::vector<std::string> fromOpening(const std::vector<std::string>& opening, Opening kind) {
  const fg::FigureSheet& s = wallSheet();
  // An opening has its own fields only: the others of a row stay blank.
  std::vector<std::string> cells(s.grid.size());
  for (int c = 2; c <= kOpeningColumns && c <= int(opening.size()); ++c) {
    if (openingHides(kind, c)) continue;
    const int to = s.columnOf(kOpeningFields[c - 1]);
    const std::string& text = opening[std::size_t(c - 1)];
    const fg::GridColumn& g = s.column(to);
    std::string value = text;
    if (codeColumn(c)) {
      const std::string code = blank(text) ? " " : fg::choiceCode(openingColumns()[std::size_t(c - 1)], text);
      // A blank code becomes an empty cell, a wire kind keeps its bare code because the row grid
      // has no list for it, and a connection gets the row grid's list text.
      value = g.choices.empty() || code == " " ? (code == " " ? std::string() : code) : fg::choiceText(g, code);
    }
    cells[std::size_t(to - 1)] = value;
  }
  // The sign is not among the opening's columns, so it is set here. It is what openingOf later
  // recognises an opening by size from.
  cells[std::size_t(s.columnOf("符号") - 1)] = kind == Opening::Size ? "-" : "";
  return cells;
}

bool openingHoldsData(const std::vector<std::string>& opening) {
  // Stops at 15, so the ID, SEQ and row colour alone do not make a row an opening.
  for (int c = 2; c <= 15 && c <= int(opening.size()); ++c) {
    const std::string& t = opening[std::size_t(c - 1)];
    // In a list column only the first character decides: " :親壁" is not empty text, but its code is
    // blank and so it is no data.
    if (codeColumn(c) ? !t.empty() && t[0] != ' ' : !blank(t)) return true;
  }
  return false;
}

bool openingStored(const std::vector<std::string>& opening, Opening kind) {
  if (openingHoldsData(opening)) return true;
  std::vector<std::string> cells = fromOpening(opening, kind);
  // fromOpening puts "-" in for every opening by size. It is cleared so that the sign alone cannot
  // make an otherwise empty row count as one to store.
  cells[std::size_t(wallSheet().columnOf("符号") - 1)].clear();
  return fg::cellsHoldRow(wallSheet(), cells);
}

// Codes come in the order top, bottom, left, right. The nine flags are places read row by row: 0
// to 2 along the top, 3 to 5 across the middle, 6 to 8 along the bottom. No connection at all
// gives place 4, left alone gives 3, left and right give 3, 4 and 5.
std::array<bool, 9> openingMarks(const std::array<char, 4>& codes) {
  const char top = codes[0], bottom = codes[1], left = codes[2], right = codes[3];
  const auto lr = [](char x) { return x == 'C' || x == 'W' || x == 'X'; };
  const auto tb = [](char x) { return x == 'G' || x == 'B' || x == 'S' || x == 'X'; };
  // A zero character counts as blank too, so an empty cell can be passed without a substitute.
  const auto e = [](char x) { return x == ' ' || x == '\0'; };
  std::array<bool, 9> m{};
  // Each step may undo what an earlier one showed: the order is the rule.
  if (lr(left) && tb(top)) {
    m[0] = true;
    if (lr(right)) m[1] = true;
    if (tb(bottom)) m[3] = true;
  } else m[0] = false;
  // With all four sides connected, the first step showed 3, this one hides it again and the next
  // brings it back. The same happens to 1, 5 and 7, and the result is every place but 4.
  if (e(bottom) && e(top) && lr(left)) {
    m[3] = true;
    if (lr(right)) m[4] = true;
  } else m[3] = false;
  if (lr(left) && tb(bottom)) {
    m[6] = true;
    if (lr(right)) m[7] = true;
    if (tb(top)) m[3] = true;
  } else m[6] = false;
  if (tb(top) && e(left) && e(right)) {
    m[1] = true;
    if (tb(bottom)) m[4] = true;
  } else m[1] = false;
  // Overwrites what earlier steps put into the centre; later steps can show it again for top with
  // bottom or left with right.
  m[4] = e(bottom) && e(top) && e(right) && e(left);
  if (tb(bottom) && e(right) && e(left)) {
    m[7] = true;
    if (tb(top)) m[4] = true;
  } else m[7] = false;
  if (lr(right) && tb(top)) {
    m[2] = true;
    if (lr(left)) m[1] = true;
    if (tb(bottom)) m[5] = true;
  } else m[2] = false;
  if (e(bottom) && e(top) && lr(right)) {
    m[5] = true;
    if (lr(left)) m[4] = true;
  } else m[5] = false;
  if (lr(right) && tb(bottom)) {
    m[8] = true;
    if (lr(left)) m[7] = true;
    if (tb(top)) m[5] = true;
  } else m[8] = false;
  return m;
}

std::optional<OpeningCell> openingEnter(Opening kind, OpeningCell at, bool shift, int rows) {
  // The columns Enter passes through, without those the kind hides. In a fitting grid, Enter in
  // column 7 therefore goes to 10.
  static const std::vector<int> fitting = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16};
  static const std::vector<int> size = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const std::vector<int>& run = kind == Opening::Fitting ? fitting : size;
  const int first = run[1];
  const auto i = std::find(run.begin(), run.end(), at.col);
  if (!shift) {
    // On the last row Enter stops from column 15 on, so the ID is not entered there by going
    // forward.
    if (at.col >= 15 && at.row >= rows) return std::nullopt;
    if (at.col == 16 || at.col == 17) return OpeningCell{at.row + 1, first};
    if (i == run.end()) return std::nullopt;
    // There is a next entry, because column 16, the last in the run, has been dealt with above.
    return OpeningCell{at.row, *(i + 1)};
  }
  if (at.row <= 1 && at.col == first) return std::nullopt;
  // Going back from row 4, column 3 of the size grid leads to row 3, column 16.
  if (at.col == 1 || at.col == first || at.col == 17) {
    // ID of the row above; row 1 has none, so its own (its first column stays, above).
    return OpeningCell{std::max(at.row - 1, 1), 16};
  }
  if (i == run.end()) return std::nullopt;
  // The entry before exists, since column 1, the start of both runs, was handled above.
  return OpeningCell{at.row, *(i - 1)};
}

}  // namespace estimator::takeoff::wall_figure
