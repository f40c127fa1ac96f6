// The one-mark dialog of the column list: reads the sheet's mark, writes it back on moving and
// closing, keeps codes the project has not selected, draws its section, takes hoop letters from
// the pickers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <iostream>

#include "estimator/lists/column/column_list.h"
#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/lists/column/screens/frm_l2_h2.h"
#include "estimator/lists/column/screens/frm_l2_sub.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/column/screens/column_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/typed_numbers.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace col = estimator::lists::column;
using col::screens::Frm_L2;
using col::screens::Frm_L2_H2;
using col::screens::Frm_L2_Sub;

class ColumnDialog : public ColumnScreens {
 protected:
  ColumnDialog() {
    // Two marks: C1 with 12 + 8 + "x " main bars, an unselected concrete code and kind 3; C2 plain.
    storeMarks(2, [](int k) {
      if (k == 2) return Fields{{"記号", "C2"}, {"階１", " 1"}};
      return Fields{{"記号", "C1"},        {"階１", " 1"},       {"コンクリート強度", "Q"}, {"主筋１本数", "12"},
                    {"主筋２本数", " 8"}, {"主筋３本数", "x "}, {"柱種別", "3"},          {"フープ一般タイプ", "B"}};
    });
    estimator::shell::menus::Gamen_FlagSet(project, 14, "1");
    openColumnList();
    overview = qobject_cast<Frm_L2_H2*>(frame.screens().find(QStringLiteral("Frm_L2_H2")));
    sheet = qobject_cast<Frm_L2*>(frame.screens().find(QStringLiteral("Frm_L2")));
  }
  Frm_L2_Sub* openDialog(int mark) {
    overview->openDetail(mark);
    return overview->window()->findChild<Frm_L2_Sub*>();
  }
  Frm_L2_H2* overview = nullptr;
  Frm_L2* sheet = nullptr;
};

