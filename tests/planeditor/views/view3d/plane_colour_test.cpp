// The paint colour of a 3D plane: the member fill colours, 0xRRGGBB turned to 0x00BBGGRR, the
// slab openings as footings, stairs and the kinds without a member black.
#include "planeditor/views/view3d/plane_colour.h"

#include <gtest/gtest.h>

namespace planeditor::views::view3d {
namespace {

TEST(PlaneColour, FillColoursByKindAndStructureType) {
  model::EditorContext context;
  context.dispSet.fillColors["PColFoundation"] = 0x112233;
  context.dispSet.fillColors["PColPillar"] = 0x445566;
  context.dispSet.fillColors["PColP_HPC"] = 0x778899;
  context.dispSet.fillColors["PColStair"] = 0xABCDEF;
  model::start::SectionEntry hpc;
  hpc.structureType = 3;
  context.data.sections[model::start::kPlrList] = {model::start::SectionEntry{}, hpc};
  struct Case {
    int kind, listIdx;
    std::uint32_t colour;
  } const cases[] = {
      {1, -1, 0x332211}, {13, 0, 0x332211}, {14, 5, 0x332211}, {5, 0, 0x665544}, {6, 1, 0x998877},
      {5, 7, 0x665544},  {10, 0, 0},        {16, 0, 0},        {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPlaneColor(context, c.kind, c.listIdx), c.colour) << c.kind << " " << c.listIdx;
}

}  // namespace
}  // namespace planeditor::views::view3d
