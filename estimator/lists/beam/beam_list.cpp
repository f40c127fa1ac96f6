/*
 * Builds the beam list's record layout, two lines of fields with their cells and cursor moves, and
 * takes the list table, field captions and blank mark from it. Layout, table, locked cells and
 * heading are function-local statics, built on first call and then shared by reference. Marks
 * arrive from sheet rows or the database through the common codec as ListMark and are moved into
 * BeamMark; they leave through writeListTable or, for display, beamMarkLines. Column names tie the
 * parts together: lookups, captions and formatting find a field by its name, so renaming one
 * reaches beyond the layout.
 */
#include "estimator/lists/beam/beam_list.h"

#include <array>

#include "estimator/lists/common/list_format.h"
#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::beam {

using platform::db::Connection;
using shell::records::Justify;
using shell::records::Move;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

namespace {

using namespace common::record_fields;

// One cell wide unless told otherwise; tail() uses the same class for four-cell fields with
// Justify::Always.
RecordField code(std::string column, int first, int width = 1, Justify j = Justify::Never) {
  return f(std::move(column), first, width, kCode, j);
}

// Parts of column names, not just labels: mainBars joins kind, zone and layer into names such as
// 主筋１外端上１, and fieldLine finds captions by the layer ending. Changing a string here renames
// columns.
constexpr std::array<const char*, 3> kZones = {"外端", "中央", "内端"};
// Array order is cell order. The bottom layers run 3, 2, 1, so the two third layers stand side by
// side; mainBarControls of the detail form follows the same order.
constexpr std::array<const char*, 6> kLayers = {"上１", "上２", "上３", "下３", "下２", "下１"};
// First cell of each zone's stirrup block. A block is 14 cells: material at +0, diameter +1, form
// +3, count +4, pitch +5, length +8, weld +13. The one from 76 therefore ends at 89 and the next
// starts at 90.
constexpr std::array<int, 3> kStirrupCells = {76, 90, 104};

// Main bars of one kind: material 32, diameter 33-34, the 18 counts 35-70.
void mainBars(std::vector<RecordField>& out, const std::string& kind) {
  out.push_back(code(kind + "材種", 32));
  out.push_back(n(kind + "径", 33, 2));
  // Three zones of six layers at two cells each: outer end from 35, centre from 47, inner end from
  // 59, leaving 71 as the next free cell.
  int cell = 35;
  for (const char* zone : kZones)
    for (const char* layer : kLayers) {
      out.push_back(n(kind + zone + layer, cell, 2));
      cell += 2;
    }
}

// The stirrups of the three zones. The outer hoop's columns end in "_外周" only for the length
// and the weld; the inner hoop's all end in "_内周". On the G2 line the form, count and pitch lie
// under black cells: Enter from the diameter goes straight to the length, Shift+Enter from the
// length back to the diameter. Enter from the length passes the weld cell.
void stirrups(std::vector<RecordField>& out, bool inner) {
  for (std::size_t z = 0; z < kZones.size(); ++z) {
    const int b = kStirrupCells[z];
    const std::string head = std::string("スター") + kZones[z];
    // Columns are looked up by name across both lines, so the suffix keeps スター外端径 of G1 apart from
    // スター外端径_内周 of G2.
    const std::string own = inner ? "_内周" : "";
    const std::string hoop = inner ? "_内周" : "_外周";
    RecordField material = code(head + "材種" + own, b);
    // Shift+Enter back from the next zone's material passes the weld cell before it.
    if (z > 0) material.shiftEnter = Move{0, kStirrupCells[z - 1] + 8};
    // push_back copies the field, so its moves have to be set before this point; a later change to
    // the local would be lost.
    out.push_back(material);
    RecordField dia = n(head + "径" + own, b + 1, 2);
    if (inner) dia.enter = Move{0, b + 8};
    out.push_back(dia);
    RecordField form = f(head + "形式" + own, b + 3, 1, kDigits);
    RecordField count = f(head + "本数" + own, b + 4, 1, kDigits);
    RecordField pitch = n(head + "ピッチ" + own, b + 5, 3);
    if (inner) {
      // Black on the sheet: Enter and Shift+Enter there go to the line's start.
      for (RecordField* x : {&form, &count, &pitch}) x->enter = x->shiftEnter = Move{0, 3};
    }
    out.push_back(form);
    out.push_back(count);
    out.push_back(pitch);
    RecordField length = n(head + "長さ" + hoop, b + 8, 5);
    // b + 14 is the material of the next zone; for the last zone it is 104 + 14 = 118, the first
    // field after the stirrups.
    length.enter = Move{0, b + 14};
    if (inner) length.shiftEnter = Move{0, b + 1};
    out.push_back(length);
    // The weld cell is set by the detail screens; Enter and Shift+Enter in it go to the start.
    RecordField weld = f(head + "溶接" + hoop, b + 13, 1, kDigits);
    weld.enter = Move{0, 3};
    weld.shiftEnter = Move{0, 3};
    out.push_back(weld);
  }
}

// The tail of both lines: cut-off, its extra length, anchorage, its extra length, web anchorage
// or web lap.
void tail(std::vector<RecordField>& out, const std::string& side, const char* web) {
  // Five fields of four cells fill 126-145. The side goes into the first four names, as in
  // カットオフ上端余長, while web is passed as a complete column name.
  out.push_back(f("カットオフ" + side, 126, 4, kCutOff, Justify::Always));
  out.push_back(code("カットオフ" + side + "余長", 130, 4, Justify::Always));
  out.push_back(f("主筋定着" + side, 134, 4, kAnchorage, Justify::Always));
  out.push_back(code("主筋定着" + side + "余長", 138, 4, Justify::Always));
  out.push_back(code(web, 142, 4, Justify::Always));
}

RecordLayout makeLayout() {
  RecordLayout l;
  l.cells = kBeamCells;
  // Cells 1-2 belong to the line code, so input starts at 3; the moves that lead to a line's start
  // name this cell.
  l.firstInputCell = 3;

  RecordLine g1;
  g1.codeLetters = "G1";
  g1.lastInputCell = 147;
  auto& a = g1.fields;
  a = {f("部位", 3, 2, kLetters),
       f("記号", 5, 8, kMark),
       f("階１", 13, 2, kName, Justify::StoreyNumber),
       f("階２", 15, 2, kName, Justify::StoreyNumber),
       code("コンクリート強度", 17),
       code("型枠種別", 18),
       n("梁巾", 19, 4),
       n("梁成", 23, 4),
       f("梁種別", 27, 1, kDigits),
       n("トップコン厚", 28, 4)};
  mainBars(a, "主筋１");
  a.push_back(code("腹筋１材種", 71));
  a.push_back(n("腹筋１径", 72, 2));
  a.push_back(n("腹筋１本数", 74, 2));
  stirrups(a, false);
  RecordField stopMaterial = code("巾止材種", 118);
  stopMaterial.shiftEnter = Move{0, kStirrupCells[2] + 8};  // back over the inner end's weld
  a.push_back(stopMaterial);
  a.push_back(n("巾止径", 119, 2));
  a.push_back(n("巾止本数", 121, 2));
  a.push_back(n("巾止ピッチ", 123, 3));
  tail(a, "上端", "腹筋定着");
  RecordField total = f("集計部位", 146, 2, kLetters);
  // Shift+Enter leads to the anchorage's extra length at 138, passing the web field at 142.
  total.shiftEnter = Move{0, 138};
  a.push_back(total);
  // ＳＥＱ lies past lastInputCell 147 and both its moves lead back to cell 3, yet it is a field of
  // the layout like the others.
  a.push_back(RecordField{"ＳＥＱ", 148, 4, -1, Justify::Never, {0, 3}, {0, 3}});

  RecordLine g2;
  g2.codeLetters = "G2";
  g2.lastInputCell = 146;
  // Locking does not take a field out of the record: the inner hoop's form, count and pitch are
  // locked here and still added by stirrups() below.
  g2.lockedCells = beamLockedCells();
  auto& b = g2.fields;
  b = {f("参照部位", 3, 2, kLetters),
       f("参照記号", 5, 8, kMark),
       f("参照階", 13, 2, kName, Justify::StoreyNumber),
       n("ハンチ長", 15, 4),
       n("ハンチ巾", 19, 4),
       n("ハンチ成", 23, 4),
       f("ハンチ形状", 27, 1, kDigits),
       f("水平ハンチ片側", 28, 1, kDigits)};
  mainBars(b, "主筋２");
  b.push_back(code("腹筋２材種", 71));
  b.push_back(n("腹筋２径", 72, 2));
  b.push_back(n("腹筋２本数", 74, 2));
  stirrups(b, true);
  RecordField layerMaterial = code("二段受材種", 118);
  layerMaterial.shiftEnter = Move{0, kStirrupCells[2] + 8};
  b.push_back(layerMaterial);
  b.push_back(n("二段受径", 119, 2));
  // Unlike G1 there is no count before the pitch; cells 121-122 hold no field on this line and are
  // among the locked cells.
  b.push_back(n("二段受ピッチ", 123, 3));
  tail(b, "下端", "腹筋継手");
  RecordField print = f("記号印刷", 146, 1, kPrintMark);
  print.shiftEnter = Move{0, 138};
  b.push_back(print);

  // Both lines are copied here, so they must be complete by now. Index 0 is G1 and index 1 is G2,
  // which beamMarkLines and beamHeading rely on.
  l.lines = {g1, g2};
  return l;
}

}  // namespace

