// The plan editor's road of the second user's guide (docs/whole-program.md) through both programs'
// screens: the guide's project sent to the plan editor by 伏図編集 (a new data set typed), the
// editor opened on what the estimator started it with, the grid made in its dialogs, members
// placed by clicks on the drawing, the plan written as SXF and DXF through the export's file
// dialog and the SXF read back as the storey's reference drawing (参照読込); then the file in the
// estimator's 図面ﾋﾞｭｰｱ.
//
// The estimator starts the editor as a program of its own. Here that program is a stand-in that
// keeps the argument it was given and stays until the test ends it; the editor itself runs in
// this process, started with that argument as dozedod's main starts it, so its screens can be
// typed into.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "estimator/plan_link/editor_start.h"
#include "estimator/plan_link/screens/frm_cad_out.h"
#include "estimator/viewer/screens/dxf_frm_main.h"
#include "planeditor/app/startup.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "planeditor/shell/dialogs/grid_dialogs.h"
#include "planeditor/shell/placement_frames.h"
#include "platform/cad/dxf/dxf_reader.h"
#include "tests/estimator/guide/guide_program.h"
#include "tests/support/screenshot.h"

namespace tests::guide {
namespace {

namespace fs = std::filesystem;
namespace pe = planeditor;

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
    std::ofstream(standIn) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (dir / "argument").string() << "\"\nwhile [ ! -e \""
                           << (dir / "editor-closed").string() << "\" ]; do sleep 0.05; done\n";
    fs::permissions(standIn, fs::perms::owner_all);
    settings.set(estimator::project::kSettingsApp, estimator::plan_link::kPlanEditorSection,
                 estimator::plan_link::kPlanEditorKey, standIn.string());
  }
  ~PlanRoad() override {
    if (editor.window) {
      editor.window->hide();
      editor.window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    std::ofstream(dir / "editor-closed");
    QTest::qWait(200);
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
  QAbstractButton* toolButton(const char* name) {
    return qobject_cast<QAbstractButton*>(editor.window->actions().widget(QString::fromUtf8(name)));
  }

  fs::path standIn = dir / "editor.sh";
  pe::app::Startup editor;
};

TEST_F(PlanRoad, APlanDrawnInThePlanEditorExportedAsSxfAndDxfReadBackAndViewed) {
  startGuideProject();
  if (HasFatalFailure()) return;
  // The lists the plan places from: the column C1 and the beam G1 of the first guide.
  typeSheet("Com_L2_Click", "Frm_L2",
            {{{"記号", "C1"}, {"階１", "F"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"断面短辺", "600"},
              {"断面長辺", "800"}}});
  typeSheet("Com_L3_Click", "Frm_L3",
            {{{"部位", "G"}, {"記号", "G1"}, {"階１", "1"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"},
              {"梁巾", "350"}, {"梁成", "700"}}});
  if (HasFatalFailure()) return;

  // 伏図編集: 新しい伏図データを作成する, the name typed, ＯＫ. The project's lists go into the new
  // data set and the plan editor starts on it.
  {
    ui::ScriptedMessages boxes;
    whenUp<estimator::plan_link::screens::Frm_CAD_Out>([](auto& d) {
      d.Option1_0->click();
      retype(d.txtName, QStringLiteral("手引き"));
      tests::saveGuidePicture(d, QStringLiteral("Frm_CAD_Out_new"));
      d.cmdOk->click();
    });
    frame()->runCommand(QStringLiteral("btnCadRun"));
    settle();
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
      button(d, QStringLiteral("確定"))->click();
      whenUp<pe::shell::dialogs::frmBlSetSpan>([](auto& s) {
        retype(s.spanBox(true, 0), QStringLiteral("6000"));
        retype(s.spanBox(true, 1), QStringLiteral("6000"));
        retype(s.spanBox(false, 0), QStringLiteral("6000"));
        tests::saveGuidePicture(s, QStringLiteral("frmBlSetSpan_guide"));
        button(s, QStringLiteral("確定"))->click();
      });
    });
    action("mnuTNew")->trigger();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(editor.window->guide(), QStringLiteral("コマンドを選択してください"));

  // 柱配置: C1 chosen in the placement frame, then a click on each crossing of the grid.
  {
    ui::ScriptedMessages boxes;
    action("mnuCPlr")->trigger();
    settle();
    auto* combo = editor.window->placementFrames()->sectionCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(editor.window->guide(), QStringLiteral("柱を配置する交点を指定してください"));
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("CC1 600×800"));
    for (double x : {0.0, 6000.0, 12000.0})
      for (double y : {0.0, 6000.0}) clickPlan(x, y);
    ui::pressKey(Qt::Key_Escape, Qt::NoModifier, editor.window->planDrawing().widget);
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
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
    EXPECT_EQ(platform::cad::dxf::readOutsideDrawing(drawings / written, back).error, "");
    EXPECT_GT(back.elementCount(), 20u);
  }

  // ｵﾌﾟｼｮﾝ → 参照図切替 shows the reference drawing beside the plan, with its buttons; 参照読込:
  // the SXF file chosen, OK: the storey's reference drawing.
  {
    action("mnuORefChange")->trigger();
    settle();
    EXPECT_EQ(editor.window->context().refLayout, 1);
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

  // The estimator's 図面ﾋﾞｭｰｱ (the toolbar button): 開く, the DXF file chosen.
  {
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages boxes;
    frame()->runCommand(QStringLiteral("btnDXF"));
    settle();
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

}  // namespace
}  // namespace tests::guide
