// The skimmings the new excavation drawing (150) makes of the footing slabs, through the save's
// full calculation (120) into "DK003.CSV".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/soil_plan.h"
#include "tests/support/temp_dir.h"

namespace new_drawing_calc_test {

namespace cw = planeditor::commands::earthwork;
namespace sw = planeditor::model::earthwork;
namespace mg = planeditor::model::grid;
namespace mm = planeditor::model::member;
namespace fs = std::filesystem;
using platform::cad::Point;

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::vector<std::string>> lineFields(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    if (line.empty()) continue;
    std::vector<std::string> f;
    std::size_t a = 0;
    for (std::size_t b; (b = line.find('\t', a)) != std::string::npos; a = b + 1) f.push_back(line.substr(a, b - a));
    f.push_back(line.substr(a));
    out.push_back(std::move(f));
  }
  return out;
}

// A storey over the grid X1–X3 (0, 6000, 12000) and Y1–Y3 (0, 5000, 10000), its earthwork drawing
// made by 150 and calculated by the save.
struct Storey {
  tests::planeditor::EarthworkDriver e;
  tests::planeditor::RecordingMessages messages;
  planeditor::commands::CommandContext context{e.driver.manager, e.editor, e.plan, e.soil, messages};
  tests::TempDir dir;
  std::optional<tests::planeditor::SoilPlanBuilder> build;

  Storey() {
    e.editor.start.dataPath = dir.path().string();
    e.editor.start.planName = "P";
    e.editor.data.floors = {{"1", "1F", 10, 3000}};
    tests::planeditor::soilStandards(planeditor::model::plan_files::planSettings(e.editor).plan.soil);
    planeditor::model::start::SectionEntry fs1;
    fs1.kindCode = "FS", fs1.mark = "FS1", fs1.floorIdx = 0, fs1.floorText = "1F", fs1.sizes = {600};
    e.editor.data.sections[planeditor::model::start::kBsFlrList] = {fs1};
    build.emplace(e.editor.plan);
    mg::GridOps ops(e.editor.plan, mg::planGrid(e.editor).model);
    mg::BlineRecord r;
    r.xPos = {0, 6000, 12000};
    r.yPos = {0, 5000, 10000};
    r.xNames = {"X1", "X2", "X3"};
    r.yNames = {"Y1", "Y2", "Y3"};
    EXPECT_TRUE(ops.makeGridLines(r));
    cw::setSoilFloorLayer(e.editor.soil, 0);
    cw::EarthworkDialogs d;
    d.askYesNoCancel = [](const std::string&, const std::string&) { return cw::Answer::Yes; };
    d.askYesNo = [](const std::string&, const std::string&) { return true; };
    d.ids = std::make_shared<sw::SoilIdSeries>();
    context.earthwork = std::make_shared<const cw::EarthworkDialogs>(std::move(d));
    cw::registerEarthworkCommands(context);
  }

  // A footing slab placed on the plan over the bay: its edges lines, each on the grid line the
  // record names (bottom, right, top, left).
  void placedSlab(int id, int i, int j) {
    const double x1 = i * 6000, y1 = j * 5000, x2 = x1 + 6000, y2 = y1 + 5000;
    const Point c[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    const std::string name = "3#" + std::to_string(id) + "#FS#FS1";
    auto& plan = e.editor.plan;
    plan.setLayerInfo(11, "1F_element層", true, true, true);
    plan.addGroupHead(name);
    plan.setCurrentGroup(name);
    platform::cad::ElementNo first = 0;
    for (int k = 0; k < 4; ++k) {
      const auto no = plan.addLine(c[k], c[(k + 1) % 4]);
      if (!first) first = no;
    }
    plan.setCurrentGroup("");
    mm::SpProperty property;
    auto& s = property.current<mm::SpFloorInf>();
    s.Sect = {"FS", "FS1", 0, 0};
    s.SL = "-1000";
    s.VtxCount = 4;
    s.Vertex = {{-2, j + 1}, {-1, i + 2}, {-2, j + 2}, {-1, i + 1}};
    ASSERT_TRUE(mm::WriteSpUserArea(plan, property, first, mm::kBaseFloor, id));
  }

  std::string dk003() {
    e.driver.start(150);
    e.driver.start(120);
    if (e.driver.running()) e.driver.click(0, 0);
    return fileText(dir.path() / "DK003.CSV");
  }
};

// The skimmings are written by where they lie, the lower first, whatever order they were made
// in, and each is labelled by its bay. A footing slab whose lines are not on the drawing gets a
// skimming of its own figure moved inward, one polygon: it is named and left out (its edges are on
// no line of the drawing), and the others keep their order and their labels.
TEST(NewDrawingSkimmings, WrittenByWhereTheyLieAlsoBesideOneDrawnAsAPolygon) {
  for (const bool polygon : {false, true}) {
    SCOPED_TRACE(polygon ? "beside a skimming drawn as one polygon" : "the placed slabs alone");
    Storey s;
    // The upper bay's slab first: its skimming is made and collected first.
    s.placedSlab(31, 0, 1);
    s.placedSlab(32, 1, 0);
    if (polygon) {
      ASSERT_TRUE(s.build->slab(3, 33, 7000, 6000, 11000, 9000, "-1000"));
    }
    const auto ls = lineFields(s.dk003());
    ASSERT_EQ(ls.size(), 2u);
    std::vector<std::string> got;
    for (const auto& f : ls) {
      ASSERT_EQ(f.size(), 57u);
      got.push_back(f[4] + " " + f[5] + " " + f[6] + " " + f[7] + " " + f[8] + " " + f[9] + " slab " + f[55]);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"X2-X3 Y1-Y2 X2 X3 Y1 Y2 slab 32", "X1-X2 Y2-Y3 X1 X2 Y2 Y3 slab 31"}));
    const bool named = std::any_of(s.messages.shown.begin(), s.messages.shown.end(), [](const std::string& m) {
      return m.find("種別 34 ID 3 1F : 外形が通り芯上にありません 出力しません。") != std::string::npos;
    });
    EXPECT_EQ(named, polygon);
  }
}

}  // namespace new_drawing_calc_test
