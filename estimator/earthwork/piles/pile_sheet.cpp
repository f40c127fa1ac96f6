/*
 * Turns the checked pile input into the rows of a pile sheet, in memory only. One Writer goes
 * through the take-off lines twice, first for a heading per line and then for a section with
 * concrete, head chipping, bars, spacers and excavation. Formulas are written as text, with each
 * number rounded before it goes in. While the sections are made, the concrete strengths and bar
 * kinds met are gathered, and the totals at the end collect the rows of each kind by the same
 * attribute text. Each line's listPosition must be set beforehand, and data that cannot give a row
 * ends the run with PileSheetStop.
 */
#include "estimator/earthwork/piles/pile_sheet.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "platform/text/sjis.h"

namespace estimator::earthwork::piles {

using namespace sheets;

namespace {

using shell::Marume;
using shell::Marume2;

// Rounds half up to maxDecimals, then drops trailing zeros down to minDecimals: with 1 and 2, 2
// gives "2.0" and 1.25 stays "1.25". maxDecimals must be at least 1, since the zeros are counted
// from the decimal point.
std::string formatted(double v, int minDecimals, int maxDecimals) {
  v = Marume(v, maxDecimals, shell::kRoundHalfUp);
  if (v == 0) v = 0;  // no "-0.0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", maxDecimals, v);
  std::string s = buf;
  const std::size_t point = s.find('.');
  while (s.size() - point - 1 > static_cast<std::size_t>(minDecimals) && s.back() == '0') s.pop_back();
  return s;
}

double r2(double x) { return Marume(x, 2, shell::kRoundHalfUp); }
double up(double x) { return Marume(x, 0, shell::kRoundUp); }
double cut(double x) { return Marume2(x, 0, shell::kRoundDown); }
std::string R(double x) { return format0_0h(r2(x)); }
std::string whole(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", x);
  return buf;
}

// Empty or non-numeric text counts as 0, so callers that divide by a field test it for 0 first.
double number(const std::string& s) { return shell::parseNumericText(s).value_or(0.0); }
double mm(const std::string& s) { return number(s) / 1000.0; }
// A length, or a multiple of the bar diameter ("40D"), in metres.
double byDiameter(const std::string& s, double diameter) {
  // "40D" with a 16 mm bar gives 40 * 16 / 1000 = 0.64 m, while a plain "700" is read as
  // millimetres and gives 0.7 m.
  if (!s.empty() && s.back() == 'D') return number(s.substr(0, s.size() - 1)) * diameter / 1000.0;
  return mm(s);
}

// Padded to n characters as the memo column counts them, in Shift-JIS bytes (a half-width kana
// takes one).
std::string padRight(const std::string& s, std::size_t n) {
  // Text already n wide or wider is returned whole, never cut.
  const std::size_t w = platform::text::byteLength(s);
  return w >= n ? s : s + std::string(n - w, ' ');
}
std::string padLeft(const std::string& s, std::size_t n) {
  const std::size_t w = platform::text::byteLength(s);
  return w >= n ? s : std::string(n - w, ' ') + s;
}

// Each concrete strength and each bar kind gets one letter in the totals, which limits both lists
// to 26 entries.
const char* const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t kLetterCount = 26;

// A kind is identified by grade and diameter together. The sort key pads the diameter to two
// places, so that 9 comes before 10 in text order.
struct BarKind {
  std::string grade, diameter, name;
  std::string sortKey() const { return grade + padLeft(diameter, 2); }
};

// Serves a single run: it keeps a reference to the input, which must outlive it, and run() moves
// the rows out.
class Writer {
 public:
  Writer(const PileInput& in, LossRates rates) : in_(in), rates_(rates) {}

  std::vector<SheetRow> run() {
    memo("場所打ちコンクリート杭");
    for (const TakeoffRecord& t : in_.lines) header(t);
    for (const TakeoffRecord& t : in_.lines) section(t);
    blank();
    memo("＜ロス率＞");
    // The two factors are named LC and LT here, and the total rows multiply by these names.
    lossRow("  コンクリートロス率", rates_.concrete, "=LC");
    lossRow("  鉄筋ロス率", rates_.rebar, "=LT");
    totals();
    return std::move(rows_);
  }

 private:
  // One take-off line joined with its pile record, lengths in metres. L is the whole pile and S
  // the shaft without a separate head; Ds is the shaft's diameter and Dt the one at the pile top.
  // The suffix multiplies a formula by the number of piles.
  struct Pile {
    const PileRecord* p;
    std::string shape, suffix, strength;
    double L, S, D1, D2, D3, Hh, Hy, Ht, Ds, Dt;
  };

