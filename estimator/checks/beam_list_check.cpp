#include <array>
#include <functional>
#include <string>
#include <vector>

#include "estimator/checks/beam_checks.h"
#include "estimator/checks/field_row.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::checks {

namespace {

using beam::FieldRule;
using beam::Gate;
using beam::Pattern;
using beam::Sheet;

constexpr const char* kCaption = "梁チェック";

char at(const std::string& s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }
bool digitIn(char c, char from, char to) { return c >= from && c <= to; }
bool number(std::string_view s, int width) { return Fld_NumChkNonZero(s, width); }
std::string_view head(const std::string& s, std::size_t n) { return std::string_view(s).substr(0, std::min(n, s.size())); }

const std::vector<std::string> kMembers{"FG", "FB", "G ", "B "};

// The eighteen main-bar counts of a row ("１" or "２"): per zone 上１, 上２, 上３, 下３, 下２, 下１.
std::vector<std::string> mainBarCounts(const std::string& row) {
  std::vector<std::string> out;
  for (const char* zone : {"外端", "中央", "内端"})
    for (const char* layer : {"上１", "上２", "上３", "下３", "下２", "下１"}) out.push_back("主筋" + row + zone + layer);
  return out;
}
bool thirdLayer(const std::string& field) { return field.ends_with("上３") || field.ends_with("下３"); }

// The anchorage of the main bars: a standard anchorage S1-S4, a multiple of the diameter, the
// C form or a length; one finding per failed test.
int anchorageFaults(const std::string& f) {
  const char c1 = at(f, 0), c2 = at(f, 1), c3 = at(f, 2), c4 = at(f, 3);
  if (c3 == 'S') return (digitIn(c4, '1', '4') ? 0 : 1) + (isBlank(head(f, 2)) ? 0 : 1);
  if (c4 == 'D') return number(head(f, 3), 3) ? 0 : 1;
  if (c1 == 'C') return (digitIn(c2, '1', '9') ? 0 : 1) + (c3 == '/' ? 0 : 1) + (digitIn(c4, '1', '9') ? 0 : 1);
  return number(f, 4) ? 0 : 1;
}
bool webAnchorageAccepted(const std::string& f) {
  if (at(f, 2) == 'S') return digitIn(at(f, 3), '1', '4');
  if (at(f, 3) == 'D') return number(head(f, 3), 3);
  return number(f, 4);
}
// The extra length: "H" alone at the right, a multiple of the diameter or a length. The code
// of the fault, null when accepted.
const char* extraLengthFault(const std::string& f, const FieldRule& rule) {
  if (at(f, 3) == 'H') return f.size() >= 3 && isBlank(head(f, 3)) ? nullptr : rule.code2;
  if (at(f, 3) == 'D') return number(head(f, 3), 3) ? nullptr : rule.code;
  return number(f, 4) ? nullptr : rule.code;
}

// The extra length of a take-off cut-off: "H" alone at the right, a two-digit multiple of the
// diameter or a three-digit length; the first character is not looked at.
const char* cutOffExtraFault(const std::string& f, const FieldRule& rule) {
  if (at(f, 3) == 'H') return f.size() >= 3 && isBlank(head(f, 3)) ? nullptr : rule.code2;
  if (at(f, 3) == 'D') return f.size() >= 3 && number(f.substr(1, 2), 2) ? nullptr : rule.code;
  return f.size() >= 4 && number(f.substr(1, 3), 3) ? nullptr : rule.code;
}
// A half-precast slab: a left-aligned mark (not looked at here), none ("       0") or a
// thickness of up to four digits at the right.
bool halfPcSlabAccepted(const std::string& f) {
  if (at(f, 0) != ' ' || f == "       0") return true;
  return f.size() >= 8 && isBlank(f.substr(1, 3)) && number(f.substr(4, 4), 4);
}

bool sameKindAs(const shell::element_names::ElementNames& names, std::string_view letters, int position) {
  return names.count() >= position && names.Bui_SameVH(letters, position);
}

class ListRecord {
 public:
  ListRecord(CheckContext& ctx, const FieldRow& r, const shell::element_names::ElementNames& names)
      : ctx_(ctx), r_(r), names_(names), bars_(ctx.state.settings.rebarMeasured == 1) {}

