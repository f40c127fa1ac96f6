// The plan editor's road of the second user's guide (docs/whole-program.md) through both programs'
// screens: the guide's project sent to the plan editor by 伏図編集 (a new data set typed), the
// editor opened on what the estimator started it with, the grid made in its dialogs, members
// placed by clicks on the drawing, the plan written as SXF and DXF through the export's file
// dialog and the SXF read back as the storey's reference drawing (参照読込, after ｵﾌﾟｼｮﾝ →
// 参照図切替, which only the per-user setting the guide gives shows), the file in the estimator's
// 図面ﾋﾞｭｰｱ; then the earthwork drawn in the editor's earthwork mode, calculated, and taken into a
// hand take-off sheet by 土工事伏図取込.
//
// The estimator starts the editor as a program of its own. Here that program is a stand-in that
// keeps the argument it was given and stays until the test ends it; the editor itself runs in
// this process, started with that argument as dozedod's main starts it, so its screens can be
// typed into.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "estimator/earthwork/groundwork/screens/form_a06_new3.h"
#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/plan_link/editor_start.h"
#include "estimator/plan_link/screens/frm_cad_out.h"
#include "estimator/viewer/screens/dxf_frm_main.h"
#include "planeditor/app/startup.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/shell/dialogs/grid_dialogs.h"
#include "planeditor/shell/earthwork/soil_stand_dialog.h"
#include "planeditor/shell/elevation/frm_disp_cross_section_all.h"
#include "planeditor/shell/placement_frames.h"
#include "platform/cad/view/drawing_view.h"
#include "platform/cad/drawings/outside_formats.h"
#include "tests/estimator/guide/guide_program.h"
#include "tests/support/screenshot.h"