  Pile measure(const TakeoffRecord& t) const {
    Pile m{};
    // The position counts from 1. For a line still at 0, at() throws instead of giving some other
    // pile.
    m.p = &in_.piles.at(static_cast<std::size_t>(t.listPosition - 1));
    const PileRecord& p = *m.p;
    m.shape = p[Shape];
    m.suffix = t.count.empty() || t.count == "1" ? "" : "*" + t.count;
    // Both levels are in millimetres and grow downwards: tip 21500 and top 1500 give 20 m.
    m.L = Marume((number(t.tip) - number(t.top)) / 1000.0, 4, shell::kRoundHalfUp);
    m.D1 = mm(p[Dia1]);
    m.D2 = mm(p[Dia2]);
    m.D3 = mm(p[Dia3]);
    m.Hh = mm(p[HeadHeight]);
    m.Hy = mm(p[Extra]);
    m.Ht = mm(t.top);
    // Shapes A and C have a head of their own diameter and height, which is taken off the shaft;
    // for the others the shaft is the full length.
    m.S = m.shape == "A" || m.shape == "C" ? m.L - m.Hh : m.L;
    m.Ds = m.shape.empty() ? m.D1 : m.D2;
    m.Dt = m.shape == "B" ? m.D2 : m.D1;
    m.strength = p[Strength].empty() ? in_.foundationConcrete : p[Strength];
    return m;
  }

  void header(const TakeoffRecord& t) {
    const Pile m = measure(t);
    const PileRecord& p = *m.p;
    std::string d1 = p[Dia1], d2 = p[Dia2], d3 = p[Dia3];
    std::string a = d1, b = d1, c = d1;
    // The three diameters run from head to foot; the empty shape repeats the first one.
    if (m.shape == "A") a = d1, b = d2, c = d2;
    else if (m.shape == "B") a = d2, b = d2, c = d3;
    else if (m.shape == "C") a = d1, b = d2, c = d3;
    memo("  P" + padRight(t.mark, 8) + " φ" + a + "～" + b + "～" + c);
    SheetRow r;
    r.memo = "    L=" + format0_0hh(r2(m.L));
    r.formula = t.count.empty() ? "1" : t.count;
    r.unit = "本";
    add(r);
  }

  void section(const TakeoffRecord& t) {
    const Pile m = measure(t);
    const PileRecord& p = *m.p;
    const std::string mark = "P" + padRight(t.mark, 8);
    blank();
    memo("  " + mark);
    // Must come before the excavation row below, which is joined from the terms this call leaves
    // in head_, shaft_ and bottom_.
    concrete(t, m);
    // Head chipping.
    blank();
    SheetRow chip;
    chip.memo = "    杭頭処理";
    chip.formula = R(m.Dt) + "*" + R(m.Dt) + "*0.785*" + R(m.Hy) + m.suffix;
    chip.attribute = "ﾊﾂﾘ";
    chip.unit = "m3";
    add(chip);
    bars(t, m);
    // Spacers.
    blank();
    if (!p[SpacerPitch].empty()) {
      // Four spacers per level are assumed when no number is given.
      const std::string perLevel = p[SpacerCount].empty() ? "4" : p[SpacerCount];
      const double pitch = mm(p[SpacerPitch]);
      if (pitch == 0) stop(t, "スペーサピッチ");
      SheetRow r;
      r.memo = "    スペーサー";
      // Levels are the gaps rounded up plus one: 20 m at a 3 m pitch gives 7 + 1 = 8, so "4*8" and
      // the suffix.
      r.formula = perLevel + "*" + whole(up(m.L / pitch) + 1) + m.suffix;
      r.attribute = "SP";
      r.unit = "か所";
      add(r);
    }
    // Excavation.
    blank();
    std::vector<std::string> terms;
    for (const std::string* term : {&head_, &shaft_, &bottom_})
      if (!term->empty()) terms.push_back(*term);
    std::string joined;
    for (const std::string& s : terms) joined += (joined.empty() ? "" : "+") + s;
    // Without the brackets the pile count would multiply only the last term: "(a+b)*3", not
    // "a+b*3".
    if (!m.suffix.empty() && terms.size() >= 2) joined = "(" + joined + ")";
    SheetRow x;
    x.memo = "    掘削量";
    x.attribute = "ｸｯｻｸ";
    x.unit = "m3";
    x.formula = joined + m.suffix;
    add(x);
    // Head and bottom terms are set for some shapes only, so leftovers would be added to the next
    // pile's excavation.
    head_.clear();
    shaft_.clear();
    bottom_.clear();
  }

