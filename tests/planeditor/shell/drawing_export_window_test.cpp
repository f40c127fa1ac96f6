// The drawing exports through the window as a user runs them: the save dialog adds the chosen
// type's extension to a name typed without one, and an exported plan comes back through
// "参照読込" with its texts as written and its lines in colours that show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QSettings>
#include <map>

#include "planeditor/model/display_settings.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "planeditor/shell/frm_main.h"
#include "platform/cad/drawings/outside_formats.h"
#include "tests/planeditor/shell/earthwork_window.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell {
namespace {

namespace fs = std::filesystem;
namespace cad = platform::cad;

constexpr const char* kTypes = "SXFファイル(*.sfc)";
constexpr const char* kAsk = "指定の外部ファイルに出力します。よろしいですか？";
constexpr const char* kDone = "外部ファイル出力が終了しました。";

// Runs the export of the menu item with the name typed and the type chosen in its dialog; the
// question is answered OK and the end told.
void exportAs(frmmain& window, const char* item, ui::ScriptedDialogs& dialogs, ui::ScriptedMessages& boxes,
              const fs::path& typed, int type) {
  dialogs.expectSaveFile(QString::fromStdString(typed.string()), kTypes, type);
  // Both under the information icon.
  boxes.expect({QString(), kAsk, ui::Icon::Information, ui::Buttons::OkCancel});
  boxes.expect({QString(), kDone, ui::Icon::Information});
  window.actions().action(QString::fromUtf8(item))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

class DrawingExportWindowTest : public ::testing::Test {
 protected:
  DrawingExportWindowTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path().string()));
    folder_ = dir_.path() / "B01";
    tests::writePlanDataFixture(folder_);
    context_.start = {"/sys", folder_.string(), "B01"};
    EXPECT_FALSE(model::openEditor(context_).fatal.has_value());
    // Grid lines in the base-line colour (white on the plan's black screen), a line in the
    // selection colour (red), white texts that need care in an SXF file, and a fill.
    auto& plan = context_.plan;
    plan.setLayerInfo(0, model::kGridLayer, true, true, true);
    plan.attributes().lineColor = model::kColBaseLine;
    for (int i = 0; i <= 3; ++i) plan.addLine({2000.0 + 6000 * i, 1000}, {2000.0 + 6000 * i, 20000});
    for (int i = 0; i <= 2; ++i) plan.addLine({1000, 3000.0 + 7000 * i}, {21000, 3000.0 + 7000 * i});
    plan.attributes().lineColor = model::kColSelelm;
    plan.addLine({2000, 6500}, {20000, 6500});
    plan.attributes().textColor = model::kColBaseLine;
    plan.attributes().textHeight = plan.attributes().textWidth = 600;
    plan.addText({2500, 3500}, "X1 'A',B");
    plan.addText({8500, 3500}, "柱① a\\','b ");
    plan.addFillRgb({{14500, 11500}, {19500, 11500}, {19500, 16500}, {14500, 16500}}, 0x4682B4);
    window_ = std::make_unique<frmmain>(context_);
    window_->loadPlan();
    // The colour table as the window sets it: the base line white, the selection red.
    EXPECT_EQ(context_.plan.paletteColor(model::kColBaseLine) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(context_.plan.paletteColor(model::kColSelelm) & 0xFFFFFF, 0xFF0000u);
    window_->resize(1280, 760);
    window_->show();
    QApplication::processEvents();
  }
  ~DrawingExportWindowTest() override {
    window_->hide();
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  void exportAs(const fs::path& typed, int type) { shell::exportAs(*window_, "mnuFExport", dialogs_, boxes_, typed, type); }

  tests::TempDir dir_;
  fs::path folder_;
  model::EditorContext context_;
  std::unique_ptr<frmmain> window_;
  ui::ScriptedDialogs dialogs_;
  ui::ScriptedMessages boxes_;
};

TEST_F(DrawingExportWindowTest, ANameTypedWithoutAnExtensionGetsTheChosenTypes) {
  exportAs(folder_ / "plan", 1);
  EXPECT_TRUE(fs::exists(folder_ / "plan.sfc"));
  exportAs(folder_ / "plan", 0);
  EXPECT_TRUE(fs::exists(folder_ / "plan.dxf"));
  EXPECT_FALSE(fs::exists(folder_ / "plan"));
  for (const char* name : {"plan.sfc", "plan.dxf"}) {
    cad::Document back;
    EXPECT_EQ(cad::drawings::readOutsideDrawing(folder_ / name, back).error, "") << name;
  }
}

// An exported plan read back as the storey's reference drawing: every element, the texts as they
// were written, white and black (the sheet's ink) in white on the black screen, red as red.
TEST_F(DrawingExportWindowTest, AnExportedPlanReadsBackAsAReferenceDrawingThatShows) {
  exportAs(folder_ / "plan", 1);
  auto& context = window_->context();
  // The reference drawing as a new plan has it, its storey's layer shown.
  model::reference::initRefDrawing(context);
  ASSERT_TRUE(model::reference::setRefCurFlr(context, context.currentFloor()->markLayerNo));
  dialogs_.expectOpenFile(QString::fromStdString((folder_ / "plan.sfc").string()), "*.sfc");
  boxes_.expect({QString(), QStringLiteral("外部ファイルを読込みます。宜しいですか？")});
  boxes_.expect({QString(), QStringLiteral("参照図面読込が終了しました"), ui::Icon::Information});
  auto* load = qobject_cast<QAbstractButton*>(window_->actions().widget(QStringLiteral("CommandR(0)")));
  ASSERT_NE(load, nullptr);
  load->click();
  QApplication::processEvents();
  EXPECT_TRUE(dialogs_.verify()) << dialogs_.report();
  EXPECT_TRUE(boxes_.verify()) << boxes_.report();
  const auto layer = model::reference::currentRefLayer(context);
  ASSERT_TRUE(layer);
  std::map<int, int> lineColours;
  std::vector<std::string> texts;
  for (const auto no : context.reference.layerElements(layer->number)) {
    const cad::Element& e = *context.reference.element(no);
    if (e.type == cad::ElementType::Line) ++lineColours[e.attr.lineColor];
    if (e.type == cad::ElementType::Text) {
      texts.push_back(e.text);
      EXPECT_EQ(e.attr.textColor, 7) << e.text;
    }
  }
  EXPECT_EQ(lineColours, (std::map<int, int>{{1, 1}, {7, 7}}));
  EXPECT_EQ(texts, (std::vector<std::string>{"X1 'A',B", "柱① a\\','b "}));
  context.refLayout = 1;
  window_->resizeForm();
  QApplication::processEvents();
  window_->planDrawing().control->zoomFit();
  window_->referenceDrawing().control->zoomFit();
  window_->planDrawing().control->redraw();
  window_->referenceDrawing().control->redraw();
  QApplication::processEvents();
  tests::saveScreenshot(*window_, "frmmain_sxf_reference");
}

// The earthwork drawing's export (125) adds the chosen type's extension the same way.
class SoilExportWindowTest : public EarthworkWindowTest {};

TEST_F(SoilExportWindowTest, ANameTypedWithoutAnExtensionGetsTheChosenTypes) {
  ui::ScriptedDialogs dialogs;
  const fs::path folder = dir_.path() / "B01";
  for (const auto& [type, written] : {std::pair{1, "soil.sfc"}, std::pair{0, "soil.dxf"}}) {
    SCOPED_TRACE(written);
    exportAs(*window_, "mnuSoilA(7)", dialogs, boxes, folder / "soil", type);
    cad::Document back;
    EXPECT_EQ(cad::drawings::readOutsideDrawing(folder / written, back).error, "");
    EXPECT_GT(back.elementCount(), 0u);
  }
  EXPECT_FALSE(fs::exists(folder / "soil"));
}

}  // namespace
}  // namespace planeditor::shell
