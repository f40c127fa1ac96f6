#include <string>

#include "estimator/checks/beam_checks.h"
#include "estimator/checks/field_row.h"

namespace estimator::checks {

namespace {

char at(const std::string& s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }
bool digitIn(char c, char from, char to) { return c >= from && c <= to; }

// An anchorage or lap length: a length, a multiple of the diameter ("nnD") or a standard
// anchorage ("nSm" / "Sm", m 1 to 4), right-aligned in four characters.
bool anchorageAccepted(const std::string& f) {
  if (Fld_NumChkNonZero(f, static_cast<int>(f.size()))) return true;
  const std::size_t lead = f.find_first_not_of(' ');
  const std::size_t left = lead == std::string::npos ? 0 : f.size() - lead;
  const char c2 = at(f, 1), c3 = at(f, 2), c4 = at(f, 3);
  switch (left) {
    case 4: return Fld_NumChkNonZero(f.substr(0, 3), 3) && c4 == 'D';
    case 3: return (Fld_NumChkNonZero(f.substr(1, 2), 2) && c4 == 'D') || (digitIn(c2, '1', '9') && c3 == 'S' && digitIn(c4, '1', '4'));
    case 2: return (digitIn(c3, '1', '9') && c4 == 'D') || (c3 == 'S' && digitIn(c4, '1', '4'));
    default: return false;
  }
}

class SleeveRow {
 public:
  SleeveRow(CheckContext& ctx, const FieldRow& r) : ctx_(ctx), r_(r) {}

  void run() {
    fields();
    pairs();
  }

 private:
  const std::string& t(const std::string& f) const { return r_.text(f); }
  // A Null field counts as blank.
  bool filled(const std::string& f) const { return !isBlank(t(f)); }
  bool blank(const std::string& f) const { return isBlank(t(f)); }
  void add(const char* code) { ctx_.add(t("区分Ｇ５"), t("ＳＥＱ"), code); }
  const CheckSettings& s() const { return ctx_.state.settings; }

  bool number(const std::string& f) const { return Fld_NumChkNonZero(t(f), static_cast<int>(t(f).size())); }
  void numberField(const std::string& f, const char* code) {
    if (filled(f) && !number(f)) add(code);
  }
  void material(const std::string& f, const char* code) {
    if (filled(f) && !Ary_Exists(s().materials, t(f))) add(code);
  }
  void diameter(const std::string& f, const char* code) {
    if (filled(f) && !Ary_Exists(s().diameters, t(f))) add(code);
  }
  void anchorage(const std::string& f, const char* code) {
    if (filled(f) && !anchorageAccepted(t(f))) add(code);
  }

  void fields() {
    if (blank("記号")) add("G50020");
    if (blank("直径")) add("G50030");
    numberField("直径", "G50040");
    anchorage("斜筋定着長さ", "G50050");
    anchorage("横筋定着長さ", "G50060");
    struct Bars {
      const char* name;
      const char *material, *diameter, *count;
    };
    for (const Bars& b : {Bars{"斜筋", "G50070", "G50080", "G50090"}, Bars{"縦筋", "G50100", "G50110", "G50120"},
                          Bars{"横筋", "G50130", "G50140", "G50150"}}) {
      material(std::string(b.name) + "材種", b.material);
      diameter(std::string(b.name) + "径", b.diameter);
      numberField(std::string(b.name) + "本数", b.count);
    }
    struct Vertical {
      const char* name;
      const char *material, *diameter, *length, *count, *pitch;
    };
    for (const Vertical& v : {Vertical{"上縦筋", "G50160", "G50170", "G50180", "G50190", "G50200"},
                              Vertical{"下縦筋", "G50210", "G50220", "G50230", "G50240", "G50250"}}) {
      material(std::string(v.name) + "材種", v.material);
      diameter(std::string(v.name) + "径", v.diameter);
      numberField(std::string(v.name) + "長さ", v.length);
      numberField(std::string(v.name) + "本数", v.count);
      numberField(std::string(v.name) + "ピッチ", v.pitch);
    }
    static const char* const others[4][4] = {{"G50260", "G50270", "G50280", "G50290"},
                                             {"G50300", "G50310", "G50320", "G50330"},
                                             {"G50340", "G50350", "G50360", "G50370"},
                                             {"G50380", "G50390", "G50400", "G50410"}};
    for (int g = 0; g < 4; ++g) {
      const std::string p = "他筋" + std::string(kDigits[g]);
      material(p + "材種", others[g][0]);
      diameter(p + "径", others[g][1]);
      numberField(p + "長さ", others[g][2]);
      numberField(p + "本数", others[g][3]);
    }
    anchorage("継手長さ", "G50700");
    // Exterior-works codes start at 80.
    if (filled("集計外構") && (!number("集計外構") || std::stol(t("集計外構")) < 80)) add("G50710");
  }

  void pairs() {
    auto needs = [&](const std::string& given, const std::string& needed, const char* code) {
      if (filled(given) && blank(needed)) add(code);
    };
    needs("斜筋材種", "斜筋径", "G50420");
    needs("斜筋径", "斜筋本数", "G50440");
    needs("縦筋材種", "縦筋径", "G50450");
    needs("縦筋径", "縦筋本数", "G50460");
    needs("横筋材種", "横筋径", "G50470");
    needs("横筋径", "横筋本数", "G50490");
    // The upper and lower vertical bars go by count or by pitch, exactly one of the two.
    struct Vertical {
      const char *name, *noDiameter, *neither, *both;
    };
    for (const Vertical& v : {Vertical{"上縦筋", "G50500", "G50520", "G50530"}, Vertical{"下縦筋", "G50540", "G50560", "G50570"}}) {
      const std::string p = v.name;
      needs(p + "材種", p + "径", v.noDiameter);
      if (filled(p + "径") && blank(p + "本数") && blank(p + "ピッチ")) add(v.neither);
      if (filled(p + "本数") && filled(p + "ピッチ")) add(v.both);
    }
    static const char* const others[4][3] = {
        {"G50580", "G50590", "G50600"}, {"G50610", "G50620", "G50630"}, {"G50640", "G50650", "G50660"}, {"G50670", "G50680", "G50690"}};
    for (int g = 0; g < 4; ++g) {
      const std::string p = "他筋" + std::string(kDigits[g]);
      needs(p + "材種", p + "径", others[g][0]);
      needs(p + "径", p + "長さ", others[g][1]);
      needs(p + "径", p + "本数", others[g][2]);
    }
  }

  static constexpr const char* kDigits[4] = {"１", "２", "３", "４"};

  CheckContext& ctx_;
  const FieldRow& r_;
};

}  // namespace

void Sleeve_List_Check(CheckContext& ctx) {
  const auto rows = ctx.project.query("SELECT * FROM スリーブリスト ORDER BY キー");
  if (rows.empty()) return;
  const bool bars = ctx.state.settings.rebarMeasured == 1;
  const auto last = platform::db::asInt(rows[rows.size() - 1]["キー"]);
  for (std::size_t n = 0; n < rows.size(); ++n) {
    ctx.Progress_Set(last > 0 ? 66 + static_cast<int>(static_cast<long long>(n + 1) * 100 / last / 3) : 101, "梁チェック");
    if (bars) {
      const FieldRow row(rows, rows[n]);
      SleeveRow(ctx, row).run();
    }
    if (ctx.cancelled()) break;
  }
}

}  // namespace estimator::checks
