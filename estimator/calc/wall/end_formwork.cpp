// The ends of a wall that meet a member (小口型枠): the top at a girder, beam or slab, the sides
// at a column or wall, each counted when the member is cast in place or unlisted and the end is
// large enough; the end-formwork totals take them off the members' formwork.
#include "estimator/calc/wall/wall_rows.h"
#include "estimator/calc/wall/wall_step.h"
#include "estimator/calc/wall/wall_text.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall {

namespace {

// The thickness from which the ends count in the thickness mode.
const Currency kThickEnd = Currency::fromRaw(2000);

// Whether an end at that member counts, and the precast sub-code of its row.
std::optional<int> connects(const WallRun& run, const std::string& letter, const std::string& mark) {
  if (blank(mark)) return 0;
  const int up = run.storey + 1;
  auto castInPlace = [](std::optional<int> type) { return type && (*type == 1 || *type == 4); };
  if (letter == "G" || letter == "B") {
    if (castInPlace(run.beamType(letter == "G" ? 7 : 8, up, mark))) return 0;
  } else if (letter == "S") {
    if (run.slabType(mark, up) == 1) return 0;
  } else if (letter == "C") {
    if (castInPlace(run.columnType(run.storey, mark))) return 0;
  } else if (letter == "W") {
    if (run.element().kind == Kind::Basement) return 0;
    if (const auto type = run.wallType(run.storey, mark)) {
      if (*type == 1) return 0;
      if (*type == 3) return 1;
    }
  }
  return std::nullopt;
}

std::string topMark(const WallRun& run, const TakeoffRow& t) {
  if (!blank(t.aboveKind)) return t.aboveMark;
  if (!blank(t.aboveMark)) return "";  // a size, not a mark
  const StoreyEntry* s = run.storeyAt(run.storey);
  if (!s) return "";
  if (t.top == "G") return blank(s->girderKind) ? "" : s->girderMark;
  if (t.top == "B") return blank(s->beamKind) ? "" : s->beamMark;
  if (t.top == "S") return s->slabMark;
  return "";
}

}  // namespace

void Kabe_Koguchi(WallRun& run, Currency thickness) {
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  struct End {
    const std::string& letter;
    bool top;
    std::string mark;
    const std::string& kind;
    const std::string& meets;
    Currency area;
  };
  const End ends[] = {
      {t.top, true, topMark(run, t), t.endTop, t.meetsTop, e.endAlongLength},
      {t.left, false, blank(t.leftKind) ? "" : t.leftMark, t.endLeft, t.meetsLeft, e.endAlongHeight},
      {t.right, false, blank(t.rightKind) ? "" : t.rightMark, t.endRight, t.meetsRight, e.endAlongHeight},
  };
  for (const End& end : ends) {
    const bool large = run.endMode == 0 ? run.endThreshold && end.area > *run.endThreshold : thickness >= kThickEnd;
    if (!large) continue;
    const bool letter = end.top ? (end.letter == "G" || end.letter == "B" || end.letter == "S") : (end.letter == "C" || end.letter == "W");
    if (!letter) continue;
    const auto pcSub = connects(run, end.letter, end.mark);
    if (!pcSub) continue;
    WallRun::EndRow row;
    static const std::pair<const char*, int> kTargets[] = {{"G", 7}, {"B", 8}, {"S", 9}, {"C", 6}, {"W", 10}};
    for (const auto& [l, code] : kTargets)
      if (end.letter == l) row.target = code;
    if (end.letter == "W" && e.kind == Kind::Basement) row.target = 5;
    row.storey = end.top ? run.storey + 1 : run.storey;
    row.pcSub = *pcSub;
    row.kind = blank(end.kind) ? "1" : end.kind;
    row.area = end.area;
    row.structure = wholeText(end.meets).value_or(wholeText(t.structure).value_or(1));
    run.writeEndFormwork(row);
  }
}

}  // namespace estimator::calc::wall
