#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "estimator/checks/check_text.h"
#include "estimator/checks/field_table.h"
#include "estimator/checks/storey_rows.h"
#include "estimator/checks/table_walk.h"
#include "estimator/checks/wall_checks.h"

namespace estimator::checks {

namespace {

constexpr int kWalls = 10;
constexpr int kBasementWalls = 5;
// A group holds this many rows, its opening row included.
constexpr int kWallGroupRows = 99;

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

// What a W9 row carries from the rows before it: its wall group (the latest row with a mark:
// its storeys and whether it is a basement wall; before the first, two blanks and no) and the
// storeys of the nearest row with a 階１, itself included (none before the first).
struct WallContext {
  bool basement = false;
  std::string from = "  ", to = "  ";
  std::string storeyFrom, storeyTo;
  bool haveStoreys = false;
};

bool isAnyOf(const FieldRow& r, std::string_view f, std::initializer_list<std::string_view> set) {
  if (r.isNull(f)) return false;  // a Null field neither equals nor differs
  for (std::string_view v : set)
    if (r.text(f) == v) return true;
  return false;
}
bool notAnyOf(const FieldRow& r, std::string_view f, std::initializer_list<std::string_view> set) {
  return !r.isNull(f) && !isAnyOf(r, f, set);
}
bool trimmedIs(const FieldRow& r, std::string_view f, std::string_view v) { return !r.isNull(f) && trimmed(r.text(f)) == v; }
bool trimmedIsNot(const FieldRow& r, std::string_view f, std::string_view v) { return !r.isNull(f) && trimmed(r.text(f)) != v; }
// A whole number of the text, 0 when it is none (beyond 32 bits as well).
long long wholeOrZero(std::string_view t) {
  const std::string_view v = trimmed(t);
  if (v.empty() || v.size() > 9) return 0;
  for (char c : v)
    if (c < '0' || c > '9') return 0;
  return std::stoll(std::string(v));
}
// A depth written in place of the member above: any whole number, also one longer than the
// field rules allow (they report the field; the storey is still compared with it).
std::optional<long long> depthText(std::string_view t) {
  const std::string_view v = trimmed(t);
  if (v.empty() || v.size() > 9) return std::nullopt;
  for (char c : v)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoll(std::string(v));
}

// M_W_CHK.KabeHiroi_RowChk: the kind of the row and what it must or must not fill, its storeys,
// connections and the marks of the members above, below and at its joints. `rows` holds the
// row's group from `at` on, so that a basement wall reaches the rest of its group.
class W9Row {
 public:
  W9Row(CheckContext& ctx, const StoreyRows& storeys, const FieldRow::Group& rows, std::size_t at, std::size_t own,
        const WallContext& group)
      : ctx_(ctx), storeys_(storeys), rows_(rows), at_(at), own_(own), r_(rows[at]), g_(group) {}

  void run() {
    every();
    if (wallRow()) {
      wall();
    } else if (fittingRow()) {
      fitting();
      notWall();
    } else if (isAnyOf(r_, "符号", {"-"})) {
      openingData();
      notWall();
    } else {
      add("W91150");
      notWall();
    }
    last();
  }

 private:
  void add(const char* code) { ctx_.add(r_.text("区分Ｗ９"), r_.text("ＳＥＱ"), code); }
  bool filled(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }
  bool bars() const { return ctx_.state.settings.rebarMeasured == 1; }
  int position(std::string_view name) const { return Ary_Index(ctx_.state.storeys.vertical, name); }
  bool seek(int code, int storey, std::string_view mark, int field = 0, platform::db::Value* out = nullptr) const {
    return ctx_.state.marks.Mark_Seek(code, storey, mark, field, out);
  }
  // The horizontal position of the member over a vertical position (the member below storey p
  // is the one over storey p - 1).
  int over(int p) const { return storeys_.above(p); }
  void each(std::initializer_list<std::pair<const char*, const char*>> fields) {
    for (const auto& [f, code] : fields)
      if (filled(f)) add(code);
  }

  bool wallRow() const { return filled("スパン") && !r_.isNull("符号") && t("符号") != "-"; }
  bool fittingRow() const { return filled("建具記号") && blank("記号") && blank("階１") && blank("通り名"); }

  void every() {
    const TextSet& order = ctx_.state.settings.verticalOrder;
    if (filled("階２") && Ary_Index(order, t("階１")) >= Ary_Index(order, t("階２"))) add("W90300");
    if (filled("階１") && blank("記号")) add("W90310");
    if (filled("階２") && blank("階１")) add("W90320");
    if (isAnyOf(r_, "地下壁指示", {"B"}) && blank("記号")) add("W90330");
    if (filled("記号") && blank("階１")) add("W90340");
    if (filled("記号") && blank("スパン")) add("W90360");
    if (filled("通り名") && blank("記号")) add("W91110");
    if ((filled("スリット個所左") || filled("スリット個所右") || filled("スリット個所下")) && blank("スパン")) add("W91470");
  }

