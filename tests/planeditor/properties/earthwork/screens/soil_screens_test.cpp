// The earthwork property screens over parts of a made excavation drawing: the quantity figures
// each kind shows from its outline and record, and what 確定 posts.
#include "planeditor/properties/earthwork/screens/soil_screens.h"
#include "planeditor/properties/earthwork/screens/soil_colour_screen.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "tests/planeditor/support/soil_plan.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"
#include "tests/support/window_fit_checks.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace ew = planeditor::model::earthwork;
namespace fs = std::filesystem;
using planeditor::properties::earthwork::formatTwo;
using planeditor::properties::earthwork::SoilField;
using planeditor::properties::earthwork::screens::SoilEditScreen;

struct Storey {
  planeditor::model::EditorContext editor;
  ew::SoilIdSeries ids;
  fs::path folder;
  Storey() {
    planeditor::model::makeSoilLayers(editor.soil);
    auto& stand = planeditor::model::plan_files::planSettings(editor).plan.soil;
    tests::planeditor::soilStandards(stand);
    tests::planeditor::SoilPlanBuilder plan(editor.plan);
    // The grid points the continuous footing and the beam run between: their centre lines.
    plan.crossing(1, {0, 0});
    plan.crossing(2, {10000, 0});
    plan.crossing(3, {0, 6000});
    plan.crossing(4, {10000, 6000});
    plan.linear(2, 1, "FW", {0, 0}, {10000, 0}, 1, 2);
    plan.linear(7, 1, "FG", {0, 6000}, {10000, 6000}, 3, 4);
    plan.slab(3, 31, 20000, 0, 25650, 3850, "-800");
    plan.footing(1, {40000, 0}, 9);
    planeditor::model::start::SectionEntry f1;
    f1.kindCode = "F", f1.mark = "F1", f1.floorIdx = 0, f1.type = 1, f1.sizes = {2000, 0, 1500, 0};
    editor.data.sections[static_cast<std::size_t>(*planeditor::model::member::spSectionList(1))].push_back(f1);
    planeditor::model::start::SectionEntry fw1;
    fw1.kindCode = "FW", fw1.mark = "FW1", fw1.floorIdx = 0, fw1.sizes = {400, 0, 600};
    editor.data.sections[static_cast<std::size_t>(*planeditor::model::member::spSectionList(2))].push_back(fw1);
    planeditor::model::start::SectionEntry fg1;
    fg1.kindCode = "FG", fg1.mark = "FG1", fg1.floorIdx = 0, fg1.sizes = {400, 800};
    editor.data.sections[static_cast<std::size_t>(*planeditor::model::member::spSectionList(7))].push_back(fg1);
    // The plan calculation's footing-slab file beside the plan: FS1 (id 31) 5650 × 3850 with
    // shared volumes 0.86125 and 0.616 m³.
    folder = fs::temp_directory_path() / ("soil_screens_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(fs::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_calc/礎版.csv", folder / "p_礎版.csv",
                  fs::copy_options::overwrite_existing);
    editor.start.dataPath = folder.string();
    editor.start.planName = "p";
    ew::SoilFloorContext ctx;
    ctx.stand = &stand;
    ctx.floorHeight = 3000;
    ctx.layerName = "1_soil層";
    ctx.ids = &ids;
    made = ew::makeNewSoilFloor(editor.plan, editor.soil, ctx, "1F").result == 0;
  }
  ~Storey() { fs::remove_all(folder); }
  bool made = false;
};

TEST(SoilEditScreen, RootFiguresFollowTheOutlineAndTheEditedMargins) {
  Storey s;
  ASSERT_TRUE(s.made);
  SoilEditScreen screen(s.editor, 31, {});
  ASSERT_TRUE(screen.SetInitialInf("31#1"));
  screen.fill();
  const auto& r = screen.form().starting().areaFoot;
  // The root stands out of the 400 × 10000 footing by its margins.
  const double x = 400 + r.margins[0] + r.margins[1], y = 10000 + r.margins[2] + r.margins[3];
  const double d = r.depth + r.thick.concThk + r.thick.grvThk;
  EXPECT_TRUE(screen.quantityText().contains(QString::fromStdString("・根切り幅 " + formatTwo(x / 1000) + " m")))
      << screen.quantityText().toStdString();
  EXPECT_TRUE(screen.quantityText().contains(QString::fromStdString("・根切り長さ " + formatTwo(y / 1000) + " m")));
  EXPECT_TRUE(screen.quantityText().contains(QString::fromStdString("・根切り深さ " + formatTwo(d / 1000) + " m")));
  // ① 100 more widens the root by 0.10 m.
  screen.box(SoilField::Margin1)->setText(QString::number(r.margins[0] + 100));
  emit screen.box(SoilField::Margin1)->textEdited(screen.box(SoilField::Margin1)->text());
  emit screen.box(SoilField::Margin1)->editingFinished();
  EXPECT_TRUE(screen.quantityText().contains(QString::fromStdString("・根切り幅 " + formatTwo(x / 1000 + 0.1) + " m")))
      << screen.quantityText().toStdString();
  tests::saveScreenshot(screen, "soil_screen_areafoot");

  SoilEditScreen beam(s.editor, 32, {});
  ASSERT_TRUE(beam.SetInitialInf("32#1"));
  beam.fill();
  EXPECT_TRUE(beam.quantityText().contains("・根切り数量")) << beam.quantityText().toStdString();
  int polys = 0;
  for (const auto no : beam.previewSheet().elements())
    polys += beam.previewSheet().element(no)->type == platform::cad::ElementType::Polygon;
  EXPECT_EQ(polys, 2) << "the beam and its excavation";
  tests::saveScreenshot(beam, "soil_screen_beam");
}

// The beam root's depth over the FG1 beam (800 deep) at GL-梁天端 200 with blinding 50 and gravel
// 100: a bottom thickening adds its thickness only while in force; the margin question's depth
// takes its text either way.
TEST(SoilEditScreen, BeamRootDepthAddsTheBottomThickeningInForce) {
  namespace mm = planeditor::model::member;
  struct Case {
    const char* name;
    mm::I2 flag;
    const char* thickness;
    const char* depth;
    double marginDepth;
  };
  const Case cases[] = {{"no thickening", 0, "", "0.75", 600},
                        {"bottom thickening 50", 1, "50", "0.80", 650},
                        {"its text without the flag", 0, "50", "0.75", 650}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Storey s;
    ASSERT_TRUE(s.made);
    {
      SoilEditScreen probe(s.editor, 32, {});
      ASSERT_TRUE(probe.SetInitialInf("32#1"));
      const auto& part = probe.form().starting();
      const auto member = ew::searchSoilElmNo(s.editor.soil, part.memberId, part.memberKind);
      ASSERT_NE(member, 0);
      mm::SpProperty property;
      mm::I4 id = 0;
      const auto figure = mm::recordFigure(s.editor.soil, member);
      ASSERT_EQ(mm::ReadSpUserArea(s.editor.soil, property, figure, mm::kBeam, id), 0);
      property.current<mm::SpBeamInf>().MStrike[2] = c.flag;
      property.current<mm::SpBeamInf>().MStrikeThk[2] = c.thickness;
      ASSERT_TRUE(mm::WriteSpUserArea(s.editor.soil, property, figure, mm::kBeam, id));
    }
    SoilEditScreen screen(s.editor, 32, {});
    ASSERT_TRUE(screen.SetInitialInf("32#1"));
    screen.fill();
    for (auto [field, text] : {std::pair{SoilField::Depth, "200"}, std::pair{SoilField::Conc, "50"},
                               std::pair{SoilField::Gravel, "100"}}) {
      screen.box(field)->setText(text);
      emit screen.box(field)->textEdited(text);
    }
    const QString shown = screen.quantityText();
    EXPECT_TRUE(shown.contains(QString("・根切り深さ %1 m").arg(c.depth))) << shown.toStdString();
    // The volume is the product of the three figures shown.
    const QStringList lines = shown.split('\n');
    ASSERT_EQ(lines.size(), 4);
    const auto figure = [&](int i) { return lines[i].section(' ', 1, 1).toDouble(); };
    EXPECT_EQ(lines[3].section(' ', 1, 1).toStdString(), formatTwo(figure(0) * figure(1) * figure(2)));
    EXPECT_DOUBLE_EQ(screen.marginDepth(), c.marginDepth);
    if (c.flag == 1) tests::saveScreenshot(screen, "soil_screen_beam_thickening");
  }
}

