// The sleeve list screen, opened through the main frame's "G5 ｽﾘｰﾌﾞ" command: the list and its
// panel, the row commands, the SEQ search, the shape pictures, the simple check, and the save
// of every close in one transaction with lock 56.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "estimator/lists/sleeve/screens/frm_l15_h222.h"
#include "estimator/lists/sleeve/screens/register_screens.h"
#include "estimator/lists/sleeve/sleeve_list.h"
#include "estimator/lists/sleeve/sleeve_panel.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace {

using namespace tests;
namespace sl = estimator::lists::sleeve;
namespace guide = estimator::shell::guide;
using sl::screens::Frm_L15_H222;

class SleeveScreen : public ScreenFixture {
 protected:
  SleeveScreen() : guideFile(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString()) {
    sl::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    setCheck("0");
    project.exec("DELETE FROM 物件概要３鉄筋");
    project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('A', 'SD295', 1), ('B', 'SD345', 1), ('C', 'SD390', 0)");
    frame.show();
  }
  void setCheck(const char* value) { guideFile.Guide_Write(guide::kScreenSection, guide::kSimpleCheckKey, value); }
  void storeMarks(int n) {
    for (int k = 1; k <= n; ++k)
      project.exec("INSERT INTO スリーブリスト (キー, 記号, ＳＥＱ, 区分Ｇ５, 直径, 斜筋材種, 行色属性) VALUES (?1, ?2, ?3, 'G5', '150', 'B', NULL)",
                   {std::int64_t(k), "S" + std::to_string(k), std::to_string(k)});
  }
  Frm_L15_H222* open() {
    Frm_L15_H222* s = openThrough<Frm_L15_H222>("Com_L15_Click", "Frm_L15_H222");
    QApplication::setActiveWindow(&frame);
    return s;
  }
  // Types into a field and leaves it.
  void typeInto(Frm_L15_H222* s, const char* name, const QString& text) {
    QWidget* w = s->field(name);
    ASSERT_TRUE(w) << name;
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->selectAll();
      if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
      QTest::keyClicks(e, text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      c->lineEdit()->selectAll();
      QTest::keyClicks(c->lineEdit(), text);
    }
    s->TSS->setFocus();
    QApplication::processEvents();
  }
  std::vector<sl::SleeveMark> stored() { return sl::readSleeveList(project); }

  QTemporaryDir dir;
  guide::GuideSettings guideFile;
};

TEST_F(SleeveScreen, AMarkTypedIsSavedOnClosingWithTheLockGivenBack) {
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("スリーブリスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"L15:1"});
  EXPECT_EQ(s->windowTitle(), QStringLiteral("スリーブリスト"));
  EXPECT_EQ(s->TSS->rowCount(), 50);
  EXPECT_EQ(s->TSS->text(50, 1), QStringLiteral("50"));
  typeInto(s, "imTxt_Kigou", QStringLiteral(" s1"));
  typeInto(s, "imTxt_Tyokei", QStringLiteral("150"));
  typeInto(s, "imTxt_NnmKei", QStringLiteral("6"));
  typeInto(s, "imTxt_NnmTei", QStringLiteral("40d"));
  typeInto(s, "Cmb_Nnm", QStringLiteral("b"));
  EXPECT_EQ(s->TSS->text(1, 2), QStringLiteral("s1      "));
  EXPECT_EQ(s->TSS->text(1, 7), QStringLiteral(" 150"));
  EXPECT_EQ(s->TSS->text(1, 12), QStringLiteral(" 6"));
  EXPECT_EQ(s->TSS->text(1, 8), QStringLiteral(" 40D"));
  EXPECT_EQ(s->TSS->text(1, 11), QStringLiteral("B"));
  // The guide file got the texts it lacked.
  EXPECT_NE(guideFile.Guide_Read("Gｽﾘｰﾌﾞﾘｽﾄ", "断面寸法"), std::string(guide::kGuideMissingText));
  s->field("imTxt_Tyokei")->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(s->SSPnl_Guid_Form->text().isEmpty());
  tests::showWholeFace(*s);
  tests::saveScreenshot(*s, "Frm_L15_H222");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("スリーブリスト"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"L15:1", "L15:0"}));
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value("記号"), "s1");
  EXPECT_EQ(marks[0].value("直径"), "150");
  EXPECT_EQ(marks[0].value("斜筋径"), " 6");
  EXPECT_EQ(marks[0].value("斜筋定着長さ"), " 40D");
  EXPECT_EQ(marks[0].value("斜筋材種"), "B");
  EXPECT_EQ(marks[0].colour, std::nullopt);

  // Reopened, the material shows as its entry.
  Frm_L15_H222* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->fieldText("Cmb_Nnm"), QStringLiteral("B:SD345"));
  EXPECT_EQ(again->fieldText("imTxt_Kigou"), QStringLiteral("s1"));
  ASSERT_TRUE(again->requestClose());
}