  void run() {
    fields();
    cross();
    marks();
    if (bars_) mainBars();
  }

 private:
  const std::string& t(const std::string& f) const { return r_.text(f); }
  // A Null field counts as blank.
  bool blank(const std::string& f) const { return isBlank(r_.text(f)); }
  bool filled(const std::string& f) const { return !blank(f); }
  void add(Sheet sheet, const char* code) {
    ctx_.add(t(sheet == Sheet::First ? "区分Ｇ１" : "区分Ｇ２"), t("ＳＥＱ"), code);
  }
  // The sheet row of a code by its group.
  void add(const char* code) { add(code[1] == '1' ? Sheet::First : Sheet::Second, code); }
  const CheckSettings& s() const { return ctx_.state.settings; }

  void fields() {
    for (const FieldRule& rule : beam::beamListFieldRules())
      beam::checkField(rule, r_, ctx_.state, names_, [&](Sheet sheet, const char* code) { add(sheet, code); });
  }

  void cross() {
    if (referenceMark()) return;
    required();
    stirrups();
    if (filled("梁種別") && (t("梁種別") == "2" || t("梁種別") == "3") && (t("部位") == "FG" || t("部位") == "FB")) add("G10712");
    if (filled("トップコン厚")) {
      if (t("梁種別") != "3") add("G10714");
      if (filled("梁成") && number(t("梁成"), 4) && number(t("トップコン厚"), 4) &&
          std::stol(t("梁成")) < std::stol(t("トップコン厚")))
        add("G10715");
    }
    struct Needs {
      const char *field, *needed, *code;
    };
    auto needs = [&](std::initializer_list<Needs> list) {
      for (const Needs& n : list)
        if (filled(n.field) && blank(n.needed)) add(n.code);
    };
    if (bars_)
      needs({{"カットオフ上端余長", "カットオフ上端", "G10718"}, {"主筋定着上端", "部位", "G10720"},
             {"主筋定着上端余長", "主筋定着上端", "G10726"}, {"腹筋定着", "部位", "G10722"}});
    needs({{"ハンチ形状", "ハンチ長", "G20622"}, {"水平ハンチ片側", "ハンチ巾", "G20624"}});
    if (bars_)
      needs({{"カットオフ下端余長", "カットオフ下端", "G20628"}, {"主筋定着下端", "部位", "G20630"},
             {"主筋定着下端余長", "主筋定着下端", "G20635"}, {"腹筋継手", "部位", "G20632"}});
  }

  // A mark that names another mark takes its section from it: its own section data stays
  // blank, at most one finding per sheet row.
  bool referenceMark() {
    for (const char* f : {"部位", "記号", "階１", "参照部位", "参照記号", "参照階"})
      if (blank(f)) return false;
    static const std::vector<std::string> groupA = [] {
      std::vector<std::string> g{"コンクリート強度", "型枠種別", "梁巾", "梁成", "主筋１材種", "主筋１径"};
      for (const auto& c : mainBarCounts("１"))
        if (!thirdLayer(c)) g.push_back(c);
      for (const char* f : {"腹筋１材種", "腹筋１径", "腹筋１本数"}) g.push_back(f);
      for (const char* zone : {"外端", "中央", "内端"})
        for (const char* part : {"材種", "径", "形式", "本数", "ピッチ"}) g.push_back(std::string("スター") + zone + part);
      return g;
    }();
    static const std::vector<std::string> groupB = [] {
      std::vector<std::string> g{"ハンチ長", "ハンチ巾", "ハンチ成", "主筋２材種", "主筋２径"};
      for (const auto& c : mainBarCounts("２"))
        if (!thirdLayer(c)) g.push_back(c);
      for (const char* f : {"腹筋２材種", "腹筋２径", "腹筋２本数", "巾止材種", "巾止径", "巾止本数", "巾止ピッチ", "二段受材種",
                            "二段受径", "二段受ピッチ"})
        g.push_back(f);
      return g;
    }();
    static const std::vector<std::string> groupC{"梁種別", "トップコン厚", "カットオフ上端余長", "主筋定着上端", "腹筋定着"};
    static const std::vector<std::string> groupD{"ハンチ形状", "水平ハンチ片側", "カットオフ下端余長", "主筋定着下端", "腹筋継手"};
    auto anyFilled = [&](const std::vector<std::string>& g) {
      for (const auto& f : g)
        if (filled(f)) return true;
      return false;
    };
    const bool first = anyFilled(groupA), second = anyFilled(groupB);
    if (first) add(Sheet::First, "G10560");
    if (second) add(Sheet::Second, "G20440");
    if (!first && anyFilled(groupC)) add(Sheet::First, "G10560");
    if (!second && anyFilled(groupD)) add(Sheet::Second, "G20440");
    return true;
  }