// The count and diameter boxes take a typed number as typed ("4" and Tab is 4, never 40).
// The labels name the groups and, within a group, what each box holds of its bar.
TEST_F(ColumnDialog, TheLabelsNameTheGroupsAndTheirBoxes) {
  Frm_L2_Sub* d = openDialog(1);
  ASSERT_TRUE(d);
  QStringList texts;
  for (const QLabel* l : d->findChildren<QLabel*>()) texts << l->text();
  for (const char* t : {"参照記号･階", "コンクリート強度", "断面寸法 Ｘ ｘ Ｙ", "主筋", "径違い①", "径違い②", "補強筋①", "補強筋②",
                        "フープ筋(一般)", "フープ筋(仕口)", "ダイヤフープ筋", "スパイラルサブフープ筋", "拘束筋", "集計部位", "mm"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  struct Label {
    const char* column;
    const char* label;
  };
  for (const Label& l : {Label{"記号", "記号"}, Label{"階１", "階(1)"}, Label{"型枠種別", "型枠"}, Label{"断面短辺", "Ｘ"},
                         Label{"断面長辺", "Ｙ"}, Label{"主筋１材種", "① 材種"}, Label{"主筋２径", "② 径"},
                         Label{"主筋３本数", "③ 本数"}, Label{"径違い１下径", "下 径"}, Label{"径違い２上材種", "上 材種"},
                         Label{"径違い１本数", "本数"}, Label{"補強２指示", "指示"}, Label{"補強１長さ", "長さ"},
                         Label{"フープ一般タイプ", "タイプ"}, Label{"フープ一般径", "外周 径"}, Label{"フープ仕口ピッチ", "ピッチ"},
                         Label{"フープ仕口溶接", "溶接個所"}, Label{"フープ一般長さ_中子", "中子 長さ"},
                         Label{"ダイヤ材種", "材種"}, Label{"Ｓサブピッチ", "ピッチ"}, Label{"拘束筋本数", "本数"},
                         Label{"集計部位", "集計部位"}}) {
    auto* caption = d->findChild<QLabel*>(QString::fromUtf8(l.column) + QStringLiteral("_caption"));
    ASSERT_TRUE(caption) << l.column;
    EXPECT_EQ(caption->text(), QString::fromUtf8(l.label)) << l.column;
  }
  d->resize(d->sizeHint());
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L2_Sub_labels");
  d->close();
  settle();
}

TEST_F(ColumnDialog, ATypedBarCountStaysAsTyped) {
  ASSERT_TRUE(overview);
  Frm_L2_Sub* d = openDialog(1);
  ASSERT_TRUE(d);
  EXPECT_GT(tests::expectTypedNumbersStay(*d), 4);
  tests::saveScreenshot(*d, "Frm_L2_Sub_typed_count");
}

TEST_F(ColumnDialog, ShowsTheMarkKeepsUnselectedCodesAndWritesBackOnClosing) {
  ASSERT_TRUE(overview);
  ASSERT_TRUE(overview->openDetail);
  Frm_L2_Sub* d = openDialog(1);
  ASSERT_TRUE(d);
  EXPECT_FALSE(overview->isEnabled());
  EXPECT_EQ(d->text("記号"), QStringLiteral("C1"));
  EXPECT_EQ(d->text("コンクリート強度"), QStringLiteral("Q"));  // not a selected code: shown bare
  auto* kind = qobject_cast<QComboBox*>(d->control("柱種別"));
  ASSERT_TRUE(kind);
  EXPECT_EQ(kind->currentText(), QStringLiteral("3 ハーフPC"));
  EXPECT_EQ(kind->currentIndex(), 3);
  EXPECT_EQ(d->picture().shownCount(), 20);  // 12 + 8, "x " counts nothing
  EXPECT_EQ(d->picture().ties.size(), 2u);   // hoop B
  EXPECT_FALSE(d->Cmd_Pre->isEnabled());
  d->resize(900, 700);
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L2_Sub");

  d->setText("記号", QStringLiteral("C1A"));
  d->setText("断面短辺", QStringLiteral("600"));
  d->Cmd_Next->click();  // writes C1 back, shows C2
  EXPECT_EQ(d->text("記号"), QStringLiteral("C2"));
  EXPECT_EQ(sheet->SS->activeCell().row, 3);
  EXPECT_EQ(sheet->SS->text(1, 5), QStringLiteral("A"));
  EXPECT_EQ(sheet->SS->text(1, 15), QStringLiteral("Q"));
  EXPECT_EQ(sheet->SS->text(1, 21), QStringLiteral("0"));
  EXPECT_EQ(sheet->SS->text(2, 15), QStringLiteral("3"));
  d->setText("階２", QStringLiteral(" 3"));
  d->close();
  settle();
  EXPECT_TRUE(overview->isEnabled());
  EXPECT_EQ(sheet->SS->text(3, 14), QStringLiteral("3"));
  EXPECT_EQ(overview->TSS->text(2, 4), QStringLiteral(" 3"));  // the overview follows
  ASSERT_TRUE(overview->requestClose());
  settle();
  const auto stored = col::readColumnList(project);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].value("記号"), "C1A     ");
  EXPECT_EQ(stored[0].value("コンクリート強度"), "Q");
  EXPECT_EQ(stored[0].value("断面短辺"), " 600");
  EXPECT_EQ(stored[1].value("階２"), " 3");
}

