// "ＣＡＤ変換（壁）" headless: the beam screen's layout with the wall texts; the thickness table,
// the input check and what the screen gives back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "planeditor/shell/reference/frm_sp_pick_beam.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell::reference {
namespace {

namespace mr = model::reference;

mr::PairPickForm wallForm() {
  mr::PairPickForm f;
  f.memberKind = 8;
  f.lineTypeNames = mr::refLineTypeNames();
  for (int w = 1; w <= mr::kPickWidthCount; ++w) f.widthNames.push_back(std::to_string(w));
  f.layerNames = {"KABE", "HARI", "OUT_LAY12"};
  for (int i = 0; i < 32; ++i) f.palette.push_back(static_cast<std::uint32_t>(i * 0x070503));
  f.colourChoice = 7;
  f.widths = {{150, 1, ""}, {200, 1, ""}};
  f.sections = {"WW15 150", "WW15A 150", "WW20 200"};
  f.sectionKeys = {{"W", "W15"}, {"W", "W15A"}, {"W", "W20"}};
  return f;
}

// The colour list's captions: a colour the record brings is named by its place in the list, one
// added with "追加" by its place in the colour combo; a deleted item takes its caption along.
TEST(WallPickScreen, ColourCaptionsByListPlaceOrComboPlace) {
  auto f = wallForm();
  f.colourList = {3, 9};
  frmSpPickWall d(f, nullptr);
  d.show();
  QApplication::processEvents();
  auto* add = d.findChild<QPushButton*>(QStringLiteral("cmdAddCol"));
  auto* del = d.findChild<QPushButton*>(QStringLiteral("cmdDelCol"));
  const auto captions = [&] {
    std::vector<QString> out;
    for (int i = 0; i < d.lstCol->count(); ++i) out.push_back(d.lstCol->item(i)->text());
    return out;
  };
  EXPECT_EQ(captions(), (std::vector<QString>{"color:1", "color:2"}));
  d.cmbSelColor->setCurrentIndex(4);
  add->click();
  d.cmbSelColor->setCurrentIndex(0);
  add->click();
  d.cmbSelColor->setCurrentIndex(2);  // listed already: nothing added
  add->click();
  EXPECT_EQ(captions(), (std::vector<QString>{"color:1", "color:2", "color:5", "color:1"}));
  d.lstCol->setCurrentRow(0);
  del->click();
  EXPECT_EQ(captions(), (std::vector<QString>{"color:2", "color:5", "color:1"}));
  d.read(f);
  EXPECT_EQ(f.colourList, (std::vector<int>{9, 5, 1}));
}

TEST(WallPickScreen, WallTextsThicknessTableAndConfirm) {
  ui::ScriptedMessages boxes;
  auto f = wallForm();
  f.layerList = {"KABE"};
  frmSpPickWall d(f, nullptr);
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.objectName(), QStringLiteral("frmSpPickWall"));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("ＣＡＤ変換（壁）"));
  EXPECT_EQ(d.vaSpreadW->rowCount(), 2);
  EXPECT_EQ(d.cmbSpPart->count(), 3) << "two sections of one thickness: one row, both listed";
  // A thickness typed in: a row "未" not ticked; the same again refused with the wall text.
  d.txtUndef->setText(QStringLiteral("180"));
  d.cmdAdd->click();
  EXPECT_EQ(d.vaSpreadW->rowCount(), 3);
  EXPECT_EQ(d.vaSpreadW->text(3, 2), QStringLiteral("未"));
  EXPECT_EQ(d.vaSpreadW->text(3, 1), QStringLiteral("0"));
  boxes.expect({QString(), QStringLiteral("同一サイズ(壁厚)が既に登録されています"), ui::Icon::None});
  d.txtUndef->setText(QStringLiteral("150"));
  d.cmdAdd->click();
  d.cmbSelLay->setCurrentIndex(2);
  d.findChild<QPushButton*>(QStringLiteral("cmdAddLay"))->click();
  tests::saveScreenshot(d, "frmSpPickWall");
  // The checks of 確定 with the wall texts.
  boxes.expect({QString(), QStringLiteral("検索対象のサイズ(壁長)を入力してください"), ui::Icon::None});
  d.cmdOk->click();
  EXPECT_TRUE(d.isVisible());
  d.txtSizeD[0]->setText(QStringLiteral("2000"));
  d.txtSizeD[1]->setText(QStringLiteral("6000"));
  d.vaSpreadW->setText(1, 1, QStringLiteral("0"));
  d.vaSpreadW->setText(2, 1, QStringLiteral("0"));
  boxes.expect({QString(), QStringLiteral("検索対象のサイズ(壁厚)を入力してください"), ui::Icon::None});
  d.cmdOk->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  d.vaSpreadW->setText(3, 1, QStringLiteral("1"));
  d.optChgPt[1]->click();
  d.cmbSpPart->setCurrentIndex(2);
  d.cmdOk->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.gnModeSet, 1);
  d.read(f);
  EXPECT_EQ(f.lengths, (std::array<std::string, 2>{"2000", "6000"}));
  EXPECT_EQ(f.layerList, (std::vector<std::string>{"KABE", "OUT_LAY12"}));
  ASSERT_EQ(f.widths.size(), 3u);
  EXPECT_EQ(f.widths[2], (mr::WidthRow{180, 1, "未"}));
  EXPECT_EQ(f.pattern, 1);
  EXPECT_EQ(f.sectionLine, 2);
}

}  // namespace
}  // namespace planeditor::shell::reference