TEST_F(SleeveScreen, ShapesAndPictures) {
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  s->SSCmd_Keijou[1]->click();
  EXPECT_EQ(s->TSS->text(1, 6), QStringLiteral("A"));
  EXPECT_EQ(s->pictureName(), QStringLiteral("10"));
  s->field("imTxt_YokoTei")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(s->pictureName(), QStringLiteral("10"));
  s->field("imTxt_NnmTei")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(s->pictureName(), QStringLiteral("12t"));
  s->SSCmd_Keijou[2]->click();
  EXPECT_EQ(s->TSS->text(1, 6), QStringLiteral("B"));
  EXPECT_EQ(s->pictureName(), QStringLiteral("20"));
  s->SSCmd_Keijou[0]->click();
  EXPECT_EQ(s->TSS->text(1, 6), QStringLiteral(" "));
  s->TSS->setFocus();
  s->field("imTxt_NnmTei")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(s->pictureName(), QStringLiteral("02t"));
  ASSERT_TRUE(s->requestClose());
}

// The screen colours of the guide file: 配色04 the frame behind the shape buttons (not the
// buttons), 配色05 the field captions of both panels, 配色08 the SEQ caption (not its number).
TEST_F(SleeveScreen, TheScreenColoursPaintTheirControls) {
  guideFile.Guide_Write(guide::kScreenSection, "配色04", "&H00FFFF");
  guideFile.Guide_Write(guide::kScreenSection, "配色05", "&HC0FFC0");
  guideFile.Guide_Write(guide::kScreenSection, "配色08", "&HFF0000");
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  const auto colourOf = [s](const QString& name, QPalette::ColorRole role = QPalette::Window) {
    QWidget* w = s->findChild<QWidget*>(name);
    return w ? w->palette().color(role) : QColor();
  };
  EXPECT_EQ(colourOf(QStringLiteral("SSPnl_Keijou_From")), QColor(255, 255, 0));
  for (QPushButton* b : s->SSCmd_Keijou) EXPECT_NE(b->palette().color(QPalette::Button), QColor(255, 255, 0));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(colourOf(QStringLiteral("SSPnl_Danmen_Panel(%1)").arg(i)), QColor(192, 255, 192)) << i;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(colourOf(QStringLiteral("SSPnl_Fe_Panel(%1)").arg(i)), QColor(192, 255, 192)) << i;
  EXPECT_EQ(colourOf(QStringLiteral("SSPnl_SEQ_Lbl")), QColor(0, 0, 255));
  EXPECT_NE(s->SSPnl_SEQ->palette().color(QPalette::Window), QColor(0, 0, 255));
  tests::showWholeFace(*s);
  tests::saveScreenshot(*s, "Frm_L15_H222_colours");
  ASSERT_TRUE(s->requestClose());
}

// The picture follows the shape box's text at once: typed, and as a row is shown.
TEST_F(SleeveScreen, ThePictureFollowsTheShapeBox) {
  storeMarks(2);
  project.exec("UPDATE スリーブリスト SET 形状コード = 'B' WHERE キー = 2");
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->pictureName(), QStringLiteral("00"));
  auto* shape = qobject_cast<QLineEdit*>(s->field("imTxt_Keijou"));
  ASSERT_TRUE(shape);
  shape->setFocus();
  QApplication::processEvents();
  const struct {
    const char* typed;
    const char* picture;
  } steps[] = {{"a", "10"}, {"b", "20"}, {" ", "00"}};
  for (const auto& st : steps) {
    shape->selectAll();
    QTest::keyClicks(shape, QString::fromUtf8(st.typed));
    EXPECT_EQ(s->pictureName(), QString::fromUtf8(st.picture)) << "typed '" << st.typed << "'";
  }
  s->TSS->setFocus();
  s->TSS->moveTo({2, 2});
  QApplication::processEvents();
  EXPECT_EQ(s->fieldText("imTxt_Keijou"), QStringLiteral("B"));
  EXPECT_EQ(s->pictureName(), QStringLiteral("20"));  // the row's shape, as it is shown
  ASSERT_TRUE(s->requestClose());
}