// "D22" typed into a diameter box as the keyboard sends it (to the focused control): the letter
// is refused with what to type, the number goes in; a value no diameter (a pasted "D2") is
// refused on writing, never stored, and the dialog stays; closing straight after a refused key
// asks first; a text box holds no more than its field.
TEST_F(ColumnDialog, AValueItsFieldCannotHoldIsRefusedNeverStoredCut) {
  ASSERT_TRUE(overview);
  Frm_L2_Sub* d = openDialog(1);
  ASSERT_TRUE(d);
  d->show();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  auto* diameter = qobject_cast<QComboBox*>(d->control("主筋１径"));
  ASSERT_TRUE(diameter);
  const QString typeTwentyTwo = QStringLiteral("「主筋１径」には径を数字で入力して下さい（D22 は 22）。");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("「D」は入力できません。\n") + typeTwentyTwo, ui::Icon::Exclamation});
    diameter->setFocus();
    diameter->lineEdit()->clear();
    ui::typeText(QStringLiteral("D22"), diameter);  // the keyboard's keys go to the combo
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(diameter->currentText().trimmed(), QStringLiteral("22"));
  // A diameter pasted past the keys.
  diameter->setEditText(QStringLiteral("D2"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, typeTwentyTwo, ui::Icon::Exclamation});
    d->close();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ((sheet->SS->text(1, 27) + sheet->SS->text(1, 28)).trimmed(), QString()) << "nothing written";
  // A key refused in a value being typed, just before closing: asked, No stays on it.
  diameter->lineEdit()->clear();
  diameter->setFocus();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("「.」は入力できません。")});
    boxes.expect({ui::kConfirmTitle, QStringLiteral("入力途中の値があります（主筋１径：「2」）。"), ui::Icon::Exclamation, ui::Buttons::YesNo},
                 ui::Answer::No);
    ui::typeText(QStringLiteral("2."), diameter);
    d->close();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d->isVisible());
  ui::typeText(QStringLiteral("2"), diameter);  // typed on: no more question
  EXPECT_EQ(diameter->currentText().trimmed(), QStringLiteral("22"));
  d->setText("記号", QStringLiteral("C1"));
  d->setText("断面短辺", QStringLiteral("12345"));  // four cells: the box holds no more
  EXPECT_EQ(d->text("断面短辺"), QStringLiteral("1234"));
  // Blanks around a value that fits are no part of it.
  d->setText("断面短辺", QStringLiteral(" 600 "));
  const QPointer<Frm_L2_Sub> open(d);  // a dialog that closes is deleted
  d->close();
  settle();
  EXPECT_TRUE(open.isNull() || !open->isVisible());
  ASSERT_TRUE(overview->requestClose());
  settle();
  const auto stored = col::readColumnList(project);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].value("主筋１径"), "22");
  EXPECT_EQ(stored[0].value("断面短辺"), " 600");
}

// "2" typed into 主筋１径 is no diameter of the list: leaving the box for the next one refuses
// it, saying what to type, and the box keeps the focus; typed on to "22", it goes in.
TEST_F(ColumnDialog, ADiameterItsListDoesNotHoldIsRefusedOnLeavingTheBox) {
  ASSERT_TRUE(overview);
  Frm_L2_Sub* d = openDialog(1);
  ASSERT_TRUE(d);
  d->show();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  auto* diameter = qobject_cast<QComboBox*>(d->control("主筋１径"));
  auto* count = qobject_cast<QComboBox*>(d->control("主筋１本数"));
  ASSERT_TRUE(diameter && count);
  diameter->setFocus();
  diameter->lineEdit()->clear();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle,
                  QStringLiteral("「2」は「主筋１径」の一覧にありません。\n「主筋１径」には 6・9・10・13・16・19・22・25・"),
                  ui::Icon::Exclamation});
    ui::typeText(QStringLiteral("2"), diameter);
    QTest::mouseClick(count->lineEdit(), Qt::LeftButton, {}, count->lineEdit()->rect().center());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(diameter->hasFocus());
  {
    ui::ScriptedMessages none;
    diameter->lineEdit()->end(false);
    ui::typeText(QStringLiteral("2"), diameter);
    QTest::mouseClick(count->lineEdit(), Qt::LeftButton, {}, count->lineEdit()->rect().center());
    d->setText("記号", QStringLiteral("C1"));
    d->close();
    settle();
    EXPECT_TRUE(none.verify()) << none.report();
  }
  ASSERT_TRUE(overview->requestClose());
  settle();
  EXPECT_EQ(col::readColumnList(project)[0].value("主筋１径"), "22");
}

TEST_F(ColumnDialog, AHoopBoxTakesItsLetterFromThePicker) {
  ASSERT_TRUE(overview);
  Frm_L2_Sub* d = openDialog(2);
  ASSERT_TRUE(d);
  auto* box = qobject_cast<QLineEdit*>(d->control("フープ一般タイプ"));
  ASSERT_TRUE(box);
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun(QStringLiteral("Frm_K2_S3"), std::optional<QChar>(QChar('Q')));
  dialogs.expectRun(QStringLiteral("Frm_K2_S3D"), std::optional<QChar>());  // cancelled
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &dbl);
  EXPECT_EQ(box->text(), QStringLiteral("Q"));
  auto* diamond = qobject_cast<QLineEdit*>(d->control("ダイヤタイプ"));
  diamond->setText(QStringLiteral("D"));
  QApplication::sendEvent(diamond, &dbl);
  EXPECT_EQ(diamond->text(), QStringLiteral("D"));
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  d->close();
  settle();
  EXPECT_EQ(sheet->SS->text(3, 54), QStringLiteral("Q"));
  ASSERT_TRUE(overview->requestClose());
}

}  // namespace