  void concrete(const TakeoffRecord& t, const Pile& m) {
    const std::string name = conName(m.strength);
    // Strengths are listed once, in order of first use; a 27th would have no letter left and stops
    // the run.
    if (std::find(concreteKinds_.begin(), concreteKinds_.end(), m.strength) == concreteKinds_.end()) {
      if (concreteKinds_.size() == kLetterCount) stop(t, "コンクリート強度", "コンクリートの種類が26を超えます");
      concreteKinds_.push_back(m.strength);
    }
    memo("    コンクリート  " + name);
    const bool head = m.shape == "A" || m.shape == "C", bottom = m.shape == "B" || m.shape == "C";
    const auto part = [&](const char* title, const std::string& formula) {
      SheetRow r;
      r.memo = std::string("      ") + title;
      r.attribute = "CON" + m.strength;
      r.unit = "m3";
      r.formula = formula + m.suffix;
      return add(r);
    };
    // Row numbers from add() start at 1, so 0 means that no part has been written yet.
    int first = 0;
    if (head) {
      first = part("杭頭", R(m.D1) + "*" + R(m.D1) + "*0.785*" + R(m.Hh));
      // Excavation starts at level 0 rather than at the pile top, so the depth of the top is
      // added: a 2 m head whose top is at 1.5 m is dug for 3.5 m.
      head_ = R(m.D1) + "*" + R(m.D1) + "*0.785*" + R(m.Hh + m.Ht);
    }
    const int shaftRow = part("杭脚", R(m.Ds) + "*" + R(m.Ds) + "*0.785*" + R(m.S));
    if (!first) first = shaftRow;
    // Shapes with a head already have the top's depth in the head term, so their shaft adds only
    // S. The empty shape takes the tip's depth directly, and B adds the top's depth to S.
    const double E = m.shape.empty() ? mm(t.tip) : m.shape == "B" ? m.S + r2(m.Ht) : m.S;
    shaft_ = R(m.Ds) + "*" + R(m.Ds) + "*0.785*" + R(E);
    if (bottom) {
      const PileRecord& p = *m.p;
      // The shaft term already runs to the tip, so only the ring outside it is added, with the
      // first bottom height counted by half. D2 1.2, D3 1.8 and heights of 1000 and 500 give
      // "1.8*0.785*1.0".
      bottom_ = R(m.D3 * m.D3 - m.D2 * m.D2) + "*0.785*" + R(number(p[Bottom1]) / 2000.0 + number(p[Bottom2]) / 1000.0);
      part("杭底", bottom_);
    }
    const int extra = part("余盛", format0_0hh(m.Dt) + "*" + R(m.Dt) + "*0.785*" + R(m.Hy));
    SheetRow sum;
    sum.memo = std::string(16, ' ') + "（計）";
    sum.unit = "m3";
    // The sum spans the rows from the first part to 余盛, so no other row may be put between them.
    sum.from = std::to_string(first);
    sum.to = std::to_string(extra);
    add(sum);
  }

  void bars(const TakeoffRecord& t, const Pile& m) {
    const PileRecord& p = *m.p;
    blank();
    memo("    鉄筋");
    const bool head = m.shape == "A" || m.shape == "C";
    memo("      主筋");
    if (head && !p[MainHeadDia].empty()) {
      const double base = m.Hh + r2(byDiameter(p[MainHeadAnchor], number(p[MainHeadDia])));
      barRow(t, m, p[MainHeadGrade], p[MainHeadDia], R(base + laps(base, p[MainHeadDia], p)) + "*" + countOf(p[MainHeadCount]));
    }
    if (!p[MainFootDia].empty()) {
      // Shapes without a head take the anchorage from the head field, not from the foot field.
      const std::string& anchor = head ? p[MainFootAnchor] : p[MainHeadAnchor];
      const double base = r2(r2(byDiameter(anchor, number(p[MainFootDia]))) + m.S);
      barRow(t, m, p[MainFootGrade], p[MainFootDia], R(base + laps(base, p[MainFootDia], p)) + "*" + countOf(p[MainFootCount]));
    }
    memo("      フープ筋");
    if (head && !p[HoopHeadDia].empty()) hoop(t, m, HoopHeadGrade, m.D1, m.Hh, false);
    if (!p[HoopFootDia].empty()) hoop(t, m, HoopFootGrade, m.Ds, m.S, false);
    memo("      補強フープ筋");
    if (!p[HoopExtraDia].empty()) hoop(t, m, HoopExtraGrade, m.Ds, m.L, true);
    for (int g = 0; g < 4; ++g) {
      // Each group is four consecutive fields: grade, diameter, length and count. A group without
      // a diameter is skipped.
      const int f = Other1Grade + 4 * g;
      if (p[f + 1].empty()) continue;
      if (g == 0) memo("      その他鉄筋");
      const double base = r2(mm(p[f + 2]));
      barRow(t, m, p[f], p[f + 1], format0_0h(base + laps(base, p[f + 1], p)) + "*" + countOf(p[f + 3]));
    }
  }