const RecordLayout& beamRecordLayout() {
  static const RecordLayout layout = makeLayout();
  return layout;
}

const std::vector<int>& beamLockedCells() {
  static const std::vector<int> cells = [] {
    std::vector<int> out;
    // Ranges include both ends. The first element spells out std::pair so that the bare braces
    // after it can convert to the same type. 79-83 is 76 + 3 to 76 + 7, the form, count and pitch
    // of the outer end.
    for (auto [a, b] : {std::pair{29, 31}, {79, 83}, {93, 97}, {107, 111}, {121, 122}, {147, 147}})
      for (int c = a; c <= b; ++c) out.push_back(c);
    return out;
  }();
  return cells;
}

// Block start plus 13: 76, 90 and 104 give 89, 103 and 117. The numbers are literals, as are the
// ranges in beamLockedCells, so a change to kStirrupCells has to be carried into both.
bool isWeldCell(int cell) { return cell == 89 || cell == 103 || cell == 117; }

const common::ListTable& beamTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kBeamTable;
    // The layout is a static that lives until the program ends, so keeping its address is enough.
    t.layout = &beamRecordLayout();
    t.fixedColumns = {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}};
    // 147-151 do not count: a pair holding only ＳＥＱ or the second cell of 集計部位 goes; nor
    // do the cells of G2 that hold no field, which would only store a mark of nothing.
    t.content[0] = {{3, 146}};
    // 79-83, 93-97 and 107-111 count although they are locked, so a mark holding just inner hoop
    // values is kept.
    t.content[1] = {{3, 28}, {32, 120}, {123, 146}};
    // Calls beamTable() rather than capturing t, which is gone once the initializer returns. It
    // must not run while the table is still being built, because re-entering a static's
    // initialization is undefined behaviour.
    t.format = [](std::vector<std::string>& values) {
      const common::ListTable& self = beamTable();
      const int kind = self.column("部位");
      // The index is used unchecked, so 部位 has to stay in the layout and values must reach at
      // least that far.
      values[std::size_t(kind)] = common::Fmt_LeftUpper(values[std::size_t(kind)], 2);
      common::formatMarkAndStoreys(self, values);
    };
    return t;
  }();
  return table;
}