// The frame "基礎梁情報" of a beam root: the FG 2 beam's entry on the storey (mark, 400 wide, 750
// deep), the part's id and the beam's thickening as its record holds it; "-----" for a beam
// without an entry and for an area of parts. The thickening only shows: what is typed there
// is neither posted nor written into the beam.
TEST(SoilEditScreen, BeamRootShowsItsBeamsEntryAndThickening) {
  namespace mm = planeditor::model::member;
  const auto editBeam = [](Storey& s, const std::function<void(mm::SpBeamInf&)>& edit) {
    SoilEditScreen probe(s.editor, 32, {});
    if (!probe.SetInitialInf("32#1")) return false;
    const auto& part = probe.form().starting();
    const auto member = ew::searchSoilElmNo(s.editor.soil, part.memberId, part.memberKind);
    mm::SpProperty property;
    mm::I4 id = 0;
    const auto figure = mm::recordFigure(s.editor.soil, member);
    if (member == 0 || mm::ReadSpUserArea(s.editor.soil, property, figure, mm::kBeam, id) != 0) return false;
    edit(property.current<mm::SpBeamInf>());
    return mm::WriteSpUserArea(s.editor.soil, property, figure, mm::kBeam, id);
  };
  // The beam's mark as the list holds it: kind code FG, symbol 2.
  const auto thickened = [](mm::SpBeamInf& b) {
    b.Sect.Symbol = "2";
    b.MStrike = {1, 0, 1, 1};
    b.MStrikeThk = {"25", "30", "50", "15"};
    b.MStrikeSide = {0, 0, -1, 1};
    b.MStrikeVal1 = {"100", "", "200", ""};
    b.MStrikeVal2 = {"1500", "", "2000", "900"};
  };
  struct Case {
    const char* name;
    std::function<void(mm::SpBeamInf&)> edit;
    bool area;
    std::array<const char*, 3> labels;
    bool id;
    std::vector<std::vector<const char*>> rows;  // 厚, side, はなれ, 長さ of each face
  };
  const std::vector<std::vector<const char*>> empty(4, {"", "", "", ""});
  const Case cases[] = {
      {"an entry and thickening", thickened, false, {"FG2", "400", "750"}, true,
       {{"25", "左から", "100", "1500"}, {"", " ", "", ""}, {"50", "右から", "200", "2000"}, {"15", "右から", "", "900"}}},
      {"no entry", [](mm::SpBeamInf& b) { b.Sect.Symbol = "FG9"; }, false, {"-----", "-----", "-----"}, false, empty},
      {"an area", thickened, true, {"-----", "-----", "-----"}, false, empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Storey s;
    ASSERT_TRUE(s.made);
    planeditor::model::start::SectionEntry fg2;
    fg2.kindCode = "FG", fg2.mark = "2", fg2.floorIdx = 0, fg2.sizes = {400, 750.4};
    s.editor.data.sections[static_cast<std::size_t>(*mm::spSectionList(mm::kBeam))].push_back(fg2);
    ASSERT_TRUE(editBeam(s, c.edit));
    SoilEditScreen screen(s.editor, 32, {});
    ASSERT_TRUE(c.area ? screen.SetInitialAreaInf({"32#1"}) : screen.SetInitialInf("32#1"));
    screen.fill();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(screen.beamInfo(i)->text().toStdString(), c.labels[std::size_t(i)]) << i;
    const auto* id = screen.findChild<QLabel*>("lblID");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->text(), c.id ? QString::number(screen.form().starting().id) : QString("-----"));
    ui::Grid* g = screen.thickening();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->columnCount(), 5);
    for (int r = 1; r <= 4; ++r)
      for (int k = 0; k < 4; ++k) EXPECT_EQ(g->text(r, k + 2).toStdString(), c.rows[std::size_t(r - 1)][std::size_t(k)]) << r << "," << k + 2;
    if (c.area) continue;
    tests::saveScreenshot(screen, c.id ? "soil_screen_beam_info" : "soil_screen_beam_no_entry");
    EXPECT_EQ(tests::clippedWidgets(screen), std::vector<std::string>{});
    // Display only: every cell locked, and a cell changed anyway is kept nowhere.
    for (int r = 1; r <= 4; ++r)
      for (int col = 1; col <= 5; ++col) EXPECT_TRUE(g->isLocked(r, col)) << r << "," << col;
    const auto before = screen.form().posted();
    g->setText(3, 2, "99");
    emit g->cellEdited(3, 2);
    screen.confirm();
    const auto& posted = screen.form().posted();
    EXPECT_EQ(posted.beam.margins, before.beam.margins);
    EXPECT_EQ(posted.beam.thick.concThk, before.beam.thick.concThk);
    EXPECT_TRUE(editBeam(s, [&](mm::SpBeamInf& b) {
      EXPECT_EQ(b.MStrikeThk[2], c.id ? "50" : "");
      EXPECT_EQ(b.MStrike[2], c.id ? 1 : 0);
    }));
  }
}

// A member copy on the quarter arc of radius 10000 about the origin, from its grid point at
// (10000, 0) to the one at (0, 10000), `width` wide, drawn as the plan draws it: its centre line
// (hidden) first, then its arcs and end lines; and a root of `rootKind` along it with the margins.
struct CurvedMember {
  planeditor::model::EditorContext editor;
  ew::SoilIdSeries ids;
  CurvedMember(int kind, const std::string& code, double width, int rootKind, const ew::SoilMargins& margins) {
    namespace mm = planeditor::model::member;
    planeditor::model::makeSoilLayers(editor.soil);
    auto& stand = planeditor::model::plan_files::planSettings(editor).plan.soil;
    tests::planeditor::soilStandards(stand);
    auto& soil = editor.soil;
    const auto cross = soil.layerInfo(std::string("通り芯交点層"));
    soil.setLayerFlags(cross->name, true, true, true);
    for (const auto& [id, at] : {std::pair{1, platform::cad::Point{10000, 0}}, std::pair{2, platform::cad::Point{0, 10000}}}) {
      const auto no = soil.addPoint(at);
      platform::cad::ByteArea area(std::vector<std::uint8_t>(10, 0));
      area.setI2(0, 1);
      area.setI4(2, id);
      soil.setUserArea(no, std::move(area));
    }
    soil.setLayerFlags("1_soil層", true, true, true);
    const std::string group = std::to_string(kind) + "#1#" + code + "#" + code + "1";
    soil.addGroupHead(group);
    soil.setCurrentGroup(group);
    soil.setVisible(soil.addArc({0, 0}, 10000, 0, 90), false);
    const double h = width / 2;
    const auto figure = soil.addArc({0, 0}, 10000 + h, 0, 90);
    soil.addLine({10000 + h, 0}, {10000 - h, 0});
    soil.addArc({0, 0}, 10000 - h, 0, 90);
    soil.addLine({0, 10000 + h}, {0, 10000 - h});
    soil.setCurrentGroup("");
    mm::SpProperty property;
    mm::SpLineInf* line = nullptr;
    if (kind == mm::kBeam) {
      auto& b = property.current<mm::SpBeamInf>();
      b.Sect = {code, code + "1", 0, 0};
      line = &b.Line;
    } else {
      auto& f = property.current<mm::SpAreaFoundationInf>();
      f.Sect = {code, code + "1", 0, 0};
      line = &f.Line;
    }
    line->LineKind = 5;
    line->LineNo = 1;
    line->PointNo = {1, 2};
    line->SL = {"-200", "-200"};
    for (const auto no : soil.groupElements(group)) EXPECT_TRUE(mm::WriteSpUserArea(soil, property, no, kind, 1));
    planeditor::model::start::SectionEntry entry;
    entry.kindCode = code, entry.mark = code + "1", entry.floorIdx = 0, entry.sizes = {width, 800, 800};
    editor.data.sections[static_cast<std::size_t>(*mm::spSectionList(kind))].push_back(entry);
    ew::SoilSpartInf part;
    part.kind = static_cast<ew::I2>(rootKind);
    (rootKind == ew::kSoilAreaFootRoot ? part.areaFoot.margins : part.beam.margins) = margins;
    const ew::SoilFloorContext ctx{&stand, 3000, "1_soil層", {}, &ids, {}, {}};
    built = ew::buildLinearRoot(soil, ctx, figure, part, nullptr, "", ew::soilGroupName(rootKind, 1)) == ew::kSoilBuilt;
  }
  bool built = false;
};

// The continuous-footing root's screen: its footing's frame "連続基礎情報", no pile boxes, the
// preview of the straight or curved footing and its excavation, and the quantities from the
// footing: width the list's width and ① ②, length the centre line's and ③ ④, also along an arc
// (1.20 m × 15.71 m for 600 wide on the quarter arc of radius 10000). A beam root on an arc is
// measured so too.
TEST(SoilEditScreen, ARootAlongAMemberIsMeasuredFromItsMemberAndDrawn) {
  struct Case {
    const char* what;
    bool curved;
    int rootKind;
    const char* width;
    const char* length;
    std::array<const char*, 3> labels;  // the footing's frame; nullptr: a beam root
    int polys, arcs, lines, texts;      // the preview
  };
  const Case cases[] = {
      {"a beam on an arc", true, 32, "・根切り幅 1.00 m", "・根切り長さ 15.71 m", {nullptr, nullptr, nullptr}, 0, 0, 0, 0},
      {"a continuous footing on an arc", true, 31, "・根切り幅 1.20 m", "・根切り長さ 15.71 m", {"FWFW1", "600", "800"}, 0, 4, 4, 4},
      {"a straight continuous footing", false, 31, "", "", {"FWFW1", "400", "600"}, 2, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Storey> straight;
    std::optional<CurvedMember> curved;
    planeditor::model::EditorContext* editor = nullptr;
    if (c.curved) {
      curved.emplace(c.rootKind == 31 ? 2 : 7, c.rootKind == 31 ? "FW" : "FG", c.rootKind == 31 ? 600 : 400, c.rootKind,
                     ew::SoilMargins{300, 300, 0, 0});
      ASSERT_TRUE(curved->built);
      editor = &curved->editor;
    } else {
      straight.emplace();
      ASSERT_TRUE(straight->made);
      editor = &straight->editor;
    }
    SoilEditScreen screen(*editor, c.rootKind, {});
    ASSERT_TRUE(screen.SetInitialInf(std::to_string(c.rootKind) + "#1"));
    screen.fill();
    const QString shown = screen.quantityText();
    EXPECT_TRUE(shown.contains(c.width)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(c.length)) << shown.toStdString();
    if (!c.curved) {
      // 400 and the side margins, 10000 along the centre line and the end margins, as stored.
      const auto& m = screen.form().starting().areaFoot.margins;
      EXPECT_TRUE(shown.contains(QString::fromStdString("・根切り幅 " + formatTwo((400 + m[0] + m[1]) / 1000) + " m")))
          << shown.toStdString();
      EXPECT_TRUE(shown.contains(QString::fromStdString("・根切り長さ " + formatTwo((10000 + m[2] + m[3]) / 1000) + " m")))
          << shown.toStdString();
    }
    if (c.rootKind != 31) continue;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(screen.beamInfo(i));
      EXPECT_EQ(screen.beamInfo(i)->text().toStdString(), c.labels[std::size_t(i)]) << i;
    }
    EXPECT_EQ(screen.findChild<QLabel*>("lblID")->text(), QString::number(screen.form().starting().id));
    EXPECT_EQ(screen.findChild<QWidget*>("txtPalingDia"), nullptr) << "a continuous footing has no piles";
    EXPECT_EQ(screen.findChild<QWidget*>("txtPalNum"), nullptr);
    int polys = 0, arcs = 0, lines = 0, texts = 0;
    for (const auto no : screen.previewSheet().elements()) {
      const auto type = screen.previewSheet().element(no)->type;
      polys += type == platform::cad::ElementType::Polygon;
      arcs += type == platform::cad::ElementType::Arc;
      lines += type == platform::cad::ElementType::Line;
      texts += type == platform::cad::ElementType::Text;
    }
    EXPECT_EQ(polys, c.polys);
    EXPECT_EQ(arcs, c.arcs);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(texts, c.texts);
    tests::saveScreenshot(screen, c.curved ? "soil_screen_areafoot_arc" : "soil_screen_areafoot_info");
    EXPECT_EQ(tests::clippedWidgets(screen), std::vector<std::string>{});
  }
}

