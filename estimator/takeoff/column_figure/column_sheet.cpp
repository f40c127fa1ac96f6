/*
 * Describes the column take-off to the shared figure screen: make() fills one FigureSheet with the
 * tables, grid, header, list and hooks, and columnSheet() hands out that single instance. The
 * split rule turns a line's range rows into one row per storey, and the rebuild rule blanks the
 * fields that belong only to the header or only to the rows. The remaining functions resolve
 * storey ranges, look up column shapes and fill height, beam and slab cells from the storey's
 * values where the row has none of its own. Column numbers count from 1 throughout, while the cell
 * vectors count from 0.
 */
#include "estimator/takeoff/column_figure/column_sheet.h"

#include <algorithm>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/sjis_text.h"
#include "platform/db/value.h"

namespace estimator::takeoff::column_figure {

namespace fg = figure;
using fg::Group;
using fg::KeyRule;
using fg::Store;

namespace {

// True for an empty text as well; only the single-byte space counts as blank.
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string trimmed(std::string_view s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// The name must be one of t.columns, as the index is used unchecked. The reference points into
// r.values and lasts only while that vector is unchanged.
std::string& field(const fg::FigureTables& t, fg::FigureRecord& r, std::string_view name) {
  return r.values[std::size_t(t.indexOf(name))];
}

// Writes blanks to the full column width, not an empty text: 階高 becomes five spaces.
void clear(const fg::FigureTables& t, fg::FigureRecord& r, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    const int i = t.indexOf(n);
    r.values[std::size_t(i)] = std::string(std::size_t(t.columns[std::size_t(i)].width), ' ');
  }
}

// The split's rule: range rows become one row per storey; the header takes the storeys of its rows.
fg::LineRule splitRule(platform::db::Connection& project) {
  // The storeys are read once, when the rule is made, and kept by value, so the lines are split
  // without further queries.
  return [storeys = rangeStoreys(project)](fg::FigureLine& line) {
    const fg::FigureTables& t = columnSheet().tables;
    if (line.rows.empty()) return;
    // Copied out before the loop, because the rows are moved away below. With rows 1F and 2F-4F
    // the header receives 1F and 4F; if the last row has no 階２, its 階１ is the upper end.
    const std::string low = t.value(line.rows.front(), "階１");
    const fg::FigureRecord& last = line.rows.back();
    const std::string high = blank(t.value(last, "階２")) ? t.value(last, "階１") : t.value(last, "階２");
    std::vector<fg::FigureRecord> rows;
    rows.reserve(line.rows.size());
    for (fg::FigureRecord& r : line.rows) {
      const std::string& to = t.value(r, "階２");
      // One that cannot be expanded stays whole: the hand-over refuses such a sheet, so only
      // a sheet changed behind the screen's back holds one, and the rebuild gives it back.
      const RangeExpansion e = blank(to) ? RangeExpansion{} : expandRange(storeys, t.value(r, "階１"), to);
      // A row for a single storey goes through unchanged as well.
      if (blank(to) || !e.problem.empty()) {
        rows.push_back(std::move(r));
        continue;
      }
      // Every storey gets a full copy of the row: 2F-4F becomes three rows, 2F, 3F and 4F, each
      // with a blank 階２ and otherwise equal values.
      for (const std::string& s : e.storeys) {
        fg::FigureRecord one = r;
        field(t, one, "階１") = fg::storeText(s, 2, Store::AsIs);
        field(t, one, "階２") = "  ";
        rows.push_back(std::move(one));
      }
    }
    line.rows = std::move(rows);
    field(t, line.header, "階１") = low;
    field(t, line.header, "階２") = high;
  };
}

// The rebuild's rule: the header keeps the line's fields, a row its storey's; slab marks only
// while slabs are calculated from this take-off (床計算 2). Every row keeps its 基礎高: the
// column calculation reads it on each row (a half-precast column deducts it in any storey).
fg::LineRule rebuildRule(platform::db::Connection& project) {
  // Stays 0 when 計算情報 has no row, and the slab marks are then cleared like in any mode other than
  // 2.
  int floorMode = 0;
  const auto rows = project.query("SELECT 床計算 FROM 計算情報 ORDER BY キー LIMIT 1");
  for (const auto r : rows) floorMode = int(platform::db::asInt(r[0], 0));
  return [floorMode](fg::FigureLine& line) {
    const fg::FigureTables& t = columnSheet().tables;
    // opensLine looks for exactly this mark. The rows lose it below; one that kept it would begin
    // a line of its own at the next split.
    field(t, line.header, "Ｔ") = "T";
    clear(t, line.header, {"階１", "階２", "階高", "基礎高", "梁成部位", "梁成記号寸法", "床記号"});
    for (fg::FigureRecord& r : line.rows) {
      clear(t, r, {"Ｔ", "通り名２", "階２", "台数", "間柱"});
      if (floorMode != 2) clear(t, r, {"床記号"});
    }
  };
}

// A line stored from the screen: the foundation height (a midway line's anchorage) is its first
// row's only, and a stud column has none.
void storeLineRule(const fg::FigureSheet& sheet, fg::FigureLine& line) {
  const fg::FigureTables& t = sheet.tables;
  // The type stands in the header, not in the rows, so it is taken from there for the whole line.
  const bool stud = t.value(line.header, "間柱") == "M";
  for (std::size_t i = 0; i < line.rows.size(); ++i)
    if (i > 0 || stud) clear(t, line.rows[i], {"基礎高"});
}

fg::FigureTables tables() {
  fg::FigureTables t;
  t.table = "柱拾い";
  t.lineTable = "柱拾い1";
  t.rowTable = "柱拾い2";
  t.codeColumn = "区分Ｃ９";
  t.code = "C9";
  t.markColumn = "通り名";
  const Group L = Group::Line, T = Group::Takeoff, A = Group::Attribute;
  // The place in this list is the index into FigureRecord::values, and the number is the width
  // that clear() fills. Everything else looks fields up by name.
  t.columns = {
      {"ＳＥＱ", 4, Group::Record}, {"Ｔ", 1, L},        {"記号", 8, T},       {"通り名２", 4, L},
      {"階１", 2, T},               {"階２", 2, L},        {"台数", 2, L},       {"間柱", 1, L},
      {"階高", 5, T},               {"基礎高", 4, T},      {"梁成部位", 2, T},   {"梁成記号寸法", 8, T},
      {"床記号", 8, T},             {"型枠Ｘ①", 1, A},     {"型枠Ｘ②", 1, A},    {"型枠Ｙ①", 1, A},
      {"型枠Ｙ②", 1, A},            {"プレート柱頭", 1, A}, {"プレート柱脚", 1, A}, {"集計階", 2, A},
      {"ＩＤ", 5, A},               {"躯体区分", 2, A},    {"パネルゾーン高さ", 5, A}, {"高所分高さ", 5, A},
  };
  // columnSheet() may be asked only when the lambda runs. Called directly here it would re-enter
  // the static that make() is just initialising.
  t.opensLine = [](const fg::FigureRecord& r) { return trimmed(columnSheet().tables.value(r, "Ｔ")) == "T"; };
  t.splitRule = splitRule;
  t.rebuildRule = rebuildRule;
  t.nullAsBlanks = true;
  return t;
}

fg::FigureSheet make() {
  fg::FigureSheet s;
  s.form = "Frm_H2_Sub";
  s.caption = "柱拾い";
  s.opener = "Com_H2_Click";
  s.enablingCode = "H2";
  s.lock = 26;
  s.choiceKey = 2;
  s.tables = tables();
  // The storeys take digits and B F P; the marks keep their case; a beam depth (no kind beside
  // it) takes digits and letters of either case, a beam mark any single-byte character.
  const KeyRule storeys = fg::keysOf("BFP", true), digits = fg::digitKeys(), any = fg::anyKeys(true);
  const KeyRule mark = fg::anyKeys(false);
  KeyRule depth = fg::keysOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", true);
  // The list names both cases, so the input must not be turned into capitals.
  depth.upper = false;
  KeyRule id = fg::digitKeys();
  id.blank = false;
  const KeyRule face = fg::anyKeys(true);  // a formwork kind's code, chosen from its list
  // The order fixes the column numbers used elsewhere: 高所分 is 20, the end for Enter and the
  // arrows, and the three unnamed columns at the end are 22, 23 and 24, the numbers ownGroup()
  // gives. A column inserted before them shifts them all.
  s.grid = {
      fg::gridColumn("No", "", 0, Store::Right, fg::noKeys()),
      fg::gridColumn("柱記号", "記号", 8, Store::Left, mark),
      fg::gridColumn("階", "階１", 2, Store::Storey, storeys),
      fg::gridColumn("階高", "階高", 5, Store::Right, digits),
      fg::gridColumn("基礎高", "基礎高", 4, Store::Right, digits),
      fg::gridColumn("部位", "梁成部位", 2, Store::Left, fg::keysOf("GBF")),
      fg::gridColumn("記号寸法", "梁成記号寸法", 8, Store::MarkOrDimension, depth),
      fg::gridColumn("床記号", "床記号", 8, Store::Left, mark),
      fg::gridColumn("SEQ", "ＳＥＱ", 4, Store::Right, any),
      fg::gridColumn("X①", "型枠Ｘ①", 1, Store::Left, face),
      fg::gridColumn("X②", "型枠Ｘ②", 1, Store::Left, face),
      fg::gridColumn("Y①", "型枠Ｙ①", 1, Store::Left, face),
      fg::gridColumn("Y②", "型枠Ｙ②", 1, Store::Left, face),
      fg::gridColumn("柱頭", "プレート柱頭", 1, Store::Left, fg::keysOf("01")),
      fg::gridColumn("柱脚", "プレート柱脚", 1, Store::Left, fg::keysOf("01")),
      fg::gridColumn("集計階", "集計階", 2, Store::Storey, storeys),
      fg::gridColumn("ID", "ＩＤ", 5, Store::Right, id),
      fg::gridColumn("躯体区分", "躯体区分", 2, Store::Right, digits),
      fg::gridColumn("ﾊﾟﾈﾙｿﾞｰﾝ", "パネルゾーン高さ", 5, Store::Right, digits),
      fg::gridColumn("高所分", "高所分高さ", 5, Store::Right, digits),
      fg::gridColumn("行色属性", "行色属性", 3, Store::AsIs, any, true),
      fg::gridColumn("", "", 1, Store::AsIs, fg::noKeys(), true),  // storey's: 階高
      fg::gridColumn("", "", 1, Store::AsIs, fg::noKeys(), true),  // storey's: 梁成
      fg::gridColumn("", "", 1, Store::AsIs, fg::noKeys(), true),  // storey's: 床記号
  };
  // A beam kind given: the depth field holds the beam's mark.
  s.grid[kBeamDepth - 1].memberKind = "梁成部位";
  // Replaces the depth's keys once 梁成部位 is filled, since the same cell then holds a mark instead
  // of a dimension.
  s.grid[kBeamDepth - 1].memberKeys = mark;
  s.enterFirst = kMark;
  s.enterLast = 20;
  s.arrowLast = 20;
  s.dataFirst = kMark;
  s.dataLast = kSlab;
  // The numbers 2 to 5 are the places of the same fields in s.list below, so the two lists have to
  // change together.
  s.header = {
      {"通り名", "通り名", 12, Store::Left, any, 2, "", true},
      {"最下階", "階１", 2, Store::Storey, storeys, 3, ""},
      {"最上階", "階２", 2, Store::Storey, storeys, 4, "階１"},
      {"台数", "台数", 2, Store::Right, digits, 5, "", true},
  };
  s.list = {
      {"No.", "", 3, false},         {"通り名", "通り名", 12, false}, {"最下階", "階１", 2, false},
      {"最上階", "階２", 2, false},   {"台数", "台数", 2, false},      {"ﾀｲﾌﾟ", "間柱", 6, false},
      {"SEQ", "ＳＥＱ", 4, false},    {"", "Key1", 4, true},          {"", "行色属性", 3, true},
      {"", "プレート柱頭", 1, true}, {"", "プレート柱脚", 1, true},
  };
  s.lineCheckFields = {"階１", "階２", "台数"};
  s.anyHeaderKeeps = true;
  // A line is named by its 通り名 (the header has no 記号 box of its own).
  s.markMissing = "通り情報の［通り名］を入力して下さい。";
  s.rowsUpward = true;
  // The grid is the figure's index: exactly one row per storey, written by the storey panels.
  s.rowGridIndex = true;
  s.gridMinimum = 0;
  s.listTitle = "通  り  名  一  覧";
  // Every header and storey text box (a storey panel's by its name before "(k)").
  s.textPopUp = [](std::string_view name) {
    static const std::vector<std::string_view> boxes = {
        "imTMei",  "imTKaiL", "imTKaiH",   "imTDSuu",  "imTKigou", "imHCKigou",   "imHTakasa",  "imHKiso",
        "imHHBui", "imHHKigou", "imHYuka", "imShukei", "imId",     "imtPZheight", "imtHPheight"};
    // Cuts the panel index off: "imHYuka(3)" is looked up as "imHYuka". A name without a bracket
    // is compared whole, because find() then gives npos.
    return std::find(boxes.begin(), boxes.end(), name.substr(0, name.find('('))) != boxes.end();
  };
  s.onStoreLine = storeLineRule;
  s.storedCells = [](const fg::FigureSheet&, std::vector<std::string>& cells) {
    // These three groups can show values of the storey instead of the row's own, so they are
    // passed on before the cells are stored.
    fg::blankDefaults(cells, {ownGroup(Own::Height), ownGroup(Own::Beam), ownGroup(Own::Slab)});
  };
  s.onStoreHeader = [](const fg::FigureSheet& sheet, fg::FigureRecord& h, const std::vector<std::string>& cells) {
    const fg::FigureTables& t = sheet.tables;
    const auto cell = [&](std::string_view f) -> std::string {
      // listColumnOf() counts from 1, hence the c - 1. A missing field or a list row that is too
      // short gives an empty text.
      const int c = sheet.listColumnOf(f);
      return c > 0 && std::size_t(c) <= cells.size() ? cells[std::size_t(c - 1)] : std::string();
    };
    // The single 通り名 on screen is kept in two columns, 記号 and 通り名２; onShowHeader joins them again.
    const auto [mark, second] = cutLineName(cell("通り名"));
    field(t, h, "記号") = mark;
    field(t, h, "通り名２") = second;
    field(t, h, "Ｔ") = "T";
    field(t, h, "間柱") = typeCode(cell("間柱"));
    std::string& high = field(t, h, "階２");
    // A line of one storey is stored with a blank upper storey: 2F to 2F keeps 階１ = 2F and two
    // spaces in 階２.
    if (high == t.value(h, "階１")) high = "  ";
  };
  s.onShowHeader = [](const fg::FigureSheet& sheet, const fg::FigureRecord& h, std::vector<std::string>& cells) {
    const fg::FigureTables& t = sheet.tables;
    std::string mark = t.value(h, "記号"), second = t.value(h, "通り名２");
    // The first part is padded to 8 bytes so that the second starts at byte 9, where cutLineName()
    // cuts. "X1" and "Y2" give "X1", six spaces and "Y2". Joined without the padding, the name
    // would be cut differently at the next store.
    if (!blank(second)) mark = shell::Fit_B(mark, 8) + second;
    const auto at = mark.find_last_not_of(' ');
    cells[std::size_t(sheet.listColumnOf("通り名") - 1)] = at == std::string::npos ? "" : mark.substr(0, at + 1);
    cells[std::size_t(sheet.listColumnOf("間柱") - 1)] = typeText(t.value(h, "間柱"));
    // Rows stored with both storeys equal look the same on screen as those with a blank 階２.
    if (t.value(h, "階２") == t.value(h, "階１")) cells[std::size_t(sheet.listColumnOf("階２") - 1)] = "  ";
  };
  return s;
}

}  // namespace

// Built on the first call and shared from then on; the hooks rely on that and fetch the sheet
// again whenever they run.
const fg::FigureSheet& columnSheet() {
  static const fg::FigureSheet s = make();
  return s;
}

std::string typeText(std::string_view code) {
  const std::string c = trimmed(code);
  return c == "P" ? "途中階" : c == "M" ? "間柱" : "";
}

// Takes the shown text or the code itself, so a value already converted passes unchanged. Anything
// else becomes one space, the width of the column.
std::string typeCode(std::string_view text) {
  const std::string t = trimmed(text);
  return t == "途中階" || t == "P" ? "P" : t == "間柱" || t == "M" ? "M" : " ";
}

std::vector<std::string> rangeStoreys(platform::db::Connection& project) {
  std::vector<std::string> out;
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(project)) out.push_back(r.vertical());
  // The last storey row is left out, so a range ending at a name found only there is unknown to
  // expandRange().
  if (!out.empty()) out.pop_back();
  return out;
}

