/*
 * Builds the heading and bar cells of build-out records and works out how many joints each bar
 * needs. addBarItem takes the next record of the bar lane, fills it, and lets Fukashi_BarLen
 * derive the lap and joint texts from length, anchorage and stock length. When that returns true,
 * the count waits in state.jointCount and must be used before the next bar overwrites it;
 * ZA_NewBarRow then puts it on the following record.
 */
#include "estimator/plan_link/import/thickening_bars.h"

#include <cmath>

#include "estimator/plan_link/export/section_records.h"
#include "estimator/plan_link/import/take_off_rows.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::kRoundHalfUp;
using shell::Marume;
using shell::Mid_B;

namespace {

std::string rightIn3(long long n) {
  std::string t = std::to_string(n);
  return t.size() >= 3 ? t : std::string(3 - t.size(), ' ') + t;
}

}  // namespace

float Teityaku_S(const ThickeningTables& tables, std::string_view ruleText, int diameter, std::string_view strength,
                 std::string_view grade) {
  // Everything before the last two characters is the multiplier: "2S3" gives k = 2 and setting 3,
  // while "S1" has no multiplier and gives k = 1.
  const std::string head = ruleText.size() > 2 ? std::string(ruleText.substr(0, ruleText.size() - 2)) : std::string();
  const double k = shell::isBlankText(head) ? 1.0 : std::nearbyint(leadingValue(head));
  const shell::lookups::TeichakuEntry* entry = tables.Gaiyou4_Seek(strength, grade);
  if (!entry || ruleText.empty()) return 0.0f;
  const char j = ruleText.back();
  if (j < '1' || j > '4') return 0.0f;
  return static_cast<float>(shell::lookups::settingLength(entry->settings[static_cast<std::size_t>(j - '1')], diameter, k,
                                                          shell::lookups::SettingArithmetic::MillimetreDouble));
}

bool Fukashi_BarLen(ThickeningState& state, std::string_view diameter, double lengthMm, std::string_view anchorage,
                    std::string& lap, std::string& joints, std::string_view floor, std::string_view kind,
                    std::string_view defaultLap, int jointFlag) {
  // Returns before lap and joints are touched, so the caller's initial texts remain.
  if (shell::isBlankText(diameter)) return false;
  const ThickeningTables& t = state.tables;
  const int d = static_cast<int>(leadingValue(shell::trimSpaces(diameter)));
  std::string ruleText = shell::trimSpaces(anchorage);
  // Padding on the left brings short texts into fixed positions: "40D" becomes " 40D" with D in
  // fourth place, and "S1" becomes "  S1" with S in third. The tests below depend on this.
  if (ruleText.size() < 4) ruleText.insert(0, 4 - ruleText.size(), ' ');

  double a = 0;
  if (Mid_B(ruleText, 4, 1) == "D") {
    // For "40D" and diameter 22 this is 40 × 22 / 1000 = 0.88 m.
    a = Marume(leadingValue(Mid_B(ruleText, 1, 3)) * d / 1000.0, 2, kRoundHalfUp);
  } else if (Mid_B(ruleText, 3, 1) != "S") {
    // Text that is no number adds no anchorage, since a stays 0.
    if (const auto mm = shell::parseNumericText(ruleText)) a = Marume(*mm / 1000.0, 2, kRoundHalfUp);
  } else {
    int key = 0;
    std::string strength;
    if (shell::trimSpaces(kind) == "G") t.Kai_SeekH(floor, key, strength);
    else t.Kai_SeekV(floor, key, strength);
    a = Teityaku_S(t, ruleText, d, strength, t.Zaisyu_Seek(strength, d));
  }
  const double total = Marume(lengthMm / 1000.0, 2, kRoundHalfUp) + a;

  const double stock = d > t.smallDiameter ? t.largeStock : t.smallStock;
  long long j = 0;
  // Each full stock length within the total counts as one joint: 12.88 m against a stock length of
  // 6 m gives 2. Without a positive stock length the diameter is noted in the state and the bar
  // gets no joints.
  if (stock > 0) j = static_cast<long long>(shell::Marume2(total / stock, 0, shell::kRoundDown));
  else state.noStockDiameters.insert(d);

  if (jointFlag != 1 || d <= 18) {
    // Joints are written in tenths, so 2 joints read " 20".
    joints = j > 0 ? rightIn3(j * 10) : "    ";
    lap = j == 0 ? "    " : shell::isBlankText(defaultLap) ? "  S1" : std::string(defaultLap);
    return false;
  }
  state.jointCount = j > 0 ? rightIn3(j * 10) : "   ";
  lap = joints = "   ";
  return j > 0;
}