// An end margin stored below 0 (the root cut back at the member met there) leaves its box empty
// and disabled, whatever its value; the side margins and an end margin of 0 stay open. 確定 posts
// the stored end margins unchanged.
TEST(SoilEditScreen, ANegativeEndMarginHasNoBox) {
  struct Case {
    ew::SoilMargins stored;
    std::array<bool, 4> open;
  };
  const Case cases[] = {
      {{300, 300, -1, 300}, {true, true, false, true}},
      {{300, 300, -250, -0.5}, {true, true, false, false}},
      {{300, 300, 0, 300}, {true, true, true, true}},
  };
  for (const int kind : {31, 32}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(kind) + ": " + std::to_string(c.stored[2]) + ", " + std::to_string(c.stored[3]));
      Storey s;
      ASSERT_TRUE(s.made);
      const std::string group = std::to_string(kind) + "#1";
      const auto head = s.editor.soil.groupElement(group);
      auto part = ew::readSoilUserArea(s.editor.soil, head);
      ASSERT_TRUE(part);
      (kind == 31 ? part->areaFoot.margins : part->beam.margins) = c.stored;
      ASSERT_TRUE(ew::writeSoilUserArea(s.editor.soil, head, *part));
      SoilEditScreen screen(s.editor, kind, {});
      ASSERT_TRUE(screen.SetInitialInf(group));
      screen.fill();
      const SoilField boxes[] = {SoilField::Margin1, SoilField::Margin2, SoilField::Margin3, SoilField::Margin4};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(screen.box(boxes[i])->isEnabled(), c.open[std::size_t(i)]) << i;
        if (!c.open[std::size_t(i)]) {
          EXPECT_TRUE(screen.box(boxes[i])->text().isEmpty()) << i;
        }
      }
      screen.confirm();
      const auto& posted = kind == 31 ? screen.form().posted().areaFoot.margins : screen.form().posted().beam.margins;
      EXPECT_EQ(posted[2], c.stored[2]);
      EXPECT_EQ(posted[3], c.stored[3]);
    }
  }
}

TEST(SoilEditScreen, FootingRootShowsItsFootingAndExcavation) {
  Storey s;
  ASSERT_TRUE(s.made);
  SoilEditScreen screen(s.editor, 30, {});
  ASSERT_TRUE(screen.SetInitialInf("30#1"));
  screen.fill();
  int polys = 0, texts = 0;
  for (const auto no : screen.previewSheet().elements()) {
    const auto* e = screen.previewSheet().element(no);
    polys += e->type == platform::cad::ElementType::Polygon;
    texts += e->type == platform::cad::ElementType::Text;
  }
  EXPECT_EQ(polys, 2) << "the footing and its excavation";
  EXPECT_EQ(texts, 4) << "① to ④";
  // 2000 + 2 × 497 across, 1500 + 2 × 497 up, 1200 + 50 + 60 deep: 2.99 × 2.49 × 1.31 = 9.75.
  EXPECT_TRUE(screen.quantityText().contains("・根切り長さ（Ｘ） 2.99 m\n・根切り長さ（Ｙ） 2.49 m\n・根切り深さ 1.31 m\n"
                                             "・根切り数量 9.75 m3"))
      << screen.quantityText().toStdString();
  tests::saveScreenshot(screen, "soil_screen_foot");
}

// The flags are check boxes with their captions: a root along a member is marked 地業不要 (the
// earthwork files carry it), a footing root's rubble concrete "計算する" clears the levelling
// concrete and gravel and gives the margins for the depth alone, and unticking it brings them
// back; in an area edit a box where the parts differ is grey and, untouched, posts nothing.
TEST(SoilEditScreen, FlagsAreCheckBoxes) {
  Storey s;
  ASSERT_TRUE(s.made);
  {
    SoilEditScreen screen(s.editor, 31, {});
    ASSERT_TRUE(screen.SetInitialInf("31#1"));
    screen.fill();
    QCheckBox* none = screen.check(SoilField::GravExist);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("地業不要"));
    EXPECT_FALSE(none->isChecked());
    none->click();
    EXPECT_EQ(screen.form().posted().areaFoot.thick.notNeeded, 1);
    EXPECT_EQ(screen.check(SoilField::RupFlag)->text(), QStringLiteral("計算する"));
    tests::saveScreenshot(screen, "soil_screen_area_foot");
  }
  {
    SoilEditScreen screen(s.editor, 32, {});
    ASSERT_TRUE(screen.SetInitialInf("32#1"));
    screen.fill();
    ASSERT_NE(screen.check(SoilField::GravExist), nullptr);
    ASSERT_NE(screen.box(SoilField::WallMark), nullptr) << "the beam root's wall mark";
  }
  SoilEditScreen screen(s.editor, 30, {});
  ASSERT_TRUE(screen.SetInitialInf("30#1"));
  screen.fill();
  QCheckBox* rubble = screen.check(SoilField::RupFlag);
  ASSERT_NE(rubble, nullptr);
  EXPECT_EQ(screen.check(SoilField::HenkeiFlag)->text(), QStringLiteral("変形基礎は外周面積を掘削数量とする"));
  rubble->click();
  const auto& ticked = screen.form().posted().foot;
  EXPECT_EQ(ticked.rupFlag, 1);
  EXPECT_DOUBLE_EQ(ticked.thick.concThk, 0);
  EXPECT_DOUBLE_EQ(ticked.thick.grvThk, 0);
  EXPECT_EQ(ticked.margins, (ew::SoilMargins{480, 480, 480, 480}));  // 1200 × 0.3 ÷ 2 + 300
  EXPECT_EQ(screen.box(SoilField::Conc)->text(), QStringLiteral("0"));
  rubble->click();
  const auto& unticked = screen.form().posted().foot;
  EXPECT_EQ(unticked.rupFlag, 0);
  EXPECT_DOUBLE_EQ(unticked.thick.concThk, 50);
  EXPECT_DOUBLE_EQ(unticked.thick.grvThk, 60);
  EXPECT_EQ(unticked.margins, (ew::SoilMargins{497, 497, 497, 497}));

  // Two overall excavations, one booking the retaining quantity: grey, and each keeps its own.
  ew::SoilFloorContext ctx;
  ctx.layerName = "1_soil層";
  ew::SoilSpartInf all;
  all.kind = 36;
  all.allRoot.retainQty = 1;
  ASSERT_EQ(ew::buildAllRoot(s.editor.soil, ctx, {{0, 0}, {5000, 0}, {5000, 5000}, {0, 0}}, all, "", "36#1"), 0);
  all.allRoot.retainQty = 0;
  ASSERT_EQ(ew::buildAllRoot(s.editor.soil, ctx, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 0}}, all, "", "36#2"), 0);
  SoilEditScreen area(s.editor, 36, {});
  ASSERT_TRUE(area.SetInitialAreaInf({"36#1", "36#2"}));
  area.fill();
  EXPECT_EQ(area.check(SoilField::RetainQty)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(area.check(SoilField::EmptyVolume)->checkState(), Qt::Unchecked);
  EXPECT_EQ(area.check(SoilField::EmptyVolume)->text(), QStringLiteral("根切り数量ではなく、空m3で計上する"));
  ASSERT_TRUE(area.GetEditAreaInf(0));
  ASSERT_TRUE(area.GetEditAreaInf(1));
  const auto second = area.form().areaRecord(1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->allRoot.retainQty, 0);
  EXPECT_EQ(area.form().areaRecord(0)->allRoot.retainQty, 1);
}

TEST(SoilEditScreen, FootingSlabShowsItsVoidVolumeAndPostsTheSlabRecord) {
  Storey s;
  ASSERT_TRUE(s.made);
  const std::string name = "3#31#FS#FS1";
  SoilEditScreen screen(s.editor, 3, {});
  ASSERT_TRUE(screen.SetInitialInf(name));
  screen.fill();
  auto* height = screen.box(SoilField::Height);
  ASSERT_NE(height, nullptr);
  height->setText("500");
  emit height->textEdited("500");
  emit height->editingFinished();
  // 5.65 × 3.85 = 21.7525; shared 0.86125 + 0.616 = 1.47725; 21.7525 × 0.5 − 1.47725 = 9.399.
  const QString text = screen.quantityText();
  EXPECT_TRUE(text.contains("・礎版面積 5.65 X 3.85 = 21.75 m2")) << text.toStdString();
  EXPECT_TRUE(text.contains("・取合い体積 1.48 m3")) << text.toStdString();
  EXPECT_TRUE(text.contains("（空ｍ3） = 9.4 m3")) << text.toStdString();
  auto* mark = screen.findChild<QLabel*>("lblFlrMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text(), "FSFS1");
  tests::saveScreenshot(screen, "soil_screen_basefloor");
  screen.box(SoilField::Depth)->setText("950");
  emit screen.box(SoilField::Depth)->textEdited("950");
  screen.confirm();
  planeditor::model::member::I2 kind = 0;
  planeditor::model::member::SoilEditInf posted;
  s.editor.spResults.GetSoilEditResult(kind, posted);
  const auto* part = std::any_cast<ew::SoilSpartInf>(&posted.fields);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(kind, 3);
  EXPECT_DOUBLE_EQ(part->slab->BGL, 950);
  EXPECT_DOUBLE_EQ(part->slab->Height, 500);

  // Without the plan calculation's file the figures are 0.
  fs::remove(s.folder / "p_礎版.csv");
  SoilEditScreen bare(s.editor, 3, {});
  ASSERT_TRUE(bare.SetInitialInf(name));
  bare.fill();
  EXPECT_TRUE(bare.quantityText().contains("・取合い体積 0.0 m3")) << bare.quantityText().toStdString();
}

}  // namespace