// The mark is brought to its stored form of 8 before the comparison. The order by キー matters,
// since roundAt() lets the first row that covers the storey decide.
std::vector<ListShape> listShapes(platform::db::Connection& project, std::string_view mark) {
  std::vector<ListShape> out;
  for (const auto r : project.query("SELECT 階１, 階２, 形状コード FROM 柱リスト WHERE 記号 = ?1 ORDER BY キー",
                                    {platform::db::val(fg::storeText(mark, 8, Store::Left))}))
    out.push_back({platform::db::asText(r[0]), platform::db::asText(r[1]), platform::db::asText(r[2])});
  return out;
}

bool roundAt(const std::vector<std::string>& storeys, const std::vector<ListShape>& rows, std::string_view storey) {
  const auto trim = [](std::string_view s) { return shell::trimSpaces(s); };
  const std::string want = trim(storey);
  const auto at = [&](const std::string& name) {
    for (std::size_t i = 0; i < storeys.size(); ++i)
      if (trim(storeys[i]) == name) return i;
    // The size stands for "not found", as no index can have that value.
    return storeys.size();
  };
  // An unknown storey is never round. This also covers an empty list, so size() - 1 below cannot
  // wrap around.
  if (at(want) == storeys.size()) return false;
  for (const ListShape& row : rows) {
    const bool round = trim(row.shape) == "R";
    const std::string low = trim(row.low), high = trim(row.high);
    if (high.empty()) {
      // Without an upper storey the row covers its lower one alone.
      if (low == want) return round;
      continue;
    }
    std::size_t i = at(low);
    // A lower storey that is not in the list starts the walk at the last storey, so such a row can
    // cover only that one.
    if (i == storeys.size()) i = storeys.size() - 1;
    for (; i < storeys.size(); ++i) {
      const std::string name = trim(storeys[i]);
      // Tested before the upper end, so the upper storey belongs to the row: 1F-3F covers 3F too.
      // An upper name that is never met lets the row run to the end of the list.
      if (name == want) return round;
      if (name == high) break;
    }
  }
  return false;
}

