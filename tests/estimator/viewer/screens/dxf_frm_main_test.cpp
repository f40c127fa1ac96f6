// The drawing viewer on files: a DXF and an SXF drawn and fitted, damaged ones refused with an
// empty drawing, a format without a reader named, and at most five viewers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <fstream>
#include <functional>
#include <map>

#include "estimator/project/screen_locks.h"
#include "estimator/viewer/screens/dxf_frm_main.h"
#include "platform/cad/drawings/outside_formats.h"
#include "platform/cad/drawings/dxf/dxf_writer.h"
#include "platform/cad/drawings/sxf/sxf_writer.h"
#include "platform/text/cp932.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"
#include "tests/estimator/project/screens/recorded_commands.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::viewer::screens {
namespace {

namespace fs = std::filesystem;

class Viewer : public ::testing::Test {
 protected:
  Viewer() {
    platform::cad::Document d;
    d.addLine({0, 0}, {10000, 0});
    d.addLine({10000, 0}, {10000, 6000});
    d.addCircle({5000, 3000}, 1500);
    d.addText({500, 500}, "X1 通り");
    EXPECT_TRUE(platform::cad::drawings::dxf::saveDxfFile(d, dir / "plan.Dxf"));
  }
  tests::TempDir dir;
  ui::ScriptedMessages boxes;
};

TEST_F(Viewer, OpensADxfFitsItAndEnablesTheButtons) {
  DXFfrmMain v;
  v.show();
  EXPECT_EQ(v.windowTitle(), "図面ﾋﾞｭｰｱ");
  EXPECT_FALSE(v.cmdBtn[3]->isEnabled());
  const QString path = QString::fromStdString((dir / "plan.Dxf").string());
  ui::ScriptedDialogs dialogs;
  dialogs.expectOpenFile(path, QStringLiteral("*.sfc"));
  v.cmdBtn[0]->click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(v.windowTitle(), "DXFﾋﾞｭｰｱ：" + path);
  EXPECT_EQ(v.drawing().elementCount(), 4u);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(v.cmdBtn[i]->isEnabled());
  const auto a = v.viewArea();
  EXPECT_LE(a.x1, 0);
  EXPECT_GE(a.x2, 10000);
  tests::saveScreenshot(v, "DXFfrmMain");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 開く with the program's own file dialog: the first in the user's home folder (never the
// working folder the program was started in), the next where the last file was chosen.
TEST_F(Viewer, TheFileDialogOpensInTheHomeFolderThenInTheLastFolderChosen) {
  const QString home = QDir::homePath();
  ASSERT_NE(QDir(home).absolutePath(), QDir::current().absolutePath()) << "the test runs in the home folder";
  DXFfrmMain v;
  v.show();
  QString first, second;
  const QString chosen = QString::fromStdString((dir / "plan.Dxf").string());
  ui::answerNextModalOf<QFileDialog>([&](QFileDialog* d) {
    first = d->directory().absolutePath();
    // The file's whole path typed into the name box, then the dialog's own button.
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(chosen);
    QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    if (d->isVisible()) d->reject();  // a failure, not a wait
  });
  v.cmdBtn[0]->click();
  EXPECT_EQ(first.toStdString(), QDir(home).absolutePath().toStdString());
  EXPECT_EQ(v.windowTitle(), "DXFﾋﾞｭｰｱ：" + chosen);
  ui::answerNextModalOf<QFileDialog>([&](QFileDialog* d) {
    second = d->directory().absolutePath();
    d->reject();
  });
  v.cmdBtn[0]->click();
  EXPECT_EQ(second.toStdString(), QDir(QString::fromStdString(dir.path().string())).absolutePath().toStdString());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(Viewer, PrintAsksForThePrinterAndACancelLeavesTheView) {
  DXFfrmMain v;
  v.show();
  v.load(QString::fromStdString((dir / "plan.Dxf").string()));
  const auto before = v.viewArea();
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun(QStringLiteral("印刷"), false);
  v.cmdBtn[1]->click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_TRUE(v.viewArea() == before);
  EXPECT_EQ(v.drawing().elementCount(), 4u);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(Viewer, DamagedDxfGivesAMessageAndAnEmptyDrawing) {
  {
    std::ofstream f(dir / "bad.dxf", std::ios::binary);
    f << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20";
  }
  DXFfrmMain v;
  boxes.expect({"", "", ui::Icon::Exclamation});
  v.load(QString::fromStdString((dir / "bad.dxf").string()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(v.drawing().elementCount(), 0u);
  EXPECT_TRUE(v.windowTitle().endsWith("bad.dxf"));
}

// An SXF drawing made by hand: lines, a circle, an arc, a text and a sub-figure placed twice.
TEST_F(Viewer, OpensAnSxfDrawing) {
  const std::string features[] = {
      "layer_feature(\\'通り芯\\','1')", "layer_feature(\\'柱\\','1')",
      "polyline_feature('2','2','1','3','5','(-300,300,300,-300,-300)','(-300,-300,300,300,-300)')",
      "sfig_org_feature(\\'柱\\','1')",
      "line_feature('1','8','8','1','-1000','0','11000','0')", "line_feature('1','8','8','1','-1000','6000','11000','6000')",
      "line_feature('1','8','8','1','0','-1000','0','7000')", "line_feature('1','8','8','1','10000','-1000','10000','7000')",
      "circle_feature('1','4','1','1','5000','3000','1500')", "arc_feature('1','3','1','1','5000','3000','2000','0','0','180')",
      "sfig_locate_feature('2',\\'柱\\','0','0','0','1','1')", "sfig_locate_feature('2',\\'柱\\','10000','6000','45','1','1')",
      "text_font_feature(\\'ＭＳ ゴシック\\')",
      "text_string_feature('1','8','1',\\'X1 通り\\','500','500','400','2400','0','0','0','1','1')",
      "drawing_sheet_feature(\\'平面\\','1','1','841','594')",
  };
  std::string text =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\nENDSEC;\nDATA;\n";
  int n = 0;
  for (const auto& f : features) text += "/*SXF\n#" + std::to_string(n += 10) + " = " + f + "\nSXF*/\n";
  text += "ENDSEC;\nEND-ISO-10303-21;\n";
  std::ofstream(dir / "plan.sfc", std::ios::binary) << platform::text::utf8ToCp932(text);
  DXFfrmMain v;
  v.resize(800, 600);
  v.show();
  v.load(QString::fromStdString((dir / "plan.sfc").string()));
  EXPECT_EQ(v.drawing().elementCount(), 9u);
  const auto a = v.viewArea();
  EXPECT_LE(a.x1, -1000);
  EXPECT_GE(a.x2, 11000);
  tests::saveScreenshot(v, "DXFfrmMain_sxf");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A plan exported as SXF by the plan editor shows whole: its texts as they were written (quotes
// before commas included), its white lines and its fill.
TEST_F(Viewer, ShowsAnSxfExportOfAPlan) {
  platform::cad::Document d;
  d.setLayerInfo(1, "通り芯層", true, true, true);
  for (int i = 0; i <= 2; ++i) {
    d.addLine({i * 5000.0, 0}, {i * 5000.0, 8000});
    d.addLine({0, i * 4000.0}, {10000, i * 4000.0});
  }
  d.attributes().textHeight = d.attributes().textWidth = 400;
  d.addText({300, 300}, "x','y");
  d.addText({5300, 300}, "柱① a\\','b");
  d.addFillRgb({{6000, 5000}, {9000, 5000}, {9000, 7000}, {6000, 7000}}, 0x4682B4);
  std::string error;
  ASSERT_TRUE(platform::cad::drawings::sxf::saveSxfFile(d, dir / "export.sfc", &error)) << error;
  DXFfrmMain v;
  v.resize(800, 600);
  v.show();
  v.load(QString::fromStdString((dir / "export.sfc").string()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  std::vector<std::string> texts;
  std::size_t lines = 0;
  for (const auto& [no, e] : v.drawing().elementMap()) {
    if (e.type == platform::cad::ElementType::Text) texts.push_back(e.text);
    lines += e.type == platform::cad::ElementType::Line;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"x','y", "柱① a\\','b"}));
  EXPECT_EQ(lines, 6u);
  tests::saveScreenshot(v, "DXFfrmMain_sxf_export");
}

// The viewer takes a drawing by the same names as the plan editor's reference import, which reads
// through readOutsideDrawing: what one reads of a name the other shows, and a name one refuses
// the other does not show.
TEST_F(Viewer, TakesTheNamesTheReferenceImportTakes) {
  platform::cad::Document d;
  d.addLine({0, 0}, {10000, 0});
  d.addCircle({5000, 3000}, 1500);
  ASSERT_TRUE(platform::cad::drawings::sxf::saveSxfFile(d, dir / "drawn.sfc"));
  struct Case {
    const char* name;
    bool shown;
  };
  const Case cases[] = {{"PLAN.SXF", true}, {"plan.Sxf", true}, {"plan.SFC", true},
                        {"plan.Dxf", true}, {"plan.jwc", false}, {"plan.dwg", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!fs::exists(dir / c.name)) fs::copy_file(dir / "drawn.sfc", dir / c.name);
    platform::cad::Document imported;
    const auto read = platform::cad::drawings::readOutsideDrawing(dir / c.name, imported);
    EXPECT_EQ(read.error.empty(), c.shown) << read.error;
    DXFfrmMain v;
    if (std::string(c.name) == "plan.jwc") boxes.expect({"", "この形式の図面は表示できません", ui::Icon::Exclamation});
    v.load(QString::fromStdString((dir / c.name).string()));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(v.drawing().elementCount(), c.shown ? imported.elementCount() : 0u);
    EXPECT_EQ(v.drawing().elementCount() > 0, c.shown);
  }
}

TEST_F(Viewer, DamagedSxfGivesItsLineAndAnEmptyDrawing) {
  std::ofstream(dir / "bad.sxf", std::ios::binary)
      << "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\n#10 = line_feature('1','8')\nSXF*/\nENDSEC;\nEND-ISO-10303-21;\n";
  DXFfrmMain v;
  boxes.expect({"", "引数の数が違います: line_feature (2 個、8 個のはず) (bad.sxf, 6 行目)", ui::Icon::Exclamation});
  v.resize(800, 600);
  v.show();
  v.load(QString::fromStdString((dir / "bad.sxf").string()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(v.drawing().elementCount(), 0u);
  tests::saveScreenshot(v, "DXFfrmMain_sxf_damaged");
}

// The dimensions and fills of a drawing are drawn (an SXF file's linear dimension and the fill
// inside its hidden outline, a DXF file's aligned dimension and solid hatch); what the viewer
// does not draw is named beside the buttons, in Japanese.
TEST_F(Viewer, DrawsDimensionsAndFillsAndNamesWhatItLeavesOut) {
  const std::string sxf[] = {
      "layer_feature(\\'寸法\\','1')",
      "polyline_feature('1','8','1','1','5','(2000,8000,8000,2000,2000)','(1000,1000,5000,5000,1000)')",
      "composite_curve_org_feature('8','1','1','0')",
      "fill_area_style_colour_feature('1','5','1','0','()')",
      "polyline_feature('1','8','1','1','5','(8500,9500,9500,8500,8500)','(1000,1000,2000,2000,1000)')",
      "composite_curve_org_feature('8','1','1','0')",
      "fill_area_style_colour_feature('1','1','2','0','()')",
      "line_feature('1','4','1','1','0','0','10000','0')",
      "linear_dim_feature('1','2','1','1','0','-1000','10000','-1000','1','0','0','0','-200','0','-1100','1','10000','0',"
      "'10000','-200','10000','-1100','1','1','0','-1000','1','1','1','10000','-1000','1','1','1',\\'10000\\','5000',"
      "'-900','300','1500','0','0','0','2','1')",
      "spline_feature('1','1','1','1','0','3','(0,1,2)','(0,1,0)')",
  };
  std::string text =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\nENDSEC;\nDATA;\n";
  int n = 0;
  for (const auto& f : sxf) text += "/*SXF\n#" + std::to_string(n += 10) + " = " + f + "\nSXF*/\n";
  std::ofstream(dir / "dims.sfc", std::ios::binary) << platform::text::utf8ToCp932(text + "ENDSEC;\nEND-ISO-10303-21;\n");
  std::ofstream(dir / "dims.dxf", std::ios::binary)
      << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n11\n10000\n21\n0\n"
         "0\nDIMENSION\n8\nA\n70\n1\n1\n<>\n10\n10000\n20\n-1000\n13\n0\n23\n0\n14\n10000\n24\n0\n"
         "0\nHATCH\n8\nA\n62\n5\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n4\n"
         "10\n2000\n20\n1000\n10\n8000\n20\n1000\n10\n8000\n20\n5000\n10\n2000\n20\n5000\n97\n0\n75\n0\n76\n1\n98\n0\n"
         "0\nSOLID\n8\nA\n420\n0\n10\n8500\n20\n1000\n11\n9500\n21\n1000\n12\n8500\n22\n2000\n13\n9500\n23\n2000\n"
         "0\nSPLINE\n8\nA\n0\nENDSEC\n0\nEOF\n";
  for (const char* name : {"dims.sfc", "dims.dxf"}) {
    SCOPED_TRACE(name);
    DXFfrmMain v;
    v.resize(800, 600);
    v.show();
    v.load(QString::fromStdString((dir / name).string()));
    std::map<platform::cad::ElementType, int> kinds;
    for (const auto& [no, e] : v.drawing().elementMap()) ++kinds[e.type];
    EXPECT_EQ(kinds[platform::cad::ElementType::Dimension], 1);
    std::vector<std::int32_t> fills;
    for (const auto& [no, e] : v.drawing().elementMap())
      if (e.type == platform::cad::ElementType::Fill) fills.push_back(e.fillRgb);
    // Yellow, and black (on the black screen) drawn white.
    EXPECT_EQ(fills, std::string(name) == "dims.sfc" ? (std::vector<std::int32_t>{0xFFFF00, 0xFFFFFF})
                                                     : (std::vector<std::int32_t>{0x0000FF, 0xFFFFFF}));
    EXPECT_EQ(kinds[platform::cad::ElementType::Line], 1);
    EXPECT_EQ(v.lblLeftOut->text(), "表示しなかった要素: 1 (スプライン 1)");
    EXPECT_TRUE(v.lblLeftOut->isVisible());
    tests::saveScreenshot(v, std::string(name) == "dims.sfc" ? "DXFfrmMain_sxf_dimensions" : "DXFfrmMain_dxf_dimensions");
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A plan written as DXF and as SXF shows its dimensions' numbers either way: the DXF file draws
// each from its dimension's own block (a text 200 high), which the viewer draws at that height.
TEST_F(Viewer, ShowsTheNumbersOfAPlansDimensionsInDxfAsInSxf) {
  platform::cad::Document d;
  for (int i = 0; i <= 4; ++i) d.addLine({i * 6000.0, 0}, {i * 6000.0, 16000});
  for (int i = 0; i <= 2; ++i) d.addLine({0, i * 8000.0}, {24000, i * 8000.0});
  d.attributes().textHeight = d.attributes().textWidth = 200;
  for (int i = 0; i < 4; ++i) d.addDimension({i * 6000.0, -800}, {(i + 1) * 6000.0, -800}, {i * 6000.0, -1200});
  d.addDimension({0, -800}, {24000, -800}, {0, -2400});
  ASSERT_TRUE(platform::cad::drawings::dxf::saveDxfFile(d, dir / "numbers.dxf"));
  ASSERT_TRUE(platform::cad::drawings::sxf::saveSxfFile(d, dir / "numbers.sfc"));
  for (const char* name : {"numbers.dxf", "numbers.sfc"}) {
    SCOPED_TRACE(name);
    DXFfrmMain v;
    v.show();
    v.load(QString::fromStdString((dir / name).string()));
    std::vector<std::pair<std::string, double>> numbers;
    for (const auto& [no, e] : v.drawing().elementMap())
      if (e.type == platform::cad::ElementType::Dimension) numbers.emplace_back(e.text, e.attr.textHeight);
    EXPECT_EQ(numbers, (std::vector<std::pair<std::string, double>>{
                           {"6000", 200}, {"6000", 200}, {"6000", 200}, {"6000", 200}, {"24000", 200}}));
    v.CADBuilder->repaint();
    EXPECT_EQ(v.CADBuilder->lastStats().textsSkipped, 0);
    tests::saveScreenshot(v, QStringLiteral("DXFfrmMain_dimension_numbers_") + QString::fromLatin1(name + 8));
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A drawing is shown and printed in its own colours: each element in the colour of its pen
// (the DXF colour number, a true colour, an SXF pre-defined or user colour), black ink on the
// black screen in white, and a drawing of more colours than the palette holds in the nearest.
TEST_F(Viewer, DrawsEachElementInItsPensColour) {
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  auto line = [&](int y, const std::string& pen) {
    dxf += "0\nLINE\n8\nA\n" + pen + "10\n0\n20\n" + std::to_string(y) + "\n11\n1000\n21\n" + std::to_string(y) + "\n";
  };
  line(0, "62\n1\n");              // red
  line(100, "62\n5\n");            // blue
  line(200, "");                   // by layer: white
  line(300, "62\n3\n420\n1193046\n");  // a true colour beside its number: 0x123456
  line(400, "62\n250\n");          // a grey
  line(500, "62\n7\n420\n0\n");    // black ink
  std::ofstream(dir / "pens.dxf", std::ios::binary) << dxf + "0\nENDSEC\n0\nEOF\n";
  const std::string sxf[] = {
      "layer_feature(\\'A\\','1')",
      "user_defined_colour_feature('10','20','30')",
      "line_feature('1','2','1','1','0','0','1000','0')",     // red
      "line_feature('1','1','1','1','0','100','1000','100')",  // black
      "line_feature('1','17','1','1','0','200','1000','200')",  // the first user colour
      "text_font_feature(\\'ＭＳ ゴシック\\')",
      "text_string_feature('1','4','1',\\'A\\','0','300','400','400','0','0','0','1','1')",  // blue
  };
  std::string text = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\nENDSEC;\nDATA;\n";
  int n = 0;
  for (const auto& f : sxf) text += "/*SXF\n#" + std::to_string(n += 10) + " = " + f + "\nSXF*/\n";
  std::ofstream(dir / "pens.sfc", std::ios::binary) << platform::text::utf8ToCp932(text + "ENDSEC;\nEND-ISO-10303-21;\n");
  // The colour each element shows, in the order drawn.
  auto shown = [](const DXFfrmMain& v) {
    std::vector<std::uint32_t> rgb;
    for (const auto& [no, e] : v.drawing().elementMap())
      rgb.push_back(v.drawing().paletteColor(e.type == platform::cad::ElementType::Text ? e.attr.textColor : e.attr.lineColor) & 0xFFFFFF);
    return rgb;
  };
  struct Case {
    const char* file;
    std::vector<std::uint32_t> rgb;
  };
  const Case cases[] = {
      {"pens.dxf", {0xFF0000, 0x0000FF, 0xFFFFFF, 0x123456, 0x333333, 0xFFFFFF}},
      {"pens.sfc", {0xFF0000, 0xFFFFFF, 0x0A141E, 0x0000FF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DXFfrmMain v;
    v.resize(800, 600);
    v.show();
    v.load(QString::fromStdString((dir / c.file).string()));
    EXPECT_EQ(shown(v), c.rgb);
    tests::saveScreenshot(v, QStringLiteral("DXFfrmMain_pens_") + QString::fromLatin1(c.file + 5));
  }
  // Forty greys: the first 24 take the palette's free entries, the rest the nearest colour held
  // (those greys and the white of the fixed entries).
  std::string greys = "0\nSECTION\n2\nENTITIES\n";
  auto grey = [](int i) { return 21 + 5 * i; };
  for (int i = 0; i < 40; ++i)
    greys += "0\nLINE\n8\nA\n420\n" + std::to_string(0x010101 * grey(i)) + "\n10\n0\n20\n" + std::to_string(i * 100) +
             "\n11\n1000\n21\n" + std::to_string(i * 100) + "\n";
  std::ofstream(dir / "greys.dxf", std::ios::binary) << greys + "0\nENDSEC\n0\nEOF\n";
  DXFfrmMain v;
  v.load(QString::fromStdString((dir / "greys.dxf").string()));
  const auto rgb = shown(v);
  ASSERT_EQ(rgb.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    int want = grey(i);
    if (i >= 24)
      for (int held : {grey(23), 255})
        if (std::abs(held - grey(i)) < std::abs(want - grey(i)) || want == grey(i)) want = held;
    EXPECT_EQ(rgb[static_cast<std::size_t>(i)], 0x010101u * static_cast<std::uint32_t>(want)) << i;
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The wheel and the keys on an open drawing: forward and keypad + shrink the visible area to
// 80 % about its centre, backward and keypad - grow it to 120 %, the arrows move it a tenth. A
// button leaves the focus on the drawing, so the keys reach it after 全画面表示 or 縮小 too, and
// keypad + and - reach the window's own key handler from a button that does not take them.
TEST_F(Viewer, TheWheelAndTheKeysZoomAndPanAfterAButton) {
  DXFfrmMain v;
  v.resize(800, 600);
  v.show();
  v.load(QString::fromStdString((dir / "plan.Dxf").string()));
  const auto wheel = [&](int dy) {
    QWheelEvent e(QPointF(100, 50), v.CADBuilder->mapToGlobal(QPointF(100, 50)), QPoint(), QPoint(0, dy), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.CADBuilder, &e);
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    double widthFactor, shift;  // the new width over the old, the centre's move in old widths
  };
  const Case cases[] = {
      {"wheel forward", [&] { wheel(120); }, 0.8, 0},
      {"wheel backward", [&] { wheel(-120); }, 1.2, 0},
      {"keypad + after 全画面表示",
       [&] {
         v.cmdBtn[4]->click();
         QTest::keyClick(v.focusWidget(), Qt::Key_Plus, Qt::KeypadModifier);
       },
       0.8, 0},
      {"keypad - after 全画面表示",
       [&] {
         v.cmdBtn[4]->click();
         QTest::keyClick(v.focusWidget(), Qt::Key_Minus, Qt::KeypadModifier);
       },
       1.2, 0},
      {"Left after 全画面表示",
       [&] {
         v.cmdBtn[4]->click();
         QTest::keyClick(v.focusWidget(), Qt::Key_Left);
       },
       1.0, -0.1},
      {"keypad + on a button", [&] { QTest::keyClick(v.cmdBtn[3], Qt::Key_Plus, Qt::KeypadModifier); }, 0.8, 0},
      {"keypad - on a button", [&] { QTest::keyClick(v.cmdBtn[3], Qt::Key_Minus, Qt::KeypadModifier); }, 1.2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    v.cmdBtn[4]->click();
    EXPECT_EQ(v.focusWidget(), v.CADBuilder);
    const auto before = v.viewArea();
    c.act();
    const auto after = v.viewArea();
    const double w = before.x2 - before.x1;
    EXPECT_NEAR(after.x2 - after.x1, w * c.widthFactor, w * 1e-9);
    EXPECT_NEAR((after.x1 + after.x2) / 2, (before.x1 + before.x2) / 2 + w * c.shift, w * 1e-9);
  }
  v.cmdBtn[2]->click();  // 縮小 waits for its click, with the focus on the drawing
  EXPECT_EQ(v.focusWidget(), v.CADBuilder);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(Viewer, JwcHasNoReader) {
  std::ofstream(dir / "plan.jwc") << "x";
  DXFfrmMain v;
  boxes.expect({"", "この形式の図面は表示できません", ui::Icon::Exclamation});
  v.load(QString::fromStdString((dir / "plan.jwc").string()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(v.windowTitle().endsWith("plan.jwc"));
  EXPECT_TRUE(v.cmdBtn[1]->isEnabled());
}

using Registry = tests::RecordedCommands;

TEST_F(Viewer, FiveViewersAtMost) {
  Registry r;
  registerCommands(r);
  ASSERT_TRUE(r.commands.count("btnDXF"));
  tests::TempDir dbDir;
  auto db = platform::db::Connection::openFile(dbDir / "p.db", false);
  tests::ScriptedPrompt prompt;
  project::ScreenLocks locks(db, "tester", prompt);
  project::screens::ScreenContext ctx{db, locks, nullptr};
  std::vector<std::pair<QString, bool>> enabled;
  ctx.setItemEnabled = [&](const QString& name, bool on) { enabled.emplace_back(name, on); };
  for (int i = 0; i < 5; ++i) r.commands.at("btnDXF")(ctx);
  boxes.expect({"", "DXFﾋﾞｭｰｱはこれ以上開けません", ui::Icon::Exclamation});
  r.commands.at("btnDXF")(ctx);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  std::vector<QWidget*> viewers;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "DXFfrmMain" && w->isVisible()) viewers.push_back(w);
  ASSERT_EQ(viewers.size(), 5u);
  for (QWidget* w : viewers) w->close();
  ASSERT_FALSE(enabled.empty());
  EXPECT_EQ(enabled.back(), (std::pair<QString, bool>{"btnDXF", true}));
}

}  // namespace
}  // namespace estimator::viewer::screens