namespace {

// Skimming: the plan lengths of its outline, its depth from the layers and the named floor, the
// area and volume each rounded to 2 decimals.
TEST(SoilEditScreen, SkimmingShowsItsAreaDepthAndVolume) {
  Storey s;
  ASSERT_TRUE(s.made);
  const auto heads = s.editor.soil.groupHeads("34#");
  ASSERT_EQ(heads.size(), 1u);
  const std::string group = s.editor.soil.element(heads.front())->heads;
  auto part = ew::readSoilUserArea(s.editor.soil, heads.front());
  ASSERT_TRUE(part);
  // 30 + 50 + 100 + 150 − 100 = 230 mm.
  part->plow.depth = 100;
  part->plow.thick.concThk = 50;
  part->plow.thick.grvThk = 100;
  part->plow.thick.eSizeThk = 30;
  part->plow.floorKind = "S";
  part->plow.floorSymbol = "S1";
  part->plow.slabKind.clear();
  part->plow.slabSymbol.clear();
  ASSERT_TRUE(ew::writeSoilUserArea(s.editor.soil, heads.front(), *part));
  planeditor::model::start::SectionEntry s1;
  s1.kindCode = "S", s1.mark = "S1", s1.floorIdx = 0, s1.sizes = {150};
  s.editor.data.sections[static_cast<std::size_t>(*planeditor::model::member::spSectionList(4))].push_back(s1);
  SoilEditScreen screen(s.editor, 34, {});
  ASSERT_TRUE(screen.SetInitialInf(group));
  screen.fill();
  // The slab's 5650 × 3850 outline: its longest chord 10 inside, 5630, and 21,752,500 mm² over
  // it, 3863.68 → 3864: 5.63 × 3.86 = 21.7318 → 21.73, × 0.23 = 4.9979 → 5.
  const QString text = screen.quantityText();
  EXPECT_TRUE(text.contains("・すきとり面積 5.63 X 3.86 = 21.73 m2")) << text.toStdString();
  EXPECT_TRUE(text.contains("(取合い面積) - 0 m2\n(面積計) 21.73 m2")) << text.toStdString();
  EXPECT_TRUE(text.contains("・すきとり厚 0.23 m\n・すきとり数量 5 m3")) << text.toStdString();
  // The floor mark's item selected, the footing slab's none (it names none); the linked ids.
  auto* floorMarks = screen.findChild<QComboBox*>("cmbSpList");
  auto* slabMarks = screen.findChild<QComboBox*>("cmbBflr");
  ASSERT_TRUE(floorMarks && slabMarks);
  EXPECT_EQ(floorMarks->currentText(), "SS1 150");
  EXPECT_EQ(slabMarks->currentIndex(), -1);
  EXPECT_EQ(screen.findChild<QLabel*>("lblRcID1")->text(), QString::number(part->plow.floorId));
  tests::saveScreenshot(screen, "soil_screen_skimming");
  // Choosing the blank item empties the floor mark and takes its thickness away.
  floorMarks->setCurrentIndex(0);
  emit floorMarks->activated(0);
  EXPECT_EQ(screen.form().posted().plow.floorSymbol, "");
  EXPECT_TRUE(screen.quantityText().contains("・すきとり厚 0.08 m")) << screen.quantityText().toStdString();
  // A floor mark the storey's list lacks adds nothing: 30 + 50 + 100 − 100 = 80.
  part->plow.floorSymbol = "S9";
  ASSERT_TRUE(ew::writeSoilUserArea(s.editor.soil, heads.front(), *part));
  SoilEditScreen other(s.editor, 34, {});
  ASSERT_TRUE(other.SetInitialInf(group));
  other.fill();
  EXPECT_TRUE(other.quantityText().contains("・すきとり厚 0.08 m\n・すきとり数量 1.74 m3")) << other.quantityText().toStdString();
}

// Each kind's screen lays out the boxes of its table, one for every field of its list, wholly
// visible on the screen.
TEST(SoilEditScreen, EveryKindLaysItsFieldsOutFromItsBoxTable) {
  namespace es = planeditor::properties::earthwork::screens;
  Storey s;
  ASSERT_TRUE(s.made);
  const struct {
    int kind;
    const char* depthBox;
    const char* picture;  // "" : pictured by a test above
  } kinds[] = {{3, "txtGL", ""},       {4, "txtGL", "soil_screen_floor"}, {30, "txtGLval", ""},
               {31, "txtGLval", ""},   {32, "txtGLval", ""},              {34, "txtGLval", ""},
               {36, "txtDeep", "soil_screen_allroot"}, {38, "txtDeep", "soil_screen_retaining"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    SoilEditScreen screen(s.editor, k.kind, {});
    const int screenKind = planeditor::properties::earthwork::soilScreenKind(k.kind);
    for (const auto& b : es::soilBoxes(k.kind, screenKind))
      EXPECT_NE(screen.findChild<QWidget*>(b.cell.control), nullptr) << b.cell.control;
    for (SoilField f : planeditor::properties::earthwork::soilFieldsOf(screenKind)) {
      // The flags are check boxes, every other field a text box.
      QWidget* w = planeditor::properties::earthwork::soilCheckField(f) ? static_cast<QWidget*>(screen.check(f))
                                                                        : screen.box(f);
      ASSERT_NE(w, nullptr) << static_cast<int>(f);
      EXPECT_FALSE(w->objectName().isEmpty());
    }
    EXPECT_EQ(screen.box(SoilField::Depth), screen.findChild<QLineEdit*>(k.depthBox));
    screen.adjustSize();
    screen.show();
    QApplication::processEvents();
    EXPECT_LE(screen.frameGeometry().width(), 1366);
    EXPECT_LE(screen.frameGeometry().height(), 768);
    EXPECT_TRUE(tests::coveredBoxes(screen).empty()) << tests::joined(tests::coveredBoxes(screen));
    if (*k.picture) tests::saveScreenshot(screen, k.picture);
  }
}

// The margin question and the footing's depth notice are boxes of the message service, the fill
// colour a choice of the dialog service: a test answers them.
TEST(SoilEditScreen, ItsQuestionsAndColoursGoThroughTheServices) {
  Storey s;
  ASSERT_TRUE(s.made);
  const auto& stand = planeditor::model::plan_files::planSettings(s.editor).plan.soil;
  const QString question = "[GL-基礎下]変更値に合わせ[余幅]まで変更しますか？";
  SoilEditScreen screen(s.editor, 30, {});
  ASSERT_TRUE(screen.SetInitialInf("30#1"));
  {
    ui::ScriptedMessages boxes;
    screen.fill();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  const auto typeDepth = [&](const QString& depth) {
    QLineEdit* box = screen.box(SoilField::Depth);
    box->setText(depth);
    emit box->textEdited(depth);
    emit box->editingFinished();
  };
  const auto thick = screen.form().edited().foot.thick;
  const QString kept = screen.box(SoilField::Margin1)->text();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({"余幅変更確認", question, ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
    typeDepth("1500");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(screen.box(SoilField::Margin1)->text(), kept) << "No keeps the margins";
  }
  {
    ui::ScriptedMessages boxes;
    boxes.expect({"余幅変更確認", question, ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::Yes);
    typeDepth("2500");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ew::SoilMargins m{};
    ew::getSoilMarginDef(stand, 30, 2500, m, false, thick.concThk, thick.grvThk);
    EXPECT_EQ(screen.form().edited().foot.margins, m) << "Yes takes the standards' margins for the depth";
    EXPECT_EQ(screen.box(SoilField::Margin1)->text().toStdString(), screen.form().shown(SoilField::Margin1));
  }
  {
    ui::ScriptedMessages boxes;
    typeDepth("2500");  // no change: no question
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  auto* fill = screen.findChild<QPushButton*>("btnCol(1)");
  ASSERT_NE(fill, nullptr);
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectColour(QColor(0x12, 0x34, 0x56));
    fill->click();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(screen.form().fillColour(), 0x123456);
    dialogs.expectColour(std::nullopt);
    fill->click();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(screen.form().fillColour(), 0x123456) << "a cancel keeps the colour";
  }

  // A footing root stored below nothing (a negative depth) is told so as the screen fills.
  const auto heads = s.editor.soil.groupHeads("30#");
  ASSERT_FALSE(heads.empty());
  auto part = ew::readSoilUserArea(s.editor.soil, heads.front());
  ASSERT_TRUE(part);
  part->foot.depth = -100;
  ASSERT_TRUE(ew::writeSoilUserArea(s.editor.soil, heads.front(), *part));
  SoilEditScreen negative(s.editor, 30, {});
  ASSERT_TRUE(negative.SetInitialInf(s.editor.soil.element(heads.front())->heads));
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), "GL-基礎下値が不正です。マイナス値は入力できません。\n（現在 GL-基礎下：-100)", ui::Icon::Information});
  negative.fill();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace

namespace {

using planeditor::properties::earthwork::screens::SoilColourScreen;

// The line colour screen: a stored index that is no user colour shows the kind's default, one
// outside the table 任意色1; a choice is what 確定 gives back.
TEST(SoilColourScreen, ShowsTheDefaultOrAUserColourAndGivesTheChoiceBack) {
  const auto colourOf = [](int index) { return static_cast<std::uint32_t>(0x101010 * (index % 16)); };
  struct Case {
    int kind, index, shown;
  };
  for (const Case c : {Case{30, 7, 0}, Case{30, 40, 16}, Case{30, -1, 16}, Case{31, 3, 1}, Case{34, 20, 20},
                       Case{32, 31, 31}, Case{33, 15, 3}}) {
    SoilColourScreen screen(c.kind, c.index, colourOf);
    ASSERT_FALSE(screen.refused());
    EXPECT_EQ(screen.chosen(), c.shown) << c.kind << " " << c.index;
  }
  SoilColourScreen screen(30, 18, colourOf);
  auto* reference = screen.findChild<QPushButton*>("cmdRefCol");
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->text(), "任意色3");
  screen.findChild<QRadioButton*>("optColIdx_25")->click();
  EXPECT_EQ(screen.chosen(), 25);
  EXPECT_EQ(reference->text(), "任意色10");
  tests::saveScreenshot(screen, "soil_colour_screen");
  screen.findChild<QRadioButton*>("optColIdx_0")->click();
  EXPECT_EQ(screen.chosen(), 0);
  EXPECT_EQ(reference->text(), "規定色(配置初期色)");
  EXPECT_TRUE(SoilColourScreen(36, 0, colourOf).refused());
  EXPECT_TRUE(SoilColourScreen(3, 0, colourOf).refused());
}

}  // namespace

namespace {

// A root along a beam laid on a quarter arc about the origin (radius 10000, 400 wide), its
// excavation 500 wider each side: the preview copies both and puts ① outside, ② inside, ③ and ④
// beyond the ends.
TEST(SoilEditScreen, ARootAlongAnArcBeamShowsItsPreview) {
  namespace mm = planeditor::model::member;
  planeditor::model::EditorContext editor;
  planeditor::model::makeSoilLayers(editor.soil);
  planeditor::model::start::SectionEntry fg1;
  fg1.kindCode = "FG", fg1.mark = "FG1", fg1.floorIdx = 0, fg1.sizes = {400, 800};
  editor.data.sections[static_cast<std::size_t>(*mm::spSectionList(7))].push_back(fg1);
  editor.data.floors = {{"1", "1F", 10, 3000}};
  auto& soil = editor.soil;
  soil.setLayerFlags("1_soil層", true, true, true);
  const auto ring = [&](const std::string& group, double inner, double outer) {
    soil.addGroupHead(group);
    soil.setCurrentGroup(group);
    const auto arc = soil.addArc({0, 0}, outer, 0, 90);
    soil.addArc({0, 0}, inner, 0, 90);
    soil.addLine({inner, 0}, {outer, 0});
    soil.addLine({0, inner}, {0, outer});
    soil.setCurrentGroup("");
    return arc;
  };
  const auto beamArc = ring("7#5#FG#FG1", 9800, 10200);
  mm::SpProperty property;
  auto& beam = property.current<mm::SpBeamInf>();
  beam.Sect = {"FG", "FG1", 0, 0};
  beam.Line.LineKind = 5;
  beam.Line.PointNo = {1, 2};
  beam.Line.SL = {"-200", "-200"};
  ASSERT_TRUE(mm::WriteSpUserArea(soil, property, beamArc, mm::kBeam, 5));
  ring("32#1", 9300, 10700);
  ew::SoilSpartInf part;
  part.kind = ew::kSoilGirderRoot;
  part.id = 1;
  part.memberKind = mm::kBeam;
  part.memberId = 5;
  part.beam.margins = {300, 300, 0, 0};
  ASSERT_TRUE(ew::writeSoilUserArea(soil, soil.groupElement("32#1"), part));

  SoilEditScreen screen(editor, 32, {});
  ASSERT_TRUE(screen.SetInitialInf("32#1"));
  screen.fill();
  int arcs = 0, lines = 0;
  std::map<std::string, platform::cad::Point> labels;
  for (const auto no : screen.previewSheet().elements()) {
    const auto* e = screen.previewSheet().element(no);
    arcs += e->type == platform::cad::ElementType::Arc;
    lines += e->type == platform::cad::ElementType::Line;
    if (e->type == platform::cad::ElementType::Text) labels[e->text] = e->points[0];
  }
  EXPECT_EQ(arcs, 4);
  EXPECT_EQ(lines, 4);
  ASSERT_EQ(labels.size(), 4u);
  const auto radius = [](platform::cad::Point p) { return std::hypot(p.x, p.y); };
  EXPECT_GT(radius(labels["①"]), 10700);
  EXPECT_LT(radius(labels["②"]), 9300);
  // ③ beside the upper end (on the y axis), ④ beside the other, both outside the quarter.
  EXPECT_LT(labels["③"].x, 0);
  EXPECT_NEAR(labels["③"].y, 10000, 1e-6);
  EXPECT_LT(labels["④"].y, 0);
  EXPECT_NEAR(labels["④"].x, 10000, 1e-6);
  tests::saveScreenshot(screen, "soil_screen_beam_arc");
}

}  // namespace

// The screen keys as every property screen: F5 confirms only where the setting says so, Enter
// presses 確定 only under the Enter setting and else does nothing; cancelling posts nothing.
TEST(SoilEditScreen, ConfirmsByTheKeyOfTheEnterSetting) {
  Storey s;
  ASSERT_TRUE(s.made);
  const struct {
    int enterKey;
    Qt::Key key;
    bool confirms;
  } cases[] = {{0, Qt::Key_Return, true},  {0, Qt::Key_F5, false},    {1, Qt::Key_F5, true},
               {1, Qt::Key_Return, false}, {2, Qt::Key_Return, false}, {2, Qt::Key_F5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enterKey << " " << c.key);
    s.editor.dispSet.enterKey = c.enterKey;
    int notices = 0;
    SoilEditScreen screen(s.editor, 31, [&notices] { ++notices; });
    ASSERT_TRUE(screen.SetInitialInf("31#1"));
    screen.fill();
    screen.show();
    QTest::keyClick(&screen, c.key);
    EXPECT_EQ(screen.gbRet, c.confirms);
    EXPECT_EQ(notices, c.confirms ? 1 : 0);
    EXPECT_EQ(screen.isVisible(), !c.confirms);
  }
  s.editor.dispSet.enterKey = 0;
  SoilEditScreen screen(s.editor, 31, {});
  ASSERT_TRUE(screen.SetInitialInf("31#1"));
  screen.fill();
  screen.show();
  ASSERT_NE(screen.CmdCancel, nullptr);
  EXPECT_EQ(screen.CmdCancel->text(), QString("取消し"));
  screen.CmdCancel->click();
  EXPECT_FALSE(screen.gbRet);
  EXPECT_FALSE(screen.isVisible());
}

namespace {

// Types into a box as a user does: the text, then leaving it.
void typeInto(QLineEdit* box, const QString& text, bool leave = true) {
  box->setText(text);
  emit box->textEdited(text);
  if (leave) emit box->editingFinished();
}

std::string groupOf(const planeditor::model::EditorContext& editor, const std::string& prefix) {
  const auto heads = editor.soil.groupHeads(prefix);
  return heads.empty() ? std::string() : editor.soil.element(heads.front())->heads;
}

// An area of parts names no one id: "ID：" keeps "-----" on every kind's screen.
TEST(SoilEditScreen, AnAreaOfPartsShowsNoId) {
  Storey s;
  ASSERT_TRUE(s.made);
  ew::SoilFloorContext ctx;
  ctx.layerName = "1_soil層";
  ew::SoilSpartInf all;
  all.kind = 36;
  ASSERT_EQ(ew::buildAllRoot(s.editor.soil, ctx, {{0, 0}, {5000, 0}, {5000, 5000}, {0, 0}}, all, "", "36#1"), 0);
  for (const int kind : {30, 31, 32, 34, 36, 3}) {
    SCOPED_TRACE(kind);
    const std::string group = groupOf(s.editor, std::to_string(kind) + "#");
    ASSERT_FALSE(group.empty());
    SoilEditScreen screen(s.editor, kind, {});
    ASSERT_TRUE(screen.SetInitialAreaInf({group, group}));
    screen.fill();
    auto* id = screen.findChild<QLabel*>("lblID");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->text(), "-----");
    // Nor the ids of the floor and footing slab a skimming is linked to.
    for (const char* linked : {"lblRcID0", "lblRcID1"})
      if (auto* l = screen.findChild<QLabel*>(linked)) {
        EXPECT_EQ(l->text(), "-----") << linked;
      }
  }
}

// F5 (with the Enter setting 1) pressed while a cell of the adjustment grid is being typed in
// confirms with what the cell shows: the cell is stored first, as the key reaches the window.
TEST(SoilEditScreen, ConfirmingByKeyTakesTheCellBeingTyped) {
  Storey s;
  ASSERT_TRUE(s.made);
  s.editor.dispSet.enterKey = 1;
  for (const int kind : {30, 31, 32, 34}) {
    SCOPED_TRACE(kind);
    const std::string group = groupOf(s.editor, std::to_string(kind) + "#");
    SoilEditScreen screen(s.editor, kind, {});
    ASSERT_TRUE(screen.SetInitialInf(group));
    screen.fill();
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    auto* grid = screen.findChild<QTableWidget*>("vaConFrm");
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    grid->setCurrentCell(1, 2);
    grid->editItem(grid->item(1, 2));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "1.5");
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_TRUE(screen.gbRet);
    planeditor::model::member::I2 postedKind = 0;
    planeditor::model::member::SoilEditInf posted;
    s.editor.spResults.GetSoilEditResult(postedKind, posted);
    const auto* part = std::any_cast<ew::SoilSpartInf>(&posted.fields);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(postedKind, kind);
    const auto& rows = kind == 30 ? part->foot.adjust : kind == 31 ? part->areaFoot.adjust
                       : kind == 32 ? part->beam.adjust : part->plow.adjust;
    EXPECT_EQ(rows[1].z, "1.50");
  }
  s.editor.dispSet.enterKey = 0;
}

// A root opens only with the member copy it was made from: without it the screen is not opened
// (the command says so), as a part of another kind is not.
TEST(SoilEditScreen, ARootWithoutItsMemberDoesNotOpen) {
  for (const int kind : {30, 31, 32}) {
    SCOPED_TRACE(kind);
    Storey s;
    ASSERT_TRUE(s.made);
    const std::string group = std::to_string(kind) + "#1";
    const auto part = ew::readSoilUserArea(s.editor.soil, s.editor.soil.groupElement(group));
    ASSERT_TRUE(part);
    {
      SoilEditScreen screen(s.editor, kind, {});
      EXPECT_TRUE(screen.SetInitialInf(group));
    }
    const auto member = ew::searchSoilElmNo(s.editor.soil, part->memberId, part->memberKind);
    ASSERT_NE(member, 0);
    const std::string copy = platform::cad::groupNameOf(*s.editor.soil.element(member));
    auto gone = s.editor.soil.groupElements(copy);
    gone.push_back(s.editor.soil.groupElement(copy));
    ASSERT_GT(s.editor.soil.remove(gone), 1);
    ASSERT_EQ(ew::searchSoilElmNo(s.editor.soil, part->memberId, part->memberKind), 0);
    SoilEditScreen screen(s.editor, kind, {});
    EXPECT_FALSE(screen.SetInitialInf(group));
  }
}

// Filling again after a margin question or the rubble box is no first showing: the footing's
// stored negative depth is told once, and the focus asked for the overall-excavation box is put
// there once.
TEST(SoilEditScreen, WhatTheFirstShowingDoesIsDoneOnce) {
  Storey s;
  ASSERT_TRUE(s.made);
  const auto head = s.editor.soil.groupElement("30#1");
  auto part = ew::readSoilUserArea(s.editor.soil, head);
  ASSERT_TRUE(part);
  part->foot.depth = -100;
  ASSERT_TRUE(ew::writeSoilUserArea(s.editor.soil, head, *part));
  SoilEditScreen screen(s.editor, 30, {});
  ASSERT_TRUE(screen.SetInitialInf("30#1"));
  screen.SetAlRtValFocus(true);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), "GL-基礎下値が不正です。", ui::Icon::Information});
    screen.fill();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(QApplication::focusWidget(), screen.box(SoilField::AllRoot));
  QLineEdit* depth = screen.box(SoilField::Depth);
  depth->setFocus();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({"余幅変更確認", "[GL-基礎下]", ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::Yes);
    typeInto(depth, "1500");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    screen.check(SoilField::RupFlag)->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(QApplication::focusWidget(), depth) << "the focus stays where the user is";
  screen.close();
}

