#pragma once
// The member model as the builders reach it, on a drawing of the test's own: the state they
// share, section entries, a storey's two member layers and tagged grid figures.
#include <string>
#include <utility>
#include <vector>

#include "planeditor/model/member/placement.h"

namespace tests::members {

// The model's names are spelled from the global namespace: tests::planeditor (the command fakes)
// would hide them in a file that includes its helpers first.

// A section entry of the hand-over data; floor -1 is the entry of no storey.
inline ::planeditor::model::start::SectionEntry section(std::string code, std::string mark, std::vector<double> sizes,
                                                 int type = 1, int floor = 0) {
  ::planeditor::model::start::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.floorIdx = floor;
  e.type = type;
  e.sizes = std::move(sizes);
  return e;
}

struct MemberModel {
  explicit MemberModel(int markLayer) : ctx{doc, data, property, counters, markLayer, &index} {}
  MemberModel(const MemberModel&) = delete;
  MemberModel& operator=(const MemberModel&) = delete;

  platform::cad::Document doc;
  ::planeditor::model::start::StartData data;
  ::planeditor::model::member::SpProperty property;
  ::planeditor::model::member::SpIdCounters counters;
  ::planeditor::model::member::SpGroupIndex index;
  ::planeditor::model::member::BuildContext ctx;

  // The storey's mark layer and, one above it, its element layer, as the start files name them.
  void storeyLayers(int markLayer, const std::string& storey) {
    doc.setLayerInfo(markLayer, storey + "_mark層", false, true, true);
    doc.setLayerInfo(markLayer + 1, storey + "_element層", false, true, true);
  }
  // Moves the figure to the layer (the current layer stays) and tags it with its kind and id as
  // the grid's lines and intersections are.
  platform::cad::ElementNo tagged(platform::cad::ElementNo no, int layer, ::planeditor::model::member::I2 kind,
                                  ::planeditor::model::member::I4 id) {
    doc.setLayer(no, layer);
    doc.setUserI2(no, 0, kind);
    doc.setUserI4(no, 2, id);
    return no;
  }
};

}  // namespace tests::members