// Also gives "" when the mark's values are shorter than the layout, as in a default-constructed
// mark.
std::string BeamMark::value(std::string_view column) const {
  const int i = shell::records::columnIndex(beamRecordLayout(), column);
  return i >= 0 && std::size_t(i) < values.size() ? values[std::size_t(i)] : std::string();
}

// An unknown name is ignored. A short mark grows just far enough, with the values in between left
// empty rather than blank-padded; the new value is stored without fitting it to the field's width.
void BeamMark::set(std::string_view column, std::string value) {
  const int i = shell::records::columnIndex(beamRecordLayout(), column);
  if (i < 0) return;
  if (values.size() <= std::size_t(i)) values.resize(std::size_t(i) + 1);
  values[std::size_t(i)] = std::move(value);
}

BeamMark blankBeamMark() {
  BeamMark m;
  // One string for each stored field, in the order storedFields gives, so 記号 becomes eight blanks.
  for (const auto& s : shell::records::storedFields(beamRecordLayout()))
    m.values.push_back(std::string(std::size_t(s.field->width), ' '));
  return m;
}

std::vector<std::u32string> beamMarkLines(const common::ListMark& mark) {
  std::vector<std::u32string> lines = shell::records::encodeRecord(beamRecordLayout(), mark.values);
  // Sets G2 to 150 characters, so cell 151 is not part of the returned line. G1 stays as
  // encodeRecord made it.
  lines[1].resize(kBeamCells - 1);
  return lines;
}