RangeExpansion expandRange(const std::vector<std::string>& storeys, std::string_view low, std::string_view high) {
  // Stored texts compared exactly; a name listed twice counts at its last place.
  const auto find = [&](std::string_view name) {
    int at = -1;
    for (std::size_t i = 0; i < storeys.size(); ++i)
      if (storeys[i] == name) at = int(i);
    return at;
  };
  // The lower end is checked first, so with both ends unknown the message names 最下階.
  const int a = find(low), b = find(high);
  // Comes back with either a problem or at least one storey. In B1, 1F, 2F, 3F the range 1F-3F has
  // a = 1 and b = 3 and gives three names; equal ends give one.
  RangeExpansion e;
  if (a < 0)
    e.problem = "最下階に入力した階が階基準に登録されていない為、階倍ﾃﾞｰﾀを変換することができません。\r"
                "表入力画面で最下階を修正して下さい。\r";
  else if (b < 0)
    e.problem = "最上階に入力した階が階基準に登録されていない為、階倍ﾃﾞｰﾀを変換することができません。\r"
                "表入力画面で最上階を修正して下さい。\r";
  else if (b < a)
    e.problem = "最下階が最上階より大きい為、階倍ﾃﾞｰﾀを変換することができません。\r"
                "表入力画面で最下階･最上階を修正して下さい。\r";
  else
    e.storeys.assign(storeys.begin() + a, storeys.begin() + b + 1);
  return e;
}

