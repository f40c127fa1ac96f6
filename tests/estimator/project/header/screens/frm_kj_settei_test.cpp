// The calculation-conditions screen, opened through the frame's "条件設定": it shows the
// project's conditions, refuses a close whose checks fail and writes nothing then, and saves
// the row when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QTest>

#include "estimator/project/header/calculation_conditions.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/screens/frm_kj_settei.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;

// Runs each test on a new project with one row in 計算情報. Tests open the screen through the menu,
// change its widgets and close it, then read the stored row back with column() and the lock with
// lockHolder().
class ConditionsScreen : public ScreenFixture {
 protected:
  ConditionsScreen() {
    auto basic = f.basicInfo();
    auto stock = f.catalogue().open(estimator::project::kStockLengthMaster);
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewProjectConditions(project, basic, stock);
    h::writeNewMaterialLists(project, names);
    // Marks materials 3, 4 and 5 as the project's own. The tests below rely on this: the haunch
    // material list then has "4" at index 1, and a code such as "9" has no entry.
    project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN ('3', '4', '5')");
    frame.show();
  }
  // MDIFrm_MENU.mnu_JYOUKEN.
  ss::Frm_KJ_Settei* openCalculationConditions() {
    return openThrough<ss::Frm_KJ_Settei>("mnu_JYOUKEN", "Frm_KJ_Settei");
  }
  // Reads the first row without checking that there is one, so 計算情報 must not be empty. The name
  // goes into the SQL as a quoted identifier, because a bound parameter can't stand for a column.
  std::string column(const char* c) {
    const auto r = project.query(std::string("SELECT \"") + c + "\" AS v FROM 計算情報");
    return platform::db::asText(r[0]["v"]);
  }
};

TEST_F(ConditionsScreen, ShowsTheConditionsAndSavesThemOnClosing) {
  ss::Frm_KJ_Settei* s = openCalculationConditions();
  // Stops the test here if the screen did not open, since every later line dereferences s.
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("条件設定"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"ZZ:1"});
  // The company defaults a new project starts from.
  EXPECT_EQ(s->Text1[0]->text(), QStringLiteral("7.00"));
  EXPECT_EQ(s->Text2[0]->text(), QStringLiteral("0.50"));
  EXPECT_EQ(s->Label11[0]->text(), QStringLiteral("7.00"));
  // The stored code is one more than the index here: index 2 is saved as "3" and index 0 as "1".
  // 定尺計算有無 differs, as its index 0 is stored as "0" and index 1 as "1".
  EXPECT_EQ(s->floorCalc->index(), 2);  // １本拾い
  EXPECT_EQ(s->stockLength->index(), 0);
  tests::saveScreenshot(*s, "Frm_KJ_Settei");
  // The band limits can't be edited while stockLength is at index 0; choosing index 1 enables
  // them.
  EXPECT_FALSE(s->Text1[0]->isEnabled());
  EXPECT_EQ(s->Ryou_imNumber->text(), QStringLiteral("180"));
  EXPECT_EQ(s->Hako_Zaisyu_Combo->currentText().left(1), QStringLiteral("3"));
  EXPECT_EQ(s->Hako_Kei_Combo->currentText(), QStringLiteral("13"));
  EXPECT_EQ(s->Hako_Kei_Combo->count(), 15);
  EXPECT_EQ(s->Sonota_fpSpread1->text(2, 4), QStringLiteral("50"));

  s->floorCalc->setIndex(0);
  s->checks.at("柱径違いフラグ")->setChecked(true);
  s->Slittotunagi_imText->setText(QStringLiteral("S2"));
  // Row 5, column 2 of the spread is the cell saved as オムニア厚５.
  s->Sonota_fpSpread1->setText(5, 2, QStringLiteral("60"));
  {
    ui::ScriptedMessages boxes;
    // The reminder to calculate again belongs to closeButton(). Tests that call requestClose()
    // directly expect no such message.
    boxes.expect({QString(), QStringLiteral("値を変更した場合は、再計算をしてください。"), ui::Icon::None});
    s->closeButton();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_KJ_Settei")));
  EXPECT_EQ(column("床計算"), "1");
  EXPECT_EQ(column("柱径違いフラグ"), "1");
  // The two typed characters are stored right-aligned in a width of four, so "S2" becomes two
  // spaces and "S2".
  EXPECT_EQ(column("スリットつなぎ長さ"), "  S2");
  EXPECT_EQ(column("オムニア厚５"), "60");
  EXPECT_EQ(lockHolder("条件設定"), "");
  // Opening added "ZZ:1" and closing adds "ZZ:0", so the list shows one matched pair in order.
  EXPECT_EQ(buttons, (std::vector<std::string>{"ZZ:1", "ZZ:0"}));
}