  void wall() {
    if (filled("建具記号")) add("W90370");
    const char* joints[] = {"接続上", "接続下", "接続左", "接続右"};
    int blanks = 0;
    for (const char* j : joints) blanks += blank(j) ? 1 : 0;
    if (g_.basement ? blanks > 0 : blanks == 4) add("W90380");
    if (notAnyOf(r_, "接続上", {"G", "B", "S", "W", " "}) || notAnyOf(r_, "接続下", {"G", "B", "S", "W", " "})) add("W90390");
    if (notAnyOf(r_, "接続左", {"C", "W", " "}) || notAnyOf(r_, "接続右", {"C", "W", " "})) add("W90400");
    if (filled("符号")) add("W90410");
    if (filled("直上階部位") && !r_.isNull("接続上") && t("直上階部位") != t("接続上")) add("W90430");
    if (isAnyOf(r_, "直下階部位", {"G ", "FG"}) && notAnyOf(r_, "接続下", {"G"})) add("W90440");
    if (isAnyOf(r_, "直下階部位", {"B ", "FB"}) && notAnyOf(r_, "接続下", {"B"})) add("W90450");
    if (filled("直下階記号寸法") && !g_.basement) add("W90460");
    if (filled("直下階部位") && !g_.basement) add("W90470");
    if (filled("型枠上") && blank("接続上")) add("W90480");
    if (filled("型枠左") && blank("接続左")) add("W90490");
    if (filled("型枠右") && blank("接続右")) add("W90500");
    if (isAnyOf(r_, "地下壁指示", {"B"})) basementGroup();
    if (filled("直上階部位")) memberAbove();
    storeyHeight();
    if (filled("直下階部位")) memberBelow();
    each({{"ワイヤ１個所", "W90750"}, {"ワイヤ１種別", "W90760"}, {"ワイヤ２個所", "W90770"}, {"ワイヤ２種別", "W90780"}});
    const char* sides[][5] = {{"スリット左自計", "スリット左長さ", "W90295", "W91350", "W91380"},
                              {"スリット右自計", "スリット右長さ", "W90296", "W91360", "W91390"},
                              {"スリット下自計", "スリット下長さ", "W90297", "W91370", "W91400"}};
    for (const auto& s : sides)
      if (filled(s[0]) && trimmedIsNot(r_, s[0], "1")) add(s[2]);
    for (const auto& s : sides)
      if (filled(s[1]) && trimmedIsNot(r_, s[0], "1") && !whole(t(s[1]))) add(s[3]);
    for (const auto& s : sides)
      if (filled(s[1]) && trimmedIs(r_, s[0], "1")) add(s[4]);
    if (filled("地下壁指示") && filled("縦筋指示")) add("W91340");
    const TextSet& kinds = ctx_.state.settings.formworks;
    if (filled("型枠面①") && !Ary_Exists(kinds, t("型枠面①"))) add("W91480");
    if (filled("型枠面②") && !Ary_Exists(kinds, t("型枠面②"))) add("W91490");
    if (filled("上床接続補強筋指示") && trimmedIsNot(r_, "接続上", "S")) add("W91605");
    if (filled("下床接続補強筋指示") && trimmedIsNot(r_, "接続下", "S")) add("W91609");
    if (filled("記号")) wallListMark();
  }

  // Lookup 1: the rows after a basement wall up to the next mark hold no fittings or openings.
  void basementGroup() {
    for (std::size_t i = at_ + 1; i < own_; ++i) {
      const FieldRow& x = rows_[i];
      if (x.filled("記号")) break;
      if (x.filled("建具記号")) ctx_.add(x.text("区分Ｗ９"), x.text("ＳＥＱ"), "W90510");
      if (trimmedIs(x, "符号", "-")) ctx_.add(x.text("区分Ｗ９"), x.text("ＳＥＱ"), "W90520");
    }
  }

  static int elementAbove(std::string_view letter) { return letter == "G" ? 7 : letter == "B" ? 8 : letter == "S" ? 9 : 0; }
  static int kindField(int code) { return code == 9 ? 15 : 13; }

  // Lookup 2: the member above at every storey of the nearest storey range, one position up.
  void memberAbove() {
    const int code = elementAbove(t("直上階部位"));
    if (code == 0) return;
    int from = 0, to = 0;
    if (g_.haveStoreys) {
      const int p1 = position(g_.storeyFrom);
      if (p1 == 0) return;
      const int p2 = position(g_.storeyTo);
      from = p1 + 1;
      to = p2 == 0 ? p1 + 1 : p2 + 1;
    }
    for (int s = from; s <= to; ++s) {
      platform::db::Value kind;
      if (!seek(code, s == 0 ? 0 : over(s), t("直上階記号寸法"), kindField(code), &kind)) {
        add("W90530");
        return;
      }
      if (platform::db::asText(kind) == "5") add("W91603");
    }
  }

