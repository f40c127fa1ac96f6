// The end formwork (小口型枠) of a beam span: at each end, the area of the beam's end against
// the member that receives it, so that the end-formwork totals can take it off that member's
// formwork. An end against a foundation is split into the part against the receiving member
// (case 0) and the parts against the foundation (code 1).
#include <cmath>
#include <string>

#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::calc::beam {

namespace {

constexpr int kFoundation = 1;

struct EndInput {
  std::string type;                // A to E (blank already read as A)
  Currency h, i, j, k;
  std::string columnBeamKind;      // 柱梁小口種別
  std::string foundationKind;      // 基礎小口種別
  std::string receiving;           // 減分小口種別
  std::string foundationDivision;  // 基礎接続区分
  std::string columnBeamDivision;  // 柱梁接続区分
  std::string precast;             // 柱梁接続ＰＣ
  std::string pcElement, pcMark;   // ＰＣ部位, ＰＣ記号
};

// A division code of a connection field: blank, "0", or anything that is not a whole number
// from 1 to 255 leaves the span's own division.
int divisionOr(const std::string& field, int own) {
  const std::string t = shell::trimSpaces(field);
  if (t.empty() || !shell::isNumericText(t) || t.find_first_of(".,eEdD") != std::string::npos) return own;
  const double v = shell::parseNumericText(t).value_or(0);
  return v >= 1 && v <= 255 ? static_cast<int>(v) : own;
}

// Whether the member an end frames into is made off site (full or half precast, steel), so
// that its formwork has no end area to give back.
bool receivedByPrefabricated(const BeamRun& run, const EndInput& e) {
  const std::string element = shell::trimSpaces(e.pcElement), mark = shell::trimSpaces(e.pcMark);
  if (element.empty() || mark.empty()) return false;
  int kind = 1;
  if (element == "C")
    kind = run.lookups.columnType(run.kaiCode <= 1 ? 1 : run.kaiCode - 1, e.pcMark);
  else if (element == "FG" || element == "FB" || element == "G" || element == "B")
    kind = run.lookups.beamType(BuiCode_Get(element), run.kaiCode, e.pcMark);
  else
    return false;
  return kind == 2 || kind == 3 || kind == 5;
}

}  // namespace

int BuiCode_Get(std::string_view letters) {
  static const std::pair<const char*, int> codes[] = {{"F", 1},  {"FS", 2}, {"FG", 3}, {"FB", 4}, {"BW", 5},
                                                      {"C", 6},  {"G", 7},  {"B", 8},  {"S", 9},  {"W", 10},
                                                      {"K", 11}, {"Z", 12}, {"D", 13}, {"P", 14}, {"ZZ", 15}};
  const std::string t = shell::trimSpaces(letters);
  for (const auto& [l, c] : codes)
    if (t == l) return c;
  return 0;
}

int endFormworkStorey(int target, int storey) {
  switch (target) {
    case 1: case 5: case 6: case 10: case 11: case 12: case 14: case 15:
      return storey <= 1 ? 1 : storey - 1;
    default:
      return storey;
  }
}

std::vector<EndFormworkArea> endFormworkAreas(const std::string& type, Currency h, Currency i, Currency j, Currency k, Currency depth,
                                              Currency width, const BeamStandards& standards) {
  const Currency two = Currency::fromInt(2);
  const Currency d = depth, w = width;
  std::vector<EndFormworkArea> out;
  const auto add = [&](int c, Currency area) { out.push_back({c, result::marume(area, 2)}); };
  const auto slopeLength = [&] { return std::sqrt(h.toDouble() * h.toDouble() + i.toDouble() * i.toDouble()); };
  if (type == "A") {
    add(0, d * w);
  } else if (type == "B") {
    add(0, (d + h) * w);
  } else if (type == "C") {
    add(0, d * (w + two * h));
  } else if (type == "D") {
    add(0, (d + j - k - h) * w);
    if (h != Currency()) {
      const bool steep = standards.steeperThanLimit(h, i);
      if (j >= k) {
        if (steep) out.push_back({1, Currency::fromDouble(shell::Marume(slopeLength() * w.toDouble(), 2, shell::kRoundHalfUp))});
      } else if (steep) {
        if (d + j >= k + h)
          add(2, (k - j + Currency::fromDouble(slopeLength())) * w);
        else if (d + j > k)
          add(3, (k - j + Currency::fromDouble(slopeLength() / 2)) * w);
        else
          add(4, d * w);
      } else {
        if (d + j > k)
          add(5, (k - j) * w);
        else
          add(6, d * w);
      }
    }
  } else if (type == "E") {
    add(0, (d + j - k) * w);
    if (k >= j) {
      if (k >= d + j)
        add(1, d * w);
      else
        add(2, (k - j) * w);
    }
  }
  return out;
}

