#pragma once
// A small plan built in code for the calculation: X grid lines X1-X3 at x 0, 6000, 12000, Y grid
// lines Y1, Y2 at y 0 and 4000, their six intersections (ids 1 to 6, row by row from the lower
// left), one storey "1F" of height 3000, footing, column and beam sections and two formwork
// kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "planeditor/calc/kind_calculation.h"
#include "planeditor/calc/prepare.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/text/cp932.h"
#include "tests/planeditor/model/member/member_model.h"
#include "tests/support/test_paths.h"

namespace tests::plancalc {

using namespace planeditor;
namespace calc = planeditor::calc;
using namespace planeditor::model::member;
using platform::cad::ElementNo;

constexpr int kGridLayer = 2;
constexpr int kCrossLayer = 3;
constexpr int kAuxLayer = 4;
constexpr int kMark = 20;

// A golden result file of tests/fixtures/plan_calc, read back from CP932.
inline std::string golden(const std::string& name) {
  const auto bytes = model::plan_files::readBytes(std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_calc" /
                                                  std::filesystem::u8path(name));
  EXPECT_TRUE(bytes) << name;
  return bytes ? platform::text::cp932ToUtf8(*bytes) : std::string();
}

// The tab-ended values of a result line, and the CR LF-ended lines of a text.
inline std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = line.find('\t', from)) != std::string::npos; from = at + 1)
    out.push_back(line.substr(from, at - from));
  return out;
}
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
    out.push_back(text.substr(from, end - from));
  return out;
}

// A slab opening of the slab with that id: 600 × 450.5, bar material 1, D13, counts 2, 3, 1,
// position 5.
inline SpOpenFlrInf sampleOpening(I4 host) {
  SpOpenFlrInf o;
  o.HostSpId = host;
  o.OpSize = {600, 450.5};
  o.RfType = 1;
  o.RfRadi = "D13";
  o.RfXval = "2";
  o.RfYval = "3";
  o.RfFval = "1";
  o.Fop = 5;
  return o;
}

// Answers the bad-placement question and remembers what it was asked.
struct Answers : calc::CalcQuestions {
  bool stop = false;
  std::vector<std::string> asked;
  bool stopAfterBadPlacement(int kind, int floorPosition, const std::string& x, const std::string& y) override {
    asked.push_back(std::to_string(kind) + "@" + std::to_string(floorPosition) + " " + x + " / " + y);
    return stop;
  }
};

struct CalcPlan : tests::members::MemberModel {
  model::grid::GridModel grid;
  std::vector<ElementNo> points;  // by id - 1
  std::vector<ElementNo> xLines, yLines;
  calc::tbl::CalcTables tables;
  Answers answers;

  CalcPlan() : MemberModel(kMark) {
    doc.setLayerInfo(kGridLayer, kGridLineLayer, false, true, true);
    doc.setLayerInfo(kCrossLayer, kCrossPointLayer, false, true, true);
    doc.setLayerInfo(kAuxLayer, kAuxLineLayer, false, true, true);
    storeyLayers(kMark, "1F");
    data.floors = {model::start::FloorInf{"1", "1F", kMark, 3000}};
    data.sections[model::start::kFootingList] = {tests::members::section("F", "F1", {2000, 0, 2000, 0, 800, 0}, 1),
                                          tests::members::section("F", "F2", {1500, 0, 1500, 0, 0, 0}, 2)};
    data.sections[model::start::kPlrList] = {tests::members::section("C", "C1", {600, 0, 650, 0}, 1)};
    data.sections[model::start::kBmList] = {tests::members::section("G", "G1", {300, 600, 0, 0, 0}, 0)};
    data.masters.lists[model::start::kFormList] = {{"1", "普通型枠"}, {"2", "打放し型枠"}};
    for (const auto& [x, name] : {std::pair{0.0, "X1"}, {6000.0, "X2"}, {12000.0, "X3"}}) {
      grid.x.push_back({x, name});
      xLines.push_back(tagged(doc.addLine({x, -1000}, {x, 5000}), kGridLayer, -1, static_cast<I4>(xLines.size() + 1)));
    }
    for (const auto& [y, name] : {std::pair{0.0, "Y1"}, {4000.0, "Y2"}}) {
      grid.y.push_back({y, name});
      yLines.push_back(tagged(doc.addLine({-1000, y}, {13000, y}), kGridLayer, -2, static_cast<I4>(yLines.size() + 1)));
    }
    for (const double y : {0.0, 4000.0})
      for (const double x : {0.0, 6000.0, 12000.0}) points.push_back(cross(x, y, static_cast<I4>(points.size() + 1)));
  }