// The adjustment cells are number cells of two decimals: what is typed is kept as the cell
// shows it.
TEST(SoilEditScreen, AdjustmentCellsKeepTwoDecimals) {
  Storey s;
  ASSERT_TRUE(s.made);
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"1.234", "1.23"}, {"1e2", "100.00"}, {"+5", "5.00"}, {"-0.005", "-0.01"}, {"999.99", "999.99"},
               {"", ""}};
  SoilEditScreen screen(s.editor, 30, {});
  ASSERT_TRUE(screen.SetInitialInf("30#1"));
  screen.fill();
  auto* grid = screen.findChild<QTableWidget*>("vaConFrm");
  ASSERT_NE(grid, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    grid->item(0, 0)->setText(c.typed);
    EXPECT_EQ(screen.form().cell(0, 0), c.kept);
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), c.kept);
  }
  grid->item(1, 2)->setText("1000");
  EXPECT_EQ(screen.form().cell(1, 2), "") << "out of range: refused";
  EXPECT_EQ(grid->item(1, 2)->text().toStdString(), "");
}

// 確定 on a footing root's screen first leaves the GL box, also in an area edit: a GL typed and
// confirmed by the key asks the margin question.
TEST(SoilEditScreen, ConfirmingAFootingRootLeavesTheLevelBoxFirst) {
  for (const bool area : {false, true}) {
    SCOPED_TRACE(area);
    Storey s;
    ASSERT_TRUE(s.made);
    SoilEditScreen screen(s.editor, 31, {});
    ASSERT_TRUE(area ? screen.SetInitialAreaInf({"31#1", "31#1"}) : screen.SetInitialInf("31#1"));
    screen.fill();
    typeInto(screen.box(SoilField::Depth), "2500", false);
    ui::ScriptedMessages boxes;
    boxes.expect({"余幅変更確認", "[GL-基礎下]", ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
    screen.confirm();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

}  // namespace

namespace {

namespace mm = planeditor::model::member;

// The footing root's frame "独立基礎情報": its footing's mark, X and Y (the other way round for a
// footing turned a quarter), height (with the slope's for a footing of sloped top) and the part's
// id.
TEST(SoilEditScreen, FootingRootShowsItsFootingsMarkAndSizes) {
  struct Case {
    int type;
    double angle;
    std::array<const char*, 4> shown;
  };
  const Case cases[] = {{1, 0, {"FF1", "2000", "1500", "800"}},
                        {1, 90, {"FF1", "1500", "2000", "800"}},
                        {1, 270.5, {"FF1", "1500", "2000", "800"}},
                        {1, 45, {"FF1", "2000", "1500", "800"}},
                        {2, 0, {"FF1", "2000", "1500", "1100"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.angle);
    Storey s;
    ASSERT_TRUE(s.made);
    auto& entry = s.editor.data.sections[static_cast<std::size_t>(*mm::spSectionList(mm::kFoundation))].back();
    entry.type = c.type;
    entry.sizes = {2000, 0, 1500, 0, 800, 300};
    const auto part = ew::readSoilUserArea(s.editor.soil, s.editor.soil.groupElement("30#1"));
    ASSERT_TRUE(part);
    const auto member = ew::searchSoilElmNo(s.editor.soil, part->memberId, part->memberKind);
    mm::SpProperty property;
    mm::I4 id = 0;
    const auto figure = mm::recordFigure(s.editor.soil, member);
    ASSERT_EQ(mm::ReadSpUserArea(s.editor.soil, property, figure, mm::kFoundation, id), 0);
    property.current<mm::SpFoundationInf>().Point.Angle = c.angle;
    ASSERT_TRUE(mm::WriteSpUserArea(s.editor.soil, property, figure, mm::kFoundation, id));
    SoilEditScreen screen(s.editor, 30, {});
    ASSERT_TRUE(screen.SetInitialInf("30#1"));
    screen.fill();
    for (int i = 0; i < 4; ++i) {
      ASSERT_NE(screen.beamInfo(i), nullptr) << i;
      EXPECT_EQ(screen.beamInfo(i)->text().toStdString(), c.shown[std::size_t(i)]) << i;
    }
    EXPECT_EQ(screen.findChild<QLabel*>("lblID")->text(), QString::number(part->id));
    if (c.type == 2) tests::saveScreenshot(screen, "soil_screen_foot_frame");
  }
}

// What each box of a root's screen takes: digits only up to its length on the footing roots (the
// end margins of a continuous footing with a sign, its wall mark any five half-width characters),
// the retaining line's name up to 40 characters; a beam root's boxes are not held.
TEST(SoilEditScreen, BoxesTakeWhatTheirFormatAllows) {
  Storey s;
  ASSERT_TRUE(s.made);
  ew::SoilFloorContext ctx;
  ctx.layerName = "1_soil層";
  ew::SoilSpartInf all;
  all.kind = 36;
  ASSERT_EQ(ew::buildAllRoot(s.editor.soil, ctx, {{0, 0}, {5000, 0}, {5000, 5000}, {0, 0}}, all, "", "36#1"), 0);
  const std::string name(45, 'a');
  struct Case {
    int kind;
    SoilField field;
    std::string typed, shown;
  };
  const Case cases[] = {{30, SoilField::Depth, "-1.5x123456", "15123"},
                        {30, SoilField::Margin1, "123456", "12345"},
                        {30, SoilField::AllRoot, "-800", "800"},
                        {30, SoilField::Conc, "12345", "1234"},
                        {30, SoilField::PileDia, "1.25", "125"},
                        {30, SoilField::PileCount, "123", "12"},
                        {30, SoilField::RupHeight, "12345", "1234"},
                        {30, SoilField::RupX, "1.5e3", "153"},
                        {31, SoilField::Margin1, "-300", "300"},
                        {31, SoilField::Margin3, "-12345", "-1234"},
                        {31, SoilField::Margin4, "+1.5", "+15"},
                        {31, SoilField::Gravel, "12345", "1234"},
                        {31, SoilField::WallMark, "W1東ab2x", "W1ab2"},
                        {31, SoilField::RupDehaba, "-12", "12"},
                        {32, SoilField::Depth, "-12.5", "-12.5"},
                        {36, SoilField::RetainName, name, std::string(40, 'a')}};
  ui::ScriptedMessages refusals;  // what a refused character says is the box's own affair
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.typed);
    SoilEditScreen screen(s.editor, c.kind, {});
    ASSERT_TRUE(screen.SetInitialInf(std::to_string(c.kind) + "#1"));
    screen.fill();
    auto* box = qobject_cast<ui::TextBox*>(screen.box(c.field));
    ASSERT_NE(box, nullptr);
    box->clear();
    box->insertTyped(QString::fromStdString(c.typed));
    EXPECT_EQ(box->text().toStdString(), c.shown);
  }
}

// The captions around the margins: the heading over ① to ④, the note over the end margins of a
// root along a member, the units, and a beam root's "-" before its overall excavation. A stored
// negative end margin greys its number and unit with its box.
TEST(SoilEditScreen, MarginsStandUnderTheirHeadings) {
  for (const int kind : {30, 31, 32}) {
    SCOPED_TRACE(kind);
    Storey s;
    ASSERT_TRUE(s.made);
    const std::string group = std::to_string(kind) + "#1";
    const auto head = s.editor.soil.groupElement(group);
    auto part = ew::readSoilUserArea(s.editor.soil, head);
    ASSERT_TRUE(part);
    if (kind == 31) part->areaFoot.margins[2] = -1;
    if (kind == 32) part->beam.margins[2] = -1;
    ASSERT_TRUE(ew::writeSoilUserArea(s.editor.soil, head, *part));
    SoilEditScreen screen(s.editor, kind, {});
    ASSERT_TRUE(screen.SetInitialInf(group));
    screen.fill();
    screen.show();
    QApplication::processEvents();
    const auto labels = screen.findChildren<QLabel*>();
    const auto labelled = [&](const QString& text) {
      return std::count_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == text; });
    };
    EXPECT_EQ(labelled("・余幅（中心線）"), 1);
    EXPECT_EQ(labelled("<先端部ありの場合>"), kind == 30 ? 0 : 1);
    EXPECT_EQ(labelled("本"), kind == 30 ? 1 : 0);
    EXPECT_EQ(labelled("-"), kind == 32 ? 1 : 0);
    // The number and the unit in the row of each margin box.
    QLineEdit* third = screen.box(SoilField::Margin3);
    int beside = 0;
    for (QLabel* l : labels) {
      if (l->parentWidget() != third->parentWidget() || std::abs(l->geometry().center().y() - third->geometry().center().y()) > 3)
        continue;
      EXPECT_TRUE(l->text() == "③" || l->text() == "㎜") << l->text().toStdString();
      EXPECT_EQ(l->isEnabled(), kind == 30) << l->text().toStdString();
      ++beside;
    }
    EXPECT_EQ(beside, 2);
    EXPECT_EQ(tests::clippedWidgets(screen), std::vector<std::string>{});
    EXPECT_LE(screen.frameGeometry().height(), 768);
    tests::saveScreenshot(screen, QString("soil_screen_margins_%1").arg(kind));
  }
}

}  // namespace