namespace {

// "基準値表示" shows, beside the blank fields, what applies instead; "非表示" hides it again.
TEST_F(ColumnDialog, TheDefaultsShowBesideTheBlankFields) {
  for (const char* t : {"階基準", "物件概要３コンクリート", "物件概要３型枠", "物件概要３鉄筋", "物件概要５", "柱基準"})
    project.exec(std::string("DELETE FROM ") + t);
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, コンクリート垂直, コンクリート水平) VALUES (1, ' 1', '  ', '2', '2')");
  project.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称, 選択区分) VALUES ('2', 'Fc24', 1)");
  project.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 選択区分) VALUES ('1', '普通型枠', 1)");
  project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('4', 'SD345', 1)");
  project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('2', 10, '4'), ('2', 25, '4')");
  project.exec("INSERT INTO 柱基準 (キー, フープ一般タイプ, フープ一般径, フープ一般ピッチ, ダイヤタイプ, ダイヤ径, ダイヤピッチ) "
               "VALUES (1, 'A', '10', '100', 'X', '13', '150')");
  Frm_L2_Sub* d = openDialog(2);  // C2: storey 1, nothing else
  ASSERT_TRUE(d);
  d->setText("主筋１径", QStringLiteral("25"));
  d->Command3->click();
  struct Shown {
    const char* column;
    const char* text;  // nullptr: no panel
  };
  for (const Shown& s : {Shown{"コンクリート強度", "2 Fc24"}, {"型枠種別", "1 普通型枠"}, {"柱種別", "1 RC"},
                         {"フープ一般タイプ", "A"}, {"フープ一般径", "10"}, {"フープ一般ピッチ", "100"},
                         {"主筋１材種", "4 SD345"},    // from the typed diameter
                         {"フープ一般材種", "4 SD345"},  // from the standards' diameter
                         {"主筋２材種", nullptr},       // no diameter
                         {"ダイヤ径", nullptr},         // diamond X in force
                         {"Ｓサブタイプ", nullptr}, {"集計部位", "C    柱   "}, {"記号", nullptr}}) {
    QLabel* panel = d->defaultPanel(s.column);
    ASSERT_TRUE(panel) << s.column;
    EXPECT_EQ(panel->isVisibleTo(d), s.text != nullptr) << s.column;
    if (s.text) {
      EXPECT_EQ(panel->text(), QString::fromUtf8(s.text)) << s.column;
    }
  }
  d->resize(1100, 700);
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L2_Sub_defaults");
  // A value chosen from a box's list, a click on a hoop pitch's panel, a hoop type picked from
  // its panel: each panel gives way; the others stay.
  auto* concrete = qobject_cast<QComboBox*>(d->control("コンクリート強度"));
  ASSERT_TRUE(concrete);
  concrete->setCurrentIndex(1);
  emit concrete->activated(1);
  EXPECT_FALSE(d->defaultPanel("コンクリート強度")->isVisibleTo(d));
  QTest::mouseClick(d->defaultPanel("フープ一般ピッチ"), Qt::LeftButton);
  EXPECT_FALSE(d->defaultPanel("フープ一般ピッチ")->isVisibleTo(d));
  EXPECT_TRUE(d->control("フープ一般ピッチ")->hasFocus());
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_K2_S3"), std::optional<QChar>(QChar('C')));
    QTest::mouseDClick(d->defaultPanel("フープ一般タイプ"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(d->text("フープ一般タイプ"), QStringLiteral("C"));
  EXPECT_FALSE(d->defaultPanel("フープ一般タイプ")->isVisibleTo(d));
  EXPECT_TRUE(d->defaultPanel("型枠種別")->isVisibleTo(d));
  d->Command4->click();
  EXPECT_FALSE(d->defaultPanel("型枠種別")->isVisibleTo(d));
  d->close();
}

// The floor lists come from the open storey table as it stands (saved or not) and are taken
// again each time the dialog becomes active, the floors keeping their texts.
TEST_F(ColumnDialog, TheFloorListsFollowTheOpenStoreyTableOnActivation) {
  project.exec("DELETE FROM 階基準");
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, 'F ', '  '), (2, ' 1', '  '), (3, ' 2', ' 2')");
  const auto entries = [](QWidget* w) {
    auto* c = qobject_cast<QComboBox*>(w);
    QStringList out;
    for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  auto* storeys = openThrough<estimator::shell::codingsheet::SheetScreen>("Com_G7_Click", "Frm_G7");
  ASSERT_TRUE(storeys);
  storeys->SS->setText(2, 3, QStringLiteral("7"));  // the second storey renamed, not saved
  Frm_L2_Sub* d = openDialog(1);
  ASSERT_TRUE(d);
  const QStringList open{QStringLiteral("  "), QStringLiteral("F "), QStringLiteral("71"), QStringLiteral(" 2")};
  EXPECT_EQ(entries(d->control("階１")), open);
  EXPECT_EQ(entries(d->control("階２")), open);
  EXPECT_EQ(d->text("階１"), QStringLiteral(" 1"));
  storeys->SS->setText(4, 3, QStringLiteral(" "));
  storeys->SS->setText(4, 4, QStringLiteral("3"));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(d, &activate);
  EXPECT_EQ(entries(d->control("階２")), (QStringList{QStringLiteral("  "), QStringLiteral("F "), QStringLiteral("71"),
                                                     QStringLiteral(" 2"), QStringLiteral(" 3")}));
  EXPECT_EQ(d->text("階１"), QStringLiteral(" 1"));
  d->close();
  settle();
  ASSERT_TRUE(overview->requestClose());
  settle();
}

// The section shows the badge of a column type 2-5 (C1 is ハーフPC, C2 has none) and the
// column's outline 3 wide, as the full-size pictures draw it.
TEST_F(ColumnDialog, TheSectionShowsTheColumnTypesBadgeAndItsOutlineThreeWide) {
  ASSERT_TRUE(overview);
  Frm_L2_Sub* d = openDialog(1);
  ASSERT_TRUE(d);
  const auto badgePixels = [d] {
    auto* section = d->findChild<QWidget*>(QStringLiteral("section"));
    const QImage image = section ? section->grab().toImage() : QImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        n += c.blue() > 100 && c.red() < 90 && c.green() < 90;
      }
    return n;
  };
  EXPECT_GT(badgePixels(), 10);
  EXPECT_EQ(d->picture().outlineWidth, 3);
  d->Cmd_Next->click();  // C2: no type
  EXPECT_EQ(badgePixels(), 0);
  auto* kind = qobject_cast<QComboBox*>(d->control("柱種別"));
  ASSERT_TRUE(kind);
  kind->setCurrentIndex(5);  // 5 S
  EXPECT_GT(badgePixels(), 3);
  d->close();
  settle();
  ASSERT_TRUE(overview->requestClose());
}

