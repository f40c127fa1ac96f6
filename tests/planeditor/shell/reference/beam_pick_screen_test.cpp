/*
 * Takes the beam conversion screen through one long session, from a filled form to the values read
 * back into it. The steps build on each other: the width added early on is the only one ticked at
 * the end, and it is what lets the confirm through. Each expected message is queued before the
 * click that raises it, and a refused confirm must leave the screen open.
 */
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

// Each section caption is its key pair run together, "G" and "G1" giving "GG1", so sections and
// sectionKeys must keep the same order and length.
mr::PairPickForm beamForm() {
  mr::PairPickForm f;
  f.memberKind = 7;
  f.lineTypeNames = mr::refLineTypeNames();
  for (int w = 1; w <= mr::kPickWidthCount; ++w) f.widthNames.push_back(std::to_string(w));
  f.layerNames = {"BEAM", "KISO"};
  // The factor gives 32 different colours without a carry between bytes: the largest byte is 31 *
  // 7 = 217.
  for (int i = 0; i < 32; ++i) f.palette.push_back(static_cast<std::uint32_t>(i * 0x070503));
  // Counted from 0, so the caption and the stored colour number below are both 8.
  f.colourChoice = 7;
  f.widths = {{300, 1, ""}, {400, 1, ""}};
  f.sections = {"GG1 300×600", "GG2 400×700"};
  f.sectionKeys = {{"G", "G1"}, {"G", "G2"}};
  return f;
}

TEST(BeamPickScreen, RulesWidthsChecksAndPattern) {
  ui::ScriptedMessages boxes;
  auto f = beamForm();
  frmSpPickBeam d(f, nullptr);
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("ＣＡＤ変換（梁）"));
  EXPECT_FALSE(d.frame->isVisible()) << "the rules are lists here";
  // Rules: a colour once, a layer once (without regard to case), deleted again.
  d.findChild<QPushButton*>(QStringLiteral("cmdAddCol"))->click();
  // The repeated click is dropped without a message, unlike a repeated width, which brings one up.
  d.findChild<QPushButton*>(QStringLiteral("cmdAddCol"))->click();
  EXPECT_EQ(d.lstCol->count(), 1);
  EXPECT_EQ(d.lstCol->item(0)->text(), QStringLiteral("color:8")) << "named by its place in the colour combo";
  d.cmbSelLay->setCurrentIndex(0);
  d.findChild<QPushButton*>(QStringLiteral("cmdAddLay"))->click();
  d.findChild<QPushButton*>(QStringLiteral("cmdAddLay"))->click();
  EXPECT_EQ(d.lstLay->count(), 1);
  // Widths: an added one is not ticked and marked "未"; a listed one cannot be added again or deleted.
  d.txtUndef->setText(QStringLiteral("450"));
  d.cmdAdd->click();
  EXPECT_EQ(d.vaSpreadW->rowCount(), 3);
  EXPECT_EQ(d.vaSpreadW->text(3, 1), QStringLiteral("0"));
  EXPECT_EQ(d.vaSpreadW->text(3, 2), QStringLiteral("未"));
  EXPECT_TRUE(d.txtUndef->text().isEmpty());
  boxes.expect({QString(), QString::fromUtf8(mr::kBeamPickTexts.sameWidth), ui::Icon::None});
  d.txtUndef->setText(QStringLiteral("300"));
  d.cmdAdd->click();
  boxes.expect({QString(), QString::fromUtf8(mr::kListedWidth), ui::Icon::Exclamation});
  d.vaSpreadW->setActiveCell({1, 3});
  d.cmdDel->click();
  EXPECT_EQ(d.vaSpreadW->rowCount(), 3);
  // The checks of 確定: the lengths, then a ticked width.
  boxes.expect({QString(), QString::fromUtf8(mr::kBeamPickTexts.noLength), ui::Icon::None});
  // Both listed widths are still ticked here, so the empty lengths are the only thing to refuse.
  d.cmdOk->click();
  EXPECT_TRUE(d.isVisible());
  d.txtSizeD[0]->setText(QStringLiteral("1000"));
  d.txtSizeD[1]->setText(QStringLiteral("9000"));
  // With both listed rows unticked and the added one never ticked, no width is left to search for.
  d.vaSpreadW->setText(1, 1, QStringLiteral("0"));
  d.vaSpreadW->setText(2, 1, QStringLiteral("0"));
  boxes.expect({QString(), QString::fromUtf8(mr::kBeamPickTexts.noWidth), ui::Icon::None});
  d.cmdOk->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // A width added by hand counts as soon as it is ticked; 450 alone now satisfies the check.
  d.vaSpreadW->setText(3, 1, QStringLiteral("1"));
  // 「未定義」作成不可 takes "変換無し" away.
  d.optChgPt[2]->click();
  d.chkNoMakeDef->setChecked(true);
  EXPECT_TRUE(d.optChgPt[0]->isChecked());
  EXPECT_FALSE(d.optChgPt[2]->isEnabled());
  d.optChgPt[1]->click();
  EXPECT_TRUE(d.cmbSpPart->isEnabled());
  // The second line of the section list, read back below as sectionLine 1, counted from 0.
  d.cmbSpPart->setCurrentIndex(1);
  tests::saveScreenshot(d, "frmSpPickBeam");
  d.cmdOk->click();
  EXPECT_EQ(d.gnModeSet, 1);
  // The screen's state is copied into the form only here. Unticked widths come back too, with
  // ticked at 0, so all three rows are present.
  d.read(f);
  EXPECT_EQ(f.lengths, (std::array<std::string, 2>{"1000", "9000"}));
  ASSERT_EQ(f.widths.size(), 3u);
  EXPECT_EQ(f.widths[2], (mr::WidthRow{450, 1, "未"}));
  EXPECT_EQ(f.widths[0].ticked, 0);
  EXPECT_EQ(f.colourList, std::vector<int>{8});
  EXPECT_EQ(f.layerList, std::vector<std::string>{"BEAM"});
  EXPECT_EQ(f.pattern, 1);
  EXPECT_EQ(f.sectionLine, 1);
  EXPECT_TRUE(f.noUndefined);
}

}  // namespace
}  // namespace planeditor::shell::reference
