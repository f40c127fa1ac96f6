/*
 * Checks pile records and take-off lines and stores what it finds as a list of coded errors.
 * checkPileInput runs one Checker over the piles and then the lines, collecting a code and a
 * 1-based position for each finding. writePileCheck replaces the stored list with these and
 * renumbers both source tables in one transaction. Many of the rules sit in tables of fields and
 * codes that shared methods walk through. The check also changes its input: it sets the list
 * position of each take-off line.
 */
#include "estimator/earthwork/piles/pile_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::earthwork::piles {

namespace {

using Value = platform::db::Value;

// Shapes as bits, so a rule names the shapes it holds for.
enum : unsigned { kStraight = 1, kA = 2, kB = 4, kC = 8, kOther = 16 };
constexpr unsigned kAll = kStraight | kA | kB | kC | kOther;

// An empty shape means a straight pile. Unknown text gets a bit of its own, so the rules tied to
// the four known shapes pass it by.
unsigned shapeBit(const std::string& shape) {
  if (shape.empty()) return kStraight;
  if (shape == "A") return kA;
  if (shape == "B") return kB;
  if (shape == "C") return kC;
  return kOther;
}

// One size field with the shapes that must fill it and the shapes that must leave it blank. A null
// codeBlank is fine only while the blank mask is 0, because add builds a string from the code.
struct Dimension {
  int field;
  unsigned required, blank;
  const char *codeRequired, *codeBlank, *codePositive;
};

// Which shape has which dimension.
const Dimension kDimensions[] = {
    {Dia1, kStraight | kA | kC, kB, "P10040", "P10050", "P10060"},
    {Dia2, kA | kB | kC, kStraight, "P10070", "P10080", "P10090"},
    {Dia3, kB | kC, kStraight | kA, "P10100", "P10110", "P10120"},
    {HeadHeight, kA | kC, kStraight | kB, "P10130", "P10140", "P10150"},
    {Bottom1, kB | kC, kStraight | kA, "P10160", "P10170", "P10180"},
    {Bottom2, kB | kC, kStraight | kA, "P10190", "P10200", "P10210"},
    {Extra, kAll, 0, "P10220", nullptr, "P10230"},
};

// A grade, a diameter and a third field (count or pitch). The head groups belong to shapes A
// and C only: a straight pile or shape B may not fill them ("not allowed" codes).
struct BarGroup {
  // Indexes into a PileRecord. In the codes below, MissGrade means this field is empty although
  // the grade is filled; MissDia and MissThird follow the same pattern. The NotAllowed codes may
  // be null only where headOnly is false.
  int grade, dia, third;
  bool headOnly;
  const char *gradeNotAllowed, *gradeCode;
  const char *diaNotAllowed, *diaCode, *diaMissGrade, *diaMissThird;
  const char *thirdNotAllowed, *thirdValue, *thirdMissGrade, *thirdMissDia;
};

const BarGroup kMainHead{MainHeadGrade, MainHeadDia, MainHeadCount, true, "P10240", "P10250", "P10260", "P10290",
                         "P10270", "P10280", "P10300", "P10330", "P10310", "P10320"};
const BarGroup kMainFoot{MainFootGrade, MainFootDia, MainFootCount, false, nullptr, "P10350", nullptr, "P10380",
                         "P10360", "P10370", nullptr, "P10410", "P10390", "P10400"};
const BarGroup kHoopHead{HoopHeadGrade, HoopHeadDia, HoopHeadPitch, true, "P10440", "P10450", "P10460", "P10490",
                         "P10470", "P10480", "P10500", "P10530", "P10510", "P10520"};
const BarGroup kHoopFoot{HoopFootGrade, HoopFootDia, HoopFootPitch, false, nullptr, "P10540", nullptr, "P10570",
                         "P10550", "P10560", nullptr, "P10600", "P10580", "P10590"};
const BarGroup kHoopExtra{HoopExtraGrade, HoopExtraDia, HoopExtraPitch, false, nullptr, "P10610", nullptr, "P10640",
                          "P10620", "P10630", nullptr, "P10650", "P11240", "P11250"};

// The other bars: grade, diameter, length, count; codes from the group's base number.
const int kOtherBase[4] = {10700, 10830, 10960, 11090};
// The first of four neighbouring fields; other reads the diameter, length and count at the next
// three indexes, so their order in the record matters.
const int kOtherFirst[4] = {Other1Grade, Other2Grade, Other3Grade, Other4Grade};

std::string code(int n) { return "P" + std::to_string(n); }

bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Holds references to the caller's input and result list, so it must not outlive them. pile and
// line set pos_ first, and both add overloads stamp it on the finding.
class Checker {
 public:
  Checker(PileInput& in, std::vector<PileFinding>& out) : in_(in), out_(out) {}