  // Lookup 3: a storey lower than the member above it.
  void storeyHeight() {
    const int p1 = position(t("階１")), p2 = position(t("階２"));
    // A range that does not run up compares nothing.
    if (p1 <= 0 || (p2 != 0 && p2 <= p1)) return;
    const int last = p2 == 0 ? p1 : p2;
    std::optional<long long> depth;
    const int code = elementAbove(t("直上階部位"));
    for (int s = p1; s <= last; ++s) {
      long long height = 0;
      if (filled("階高")) {
        height = wholeOrZero(t("階高"));
      } else {
        const int row = storeys_.row(s);
        height = row >= 1 && static_cast<std::size_t>(row) <= ctx_.state.KaiDaka_Tbl.size() ? ctx_.state.KaiDaka_Tbl[row - 1] : 0;
      }
      if (code != 0) {
        platform::db::Value d;
        if (seek(code, over(s + 1), t("直上階記号寸法"), 6, &d)) depth = platform::db::asInt(d);
      } else if (blank("直上階部位")) {
        depth = depthText(t("直上階記号寸法"));
      }
      if (height != 0 && depth && height < *depth) {
        add("W91120");
        return;
      }
    }
  }

  static int elementBelow(std::string_view part) {
    return part == "FG" ? 3 : part == "FB" ? 4 : part == "G " ? 7 : part == "B " ? 8 : 0;
  }

  // Lookup 4: the member below at every storey of the group (none when its upper storey lies
  // below its lower one: the row rules refuse that group).
  void memberBelow() {
    const int code = elementBelow(t("直下階部位"));
    if (code == 0) return;
    int from = position(g_.from);
    const int p2 = position(g_.to);
    if (from == 1) add("W90540");
    if (from == 2) from = 1;
    const int to = from == 0 ? 0 : p2 == 0 ? from : p2;
    for (int s = from; s <= to; ++s)
      if (!seek(code, s == 0 ? 0 : over(s), t("直下階記号寸法"))) {
        add("W90540");
        return;
      }
  }

  // Lookup 5: vertical bars anchored over the beam below need the joint below.
  void wallListMark() {
    if (!isAnyOf(r_, "地下壁指示", {" "})) return;
    const int p1 = position(t("階１")), p2 = position(t("階２"));
    for (int s = p1; s <= (p2 == 0 ? p1 : p2); ++s) {
      platform::db::Value beam;
      if (!seek(10, s, t("記号"), 15, &beam) || platform::db::asText(beam) != "1") continue;
      const std::string_view part = trimmed(t("下取合部位"));
      if (!r_.isNull("下取合部位") && part != "FG" && part != "FB" && part != "G" && part != "B")
        add("W91612");
      else if (blank("下取合記号"))
        add("W91613");
      return;
    }
  }

  void fitting() {
    if (filled("接続上") && filled("接続下") && filled("接続左") && filled("接続右")) add("W90550");
    if (notAnyOf(r_, "接続上", {"G", "B", "S", "X", " "}) || notAnyOf(r_, "接続下", {"G", "B", "S", "X", " "})) add("W90560");
    if (notAnyOf(r_, "接続左", {"C", "W", "X", " "}) || notAnyOf(r_, "接続右", {"C", "W", "X", " "})) add("W90570");
    each({{"符号", "W90580"}, {"面数", "W90590"}, {"コーナー個所", "W90600"}, {"スパン", "W90610"}, {"柱巾", "W90620"},
          {"階高", "W90630"}, {"直上階部位", "W90640"}, {"直上階記号寸法", "W90650"}, {"ハンチ成", "W90660"},
          {"ハンチ長さ", "W90670"}, {"直下階部位", "W90680"}, {"直下階記号寸法", "W90690"}, {"スリット個所", "W90700"},
          {"型枠上", "W90710"}, {"型枠左", "W90720"}, {"型枠右", "W90730"}, {"地下壁指示", "W90740"}});
    if (!seek(55, 0, t("建具記号"))) add("W90040");
    if (filled("上床接続補強筋指示")) add("W91606");
    if (filled("下床接続補強筋指示")) add("W91610");
  }

  void openingData() {
    each({{"記号", "W90810"}, {"階１", "W90820"}, {"通り名", "W90830"}, {"建具記号", "W90840"}});
    if (filled("接続上") && filled("接続下") && filled("接続左") && filled("接続右")) add("W90850");
    if (notAnyOf(r_, "接続上", {"G", "B", "S", "X", " "}) || notAnyOf(r_, "接続下", {"G", "B", "S", "X", " "})) add("W90860");
    if (notAnyOf(r_, "接続左", {"C", "W", "X", " "}) || notAnyOf(r_, "接続右", {"C", "W", "X", " "})) add("W90870");
    each({{"面数", "W90890"}, {"コーナー個所", "W90900"}});
    if (blank("スパン")) add("W90910");
    if (filled("柱巾")) add("W90920");
    if (blank("階高")) add("W90930");
    each({{"直上階部位", "W90940"}, {"直上階記号寸法", "W90950"}, {"ハンチ成", "W90960"}, {"ハンチ長さ", "W90970"},
          {"直下階部位", "W90980"}, {"直下階記号寸法", "W90990"}, {"スリット個所", "W91000"}, {"型枠上", "W91010"},
          {"型枠左", "W91020"}, {"型枠右", "W91030"}, {"地下壁指示", "W91040"}});
    if (filled("上床接続補強筋指示")) add("W91607");
    if (filled("下床接続補強筋指示")) add("W91611");
  }