namespace tests::guide {
namespace {

namespace fs = std::filesystem;
namespace pe = planeditor;
namespace earth = estimator::earthwork::screens;

// The dialogs of both programs run for real (their boxes typed into by the test); the file and
// folder dialogs answer from the script.
class RealDialogs : public ui::ScriptedDialogs {
 protected:
  std::any runDialog(const QString&, const std::function<std::any()>& show) override { return show(); }
};

// Calls `fn` once the active modal window is a D (polled from the event loop, as a user waits
// for the dialog to come up).
template <class D>
void whenUp(std::function<void(D&)> fn, int attempts = 400) {
  QTimer::singleShot(5, [fn = std::move(fn), attempts]() mutable {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
      fn(*d);
      return;
    }
    if (attempts > 0) whenUp<D>(std::move(fn), attempts - 1);
  });
}

// The push button of that caption inside `w`.
QPushButton* button(QWidget& w, const QString& caption) {
  for (auto* b : w.findChildren<QPushButton*>())
    if (b->text() == caption && b->isVisible()) return b;
  return nullptr;
}

// The box typed into as a user does: everything selected, the text typed.
void retype(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
  ui::typeText(text, box);
}

class PlanRoad : public GuideProgram {
 protected:
  PlanRoad() {
    // The editor's per-user settings go to the test's folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, text(dir / "qsettings"));
    // Five minutes at most, so a test that dies leaves no program behind for long. The argument
    // is written aside and then renamed: the test waits for the file to be there and reads it
    // at once, and a file written in place could be there still empty on a busy machine.
    const fs::path argument = dir / "argument";
    std::ofstream(standIn) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << argument.string() << ".part\" && mv \""
                           << argument.string() << ".part\" \"" << argument.string() << "\"\nn=0\n"
                           << "while [ ! -e \"" << (dir / "editor-closed").string()
                           << "\" ] && [ $n -lt 3000 ]; do sleep 0.1; n=$((n+1)); done\n";
    fs::permissions(standIn, fs::perms::owner_all);
    settings.set(estimator::project::kSettingsApp, estimator::plan_link::kPlanEditorSection,
                 estimator::plan_link::kPlanEditorKey, standIn.string());
  }
  ~PlanRoad() override {
    if (editor.window) {
      editor.window->hide();
      editor.window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    endEditorProgram();
  }
  // The editor's program ends (the user closed the editor): the estimator takes back what the
  // editor added to the lists and its frame's buttons come back.
  void endEditorProgram() {
    std::ofstream(dir / "editor-closed");
    if (host) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return !host->flags().PlanEditorRunning; }, 10000));
    }
    settle();
  }
  static QString text(const fs::path& p) { return QString::fromStdString(p.string()); }

  // A click of the left button on the plan at the point (in millimetres).
  void clickPlan(double x, double y) {
    auto* view = editor.window->planDrawing().widget;
    const QPoint at = view->viewport().toPixel({x, y}).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  QAction* action(const char* name) { return editor.window->actions().action(QString::fromUtf8(name)); }
  // The item of that caption in the menu of that caption, as a user finds it in the editor's menu
  // bar: the menu and the item both shown; nullptr when either is not there to see.
  QAction* shownItem(const QString& menu, const QString& item) {
    for (QAction* m : editor.window->menuBar()->actions()) {
      if (m->text() != menu || !m->isVisible() || !m->menu()) continue;
      for (QAction* a : m->menu()->actions())
        if (a->text() == item && a->isVisible()) return a;
    }
    return nullptr;
  }
  // ｵﾌﾟｼｮﾝ → 参照図切替 chosen as a user chooses it: shown and enabled in the menu bar.
  void switchReferenceFromMenu() {
    QAction* item = shownItem(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), QStringLiteral("参照図切替(&D)"));
    ASSERT_TRUE(item) << "ｵﾌﾟｼｮﾝ shows no 参照図切替";
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    settle();
  }
  // The plan editor's per-user setting that shows the reference drawing, written as the guide
  // says (its line under its section in its file, in the user's settings folder; here the test's),
  // before 伏図編集 starts the editor.
  void writeReferenceSetting() {
    const std::string file = tests::guideSays("whole-program.md", "reference-file");
    const std::string section = tests::guideSays("whole-program.md", "reference-section");
    const std::string entry = tests::guideSays("whole-program.md", "reference-entry");
    const std::string folder = "~/.config/";
    ASSERT_TRUE(file.starts_with(folder)) << "the guide names no settings file in the user's settings folder";
    ASSERT_FALSE(section.empty() || entry.empty()) << "the guide gives no setting for the reference drawing";
    const fs::path path = dir / "qsettings" / file.substr(folder.size());
    fs::create_directories(path.parent_path());
    std::ofstream(path) << section << "\n" << entry << "\n";
  }
  QAbstractButton* toolButton(const char* name) {
    return qobject_cast<QAbstractButton*>(editor.window->actions().widget(QString::fromUtf8(name)));
  }

  // The guide's project with the lists the plan places from: the column C1 and the beam G1 of the
  // first guide. With the footing F1 of the second guide for the earthwork, and then the first
  // guide's lines typed and calculated (the earthwork import reads a calculated project).
  void startWithLists(bool earthwork) {
    startGuideProject();
    if (::testing::Test::HasFatalFailure()) return;
    if (earthwork) {
      typeSheet("Com_L1_Click", "Frm_L1",
                {{{"記号", "F1"}, {"階１", "F"}, {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"断面短辺１", "2000"},
                  {"断面長辺１", "2000"}, {"断面高さ１", "500"}}});
      typeGuideLinesAndCalculate();
      return;
    }
    typeSheet("Com_L2_Click", "Frm_L2",
              {{{"記号", "C1"}, {"階１", "F"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"},
                {"断面短辺", "600"}, {"断面長辺", "800"}}});
    typeSheet("Com_L3_Click", "Frm_L3",
              {{{"部位", "G"}, {"記号", "G1"}, {"階１", "1"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"},
                {"梁巾", "350"}, {"梁成", "700"}}});
  }

  // 伏図編集 to the plan editor on a new data set, and its grid typed.
  void editNewDataSet() {
    // 伏図編集: 新しい伏図データを作成する, the name typed, ＯＫ. The project's lists go into the new
    // data set and the plan editor starts on it.
    {
      ui::ScriptedMessages boxes;
      whenUp<estimator::plan_link::screens::Frm_CAD_Out>([](auto& d) {
        d.Option1_0->click();
        retype(d.txtName, QStringLiteral("手引き"));
        d.cmdOk->click();
      });
      EXPECT_TRUE(clickToolbarButton(QStringLiteral("伏図編集")));  // under ›› on a 1366 px screen
      ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir / "argument"); }, 5000)) << "the editor was not started";
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    std::string argument;
    std::getline(std::ifstream(dir / "argument"), argument);
    const fs::path dataSet = state.serverPath(state.CadDir) / "手引き";
    EXPECT_EQ(argument, state.localPath(state.SystemDir).string() + "," + dataSet.string());

    // The plan editor on the new set: its first storey, nothing drawn yet.
    {
      ui::ScriptedMessages boxes;
      editor = pe::app::startDozedod({QString::fromStdString(argument)}, text(dir / "dozedod.lock"));
      ASSERT_TRUE(editor.window) << boxes.report();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    editor.window->showNormal();
    editor.window->resize(1366, 740);
    settle();
    EXPECT_EQ(editor.window->windowTitle(), QStringLiteral("ZAVシステム　手引き"));
    EXPECT_EQ(editor.window->floorText(), QStringLiteral("F階/FG"));

    // 通り芯新規作成: three lines in X, two in Y (the counts), then the spans: 6000 and 6000 in X,
    // 6000 in Y; 確定.
    {
      ui::ScriptedMessages boxes;
      RealDialogs dialogs;
      whenUp<pe::shell::dialogs::frmBlSetNumber>([](auto& d) {
        retype(d.box(0), QStringLiteral("3"));
        retype(d.box(1), QStringLiteral("2"));
        QPushButton* ok = button(d, QStringLiteral("確定"));
        if (!ok) return d.reject();
        whenUp<pe::shell::dialogs::frmBlSetSpan>([](auto& s) {
          retype(s.spanBox(true, 0), QStringLiteral("6000"));
          retype(s.spanBox(true, 1), QStringLiteral("6000"));
          retype(s.spanBox(false, 0), QStringLiteral("6000"));
          tests::saveGuidePicture(s, QStringLiteral("frmBlSetSpan_guide"));
          if (QPushButton* ok = button(s, QStringLiteral("確定")))
            ok->click();
          else
            s.reject();
        });
        ok->click();
      });
      action("mnuTNew")->trigger();
      settle();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
      const auto& grid = pe::model::grid::planGrid(editor.window->context()).model;
      ASSERT_EQ(grid.x.size(), 3u);
      ASSERT_EQ(grid.y.size(), 2u);
      EXPECT_EQ(grid.x[2].name, "X3");
    }
    EXPECT_EQ(editor.window->guide(), QStringLiteral("コマンドを選択してください"));
  }

  // A placement command chosen, its only section offered, a click on each crossing of the grid,
  // Esc.
  void placeOnEveryCrossing(const char* item, const char* guide, const char* section) {
    ui::ScriptedMessages boxes;
    action(item)->trigger();
    settle();
    auto* combo = editor.window->placementFrames()->sectionCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(editor.window->guide().toStdString(), guide);
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText().toStdString(), section);
    for (double x : {0.0, 6000.0, 12000.0})
      for (double y : {0.0, 6000.0}) clickPlan(x, y);
    ui::pressKey(Qt::Key_Escape, Qt::NoModifier, editor.window->planDrawing().widget);
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }

  // The footings F1 of the earthwork guide placed on a new data set's every crossing.
  void footingPlan() {
    startWithLists(true);
    if (::testing::Test::HasFatalFailure()) return;
    editNewDataSet();
    if (::testing::Test::HasFatalFailure()) return;
    placeOnEveryCrossing("mnuBFnd", "基礎を配置する交点を指定してください", "FF1 2000×2000×500");
  }

  // 根切り配置 → 根切り図新規作成: the excavation of every footing of the storey.
  void newExcavationDrawing() {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("根切り図新規作成を行います。")}, ui::Answer::Yes)
        .expect({QString(), QStringLiteral("根切り図を作成しました")});
    action("mnuSoilD(0)")->trigger();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }

  // RC切替, the earthwork drawing not saved (No).
  void backToPlanUnsaved() {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("RC切替前に土工事ファイルの保存を行いますか？")}, ui::Answer::No);
    toolButton("CommandSF(0)")->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }

  fs::path standIn = dir / "editor.sh";
  pe::app::Startup editor;
};