  void pile(int pos, const PileRecord& p) {
    pos_ = pos;
    const unsigned shape = shapeBit(p[Shape]);
    // Mark and shape.
    if (shell::isBlankText(p[Mark]))
      add("P10020");
    else
      for (std::size_t j = 0; j < in_.piles.size(); ++j)
        if (static_cast<int>(j) + 1 != pos && in_.piles[j][Mark] == p[Mark]) {
          // One finding per pile, however many others share the mark: the same mark at positions
          // 1, 3 and 5 gives three findings, one at each.
          add("P10010");
          break;
        }
    if (shape == kOther) add("P10030");
    // At most one finding per dimension: missing, then not allowed, then not a positive number.
    for (const Dimension& d : kDimensions) {
      const std::string& v = p[d.field];
      if ((d.required & shape) && v.empty())
        add(d.codeRequired);
      else if ((d.blank & shape) && !v.empty())
        add(d.codeBlank);
      else if (!v.empty() && !positiveNumber(v))
        add(d.codePositive);
    }
    group(p, shape, kMainHead);
    if (!lengthOrMultiple(p[MainHeadAnchor])) add("P10340");
    group(p, shape, kMainFoot);
    const std::string& footAnchor = p[MainFootAnchor];
    // Shapes A and C need the foot anchor, straight piles and shape B must leave it blank, and an
    // unknown shape is not tested here.
    if (shape & (kA | kC)) {
      if (footAnchor.empty() || !lengthOrMultiple(footAnchor)) add("P10430");
    } else if ((shape & (kStraight | kB)) && !footAnchor.empty()) {
      add("P10420");
    }
    group(p, shape, kHoopHead);
    group(p, shape, kHoopFoot);
    group(p, shape, kHoopExtra);
    // Spacers: both or neither.
    if (!p[SpacerCount].empty() && !positiveNumber(p[SpacerCount])) add("P10670");
    if (p[SpacerCount].empty() && !p[SpacerPitch].empty()) add("P10660");
    if (!p[SpacerPitch].empty() && !positiveNumber(p[SpacerPitch])) add("P10690");
    if (p[SpacerPitch].empty() && !p[SpacerCount].empty()) add("P10680");
    for (int g = 0; g < 4; ++g) other(p, kOtherFirst[g], kOtherBase[g]);
    if (!p[Lap].empty() && !lengthOrMultiple(p[Lap])) add("P11220");
    if (!p[Strength].empty() && !contains(in_.strengths, p[Strength])) add("P11230");
  }

  // Resolves the mark to its 1-based place in the pile list, the first match winning. The position
  // is reset beforehand, so 0 remains when the mark is blank or unknown; both cases share one
  // code.
  void line(int pos, TakeoffRecord& t) {
    pos_ = pos;
    t.listPosition = 0;
    if (shell::isBlankText(t.mark)) {
      add("P90020");
    } else {
      for (std::size_t j = 0; j < in_.piles.size(); ++j)
        if (in_.piles[j][Mark] == t.mark) {
          t.listPosition = static_cast<int>(j) + 1;
          break;
        }
      if (t.listPosition == 0) add("P90020");
    }
    if (t.tip.empty())
      add("P90030");
    else if (!positiveNumber(t.tip))
      add("P90040");
    if (t.top.empty())
      add("P90050");
    else if (!positiveNumber(t.top))
      add("P90060");
    if (t.count.empty())
      add("P90070");
    else if (!positiveNumber(t.count))
      add("P90080");
    // A top below the tip would give a negative pile in every formula of the sheet.
    if (positiveNumber(t.tip) && positiveNumber(t.top) &&
        *shell::parseNumericText(t.top) > *shell::parseNumericText(t.tip))
      add("P90090");
  }