  void notWall() {
    each({{"スリット左自計", "W91210"}, {"スリット左長さ", "W91220"}, {"スリット右自計", "W91230"}, {"スリット右長さ", "W91240"},
          {"スリット下自計", "W91250"}, {"スリット下長さ", "W91260"}, {"縦筋指示", "W91300"}, {"型枠面①", "W91500"},
          {"型枠面②", "W91510"}});
  }

  // The storey positions of the group: its 階１ to its 階２, or its 階１ alone.
  std::pair<int, int> groupRange() const {
    const int p1 = position(g_.from), p2 = position(g_.to);
    return {p1, p2 == 0 ? p1 : p2};
  }

  void last() {
    if (filled("集計階") && blank("階１")) add("W91550");
    if (filled("集計階") && filled("階２")) add("W91550");
    if (filled("ＩＤ")) {
      if (blank("スパン")) add("W91560");
      if (filled("建具記号")) add("W91560");
      if (filled("符号")) add("W91560");
    }
    for (const auto& [thick, self, length] : {std::tuple{"スリット厚左", "スリット左自計", "スリット左長さ"},
                                              std::tuple{"スリット厚右", "スリット右自計", "スリット右長さ"},
                                              std::tuple{"スリット厚下", "スリット下自計", "スリット下長さ"}})
      if (filled(thick) && blank(self) && blank(length)) add("W91570");
    if (filled("ＩＤ") && !whole(t("ＩＤ"))) add("W91560");
    const TextSet& divisions = ctx_.state.settings.structureDivisions;
    if (filled("躯体区分")) {
      if (blank("記号")) add("W91572");
      if (!Ary_Exists(divisions, t("躯体区分"))) add("W91573");
    }
    if (filled("下取合部位") && blank("スパン")) add("W91575");
    if (filled("下取合記号")) lowerJoint();
    if (filled("左取合部位") && blank("スパン")) add("W91580");
    if (filled("左取合記号")) sideJoint("左取合部位", "左取合記号", "W91582", "W91583", "W91601");
    if (filled("右取合部位") && blank("スパン")) add("W91584");
    if (filled("右取合記号")) sideJoint("右取合部位", "右取合記号", "W91587", "W91588", "W91602");
    for (const auto& [field, noMark, bad] : {std::tuple{"接続躯体区分上", "W91592", "W91593"},
                                             std::tuple{"接続躯体区分左", "W91595", "W91596"},
                                             std::tuple{"接続躯体区分右", "W91598", "W91599"}})
      if (filled(field)) {
        if (blank("記号")) add(noMark);
        if (!Ary_Exists(divisions, t(field))) add(bad);
      }
    if (filled("高所分高さ") && blank("スパン")) add("W91590");
  }

  // Lookup 6: the member the wall stands on.
  void lowerJoint() {
    if (blank("下取合部位")) {
      add("W91577");
      return;
    }
    const std::string& part = t("下取合部位");
    const int code = part == "S " ? 9 : elementBelow(part);
    if (code == 0) return;
    const auto [from, to] = groupRange();
    for (int s = from; s <= to; ++s) {
      if (s <= 1) continue;
      platform::db::Value kind;
      const std::string& mark = t("下取合記号");
      const bool found = s == 2 ? seek(code, over(1), mark, kindField(code), &kind) || seek(code, over(2), mark, kindField(code), &kind)
                                : seek(code, over(s), mark, kindField(code), &kind);
      if (!found) {
        add("W91578");
        return;
      }
      if (code != 9 && platform::db::asText(kind) == "5") add("W91600");
    }
  }

  // Lookup 7: the column or wall at a side, at every storey of the group (as lookup 4).
  void sideJoint(const char* partField, const char* markField, const char* noPart, const char* missing, const char* kind5) {
    if (blank(partField)) {
      add(noPart);
      return;
    }
    const std::string& part = t(partField);
    int code = 0, field = 0;
    if (part == "C ") code = 6, field = 16;
    else if (part == "W " && !trimmedIs(r_, "地下壁指示", "B")) code = 10, field = 14;
    if (code == 0) return;
    const auto [from, to] = groupRange();
    for (int s = from; s <= to; ++s) {
      platform::db::Value kind;
      if (!seek(code, s, t(markField), field, &kind)) {
        add(missing);
        return;
      }
      if (platform::db::asText(kind) == "5") add(kind5);
    }
  }

