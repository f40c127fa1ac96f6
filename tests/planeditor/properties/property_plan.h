#pragma once
// A plan of two storeys with footings and columns placed on grid intersections, as the
// property screens and commands read them.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "tests/planeditor/model/member/member_model.h"

namespace tests::properties {

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::ElementNo;

constexpr int kCrossLayer = 3;
constexpr int kMarks[] = {20, 22};

// Footing entries keep A, D, B, E, C.
inline start::SectionEntry footingEntry(std::string mark, int floor, double a, double b, int shape = 1) {
  return members::section("F", std::move(mark), {a, 0, b, 0, 800, 0}, shape, floor);
}
inline start::SectionEntry columnEntry(std::string mark, int floor, double x, double y) {
  return members::section("C", std::move(mark), {x, 0, y, 0}, 1, floor);
}

struct PropertyPlan : members::MemberModel {
  PropertyPlan() : MemberModel(kMarks[0]) {
    doc.setLayerInfo(kCrossLayer, kCrossPointLayer, false, true, true);
    for (int f = 0; f < 2; ++f) storeyLayers(kMarks[f], std::to_string(f + 1));
    data.floors = {start::FloorInf{"F", "1", kMarks[0], 3000}, start::FloorInf{"1", "2", kMarks[1], 3500}};
    for (int f = 0; f < 2; ++f) {
      data.sections[start::kFootingList].push_back(footingEntry("F1", f, 2000, 1500));  // 0, 2
      data.sections[start::kFootingList].push_back(footingEntry("F2", f, 2000, 2000));  // 1, 3
      data.sections[start::kPlrList].push_back(columnEntry("C1", f, 600, 600));         // 0, 2
      data.sections[start::kPlrList].push_back(columnEntry("C2", f, 800, 800));         // 1, 3
    }
  }
  ElementNo cross(double x, double y, I4 id) { return tagged(doc.addPoint({x, y}), kCrossLayer, 1, id); }
  // A footing or column of the storey's entry (0 F1/C1, 1 F2/C2) at the intersection.
  std::string place(int kind, ElementNo at, int entry = 0, int floor = 0) {
    BuildContext b{doc, data, property, counters, kMarks[floor]};
    b.floor = floor;
    SpPutInf put;
    ClearMakeSpInf(put);
    put.CrossElm = at;
    put.ListIdx = static_cast<I2>(floor * 2 + entry);
    EXPECT_EQ(MakeSpart(b, kind, put), 0);
    return put.GroupName;
  }
  // A set-back column of the storey's column entry with its foot and head on two intersections.
  std::string placeSB(ElementNo foot, ElementNo head, int entry = 0) {
    BuildContext b{doc, data, property, counters, kMarks[0]};
    SpPutInf put;
    ClearMakeSpInf(put);
    put.PointElm = {foot, head};
    put.ListIdx = static_cast<I2>(entry);
    EXPECT_EQ(MakeSpart(b, kSBPillar, put), 0);
    return put.GroupName;
  }
  template <class R>
  R record(const std::string& group, int kind) {
    for (const ElementNo no : doc.groupElements(group)) {
      I4 id = 0;
      if (ReadSpUserArea(doc, property, no, kind, id) == 0) return property.current<R>();
    }
    ADD_FAILURE() << group;
    return {};
  }
  // Rewrites the member's record in every figure (a turned footing, a stored level).
  template <class R>
  void rewrite(const std::string& group, int kind, const std::function<void(R&)>& change) {
    R r = record<R>(group, kind);
    change(r);
    I4 id = 0;
    for (const ElementNo no : doc.groupElements(group))
      if (ReadSpUserArea(doc, property, no, kind, id) == 0) {
        property.current<R>() = r;
        WriteSpUserArea(doc, property, no, kind, id);
      }
  }
};

}  // namespace tests::properties