  ElementNo cross(double x, double y, I4 id, I2 relation = 1, I2 flag = 0) {
    const ElementNo no = tagged(doc.addPoint({x, y}), kCrossLayer, 1, id);
    doc.setUserI2(no, 6, flag);
    doc.setUserI2(no, 8, relation);
    return no;
  }
  ElementNo point(I4 id) const { return points.at(static_cast<std::size_t>(id - 1)); }

  // Places a footing or column at the intersection; the section by its list index.
  void place(int kind, I4 at, int listIdx = 0, const std::string& level = "") {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.CrossElm = point(at);
    put.ListIdx = static_cast<I2>(listIdx);
    put.Point.SL = level;
    ASSERT_EQ(MakeSpart(ctx, kind, put), 0) << kind << " at " << at;
  }
  // Places a line member of the kind on the line element between two intersections.
  void lineMember(int kind, ElementNo line, I4 from, I4 to) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.LineElm = line;
    put.PointElm = {point(from), point(to)};
    ASSERT_EQ(MakeSpart(ctx, kind, put), 0) << kind << " from " << from << " to " << to;
  }
  void beam(I4 line, I4 from, I4 to, bool alongX = true) {
    lineMember(kBeam, alongX ? yLines.at(static_cast<std::size_t>(line - 1)) : xLines.at(static_cast<std::size_t>(line - 1)),
               from, to);
  }

  // A floor slab entry over the bay from x0 to x0 + 6000 between Y1 and Y2 (left X line id
  // `left`), outlined by four lines, its text in its middle; after prepare(). `base` files it as
  // a footing slab.
  void addSlab(double x0, I4 left, bool base = false) {
    calc::tbl::SlabCalcEntry s;
    const double x1 = x0 + 6000;
    using P = platform::cad::Point;
    for (const auto& [a, b] : {std::pair<P, P>{{x0, 0}, {x1, 0}}, {{x1, 0}, {x1, 4000}}, {{x1, 4000}, {x0, 4000}},
                               {{x0, 4000}, {x0, 0}}}) {
      const ElementNo no = doc.addLine(a, b);
      doc.setLayer(no, kMark + 1);
      s.elements.push_back(no);
    }
    s.rec.VtxCount = 4;
    s.rec.Vertex = {{-2, 1}, {-1, left + 1}, {-2, 2}, {-1, left}};
    ASSERT_TRUE(calc::placeSlabEdges(doc, tables, s));
    s.textX = x0 + 3000;
    s.textY = 2000;
    (base ? tables.floors[0].baseFloors : tables.floors[0].floors).push_back(s);
  }

  // One kind's run on the plan: its result, its misc text and the run's failures.
  struct KindOut {
    bool ok = false;
    std::string result, misc;
    std::vector<calc::LineFailure> failures;
  };
  template <class Calculation>
  KindOut calculateWith() {
    auto r = run();
    KindOut o;
    o.ok = Calculation().run(r, o.result, o.misc);
    o.failures = r.lineFailures;
    return o;
  }

  calc::PlanSource source() { return {doc, data, grid, property}; }
  bool prepare() { return calc::prepareCalculation(source(), tables); }
  calc::CalcRun run() { return calc::CalcRun{tables, data, grid, doc, answers, {}}; }
};

}  // namespace tests::plancalc