  CheckContext& ctx_;
  const StoreyRows& storeys_;
  const FieldRow::Group& rows_;
  std::size_t at_, own_;
  const FieldRow& r_;
  const WallContext& g_;
};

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

// --- 壁式拾い record rules ------------------------------------------------------------------

// The kinds of detail line, in the order of the columns of their rule tables.
enum DetailKind { Opening, Minus, CLine, VLine, RLine, Plain, kDetailKinds };

// A field of a detail line by kind: 'b' must stay blank, 'f' must be filled, 'd' blank or "D ",
// '-' not tested.
struct LayoutRule {
  const char* field;
  const char* codes[kDetailKinds];
  const char* modes;
};
const LayoutRule kLayout[] = {
    {"Ｔ", {"WZ0520", "WZ0770", "WZ1000", "WZ1210", "WZ1420", "WZ1640"}, "bbbbbb"},
    {"記号", {"WZ0530", "WZ0780", "WZ1010", "WZ1220", "WZ1430", "WZ1650"}, "bbbbbb"},
    {"個所", {nullptr, nullptr, nullptr, nullptr, nullptr, "WZ1670"}, "-----b"},
    {"補正指示", {"WZ0550", nullptr, nullptr, nullptr, nullptr, "WZ1680"}, "b----b"},
    {"左端部タイプ", {"WZ0560", "WZ0800", "WZ1030", "WZ1240", "WZ1450", "WZ1690"}, "bbbbbb"},
    {"左端部寸法", {"WZ0570", "WZ0810", "WZ1040", "WZ1250", "WZ1460", "WZ1700"}, "bbbbbb"},
    {"スパン", {"WZ0580", "WZ0820", "WZ1050", "WZ1260", "WZ1470", "WZ1710"}, "bfffbb"},
    {"右端部タイプ", {"WZ0590", "WZ0830", "WZ1060", "WZ1270", "WZ1480", "WZ1720"}, "bbbbbb"},
    {"右端部寸法", {"WZ0600", "WZ0840", "WZ1070", "WZ1280", "WZ1490", "WZ1730"}, "bbbbbb"},
    {"階高", {"WZ0610", "WZ0850", "WZ1080", "WZ1290", "WZ1500", "WZ1740"}, "bfffbb"},
    {"直上接続指示", {"WZ0620", "WZ0860", "WZ1090", "WZ1300", "WZ1510", "WZ1750"}, "bbbbbb"},
    {"直上接続部位", {"WZ0630", "WZ0870", "WZ1100", "WZ1310", "WZ1520", "WZ1760"}, "bbbbbb"},
    {"直上接続記号寸法", {"WZ0640", "WZ0880", "WZ1110", "WZ1320", "WZ1530", "WZ1770"}, "bbbbbb"},
    {"直上接続取合", {"WZ0650", "WZ0890", "WZ1120", "WZ1330", "WZ1540", "WZ1780"}, "bbbbbb"},
    {"直下接続部位", {"WZ0660", "WZ0900", "WZ1130", "WZ1340", "WZ1550", "WZ1790"}, "ddbbbb"},
    {"直下接続記号寸法", {"WZ0670", "WZ0910", "WZ1140", "WZ1350", "WZ1560", "WZ1800"}, "bbbbbb"},
};

// The bar rules' codes of a kind: shape, calculation (two for the kinds that allow N), length
// given with a calculation, length missing without one, joints, pitch with count, wires, welds.
struct BarCodes {
  const char* shape;
  const char* calc;
  const char* calcN;
  const char* length;
  const char* noLength;
  const char* joint;
  const char* pitchAndCount;
  const char* wires;
  const char* weldV;
  const char* weldH;
};
const BarCodes kBarCodes[kDetailKinds] = {
    {"WZ0680", "WZ0690", "WZ0700", "WZ0710", "WZ2000", "WZ0730", "WZ0740", nullptr, nullptr, nullptr},
    {"WZ0920", "WZ0930", "WZ0940", "WZ0950", "WZ2010", "WZ0960", "WZ0970", nullptr, nullptr, nullptr},
    {"WZ1150", "WZ1160", nullptr, nullptr, nullptr, "WZ1170", "WZ1180", "WZ1910", "WZ1190", "WZ1200"},
    {"WZ1360", "WZ1370", nullptr, nullptr, nullptr, "WZ1380", "WZ1390", "WZ1920", "WZ1400", "WZ1410"},
    {"WZ1570", "WZ1580", nullptr, "WZ1590", "WZ2030", "WZ1600", "WZ1610", "WZ1930", "WZ1620", "WZ1630"},
    {"WZ1810", "WZ1820", "WZ1830", "WZ1840", "WZ2020", "WZ1860", "WZ1870", "WZ1940", "WZ1880", "WZ1890"},
};

constexpr const char* kWzBarFields[] = {"形状", "計算指示", "材種", "径", "長さ", "定着長さ", "継手長さ", "継手個所",
                                        "ピッチ", "本数", "ワイヤー種別１", "ワイヤー個所１", "ワイヤー種別２", "ワイヤー個所２",
                                        "溶接縦筋", "溶接横筋"};
// What a mark line leaves blank: everything but its mark, the welds included only in the bars.
constexpr const char* kMarkLineBlank[] = {
    "建具記号", "通り倍数", "個所", "補正指示", "左端部タイプ", "左端部寸法", "スパン", "右端部タイプ", "右端部寸法", "階高",
    "直上接続指示", "直上接続部位", "直上接続記号寸法", "直上接続取合", "直下接続部位", "直下接続記号寸法", "形状", "計算指示",
    "材種", "径", "長さ", "定着長さ", "継手長さ", "継手個所", "ピッチ", "本数", "ワイヤー種別１", "ワイヤー個所１",
    "ワイヤー種別２", "ワイヤー個所２"};

// What a WZ row carries from the rows before it.
struct WzContext {
  bool first = true;
  bool afterHeader = false;               // the row before is a header line
  std::string headerFrom, headerTo;       // its storeys
  bool minusOrOpening = false;            // since the latest header line
};

// M_W_CHK.KabesikiHiroi_RowChk.
class WzRow {
 public:
  WzRow(CheckContext& ctx, const StoreyRows& storeys, const OpeningShapes& shapes, const FieldRow& r, bool last,
        const WzContext& c)
      : ctx_(ctx), storeys_(storeys), shapes_(shapes), r_(r), last_(last), c_(c) {}