TEST_F(PlanRoad, APlanDrawnInThePlanEditorExportedAsSxfAndDxfReadBackAndViewed) {
  startWithLists(false);
  if (HasFatalFailure()) return;
  writeReferenceSetting();
  if (HasFatalFailure()) return;
  editNewDataSet();
  if (HasFatalFailure()) return;
  // 柱配置: C1 chosen in the placement frame, then a click on each crossing of the grid.
  placeOnEveryCrossing("mnuCPlr", "柱を配置する交点を指定してください", "CC1 600×800");
  if (HasFatalFailure()) return;
  tests::saveGuidePicture(*editor.window, QStringLiteral("frmmain_guide_columns"));
  {
    const auto columns = editor.window->memberTree()->findItems(QStringLiteral("柱"), Qt::MatchExactly);
    ASSERT_EQ(columns.size(), 1);
    ASSERT_EQ(columns[0]->childCount(), 1);
    EXPECT_EQ(columns[0]->child(0)->text(0), QStringLiteral("CC1 600×800"));
  }

  // ﾌｧｲﾙ → 外部ファイル出力: the name typed without an extension and the type chosen; the
  // question answered OK. Once as SXF, once as DXF.
  const fs::path drawings = dir / "図面";
  fs::create_directories(drawings);
  for (const auto& [type, written] : {std::pair{1, "手引き.sfc"}, std::pair{0, "手引き.dxf"}}) {
    SCOPED_TRACE(written);
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages boxes;
    dialogs.expectSaveFile(text(drawings / "手引き"), QStringLiteral("SXFファイル(*.sfc)"), type);
    boxes.expect({QString(), QStringLiteral("指定の外部ファイルに出力します。よろしいですか？")})
        .expect({QString(), QStringLiteral("外部ファイル出力が終了しました。")});
    action("mnuFExport")->trigger();
    settle();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    platform::cad::Document back;
    EXPECT_EQ(platform::cad::drawings::readOutsideDrawing(drawings / written, back).error, "");
    EXPECT_GT(back.elementCount(), 20u);
  }

  // ｵﾌﾟｼｮﾝ → 参照図切替, which the setting shows, puts the reference drawing beside the plan, with
  // its buttons; 参照読込: the SXF file chosen, OK: the storey's reference drawing.
  {
    switchReferenceFromMenu();
    if (HasFatalFailure()) return;
    EXPECT_EQ(editor.window->context().refLayout, 1);
    // The button that steps on as the item does, shown by the same setting.
    auto* again = toolButton("CommandR(1)");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->text(), QStringLiteral("参照切替"));
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages boxes;
    dialogs.expectOpenFile(text(drawings / "手引き.sfc"), QStringLiteral("*.sfc"));
    boxes.expect({QString(), QStringLiteral("外部ファイルを読込みます。宜しいですか？")})
        .expect({QString(), QStringLiteral("参照図面読込が終了しました")});
    auto* load = toolButton("CommandR(0)");
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->isVisible());
    load->click();
    settle();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    const auto layer = pe::model::reference::currentRefLayer(editor.window->context());
    ASSERT_TRUE(layer);
    EXPECT_GT(editor.window->context().reference.layerElements(layer->number).size(), 20u);
  }
  tests::saveGuidePicture(*editor.window, QStringLiteral("frmmain_guide_reference"));

  // The estimator's 図面ﾋﾞｭｰｱ (the toolbar button, under the toolbar's ›› on a screen 1366 px
  // wide, as the guide says): 開く, the DXF file chosen.
  {
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages boxes;
    EXPECT_TRUE(clickToolbarButton(QStringLiteral("図面ﾋﾞｭｰｱ")));
    auto* viewer = shownWindow<estimator::viewer::screens::DXFfrmMain>();
    ASSERT_TRUE(viewer) << "図面ﾋﾞｭｰｱ did not open";
    dialogs.expectOpenFile(text(drawings / "手引き.dxf"), QStringLiteral("*.dxf"));
    viewer->cmdBtn[0]->click();
    settle();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("DXFﾋﾞｭｰｱ：") + text(drawings / "手引き.dxf"));
    EXPECT_GT(viewer->drawing().elementCount(), 20u);
    tests::saveGuidePicture(*viewer, QStringLiteral("DXFfrmMain_guide"));
    viewer->close();
    settle();
  }
}