// A rectangular mark (shape blank) shows "  矩形", a stored "r" "R 円形" and goes back as "R"; the
// instruction box offers its letters with the end they name and writes the letter; the boxes
// are coloured by their group on a pale yellow dialog, the buttons in a row at the top.
TEST_F(ColumnDialog, TheShapeAndInstructionShowTheirEntriesAndTheBoxesTheirGroupsColour) {
  ASSERT_TRUE(overview);
  sheet->SS->setText(3, 17, QStringLiteral("r"));
  sheet->SS->setText(3, 44, QStringLiteral("L"));
  Frm_L2_Sub* d = openDialog(1);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->text("形状コード"), QStringLiteral("  矩形"));
  auto* instruction = qobject_cast<QComboBox*>(d->control("補強１指示"));
  ASSERT_TRUE(instruction);
  QStringList entries;
  for (int i = 0; i < instruction->count(); ++i) entries << instruction->itemText(i);
  EXPECT_EQ(entries, (QStringList{QString(), QStringLiteral("L 柱脚"), QStringLiteral("H 柱頭")}));
  EXPECT_EQ(d->text("補強１指示").trimmed(), QString());
  EXPECT_EQ(d->palette().color(QPalette::Window), QColor(255, 255, 192));
  struct Colour {
    const char* column;
    QColor colour;
  };
  const QColor plain(Qt::white), cyan(0, 255, 255), green(192, 255, 192), grey(224, 224, 224);
  for (const Colour& c : {Colour{"記号", plain}, Colour{"階２", plain}, Colour{"断面長辺", plain}, Colour{"主筋３径", plain},
                          Colour{"主筋１本数", plain}, Colour{"フープ一般タイプ", cyan}, Colour{"Ｓサブタイプ", cyan},
                          Colour{"径違い１下径", green}, Colour{"補強２長さ", green}, Colour{"拘束筋ピッチ", green},
                          Colour{"Ｓサブ径", green}, Colour{"フープ仕口溶接", green}, Colour{"参照", green},
                          Colour{"主筋１材種", grey}, Colour{"コンクリート強度", grey}, Colour{"フープ一般径", grey},
                          Colour{"Ｓサブ材種", grey}, Colour{"集計部位", grey}, Colour{"柱種別", grey}}) {
    QWidget* w = d->control(c.column);
    ASSERT_TRUE(w) << c.column;
    EXPECT_EQ(w->palette().color(QPalette::Base), c.colour) << c.column;
  }
  // The buttons stand in their row at the top, in their order.
  d->show();
  QApplication::processEvents();
  const auto at = [d](QWidget* w) { return w->mapTo(d, QPoint(0, 0)); };
  QWidget* const row[] = {d->Close, d->Command2, d->Cmd_Pre, d->Cmd_Next, d->Command3, d->Command4};
  for (int i = 0; i < 6; ++i) {
    EXPECT_LT(at(row[i]).y() + row[i]->height(), at(d->control("記号")).y()) << i;
    if (i > 0) {
      EXPECT_EQ(at(row[i]).y(), at(row[0]).y()) << i;
      EXPECT_GT(at(row[i]).x(), at(row[i - 1]).x()) << i;
    }
  }
  d->Cmd_Next->click();
  EXPECT_EQ(d->text("形状コード"), QStringLiteral("R 円形"));
  EXPECT_EQ(d->text("補強１指示"), QStringLiteral("L 柱脚"));
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L2_Sub_colours");
  d->close();
  settle();
  EXPECT_EQ(sheet->SS->text(3, 17), QStringLiteral("R"));
  EXPECT_EQ(sheet->SS->text(3, 44), QStringLiteral("L"));
  EXPECT_EQ(sheet->SS->text(1, 17).trimmed(), QString());
  ASSERT_TRUE(overview->requestClose());
}