 private:
  void add(const char* c) { out_.push_back({c, pos_}); }

  bool validDiameter(const std::string& d) const {
    return contains(in_.international ? internationalDiameters() : standardDiameters(), d);
  }

  // Each of the three fields gives at most one finding. Once one is filled, an empty diameter or
  // third field is reported, but an empty grade is not. For kMainFoot with only the grade filled,
  // and that grade in the list, the result is P10360 for the diameter and P10390 for the count.
  void group(const PileRecord& p, unsigned shape, const BarGroup& g) {
    const std::string &grade = p[g.grade], &dia = p[g.dia], &third = p[g.third];
    const bool refused = g.headOnly && (shape & (kStraight | kB));
    // With an unknown shape, a head group's grade is neither refused nor looked up, while its
    // diameter and third field are still checked.
    const bool gradeTested = !g.headOnly || (shape & (kA | kC));
    if (refused && !grade.empty())
      add(g.gradeNotAllowed);
    else if (gradeTested && !grade.empty() && !contains(in_.grades, grade))
      add(g.gradeCode);
    if (refused && !dia.empty())
      add(g.diaNotAllowed);
    else if (!dia.empty()) {
      if (!validDiameter(dia)) add(g.diaCode);
    } else if (!grade.empty())
      add(g.diaMissGrade);
    else if (!third.empty())
      add(g.diaMissThird);
    if (refused && !third.empty())
      add(g.thirdNotAllowed);
    else if (!third.empty()) {
      if (!positiveNumber(third)) add(g.thirdValue);
    } else if (!grade.empty())
      add(g.thirdMissGrade);
    else if (!dia.empty())
      add(g.thirdMissDia);
  }

  // Codes are offsets from the base: 0 for the grade, 10 to 40 for the diameter, 50 to 80 for the
  // length, 90 to 120 for the count. The bases lie 130 apart, so the groups do not collide. With
  // base 10700 and only a valid length filled, the findings are P10720 and P10810.
  void other(const PileRecord& p, int first, int b) {
    const std::string &grade = p[first], &dia = p[first + 1], &len = p[first + 2], &count = p[first + 3];
    if (!grade.empty() && !contains(in_.grades, grade)) add(b);
    if (!dia.empty()) {
      if (!validDiameter(dia)) add(b + 40);
    } else if (!grade.empty())
      add(b + 10);
    else if (!len.empty())
      add(b + 20);
    else if (!count.empty())
      add(b + 30);
    if (!len.empty()) {
      if (!positiveNumber(len)) add(b + 80);
    } else if (!grade.empty())
      add(b + 50);
    else if (!dia.empty())
      add(b + 60);
    else if (!count.empty())
      add(b + 70);
    if (!count.empty()) {
      if (!positiveNumber(count)) add(b + 120);
    } else if (!grade.empty())
      add(b + 90);
    else if (!dia.empty())
      add(b + 100);
    else if (!len.empty())
      add(b + 110);
  }
  void add(int n) { out_.push_back({code(n), pos_}); }