// The frame elevation of the earthwork guide's footings: the tool button 軸組, a click on Y1. As
// it opens it names the crossing lines, the picked line beside each storey and the storeys, and
// numbers the spans and the storeys' heights, readable; its footings are labelled readable too.
TEST_F(PlanRoad, TheFrameElevationOfTheGuidesPlanNamesItsLinesAndNumbersItsSpans) {
  footingPlan();
  if (HasFatalFailure()) return;
  RealDialogs dialogs;
  ui::ScriptedMessages boxes;
  bool seen = false;
  whenUp<pe::shell::elevation::frmDispCrossSectionAll>([&](auto& s) {
    seen = true;
    const auto& view = s.view()->viewport();
    std::vector<std::string> texts;
    int numbers = 0;
    for (const auto& [no, e] : s.drawing().elementMap()) {
      const double high = view.toPixels(e.attr.textHeight);
      if (e.type == platform::cad::ElementType::Text) {
        texts.push_back(e.text);
        EXPECT_GE(high, 12) << e.text;
      } else if (e.type == platform::cad::ElementType::Dimension) {
        ++numbers;
        EXPECT_GE(high, 16);
      }
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"1階/2G", "2階/RG", "FF1", "FF1", "FF1", "F階/FG", "X1", "X2", "X3",
                                               "Y1", "Y1", "Y1"}));
    EXPECT_EQ(numbers, 5) << "two spans and the storeys' heights";
    tests::saveScreenshot(s, QStringLiteral("elevation_guide_y1"));
    s.closeButton()->click();
  });
  toolButton("CommandA(15)")->click();
  settle();
  clickPlan(3000, 0);
  settle();
  EXPECT_TRUE(seen) << "the frame elevation did not open";
  ui::pressKey(Qt::Key_Escape, Qt::NoModifier, editor.window->planDrawing().widget);
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The earthwork plan: footings F1 placed under the columns, the plan editor's 土工事 mode and its
// 根切り図新規作成, 図面保存 and the earthwork calculation it offers; the editor closed. Then
// 土工事伏図取込 on the estimator's 土工事 screen takes the set's earthwork into a new sheet.
TEST_F(PlanRoad, TheEarthworkPlanDrawnInThePlanEditorTakenIntoAHandTakeoffSheet) {
  footingPlan();
  if (HasFatalFailure()) return;
  // Without the setting (a fresh install) ｵﾌﾟｼｮﾝ holds no 参照図切替 and the reference panel with
  // 参照読込 does not show, as the guide says.
  EXPECT_TRUE(shownItem(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), QStringLiteral("ID検索(&S)...")));
  EXPECT_FALSE(shownItem(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), QStringLiteral("参照図切替(&D)")));
  EXPECT_FALSE(toolButton("CommandR(0)")->isVisible());
  EXPECT_FALSE(toolButton("CommandR(1)")->isVisible());
  // 土工事: the plan saved first (Yes); 根切り図新規作成 draws the excavation of every footing.
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("土工事切替前にRCファイルの保存を行いますか？")}, ui::Answer::Yes)
        .expect({QString(), QStringLiteral("全部材の計算と出力を行います。宜しいですか？")}, ui::Answer::Ok)
        .expect({QString(), QStringLiteral("全計算が終了しました。")});
    action("mnuFSoil")->trigger();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // 土工事基準 → 物件基準値: under 独立基礎 the blinding 50 thick and the gravel 60; 確定.
  {
    ui::ScriptedMessages boxes;
    RealDialogs dialogs;
    whenUp<pe::shell::earthwork::frmSoilSetDef>([](auto& d) {
      QApplication::setActiveWindow(&d);
      for (const auto& [row, typed] : {std::pair{0, "50"}, std::pair{1, "60"}}) {
        d.grdGround->setFocus(Qt::OtherFocusReason);
        d.grdGround->setCurrentCell(row, 0);
        ui::pressKey(Qt::Key_F2, Qt::NoModifier, d.grdGround);
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!cell) {
          ADD_FAILURE() << "no cell editor after F2";
          return d.reject();
        }
        cell->selectAll();
        ui::typeText(QString::fromUtf8(typed), cell);
        ui::pressKey(Qt::Key_Return, Qt::NoModifier, cell);
        QApplication::processEvents();
      }
      tests::saveGuidePicture(d, QStringLiteral("frmSoilSetCurDef_guide"));
      d.cmdOK->click();
    });
    action("mnuSoilB(0)")->trigger();

    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    const auto& footing = pe::model::plan_files::planSettings(editor.window->context()).plan.soil.rootStand[0];
    EXPECT_EQ(footing.concThk, 50);
    EXPECT_EQ(footing.grvThk, 60);
  }
  // 根切り配置 → 根切り図新規作成: the excavation of every footing of the storey.
  newExcavationDrawing();
  tests::saveGuidePicture(*editor.window, QStringLiteral("frmmain_guide_soil"));
  // 保存: the drawing saved, the earthwork calculation offered and run: the earthwork files.
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("図面保存しました。")})
        .expect({QString(), QStringLiteral("土工事全計算を行いますか？")}, ui::Answer::Yes)
        .expect({QString(), QStringLiteral("土工事図面保存&計算処理終了")});
    toolButton("CommandSA(0)")->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  const fs::path dataSet = state.serverPath(state.CadDir) / "手引き";
  for (const char* file : {"DK001.CSV", "DK007.CSV"}) EXPECT_TRUE(fs::exists(dataSet / file)) << file;
  // RC切替 (saved already: No), then ﾌｧｲﾙ → 終了 with the plan saved (Yes): the editor ends.
  backToPlanUnsaved();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("終了確認")}, ui::Answer::Yes)
        .expect({QStringLiteral("保存終了"), QStringLiteral("作業物件図面を保存しました")});
    action("mnuFExit")->trigger();
    settle();
    EXPECT_FALSE(editor.window->isVisible());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  {
    ui::ScriptedMessages boxes;
    endEditorProgram();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }

  // 土工事 (the panel button), 土工事伏図取込: the data set chosen in the list, the sheet's name
  // typed, ＯＫ. The new sheet opens calculated in the hand take-off editor.
  auto* list = open<earth::Form_A06>("btnDK", "Form_A06");
  ASSERT_TRUE(list);
  {
    ui::ScriptedMessages boxes;
    whenUp<estimator::earthwork::groundwork::screens::Form_A06_New3>([](auto& d) {
      int row = 0;
      for (int r = 1; r <= d.vaSpread1->rowCount() && !row; ++r)
        if (d.vaSpread1->text(r, 1) == QStringLiteral("手引き")) row = r;
      if (row == 0) return d.reject();
      d.vaSpread1->setActiveCell({row, 1});
      retype(d.imText1, QStringLiteral("伏図土工事"));
      tests::saveGuidePicture(d, QStringLiteral("Form_A06_New3_guide"));
      d.Command1->click();
    });
    list->Command32->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  auto* sheet = screen<earth::Form_A08>("Form_A08");
  ASSERT_TRUE(sheet) << "no editor on the imported sheet";
  EXPECT_EQ(sheet->windowTitle(), QStringLiteral("汎用拾いデータ [伏図土工事]"));
  tests::saveGuidePicture(*sheet, QStringLiteral("Form_A08_plan_earthwork"));
  // Each footing dug 0.61 deep (500, the blinding and the gravel), the total, the blinding under
  // them.
  struct Line {
    int row;
    const char* memo;
    const char* formula;
    const char* total;
  };
  for (const Line& l : {Line{3, "X1 Y1         FF1", "2.00*2.00*0.61", "2.44"}, Line{8, "X3 Y2         FF1", "2.00*2.00*0.61", "2.44"},
                        Line{9, "（根切り合計）", "", "14.64"}, Line{14, "X1 Y1         FF1", "2.00*2.00", "4"},
                        Line{26, "（捨コンクリート合計）", "A*0.05", "1.2"}}) {
    EXPECT_EQ(sheet->SS->text(l.row, 1).trimmed().toStdString(), l.memo) << "row " << l.row;
    EXPECT_EQ(sheet->SS->text(l.row, 2).toStdString(), l.formula) << "row " << l.row;
    EXPECT_EQ(sheet->SS->text(l.row, 8).toStdString(), l.total) << "row " << l.row;
  }
}