// Enter and Shift+Enter go round the boxes in the list's order (the reference, 集計部位 and
// 記号のみ印刷 last, back to the mark); each box takes the characters of its field, a-z as
// capitals but in the mark, a refused one said; the storeys and the column kind are tidied when
// left.
TEST_F(ColumnDialog, EnterGoesRoundTheBoxesAndEachBoxTakesItsFieldsCharacters) {
  ASSERT_TRUE(overview);
  Frm_L2_Sub* d = openDialog(1);
  ASSERT_TRUE(d);
  d->show();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  struct Move {
    const char* from;
    bool back;
    const char* to;
  };
  for (const Move& m : {Move{"記号", false, "階１"}, Move{"階２", false, "断面短辺"}, Move{"断面長辺", false, "主筋１材種"},
                        Move{"主筋３本数", false, "フープ一般タイプ"}, Move{"フープ一般溶接", false, "フープ一般材種_中子"},
                        Move{"フープ一般長さ_中子", false, "フープ仕口タイプ"}, Move{"Ｓサブ長さ", false, "コンクリート強度"},
                        Move{"柱種別", false, "径違い１下材種"}, Move{"径違い２本数", false, "補強１指示"},
                        Move{"拘束筋本数", false, "参照"}, Move{"参照", false, "集計部位"}, Move{"集計部位", false, "記号印刷"},
                        Move{"記号印刷", false, "記号"}, Move{"記号", true, "記号印刷"}, Move{"コンクリート強度", true, "Ｓサブ長さ"}}) {
    QWidget* from = d->control(m.from);
    ASSERT_TRUE(from) << m.from;
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return, m.back ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* to = d->control(m.to);
    EXPECT_TRUE(to && (QApplication::focusWidget() == to || to->isAncestorOf(QApplication::focusWidget())))
        << m.from << (m.back ? " <- " : " -> ") << m.to;
  }
  struct Typed {
    const char* column;
    const char* keys;
    const char* refused;  // the keys said refused, in order
    const char* shown;    // the box's text after typing
    const char* left;     // and after leaving it
  };
  for (const Typed& t : {Typed{"記号", "c1a", "", "c1a", "c1a     "}, Typed{"記号", "C 1", "", "C 1", "C 1     "},
                         Typed{"フープ一般タイプ", " ", "", " ", " "}, Typed{"階１", "fx", "x", "F", "F "}, Typed{"階１", "5r", "R", "5", " 5"},
                         Typed{"断面短辺", "6a0", "A", "60", "60"}, Typed{"主筋１材種", "a", "", "A", "A"},
                         Typed{"形状コード", "rx", "X", "R", "R"}, Typed{"補強１指示", "hq", "Q", "H", "H"},
                         Typed{"集計部位", "c1", "1", "C", "C"}, Typed{"フープ一般溶接", "a2", "A", "2", "2"},
                         Typed{"柱種別", "3", "", "3 ハーフPC", "3 ハーフPC"}, Typed{"柱種別", "34", "", "", ""},
                         Typed{"拘束筋ピッチ", "1-5", "-", "15", "15"},
                         // A box takes as many characters as its field holds and no more.
                         Typed{"断面短辺", "12345", "", "1234", "1234"}, Typed{"拘束筋ピッチ", "1234", "", "123", "123"},
                         Typed{"フープ一般長さ", "123456", "", "12345", "12345"}, Typed{"補強１長さ", "12345", "", "1234", "1234"},
                         Typed{"記号", "C1234567X", "", "C1234567", "C1234567"}}) {
    QWidget* w = d->control(t.column);
    ASSERT_TRUE(w) << t.column;
    w->setFocus();
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(QString());
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    {
      ui::ScriptedMessages said;
      for (const char* r = t.refused; *r; ++r) said.expect({ui::kConfirmTitle, QString(), ui::Icon::Exclamation});
      ui::typeText(QString::fromUtf8(t.keys), w);
      EXPECT_TRUE(said.verify()) << t.column << " " << t.keys << ": " << said.report();
    }
    EXPECT_EQ(d->text(t.column), QString::fromUtf8(t.shown)) << t.column << " " << t.keys;
    d->control("断面長辺")->setFocus();
    EXPECT_EQ(d->text(t.column), QString::fromUtf8(t.left)) << t.column << " " << t.keys << " left";
  }
  {
    ui::ScriptedMessages said;
    said.expect({ui::kConfirmTitle, QStringLiteral("「x」は入力できません。\n「階(1)」には数字・「B」「F」「P」・空白を入力して下さい。")});
    d->control("階１")->setFocus();
    ui::typeText(QStringLiteral("x"), d->control("階１"));
    EXPECT_TRUE(said.verify()) << said.report();
  }
  d->close();
  settle();
  ASSERT_TRUE(overview->requestClose());
}

// The hoop type pickers opened from the list dialog show on white.
TEST_F(ColumnDialog, TheHoopPickersShowOnWhite) {
  ASSERT_TRUE(overview);
  Frm_L2_Sub* d = openDialog(2);
  ASSERT_TRUE(d);
  for (const char* column : {"フープ一般タイプ", "ダイヤタイプ", "Ｓサブタイプ"}) {
    auto* box = qobject_cast<QLineEdit*>(d->control(column));
    ASSERT_TRUE(box) << column;
    const QString before = box->text();
    QColor background;
    QString name;
    QTimer::singleShot(0, [&] {
      QWidget* picker = QApplication::activeModalWidget();
      if (!picker) return;
      background = picker->palette().color(QPalette::Window);
      name = picker->objectName();
      tests::saveScreenshot(*picker, QStringLiteral("Frm_L2_Sub_") + name);
      picker->close();  // the close box: nothing chosen
    });
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dbl);
    EXPECT_FALSE(name.isEmpty()) << column;
    EXPECT_EQ(background, QColor(Qt::white)) << column << " " << name.toStdString();
    EXPECT_EQ(box->text(), before) << column;
  }
  d->close();
  settle();
  ASSERT_TRUE(overview->requestClose());
}

}  // namespace