  PileInput& in_;
  std::vector<PileFinding>& out_;
  int pos_ = 0;
};

// Pads on the left so that text order follows number order: with width 4, 9 sorts before 12.
// Longer text is returned uncut.
std::string rightAligned(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

}  // namespace

// The test is on the rounded value: 0.5 rounds to 0 and is refused, 0.6 rounds to 1 and passes.
bool positiveNumber(std::string_view s) {
  const auto v = shell::parseNumericText(s);
  if (!v) return false;
  // A whole number rounded half to even, as a 32-bit count; beyond it is no count at all.
  const double r = std::nearbyint(*v);
  return r >= 1 && r <= std::numeric_limits<std::int32_t>::max();
}

// Drops one trailing capital D before the number test, so "40D" is judged as "40".
bool lengthOrMultiple(std::string_view s) {
  if (!s.empty() && s.back() == 'D') s.remove_suffix(1);
  return positiveNumber(s);
}

bool diameterCode(std::string_view c) {
  // These are the diaCode values of the five bar groups and base + 40 of the four other groups,
  // such as 10700 + 40. A changed diameter code must be changed here too, or its remedy text will
  // not switch for international input.
  static const char* const kCodes[] = {"P10290", "P10380", "P10490", "P10570", "P10640",
                                       "P10740", "P10870", "P11000", "P11130"};
  return std::any_of(std::begin(kCodes), std::end(kCodes), [&](const char* k) { return c == k; });
}

std::vector<PileFinding> checkPileInput(PileInput& in) {
  std::vector<PileFinding> out;
  Checker c(in, out);
  for (std::size_t i = 0; i < in.piles.size(); ++i) c.pile(static_cast<int>(i) + 1, in.piles[i]);
  for (std::size_t j = 0; j < in.lines.size(); ++j) c.line(static_cast<int>(j) + 1, in.lines[j]);
  return out;
}

void Kui_ErrWrite(platform::db::Connection& project, const PileInput& in, const PileFinding& finding) {
  const checks::ErrorDefinition* d = in.definitions.find(finding.code);
  const checks::ErrorDefinition none;
  // A code without a definition is still written, with the default definition's texts, so no
  // finding is lost.
  if (!d) d = &none;
  // The first two characters separate the sources: P10290 gives "P1" and sort "1" for piles,
  // P90040 gives "P9" and sort "2" for take-off lines.
  const std::string category = finding.code.substr(0, 2);
  const std::string remedy = in.international && diameterCode(finding.code) ? std::string(kInternationalRemedy) : d->remedy;
  project.exec(
      "INSERT INTO 杭エラーリスト (区分, SEQ, エラーNO, チェック, レベル, カラム, メッセージ, 対処, 項目名, ソート) "
      "VALUES (?1, ?2, ?3, ' ', ?4, ?5, ?6, ?7, ?8, ?9)",
      {Value(category), Value(rightAligned(std::to_string(finding.position), 4)), Value(finding.code), Value(d->level),
       Value(d->columns), Value(d->message), Value(remedy), Value(d->item), Value(std::string(category == "P1" ? "1" : "2"))});
}

void Kui_SeqSet(platform::db::Connection& project, std::string_view table, int n) {
  // The table is one of two fixed names, never input.
  const char* sql = table == kPileListTable ? "UPDATE 杭リスト SET ＳＥＱ = ?1 WHERE キー = ?2"
                                            : "UPDATE 杭拾い SET ＳＥＱ = ?1 WHERE キー = ?2";
  // The number serves both as the text stored and as the key looked up, so a row is numbered only
  // if its キー equals its position; otherwise the UPDATE changes nothing.
  project.exec(sql, {Value(std::to_string(n)), Value(static_cast<std::int64_t>(n))});
}

std::vector<PileFinding> writePileCheck(platform::db::Connection& project, PileInput& in) {
  // The check runs before the transaction, as it needs no database. If a later write fails, the
  // previous error list and numbering stay, but the list positions set in the input remain
  // changed.
  const std::vector<PileFinding> findings = checkPileInput(in);
  platform::db::TransactionScope tx(project);
  project.exec("DELETE FROM 杭エラーリスト");
  for (const PileFinding& f : findings) Kui_ErrWrite(project, in, f);
  for (std::size_t i = 1; i <= in.piles.size(); ++i) Kui_SeqSet(project, kPileListTable, static_cast<int>(i));
  for (std::size_t j = 1; j <= in.lines.size(); ++j) Kui_SeqSet(project, kPileTakeoffTable, static_cast<int>(j));
  tx.commit();
  return findings;
}

}  // namespace estimator::earthwork::piles