// The earthwork drawing from the two-pane layout of 参照図切替 (under the guide's setting): empty
// on the first 土工事 切替 (its parts are made by 根切り図新規作成), then on the next switch shown
// whole, as 全体 shows it, not in the plan's half of the window.
TEST_F(PlanRoad, TheEarthworkDrawingShowsWholeAfterTheReferenceLayout) {
  writeReferenceSetting();
  if (HasFatalFailure()) return;
  footingPlan();
  if (HasFatalFailure()) return;
  switchReferenceFromMenu();
  if (HasFatalFailure()) return;
  ASSERT_EQ(editor.window->context().refLayout, 1);
  const auto toSoil = [&] {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("土工事切替前にRCファイルの保存を行いますか？")}, ui::Answer::No);
    action("mnuFSoil")->trigger();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  };
  auto* view = editor.window->soilDrawing().widget;
  toSoil();
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(editor.window->planDrawing().widget->isVisible());
  EXPECT_EQ(editor.window->context().soil.elementCount(), 0u) << "nothing to show before 根切り図新規作成";
  newExcavationDrawing();
  backToPlanUnsaved();
  EXPECT_EQ(editor.window->context().refLayout, 1);
  toSoil();
  const auto shown = view->viewArea();
  tests::saveGuidePicture(*editor.window, QStringLiteral("frmmain_soil_after_reference"));
  toolButton("CommandSA(2)")->click();  // 全体
  settle();
  const auto whole = view->viewArea();
  EXPECT_NEAR(shown.x1, whole.x1, 1);
  EXPECT_NEAR(shown.y1, whole.y1, 1);
  EXPECT_NEAR(shown.x2, whole.x2, 1);
  EXPECT_NEAR(shown.y2, whole.y2, 1);
}

}  // namespace
}  // namespace tests::guide