  static std::string countOf(const std::string& c) { return c.empty() ? "1" : c; }

  double stock(const std::string& diameter) const {
    // A bar exactly at the small-diameter limit still uses the short stock length.
    return number(diameter) > in_.smallDiameter ? in_.longStock : in_.shortStock;
  }
  double lap(const std::string& diameter, const PileRecord& p) const { return r2(byDiameter(p[Lap], number(diameter))); }
  // One lap is added per full stock length: 20.64 m of 16 mm bar in 7 m stock gives 2 laps, at 40D
  // 2 * 0.64 = 1.28 m.
  double laps(double base, const std::string& diameter, const PileRecord& p) const {
    return cut(base / stock(diameter)) * lap(diameter, p);
  }

  // Relies on diameter and pitch following the grade field in the enum.
  void hoop(const TakeoffRecord& t, const Pile& m, int gradeField, double ring, double height, bool reinforcing) {
    const PileRecord& p = *m.p;
    const std::string& dia = p[gradeField + 1];
    double pitch = r2(mm(p[gradeField + 2]));
    // A pitch of 0 cannot be divided by. Ordinary hoops stop the run, while reinforcing hoops fall
    // back to 1 m.
    if (pitch == 0) {
      if (!reinforcing) stop(t, pileFieldColumn(gradeField + 2));
      pitch = 1;
    }
    // A 1.2 m ring is 3.768 m round and fits a 6 m bar, so no lap is written; a 2.0 m ring needs
    // 6.28 m and gets one.
    const double lapLength = cut(ring * 3.14 / stock(dia)) * lap(dia, p);
    std::string f = lapLength != 0 ? "(" + R(ring) + "*3.14+" + format0_0h(lap(dia, p)) + ")*" : R(ring) + "*3.14*";
    f += whole(up(height / pitch) + 1);
    barRow(t, m, p[gradeField], dia, f);
  }

  // A bar row; the formula gets the line's count suffix.
  void barRow(const TakeoffRecord& t, const Pile& m, std::string grade, const std::string& dia, const std::string& formula) {
    if (grade.empty()) {
      // A bar without a grade takes the one set for its concrete strength and diameter; the key
      // must be built just as loadPileInput builds it.
      const auto it = in_.materials.find(m.strength + "\t" + dia);
      grade = it == in_.materials.end() ? "" : it->second;
    }
    auto kind = std::find_if(barKinds_.begin(), barKinds_.end(),
                             [&](const BarKind& k) { return k.grade == grade && k.diameter == dia; });
    if (kind == barKinds_.end()) {
      if (barKinds_.size() == kLetterCount) stop(t, "材種", "鉄筋の種類が26を超えます");
      // Tested when a kind first appears, so that totals() has a unit weight to write for every
      // kind.
      if (weight(grade, dia).empty())
        stop(t, "材種", "物件単重に材種 " + grade + " 径 " + dia + " の重量がありません");
      barKinds_.push_back({grade, dia, tekkinName(grade)});
      kind = barKinds_.end() - 1;
    }
    SheetRow r;
    r.memo = std::string(8, ' ') + "(" + kind->name + ") " + prefix() + dia;
    // The attribute has "D" even in an international project, where only the memo shows "T";
    // totals() collects by this exact text.
    r.attribute = grade + "D" + dia;
    r.unit = "ｍ";
    r.formula = formula + m.suffix;
    add(r);
  }

  void lossRow(const char* title, int rate, const char* symbol) {
    SheetRow r;
    r.memo = title;
    // A rate of 3 percent becomes the factor "1.03".
    r.formula = format0_00(Marume((rate + 100) / 100.0, 2, shell::kRoundHalfUp));
    r.symbol = symbol;
    add(r);
  }