namespace {

// Exact names in own win over the endings. A column that matches neither, such as 梁巾, gets no
// caption here; groupLine names it above.
std::vector<HeadingCaption> fieldLine(const RecordLine& line) {
  static const std::pair<std::string_view, std::string_view> own[] = {
      {"階１", "(1)"}, {"階２", "(2)"}, {"参照階", "階"}, {"参照部位", "部位"}, {"参照記号", "記 号"}};
  static const std::pair<std::string_view, std::string_view> suffixes[] = {
      {"上１", "１段"}, {"上２", "２段"}, {"上３", "３段"}, {"下３", "３段"}, {"下２", "２段"}, {"下１", "１段"},
      {"余長", "余長"}, {"材種", "材種"}, {"径", "径"}, {"本数", "本数"}, {"形式", "形式"}, {"ピッチ", "ﾋﾟｯﾁ"},
      {"長さ", "長　さ"}, {"溶接", "溶"}};
  std::vector<HeadingCaption> out;
  for (const RecordField& fl : line.fields) {
    std::string_view name = fl.column;
    std::string caption;
    for (const auto& [c, text] : own)
      if (name == c) caption = text;
    if (caption.empty()) {
      // The hoop suffix hides the ending the table looks for: スター外端長さ_外周 becomes スター外端長さ and then
      // matches 長さ. Just the view is shortened, the column name in the layout stays whole.
      for (std::string_view hoop : {"_外周", "_内周"})
        if (name.ends_with(hoop)) name.remove_suffix(hoop.size());
      for (const auto& [suffix, text] : suffixes)
        if (name.ends_with(suffix)) {
          caption = text;
          break;
        }
    }
    if (!caption.empty()) out.push_back({fl.first, fl.last(), std::move(caption)});
  }
  return out;
}

// The spans are written by hand beside the layout, so moving a field in makeLayout means moving
// its group here too.
std::vector<HeadingCaption> groupLine(int line) {
  const char* bars = line == 0 ? "G1 上端" : "G2 下端";
  std::vector<HeadingCaption> g;
  g.push_back({1, 2, "区分"});
  if (line == 0) {
    g.insert(g.end(), {{3, 4, "部位"}, {5, 12, "記 号"}, {13, 16, "階"}, {17, 17, "ｺﾝｸ"}, {18, 18, "型枠"},
                       {19, 22, "梁巾"}, {23, 26, "梁成"}, {27, 27, "種別"}, {28, 31, "ﾄｯﾌﾟｺﾝ"}});
  } else {
    g.insert(g.end(), {{3, 14, "参 照"}, {15, 18, "ﾊﾝﾁ長"}, {19, 22, "ﾊﾝﾁ巾"}, {23, 26, "ﾊﾝﾁ成"},
                       {27, 27, "形状"}, {28, 28, "片側"}});
  }
  g.push_back({32, 34, line == 0 ? "主筋①" : "主筋②"});
  // Six layers of two cells make 12 a zone: 35-46, 47-58 and 59-70.
  for (int z = 0; z < 3; ++z)
    g.push_back({35 + 12 * z, 46 + 12 * z, std::string(bars) + " " + (z == 0 ? "外端" : z == 1 ? "中央" : "内端")});
  g.push_back({71, 75, "腹  筋"});
  // The whole 14-cell block including the weld: 76-89, 90-103 and 104-117.
  for (int z = 0; z < 3; ++z)
    g.push_back({kStirrupCells[std::size_t(z)], kStirrupCells[std::size_t(z)] + 13,
                 std::string(line == 0 ? "ｽﾀｰﾗｯﾌﾟ外周 " : "ｽﾀｰﾗｯﾌﾟ内周 ") + (z == 0 ? "外端" : z == 1 ? "中央" : "内端")});
  g.push_back({118, 125, line == 0 ? "巾止筋" : "二段受筋"});
  g.push_back({126, 133, "カットオフ"});
  g.push_back({134, 141, "主筋定着"});
  g.push_back({142, 145, line == 0 ? "腹筋定着" : "腹筋継手"});
  if (line == 0) {
    g.push_back({146, 147, "集計部位"});
    g.push_back({148, 151, "ＳＥＱ"});
  } else {
    g.push_back({146, 146, "記号印刷"});
  }
  return g;
}

std::vector<BeamMark> asBeamMarks(std::vector<common::ListMark>&& marks) {
  std::vector<BeamMark> out(marks.size());
  // Moves each mark into the ListMark part of a BeamMark, which adds methods but no data, so
  // nothing is left unset. The source marks are emptied or left unspecified and must not be read
  // afterwards.
  for (std::size_t i = 0; i < marks.size(); ++i) static_cast<common::ListMark&>(out[i]) = std::move(marks[i]);
  return out;
}

}  // namespace

const std::vector<std::vector<HeadingCaption>>& beamHeading() {
  static const std::vector<std::vector<HeadingCaption>> heading = {
      groupLine(0), fieldLine(beamRecordLayout().lines[0]), groupLine(1), fieldLine(beamRecordLayout().lines[1])};
  return heading;
}

std::vector<BeamMark> beamMarksFromRows(const std::vector<std::u32string>& rows,
                                        const std::vector<std::optional<std::int32_t>>& colours) {
  return asBeamMarks(common::listMarksFromRows(beamTable(), rows, colours));
}

std::vector<BeamMark> readBeamList(Connection& project) { return asBeamMarks(common::readListTable(project, beamTable())); }

void writeBeamList(Connection& project, const std::vector<BeamMark>& marks) {
  common::writeListTable(project, beamTable(), marks);
}

}  // namespace estimator::lists::beam
