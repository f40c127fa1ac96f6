// The plan editor's windows on the screen the test program was built for: the main window as
// the start-up shows it (maximised) and the windows it opens lie inside the screen's available
// area, their buttons whole, even a grid of many lines.
#include "planeditor/properties/earthwork/screens/soil_colour_screen.h"
#include "planeditor/properties/earthwork/screens/soil_screens.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <functional>
#include <memory>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/shell/dialogs/grid_dialogs.h"
#include "planeditor/shell/frm_file_print.h"
#include "planeditor/shell/dialogs/settings_dialog.h"
#include "planeditor/shell/earthwork/soil_adjust_dialogs.h"
#include "planeditor/shell/elevation/frm_disp_cross_section_all.h"
#include "planeditor/shell/earthwork/soil_disp_dialog.h"
#include "planeditor/shell/earthwork/soil_env_dialog.h"
#include "planeditor/shell/earthwork/soil_floor_dialog.h"
#include "planeditor/shell/earthwork/soil_offset_dialog.h"
#include "planeditor/shell/earthwork/soil_print_dialog.h"
#include "planeditor/shell/earthwork/soil_stand_dialog.h"
#include "planeditor/shell/place_dialogs/point_dialogs.h"
#include "planeditor/shell/reference/frm_fmove_adjust.h"
#include "planeditor/shell/reference/frm_sp_pick_beam.h"
#include "planeditor/shell/reference/frm_sp_pick_lines.h"
#include "planeditor/shell/reference/frm_sp_pick_members.h"
#include "planeditor/shell/frm_disp_chg_cur_flr.h"
#include "planeditor/shell/frm_disp_spart.h"
#include "planeditor/shell/frm_main.h"
#include "platform/cad/line_styles.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/planeditor/support/soil_plan.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fit_checks.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/window_fit.h"

namespace planeditor::shell {
namespace {

namespace mg = model::grid;
namespace pf = model::plan_files;

// Opens a complete editor on plan data written to a temporary folder and shows its main window,
// anew for each test. The dialogs under test take that window as their parent, so they are fitted
// against an owner of real size.
class WindowsFitTest : public ::testing::Test {
 protected:
  WindowsFitTest() {
    // Points Qt's per-user settings at the temporary folder, where Qt keeps native settings in
    // files. It has to come before the window is built, because setPath does not affect QSettings
    // objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path().string()));
    // The plan folder must be filled before openEditor reads it through the paths set on the next
    // line.
    tests::writePlanDataFixture(dir_.path() / "B01");
    context_.start = {"/sys", (dir_.path() / "B01").string(), "B01"};
    // EXPECT and not ASSERT: the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_FALSE(model::openEditor(context_).fatal.has_value());
    window_ = std::make_unique<frmmain>(context_);
    window_->setObjectName(QStringLiteral("frmmain"));
    window_->setWindowTitle(QString::fromStdString(model::windowCaption(context_.start.planName)));  // as the start-up does
    window_->loadPlan();
    window_->showMaximized();  // as the start-up shows it
    // Showing a window only queues part of the work. The events are handled here so that the
    // maximised size and the layout are in place before a test measures them.
    QApplication::processEvents();
  }
  ~WindowsFitTest() override {
    window_->hide();
    // The unique_ptr owns the window. With the attribute left on, a close during the teardown
    // would make Qt delete it a second time.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
  }

