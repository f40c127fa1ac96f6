#pragma once
// The line plan with a grid line of constant x at 6000 closing the bay under the auxiliary line
// at 3000, and slab and stairs entries per storey.
#include <string>
#include <vector>

#include "tests/planeditor/properties/line_plan.h"

namespace tests::properties {

struct SlabForms : LineForms {
  ElementNo rightLine = 0;
  SlabForms() {
    rightLine = tagged(doc.addLine({6000, -1000}, {6000, 6000}), kGridLayer, -1, 2);
    for (int f = 0; f < 2; ++f) {
      data.sections[planeditor::model::start::kFlrList].push_back(members::section("S", "S1", {150, 0}, 0, f));     // 0, 2
      data.sections[planeditor::model::start::kFlrList].push_back(members::section("S", "S2", {200, 0}, 0, f));     // 1, 3
      data.sections[planeditor::model::start::kBsFlrList].push_back(members::section("FS", "FS1", {500, 0}, 0, f));  // 0, 1
      data.sections[planeditor::model::start::kStepList].push_back(members::section("K", "K1", {150, 0}, 0, f));     // 0, 1
    }
  }
  // A stair of the storey's first entry at the point.
  std::string stairs(double x = 3000, double y = 1500) {
    BuildContext b{doc, data, property, counters, kMarks[0]};
    SpPutInf put;
    ClearMakeSpInf(put);
    put.OpenKind = kStairs;
    put.PosX = x, put.PosY = y;
    EXPECT_EQ(MakeSpart(b, kStairs, put), 0);
    return put.GroupName;
  }
  // A slab of the kind over the bay (0,0)–(6000,3000); a further one overlaps it.
  std::string slab(int kind, int entry = 0) {
    BuildContext b{doc, data, property, counters, kMarks[0]};
    SpPutInf put;
    ClearMakeSpInf(put);
    put.VtxElm = {xLine, rightLine, aux3, yLine};
    put.VtxCount = 4;
    put.SlabType = 2;
    put.OverlapOk = 1;
    put.ListIdx = static_cast<I2>(entry);
    EXPECT_EQ(MakeSpart(b, kind, put), 0);
    return put.GroupName;
  }
};

}  // namespace tests::properties