  void run() {
    const bool header = t("Ｔ") == "T";
    if (header) {
      headerLine();
      if (last_) {
        add("WZ0470");
        return;
      }
    }
    if (c_.first) return;
    if (c_.afterHeader) markLine();
    else if (!header && !r_.isNull("Ｔ")) detailLine();
    recordWide();
  }

 private:
  void add(const char* code) { ctx_.add(r_.text("区分ＷＺ"), r_.text("ＳＥＱ"), code); }
  bool filled(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }
  bool is(std::string_view f, std::initializer_list<std::string_view> set) const { return isAnyOf(r_, f, set); }
  int position(std::string_view name) const { return Ary_Index(ctx_.state.storeys.vertical, name); }
  bool seek(int code, int storey, int field = 0, platform::db::Value* out = nullptr, std::string_view mark = {}) const {
    return ctx_.state.marks.Mark_Seek(code, storey, mark, field, out);
  }
  // The storeys of the row: 階１ to 階２, or 階１ alone when 階２ is no storey.
  std::pair<int, int> range(const std::string& from, const std::string& to) const {
    const int a = position(from), b = position(to);
    return {a, b == 0 ? a : b};
  }
  static std::string_view rtrim(std::string_view v) {
    const std::size_t end = v.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : v.substr(0, end + 1);
  }

  void headerLine() {
    if (blank("階１")) add("WZ0340");
    if (blank("左端部タイプ")) add("WZ0350");
    if (is("左端部タイプ", {"L"}) && blank("左端部寸法")) add("WZ0360");
    if (blank("スパン")) add("WZ0370");
    if (blank("右端部タイプ")) add("WZ0380");
    if (is("右端部タイプ", {"L"}) && blank("右端部寸法")) add("WZ0390");
    if (blank("直上接続部位")) add("WZ0400");
    if (is("直上接続部位", {"X"}) && trimmedIsNot(r_, "直上接続指示", "R")) add("WZ0410");
    if (is("直上接続部位", {"S"}) && filled("直上接続記号寸法") && !slabAbove()) add("WZ0420");
    if (filled("直上接続取合") && notAnyOf(r_, "直上接続部位", {"S"})) add("WZ0430");
    if (blank("直下接続部位") && filled("直下接続記号寸法") && !sizeBelow()) add("WZ0440");
    if (filled("直下接続部位")) memberBelow();
    for (const char* f : kWzBarFields)
      if (filled(f)) {
        add("WZ0460");
        break;
      }
  }

  // A slab mark above every storey of the line, or a size in the last three cells.
  bool slabAbove() const {
    const std::string& v = t("直上接続記号寸法");
    if (!isBlank(std::string_view(v).substr(0, std::min<std::size_t>(5, v.size())))) {
      const auto [a, b] = range(t("階１"), t("階２"));
      for (int p = a + 1; p <= b + 1; ++p)
        if (!ctx_.state.marks.Mark_Seek(9, storeys_.above(p), rtrim(v), 0, nullptr)) return false;
      return true;
    }
    const std::string_view size = trimmed(std::string_view(v).substr(v.size() >= 3 ? v.size() - 3 : 0));
    if (size.empty()) return false;
    for (char ch : size)
      if (ch < '0' || ch > '9') return false;
    return true;
  }

  bool sizeBelow() const {
    const std::string& v = t("直下接続記号寸法");
    const std::size_t at = v.find_first_not_of(' ');
    return v.size() - (at == std::string::npos ? v.size() : at) <= 4 && whole(v);
  }

  void memberBelow() {
    const std::string& part = t("直下接続部位");
    const std::string_view mark = rtrim(t("直下接続記号寸法"));
    const auto [a, b] = range(t("階１"), t("階２"));
    const auto& marks = ctx_.state.marks;
    if (part == "F " || part == "W ") {
      const int code = part == "F " ? 1 : 10;
      for (int p = a - 1; p <= b - 1; ++p) {
        platform::db::Value height;
        if (!marks.Mark_Seek(code, p, mark, code == 1 ? 16 : 0, &height)) {
          add("WZ0450");
          return;
        }
        if (code == 1 && isBlank(platform::db::asText(height))) {
          add("WZ2142");
          return;
        }
      }
    } else if (part == "FG" || part == "FB") {
      if (a == 1) {
        add("WZ0450");
        return;
      }
      const int from = a == 2 ? 1 : a;
      const int e = position(t("階２"));
      for (int p = from; p <= (e == 0 ? from : e); ++p)
        if (!marks.Mark_Seek(part == "FG" ? 3 : 4, p <= 0 ? 0 : storeys_.above(p), mark, 0, nullptr)) {
          add("WZ0450");
          return;
        }
    }
  }

