#pragma once
// The property plan with grid lines, auxiliary lines and an arc, and beams placed on them.
#include <string>

#include "planeditor/model/member/line_members.h"
#include "planeditor/properties/property_form.h"
#include "tests/planeditor/properties/property_plan.h"

namespace tests::properties {

constexpr int kGridLayer = 2;
constexpr int kAuxLayer = 4;

// Beam entries keep width and depth first.
inline planeditor::model::start::SectionEntry beamEntry(std::string mark, int floor, double w, double d) {
  return members::section("G", std::move(mark), {w, d, 0, 0, 0}, 0, floor);
}

// A grid line of constant y at 0 (kind -2, id 1) with intersections 1 (0,0) and 2 (6000,0); a
// grid line of constant x at 0 (kind -1, id 1) with 3 (0,3000); auxiliary lines of constant y at
// 3000 as kind 3 (id 7) and kind 2 (id 8) through 3 and 4 (6000,3000); an arc about (0,0) of
// radius 5000 (kind 5, id 9) from 5 (5000,0) to 6 (0,5000).
struct LinePlan : PropertyPlan {
  ElementNo xLine = 0, yLine = 0, aux3 = 0, aux2 = 0, arc = 0;
  std::array<ElementNo, 7> p{};
  LinePlan() {
    doc.setLayerInfo(kGridLayer, kGridLineLayer, false, true, true);
    doc.setLayerInfo(kAuxLayer, kAuxLineLayer, false, true, true);
    for (int f = 0; f < 2; ++f) {
      data.sections[planeditor::model::start::kBmList].push_back(beamEntry("G1", f, 300, 600));  // 0, 2
      data.sections[planeditor::model::start::kBmList].push_back(beamEntry("G2", f, 400, 700));  // 1, 3
      data.sections[planeditor::model::start::kWalList].push_back(members::section("W", "W20", {200}, 0, f));  // 0, 2
      data.sections[planeditor::model::start::kWalList].push_back(members::section("W", "W30", {300}, 0, f));  // 1, 3
      // A parapet row holds its values 1, 3, 5, 2, 4, 6 in that order, as the section reader keeps them.
      data.sections[planeditor::model::start::kParaList].push_back(members::section("Z", "P1", {150, 0, 0, 600, 0, 0}, 0, f));  // 0, 2
      data.sections[planeditor::model::start::kParaList].push_back(members::section("Z", "P2", {200, 0, 0, 600, 0, 0}, 0, f));  // 1, 3
      data.sections[planeditor::model::start::kContFootingList].push_back(members::section("N", "N1", {600, 0, 500}, 0, f));  // 0, 2
      data.sections[planeditor::model::start::kContFootingList].push_back(members::section("N", "N2", {800, 0, 500}, 0, f));  // 1, 3
    }
    // "型枠無し" first and last: the last is the one that stores 999.
    data.masters.lists[planeditor::model::start::kFormList] = {{"0", "型枠無し"}, {"1", "普通型枠"}, {"2", "打放し型枠"}, {"3", "型枠無し"}};
    xLine = tagged(doc.addLine({-1000, 0}, {13000, 0}), kGridLayer, -2, 1);
    yLine = tagged(doc.addLine({0, -1000}, {0, 6000}), kGridLayer, -1, 1);
    aux3 = tagged(doc.addLine({-1000, 3000}, {7000, 3000}), kAuxLayer, 3, 7);
    aux2 = tagged(doc.addLine({-1000, 3000}, {7000, 3000}), kAuxLayer, 2, 8);
    arc = tagged(doc.addArc({0, 0}, 5000, 0, 90), kAuxLayer, 5, 9);
    p[1] = cross(0, 0, 1);
    p[2] = cross(6000, 0, 2);
    p[3] = cross(0, 3000, 3);
    p[4] = cross(6000, 3000, 4);
    p[5] = cross(5000, 0, 5);
    p[6] = cross(0, 5000, 6);
  }
  // A beam of the first storey's entry (0 G1, 1 G2) on the line between two intersections; an
  // undecided one ("未") when undecidedWidth is set.
  std::string beam(ElementNo line, int a, int b, int entry = 0, double undecidedWidth = 0) {
    return member(kBeam, line, a, b, entry, undecidedWidth);
  }
  // A wall the same way (0 W20, 1 W30).
  std::string wall(ElementNo line, int a, int b, int entry = 0, double undecidedWidth = 0) {
    return member(kWall, line, a, b, entry, undecidedWidth);
  }
  // A parapet (0 P1 150, 1 P2 200).
  std::string parapet(ElementNo line, int a, int b, int entry = 0) { return member(kParapet, line, a, b, entry, 0); }
  // A continuous footing (0 N1 600, 1 N2 800).
  std::string footing(ElementNo line, int a, int b, int entry = 0) { return member(kAreaFoundation, line, a, b, entry, 0); }
  std::string member(int kind, ElementNo line, int a, int b, int entry, double undecidedWidth) {
    BuildContext c{doc, data, property, counters, kMarks[0]};
    const planeditor::model::start::SectionEntry none = kind == kBeam ? beamEntry("未", 0, undecidedWidth, 600)
                                            : members::section("W", "未", {undecidedWidth}, 0, 0);
    if (undecidedWidth > 0) c.sectionOverride = &none;
    SpPutInf put;
    ClearMakeSpInf(put);
    put.LineElm = line;
    put.PointElm = {p[static_cast<std::size_t>(a)], p[static_cast<std::size_t>(b)]};
    put.ListIdx = static_cast<I2>(entry);
    EXPECT_EQ(MakeSpart(c, kind, put), 0);
    return put.GroupName;
  }
};

// The plan with the context a form reads it through and the record it posts.
struct LineForms : LinePlan {
  SpEditResults results;
  planeditor::properties::FormContext c{doc, property, data, results};
  int okEnds = 0;
  LineForms() { c.okEnd = [this] { ++okEnds; }; }
  SpEditInf posted() const {
    I2 kind = 0;
    SpEditInf e;
    results.GetSpEditResult(kind, e);
    return e;
  }
  template <class Form>
  Form open(const std::string& group) {
    Form f(c);
    EXPECT_TRUE(f.SetInitialInf(group));
    EXPECT_TRUE(f.SetInitialSpart());
    return f;
  }
};

}  // namespace tests::properties