// The four option groups of 共通 (Option1 to Option9): the chosen option's caption in the window
// text colour, each unchosen partner's grey (128, 128, 128), whether chosen by the load, by code
// or by a click.
TEST_F(ConditionsScreen, UnchosenOptionsReadGrey) {
  ss::Frm_KJ_Settei* s = openCalculationConditions();
  ASSERT_TRUE(s);
  const QColor grey(128, 128, 128), text = QApplication::palette().color(QPalette::WindowText);
  struct Group {
    const char* name;
    ui::OptionGroup* group;
  };
  // Collects the caption colour of each button in index order, so a single comparison covers both
  // the chosen option and its partners.
  const auto colours = [&](ui::OptionGroup* g) {
    std::vector<QColor> out;
    for (int i = 0; i < g->count(); ++i) out.push_back(g->button(i)->palette().color(QPalette::WindowText));
    return out;
  };
  // As loaded: 床計算 １本拾い, 定尺計算 しない.
  EXPECT_EQ(colours(s->floorCalc), (std::vector<QColor>{grey, grey, text}));
  EXPECT_EQ(colours(s->stockLength), (std::vector<QColor>{text, grey}));
  for (const Group& g : {Group{"floorCalc", s->floorCalc}, Group{"stockLength", s->stockLength},
                         Group{"reference", s->reference}, Group{"decimals", s->decimals}})
    for (int chosen = 0; chosen < g.group->count(); ++chosen) {
      // Even indexes are chosen by code and odd ones by a click. In a group of three, 0 and 2 are
      // set and 1 is clicked, so both routes must recolour the captions.
      if (chosen % 2 == 0) g.group->setIndex(chosen);
      else g.group->button(chosen)->click();
      std::vector<QColor> want(std::size_t(g.group->count()), grey);
      want[std::size_t(chosen)] = text;
      EXPECT_EQ(colours(g.group), want) << g.name << " " << chosen;
    }
  tests::saveScreenshot(*s, "Frm_KJ_Settei_options");
}