TEST_F(SleeveScreen, RowCommandsAndTheSeqSearch) {
  storeMarks(3);
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TSS->rowCount(), 52);
  // Delete rows 3-5 of 52: 50 rows.
  s->rowSelection->selectRows(3, 5);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("3行目から5行目までを削除します。よろしいですか？"), ui::Icon::Question}, ui::Answer::Yes);
    s->deleteRows();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->TSS->rowCount(), 50);
  EXPECT_EQ(s->TSS->activeCell().row, 3);
  // Copy rows 1-2 and insert them at row 10: an empty SEQ.
  s->rowSelection->selectRows(1, 2);
  s->copyRows();
  EXPECT_EQ(estimator::shell::codingsheet::sheetCopyState().sheetCode, QStringLiteral("L15"));
  s->rowSelection->selectRows(10, 10);
  s->insertCopiedRows();
  EXPECT_EQ(s->TSS->rowCount(), 52);
  EXPECT_EQ(s->TSS->text(10, 2), QStringLiteral("S1"));
  EXPECT_EQ(s->TSS->text(10, 3), QString());
  EXPECT_EQ(s->TSS->text(11, 1), QStringLiteral("11"));
  // Rows copied on another screen are not inserted.
  estimator::shell::codingsheet::sheetCopyState() = {true, 1, QStringLiteral("L3")};
  s->insertCopiedRows();
  EXPECT_EQ(s->TSS->rowCount(), 52);
  // "行追加" adds 50.
  s->cmdAddRow->click();
  EXPECT_EQ(s->TSS->rowCount(), 102);
  // SEQ 2 is found by its text; the panel shows the row.
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("2"));
    s->SeqSerch(false);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(s->TSS->activeCell().row, 2);
  EXPECT_EQ(s->fieldText("imTxt_Kigou"), QStringLiteral("S2"));
  EXPECT_EQ(s->SSPnl_SEQ->text(), QStringLiteral("2"));
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("0002");
  s->rowSelection->selectRows(5, 5);
  s->SeqSerch(true);
  EXPECT_EQ(s->TSS->activeCell().row, 5);  // text comparison: not found
  ASSERT_TRUE(s->requestClose());
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 4u);  // S1, S2 and their copies
  EXPECT_EQ(marks[2].value("記号"), "S1");
  EXPECT_EQ(marks[3].value("記号"), "S2");
  EXPECT_EQ(marks[2].value("ＳＥＱ"), "");
}

TEST_F(SleeveScreen, TheSimpleCheckAsksBeforeARowIsLeftAndSavesCompleteRows) {
  setCheck("1");
  storeMarks(1);
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  typeInto(s, "imTxt_Kigou", QStringLiteral(""));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString(), ui::Icon::Exclamation}, ui::Answer::No);
    s->TSS->moveTo({2, 2});
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->TSS->activeCell().row, 1);
  EXPECT_EQ(stored()[0].value("記号"), "S1");  // nothing saved
  typeInto(s, "imTxt_Kigou", QStringLiteral("S9"));
  s->TSS->moveTo({2, 2});
  EXPECT_EQ(s->TSS->activeCell().row, 2);
  EXPECT_EQ(stored()[0].value("記号"), "S9");  // a complete row left: the table saved
  ASSERT_TRUE(s->requestClose());
}

// The switch empty or missing from the guide file is off: leaving a row asks nothing and saves
// nothing.
TEST_F(SleeveScreen, AnEmptyOrMissingCheckSwitchIsOff) {
  storeMarks(1);
  for (const bool missing : {false, true}) {
    if (missing)
      ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("VODIRIDA.ini"))));
    else
      setCheck("");
    Frm_L15_H222* s = open();
    ASSERT_TRUE(s);
    typeInto(s, "imTxt_Kigou", QStringLiteral(""));
    {
      ui::ScriptedMessages boxes;  // no question
      s->TSS->moveTo({2, 2});
      EXPECT_TRUE(boxes.verify()) << boxes.report() << (missing ? " missing" : " empty");
    }
    EXPECT_EQ(s->TSS->activeCell().row, 2);
    EXPECT_EQ(stored()[0].value("記号"), "S1") << (missing ? "missing" : "empty");  // nothing saved yet
    ASSERT_TRUE(s->requestClose());
    settle();
    project.exec("DELETE FROM スリーブリスト");
    storeMarks(1);
  }
}

