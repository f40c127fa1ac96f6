/*
 * Decides at which edges of a wall piece or opening the bars anchor, and turns the wall's answers
 * into the counts the bar routines work with. Each check first rules out the letters that mean no
 * connection, then looks up the type of the member there and refuses certain types; a type that is
 * not found still takes anchorage. Two flags let walls and openings read the letters differently:
 * edgeCounts treats "W" at top and bottom as unconnected and "X" as connected.
 */
#include "estimator/calc/wall/body/body_bars.h"

#include "estimator/shell/field_text.h"

namespace estimator::calc::wall::body {

EdgeMembers EdgeMembers::of(const TakeoffRow& t) {
  return {t.aboveKind, t.aboveMark, t.lowerKind, t.lowerMark, t.leftKind, t.leftMark, t.rightKind, t.rightMark};
}

namespace {

bool noConnection(const std::string& code, bool wallIsNone, bool xIsNone) {
  return code == " " || (code == "W" && wallIsNone) || (code == "X" && xIsNone);
}

bool anchorsUnless(std::optional<int> type, std::initializer_list<int> refusing) {
  if (!type) return true;
  for (int k : refusing)
    if (*type == k) return false;
  return true;
}

// A side refuses only when the letter and the member kind both say "C" and the column's type is 2,
// 3 or 5; a "W" at a side therefore anchors.
bool sideAnchors(const WallRun& run, const std::string& code, const std::string& kind, const std::string& mark, bool xIsNone) {
  if (code == " " || (code == "X" && xIsNone)) return false;
  if (code != "C" || shell::trimSpaces(kind) != "C") return true;
  return anchorsUnless(run.columnType(run.storey, mark), {2, 3, 5});
}

}  // namespace

bool Chk_SetuzokuUe(const WallRun& run, const std::string& code, const EdgeMembers& m, bool wallIsNone, bool xIsNone) {
  if (noConnection(code, wallIsNone, xIsNone)) return false;
  if (shell::trimSpaces(m.aboveKind).empty()) return true;
  // The member above is looked up one storey higher than the wall.
  const int up = run.storey + 1;
  if (code == "G") return anchorsUnless(run.beamType(7, up, m.aboveMark), {2, 3, 5});
  if (code == "B") return anchorsUnless(run.beamType(8, up, m.aboveMark), {2, 3, 5});
  if (code == "S") return anchorsUnless(run.slabType(m.aboveMark, up), {2, 3, 4, 5, 6});
  return true;
}

bool Chk_SetuzokuSita(const WallRun& run, const std::string& code, const EdgeMembers& m, bool wallIsNone, bool xIsNone) {
  if (noConnection(code, wallIsNone, xIsNone)) return false;
  const std::string kind = shell::trimSpaces(m.lowerKind);
  if (kind.empty()) return true;
  int element = 0;  // 0: the slab
  if (kind == "FG" && code == "G") element = 3;
  else if (kind == "FB" && code == "B") element = 4;
  else if (kind == "G" && code == "G") element = 7;
  else if (kind == "B" && code == "B") element = 8;
  else if (!(kind == "S" && code == "S")) return true;
  // A member under a wall refuses anchorage only when precast through or steel.
  auto type = [&](int storey) { return element ? run.beamType(element, storey, m.lowerMark) : run.slabType(m.lowerMark, storey); };
  std::optional<int> found;
  // On storey 2 the member below is first sought on storey 1; the wall's own storey is the
  // fallback, and on other storeys the only place searched.
  if (run.storey == 2) found = type(1);
  if (!found) found = type(run.storey);
  return element ? anchorsUnless(found, {2, 5}) : anchorsUnless(found, {6});
}

bool Chk_SetuzokuHidari(const WallRun& run, const std::string& code, const EdgeMembers& m, bool xIsNone) {
  return sideAnchors(run, code, m.leftKind, m.leftMark, xIsNone);
}

bool Chk_SetuzokuMigi(const WallRun& run, const std::string& code, const EdgeMembers& m, bool xIsNone) {
  return sideAnchors(run, code, m.rightKind, m.rightMark, xIsNone);
}

EdgeCounts edgeCounts(const WallRun& run) {
  const TakeoffRow& t = run.row();
  const EdgeMembers m = EdgeMembers::of(t);
  EdgeCounts e;
  const bool top = Chk_SetuzokuUe(run, t.top, m, true, false), bottom = Chk_SetuzokuSita(run, t.bottom, m, true, false);
  if (top) e.verticalAnchored = bottom ? 2 : 1;
  else if (bottom) e.verticalAnchored = 1, e.bottomOnly = true;
  const bool roundUpOnly = platform::db::asInt(run.standard("本数算出タイプ")) == 1;
  // One closing bar, less one for each blank side and one when counts only round up: both sides
  // connected give 1, or 0 with type 1; both blank with type 1 give -2.
  e.verticalAdjust = 1 - (t.left == " ") - (t.right == " ") - roundUpOnly;
  const bool left = Chk_SetuzokuHidari(run, t.left, m, false), right = Chk_SetuzokuMigi(run, t.right, m, false);
  if (left) e.horizontalAnchored = right ? 2 : 1, e.leftOnly = !right;
  else if (right) e.horizontalAnchored = 1;
  auto free = [](const std::string& c) { return c == " " || c == "W"; };
  e.horizontalAdjust = 1 - free(t.top) - free(t.bottom) - roundUpOnly;
  return e;
}

}  // namespace estimator::calc::wall::body