std::optional<std::string> rangeRowRefusal(platform::db::Connection& project) {
  // Header rows are left out because their 階２ legitimately holds the line's top storey. The
  // coalesce calls make NULL count as blank, which a bare comparison would not.
  const auto rows = project.query(
      "SELECT ＳＥＱ AS s, 階１ AS a, 階２ AS b FROM 柱拾い WHERE coalesce(trim(Ｔ), '') <> 'T' "
      "AND trim(coalesce(階２, '')) <> '' ORDER BY キー");
  // Without range rows the storeys need not be read at all.
  if (rows.empty()) return std::nullopt;
  const std::vector<std::string> storeys = rangeStoreys(project);
  for (const auto r : rows) {
    const RangeExpansion e = expandRange(storeys, r.text("a"), r.text("b"));
    // Stops at the first bad row in キー order and adds its number and both storeys, so that the
    // user can find it; further bad rows show up one at a time.
    if (!e.problem.empty())
      return e.problem + "SEQNo:" + r.text("s") + " 最下階:" + r.text("a") + " 最上階:" + r.text("b");
  }
  return std::nullopt;
}

const fg::DefaultGroup& ownGroup(Own g) {
  // Indexed by the enum's value, so the entries must stay in the order of Own. The first number is
  // the hidden grid column of the group, followed by the columns it covers.
  static const fg::DefaultGroup groups[] = {{22, {kHeight}}, {23, {kBeamKind, kBeamDepth}}, {24, {kSlab}}};
  return groups[int(g)];
}