  void required() {
    struct Need {
      const char *field, *code;
      bool withBars;
    };
    struct Rule {
      const char* trigger;
      std::vector<Need> needs;
    };
    static const std::vector<Rule> rules{
        {"部位", {{"記号", "G10440", false}, {"階１", "G10450", false}, {"梁巾", "G10460", false}, {"梁成", "G10470", false},
                  {"主筋１径", "G10480", true}}},
        {"階２", {{"階１", "G10510", false}}},
        {"参照部位", {{"参照記号", "G20310", false}, {"参照階", "G20320", false}}},
        {"参照記号", {{"参照部位", "G20330", false}, {"参照階", "G20340", false}}},
        {"参照階", {{"参照部位", "G20350", false}, {"参照記号", "G20360", false}}},
        {"ハンチ巾", {{"ハンチ長", "G20370", false}}},
        {"ハンチ成", {{"ハンチ長", "G20380", false}}},
        {"主筋２径", {{"主筋１径", "G10520", true}}},
        {"主筋１材種", {{"主筋１径", "G10530", true}}},
        {"主筋２材種", {{"主筋２径", "G20390", true}}},
    };
    for (const Rule& rule : rules) {
      if (blank(rule.trigger)) continue;
      for (const Need& n : rule.needs)
        if (!n.withBars && blank(n.field)) add(n.code);
      if (bars_)
        for (const Need& n : rule.needs)
          if (n.withBars && blank(n.field)) add(n.code);
    }
  }

  // A stirrup form carries its own length; without a form the inner perimeter needs its
  // diameter and length together.
  void stirrups() {
    struct Zone {
      const char *name, *formWithLength, *innerNoDiameter, *innerNoLength;
    };
    for (const Zone& z : {Zone{"中央", "G10670", "G20510", "G20520"}, Zone{"外端", "G10680", "G20480", "G20490"},
                          Zone{"内端", "G10690", "G20540", "G20550"}}) {
      const std::string p = std::string("スター") + z.name;
      if (filled(p + "形式")) {
        if (filled(p + "長さ_外周")) add(z.formWithLength);
      } else if (blank(p + "径_内周")) {
        if (filled(p + "長さ_内周") || filled(p + "材種_内周")) add(z.innerNoDiameter);
      } else if (blank(p + "長さ_内周")) {
        add(z.innerNoLength);
      }
    }
  }

  void marks() {
    if (blank("部位")) add("G10540");
    if (filled("階２") && Ary_Index(s().horizontalOrder, t("階１")) >= Ary_Index(s().horizontalOrder, t("階２")))
      add(Sheet::Second, "G20400");
    if (filled("参照記号")) {
      const std::string& member = t("参照部位");
      const int code = member == "FG" ? 3 : member == "FB" ? 4 : member == "G " ? 7 : member == "B " ? 8 : 0;
      if (code != 0 &&
          !ctx_.state.marks.Mark_Seek(code, Ary_Index(ctx_.state.storeys.horizontal, t("参照階")), t("参照記号"), 0, nullptr))
        add("G20410");
    }
  }