  void markLine() {
    if (filled("Ｔ")) add("WZ0480");
    if (blank("記号")) add("WZ0490");
    const auto [a, b] = range(c_.headerFrom, c_.headerTo);
    for (int p = a; p <= b; ++p) {
      platform::db::Value kind;
      if (!ctx_.state.marks.Mark_Seek(10, p, t("記号"), 14, &kind)) {
        add("WZ0500");
        break;
      }
      const std::string k = platform::db::asText(kind);
      if (k == "2" || k == "3") {
        add("WZ2134");
        break;
      }
    }
    for (const char* f : kMarkLineBlank)
      if (filled(f)) {
        add("WZ0510");
        break;
      }
  }

  DetailKind kind() const {
    if (filled("建具記号")) return Opening;
    if (is("補正指示", {"-"})) return Minus;
    if (is("補正指示", {"C"})) return CLine;
    if (is("補正指示", {"V"})) return VLine;
    if (is("補正指示", {"R"})) return RLine;
    return Plain;
  }

  void layout(const LayoutRule& rule, DetailKind k) {
    const char mode = rule.modes[k];
    const char* code = rule.codes[k];
    if (mode == '-' || !code) return;
    if ((mode == 'b' && filled(rule.field)) || (mode == 'f' && blank(rule.field)) ||
        (mode == 'd' && filled(rule.field) && t(rule.field) != "D "))
      add(code);
  }

  void detailLine() {
    const DetailKind k = kind();
    for (std::size_t i = 0; i < std::size(kLayout); ++i) {
      layout(kLayout[i], k);
      if (k == Opening && i == 1) openingMark();
    }
    if (ctx_.state.settings.rebarMeasured == 1) bars(k);
    if (k == Plain && !c_.minusOrOpening) add("WZ1950");
  }

  void openingMark() {
    if (!ctx_.state.marks.Mark_Seek(55, 0, t("建具記号"), 0, nullptr)) add("WZ0540");
    else if (shapes_.Tategu_KeijouAri(t("建具記号"))) add("WZ2130");
  }

  void bars(DetailKind k) {
    const BarCodes& c = kBarCodes[k];
    const bool shape = filled("形状"), calc = filled("計算指示"), length = filled("長さ");
    switch (k) {
      case CLine:
        if (!r_.isNull("形状") && !is("形状", {"H", "U"})) add(c.shape);
        if (calc) add(c.calc);
        break;
      case VLine:
        if (!r_.isNull("形状") && !is("形状", {"S", "U"})) add(c.shape);
        if (calc && !is("計算指示", {"D", "U"})) add(c.calc);
        break;
      case RLine:
        if (shape && !is("形状", {"C", "V"})) add(c.shape);
        if (calc && !is("計算指示", {"1"})) add(c.calc);
        if (is("計算指示", {"1"}) && length) add(c.length);
        if (is("計算指示", {" "}) && blank("長さ")) add(c.noLength);
        break;
      default:
        if (shape && !is("形状", {"C", "V", "N"})) add(c.shape);
        if (is("形状", {"C", "V"}) && notAnyOf(r_, "計算指示", {"1", "2", " "})) add(c.calc);
        if (is("形状", {"N"}) && notAnyOf(r_, "計算指示", {"1", " "})) add(c.calcN);
        if (k == Plain) {
          if (calc && length) add(c.length);
          if (blank("計算指示") && blank("長さ")) add(c.noLength);
        } else {
          if (shape && calc && length) add(c.length);
          if (shape && blank("計算指示") && blank("長さ")) add(c.noLength);
        }
        break;
    }
    if (filled("継手個所") && blank("継手長さ")) add(c.joint);
    if (filled("ピッチ") && filled("本数")) add(c.pitchAndCount);
    if (c.wires && (filled("ワイヤー種別１") || filled("ワイヤー個所１") || filled("ワイヤー種別２") || filled("ワイヤー個所２")))
      add(c.wires);
    if (c.weldV && filled("溶接縦筋")) add(c.weldV);
    if (c.weldH && filled("溶接横筋")) add(c.weldH);
  }

  void recordWide() {
    const TextSet& divisions = ctx_.state.settings.structureDivisions;
    if (filled("集計階")) add("WZ2110");
    if (filled("ＩＤ") && filled("Ｔ")) add("WZ2120");
    if (filled("ＩＤ") && !whole(t("ＩＤ"))) add("WZ2120");
    for (const auto& [field, line, bad] : {std::tuple{"躯体区分", "WZ2132", "WZ2133"}, std::tuple{"接続躯体区分左", "WZ2136", "WZ2137"},
                                           std::tuple{"接続躯体区分右", "WZ2139", "WZ2140"}})
      if (filled(field)) {
        if (t("Ｔ") != "T") add(line);
        if (!Ary_Exists(divisions, t(field))) add(bad);
      }
  }

