/*
 * Runs the footing and column conversion screens, which share one form type, from the values they
 * open with to those they give back. The kind passed to memberForm decides the sections and
 * whether sizes are filled, and only the column screen has a size frame. A confirm that fails its
 * check shows a message and leaves the screen open, so the tests correct the input and confirm
 * again on the same dialog. The form receives the user's choices when read is called.
 */
#include "planeditor/shell/reference/frm_sp_pick_members.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell::reference {
namespace {

namespace mr = model::reference;

// Kind 1 gives footing sections; any other kind gives column sections, and kind 5 also gets sizes.
mr::MemberPickForm memberForm(int kind) {
  mr::MemberPickForm f;
  f.frame.lineTypes = mr::refLineTypeNames();
  for (int w = 1; w <= mr::kPickWidthCount; ++w) f.frame.widths.push_back(std::to_string(w));
  f.frame.layers = {"KISO", "HASHIRA"};
  f.frame.lineTypeText = f.frame.lineTypes[0];
  f.frame.widthText = "1";
  f.frame.layerText = "KISO";
  f.memberKind = kind;
  // Line i of the sections belongs to pair i of the keys, and the caption starts with both parts:
  // "F" and "F5" give "FF5". A section added to one list needs its pair in the other.
  f.sections = kind == 1 ? std::vector<std::string>{"FF1 2000×1500", "FF5 2000×1500×500×400"}
                         : std::vector<std::string>{"CC1 600×800", "CP1 600×0"};
  f.sectionKeys = kind == 1 ? std::vector<std::pair<std::string, std::string>>{{"F", "F1"}, {"F", "F5"}}
                            : std::vector<std::pair<std::string, std::string>>{{"C", "C1"}, {"C", "P1"}};
  // The order is the two X boxes, then the two Y boxes. The first of each is left empty so that
  // the size check has something to refuse.
  if (kind == 5) f.sizes = {"", "600", "", "800"};
  return f;
}

TEST(MemberPickScreens, TheFootingScreenGivesThePatternTheSectionAndTheBox) {
  auto f = memberForm(1);
  // Starts on choice 2, the one the "未定義" checkbox takes away, so that the fall back to 0 can be
  // seen.
  f.pattern = 2;
  frmSpPickFPolygon d(f, nullptr);
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, "frmSpPickFPolygon");
  EXPECT_EQ(d.windowTitle(), QStringLiteral("ＣＡＤ変換（独立基礎）"));
  EXPECT_EQ(d.fraAfter->title(), QStringLiteral("変更後設定"));
  EXPECT_EQ(d.fraPattern->title(), QStringLiteral("変換パターン"));
  EXPECT_EQ(d.optChgPt[2]->text(), QStringLiteral("変換無し（属性変換のみ）"));
  // The footing screen has no size frame at all, so code shared with the column screen must test
  // this pointer before using it.
  EXPECT_EQ(d.fraSize, nullptr);
  EXPECT_TRUE(d.optChgPt[2]->isChecked());
  EXPECT_FALSE(d.cmbSpPart->isEnabled()) << "the section list only for 断面リスト選択";
  // 「未定義」作成不可 takes "変換無し" away and falls back on "自動".
  d.chkNoMakeDef->setChecked(true);
  EXPECT_TRUE(d.optChgPt[0]->isChecked());
  EXPECT_FALSE(d.optChgPt[2]->isEnabled());
  d.chkNoMakeDef->setChecked(false);
  EXPECT_TRUE(d.optChgPt[2]->isEnabled());
  // Choosing from the section list enables the combo, which was disabled while choice 2 was
  // selected.
  d.optChgPt[1]->click();
  EXPECT_TRUE(d.cmbSpPart->isEnabled());
  d.cmbSpPart->setCurrentIndex(1);
  d.cmdOk->click();
  EXPECT_EQ(d.gnModeSet, 1);
  d.read(f);
  EXPECT_EQ(f.pattern, 1);
  EXPECT_EQ(f.sectionLine, 1);
  EXPECT_FALSE(f.noUndefined);
  // Reading back must leave the section keys in the form, since sectionLine is only an index into
  // them.
  EXPECT_EQ(f.sectionKeys.size(), 2u);
}

TEST(MemberPickScreens, TheColumnScreenWantsItsSizes) {
  ui::ScriptedMessages boxes;
  auto f = memberForm(5);
  frmSpPickPillar d(f, nullptr);
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, "frmSpPickPillar");
  EXPECT_EQ(d.windowTitle(), QStringLiteral("ＣＡＤ変換（柱）"));
  ASSERT_NE(d.fraSize, nullptr);
  EXPECT_EQ(d.fraSize->title(), QStringLiteral("サイズ"));
  EXPECT_EQ(d.txtSizeX[1]->text(), QStringLiteral("600"));
  EXPECT_EQ(d.txtSizeY[1]->text(), QStringLiteral("800"));
  // Two boxes are empty, but one message is expected: the check reports once for the whole
  // confirm.
  boxes.expect({QString(), QString::fromUtf8(mr::kEmptySize), ui::Icon::Exclamation});
  d.cmdOk->click();
  EXPECT_TRUE(d.isVisible()) << "an empty size box: the message, the screen stays";
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The first size may be larger than the second: 900 and 500 are accepted and come back in the
  // order typed.
  d.txtSizeX[0]->setText(QStringLiteral("900"));
  d.txtSizeX[1]->setText(QStringLiteral("500"));
  d.txtSizeY[0]->setText(QStringLiteral("700"));
  d.cmdOk->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.gnModeSet, 1);
  d.read(f);
  // The last value, 800, was never touched and comes from the form the screen opened with.
  EXPECT_EQ(f.sizes, (std::array<std::string, 4>{"900", "500", "700", "800"}));
}

// Pattern 1 needs a line of the section list, and with an empty list there is none to keep, so the
// confirm is refused.
TEST(MemberPickScreens, ChosenSectionWithoutLinesIsRefused) {
  ui::ScriptedMessages boxes;
  auto f = memberForm(1);
  f.sections.clear();
  f.sectionKeys.clear();
  f.pattern = 1;
  frmSpPickFPolygon d(f, nullptr);
  d.show();
  boxes.expect({QString(), QString::fromUtf8(mr::kKeepFailed), ui::Icon::Exclamation});
  d.cmdOk->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Pattern 0 needs no section, so the same screen with the same empty list can now be confirmed.
  d.optChgPt[0]->click();
  d.cmdOk->click();
  EXPECT_EQ(d.gnModeSet, 1);
}

}  // namespace
}  // namespace planeditor::shell::reference
