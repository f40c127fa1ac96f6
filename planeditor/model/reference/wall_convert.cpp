/*
 * Answers the wall pick and run without looking into elements or settings: a single pick is
 * accepted, an area's list comes back unchanged and in order, and the run reports whether fewer
 * than two elements were picked.
 */
#include "planeditor/model/reference/wall_convert.h"

namespace planeditor::model::reference {

namespace cad = platform::cad;
using cad::ElementNo;

bool wallPickAccepts(const cad::Element& e, const LineMemberSettings& s) {
  (void)e, (void)s;
  return true;
}

std::vector<ElementNo> filterWallCandidates(EditorContext& context, const std::vector<ElementNo>& picked,
                                            const LineMemberSettings& s) {
  (void)context, (void)s;
  return picked;
}

WallRunResult convertWalls(EditorContext& context, const std::vector<ElementNo>& picked, ConvertTables& tables,
                           const LineMemberSettings& s) {
  (void)context, (void)tables, (void)s;
  WallRunResult r;
  r.tooFew = picked.size() < 2;
  return r;
}

}  // namespace planeditor::model::reference