  // Diameters and counts of the main bars come together; a haunch is horizontal or vertical.
  void mainBars() {
    struct Bars {
      const char *row, *diameter, *noBars, *noDiameter;
    };
    for (const Bars& b : {Bars{"１", "主筋１径", "G10550", "G10130"}, Bars{"２", "主筋２径", "G20420", "G20070"}}) {
      bool any = false, anyLower = false;
      for (const auto& c : mainBarCounts(b.row))
        if (filled(c)) any = true, anyLower = anyLower || !thirdLayer(c);
      if (filled(b.diameter) && !any) add(b.noBars);
      if (blank(b.diameter) && anyLower) add(b.noDiameter);
    }
    if (filled("ハンチ長") && filled("ハンチ巾") == filled("ハンチ成")) add("G20430");
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  const shell::element_names::ElementNames& names_;
  bool bars_;
};

}  // namespace

namespace beam {

bool applies(Gate gate, const CheckSettings& s) {
  switch (gate) {
    case Gate::Always: return true;
    case Gate::Bars: return s.rebarMeasured == 1;
    case Gate::Concrete: return s.concreteMeasured == 1;
    case Gate::Formwork: return s.formworkMeasured == 1;
  }
  return false;
}

void checkField(const FieldRule& rule, const FieldRow& row, const CheckState& state,
                const shell::element_names::ElementNames& names, const std::function<void(Sheet, const char*)>& add) {
  const CheckSettings& s = state.settings;
  const std::string& f = row.text(rule.field);
  if (!applies(rule.gate, s) || isBlank(f)) return;
  const int width = rule.width > 0 ? rule.width : static_cast<int>(f.size());
  bool ok = true;
  switch (rule.pattern) {
    case Pattern::Number: ok = number(f, width); break;
    case Pattern::NumberOrZero: ok = f == rule.zero || number(f, width); break;
    case Pattern::OneOf: ok = Ary_Exists(rule.values, f); break;
    case Pattern::TrimmedOne: ok = trimmed(f) == "1"; break;
    case Pattern::Storey: ok = Ary_Exists(state.storeys.horizontal, f); break;
    case Pattern::Material: ok = Ary_Exists(s.materials, f); break;
    case Pattern::Concrete: ok = Ary_Exists(s.concretes, f); break;
    case Pattern::Formwork: ok = Ary_Exists(s.formworks, f); break;
    case Pattern::Diameter: ok = Ary_Exists(s.diameters, f); break;
    case Pattern::Fraction: ok = !Fld_FractionChk(f); break;
    case Pattern::ExtraLength:
      if (const char* code = extraLengthFault(f, rule)) add(rule.sheet, code);
      return;
    case Pattern::CutOffExtra:
      if (const char* code = cutOffExtraFault(f, rule)) add(rule.sheet, code);
      return;
    case Pattern::Anchorage:
      for (int n = anchorageFaults(f); n > 0; --n) add(rule.sheet, rule.code);
      return;
    case Pattern::WebAnchorage: ok = webAnchorageAccepted(f); break;
    case Pattern::Summary:
      if (!sameKindAs(names, f, 3)) add(rule.sheet, sameKindAs(names, f, 1) ? rule.code2 : rule.code);
      return;
    case Pattern::HalfPcSlab: ok = halfPcSlabAccepted(f); break;
  }
  if (!ok) add(rule.sheet, rule.code);
}

const std::vector<FieldRule>& beamListFieldRules() {
  static const std::vector<FieldRule> rules = [] {
    const Sheet G1 = Sheet::First, G2 = Sheet::Second;
    std::vector<FieldRule> r{
        {"部位", 2, Pattern::OneOf, "G10050", G1, Gate::Always, nullptr, kMembers},
        {"階１", 2, Pattern::Storey, "G10060", G1},
        {"階２", 2, Pattern::Storey, "G10070", G1},
        {"コンクリート強度", 1, Pattern::Concrete, "G10080", G1, Gate::Concrete},
        {"型枠種別", 1, Pattern::Formwork, "G10090", G1, Gate::Formwork},
        {"梁巾", 4, Pattern::Number, "G10100", G1},
        {"梁成", 4, Pattern::Number, "G10110", G1},
        {"集計部位", 2, Pattern::Summary, "G10570", G1, Gate::Always, "G10700"},
        {"主筋１材種", 1, Pattern::Material, "G10120", G1, Gate::Bars},
        {"主筋１径", 2, Pattern::Diameter, "G10130", G1, Gate::Bars},
    };
    auto counts = [&](const std::string& row, Sheet sheet, std::initializer_list<const char*> codes) {
      const auto fields = mainBarCounts(row);
      auto code = codes.begin();
      for (const auto& f : fields) r.push_back({f, 2, Pattern::Number, *code++, sheet, Gate::Bars});
    };
    counts("１", G1, {"G10140", "G10150", "G10610", "G10620", "G10160", "G10170", "G10180", "G10190", "G10630",
                      "G10640", "G10200", "G10210", "G10220", "G10230", "G10650", "G10660", "G10240", "G10250"});
    r.insert(r.end(), {
        {"腹筋１材種", 1, Pattern::Material, "G10260", G1, Gate::Bars},
        {"腹筋１径", 2, Pattern::Diameter, "G10270", G1, Gate::Bars},
        {"腹筋１本数", 2, Pattern::NumberOrZero, "G10280", G1, Gate::Bars, nullptr, {}, " 0"},
    });
    const std::vector<std::string> forms{"1", "2", "3", "4", "5", "6", "7", "9"};
    struct Zone {
      const char* name;
      std::array<const char*, 6> codes;
    };
    for (const Zone& z : {Zone{"外端", {"G10290", "G10300", "G10310", "G10320", "G10330", "G10580"}},
                          Zone{"中央", {"G10340", "G10350", "G10360", "G10370", "G10380", "G10590"}},
                          Zone{"内端", {"G10390", "G10400", "G10410", "G10420", "G10430", "G10600"}}}) {
      const std::string p = std::string("スター") + z.name;
      r.insert(r.end(), {
          {p + "材種", 1, Pattern::Material, z.codes[0], G1, Gate::Bars},
          {p + "径", 2, Pattern::Diameter, z.codes[1], G1, Gate::Bars},
          {p + "形式", 1, Pattern::OneOf, z.codes[2], G1, Gate::Bars, nullptr, forms},
          {p + "本数", 1, Pattern::Number, z.codes[3], G1, Gate::Bars},
          {p + "ピッチ", 3, Pattern::Number, z.codes[4], G1, Gate::Bars},
          {p + "長さ_外周", 5, Pattern::Number, z.codes[5], G1, Gate::Bars},
      });
    }
    r.insert(r.end(), {
        {"カットオフ上端", 4, Pattern::Fraction, "G10710", G1, Gate::Bars},
        {"カットオフ上端余長", 4, Pattern::ExtraLength, "G10716", G1, Gate::Bars, "G10717"},
        {"主筋定着上端", 4, Pattern::Anchorage, "G10719", G1, Gate::Bars},
        {"主筋定着上端余長", 4, Pattern::ExtraLength, "G10724", G1, Gate::Bars, "G10725"},
        {"腹筋定着", 4, Pattern::WebAnchorage, "G10721", G1, Gate::Bars},
        {"梁種別", 1, Pattern::OneOf, "G10711", G1, Gate::Always, nullptr, {"1", "2", "3", "4", "5"}},
        {"トップコン厚", 4, Pattern::Number, "G10713", G1},
        {"参照部位", 2, Pattern::OneOf, "G20010", G2, Gate::Always, nullptr, kMembers},
        {"参照階", 2, Pattern::Storey, "G20020", G2},
        {"ハンチ長", 4, Pattern::Number, "G20030", G2},
        {"ハンチ巾", 4, Pattern::Number, "G20040", G2},
        {"ハンチ成", 4, Pattern::Number, "G20050", G2},
        {"主筋２材種", 1, Pattern::Material, "G20060", G2, Gate::Bars},
        {"主筋２径", 2, Pattern::Diameter, "G20070", G2, Gate::Bars},
    });
    counts("２", G2, {"G20080", "G20090", "G20560", "G20570", "G20100", "G20110", "G20120", "G20130", "G20580",
                      "G20590", "G20140", "G20150", "G20160", "G20170", "G20600", "G20610", "G20180", "G20190"});
    r.insert(r.end(), {
        {"腹筋２材種", 1, Pattern::Material, "G20200", G2, Gate::Bars},
        {"腹筋２径", 2, Pattern::Diameter, "G20210", G2, Gate::Bars},
        {"腹筋２本数", 2, Pattern::NumberOrZero, "G20220", G2, Gate::Bars, nullptr, {}, " 0"},
    });
    for (const Zone& z : {Zone{"外端", {"G20470", "G20480", "G20490"}}, Zone{"中央", {"G20500", "G20510", "G20520"}},
                          Zone{"内端", {"G20530", "G20540", "G20550"}}}) {
      const std::string p = std::string("スター") + z.name;
      r.insert(r.end(), {
          {p + "材種_内周", 1, Pattern::Material, z.codes[0], G2, Gate::Bars},
          {p + "径_内周", 2, Pattern::Diameter, z.codes[1], G2, Gate::Bars},
          {p + "長さ_内周", 5, Pattern::Number, z.codes[2], G2, Gate::Bars},
      });
    }
    r.insert(r.end(), {
        // The width-stop bars lie on row G1 though their codes are of row G2.
        {"巾止材種", 1, Pattern::Material, "G20230", G1, Gate::Bars},
        {"巾止径", 2, Pattern::Diameter, "G20240", G1, Gate::Bars},
        {"巾止本数", 2, Pattern::NumberOrZero, "G20250", G1, Gate::Bars, nullptr, {}, " 0"},
        {"巾止ピッチ", 3, Pattern::Number, "G20260", G1, Gate::Bars},
        {"二段受材種", 1, Pattern::Material, "G20270", G2, Gate::Bars},
        {"二段受径", 2, Pattern::Diameter, "G20280", G2, Gate::Bars},
        {"二段受ピッチ", 3, Pattern::NumberOrZero, "G20300", G2, Gate::Bars, nullptr, {}, "  0"},
        {"カットオフ下端", 4, Pattern::Fraction, "G20620", G2, Gate::Bars},
        {"カットオフ下端余長", 4, Pattern::ExtraLength, "G20626", G2, Gate::Bars, "G20627"},
        {"主筋定着下端", 4, Pattern::Anchorage, "G20629", G2, Gate::Bars},
        {"主筋定着下端余長", 4, Pattern::ExtraLength, "G20633", G2, Gate::Bars, "G20634"},
        {"腹筋継手", 4, Pattern::WebAnchorage, "G20631", G2, Gate::Bars},
        {"記号印刷", 1, Pattern::TrimmedOne, "G20460", G2},
        {"ハンチ形状", 1, Pattern::TrimmedOne, "G20621", G2},
        {"水平ハンチ片側", 1, Pattern::TrimmedOne, "G20623", G2},
    });
    return r;
  }();
  return rules;
}

}  // namespace beam

void Hari_Check(CheckContext& ctx) {
  if (ctx.mode != 0 && ctx.mode != 1 && ctx.mode != 2 && ctx.mode != 4) return;
  Hari_List_Check(ctx);
  if (ctx.cancelled()) return;
  Sleeve_List_Check(ctx);
  if (ctx.cancelled() || !ctx.takeOffs()) return;
  Hari_Hiroi_Check(ctx);
}

void Hari_List_Check(CheckContext& ctx) {
  const auto rows = ctx.project.query("SELECT * FROM 梁リスト ORDER BY キー");
  if (rows.empty()) return;
  const auto names = projectElementNames(ctx.project);
  const auto last = platform::db::asInt(rows[rows.size() - 1]["キー"]);
  for (std::size_t n = 0; n < rows.size(); ++n) {
    ctx.Progress_Set(last > 0 ? static_cast<int>(static_cast<long long>(n + 1) * 100 / last / 3) : 101, kCaption);
    const FieldRow row(rows, rows[n]);
    ListRecord(ctx, row, names).run();
    if (ctx.cancelled()) break;
  }
}

}  // namespace estimator::checks