  CheckContext& ctx_;
  const StoreyRows& storeys_;
  const OpeningShapes& shapes_;
  const FieldRow& r_;
  bool last_;
  const WzContext& c_;
};

}  // namespace

void KabeHiroi_Check(CheckContext& ctx) {
  constexpr std::string_view kRows = "記号 IS NULL OR substr(記号, 1, 2) <> '**'";
  const long long rows = wallRowCount(ctx, "壁拾い", kRows);
  const StoreyRows storeys(ctx.project);
  WallContext group;
  long long n = 0;
  int inGroup = 0;
  const auto opens = [](const FieldRow& r) { return r.filled("記号"); };
  FieldRow::eachGroup(ctx.project, "SELECT * FROM 壁拾い WHERE " + std::string(kRows) + " ORDER BY キー", opens,
                      [&](const FieldRow::Group& g, std::size_t own) {
                        for (std::size_t i = 0; i < own; ++i) {
                          const FieldRow& row = g[i];
                          const auto add = [&](const char* code) { ctx.add(row.text("区分Ｗ９"), row.text("ＳＥＱ"), code); };
                          if (++n == 1 && row.blank("記号")) add("W90290");
                          ctx.Progress_Set(wallProgress(60, n, rows), kWallCheckCaption);
                          if (row.filled("記号")) {
                            group.basement = row.text("地下壁指示") == "B";
                            group.from = row.text("階１");
                            group.to = row.text("階２");
                          }
                          if (row.filled("階１")) {
                            group.haveStoreys = true;
                            group.storeyFrom = row.text("階１");
                            group.storeyTo = row.text("階２");
                          }
                          KabeHiroi_FldChk(ctx, row);
                          W9Row(ctx, storeys, g, i, own, group).run();
                          if (ctx.cancelled()) return false;
                          if (row.filled("記号")) inGroup = 1;
                          else if (++inGroup > kWallGroupRows) add("W91170");
                        }
                        return true;
                      });
}

OpeningShapes::OpeningShapes(platform::db::Connection& db) {
  FieldRow::each(db, "SELECT 記号, 建具形状 FROM 建具開口リスト ORDER BY キー", [&](FieldRow& row) {
    std::string mark(trimmed(row.text("記号")));
    // The first row of a mark decides (repeated marks are the initial check's to report).
    shaped_.try_emplace(std::move(mark), row.filled("建具形状"));
    return true;
  });
}

bool OpeningShapes::Tategu_KeijouAri(std::string_view mark) const {
  const std::string_view m = trimmed(mark);
  const auto it = shaped_.find(std::string(m));
  return it != shaped_.end() && it->second;
}

void KabesikiHiroi_Check(CheckContext& ctx) {
  constexpr std::string_view kRows = "NOT (ifnull(Ｔ, '') = '*' AND substr(ifnull(通り名, ''), 1, 1) = '*')";
  const long long rows = wallRowCount(ctx, "壁式拾い", kRows);
  const StoreyRows storeys(ctx.project);
  const OpeningShapes shapes(ctx.project);
  WzContext c;
  long long n = 0;
  int inGroup = 0;
  const auto opens = [](const FieldRow& r) { return r.text("Ｔ") == "T"; };
  FieldRow::eachGroup(ctx.project, "SELECT * FROM 壁式拾い WHERE " + std::string(kRows) + " ORDER BY キー", opens,
                      [&](const FieldRow::Group& g, std::size_t own) {
                        for (std::size_t i = 0; i < own; ++i) {
                          const FieldRow& row = g[i];
                          const auto add = [&](const char* code) { ctx.add(row.text("区分ＷＺ"), row.text("ＳＥＱ"), code); };
                          if (++n == 1 && row.text("Ｔ") != "T") add("WZ1900");
                          ctx.Progress_Set(wallProgress(80, n, rows), kWallCheckCaption);
                          checkFields(ctx, row, kWZFields);
                          // The table's last row is the last of a group handed on without a next row.
                          WzRow(ctx, storeys, shapes, row, i + 1 == own && g.size() == own, c).run();
                          const bool header = row.text("Ｔ") == "T";
                          c.first = false;
                          c.afterHeader = header;
                          c.headerFrom = row.text("階１");
                          c.headerTo = row.text("階２");
                          if (header) c.minusOrOpening = false;
                          else if (isAnyOf(row, "補正指示", {"-"}) || row.filled("建具記号")) c.minusOrOpening = true;
                          if (ctx.cancelled()) return false;
                          if (row.filled("Ｔ")) inGroup = 1;
                          else if (++inGroup > kWallGroupRows) add("WZ2050");
                        }
                        return true;
                      });
}

}  // namespace estimator::checks