TEST_F(ConditionsScreen, ARefusedCheckKeepsTheScreenAndWritesNothing) {
  ss::Frm_KJ_Settei* s = openCalculationConditions();
  ASSERT_TRUE(s);
  s->stockLength->setIndex(1);
  EXPECT_TRUE(s->Text1[1]->isEnabled());
  // The second limit now equals the first one's default of 7.00, which is refused as too small;
  // 12.00 further down is accepted.
  s->Text1[1]->setText(QStringLiteral("7.00"));
  // A valid change beside the faulty one. If the refused close saved anything, 床計算 would read "1"
  // instead of "3".
  s->floorCalc->setIndex(0);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("入力値が小さすぎます"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(column("床計算"), "3");
  EXPECT_EQ(column("定尺計算有無"), "0");
  // The lock stays with the user because the screen is still open.
  EXPECT_EQ(lockHolder("条件設定"), "admin");
  EXPECT_EQ(s->SSTab1->current(), 0);
  s->Text1[1]->setText(QStringLiteral("12.00"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(column("定尺計算有無"), "1");
}

TEST_F(ConditionsScreen, AMaterialTheProjectDoesNotUseMustBeChosen) {
  project.exec("UPDATE 計算情報 SET 箱ハンチ材種 = '9'");
  ss::Frm_KJ_Settei* s = openCalculationConditions();
  ASSERT_TRUE(s);
  // Code "9" is not among the project's materials, so nothing is selected and the close check has
  // something to refuse.
  EXPECT_EQ(s->Hako_Zaisyu_Combo->currentIndex(), -1);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("箱ハンチ筋材種入力エラー"), ui::Icon::Exclamation});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // The refusal brings forward the tab that holds the haunch material, so the user sees the box to
  // correct.
  EXPECT_EQ(s->SSTab1->current(), 3);
  s->Hako_Zaisyu_Combo->setCurrentIndex(1);
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(column("箱ハンチ材種"), "4");
}

// Closing runs the check and the save only: a key refused in a box just before asks nothing more.
TEST_F(ConditionsScreen, ARefusedKeyBeforeClosingAsksNothingMore) {
  ss::Frm_KJ_Settei* s = openCalculationConditions();
  ASSERT_TRUE(s);
  // Qt gives a widget keyboard focus only in the active window, so this must come before
  // setFocus().
  QApplication::setActiveWindow(&frame);
  s->stockLength->setIndex(1);
  s->Text3->setFocus();
  s->Text3->selectAll();
  // One script covers both the typing and the close, so its single expected message belongs to the
  // refused "x" and the close has none of its own.
  ui::ScriptedMessages boxes;
  boxes.expect({ui::kConfirmTitle, QStringLiteral("「x」は入力できません。")});
  ui::typeText(QStringLiteral("1x"), s->Text3);
  EXPECT_TRUE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A band limit typed and not yet left is left before the close checks and saves it, however the
// screen closes: 9999.99 takes the later bands with it, a length is saved as its box shows it.
TEST_F(ConditionsScreen, ABandStillFocusedIsLeftBeforeTheCloseChecksIt) {
  struct Case {
    int box;
    const char* typed;
    std::vector<std::string> limits;
  };
  const Case cases[] = {
      {1, "9999.99", {"7", "9999.99", "9999.99", "9999.99", "9999.99"}},
      {2, "13.456", {"7", "12", "13.46", "18", "9999.99"}},
  };
  enum class Way { CloseBox, Frame, CloseButton };
  const std::pair<Way, const char*> ways[] = {{Way::CloseBox, "close box"}, {Way::Frame, "frame"}, {Way::CloseButton, "閉じる"}};
  const auto limits = [this] {
    std::vector<std::string> out;
    for (const char* c : {"鉄筋実長１", "鉄筋実長２", "鉄筋実長３", "鉄筋実長４", "鉄筋実長５"}) out.push_back(column(c));
    return out;
  };
  for (const auto& [way, wayName] : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(wayName) + " / " + c.typed);
      // Each pass saves its own limits, so the row is reset before the next of the six
      // combinations opens the screen.
      project.exec("UPDATE 計算情報 SET 鉄筋実長１ = 7, 鉄筋実長２ = 12, 鉄筋実長３ = 15, 鉄筋実長４ = 18, 鉄筋実長５ = 9999.99");
      // The frame way closes the main window, so it has to be shown again for the passes that
      // follow.
      frame.show();
      ss::Frm_KJ_Settei* s = openCalculationConditions();
      ASSERT_TRUE(s);
      QApplication::setActiveWindow(s->hostWindow());
      s->stockLength->setIndex(1);
      ui::TextBox* box = s->Text1[std::size_t(c.box)];
      // A Qt line edit selects its content when focus arrives by Tab, so the typed characters
      // replace the old limit instead of joining it.
      box->setFocus(Qt::TabFocusReason);
      ui::typeText(QString::fromUtf8(c.typed), box);
      // The case holds only if the box still has focus at this point; otherwise the limit would
      // already have been left before the close.
      ASSERT_TRUE(box->hasFocus());
      if (way == Way::CloseBox && c.box == 1) {
        frame.resize(1000, 740);
        s->hostWindow()->resize(880, 700);
        tests::saveScreenshot(*s->hostWindow(), "Frm_KJ_Settei_closing");
      }
      ui::ScriptedMessages boxes;
      // Only the 閉じる button brings the reminder; the close box and the frame must close without a
      // message.
      if (way == Way::CloseButton) boxes.expect({QString(), QStringLiteral("値を変更した場合は、再計算をしてください。")});
      switch (way) {
        case Way::CloseBox: s->hostWindow()->close(); break;
        case Way::Frame: frame.close(); break;
        case Way::CloseButton: QTest::mouseClick(s->Command1, Qt::LeftButton); break;
      }
      settle();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
      EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_KJ_Settei")));
      EXPECT_EQ(limits(), c.limits);
    }
  }
}

TEST_F(ConditionsScreen, IsRefusedWhileAnotherUserHoldsAnyLock) {
  // The other user holds 柱リスト, not 条件設定, which shows that a lock on a different activity is enough
  // to refuse the screen.
  project.exec("UPDATE 物件排他 SET 柱リスト = 'other'");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("other"), ui::Icon::Exclamation});
  EXPECT_EQ(openCalculationConditions(), nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(lockHolder("条件設定"), "");
  // A refused opening must leave no trace: no lock taken and no button event recorded, not even a
  // "ZZ:1" that is undone later.
  EXPECT_TRUE(buttons.empty());
}

}  // namespace