  // Members are built from top to bottom and destroyed in reverse, so the fitting and the scripted
  // boxes exist before the first window is shown and outlast the last one.
  ui::WindowFitting fitting;
  ui::ScriptedMessages boxes;
  tests::TempDir dir_;
  // Stands above window_, which is built from it, so the window is gone before the context is
  // destroyed.
  model::EditorContext context_;
  std::unique_ptr<frmmain> window_;
  // A fresh set for each test. The dialogs receive it by reference, so rows that one of them adds
  // do not reach the next test.
  pf::PlanSettings settings_ = pf::builtInPlanSettings(platform::cad::initialPlanPalette());
};

// A name and a way to build the dialog later. The name also becomes the object name, the end of
// the screenshot's file name and the test's own name, so it must be unique and hold just letters,
// digits and underscores. The caller owns what make returns.
struct Opened {
  const char* name;
  std::function<QDialog*(WindowsFitTest&, frmmain&, model::EditorContext&, pf::PlanSettings&)> make;
};

// GoogleTest finds this by argument type and prints the name in its reports; without it a
// parameter would appear as raw bytes.
void PrintTo(const Opened& o, std::ostream* os) { *os << o.name; }

// An earthwork screen over a part of the kind, filled as its first activation fills it.
QDialog* soilScreen(frmmain& w, model::EditorContext& c, int kind, bool retaining) {
  // A retaining line has its own screen number, 38, although the part placed in it keeps the kind
  // that was passed in.
  auto* d = new properties::earthwork::screens::SoilEditScreen(c, retaining ? 38 : kind, {}, &w);
  model::earthwork::SoilSpartInf part;
  part.kind = static_cast<model::earthwork::I2>(kind);
  part.id = 1;
  part.allRoot.retainLine = retaining ? 1 : 0;
  part.foot.depth = part.areaFoot.depth = 1500;
  // Kind 3 gets the section sign "FS"; the other kinds get "S".
  part.slab->Sect = {kind == 3 ? "FS" : "S", "1", 0, 0};
  part.slab->BGL = 800, part.slab->GL = 150, part.slab->Height = 500;
  // The form takes the part first, so that fill has something to show.
  d->form().openOne(part);
  d->fill();
  return d;
}

model::reference::LinePickForm linePickForm(model::EditorContext& c) {
  model::reference::LinePickForm form;
  form.frame = model::reference::newPickFrame(c, model::reference::kGridLinePick);
  // The long name stands first and becomes the shown text below, so the layer box is tested with
  // its widest content.
  form.frame.layers = {"STRUCTURE-GRID-LINES-AND-AXES", "壁芯", "A"};
  form.frame.layerText = form.frame.layers[0];
  return form;
}

// The member conversions' screens with long section lines and a long source-layer name.
model::reference::MemberPickForm memberPickForm(model::EditorContext& c, int kind) {
  model::reference::MemberPickForm form;
  // Only the frame is taken over, which gives the member screens the same long layer name as the
  // line screens.
  form.frame = linePickForm(c).frame;
  form.memberKind = kind;
  form.sections = {"FF10 12000×12000×3000×3000", "FF1 2000×1500"};
  // Runs parallel to sections, so both lists need the same length and order. The two parts of a
  // key, joined, are the start of the text: "F" and "F10" give "FF10 12000×12000×3000×3000".
  form.sectionKeys = {{"F", "F10"}, {"F", "F1"}};
  form.sizes = {"500", "12000", "500", "12000"};
  return form;
}

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in. The dialog tests can thus share the fixture of the plain tests.
class WindowsFitDialogTest : public WindowsFitTest, public ::testing::WithParamInterface<Opened> {};

TEST_F(WindowsFitTest, TheMainWindowFitsTheScreen) {
  tests::expectWindowFits(*window_, "main window");
  // Maximised, a window cannot be narrower than what its layout needs: that must fit too, or
  // the window manager makes it wider than the screen.
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(window_->minimumSizeHint().width(), available.width());
  EXPECT_LE(window_->minimumSizeHint().height(), available.height());
  // The screen size is part of the name, so runs on screens of different sizes do not overwrite
  // each other's pictures.
  tests::saveScreenshot(*window_, "fit_" + tests::screenSizeName() + "_frmmain");
}

TEST_F(WindowsFitTest, TheMainWindowWithTheReferenceDrawingBesideThePlanFitsTheScreen) {
  // A storey's outside drawing, and the reference frame on the right half (the switch once).
  auto& ref = context_.reference;
  // Writes the layer's own name back, so this call changes the three switches and not the name.
  ref.setLayerInfo(ref.currentLayer(), ref.layerInfo(ref.currentLayer())->name, true, true, true);
  // Six lines in each direction: x runs from 0 to 6000 × 5 = 30000 and y from 0 to 4800 × 5 =
  // 24000, which are also the lengths of the crossing lines, so the grid closes at its edges.
  for (int i = 0; i <= 5; ++i) {
    ref.addLine({6000.0 * i, 0}, {6000.0 * i, 24000});
    ref.addLine({0, 4800.0 * i}, {30000, 4800.0 * i});
  }
  window_->manager().commandStart(92);
  QApplication::processEvents();
  // Stops the test here if the layout did not change, since the frame looked for next belongs to
  // that layout.
  ASSERT_EQ(context_.refLayout, 1);
  QWidget* frame = window_->findChild<QWidget*>(QStringLiteral("frmRef"));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  tests::expectWindowFits(*window_, "main window with the reference drawing");
  for (const char* name : {"cmdRfcolorChg", "CommandR(0)", "CommandR(2)", "CommandR(3)", "CommandR(4)"}) {
    // Looks among the window's children by object name first and then asks the action table, so a
    // button may be registered in either place.
    QWidget* b = window_->findChild<QWidget*>(QString::fromUtf8(name));
    if (!b) b = window_->actions().widget(QString::fromUtf8(name));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->isVisible()) << name;
    // The button's rectangle in the main window's coordinates. contains demands all of it, so a
    // button cut off at the edge fails even though Qt calls it visible.
    const QRect r(b->mapTo(window_.get(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(window_->rect().contains(r)) << name;
  }
  tests::saveScreenshot(*window_, "fit_" + tests::screenSizeName() + "_frmmain_reference");
}

// The elevation screen with every button shown (the section's set).
TEST_F(WindowsFitTest, TheElevationScreenFitsTheScreen) {
  // A local object with a parent: it is destroyed at the end of the test, ahead of the window, and
  // takes itself off the parent's list, so it is not deleted twice.
  elevation::frmDispCrossSectionAll screen(context_, {}, window_.get());
  screen.setSection();
  screen.show();
  QApplication::processEvents();
  // Shows that the section's set of buttons is really in force; with fewer buttons the fit would
  // prove less.
  EXPECT_TRUE(screen.borderButton()->isVisible());
  tests::expectWindowFits(screen, "elevation screen");
  tests::saveScreenshot(screen, "fit_" + tests::screenSizeName() + "_frmDispCrossSectionAll");
  screen.hide();
}

TEST_F(WindowsFitTest, TheMainWindowInEarthworkModeFitsTheScreen) {
  // at throws when the plan data has no floor, so an empty fixture ends the test here.
  tests::planeditor::SoilPlanBuilder plan(context_.plan, context_.data.floors.at(0).floorName);
  plan.footing(901, {0, 0}, 9001);
  plan.footing(902, {6000, 0}, 9002);
  plan.footing(903, {0, 6000}, 9003);
  // The ends repeat the footings' positions and numbers: this one runs from 9001 at (0, 0) to 9002
  // at (6000, 0).
  plan.linear(7, 901, "FG", {0, 0}, {6000, 0}, 9001, 9002);
  plan.linear(7, 902, "FG", {0, 0}, {0, 6000}, 9001, 9003);
  plan.linear(2, 901, "FW", {6000, 0}, {6000, 6000}, 9002, 9004);
  plan.slab(3, 901, 2000, 2000, 5000, 5000, "-800");
  // The switch is on the plan's menu; it asks about saving the plan first.
  boxes.expect({QString(), QStringLiteral("土工事切替前にRCファイルの保存を行いますか？")}, ui::Answer::No);
  // The answer to the question is queued before the action is triggered, because the box opens and
  // is answered inside trigger.
  QAction* toSoil = window_->actions().action(QStringLiteral("mnuFSoil"));
  ASSERT_NE(toSoil, nullptr);
  toSoil->trigger();
  EXPECT_EQ(context_.sysMode, 1);
  // Looked up after the switch, as the check on the next line counts on the earthwork menus being
  // up by then.
  QAction* make = window_->actions().action(QStringLiteral("mnuSoilD(0)"));
  ASSERT_NE(make, nullptr) << "the earthwork menus are up";
  QAction* soilMenu = window_->actions().action(QStringLiteral("mnuSoilD"));
  ASSERT_NE(soilMenu, nullptr);
  EXPECT_TRUE(soilMenu->isVisible());
  // The boxes are expected in this order: the question, answered with Yes, and then the report
  // that the drawing was made.
  boxes.expect({QString(), QStringLiteral("根切り図新規作成を行います。")}, ui::Answer::Yes);
  boxes.expect({QString(), QStringLiteral("根切り図を作成しました")});
  make->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Element number 0 means the group is missing. Both checks make sure there is an earthwork
  // drawing on screen, since an empty one would say little about the fit.
  EXPECT_NE(context_.soil.groupElement("32#1"), 0);
  EXPECT_NE(context_.soil.groupElement("31#1"), 0);
  tests::expectWindowFits(*window_, "main window in earthwork mode");
  tests::saveScreenshot(*window_, "fit_" + tests::screenSizeName() + "_frmmain_earthwork");
}

TEST_P(WindowsFitDialogTest, OpensInsideTheScreenWithItsButtonsWhole) {
  // Held by a local pointer, so the dialog is deleted before the fixture's main window, its
  // parent, could delete it.
  std::unique_ptr<QDialog> d(GetParam().make(*this, *window_, context_, settings_));
  d->setObjectName(QString::fromUtf8(GetParam().name));
  // show and not exec, which would wait for a user to close the dialog.
  d->show();
  QApplication::processEvents();
  tests::expectWindowFits(*d, GetParam().name);
  tests::saveScreenshot(*d, "fit_" + tests::screenSizeName() + "_" + GetParam().name);
}

// The values are created before any fixture or window exists, so each entry carries a function
// that builds its dialog when its test runs. The lambda at the end names the test after the entry.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, WindowsFitDialogTest,
    ::testing::Values(
        // A wide grid: the span window opens at its owner's size.
        Opened{"frmBlSetSpan",
               [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 auto* d = new dialogs::frmBlSetSpan(&w);
                 // Forty lines one way and twenty-five the other give far more cells than a screen
                 // can show at once, so the grid has to scroll inside the window.
                 d->setNew(mg::newDirection("X", 1, 40), mg::newDirection("Y", 1, 25));
                 return d;
               }},
        Opened{"frmDispSpart",
               [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return new frmDispSpart(c, [] {}, &w);
               }},
        Opened{"frmDispChgCurFlr",
               [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 return new frmDispChgCurFlr(w);
               }},
        // The earthwork screens, each over a part of its kind.
        Opened{"frmSoilEditPfnd", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return soilScreen(w, c, 30, false);
               }},
        Opened{"frmSoilEditPafnd", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return soilScreen(w, c, 31, false);
               }},
        Opened{"frmSoilEditPbeam", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return soilScreen(w, c, 32, false);
               }},
        Opened{"frmSoilEditPst", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return soilScreen(w, c, 34, false);
               }},
        Opened{"frmSoilEditAlRt", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return soilScreen(w, c, 36, false);
               }},
        Opened{"frmSoilEditAlRt_retaining", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 // The same kind as the entry above, but the last argument opens it under screen
                 // number 38 with the retaining line set.
                 return soilScreen(w, c, 36, true);
               }},
        Opened{"frmSoilEditPbflr", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return soilScreen(w, c, 3, false);
               }},
        Opened{"frmSoilEditPflr", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return soilScreen(w, c, 4, false);
               }},
        Opened{"frmSoilEditSpColor", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 // c refers to the fixture's context, which outlives the dialog, so the colour
                 // lookup may keep a reference to it.
                 return new properties::earthwork::screens::SoilColourScreen(
                     30, 18, [&c](int index) { return c.soil.paletteColor(index); }, &w);
               }},
        // The outline input's dialogs: the offset, and the relative point with its caption.
        Opened{"frmFMoveAdjust", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 // Opens with a measured length that has decimals, and then a new length is typed
                 // in, so both fields are filled when the size is checked.
                 auto* d = new reference::frmFMoveAdjust(3640.123, &w);
                 d->txtChgLeng->setText(QStringLiteral("7280"));
                 return d;
               }},
        // The line conversions' screens, with a long source-layer name in the list.
        Opened{"frmSpPickBaseLine", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 auto form = linePickForm(c);
                 return new reference::frmSpPickBaseLine(form, &w);
               }},
        Opened{"frmSpPickFreeLine", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 auto form = linePickForm(c);
                 return new reference::frmSpPickFreeLine(form, &w);
               }},
        Opened{"frmSpPickFPolygon", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return new reference::frmSpPickFPolygon(memberPickForm(c, 1), &w);
               }},
        Opened{"frmSpPickPillar", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 return new reference::frmSpPickPillar(memberPickForm(c, 5), &w);
               }},
        // The beam conversion's screen with rules in every list and a long width table.
        Opened{"frmSpPickBeam", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 auto form = model::reference::newPairPickForm(c, 7);
                 form.layerNames = {"長い画層の名前_KISO_BEAM_0001", "BEAM"};
                 form.colourList = {1, 8, 12};
                 form.typeList = {"実線"};
                 form.widthList = {"1", "2"};
                 form.layerList = {"長い画層の名前_KISO_BEAM_0001"};
                 // Eight rows with widths from 200 to 200 + 50 × 7 = 550. i % 2 alternates the
                 // second value between 0 and 1, so the table shows both states.
                 for (int i = 0; i < 8; ++i) form.widths.push_back({200.0 + 50 * i, i % 2, "未"});
                 form.sections = {"GG1 300×600", "FGFG10 1200×2500"};
                 // Matches sections by position. The key parts joined give the start of the text:
                 // "FG" and "FG10" make "FGFG10".
                 form.sectionKeys = {{"G", "G1"}, {"FG", "FG10"}};
                 form.lengths = {"1000", "12000"};
                 return new reference::frmSpPickBeam(form, &w);
               }},
        Opened{"frmSpPickWall", [](WindowsFitTest&, frmmain& w, model::EditorContext& c, pf::PlanSettings&) -> QDialog* {
                 auto form = model::reference::newPairPickForm(c, 8);
                 form.layerNames = linePickForm(c).frame.layers;
                 // Puts all the layer names into the rule list, the long one included.
                 form.layerList = form.layerNames;
                 form.widths = {{150, 1, ""}, {200, 1, ""}, {250, 0, "未"}};
                 form.sections = {"WW15 150", "WW20 200"};
                 form.sectionKeys = {{"W", "W15"}, {"W", "W20"}};
                 return new reference::frmSpPickWall(form, &w);
               }},
        Opened{"frmSoilAllRootOffset", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 auto* d = new earthwork::frmSoilAllRootOffset(&w);
                 d->txtOffDist->setText(QStringLiteral("1000"));
                 return d;
               }},
        Opened{"frmSpMakeFreeFlr_soil", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 auto* d = new place_dialogs::frmSpMakeFreeFlr(&w);
                 // The same dialog class serves several inputs under different captions; here it
                 // gets the caption of the earthwork line's start point.
                 d->setWindowTitle(QStringLiteral("山留線：始点XY指定"));
                 // A minus sign and a decimal make this a wide entry for the field.
                 d->txtX->setText(QStringLiteral("-1250.5"));
                 d->txtY->setText(QStringLiteral("300"));
                 return d;
               }},
        Opened{"frmPrinterSetup", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 // A long printer name in full-width characters, to see that the list does not
                 // push the dialog beyond the screen.
                 return new frmPrinterSetup({QStringLiteral("事務所のプリンタ (2階 複合機)")}, {}, &w);
               }},
        Opened{"frmSoilDispDist", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 auto* d = new earthwork::frmSoilDispDist(&w);
                 d->SetInitialInf(QStringLiteral("1250"));
                 return d;
               }},
        Opened{"frmSoilEStretch", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 return new earthwork::frmSoilEStretch(&w);
               }},
        Opened{"frmSoilSetCurEnv", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings& s) -> QDialog* {
                 return new earthwork::frmSoilSetEnv(false, s.draw, {}, &w);
               }},
        Opened{"frmSoilDispPart", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 // A mixture of set and cleared boxes, so both states appear in the picture.
                 return new earthwork::frmSoilDispPart({true, false, true, true, false, true, true}, &w);
               }},
        // Twenty floors: the list scrolls inside the dialog.
        Opened{"frmSoilChgCurFlr", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 earthwork::frmSoilChgCurFlr::Hooks hooks;
                 // The dialog gets its rows through this hook. The function captures nothing, so
                 // it stays valid after the factory has returned.
                 hooks.rows = [] {
                   std::vector<std::pair<int, QString>> rows;
                   // Counts down so that the highest floor comes first: i = 19 gives "20階/21G" and
                   // i = 0 gives "1階/2G".
                   for (int i = 19; i >= 0; --i) rows.emplace_back(i, QStringLiteral("%1階/%2G").arg(i + 1).arg(i + 2));
                   return rows;
                 };
                 return new earthwork::frmSoilChgCurFlr(0, hooks, &w);
               }},
        Opened{"frmSoilPrint", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings&) -> QDialog* {
                 return new earthwork::frmSoilPrint(true, {}, &w);
               }},
        // Forty rubble rows: the table scrolls inside the screen.
        Opened{"frmSoilSetCurDef", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings& s) -> QDialog* {
                 // Adds to the fixture's own settings through the reference, from F1 with 100 up
                 // to F40 with 4000. This must happen before the dialog is built from s.soil on
                 // the next line.
                 for (int i = 1; i <= 40; ++i) s.soil.rubbleRows.push_back({"F", "F" + std::to_string(i), 100.0 * i});
                 return new earthwork::frmSoilSetDef(false, s.soil, {}, &w);
               }},
        Opened{"frmFileSetEnv", [](WindowsFitTest&, frmmain& w, model::EditorContext&, pf::PlanSettings& s) -> QDialog* {
                 return new dialogs::frmFileSetEnv(s, true, [] {}, &w);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace planeditor::shell
