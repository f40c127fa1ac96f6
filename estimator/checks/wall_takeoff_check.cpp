#include <string>

#include "estimator/checks/field_table.h"
#include "estimator/checks/wall_checks.h"

namespace estimator::checks {

namespace {

constexpr const char* kCaption = "壁チェック";
constexpr int kWalls = 10;
constexpr int kBasementWalls = 5;
// A group holds this many rows, its opening row included.
constexpr int kGroupRows = 99;

using P = FieldPattern;
using G = FieldGate;

bool oneOf(const std::string& t, std::initializer_list<std::string_view> accepted) {
  for (std::string_view a : accepted)
    if (t == a) return true;
  return false;
}
bool whole(const std::string& t) { return Fld_NumChkNonZero(t, static_cast<int>(t.size())); }

// --- 壁拾い -------------------------------------------------------------------------------

// A dimension in place of a mark, when no element letter is given: a whole number of at most
// four digits.
bool upperDimension(const CheckContext&, const FieldRow& r, const std::string& t) {
  if (!r.blank("直上階部位")) return true;
  const std::size_t at = t.find_first_not_of(' ');
  return t.size() - (at == std::string::npos ? t.size() : at) <= 4 && whole(t);
}
bool lowerDimension(const CheckContext&, const FieldRow& r, const std::string& t) {
  if (!r.blank("直下階部位")) return true;
  const std::size_t at = t.find_first_not_of(' ');
  return t.size() - (at == std::string::npos ? t.size() : at) <= 4 && whole(t);
}
bool lowerElement(const CheckContext&, const FieldRow&, const std::string& t) { return oneOf(t, {"FG", "FB", "G ", "B "}); }
bool wire1Kind(const CheckContext&, const FieldRow& r, const std::string& t) { return !(whole(t) && r.blank("ワイヤ１種別")); }
bool wire2Kind(const CheckContext&, const FieldRow& r, const std::string& t) { return !(whole(t) && r.blank("ワイヤ２種別")); }
bool slitCount(const CheckContext&, const FieldRow&, const std::string& t) { return oneOf(std::string(trimmed(t)), {"0", "1"}); }
// A slit on a basement wall: refused.
bool slitNotBasement(const CheckContext&, const FieldRow& r, const std::string& t) {
  return !(oneOf(std::string(trimmed(t)), {"0", "1"}) && r.text("地下壁指示") == "B");
}
bool underJoint(const CheckContext&, const FieldRow&, const std::string& t) {
  return oneOf(t, {"G ", "B ", "W ", "S ", "FG", "FB"});
}
bool sideJoint(const CheckContext&, const FieldRow&, const std::string& t) { return oneOf(t, {"C ", "W "}); }
bool wireCode(const CheckContext& ctx, const FieldRow&, const std::string& t) { return Ary_Exists(ctx.state.settings.wires, t); }

FieldRule w9(const char* field, P pattern, const char* code, G gate = G::Always, const char* accept = nullptr) {
  return {field, 0, pattern, code, "区分Ｗ９", gate, accept};
}
FieldRule w9c(const char* field, FieldPredicate valid, const char* code, G gate = G::Always) {
  return {field, 0, P::Custom, code, "区分Ｗ９", gate, nullptr, valid};
}

const FieldRule kW9Fields[] = {
    w9("階１", P::VerticalStorey, "W90020"),
    w9("階２", P::VerticalStorey, "W90030"),
    w9("符号", P::Chars, "W90050", G::Always, "-"),
    w9("個所", P::Number, "W90060"),
    w9("面数", P::Number, "W90070"),
    w9("コーナー個所", P::Number, "W90080", G::Bars),
    w9("スパン", P::Number, "W90090"),
    w9("柱巾", P::Number, "W90100"),
    w9("階高", P::Number, "W90110"),
    w9("直上階部位", P::Chars, "W90120", G::Always, "GBS"),
    w9c("直上階記号寸法", &upperDimension, "W90130"),
    w9("ハンチ成", P::Number, "W90140"),
    w9("ハンチ長さ", P::Number, "W90150"),
    w9("縦筋指示", P::Chars, "W91310", G::Always, "123456"),
    w9c("直下階部位", &lowerElement, "W90160", G::Bars),
    w9c("直下階記号寸法", &lowerDimension, "W90170", G::Bars),
    w9("スリット個所", P::Number, "W90180", G::Bars),
    w9("型枠上", P::Formwork, "W90190", G::Formwork),
    w9("型枠左", P::Formwork, "W90200", G::Formwork),
    w9("型枠右", P::Formwork, "W90210", G::Formwork),
    w9("地下壁指示", P::Chars, "W90220", G::Formwork, "B"),
    w9c("ワイヤ１種別", &wireCode, "W90230", G::Bars),
    w9("ワイヤ１個所", P::Number, "W90240", G::Bars),
    w9c("ワイヤ１個所", &wire1Kind, "W91130", G::Bars),
    w9c("ワイヤ２種別", &wireCode, "W90250", G::Bars),
    w9("ワイヤ２個所", P::Number, "W90260", G::Bars),
    w9c("ワイヤ２個所", &wire2Kind, "W91140", G::Bars),
    w9("溶接縦タイプ", P::Number, "W90270", G::Bars),
    w9("溶接横タイプ", P::Number, "W90280", G::Bars),
    w9c("スリット個所左", &slitCount, "W91410", G::Bars),
    w9c("スリット個所左", &slitNotBasement, "W91440", G::Bars),
    w9c("スリット個所右", &slitCount, "W91420", G::Bars),
    w9c("スリット個所右", &slitNotBasement, "W91450", G::Bars),
    w9c("スリット個所下", &slitCount, "W91430", G::Bars),
    w9c("スリット個所下", &slitNotBasement, "W91460", G::Bars),
    w9("スリット軸補強横個所", P::Number, "W91520", G::Bars),
    w9("スリット厚左", P::Number, "W91530"),
    w9("スリット厚右", P::Number, "W91530"),
    w9("スリット厚下", P::Number, "W91530"),
    w9("集計階", P::VerticalStorey, "W91540"),
    w9("躯体区分", P::Number, "W91571"),
    w9c("下取合部位", &underJoint, "W91574"),
    w9c("左取合部位", &sideJoint, "W91579"),
    w9c("右取合部位", &sideJoint, "W91585"),
    w9("接続躯体区分上", P::Number, "W91591"),
    w9("接続躯体区分左", P::Number, "W91594"),
    w9("接続躯体区分右", P::Number, "W91597"),
    w9("高所分高さ", P::Number, "W91589"),
    w9("上床接続補強筋指示", P::Chars, "W91604", G::Bars, "1"),
    w9("下床接続補強筋指示", P::Chars, "W91608", G::Bars, "1"),
};

// The mark of a row at every storey of its range (a basement wall among the basement-wall
// marks, a wall among the wall marks); a lowest storey of no name looks up storey 0, which
// holds no mark, and a range running down looks up nothing.
void markCheck(CheckContext& ctx, const FieldRow& r) {
  if (!r.filled("記号") || r.isNull("地下壁指示")) return;
  const std::string& kind = r.text("地下壁指示");
  const int element = kind == "B" ? kBasementWalls : kind == " " ? kWalls : 0;
  if (element == 0) return;
  const TextSet& storeys = ctx.state.storeys.vertical;
  const int first = r.isNull("階１") ? 0 : Ary_Index(storeys, r.text("階１"));
  const int to = r.isNull("階２") ? 0 : Ary_Index(storeys, r.text("階２"));
  const int last = to == 0 ? first : to;
  for (int s = first; s <= last; ++s)
    if (!ctx.state.marks.Mark_Seek(element, s, r.text("記号"), 0, nullptr)) {
      ctx.add(r.text("区分Ｗ９"), r.text("ＳＥＱ"), "W90010");
      return;
    }
}

void KabeHiroi_FldChk(CheckContext& ctx, const FieldRow& r) {
  markCheck(ctx, r);
  checkFields(ctx, r, kW9Fields);
}

// --- 壁式拾い -----------------------------------------------------------------------------

bool storeyAbove(const CheckContext& ctx, const FieldRow& r, const std::string& t) {
  const TextSet& order = ctx.state.settings.verticalOrder;
  return !Ary_Exists(ctx.state.storeys.vertical, t) || Ary_Index(order, r.text("階１")) < Ary_Index(order, t);
}
bool lowerPart(const CheckContext&, const FieldRow&, const std::string& t) { return oneOf(t, {"F ", "FG", "FB", "W ", "D "}); }

}  // namespace

// An anchorage or lap length of the wall-type take-off, by its first three characters: a
// length, "  0", a count and an anchorage symbol S1 to S4 ("2S3", " S1") or a multiple of the
// diameter ("40D").
bool wallTypeLength(std::string_view text) {
  const std::string_view t = text.substr(0, std::min<std::size_t>(3, text.size()));
  if (Fld_NumChk(t, 3) || t == "  0") return true;
  if (t.size() < 3) return false;
  const bool symbol = t[1] == 'S' && t[2] >= '1' && t[2] <= '4';
  if (symbol && (t[0] == ' ' || Fld_NumChk(t.substr(0, 1), 1))) return true;
  return Fld_NumChk(t.substr(0, 2), 2) && t[2] == 'D';
}

namespace {

bool lengthSpec(const CheckContext&, const FieldRow&, const std::string& t) { return wallTypeLength(t); }
bool wzWire1(const CheckContext& ctx, const FieldRow& r, const std::string& t) {
  return !(Ary_Exists(ctx.state.settings.wires, t) && r.blank("ワイヤー個所１"));
}
bool wzWire2(const CheckContext& ctx, const FieldRow& r, const std::string& t) {
  return !(Ary_Exists(ctx.state.settings.wires, t) && r.blank("ワイヤー個所２"));
}
bool wzPlace1(const CheckContext&, const FieldRow& r, const std::string& t) { return !(whole(t) && r.blank("ワイヤー種別１")); }
bool wzPlace2(const CheckContext&, const FieldRow& r, const std::string& t) { return !(whole(t) && r.blank("ワイヤー種別２")); }
// End formwork is given on line rows alone, there as one of the project's kinds.
bool notOnTakeOffRow(const CheckContext&, const FieldRow& r, const std::string&) { return !r.blank("Ｔ"); }
bool lineRowKind(const CheckContext& ctx, const FieldRow& r, const std::string& t) {
  return r.blank("Ｔ") || Ary_Exists(ctx.state.settings.formworks, t);
}

FieldRule wz(const char* field, P pattern, const char* code, G gate = G::Always, const char* accept = nullptr) {
  return {field, 0, pattern, code, "区分ＷＺ", gate, accept};
}
FieldRule wzc(const char* field, FieldPredicate valid, const char* code, G gate = G::Always) {
  return {field, 0, P::Custom, code, "区分ＷＺ", gate, nullptr, valid};
}

const FieldRule kWZFields[] = {
    wz("Ｔ", P::Chars, "WZ0010", G::Always, "T"),
    wz("階１", P::VerticalStorey, "WZ0020"),
    wz("階２", P::VerticalStorey, "WZ0030"),
    wzc("階２", &storeyAbove, "WZ0040"),
    wz("通り倍数", P::Number, "WZ0050"),
    wz("個所", P::Number, "WZ0060"),
    wz("補正指示", P::Chars, "WZ0070", G::Always, "CVR-"),
    wz("左端部タイプ", P::Chars, "WZ0080", G::Always, "TLF"),
    wz("左端部寸法", P::Number, "WZ0090"),
    wz("スパン", P::Number, "WZ0100"),
    wz("右端部タイプ", P::Chars, "WZ0110", G::Always, "TLF"),
    wz("右端部寸法", P::Number, "WZ0120"),
    wz("階高", P::Number, "WZ0130"),
    wz("直上接続指示", P::Chars, "WZ0140", G::Always, "WR"),
    wz("直上接続部位", P::Chars, "WZ0150", G::Always, "SX"),
    wz("直上接続取合", P::Chars, "WZ0160", G::Always, "1"),
    wzc("直下接続部位", &lowerPart, "WZ0170"),
    wz("形状", P::Chars, "WZ0180", G::Bars, "HSUCVN"),
    wz("計算指示", P::Chars, "WZ0190", G::Bars, "12DU"),
    wz("材種", P::Material, "WZ0200", G::Bars),
    wz("径", P::Diameter, "WZ0210", G::Bars),
    wz("長さ", P::Number, "WZ0220", G::Bars),
    wzc("定着長さ", &lengthSpec, "WZ0230", G::Bars),
    wzc("継手長さ", &lengthSpec, "WZ0240", G::Bars),
    wz("継手個所", P::Number, "WZ0250", G::Bars),
    wz("ピッチ", P::Number, "WZ0260", G::Bars),
    wz("本数", P::Number, "WZ0270", G::Bars),
    wzc("ワイヤー種別１", &wireCode, "WZ0280", G::Bars),
    wzc("ワイヤー種別１", &wzWire1, "WZ1960", G::Bars),
    wz("ワイヤー個所１", P::Number, "WZ0290", G::Bars),
    wzc("ワイヤー個所１", &wzPlace1, "WZ1970", G::Bars),
    wzc("ワイヤー種別２", &wireCode, "WZ0300", G::Bars),
    wzc("ワイヤー種別２", &wzWire2, "WZ1980", G::Bars),
    wz("ワイヤー個所２", P::Number, "WZ0310", G::Bars),
    wzc("ワイヤー個所２", &wzPlace2, "WZ1990", G::Bars),
    wz("溶接縦筋", P::Number, "WZ0320", G::Bars),
    wz("溶接横筋", P::Number, "WZ0330", G::Bars),
    wzc("左端部小口型枠種別", &notOnTakeOffRow, "WZ2080"),
    wzc("右端部小口型枠種別", &notOnTakeOffRow, "WZ2090"),
    wzc("左端部小口型枠種別", &lineRowKind, "WZ2060"),
    wzc("右端部小口型枠種別", &lineRowKind, "WZ2070"),
    wz("集計階", P::VerticalStorey, "WZ2100"),
    wz("躯体区分", P::Number, "WZ2131"),
    wz("接続躯体区分左", P::Number, "WZ2135"),
    wz("接続躯体区分右", P::Number, "WZ2138"),
};

// One take-off table walked in キー order: the first row's test, the row checks, then (unless
// cancelled) the length of the group the row belongs to. A group opens at a row whose opening
// field is filled; the rows before the first one count as a group too.
struct TakeOffPass {
  const char* table;
  const char* where;
  const char* letters;
  const char* opens;  // the group-opening field
  const char* firstCode;
  bool (*firstFails)(const FieldRow&);
  const char* longCode;
  void (*check)(CheckContext&, const FieldRow&);
  int base;
};

void walkTakeOffs(CheckContext& ctx, const TakeOffPass& pass) {
  const long long rows = wallRowCount(ctx, pass.table, pass.where);
  long long n = 0;
  int inGroup = 0;
  const std::string sql = "SELECT * FROM " + std::string(pass.table) + " WHERE " + pass.where + " ORDER BY キー";
  FieldRow::each(ctx.project, sql, [&](FieldRow& row) {
    const auto add = [&](const char* code) { ctx.add(row.text(pass.letters), row.text("ＳＥＱ"), code); };
    if (++n == 1 && pass.firstFails(row)) add(pass.firstCode);
    ctx.Progress_Set(wallProgress(pass.base, n, rows), kCaption);
    pass.check(ctx, row);
    if (ctx.cancelled()) return false;
    if (row.filled(pass.opens)) inGroup = 1;
    else if (++inGroup > kGroupRows) add(pass.longCode);
    return true;
  });
}

}  // namespace

void KabeHiroi_Check(CheckContext& ctx) {
  walkTakeOffs(ctx, {"壁拾い", "記号 IS NULL OR substr(記号, 1, 2) <> '**'", "区分Ｗ９", "記号", "W90290",
                     [](const FieldRow& r) { return r.blank("記号"); }, "W91170", &KabeHiroi_FldChk, 60});
}

void KabesikiHiroi_Check(CheckContext& ctx) {
  walkTakeOffs(ctx, {"壁式拾い", "NOT (ifnull(Ｔ, '') = '*' AND substr(ifnull(通り名, ''), 1, 1) = '*')", "区分ＷＺ", "Ｔ",
                     "WZ1900", [](const FieldRow& r) { return r.text("Ｔ") != "T"; }, "WZ2050",
                     [](CheckContext& c, const FieldRow& r) { checkFields(c, r, kWZFields); }, 80});
}

}  // namespace estimator::checks