std::vector<StoreyValues> readStoreyValues(platform::db::Connection& project) {
  using shell::lookups::StoreyColumn;
  std::vector<StoreyValues> out;
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(project))
    out.push_back({r.vertical(), r.text(StoreyColumn::Height), r.text(StoreyColumn::GirderElement),
                   r.text(StoreyColumn::GirderMark), r.text(StoreyColumn::SlabMark)});
  // Drops the last row just as rangeStoreys() does, so both work with the same storeys.
  if (!out.empty()) out.pop_back();
  return out;
}

// Returns one text per column of the group, in the group's order: two for the beam, one for height
// or slab. An unknown or blank storey gives the same number of empty texts, so callers can pair
// the two lists.
std::vector<std::string> storeyValues(const std::vector<StoreyValues>& storeys, std::string_view storey, Own g) {
  const std::string want = trimmed(storey);
  for (const StoreyValues& s : storeys)
    if (trimmed(s.name) == want && !want.empty()) {
      if (g == Own::Height) return {s.height};
      if (g == Own::Beam) return {s.beamKind, s.beamDepth};
      return {s.slab};
    }
  return std::vector<std::string>(ownGroup(g).columns.size());
}

void loadOwnValues(std::vector<std::string>& cells, const std::vector<StoreyValues>& storeys) {
  for (Own g : {Own::Height, Own::Beam, Own::Slab}) {
    // The marks must be set before isOwn() is asked. A group with its own values keeps them; the
    // others show those of the storey.
    fg::markLoaded(cells, ownGroup(g));
    if (!fg::isOwn(cells, ownGroup(g)))
      fg::showDefault(cells, ownGroup(g), storeyValues(storeys, cells[std::size_t(kStorey - 1)], g));
  }
}

void refreshStoreyValues(std::vector<std::string>& cells, const std::vector<StoreyValues>& storeys) {
  // Leaves a row without a storey, or one too short to have the cell, untouched, unlike
  // loadOwnValues(), which needs the storey cell to be there.
  if (cells.size() < std::size_t(kStorey) || blank(cells[std::size_t(kStorey - 1)])) return;
  for (Own g : {Own::Height, Own::Beam, Own::Slab}) {
    // Registers the edit first, so a value just typed can count as the row's own and is not
    // overwritten by the storey's.
    fg::noteEdit(cells, ownGroup(g));
    if (!fg::isOwn(cells, ownGroup(g)))
      fg::showDefault(cells, ownGroup(g), storeyValues(storeys, cells[std::size_t(kStorey - 1)], g));
  }
}

// The reverse of the joining in onShowHeader. Counting is in bytes, so four double-byte characters
// already fill the first part and the fifth goes to the second.
std::pair<std::string, std::string> cutLineName(std::string_view name) {
  // Bytes 1-8 and 9-12 of the code page, as the plan import cuts a line name.
  return {shell::Fit_B(name, 8), shell::Fit_B(shell::Mid_B(name, 9), 4)};
}

}  // namespace estimator::takeoff::column_figure