  void totals() {
    std::vector<std::string> concrete = concreteKinds_;
    std::sort(concrete.begin(), concrete.end());
    std::vector<BarKind> kinds = barKinds_;
    // Letters are given after sorting, so they follow grade and diameter, not the order of the
    // piles.
    std::stable_sort(kinds.begin(), kinds.end(), [](const BarKind& a, const BarKind& b) { return a.sortKey() < b.sortKey(); });
    blank();
    memo("＜杭集計＞");
    memo("コンクリート");
    for (std::size_t i = 0; i < concrete.size(); ++i) {
      const std::string X(1, kLetters[i]);
      collect("CON" + concrete[i], "m3");
      // Must directly follow its collect row, since it names the result of the row just before it.
      symbolRow("=C" + X);
      SheetRow r;
      r.memo = "  " + conName(concrete[i]);
      r.formula = "C" + X + "*LC";
      r.unit = "m3";
      r.account = 31;
      add(r);
    }
    blank();
    memo("杭頭処理");
    collect("ﾊﾂﾘ", "m3", 31);
    blank();
    memo("異形鉄筋");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const std::string X(1, kLetters[i]);
      collect(kinds[i].grade + "D" + kinds[i].diameter, "ｍ");
      symbolRow("=T" + X);
      SheetRow r;
      r.memo = "  (" + kinds[i].name + ") " + prefix() + kinds[i].diameter;
      // Metres times the unit weight, over 1000, give tonnes, and LT adds the loss.
      r.formula = "T" + X + "*" + weight(kinds[i].grade, kinds[i].diameter) + "/1000*LT";
      r.unit = "ｔ";
      r.account = 31;
      add(r);
    }
    blank();
    memo("スペーサー");
    collect("SP", "か所", 31);
    blank();
    memo("掘削量");
    collect("ｸｯｻｸ", "m3", 31);
  }

  void collect(const std::string& attribute, const char* unit, int account = 0) {
    SheetRow r;
    r.attribute = attribute;
    r.symbol = "->";
    r.unit = unit;
    r.account = account;
    add(r);
  }
  void symbolRow(const std::string& symbol) {
    SheetRow r;
    r.symbol = symbol;
    // The size before the add is the number of the last row: with 40 rows written, the new row 41
    // points at 40.
    r.from = r.to = std::to_string(rows_.size());
    add(r);
  }

  // The first matching entry counts; an entry with a blank weight reads the same as none at all.
  std::string weight(const std::string& grade, const std::string& dia) const {
    for (const UnitWeight& w : in_.weights)
      if (w.grade == grade && w.diameter == dia) return w.weight;
    return {};
  }
  std::string conName(const std::string& strength) const {
    const auto it = in_.strengthNames.find(strength);
    return it == in_.strengthNames.end() ? "" : it->second;
  }
  std::string tekkinName(const std::string& grade) const {
    const auto it = in_.gradeNames.find(grade);
    return it == in_.gradeNames.end() ? "" : it->second;
  }
  std::string prefix() const { return in_.international ? "T" : "D"; }

  // The exception drops the rows made so far, and Kui_Create passes its text on as the run's
  // message.
  [[noreturn]] void stop(const TakeoffRecord& t, const std::string& field, const std::string& why = "値が0です") const {
    throw PileSheetStop("杭データを作成できません: 記号 " + shell::trimSpaces(t.mark) + " の " + field + " (" + why + ")");
  }

  void memo(const std::string& text) {
    SheetRow r;
    r.memo = text;
    add(r);
  }
  void blank() { add(SheetRow{}); }
  // Every row passes through here, and the result is its number counted from 1.
  int add(SheetRow r) {
    // Counted in characters, as the sheet's formula column.
    std::size_t chars = 0;
    // Skips UTF-8 continuation bytes, so a multi-byte character counts once. Exactly 70 characters
    // still fit; a longer formula is replaced as a whole.
    for (unsigned char c : r.formula) chars += (c & 0xC0) != 0x80;
    if (chars > 70) r.formula = kFormulaOverflow;
    r.pageBreak = 0;
    rows_.push_back(std::move(r));
    return static_cast<int>(rows_.size());
  }

  const PileInput& in_;
  LossRates rates_;
  std::vector<SheetRow> rows_;
  std::vector<std::string> concreteKinds_;
  std::vector<BarKind> barKinds_;
  std::string head_, shaft_, bottom_;
};

}  // namespace

std::string format0_0h(double v) { return formatted(v, 1, 2); }
std::string format0_0hh(double v) { return formatted(v, 1, 3); }
std::string format0_00(double v) { return formatted(v, 2, 2); }

std::vector<SheetRow> pileSheetRows(const PileInput& in, LossRates rates) { return Writer(in, rates).run(); }

}  // namespace estimator::earthwork::piles