namespace {

// The beam root's GL question comes each time the GL box is left while it differs from the GL at
// opening, also after a No; a footing root's takes what was answered.
TEST(SoilEditScreen, BeamRootAsksAgainUntilTheLevelIsBack) {
  const struct {
    int kind;
    const char* question;
    int asked;      // on leaving the box three times without a change after the first
    int askedBack;  // on typing the GL it opened with
  } cases[] = {{32, "[GL-梁天端]", 4, 0}, {31, "[GL-基礎下]", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Storey s;
    ASSERT_TRUE(s.made);
    SoilEditScreen screen(s.editor, c.kind, {});
    ASSERT_TRUE(screen.SetInitialInf(std::to_string(c.kind) + "#1"));
    screen.fill();
    const QString opened = screen.box(SoilField::Depth)->text();
    ui::ScriptedMessages boxes;
    for (int i = 0; i < c.asked; ++i)
      boxes.expect({"余幅変更確認", c.question, ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
    typeInto(screen.box(SoilField::Depth), "300");
    for (int i = 0; i < 3; ++i) emit screen.box(SoilField::Depth)->editingFinished();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    // Back at the GL it opened with: no question for the beam, whose GL was never taken.
    for (int i = 0; i < c.askedBack; ++i)
      boxes.expect({"余幅変更確認", c.question, ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
    typeInto(screen.box(SoilField::Depth), opened);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

// An area of beam roots: the GL box grey and disabled, the preview of the first part drawn, and
// the colour buttons showing the first part's colours, which a cancelled choice then gives every
// part.
TEST(SoilEditScreen, AnAreaOfBeamRootsShowsTheFirstPart) {
  Storey s;
  ASSERT_TRUE(s.made);
  const auto head = s.editor.soil.groupElement("32#1");
  auto part = ew::readSoilUserArea(s.editor.soil, head);
  ASSERT_TRUE(part);
  part->beam.colorIndex = 20;
  part->beam.fillColor = 0x123456;
  ASSERT_TRUE(ew::writeSoilUserArea(s.editor.soil, head, *part));
  // A second root of the same beam with other colours.
  auto other = *part;
  other.beam.colorIndex = 21;
  other.beam.fillColor = 0x654321;
  SoilEditScreen screen(s.editor, 32, {});
  ASSERT_TRUE(screen.SetInitialAreaInf({"32#1"}));
  ASSERT_TRUE(screen.form().openArea({*part, other}));
  screen.fill();
  QLineEdit* gl = screen.box(SoilField::Depth);
  EXPECT_FALSE(gl->isEnabled());
  EXPECT_EQ(gl->palette().color(QPalette::Disabled, QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
  int polys = 0;
  for (const auto no : screen.previewSheet().elements())
    polys += screen.previewSheet().element(no)->type == platform::cad::ElementType::Polygon;
  EXPECT_EQ(polys, 2) << "the first part's beam and excavation";
  EXPECT_EQ(screen.form().lineColour(), 20);
  EXPECT_EQ(screen.form().fillColour(), 0x123456);
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectColour(std::nullopt);
    screen.findChild<QPushButton*>("btnCol(1)")->click();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(screen.form().areaRecord(1)->beam.fillColor, 0x123456);
  tests::saveScreenshot(screen, "soil_screen_beam_area");
}

}  // namespace

namespace {

// The texts standing in a box's row of its frame, left to right.
QStringList rowTexts(QWidget& screen, QWidget* box) {
  std::vector<QLabel*> row;
  for (QLabel* l : screen.findChildren<QLabel*>())
    if (l->parentWidget() == box->parentWidget() && l->isVisible() &&
        std::abs(l->geometry().center().y() - box->geometry().center().y()) <= 3)
      row.push_back(l);
  std::sort(row.begin(), row.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
  QStringList out;
  for (QLabel* l : row) out << l->text();
  return out;
}

QString frameOf(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* g = qobject_cast<QGroupBox*>(p)) return g->title();
  return {};
}

// The overall excavation's frame: its area, id, perimeter, depth and excavation volume, rounded
// figures as plain numbers and the volume from the area shown; a retaining line shows its
// perimeter only. An emptied depth is 0, and entering the box selects its text.
TEST(SoilEditScreen, OverallExcavationShowsItsAreaPerimeterAndVolume) {
  Storey s;
  ASSERT_TRUE(s.made);
  ew::SoilFloorContext ctx;
  ctx.layerName = "1_soil層";
  ew::SoilSpartInf all;
  all.kind = 36;
  all.allRoot.depth = 2500;
  all.allRoot.name = "A";
  // 10000 × 10000.4: 100,004,000 mm², 40,000.8 mm round.
  ASSERT_EQ(ew::buildAllRoot(s.editor.soil, ctx, {{0, 0}, {10000, 0}, {10000, 10000.4}, {0, 10000.4}, {0, 0}}, all, "",
                             "36#1"),
            0);
  all.allRoot.retainLine = 1;
  ASSERT_EQ(ew::buildAllRoot(s.editor.soil, ctx, {{0, 0}, {3000, 0}, {3000, 4000}}, all, "", "36#2"), 0);
  const struct {
    int kind;
    const char* group;
    std::array<const char*, 4> shown;  // 面積, ID, 周長, 根切り数量
    const char* picture;
  } cases[] = {{36, "36#1", {"100", "1", "40", "250"}, "soil_screen_allroot_figures"},
               {38, "36#2", {"-----", "2", "7", "-----"}, "soil_screen_retaining_figures"}};
  const char* names[] = {"lblAreaSize", "lblID", "lblAreaLeng", "lblRtNum"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SoilEditScreen screen(s.editor, c.kind, {});
    ASSERT_TRUE(screen.SetInitialInf(c.group));
    screen.fill();
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    for (int i = 0; i < 4; ++i) {
      auto* label = screen.findChild<QLabel*>(names[i]);
      ASSERT_NE(label, nullptr) << names[i];
      EXPECT_EQ(label->text().toStdString(), c.shown[std::size_t(i)]) << names[i];
      EXPECT_EQ(frameOf(label), c.kind == 36 ? "総掘情報" : "山留線情報");
    }
    EXPECT_EQ(rowTexts(screen, screen.findChild<QLabel*>("lblAreaSize")), (QStringList{"・面積", c.shown[0], "m2"}));
    QLineEdit* depth = screen.box(SoilField::Depth);
    EXPECT_EQ(rowTexts(screen, depth).back(), "㎜");
    screen.box(SoilField::RetainName)->setFocus();
    QTest::mouseClick(depth, Qt::LeftButton);
    EXPECT_EQ(depth->selectedText(), depth->text()) << "entering the box selects its text";
    tests::saveScreenshot(screen, c.picture);
    if (c.kind == 36) {
      typeInto(depth, "3000");
      EXPECT_EQ(screen.findChild<QLabel*>("lblRtNum")->text(), "300");
      typeInto(depth, "");
      EXPECT_EQ(depth->text(), "0");
      EXPECT_EQ(screen.findChild<QLabel*>("lblRtNum")->text(), "0");
      typeInto(screen.box(SoilField::RetainName), "");
      screen.confirm();
      EXPECT_DOUBLE_EQ(screen.form().posted().allRoot.depth, 0);
      EXPECT_EQ(screen.form().posted().allRoot.name, "") << "a cleared name is stored";
    }
  }
  // An area names no one part: no figures.
  SoilEditScreen area(s.editor, 36, {});
  ASSERT_TRUE(area.SetInitialAreaInf({"36#1", "36#2"}));
  area.fill();
  for (const char* name : names) EXPECT_EQ(area.findChild<QLabel*>(name)->text(), "-----") << name;
  typeInto(area.box(SoilField::Depth), "");
  EXPECT_EQ(area.box(SoilField::Depth)->text(), "") << "an area's emptied depth writes nothing";
  EXPECT_DOUBLE_EQ(area.form().areaRecord(0)->allRoot.depth, 2500);
}

// An area of overall excavations shows the depth its parts share as the first part holds it
// (a plain number, its decimals kept) and writes that into every part; parts 1 mm or more apart
// show an empty box and keep their own.
TEST(SoilEditScreen, AnAreaOfOverallExcavationsShowsTheDepthTheyShareAsItStands) {
  Storey s;
  ASSERT_TRUE(s.made);
  ew::SoilFloorContext ctx;
  ctx.layerName = "1_soil層";
  const struct {
    double first, second;
    const char* shown;
    double posted[2];
  } cases[] = {{1500.5, 1500, "1500.5", {1500.5, 1500.5}},
               {1500, 1500.5, "1500", {1500, 1500}},
               {1500, 1800, "", {1500, 1800}}};
  int id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    std::vector<std::string> groups;
    for (const double depth : {c.first, c.second}) {
      ew::SoilSpartInf all;
      all.kind = 36;
      all.allRoot.depth = depth;
      groups.push_back("36#" + std::to_string(++id));
      ASSERT_EQ(ew::buildAllRoot(s.editor.soil, ctx, {{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}, {0, 0}}, all, "",
                                 groups.back()),
                0);
    }
    SoilEditScreen area(s.editor, 36, {});
    ASSERT_TRUE(area.SetInitialAreaInf(groups));
    area.fill();
    EXPECT_EQ(area.box(SoilField::Depth)->text().toStdString(), c.shown);
    for (int i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(area.form().areaRecord(i)->allRoot.depth, c.posted[i]) << i;
  }
}

// Where the ids and marks stand: in the fields frame of the skimming ("・ID"), the overall
// excavation and the footing slab ("・礎版記号", "ID："); the floor's in its frame "床記号", its GL
// box in "GL-床天端"; every length box followed by its unit.
TEST(SoilEditScreen, IdsAndMarksStandInTheirFrames) {
  Storey s;
  ASSERT_TRUE(s.made);
  ew::SoilFloorContext ctx;
  ctx.layerName = "1_soil層";
  ew::SoilSpartInf all;
  all.kind = 36;
  ASSERT_EQ(ew::buildAllRoot(s.editor.soil, ctx, {{0, 0}, {5000, 0}, {5000, 5000}, {0, 0}}, all, "", "36#1"), 0);
  const struct {
    int kind;
    std::string group;
    const char* idFrame;
    const char* idCaption;
    const char* markFrame;  // nullptr: no slab mark
    const char* markCaption;
    const char* depthFrame;
    const char* picture;
  } cases[] = {
      {34, groupOf(s.editor, "34#"), "すきとり・地業情報", "・ID", nullptr, "", "すきとり・地業情報", "soil_screen_skimming_id"},
      {36, "36#1", "総掘情報", "ID：", nullptr, "", "総掘情報", ""},
      {3, "3#31#FS#FS1", "礎版情報", "ID：", "礎版情報", "・礎版記号", "礎版情報", "soil_screen_basefloor_frame"},
      {4, "", "床記号", "ID：", "床記号", "", "GL-床天端", "soil_screen_floor_frames"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SoilEditScreen screen(s.editor, c.kind, {});
    if (!c.group.empty()) {
      ASSERT_TRUE(screen.SetInitialInf(c.group));
      screen.fill();
    }
    screen.show();
    QApplication::processEvents();
    auto* id = screen.findChild<QLabel*>("lblID");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(frameOf(id), c.idFrame);
    EXPECT_TRUE(rowTexts(screen, id).contains(c.idCaption)) << rowTexts(screen, id).join('|').toStdString();
    if (c.markFrame) {
      auto* mark = screen.findChild<QLabel*>("lblFlrMark");
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(frameOf(mark), c.markFrame);
      if (*c.markCaption) {
        EXPECT_EQ(rowTexts(screen, mark).front(), c.markCaption);
      }
    }
    EXPECT_EQ(frameOf(screen.box(SoilField::Depth)), c.depthFrame);
    for (SoilField f : {SoilField::Depth, SoilField::Conc, SoilField::Gravel, SoilField::Over, SoilField::Finish})
      if (QLineEdit* box = screen.box(f)) {
        EXPECT_EQ(rowTexts(screen, box).back(), "㎜") << static_cast<int>(f);
      }
    EXPECT_LE(screen.frameGeometry().height(), 768);
    EXPECT_TRUE(tests::coveredBoxes(screen).empty()) << tests::joined(tests::coveredBoxes(screen));
    if (*c.picture) tests::saveScreenshot(screen, c.picture);
  }
}

}  // namespace

namespace {

// A beam root's 総掘－梁下 takes half-width digits as the other roots' does: what it shows is
// what is stored, and a letter typed is refused, not kept in the box and dropped from the part.
TEST(SoilEditScreen, ABeamRootsOverallExcavationKeepsWhatItShows) {
  Storey s;
  ASSERT_TRUE(s.made);
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"1500mm", "1500"}, {"1200", "1200"}, {"12.5", "125"}, {"-800", "800"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SoilEditScreen screen(s.editor, 32, {});
    ASSERT_TRUE(screen.SetInitialInf("32#1"));
    screen.fill();
    auto* box = qobject_cast<ui::TextBox*>(screen.box(SoilField::AllRoot));
    ASSERT_NE(box, nullptr);
    ui::ScriptedMessages refusals;  // what a refused character says is the box's own affair
    box->clear();
    box->insertTyped(QString::fromUtf8(c.typed));
    EXPECT_EQ(box->text().toStdString(), c.shown);
    EXPECT_EQ(screen.form().edited().beam.allRootDiff, c.shown);
    if (c.typed == std::string("1500mm")) tests::saveScreenshot(screen, "soil_screen_beam_overall_excavation");
  }
}

// Yes to a margin question fills the margin boxes only: the GL box keeps the text typed.
TEST(SoilEditScreen, TheMarginQuestionFillsTheMarginBoxesOnly) {
  Storey s;
  ASSERT_TRUE(s.made);
  SoilEditScreen screen(s.editor, 32, {});
  ASSERT_TRUE(screen.SetInitialInf("32#1"));
  screen.fill();
  const QString before = screen.box(SoilField::Margin1)->text();
  ui::ScriptedMessages boxes;
  boxes.expect({"余幅変更確認", "[GL-梁天端]", ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::Yes);
  typeInto(screen.box(SoilField::Depth), "200.4");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen.box(SoilField::Depth)->text(), QStringLiteral("200.4"));
  EXPECT_DOUBLE_EQ(screen.form().edited().beam.depth, 200.4);
  for (SoilField f : {SoilField::Margin1, SoilField::Margin2, SoilField::Margin3, SoilField::Margin4})
    EXPECT_EQ(screen.box(f)->text().toStdString(), screen.form().shown(f)) << static_cast<int>(f);
  EXPECT_NE(screen.box(SoilField::Margin1)->text(), before) << "the margins of the new depth";
  tests::saveScreenshot(screen, "soil_screen_beam_margin_answer");
}

// An area of beam roots whose overall excavations differ shows the box empty, and that is what
// the question compares with: typing the first part's value asks.
TEST(SoilEditScreen, AnAreasOverallExcavationIsComparedWithWhatItShows) {
  Storey s;
  ASSERT_TRUE(s.made);
  const auto part = ew::readSoilUserArea(s.editor.soil, s.editor.soil.groupElement("32#1"));
  ASSERT_TRUE(part);
  const struct {
    const char* first;
    const char* second;
    const char* shown;
    const char* typed;
    int asked;
  } cases[] = {{"1500", "1000", "", "1500", 1}, {"1500", "1500", "1500", "1500", 0}, {"1500", "1000", "", "0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " " << c.typed);
    auto a = *part, b = *part;
    a.beam.allRootDiff = c.first;
    b.beam.allRootDiff = c.second;
    SoilEditScreen screen(s.editor, 32, {});
    ASSERT_TRUE(screen.SetInitialAreaInf({"32#1"}));
    ASSERT_TRUE(screen.form().openArea({a, b}));
    screen.fill();
    EXPECT_EQ(screen.box(SoilField::AllRoot)->text(), QString(c.shown));
    ui::ScriptedMessages boxes;
    for (int i = 0; i < c.asked; ++i)
      boxes.expect({"余幅変更確認", "[総掘-梁下]", ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
    typeInto(screen.box(SoilField::AllRoot), c.typed);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

}  // namespace

namespace {

// The overall-excavation question of every root: Yes takes the box's text into the part, also
// an emptied box, whose entry alone changes nothing; the text last taken is the part's, so an
// emptied box answered No asks again each time it is left, and 確定 posts what was taken; the
// depth shown goes by the box whichever the answer. Over
// the made storey: GL-梁天端 100 under the 800 deep FG1, levelling concrete and gravel from the
// standards (1500 below the beam: 1.61 m; none: 0.81 m).
TEST(SoilEditScreen, AnEmptiedOverallExcavationIsTakenOnYesAndAskedAgainAfterNo) {
  const struct {
    int kind;
    const char* question;
    int noes;  // answers No to the emptied box before the Yes
  } cases[] = {{32, "[総掘-梁下]変更値に合わせ[余幅]まで変更しますか？", 0},
               {32, "[総掘-梁下]変更値に合わせ[余幅]まで変更しますか？", 2},
               {30, "[総掘-基礎下]変更値に合わせ[余幅]まで変更しますか？", 0},
               {30, "[総掘-基礎下]変更値に合わせ[余幅]まで変更しますか？", 2},
               {31, "[総掘-基礎下]変更値に合わせ[余幅]まで変更しますか？", 0},
               {31, "[総掘-基礎下]変更値に合わせ[余幅]まで変更しますか？", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << ", " << c.noes << " No");
    Storey s;
    ASSERT_TRUE(s.made);
    std::vector<ew::SoilSpartInf> posted;
    SoilEditScreen screen(s.editor, c.kind, [&] {
      ew::I2 kind = 0;
      planeditor::model::member::SoilEditInf result;
      s.editor.spResults.GetSoilEditResult(kind, result);
      if (const auto* part = std::any_cast<ew::SoilSpartInf>(&result.fields)) posted.push_back(*part);
    });
    ASSERT_TRUE(screen.SetInitialInf(std::to_string(c.kind) + "#1"));
    screen.fill();
    const auto allRoot = [&] {
      const auto& e = screen.form().edited();
      return c.kind == 32 ? e.beam.allRootDiff : c.kind == 30 ? e.foot.allRootDiff : e.areaFoot.allRootDiff;
    };
    const auto& e = screen.form().edited();
    const auto& thick = c.kind == 32 ? e.beam.thick : c.kind == 30 ? e.foot.thick : e.areaFoot.thick;
    const double below = c.kind == 32 ? 800 - e.beam.depth : c.kind == 30 ? e.foot.depth : e.areaFoot.depth;
    const auto depthShown = [&](double mm) {
      return QString::fromStdString("・根切り深さ " + formatTwo((mm + thick.concThk + thick.grvThk) / 1000) + " m");
    };
    if (c.kind == 32) {
      EXPECT_EQ(depthShown(1500), QStringLiteral("・根切り深さ 1.61 m"));
      EXPECT_EQ(depthShown(below), QStringLiteral("・根切り深さ 0.81 m"));
    }
    QLineEdit* box = screen.box(SoilField::AllRoot);
    ui::ScriptedMessages boxes;
    boxes.expect({"余幅変更確認", c.question, ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
    typeInto(box, "1500");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(allRoot(), "1500");
    EXPECT_TRUE(screen.quantityText().contains(depthShown(1500))) << screen.quantityText().toStdString();
    emit box->editingFinished();
    EXPECT_TRUE(boxes.verify()) << "taken already: no question" << boxes.report();

    // Emptied and answered No: the part keeps 1500, and leaving the box again asks again. The
    // depth shown goes by the box, which holds no overall excavation any more.
    typeInto(box, "", false);
    for (int i = 0; i < c.noes; ++i) {
      boxes.expect({"余幅変更確認", c.question, ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
      emit box->editingFinished();
      EXPECT_TRUE(boxes.verify()) << i << boxes.report();
      EXPECT_EQ(allRoot(), "1500");
      EXPECT_TRUE(screen.quantityText().contains(depthShown(below))) << i << screen.quantityText().toStdString();
    }

    // Yes: the emptied box is taken, the margins are the standards' for the depth without it.
    const auto& stand = planeditor::model::plan_files::planSettings(s.editor).plan.soil;
    ew::SoilMargins m{};
    ew::getSoilMarginDef(stand, c.kind, c.kind == 32 ? screen.marginDepth() : below, m, false, thick.concThk,
                         thick.grvThk);
    boxes.expect({"余幅変更確認", c.question, ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::Yes);
    emit box->editingFinished();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(allRoot(), "");
    EXPECT_TRUE(screen.quantityText().contains(depthShown(below))) << screen.quantityText().toStdString();
    const auto& margins = c.kind == 32 ? e.beam.margins : c.kind == 30 ? e.foot.margins : e.areaFoot.margins;
    for (int k = 0; k < 4; ++k) {
      if (screen.form().marginDisabled(k)) continue;
      EXPECT_EQ(margins[static_cast<std::size_t>(k)], m[static_cast<std::size_t>(k)]) << k;
    }
    emit box->editingFinished();
    EXPECT_TRUE(boxes.verify()) << "taken: no question" << boxes.report();

    screen.confirm();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_EQ(posted.size(), 1u);
    const auto& p = posted.front();
    EXPECT_EQ(c.kind == 32 ? p.beam.allRootDiff : c.kind == 30 ? p.foot.allRootDiff : p.areaFoot.allRootDiff, "");
    if (c.kind == 32 && c.noes == 0) tests::saveScreenshot(screen, "soil_screen_beam_overall_excavation_emptied");
  }
}

}  // namespace