void Hari_Koguchi(BeamRun& run) {
  const HariSpan& s = run.currentSpan();
  const std::string kind = shell::trimSpaces(s.text(HariSpan::field("部位")));
  int defaultTarget = 0;
  if (kind == "FG" || kind == "G") defaultTarget = 6;
  else if (kind == "FB") defaultTarget = 3;
  else if (kind == "B") defaultTarget = 7;
  else return;

  const SpanGeometry& g = run.currentGeometry();
  const HariDanmen& d = run.currentSection();
  const Currency depth = d.money(HariDanmen::field("梁成")), width = d.money(HariDanmen::field("梁巾"));
  const Currency threshold = run.settings.endAreaThreshold;
  const int connecting = BuiCode_Get(s.text(HariSpan::field("部位")));
  const int own = structureValue(s.text(HariSpan::field("躯体区分")));

  const auto f = [&s](std::size_t field) { return s.text(field); };
  const EndInput ends[2] = {
      {f(HariSpan::field("端部タイプ左")), g.leftH, g.leftI, g.leftJ, g.leftK, f(HariSpan::field("左柱梁小口種別")),
       f(HariSpan::field("左基礎小口種別")), f(HariSpan::field("左減分小口種別")), f(HariSpan::field("基礎接続区分左")),
       f(HariSpan::field("柱梁接続区分左")), f(HariSpan::field("柱梁接続ＰＣ左")), f(HariSpan::field("ＰＣ部位左")),
       f(HariSpan::field("ＰＣ記号左"))},
      {f(HariSpan::field("端部タイプ右")), g.rightH, g.rightI, g.rightJ, g.rightK, f(HariSpan::field("右柱梁小口種別")),
       f(HariSpan::field("右基礎小口種別")), f(HariSpan::field("右減分小口種別")), f(HariSpan::field("基礎接続区分右")),
       f(HariSpan::field("柱梁接続区分右")), f(HariSpan::field("柱梁接続ＰＣ右")), f(HariSpan::field("ＰＣ部位右")),
       f(HariSpan::field("ＰＣ記号右"))}};

  for (const EndInput& e : ends) {
    const int receiving = shell::trimSpaces(e.receiving).empty() ? defaultTarget : BuiCode_Get(e.receiving);
    // A precast connection is cast with the beam: nothing of this end is given back.
    if (e.precast == "1") continue;
    const bool prefabricated = receivedByPrefabricated(run, e);
    for (const EndFormworkArea& a : endFormworkAreas(e.type, e.h, e.i, e.j, e.k, depth, width, run.standards)) {
      if (!(a.area > threshold)) continue;
      const int target = a.caseNo == 0 ? receiving : kFoundation;
      // Rows charged to the foundation are kept whatever the member the end frames into.
      if (target != kFoundation && prefabricated) continue;
      int structure = own;
      if (target == kFoundation)
        structure = divisionOr(e.foundationDivision, own);
      else if (target == 6 || target == 3 || target == 4 || target == 7 || target == 8)
        structure = divisionOr(e.columnBeamDivision, own);
      run.writeEndFormwork(target, endFormworkStorey(target, run.kaiCode), connecting,
                           a.caseNo == 0 ? e.columnBeamKind : e.foundationKind, a.area, structure);
    }
  }
}

}  // namespace estimator::calc::beam