TEST_F(SleeveScreen, ASaveThatFailsKeepsTheTableTheScreenAndTheLock) {
  storeMarks(1);
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON スリーブリスト BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  s->rowSelection->selectRows(2, 2);
  typeInto(s, "imTxt_Kigou", QStringLiteral("NEW"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_L15_H222")));
  EXPECT_EQ(lockHolder("スリーブリスト"), "admin");
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(s->TSS->text(2, 2), QStringLiteral("NEW     "));
  project.exec("DROP TRIGGER refuse");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_EQ(lockHolder("スリーブリスト"), "");
}

TEST_F(SleeveScreen, EnterFollowsTheRing) {
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  static_cast<QLineEdit*>(s->field("imTxt_JogePitch(0)"))->setText(QStringLiteral("200"));
  s->field("imTxt_JogePitch(0)")->setFocus();
  QTest::keyClick(s->field("imTxt_JogePitch(0)"), Qt::Key_Return);
  const auto* lower = static_cast<QComboBox*>(s->field("Cmb_Joge(1)"));
  EXPECT_TRUE(QApplication::focusWidget() == lower || QApplication::focusWidget() == lower->lineEdit());
  s->field("imTxt_Kigou")->setFocus();
  QTest::keyClick(s->field("imTxt_Kigou"), Qt::Key_Return, Qt::ShiftModifier);
  const QWidget* bui = s->field("Cmb_BUI");
  EXPECT_TRUE(QApplication::focusWidget() == bui || QApplication::focusWidget() == static_cast<const QComboBox*>(bui)->lineEdit());
  // A refused key leaves the box as it was; a lower-case letter comes as its capital.
  s->field("imTxt_Keijou")->setFocus();
  {
    ui::ScriptedMessages said;  // each refusal said with what the box takes
    for (const char* refused : {"c", "1"})
      said.expect({ui::kConfirmTitle, QStringLiteral("「%1」は入力できません。\nこの欄には「A」「B」・空白を入力して下さい。")
                                          .arg(QString::fromUtf8(refused))});
    QTest::keyClicks(s->field("imTxt_Keijou"), QStringLiteral("c1a"));
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(s->fieldText("imTxt_Keijou"), QStringLiteral("A"));
  // A key held with Ctrl is the box's shortcut, not a character for the field's rule.
  auto* mark = static_cast<QLineEdit*>(s->field("imTxt_Kigou"));
  mark->setFocus();
  mark->setText(QStringLiteral("S1"));
  QTest::keyClick(mark, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(mark->text(), QStringLiteral("S1"));
  EXPECT_EQ(mark->selectedText(), QStringLiteral("S1"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(SleeveScreen, AWindowSmallerThanTheDesignSizeScrollsTheScreen) {
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  tests::expectFaceScrolls(*s, estimator::lists::common::screens::kFaceDesignTwips);
  ASSERT_TRUE(s->requestClose());
}

TEST_F(SleeveScreen, TheFramesElementMenusAreRepeatedOnTheScreen) {
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  QStringList titles;
  for (QMenu* m : s->menus()) titles << m->title();
  EXPECT_EQ(titles, (QStringList{"概要(&G)", "基準(&S)", "ﾘｽﾄ(&L)", "拾い(&H)", "ｵﾌﾟｼｮﾝ(&O)"}));
  // An entry runs the frame's command of its name: the beam list, the storey table.
  const auto trigger = [&](const QString& menu, const QString& caption) {
    for (QMenu* m : s->menus())
      if (m->title() == menu)
        for (QAction* a : m->actions())
          if (a->text() == caption) {
            a->trigger();
            return true;
          }
    return false;
  };
  EXPECT_TRUE(trigger(QStringLiteral("ﾘｽﾄ(&L)"), QStringLiteral("G1 梁")));
  EXPECT_TRUE(trigger(QStringLiteral("概要(&G)"), QStringLiteral("階基準")));
  EXPECT_EQ(commands, (QStringList{QStringLiteral("Com_L3_Click"), QStringLiteral("Com_G7_Click")}));
  ASSERT_TRUE(s->requestClose());
}

}  // namespace
namespace {

// A row command's button, clicked while a field of the shown row is being typed into, takes the
// field's text along as leaving the field does, and the text goes into no other row: 記号 "K7"
// typed over S1 (rows S1, S2, S3), then each button; the marks the rows then hold and the mark
// the panel shows. The text went into the row that came up where S1 stood (a delete wrote it over
// S2, a blank row inserted took it) or was lost (a copy took S1 as it was).
struct TypedCommandCase {
  const char* name;
  std::vector<const char*> buttons;  // clicked in turn ("行削除" answered Yes)
  std::vector<const char*> marks;    // 記号 of rows 1, 2, ...
  const char* shown;
};

void PrintTo(const TypedCommandCase& c, std::ostream* os) { *os << c.name; }

class SleeveTypedCommand : public SleeveScreen, public ::testing::WithParamInterface<TypedCommandCase> {};

TEST_P(SleeveTypedCommand, TakesTheFieldBeingTypedIntoAlongAndKeepsTheOtherRows) {
  const TypedCommandCase& c = GetParam();
  storeMarks(3);
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  auto* e = static_cast<QLineEdit*>(s->field("imTxt_Kigou"));
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, QStringLiteral("K7"));
  ASSERT_TRUE(e->hasFocus());
  for (const char* caption : c.buttons) {
    QPushButton* b = nullptr;
    for (QPushButton* p : {s->cmdCut, s->cmdCopy, s->cmdPaste, s->cmdInsert, s->cmdDelete, s->cmdAddRow})
      if (p->text() == QString::fromUtf8(caption)) b = p;
    ASSERT_TRUE(b) << caption;
    ui::ScriptedMessages boxes;
    if (b == s->cmdDelete) boxes.expect({QString(), QStringLiteral("1行目を削除します。よろしいですか？")}, ui::Answer::Yes);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(boxes.verify()) << caption << ": " << boxes.report();
  }
  for (std::size_t k = 0; k < c.marks.size(); ++k)
    EXPECT_EQ(s->TSS->text(int(k) + 1, 2).trimmed(), QString::fromUtf8(c.marks[k])) << "row " << k + 1;
  EXPECT_EQ(s->TSS->text(int(c.marks.size()) + 1, 2).trimmed(), QString()) << "after the marks";
  EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
  ASSERT_TRUE(s->requestClose());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SleeveTypedCommand,
    ::testing::Values(TypedCommandCase{"add", {"行追加"}, {"K7", "S2", "S3"}, "K7"},
                      TypedCommandCase{"insert_blank", {"行挿入(空白)"}, {"", "K7", "S2", "S3"}, ""},
                      TypedCommandCase{"copy_then_insert_copied", {"コピー", "行挿入(ｺﾋﾟｰ)"}, {"K7", "K7", "S2", "S3"}, "K7"},
                      TypedCommandCase{"cut_then_insert_copied", {"切り取り", "行挿入(ｺﾋﾟｰ)"}, {"K7", "S2", "S3"}, "K7"},
                      TypedCommandCase{"delete", {"行削除"}, {"S2", "S3"}, "S2"}),
    [](const ::testing::TestParamInfo<TypedCommandCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Every field shows the guidance of its key as it takes the focus, a text the screen wrote into a
// guide file that lacked it, never the warning of a guide file that could not be read (集計先 had
// no text of its own).
TEST_F(SleeveScreen, EveryFieldShowsTheGuidanceOfItsKey) {
  Frm_L15_H222* s = open();
  ASSERT_TRUE(s);
  for (const std::string& name : sl::sleeveFieldRing()) {
    SCOPED_TRACE(name);
    QWidget* w = s->field(name);
    ASSERT_TRUE(w);
    w->setFocus();
    QApplication::processEvents();
    const std::string text = guideFile.Guide_Read("Gｽﾘｰﾌﾞﾘｽﾄ", sl::sleeveGuideKey(name));
    EXPECT_NE(text, std::string(guide::kGuideMissingText));
    EXPECT_EQ(s->SSPnl_Guid_Form->text(), QString::fromStdString(text));
  }
  s->TSS->setFocus();
  ASSERT_TRUE(s->requestClose());
}

}  // namespace