// The argument previous must not be the same record as row, because the bar cells are blanked
// before the diameter, count and places are copied over.
void ZA_NewBarRow(ZaRow& row, const ZaRow& previous, std::int64_t n, const std::string& jointCount) {
  row.key = n;
  const auto& cols = zaColumns();
  const auto blank = [&](int i) {
    row.f[static_cast<std::size_t>(i)] = std::string(static_cast<std::size_t>(cols[static_cast<std::size_t>(i)].width), ' ');
  };
  // Both loops run over consecutive column indexes, so a column placed inside either range is
  // blanked too.
  for (int i = kZaSeq; i <= kZaBaisu; ++i) blank(i);
  for (int i = kZaBarKind; i <= kZaBarBaisu; ++i) blank(i);
  blank(kZaPc);
  blank(kZaKutai);
  row[kZaKubun] = "ZA";
  row[kZaBarKind] = "G";
  row[kZaDia1] = previous[kZaDia1];
  row[kZaJoints] = jointCount;
  row[kZaCount] = previous[kZaCount];
  row[kZaPlaces] = previous[kZaPlaces];
}

long long wholeUp(double v) { return static_cast<long long>(Marume(v, 0, shell::kRoundUp)); }
long long wholeDown(double v) { return static_cast<long long>(shell::Marume2(v, 0, shell::kRoundDown)); }

long long wholeOrStop(std::string_view text, const std::string& what, std::string_view mark, std::string_view storey) {
  const std::string t = shell::trimSpaces(text);
  if (t.empty()) return 0;
  // nearbyint rounds a half to the even neighbour in the default mode, so 2.5 gives 2 and 3.5
  // gives 4.
  if (const auto v = shell::parseNumericText(t)) return static_cast<long long>(std::nearbyint(*v));
  throw BuildoutStop(what + " が数値ではありません。(記号 " + shell::trimSpaces(mark) + "、階 " + shell::trimSpaces(storey) + ")");
}

std::string zaStoreyText(std::string_view storey, bool pr) {
  const std::string s = shell::trimSpaces(storey);
  if (s.empty()) return "  ";
  return s == "F" || s == "R" || (pr && s == "PR") ? leftIn(s, 2) : rightIn(s, 2);
}

void ZA_Heading(ZaRow& r, const ZaHeading& h) {
  r[kZaSeq] = "    ";
  r[kZaKubun] = "ZA";
  r[kZaBui] = h.bui;
  const std::string mark = shell::trimSpaces(h.mark);
  // For mark "C1" and letter "C" this gives "CC1" with zBui and "C1S" without, padded to 8 bytes.
  // Without zBui a mark that already fills 8 bytes leaves no room for the S.
  r[kZaKigou] = leftIn(h.zBui ? h.letter + shell::Left_B(mark, 7) : shell::Left_B(mark + "S", 8), 8);
  r[kZaKai1] = zaStoreyText(h.storey, true);
  const std::string sum = shell::trimSpaces(h.summaryStorey);
  // Compares with the storey cell written just above, so the order of these lines matters.
  if (!sum.empty() && sum != shell::trimSpaces(r[kZaKai1])) r[kZaKai1] = zaStoreyText(sum, false);
  const std::string id = shell::trimSpaces(h.id);
  r[kZaId] = id.empty() ? std::string(5, ' ') : rightIn(shell::Left_B(id, 5), 5);
  r[kZaPc] = " ";
  const std::string kutai = shell::Left_B(shell::trimSpaces(h.kutai), 2);
  r[kZaKutai] = kutai.empty() || kutai == "1" ? "  " : rightIn(kutai, 2);
  r[kZaKai2] = "  ";
  r[kZaBasho] = leftIn(shell::Left_B(h.place, 12), 12);
  r[kZaBaisu] = "  ";
}

// pos_ holds the one-based number of the record the lane used last, starting at the record count
// before this member. A lane thus advances by one and either reuses a record another lane added or
// appends one. Appending may move the records, which ends the validity of earlier references.
ZaRow& ZaLanes::next(Lane lane) {
  std::size_t& pos = pos_[lane];
  ++pos;
  if (pos > za_.size()) return za_.addRow();
  return za_.rows()[pos - 1];
}

void addBarItem(ThickeningState& state, ZaLanes& lanes, const BarItem& item, std::string_view floor, std::string_view kind,
                int jointFlag) {
  ZaRow& r = lanes.next(ZaLanes::Bar);
  r[kZaBarKind] = " ";
  r[kZaBarName] = item.name;
  r[kZaSpiral] = " ";
  r[kZaGrade] = item.grade.empty() ? " " : item.grade;
  r[kZaDia1] = item.diameter;
  r[kZaDia2] = "  ";
  r[kZaBarSign] = " ";
  r[kZaBarLen] = item.length;
  r[kZaAnchor] = item.anchorage;
  std::string lap, joints = "   ";
  const bool jointRow = Fukashi_BarLen(state, item.diameter, leadingValue(item.length), item.rule, lap, joints, floor, kind,
                                       item.defaultLap, jointFlag);
  r[kZaLap] = lap;
  r[kZaJoints] = joints;
  r[kZaCount] = item.count;
  r[kZaPlaces] = " 1";
  r[kZaBarBaisu] = "  ";
  if (!jointRow) return;
  // A copy is needed because the next call may add a record and leave r dangling.
  const ZaRow bar = r;
  ZaRow& j = lanes.next(ZaLanes::Bar);
  // Passing j.key keeps the key the record already has. The joint record comes after a bar record
  // of the same member, so blanking its heading cells does not touch the member's first record.
  ZA_NewBarRow(j, bar, j.key, state.jointCount);
}

}  // namespace estimator::plan_link::import
