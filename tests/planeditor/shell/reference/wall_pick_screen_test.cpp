// "ＣＡＤ変換（壁）" headless: the rule lists and their buttons, the thickness table, the input
// check and what the screen gives back.
#include "planeditor/shell/reference/frm_sp_pick_wall.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell::reference {
namespace {

namespace mr = model::reference;

mr::LineMemberPickForm wallForm() {
  mr::LineMemberPickForm f;
  for (std::uint32_t c : {0x000000u, 0xFF0000u, 0x00FF00u, 0xFFFF00u, 0x0000FFu, 0xFF00FFu, 0x00FFFFu, 0xFFFFFFu,
                          0x808080u, 0x800000u, 0x008000u, 0x808000u, 0x000080u, 0x800080u, 0x008080u, 0xC0C0C0u})
    f.swatches.push_back(c);
  f.colorItem = 8;
  f.lineTypeNames = mr::refLineTypeNames();
  f.lineTypeText = f.lineTypeNames.at(0);
  for (int w = 1; w <= mr::kPickWidthCount; ++w) f.widthNames.push_back(std::to_string(w));
  f.widthText = "1";
  f.layerNames = {"KABE", "HARI", "OUT_LAY12"};
  f.layerText = "KABE";
  f.rows = {{150, 1, ""}, {200, 1, ""}};
  f.sections = {"WW15 150", "WW15A 150", "WW20 200"};
  f.sectionKeys = {{"W", "W15"}, {"W", "W15A"}, {"W", "W20"}};
  return f;
}

TEST(WallPickScreen, ListsTableAndCheck) {
  ui::ScriptedMessages boxes;
  auto f = wallForm();
  f.colorList = {3};
  f.layerList = {"KABE"};
  frmSpPickWall d(f, nullptr);
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("ＣＡＤ変換（壁）"));
  EXPECT_EQ(d.fraCondition->title(), QStringLiteral("選択条件(複合)"));
  EXPECT_EQ(d.frame, nullptr) << "the single-choice frame gives way to the rule lists";
  EXPECT_EQ(d.cmbSelColor->count(), 16);
  EXPECT_EQ(d.cmbSelColor->currentIndex(), 7);
  EXPECT_EQ(d.lstCol->item(0)->text(), QStringLiteral("color:3"));
  EXPECT_EQ(d.vaSpreadW->rowCount(), 2);
  EXPECT_EQ(d.vaSpreadW->text(2, 3), QStringLiteral("200"));

  // Rules added once; a switch off disables its box.
  d.cmbSelLay->setCurrentIndex(2);
  d.cmdAddRule[3]->click();
  d.cmdAddRule[3]->click();
  EXPECT_EQ(d.lstLay->count(), 2);
  d.cmdAddRule[2]->click();
  EXPECT_EQ(d.lstThk->count(), 1);
  d.chkUse[1]->setChecked(false);
  EXPECT_FALSE(d.cmbSelTyp->isEnabled());
  EXPECT_FALSE(d.cmdAddRule[1]->isEnabled());
  EXPECT_TRUE(d.chkUse[1]->isEnabled());

  // A thickness typed in: a row "未" not ticked; the same again refused; section rows stay.
  d.txtUndef->setText(QStringLiteral("180"));
  d.cmdAdd->click();
  EXPECT_EQ(d.vaSpreadW->rowCount(), 3);
  EXPECT_EQ(d.vaSpreadW->text(3, 2), QStringLiteral("未"));
  EXPECT_NE(d.vaSpreadW->text(3, 1), QStringLiteral("1"));
  EXPECT_TRUE(d.txtUndef->text().isEmpty());
  boxes.expect({QString(), QStringLiteral("同一サイズ(壁厚)が既に登録されています"), ui::Icon::None});
  d.txtUndef->setText(QStringLiteral("150"));
  d.cmdAdd->click();
  boxes.expect({QString(), QString::fromUtf8(mr::kNotDeletable), ui::Icon::Exclamation});
  d.vaSpreadW->setActiveCell({1, 3});
  d.cmdDel->click();
  EXPECT_EQ(d.vaSpreadW->rowCount(), 3);
  tests::saveScreenshot(d, "frmSpPickWall");

  // Empty lengths: the message and the screen stays.
  boxes.expect({QString(), QStringLiteral("検索対象のサイズ(壁長)を入力してください"), ui::Icon::None});
  d.cmdOk->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(boxes.verify()) << boxes.report();

  d.txtSizeD[0]->setText(QStringLiteral("2000"));
  d.txtSizeD[1]->setText(QStringLiteral("6000"));
  d.chkNoMakeDef->setChecked(true);
  EXPECT_FALSE(d.optChgPt[2]->isEnabled());
  d.optChgPt[1]->click();
  EXPECT_TRUE(d.cmbSpPart->isEnabled());
  d.cmbSpPart->setCurrentIndex(2);
  d.cmdOk->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.gnModeSet, 1);
  d.read(f);
  EXPECT_EQ(f.lengths, (std::array<std::string, 2>{"2000", "6000"}));
  EXPECT_EQ(f.layerList, (std::vector<std::string>{"KABE", "OUT_LAY12"}));
  EXPECT_EQ(f.widthList, std::vector<std::string>{"1"});
  EXPECT_EQ(f.rows.size(), 3u);
  EXPECT_EQ(f.pattern, 1);
  EXPECT_EQ(f.sectionLine, 2);
  EXPECT_TRUE(f.noUndefined);
  EXPECT_FALSE(f.use[1]);
}

TEST(WallPickScreen, ReferenceSettingAndCancel) {
  auto f = wallForm();
  {
    frmSpPickWall d(f, nullptr);
    d.show();
    d.cmdRefSet->click();
    EXPECT_EQ(d.gnModeSet, 0);
  }
  {
    frmSpPickWall d(f, nullptr);
    d.show();
    d.cmdCancel->click();
    EXPECT_EQ(d.gnModeSet, 2);
  }
}

}  // namespace
}  // namespace planeditor::shell::reference
