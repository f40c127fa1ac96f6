// The misc take-off screens opened through the main frame's commands: the row format of the
// numbers, lengths and storeys, typing by column, the Enter moves, the row above copied, the
// count calculator in 真数, whole rows among the four screens, the saves and the locks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <functional>
#include <tuple>

#include "estimator/project/header/screens/overview/frm_g3_lists.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/takeoff/misc/screens/comment_row.h"
#include "estimator/takeoff/misc/screens/misc_takeoff_screen.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/table_clicks.h"
#include "ui/grid/heading_strip.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace mt = estimator::takeoff::misc;
namespace mts = estimator::takeoff::misc::screens;
using Screen = mts::MiscTakeoffScreen;

class MiscScreens : public ScreenFixture {
 protected:
  MiscScreens() {
    mts::registerScreens(openers, [this]() -> std::optional<estimator::shell::guide::GuideSettings> {
      return estimator::shell::guide::GuideSettings(std::filesystem::path(f.root()) / "no-such.ini");
    });
    frame.show();
  }
  Screen* open(bool za = false, bool simple = false) {
    ctx.simpleMode = [simple] { return simple; };
    const char* form = za ? (simple ? "Frm_H10A_222" : "Frm_H10A") : (simple ? "Frm_H10_222" : "Frm_H10");
    Screen* s = openThrough<Screen>(za ? "Com_H10A_Click" : "Com_H10_Click", form);
    if (s) {
      QApplication::setActiveWindow(&frame);
      s->SS->setFocus();
    }
    return s;
  }
  // Keys go where the user's would: to the cell's editor once typing has opened it.
  static QWidget* target(Screen* s) {
    QWidget* w = QApplication::focusWidget();
    return w && s->SS->isAncestorOf(w) ? w : s->SS->view();
  }
  static void type(Screen* s, const QString& text) {
    for (QChar c : text) ui::typeText(QString(c), target(s));
  }
  static void key(Screen* s, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(k, m, target(s)); }
  static bool right(Screen* s, int r, int c) { return (s->SS->style(r, c).alignment & Qt::AlignRight) != 0; }
};

TEST_F(MiscScreens, OpensUnderItsLockTypesAndSavesOnClosing) {
  Screen* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("雑拾い"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"H11:1"});
  EXPECT_EQ(s->SS->rowCount(), 101);
  EXPECT_EQ(s->SS->text(101, 1), QStringLiteral("Z9"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 2}));
  type(s, QStringLiteral("f"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));
  type(s, QStringLiteral("k1"));
  s->SS->setActiveCell({1, 13});
  type(s, QStringLiteral("12"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 14}));
  EXPECT_EQ(s->SS->text(1, 2), QStringLiteral("F"));
  EXPECT_EQ(s->SS->text(1, 3), QStringLiteral("k1"));
  EXPECT_EQ(s->SS->text(1, 13), QStringLiteral("12"));
  s->hostWindow()->resize(1360, 600);
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_H10");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("雑拾い"), "");
  const auto stored = mt::readMisc(project, mt::MiscTable::Z9);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].value("部位"), "F ");
  EXPECT_EQ(stored[0].value("記号"), "k1      ");
  EXPECT_EQ(stored[0].value("コンクリートＷ"), "   12");

  Screen* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 2 + 99);
  EXPECT_EQ(again->SS->text(1, 13), QStringLiteral("12"));
  EXPECT_TRUE(right(again, 1, 13));
  ASSERT_TRUE(again->requestClose());
}

TEST_F(MiscScreens, EachFormOpensThroughItsOpenerWithItsCodeAndCaption) {
  struct Case {
    bool za, simple;
    const char* form;
    const char* caption;
    const char* code;
    const char* enabling;
  };
  const Case cases[] = {{false, false, "Frm_H10", "雑拾い", "Z9", "H11:1"},
                        {true, false, "Frm_H10A", "雑拾い２", "ZA", "H11A:1"},
                        {false, true, "Frm_H10_222", "雑拾い", "Z9", "H11:1"},
                        {true, true, "Frm_H10A_222", "雑拾い２", "ZA", "H11A:1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    buttons.clear();
    Screen* s = open(c.za, c.simple);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->formName(), QString::fromLatin1(c.form));
    EXPECT_EQ(s->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(s->SS->text(50, 1), QString::fromLatin1(c.code));
    EXPECT_EQ(buttons, std::vector<std::string>{c.enabling});
    EXPECT_EQ(bool(s->SSPnl_Guid_String), c.simple);
    s->hostWindow()->resize(1360, 600);
    QApplication::processEvents();
    tests::saveScreenshot(*s, QString::fromLatin1(c.form));
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

// 一覧移動 (the button and F1) puts the chosen row at the top with its 記号 cell active, as on
// every take-off screen (it had stopped on 部位); a cancel moves nothing.
TEST_F(MiscScreens, TheRowListGoesToTheMarkOfTheRowChosen) {
  for (const auto& [za, simple] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
    SCOPED_TRACE(std::to_string(za) + std::to_string(simple));
    Screen* s = open(za, simple);
    ASSERT_TRUE(s);
    s->SS->setText(57, 3, QStringLiteral("K1"));
    {
      ui::ScriptedDialogs dialogs;
      dialogs.expectRun(QStringLiteral("Frm_H10_Sub"), 57);
      s->ListButton->click();
      EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    }
    EXPECT_EQ(s->SS->topRow(), 57);
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{57, 3}));
    s->SS->setActiveCell({2, 2});
    {
      ui::ScriptedDialogs dialogs;
      dialogs.expectRun(QStringLiteral("Frm_H10_Sub"), 0);
      key(s, Qt::Key_F1);
      EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    }
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 2}));
    s->SS->setActiveCell({3, 5});
    {
      ui::ScriptedDialogs dialogs;
      dialogs.expectRun(QStringLiteral("Frm_H10_Sub"), 57);
      key(s, Qt::Key_F1);
      EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    }
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{57, 3}));
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

TEST_F(MiscScreens, RowFormatAlignsNumbersLengthsAndStoreysOfDataRows) {
  Screen* s = open();
  ASSERT_TRUE(s);
  struct Case {
    const char* name;
    int col;
    const char* text;
    bool right;
    const char* shown;
  };
  // A text in a number or length cell is right-aligned too, where it was typed.
  const Case cases[] = {{"40D", 29, "40D", true, "40D"},        {"S2", 29, " S2", true, "S2"},
                        {"2S1", 30, "2S1", true, "2S1"},        {"AB", 29, "AB", true, "AB"},
                        {"number", 13, " 12", true, "12"},      {"storey", 4, "1", true, "1"},
                        {"storey name", 4, "B1", false, "B1"}, {"text", 6, "12", false, "12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->SS->setText(5, c.col, QString::fromLatin1(c.text));
    s->setRowFormat(5);
    EXPECT_EQ(right(s, 5, c.col), c.right);
    EXPECT_EQ(s->SS->text(5, c.col), QString::fromLatin1(c.shown));
  }
  // A data row: a storey name typed over a storey number turns left as it stands, without the
  // padding that keeps a comment row's numbers in place.
  for (const auto& [col, number, text] : {std::tuple{4, "1", "F"}, std::tuple{5, "2", "R"}, std::tuple{4, "12", "RF"}}) {
    SCOPED_TRACE(col);
    s->SS->setText(5, col, QString::fromLatin1(number));
    s->setRowFormat(5);
    s->SS->setText(5, col, QString::fromLatin1(text));
    s->setRowFormat(5);
    EXPECT_FALSE(right(s, 5, col));
    EXPECT_EQ(s->SS->text(5, col), QString::fromLatin1(text));
    s->SS->setText(5, col, QString());
  }
  // A comment row: every cell left, a right-aligned number keeping its place.
  s->SS->setText(5, 13, QStringLiteral("12"));
  s->setRowFormat(5);
  s->SS->setText(5, 2, QStringLiteral("**"));
  s->setRowFormat(5);
  EXPECT_FALSE(right(s, 5, 13));
  EXPECT_EQ(s->SS->text(5, 13), QStringLiteral("   12"));
  s->SS->setText(5, 2, QStringLiteral("F"));
  s->setRowFormat(5);
  EXPECT_TRUE(right(s, 5, 13));
  EXPECT_EQ(s->SS->text(5, 13), QStringLiteral("12"));
  // A text typed at the left of a comment's cell stays at the left once the row holds data.
  s->SS->setText(5, 2, QStringLiteral("**"));
  s->setRowFormat(5);
  s->SS->setText(5, 29, QStringLiteral("AB"));
  s->SS->setText(5, 2, QStringLiteral("F"));
  s->setRowFormat(5);
  EXPECT_TRUE(right(s, 5, 29));
  EXPECT_EQ(s->SS->text(5, 29), QStringLiteral("AB  "));
  ASSERT_TRUE(s->requestClose());
}

// A number or length cell of a data row stays right-aligned whatever it holds, so a text typed
// into it is stored where it shows and comes back there; a storey name is shown at the left as
// typed, without the blanks a number before it left.
TEST_F(MiscScreens, TypedTextsAreStoredWhereTheyShow) {
  Screen* s = open();
  ASSERT_TRUE(s);
  s->SS->setText(1, 2, QStringLiteral("G"));
  s->SS->setText(1, 3, QStringLiteral("K1"));
  s->setRowFormat(1);
  struct Case {
    const char* name;
    int col;
    QString before;  // typed first, Enter
    QString typed;
    QString shown;
    bool right;
    const char* column;
    std::string stored;
  };
  const Case cases[] = {
      {"storey name after a number", 4, "1", "R", "R", false, "階１", "R "},
      {"text in a length", 29, "", "S5", "S5", true, "定着長さ", "  S5"},
      {"text over a length", 30, "40D", "AB", "AB", true, "継手長さ", "  AB"},
      {"number", 13, "", "12", "12", true, "コンクリートＷ", "   12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& t : {c.before, c.typed}) {
      if (t.isEmpty()) continue;
      s->SS->setActiveCell({1, c.col});
      type(s, t);
      key(s, Qt::Key_Return);
    }
    EXPECT_EQ(s->SS->text(1, c.col), c.shown);
    EXPECT_EQ(right(s, 1, c.col), c.right);
  }
  ASSERT_TRUE(s->requestClose());
  settle();
  const auto stored = mt::readMisc(project, mt::MiscTable::Z9);
  ASSERT_EQ(stored.size(), 1u);
  for (const Case& c : cases) EXPECT_EQ(stored[0].value(c.column), c.stored) << c.name;
  Screen* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->text(1, 29), QStringLiteral("  S5"));
  EXPECT_TRUE(right(again, 1, 29));
  ASSERT_TRUE(again->requestClose());
}

// A row turned from comment to data and back, by typing its 部位, keeps each text where it shows:
// a number or length cell turned left gets blanks before its text only, never loses the blanks
// after it, so a text typed at the left of a comment's cell stays at the left and one at the
// right stays at the right. Numbers go right in a data row, as that row's format puts them.
TEST_F(MiscScreens, ATextKeepsItsPlaceWhenItsRowTurnsDataAndBackToComment) {
  struct Case {
    const char* name;
    int col;
    const char* kind;  // 部位 when the text is typed
    QString typed;
    QString data;     // shown once the row holds data again
    bool dataRight;
    QString comment;  // shown once it is a comment again (left-aligned)
    const char* column;
    std::string stored;
  };
  const Case cases[] = {
      {"text at the left of a length", 29, "**", "AB", "AB  ", true, "AB  ", "定着長さ", "AB  "},
      {"text at the left of a number", 13, "**", "AB", "AB   ", true, "AB   ", "コンクリートＷ", "AB   "},
      {"text after a blank at the left", 13, "**", " AB", " AB  ", true, " AB  ", "コンクリートＷ", " AB  "},
      {"text at the right of a length", 29, "F", "AB", "  AB", true, "  AB", "定着長さ", "  AB"},
      {"text before a blank at the right", 29, "F", "AB ", " AB ", true, " AB ", "定着長さ", " AB "},
      {"text filling its cell", 29, "**", "ABCD", "ABCD", true, "ABCD", "定着長さ", "ABCD"},
      {"empty number cell", 13, "**", "", "", true, "", "コンクリートＷ", "     "},
      {"number typed into a comment", 13, "**", "12", "12", true, "   12", "コンクリートＷ", "   12"},
      {"length typed into data", 29, "F", "40D", "40D", true, " 40D", "定着長さ", " 40D"},
      {"storey number", 4, "**", "1", "1", true, " 1", "階１", " 1"},
      {"storey name", 4, "**", "B1", "B1", false, "B1", "階１", "B1"},
      {"text cell", 6, "**", "AB", "AB", false, "AB", "場所名", "AB          "},
  };
  estimator::shell::codingsheet::sheetCopyState() = {};  // no rows copied in the sheets
  for (const bool za : {false, true}) {
    SCOPED_TRACE(za ? "Frm_H10A_222" : "Frm_H10");
    Screen* s = open(za, za);
    ASSERT_TRUE(s);
    const auto kind = [&](int row, const char* text) {
      s->SS->setActiveCell({row, 2});
      type(s, QString::fromLatin1(text));
      key(s, Qt::Key_Return);
    };
    int row = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ++row;
      kind(row, c.kind);
      if (!c.typed.isEmpty()) {
        s->SS->setActiveCell({row, c.col});
        type(s, c.typed);
        key(s, Qt::Key_Return);
      }
      kind(row, "F");
      kind(row, "**");
      kind(row, "F");
      EXPECT_EQ(s->SS->text(row, c.col).toStdString(), c.data.toStdString());
      EXPECT_EQ(right(s, row, c.col), c.dataRight);
      kind(row, "**");
      EXPECT_EQ(s->SS->text(row, c.col).toStdString(), c.comment.toStdString());
      EXPECT_FALSE(right(s, row, c.col));
    }
    if (!za) tests::saveScreenshot(*s, "Frm_H10_comment_rows");
    ASSERT_TRUE(s->requestClose());
    settle();
    const auto stored = mt::readMisc(project, za ? mt::MiscTable::ZA : mt::MiscTable::Z9);
    ASSERT_EQ(stored.size(), std::size(cases));
    for (std::size_t i = 0; i < stored.size(); ++i) {
      EXPECT_EQ(stored[i].value("部位"), "**") << cases[i].name;
      EXPECT_EQ(stored[i].value(cases[i].column), cases[i].stored) << cases[i].name;
    }
  }
}

// A block pasted over a data row that makes it a comment: a storey that stood right-aligned is
// trimmed and given blanks before it, as the storey format has it; a number cell keeps the
// blanks after its text.
TEST_F(MiscScreens, APasteThatMakesACommentTrimsTheStoreysThatStoodRight) {
  Screen* s = open();
  ASSERT_TRUE(s);
  struct Case {
    const char* name;
    int col;
    const char* before;  // typed in the data row
    QString pasted;
    QString shown;
    const char* column;
    std::string stored;
  };
  const Case cases[] = {
      {"storey 1 with a blank after it", 4, "3", QStringLiteral("1 "), QStringLiteral(" 1"), "階１", " 1"},
      {"storey 2 with a blank after it", 5, "4", QStringLiteral("2 "), QStringLiteral(" 2"), "階２", " 2"},
      {"storey with a blank before it", 4, "3", QStringLiteral(" 1"), QStringLiteral(" 1"), "階１", " 1"},
      {"storey name", 4, "3", QStringLiteral("B1"), QStringLiteral("B1"), "階１", "B1"},
      {"number cell with a blank after its text", 12, "5", QStringLiteral("12 "), QStringLiteral(" 12 "), "コンクリートＨ", " 12 "},
  };
  estimator::shell::codingsheet::sheetCopyState() = {};
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++row;
    s->SS->setActiveCell({row, 2});
    type(s, QStringLiteral("F"));
    key(s, Qt::Key_Return);
    s->SS->setActiveCell({row, c.col});
    type(s, QString::fromLatin1(c.before));
    key(s, Qt::Key_Return);
    ASSERT_TRUE(right(s, row, c.col));
    QStringList cells(c.col - 1);
    cells[0] = QStringLiteral("**");
    cells.back() = c.pasted;
    QGuiApplication::clipboard()->setText(cells.join(QLatin1Char('\t')));
    s->SS->setActiveCell({row, 2});
    s->SS->select(ui::Block{row, 2, row, c.col});
    s->paste();
    EXPECT_EQ(s->SS->text(row, 2), QStringLiteral("**"));
    EXPECT_EQ(s->SS->text(row, c.col).toStdString(), c.shown.toStdString());
    EXPECT_FALSE(right(s, row, c.col));
  }
  ASSERT_TRUE(s->requestClose());
  settle();
  const auto stored = mt::readMisc(project, mt::MiscTable::Z9);
  ASSERT_EQ(stored.size(), std::size(cases));
  for (std::size_t i = 0; i < stored.size(); ++i)
    EXPECT_EQ(stored[i].value(cases[i].column), cases[i].stored) << cases[i].name;
}

// F5 copies the row above as it shows, each text where it stands there, whatever the row below
// was before.
TEST_F(MiscScreens, F5CopiesEachTextOfTheRowAboveWhereItShows) {
  Screen* s = open();
  ASSERT_TRUE(s);
  struct Case {
    const char* name;
    const char* above;  // 部位 of the row above when its text is typed
    const char* then;   // 部位 typed after it ("" none)
    QString typed;      // into 定着長さ
    const char* below;  // 部位 of the row F5 copies into
    QString shown;
    bool right;
  };
  const Case cases[] = {
      {"comment text at the left onto data", "**", "", "CD", "F", "CD", false},
      {"comment text at the right onto data", "F", "**", "CD", "F", "  CD", false},
      {"data text at the right onto a comment", "F", "", "AB", "**", "AB", true},
      {"data text at the left onto a comment", "**", "F", "AB", "**", "AB  ", true},
      {"data length onto a comment", "F", "", "40D", "**", "40D", true},
      {"comment onto a comment", "**", "", "CD", "**", "CD", false},
  };
  int row = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto kind = [&](int r, const char* text) {
      s->SS->setActiveCell({r, 2});
      type(s, QString::fromLatin1(text));
      key(s, Qt::Key_Return);
    };
    kind(row, c.above);
    s->SS->setActiveCell({row, 29});
    type(s, c.typed);
    key(s, Qt::Key_Return);
    if (*c.then) kind(row, c.then);
    kind(row + 1, c.below);
    s->SS->setActiveCell({row + 1, 5});
    key(s, Qt::Key_F5);
    EXPECT_EQ(s->SS->text(row + 1, 2), s->SS->text(row, 2));
    EXPECT_EQ(s->SS->text(row + 1, 29).toStdString(), c.shown.toStdString());
    EXPECT_EQ(s->SS->text(row + 1, 29), s->SS->text(row, 29));
    EXPECT_EQ(right(s, row + 1, 29), c.right);
    row += 3;
  }
  ASSERT_TRUE(s->requestClose());
}

// Rows that come back or come in whole (元に戻す, やり直し, 行挿入(ｺﾋﾟｰ), whole rows pasted) show
// each text where it stood when it was shown, whatever the rows there were before.
TEST_F(MiscScreens, RowsThatComeBackOrInWholeShowEachTextWhereItStood) {
  Screen* s = open();
  ASSERT_TRUE(s);
  const auto kind = [&](int r, const char* text) {
    s->SS->setActiveCell({r, 2});
    type(s, QString::fromLatin1(text));
    key(s, Qt::Key_Return);
  };
  struct Source {
    const char* name;
    const char* first;  // 部位 when 定着長さ is typed
    const char* then;   // 部位 typed after it ("" none)
    const char* typed;
    const char* shown;
    bool right;
  };
  const Source sources[] = {
      {"comment text at the left", "**", "", "CD", "CD", false},
      {"comment text at the right", "F", "**", "CD", "  CD", false},
      {"data text at the right", "F", "", "AB", "AB", true},
      {"data text at the left", "**", "F", "AB", "AB  ", true},
  };
  const int n = int(std::size(sources));
  for (int i = 0; i < n; ++i) {
    kind(i + 1, sources[i].first);
    s->SS->setActiveCell({i + 1, 29});
    type(s, QString::fromLatin1(sources[i].typed));
    key(s, Qt::Key_Return);
    if (*sources[i].then) kind(i + 1, sources[i].then);
  }
  const auto expectSources = [&](const char* way, int first) {
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(std::string(way) + ": " + sources[i].name);
      EXPECT_EQ(s->SS->text(first + i, 29).toStdString(), sources[i].shown);
      EXPECT_EQ(right(s, first + i, 29), sources[i].right);
    }
  };
  expectSources("typed", 1);
  // Each row turned to the other kind, then undone and redone.
  for (int i = 0; i < n; ++i) kind(i + 1, s->SS->text(i + 1, 2) == QLatin1String("**") ? "F" : "**");
  std::vector<std::pair<QString, bool>> turned;
  for (int i = 0; i < n; ++i) turned.emplace_back(s->SS->text(i + 1, 29), right(s, i + 1, 29));
  for (int i = 0; i < n; ++i) s->undo();
  expectSources("undone", 1);
  for (int i = 0; i < n; ++i) s->redo();
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(std::string("redone: ") + sources[i].name);
    EXPECT_EQ(s->SS->text(i + 1, 29), turned[std::size_t(i)].first);
    EXPECT_EQ(right(s, i + 1, 29), turned[std::size_t(i)].second);
  }
  for (int i = 0; i < n; ++i) s->undo();
  expectSources("undone again", 1);
  // Copied whole, inserted before blank rows and pasted over rows of the other kind.
  s->SS->setActiveCell({1, 3});
  s->SS->select(ui::Block::rows(1, n));
  s->copy();
  s->SS->setActiveCell({10, 3});
  s->SS->select(ui::Block::rows(10, 10));
  s->insertCopiedLines();
  expectSources("行挿入(ｺﾋﾟｰ)", 10);
  for (int i = 0; i < n; ++i) kind(20 + i, sources[i].right ? "**" : "F");
  s->SS->setActiveCell({20, 3});
  s->SS->select(ui::Block::rows(20, 20 + n - 1));
  s->paste();
  expectSources("貼り付け", 20);
  ASSERT_TRUE(s->requestClose());
}

// The bands over the fields read as on the printed sheet; F2 paints in the main frame's tag
// colour (付箋色) as it stands when the key is pressed.
TEST_F(MiscScreens, TheBandsReadAsPrintedAndF2PaintsInTheFramesTagColour) {
  std::int32_t tag = 32768;  // green
  ctx.tagColour = [&tag] { return tag; };
  Screen* s = open();
  ASSERT_TRUE(s);
  ASSERT_FALSE(s->vaSpread1->lines().empty());
  QStringList bands;
  for (const ui::HeadingBand& b : s->vaSpread1->lines()[0]) bands << b.caption;
  EXPECT_EQ(bands, (QStringList{QStringLiteral("コ ン ク リ ー ト"), QStringLiteral("型      枠"),
                                QStringLiteral("鉄                筋"), QStringLiteral("ピッチ計算")}));
  s->SS->setActiveCell({3, 3});
  s->SS->select(ui::Block::rows(3, 4));
  key(s, Qt::Key_F2);
  EXPECT_EQ(s->SS->backColour(4, 10), QColor(0, 128, 0));
  tag = 65535;  // yellow, chosen with ▼ meanwhile
  s->SS->setActiveCell({6, 3});
  s->SS->select(ui::Block::rows(6, 6));
  key(s, Qt::Key_F2);
  EXPECT_EQ(s->SS->backColour(6, 10), QColor(255, 255, 0));
  ASSERT_TRUE(s->requestClose());
}

// F2 paints the rows of the block picked, every row when none is: a click picks its cell, so the
// row clicked is painted, as the rows of a Shift+click's block and a row picked by its header
// are; the arrow keys pick nothing.
TEST_F(MiscScreens, F2PaintsTheRowClickedAndEveryRowAfterTheKeys) {
  std::int32_t tag = 65535;  // yellow
  ctx.tagColour = [&tag] { return tag; };
  const struct {
    const char* what;
    std::function<void(QTableView&)> reach;  // from row 3, column 3
    std::vector<int> rows;                   // of rows 1 to 8, those painted
  } cases[] = {
      {"a click", [](QTableView& v) { tests::clickCell(v, 5, 3); }, {5}},
      {"the keys", [](QTableView& v) { ui::pressKey(Qt::Key_Down, Qt::NoModifier, &v), ui::pressKey(Qt::Key_Down, Qt::NoModifier, &v); },
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"a Shift+click", [](QTableView& v) { tests::clickCell(v, 5, 3, Qt::ShiftModifier); }, {3, 4, 5}},
      {"a row header", [](QTableView& v) { tests::clickRowHeader(v, 5); }, {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Screen* s = open();
    ASSERT_TRUE(s);
    QTableView& v = *s->SS->view();
    tests::clickCell(v, 3, 3);
    c.reach(v);
    key(s, Qt::Key_F2);
    std::vector<int> painted;
    for (int r = 1; r <= 8; ++r)
      if (s->SS->backColour(r, 10) == QColor(255, 255, 0)) painted.push_back(r);
    EXPECT_EQ(painted, c.rows);
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

TEST_F(MiscScreens, KeysFilterByColumnAndMoveFieldByField) {
  Screen* s = open();
  ASSERT_TRUE(s);
  struct Case {
    const char* name;
    ui::Cell from;
    const char* comment;  // cell 2 first
    QString typed;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    ui::Cell at;
  };
  const auto shift = Qt::ShiftModifier;
  const Case cases[] = {
      {"Enter 31 to 33", {5, 31}, "", "", Qt::Key_Return, {}, {5, 33}},
      {"Shift+Enter 33 to 31", {5, 33}, "", "", Qt::Key_Return, shift, {5, 31}},
      {"comment Enter 31 to 32", {5, 31}, "**", "", Qt::Key_Return, {}, {5, 32}},
      {"Enter 37 to the next row", {5, 37}, "", "", Qt::Key_Return, {}, {6, 2}},
      {"Shift+Enter 2 to the row above", {5, 2}, "", "", Qt::Key_Return, shift, {4, 37}},
      {"Shift+Enter in row 1 stays", {1, 2}, "", "", Qt::Key_Return, shift, {1, 2}},
      {"point in 31 to 32", {5, 31}, "", ".", Qt::Key_unknown, {}, {5, 32}},
      {"Left from 2", {5, 2}, "", "", Qt::Key_Left, {}, {4, 37}},
      {"Right from 37", {5, 37}, "", "", Qt::Key_Right, {}, {6, 2}},
      {"Home", {5, 20}, "", "", Qt::Key_Home, {}, {5, 2}},
      {"End", {5, 20}, "", "", Qt::Key_End, {}, {5, 37}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->SS->setText(c.from.row, 2, QString::fromLatin1(c.comment));
    s->setRowFormat(c.from.row);
    s->SS->setActiveCell(c.from);
    if (!c.typed.isEmpty()) type(s, c.typed);
    if (c.key != Qt::Key_unknown) key(s, c.key, c.mods);
    EXPECT_EQ(s->SS->activeCell(), c.at);
    s->SS->setEditMode(false);
  }
  struct Typing {
    const char* name;
    int col;
    const char* comment;
    QString typed;
    QString stored;
  };
  const Typing typing[] = {{"場所名 upper-cased", 6, "", "b", "B"},      {"記号 keeps case", 3, "", "b", "b"},
                           {"符号 takes only -", 11, "", "1-", "-"},      {"* refused in 強度", 10, "", "*", ""},
                           {"部位 takes *", 2, "", "*", "*"},             {"comment takes *", 6, "**", "*a", "*a"},
                           {"digit refused in スパイラル", 23, "", "1", ""}};
  for (const Typing& t : typing) {
    SCOPED_TRACE(t.name);
    s->SS->setText(8, t.col, QString());
    s->SS->setText(8, 2, QString::fromLatin1(t.comment));
    s->SS->setActiveCell({8, t.col});
    type(s, t.typed);
    s->SS->setEditMode(false);
    EXPECT_EQ(s->SS->text(8, t.col), t.stored);
  }
  ASSERT_TRUE(s->requestClose());
}

// A joint count pasted or committed by an input method into 継手箇所 goes in as typed: the point
// moves on to the tenths, what comes before it stays in the whole part and what follows goes into
// the tenths, on the cell (reached by the keys or clicked, Ctrl+V or 貼り付け) and in its editor
// opened by F4, over a count the row held; each row is stored with its count.
TEST_F(MiscScreens, AJointCountPastedOrCommittedGoesInAsTyped) {
  enum class Way { Typed, Committed, Pasted, PastedOnCell, MenuOnClicked };
  const struct {
    const char* name;
    bool f4;             // the editor opened first
    const char* before;  // whole | tenths the row holds
    const char* typedFirst;
    Way way;
    const char* word;
    const char* shown;  // whole | tenths
    std::string stored;
  } cases[] = {
      {"Ctrl+V on the cell", false, "", "", Way::PastedOnCell, "1.5", "1|5", " 15"},
      {"Ctrl+V on the cell over 7|2", false, "72", "", Way::PastedOnCell, "1.5", "1|5", " 15"},
      {"Ctrl+V of .5 on the cell over 7|2", false, "72", "", Way::PastedOnCell, ".5", "7|5", " 75"},
      {"Ctrl+V of 12.5 and a line break on the cell", false, "", "", Way::PastedOnCell, "12.5\r\n", "12|5", "125"},
      {"貼り付け on the clicked cell over 7|2", false, "72", "", Way::MenuOnClicked, "1.5", "1|5", " 15"},
      {"typed", false, "", "", Way::Typed, "1.5", "1|5", " 15"},
      {"Ctrl+V in the editor", true, "", "", Way::Pasted, "1.5", "1|5", " 15"},
      {"Ctrl+V in the editor over 7|2", true, "72", "", Way::Pasted, "1.5", "1|5", " 15"},
      {"committed on the cell", false, "", "", Way::Committed, "1.5", "1|5", " 15"},
      {"committed on the cell over 7|2", false, "72", "", Way::Committed, "1.5", "1|5", " 15"},
      {"committed in the editor", true, "", "", Way::Committed, "12.5", "12|5", "125"},
      {"1 typed, then Ctrl+V of .5", false, "", "1", Way::Pasted, ".5", "1|5", " 15"},
      {"Ctrl+V of .5 in the editor over 7|2", true, "72", "", Way::Pasted, ".5", "7|5", " 75"},
  };
  estimator::shell::codingsheet::sheetCopyState() = {};  // no rows copied in the sheets
  for (const bool za : {false, true}) {
    SCOPED_TRACE(za ? "Frm_H10A_222" : "Frm_H10");
    Screen* s = open(za, za);
    ASSERT_TRUE(s);
    int row = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      ++row;
      s->SS->setText(row, 2, QStringLiteral("F"));
      s->SS->setText(row, 31, QString::fromLatin1(c.before).left(1));
      s->SS->setText(row, 32, QString::fromLatin1(c.before).mid(1));
      s->setRowFormat(row);
      s->storeUndoStep();  // the row as it stood, the step the word's are taken back to
      s->SS->setActiveCell({row, 31});
      s->SS->setFocus();
      if (c.f4) key(s, Qt::Key_F4);
      type(s, QString::fromLatin1(c.typedFirst));
      const QString word = QString::fromLatin1(c.word);
      ui::ScriptedMessages quiet;  // nothing is said
      switch (c.way) {
        case Way::Typed: type(s, word); break;
        case Way::Committed: ui::commitText(word, target(s)); break;
        case Way::Pasted:
          QGuiApplication::clipboard()->setText(word);
          key(s, Qt::Key_V, Qt::ControlModifier);
          break;
        case Way::PastedOnCell:
          // The screen's own 貼り付け, as its shortcut runs it.
          QGuiApplication::clipboard()->setText(word);
          QTest::keyClick(s->SS->view(), Qt::Key_V, Qt::ControlModifier);
          break;
        case Way::MenuOnClicked:
          QGuiApplication::clipboard()->setText(word);
          tests::clickCell(*s->SS->view(), row, 31);
          s->paste();
          break;
      }
      EXPECT_EQ(s->SS->activeCell(), (ui::Cell{row, 32}));
      EXPECT_TRUE(quiet.shown().empty());
      key(s, Qt::Key_Return);
      const std::string shown = c.shown;
      EXPECT_EQ((s->SS->text(row, 31) + "|" + s->SS->text(row, 32)).toStdString(), shown);
      // One 元に戻す takes back the tenths, as after the keys typed.
      s->undo();
      EXPECT_EQ((s->SS->text(row, 31) + "|" + s->SS->text(row, 32)).toStdString(),
                shown.substr(0, shown.find('|') + 1) + std::string(c.before).substr(std::min<std::size_t>(1, std::strlen(c.before))));
      s->redo();
    }
    if (!za) {
      s->hostWindow()->resize(1360, 600);
      QApplication::processEvents();
      tests::saveScreenshot(*s, "Frm_H10_joint_count");
    }
    ASSERT_TRUE(s->requestClose());
    settle();
    const auto stored = mt::readMisc(project, za ? mt::MiscTable::ZA : mt::MiscTable::Z9);
    ASSERT_EQ(stored.size(), std::size(cases));
    for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i].value("継手箇所"), cases[i].stored) << cases[i].name;
  }
}

// A word far longer than any column, pasted or committed onto a closed cell, goes in as its keys
// typed there, however many of them the column's filter drops: what the filter refuses leaves
// the cell as it was and says nothing, what it takes goes in as typed (a point in 継手箇所
// moving on), with the undo steps the keys leave; the same word with three refused characters
// goes in alike. (Such a word ended the program.)
TEST_F(MiscScreens, AWordFarLongerThanAnyColumnGoesInAsItsKeysTyped) {
  const QString a = QStringLiteral("a"), east = QStringLiteral("東");
  const struct {
    const char* name;
    int col;
    const char* before;  // the cell's text (in 継手箇所: whole | tenths)
    QString head;        // the word: head, the refused character `refused` n times, tail
    QString refused;
    QString tail;
    int times;           // n for the long word (45000 for 東: 30000 had passed)
    const char* shown;
    int steps;  // undo steps, each cell the word changed one, as after the keys
  } cases[] = {
      {"a onto 鉄筋長さ", 28, "", "", a, "", 35000, "", 0},
      {"東 onto 場所名", 6, "", "", east, "", 45000, "", 0},
      {"a, then 1200 onto 鉄筋長さ", 28, "", "", a, "1200", 35000, "1200", 1},
      {"a, then 1200 onto 鉄筋長さ over 5000", 28, "5000", "", a, "1200", 35000, "1200", 1},
      {"東, then ab onto 場所名", 6, "", "", east, "ab", 45000, "AB", 1},
      {"ab, then 東 onto 場所名", 6, "", "ab", east, "", 45000, "AB", 1},
      {"1., a, 5 onto 継手箇所 over 7|2", 31, "72", "1.", a, "5", 35000, "1|5", 2},
      {"a, .5 onto 継手箇所 over 7|2", 31, "72", "", a, ".5", 35000, "7|5", 1},
  };
  estimator::shell::codingsheet::sheetCopyState() = {};  // no rows copied in the sheets
  for (const auto& [za, simple] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}, std::pair{true, true}})
    for (const bool pasted : {true, false}) {
      SCOPED_TRACE(std::string(za ? "Frm_H10A" : "Frm_H10") + (simple ? "_222" : "") + (pasted ? " Ctrl+V on the cell" : " committed on the cell"));
      Screen* s = open(za, simple);
      ASSERT_TRUE(s);
      int row = 0;
      for (const auto& c : cases)
        for (const int n : {3, c.times}) {
          SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(n));
          ++row;
          const bool joint = c.col == 31;
          const QString before = QString::fromUtf8(c.before);
          s->SS->setText(row, 2, QStringLiteral("F"));
          s->SS->setText(row, c.col, joint ? before.left(1) : before);
          if (joint) s->SS->setText(row, 32, before.mid(1));
          s->setRowFormat(row);
          const auto shown = [&] {
            return (joint ? s->SS->text(row, 31) + "|" + s->SS->text(row, 32) : s->SS->text(row, c.col)).trimmed().toStdString();
          };
          const std::string was = shown();
          s->storeUndoStep();  // the row as it stood
          const int steps = s->undoHistory().counter();
          s->SS->setActiveCell({row, c.col});
          s->SS->setFocus();
          const QString word = c.head + c.refused.repeated(n) + c.tail;
          ui::ScriptedMessages quiet;  // nothing is said
          if (pasted) {
            QGuiApplication::clipboard()->setText(word);
            QTest::keyClick(s->SS->view(), Qt::Key_V, Qt::ControlModifier);
          } else {
            ui::commitText(word, target(s));
            key(s, Qt::Key_Return);
          }
          EXPECT_TRUE(quiet.shown().empty());
          EXPECT_EQ(shown(), c.shown);
          EXPECT_EQ(s->undoHistory().counter(), steps + c.steps);
          for (int i = 0; i < c.steps; ++i) s->undo();
          EXPECT_EQ(shown(), was) << "the undo steps take the word back";
          s->undo();  // and the row's own, which the next row's takes the place of
        }
      ASSERT_TRUE(s->requestClose());
      settle();
    }
}

TEST_F(MiscScreens, F5CopiesTheRowAboveAndF8CountsIn33Only) {
  Screen* s = open();
  ASSERT_TRUE(s);
  s->SS->setText(3, 2, QStringLiteral("F"));
  s->SS->setText(3, 13, QStringLiteral("12"));
  s->SS->setText(4, 38, QStringLiteral("   7"));
  s->SS->setActiveCell({4, 5});
  key(s, Qt::Key_F5);
  EXPECT_EQ(s->SS->text(4, 2), QStringLiteral("F"));
  EXPECT_EQ(s->SS->text(4, 13), QStringLiteral("12"));
  EXPECT_EQ(s->SS->text(4, 38).trimmed(), QString());
  EXPECT_TRUE(right(s, 4, 13));
  const int steps = s->undoHistory().counter();
  s->SS->setActiveCell({1, 5});
  key(s, Qt::Key_F5);  // the first row: nothing
  EXPECT_EQ(s->undoHistory().counter(), steps);

  s->SS->setText(4, 33, QStringLiteral("6000/200"));
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_HCShinsuKeisan"), std::optional<QString>(QStringLiteral("31")));
    s->SS->setActiveCell({4, 33});
    key(s, Qt::Key_F8);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(s->SS->text(4, 33), QStringLiteral("31"));
  s->undo();
  EXPECT_EQ(s->SS->text(4, 33), QStringLiteral("6000/200"));
  // Elsewhere F8 opens nothing (an unannounced dialog would fail the script).
  ui::ScriptedDialogs none;
  s->SS->setActiveCell({4, 10});
  key(s, Qt::Key_F8);
  s->SS->setText(4, 2, QStringLiteral("**"));
  s->setRowFormat(4);
  s->SS->setActiveCell({4, 33});
  key(s, Qt::Key_F8);
  EXPECT_TRUE(none.verify()) << none.report();
  ASSERT_TRUE(s->requestClose());
}

TEST_F(MiscScreens, F9MakesTheRowACommentAcrossItsFields) {
  Screen* s = open();
  ASSERT_TRUE(s);
  // Without editing: every field keeps its characters, left-aligned where it showed.
  s->SS->setText(4, 2, QStringLiteral("F"));
  s->SS->setText(4, 3, QStringLiteral("K1"));
  s->SS->setText(4, 13, QStringLiteral("12"));
  s->setRowFormat(4);
  EXPECT_EQ(mts::commentLine(*s->SS, 4).toStdString(), "K1" + std::string(33, ' ') + "   12");
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_HComment"), std::optional<QString>(mts::commentLine(*s->SS, 4)));
    s->SS->setActiveCell({4, 6});
    key(s, Qt::Key_F9);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(s->SS->text(4, 2), QStringLiteral("**"));
  EXPECT_EQ(s->SS->text(4, 3), QStringLiteral("K1      "));  // each field cut from the line at its width
  EXPECT_EQ(s->SS->text(4, 13), QStringLiteral("   12"));
  EXPECT_FALSE(right(s, 4, 13));
  // A comment of 10 characters: 記号 8, 階１ 2, every later cell empty; SEQ and code kept.
  s->SS->setText(6, 38, QStringLiteral("   9"));
  s->SS->setText(6, 20, QStringLiteral("5"));
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_HComment"), std::optional<QString>(QStringLiteral("ABCDEFGHIJ")));
    s->SS->setActiveCell({6, 3});
    key(s, Qt::Key_F9);
  }
  EXPECT_EQ(s->SS->text(6, 3), QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(s->SS->text(6, 4), QStringLiteral("IJ"));
  EXPECT_EQ(s->SS->text(6, 5), QString());
  EXPECT_EQ(s->SS->text(6, 20), QString());
  EXPECT_EQ(s->SS->text(6, 38), QStringLiteral("   9"));
  EXPECT_EQ(s->SS->text(6, 1), QStringLiteral("Z9"));
  s->undo();
  EXPECT_EQ(s->SS->text(6, 20), QStringLiteral("5"));
  // Escape: nothing changes, no step.
  const int steps = s->undoHistory().counter();
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_HComment"), std::optional<QString>());
    s->SS->setActiveCell({7, 3});
    key(s, Qt::Key_F9);
  }
  EXPECT_EQ(s->SS->text(7, 2), QString());
  EXPECT_EQ(s->undoHistory().counter(), steps);
  mts::Frm_HComment dialog(QStringLiteral("abc"));
  dialog.show();
  tests::saveScreenshot(dialog, "Frm_HComment");
  ASSERT_TRUE(s->requestClose());
}

// The comment line holds single-byte characters only, however they come: typed, composed by the
// input method (which the box keeps off) or pasted; at most 108 of them.
TEST_F(MiscScreens, TheCommentLineTakesSingleByteCharactersOnly) {
  struct Case {
    const char* name;
    std::function<void(QLineEdit*)> input;
    QString taken;
    int refused;
  };
  const Case cases[] = {
      {"typed", [](QLineEdit* b) { ui::typeText(QStringLiteral("ab1-ｱ"), b); }, QStringLiteral("ab1-ｱ"), 0},
      {"composed", [](QLineEdit* b) { ui::commitText(QStringLiteral("コメント"), b); }, QString(), 1},
      {"pasted double-byte",
       [](QLineEdit* b) {
         QGuiApplication::clipboard()->setText(QStringLiteral("壁の注記"));
         ui::pressKey(Qt::Key_V, Qt::ControlModifier, b);
       },
       QString(), 1},
      {"pasted half-width",
       [](QLineEdit* b) {
         QGuiApplication::clipboard()->setText(QStringLiteral("ｺﾒﾝﾄ 12"));
         ui::pressKey(Qt::Key_V, Qt::ControlModifier, b);
       },
       QStringLiteral("ｺﾒﾝﾄ 12"), 0},
      {"too long", [](QLineEdit* b) { ui::typeText(QString(110, QLatin1Char('x')), b); }, QString(108, QLatin1Char('x')), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mts::Frm_HComment dialog{QString()};
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.imText1->setFocus();
    EXPECT_FALSE(dialog.imText1->testAttribute(Qt::WA_InputMethodEnabled));
    ui::ScriptedMessages said;
    for (int i = 0; i < c.refused; ++i) said.expect({ui::kConfirmTitle, QString(), ui::Icon::Exclamation});
    c.input(dialog.imText1);
    EXPECT_EQ(dialog.imText1->text(), c.taken);
    EXPECT_TRUE(said.verify()) << said.report();
  }
}

TEST_F(MiscScreens, ClearKeepsTheRowCodeAndTheSeqAndTheFieldsBesideThem) {
  Screen* s = open();
  ASSERT_TRUE(s);
  struct Case {
    const char* name;
    ui::Block block;
    bool codeSide;  // 部位 (column 2) cleared
    bool idSide;    // ＩＤ (column 37) cleared
  };
  const Case cases[] = {
      {"the SEQ alone", ui::Block{4, 38, 4, 38}, false, false},
      {"the row code alone", ui::Block{4, 1, 4, 1}, false, false},
      {"from the row code to 部位", ui::Block{4, 1, 4, 2}, true, false},
      {"from ＩＤ to the SEQ", ui::Block{4, 37, 4, 38}, false, true},
      {"the whole row", ui::Block::rows(4, 4), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->SS->setText(4, 2, QStringLiteral("F"));
    s->SS->setText(4, 37, QStringLiteral("12"));
    s->SS->setActiveCell({4, c.block.left < 1 ? 2 : c.block.left});
    s->SS->select(c.block);
    s->clear();
    EXPECT_EQ(s->SS->text(4, 2).isEmpty(), c.codeSide);
    EXPECT_EQ(s->SS->text(4, 37).isEmpty(), c.idSide);
    EXPECT_EQ(s->SS->text(4, 1), QStringLiteral("Z9"));
  }
  ASSERT_TRUE(s->requestClose());
}

TEST_F(MiscScreens, WholeRowsMoveAmongTheMiscScreensAndDeletesKeep26) {
  Screen* z9 = open();
  ASSERT_TRUE(z9);
  for (int r = 1; r <= 3; ++r) z9->SS->setText(r, 3, QStringLiteral("M%1").arg(r));
  z9->SS->setActiveCell({1, 3});
  z9->SS->select(ui::Block::rows(1, 3));
  z9->copy();
  EXPECT_EQ(estimator::shell::codingsheet::sheetCopyState().sheetCode, QStringLiteral("H10"));
  Screen* za = open(true, true);
  ASSERT_TRUE(za);
  EXPECT_EQ(lockHolder("雑拾いＡ"), "admin");
  za->SS->setText(10, 3, QStringLiteral("Z10"));
  za->SS->setActiveCell({10, 3});
  za->SS->select(ui::Block::rows(10, 10));
  za->insertCopiedLines();
  EXPECT_EQ(za->SS->text(10, 3), QStringLiteral("M1"));
  EXPECT_EQ(za->SS->text(12, 3), QStringLiteral("M3"));
  EXPECT_EQ(za->SS->text(13, 3), QStringLiteral("Z10"));
  EXPECT_EQ(za->SS->text(11, 1), QStringLiteral("ZA"));
  // A coding sheet's lines are refused.
  estimator::shell::codingsheet::sheetCopyState() = {true, 2, QStringLiteral("H7")};
  const int rows = za->SS->rowCount();
  za->SS->setActiveCell({1, 3});
  za->SS->select(ui::Block::rows(1, 1));
  za->insertCopiedLines();
  za->paste();
  EXPECT_EQ(za->SS->rowCount(), rows);
  // Deleting 5 of 30 leaves 26, 3 of 119 leaves 116.
  for (const auto& [before, removed, after] : {std::tuple{30, 5, 26}, std::tuple{119, 3, 116}}) {
    za->SS->setRowCount(before);
    for (int r = 1; r <= before; ++r) za->SS->setText(r, 1, QStringLiteral("ZA"));
    za->SS->select(ui::Block::rows(1, removed));
    za->deleteLines();
    EXPECT_EQ(za->SS->rowCount(), after) << before;
    EXPECT_EQ(za->SS->text(after, 1), QStringLiteral("ZA"));
  }
  // The simple-mode twin shows the guide of the active field.
  za->SS->setActiveCell({1, 13});
  EXPECT_EQ(za->guideText().toStdString(), std::string(estimator::shell::guide::kGuideMissingText));
  za->hostWindow()->resize(1360, 600);
  QApplication::processEvents();
  tests::saveScreenshot(*za, "Frm_H10A_222");
  ASSERT_TRUE(za->requestClose());
  ASSERT_TRUE(z9->requestClose());
  settle();
  EXPECT_EQ(lockHolder("雑拾いＡ"), "");
}

// "貼り付け" over a block picked downwards (a click, then a Shift+click below it: the cursor on the
// row clicked last), on each of the four screens: whole rows and a block of cells go in from the
// cursor's row. (A block of cells went in from the block's top row, over the row there.)
TEST_F(MiscScreens, APasteOverABlockPickedDownwardsGoesInFromTheCursorsRow) {
  for (const auto& [za, simple] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
    SCOPED_TRACE(std::string(za ? "ZA" : "Z9") + (simple ? " simple" : ""));
    Screen* s = open(za, simple);
    ASSERT_TRUE(s);
    QTableView* v = s->SS->view();
    const auto header = [&](int row, Qt::KeyboardModifiers m = Qt::NoModifier) { tests::clickRowHeader(*v, row, m); };
    const auto cell = [&](int row, int col, Qt::KeyboardModifiers m = Qt::NoModifier) { tests::clickCell(*v, row, col, m); };
    for (int r = 1; r <= 8; ++r) s->SS->setText(r, 3, QStringLiteral("M%1").arg(r));
    const auto at = [&](int row) { return s->SS->text(row, 3).toStdString(); };

    header(1);
    s->copy();
    header(3);
    header(8, Qt::ShiftModifier);
    ASSERT_EQ(s->SS->activeCell().row, 8);
    s->paste();
    EXPECT_EQ(at(8), "M1") << "whole rows";
    EXPECT_EQ(at(3), "M3");

    cell(1, 3);
    s->copy();
    cell(3, 3);
    cell(7, 3, Qt::ShiftModifier);
    ASSERT_EQ(s->SS->activeCell(), (ui::Cell{7, 3}));
    s->paste();
    EXPECT_EQ(at(7), "M1") << "cells: from the cursor's row to the block's last";
    EXPECT_EQ(at(3), "M3");
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

// A row command that inserts or deletes rows leaves the cursor on its place, its row number:
// 行挿入 puts it on the blank row standing there now (the one typed into next), the picked rows
// staying picked; 行削除 and 切り取り on the row that came up into the place.
TEST_F(MiscScreens, RowCommandsLeaveTheCursorOnItsPlace) {
  const struct {
    const char* name;
    std::function<void(Screen*)> command;
    const char* mark;  // 記号 of the cursor's row after it
    std::vector<ui::Block> picked;
  } cases[] = {
      {"行挿入(空白)", [](Screen* s) { s->insertBlankLines(); }, "", {ui::Block::rows(5, 6)}},
      {"行削除", [](Screen* s) { s->deleteLines(); }, "M8", {}},
      {"切り取り", [](Screen* s) { s->cut(); }, "M8", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen* s = open();
    ASSERT_TRUE(s);
    for (int r = 1; r <= 8; ++r) s->SS->setText(r, 3, QStringLiteral("M%1").arg(r));
    // Rows 5-6 picked by their headings, the cursor on row 6.
    s->SS->setActiveCell({6, 3});
    s->SS->select(ui::Block::rows(5, 6));
    c.command(s);
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{6, 3}));
    EXPECT_EQ(s->SS->text(6, 3), QString::fromUtf8(c.mark));
    EXPECT_EQ(s->SS->selections(), c.picked);
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

// A column picked by its heading is that field of every row, no rows: the row commands stay
// greyed and do nothing, 切り取り clears the field, ｺﾋﾟｰ copies the column and no rows.
TEST_F(MiscScreens, WholeColumnsAreAFieldOfEveryRowNotRows) {
  Screen* s = open();
  ASSERT_TRUE(s);
  const auto fill = [s] {
    for (int r = 1; r <= 10; ++r) {
      s->SS->setText(r, 3, QStringLiteral("M%1").arg(r));
      s->SS->setText(r, 12, QStringLiteral("%1").arg(100 + r));
    }
  };
  const auto pick = [s] {
    s->SS->setActiveCell({1, 12});
    s->SS->select(ui::Block::columns(12, 12));
  };
  QAction* insertBlank = nullptr;
  QAction* insertCopied = nullptr;
  QAction* remove = nullptr;
  for (QAction* a : s->Mnu_Edit->actions()) {
    if (a->text().startsWith(QStringLiteral("行挿入(空白)"))) insertBlank = a;
    if (a->text().startsWith(QStringLiteral("行挿入(ｺﾋﾟｰ)"))) insertCopied = a;
    if (a->text().startsWith(QStringLiteral("行削除"))) remove = a;
  }
  ASSERT_TRUE(insertBlank && insertCopied && remove);
  struct Case {
    const char* name;
    std::function<void()> command;
    bool columnEmptied;
  };
  const Case cases[] = {
      {"切り取り", [s] { s->cut(); }, true},
      {"行削除", [s] { s->deleteLines(); }, false},
      {"行挿入(空白)", [s] { s->insertBlankLines(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    const int rows = s->SS->rowCount();
    pick();
    emit s->Mnu_Edit->aboutToShow();
    EXPECT_FALSE(insertBlank->isEnabled());
    EXPECT_FALSE(insertCopied->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    c.command();
    EXPECT_EQ(s->SS->rowCount(), rows);
    for (int r : {1, 5, 10}) {
      EXPECT_EQ(s->SS->text(r, 3), QStringLiteral("M%1").arg(r)) << r;
      EXPECT_EQ(s->SS->text(r, 12).isEmpty(), c.columnEmptied) << r;
      EXPECT_EQ(s->SS->text(r, 1), QStringLiteral("Z9")) << r;
    }
  }
  fill();
  pick();
  s->copy();
  EXPECT_FALSE(estimator::shell::codingsheet::sheetCopyState().wholeLines);
  EXPECT_EQ(estimator::shell::codingsheet::sheetCopyState().records, 0);
  EXPECT_TRUE(estimator::shell::codingsheet::sheetCopyState().sheetCode.isEmpty());
  ASSERT_TRUE(s->requestClose());
}

TEST_F(MiscScreens, DivisionAndExteriorNamesOpenBesideTheScreenOnce) {
  project.exec("DELETE FROM 物件概要３躯体区分");
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES "
               "(2, '別棟', 300, 900, 1), (3, '外部', 10, 20, 0)");
  namespace os = estimator::project::header::screens::overview;
  for (const bool za : {false, true}) {
    SCOPED_TRACE(za ? "Frm_H10A" : "Frm_H10");
    Screen* s = open(za, za);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->DivisionButton->text(), QStringLiteral("躯体区分名"));
    EXPECT_EQ(s->ExteriorButton->text(), QStringLiteral("外構名称"));
    s->DivisionButton->click();
    s->DivisionButton->click();
    s->ExteriorButton->click();
    s->ExteriorButton->click();
    QApplication::processEvents();
    // They belong to the screen's window, so they stay when the take-off screen closes.
    const auto divisions = s->window()->findChildren<os::Frm_G3_S4*>();
    const auto exterior = s->window()->findChildren<os::Frm_G3_S6*>();
    ASSERT_EQ(divisions.size(), 1);
    ASSERT_EQ(exterior.size(), 1);
    EXPECT_TRUE(divisions[0]->isVisible());
    EXPECT_EQ(divisions[0]->vaSpread1->text(1, 2), QStringLiteral("別棟"));
    EXPECT_EQ(divisions[0]->vaSpread1->text(2, 2), QString());
    EXPECT_TRUE(exterior[0]->viewMode());
    EXPECT_TRUE(exterior[0]->isVisible());
    // The screen keeps the keys: neither blocks it.
    EXPECT_FALSE(divisions[0]->isModal());
    EXPECT_FALSE(exterior[0]->isModal());
    if (!za) tests::saveScreenshot(*divisions[0], "Frm_G3_S4_from_Frm_H10");
    divisions[0]->close();
    exterior[0]->close();
    QApplication::processEvents();
    EXPECT_FALSE(os::Frm_G3_S4::isOpen());
    EXPECT_FALSE(os::Frm_G3_S6::isOpen());
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

TEST_F(MiscScreens, TheTakeoffMenuOffersBothMiscTablesAndSimpleModeOnlyThose) {
  const auto items = [](Screen* s, const QString& title) {
    QStringList out;
    for (QMenu* m : s->menus())
      if (m->title() == title)
        for (QAction* a : m->actions()) out << a->text() + (a->isEnabled() ? "" : "-");
    return out;
  };
  const auto trigger = [](Screen* s, const QString& title, const QString& text) {
    for (QMenu* m : s->menus())
      if (m->title() == title)
        for (QAction* a : m->actions())
          if (a->text() == text) a->trigger();
  };
  {
    Screen* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(items(s, QStringLiteral("拾い(&H)")),
              (QStringList{"B9 基礎", "C9 柱", "G9 梁", "S7 床１本", "S8 礎版資料", "S9 ｽﾗﾌﾞ資料", "W9 壁", "WZ 壁式", "X9 階段",
                           "Z8 雑資料", "Z9 雑", "Z9 雑A", "R9 ﾊﾟﾗﾍﾟｯﾄ"}));
    EXPECT_EQ(items(s, QStringLiteral("概要(&G)")).size(), 7);
    EXPECT_FALSE(items(s, QStringLiteral("ｵﾌﾟｼｮﾝ(&O)")).contains(QStringLiteral("ﾏﾆｭｱﾙ")));
    commands.clear();
    trigger(s, QStringLiteral("拾い(&H)"), QStringLiteral("Z9 雑A"));
    EXPECT_EQ(commands, QStringList{QStringLiteral("Com_H10A_Click")});
    ASSERT_TRUE(s->requestClose());
    settle();
  }
  // Simple mode: of 拾い only the two misc tables, of ﾘｽﾄ not S3, S4, W3 and Z1; one 物件概要;
  // ﾏﾆｭｱﾙ last under ｵﾌﾟｼｮﾝ.
  Screen* s = open(true, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(items(s, QStringLiteral("拾い(&H)")),
            (QStringList{"B9 基礎-", "C9 柱-", "G9 梁-", "S7 床１本-", "S8 礎版資料-", "S9 ｽﾗﾌﾞ資料-", "W9 壁-", "WZ 壁式-",
                         "X9 階段-", "Z8 雑資料-", "Z9 雑", "Z9 雑A", "R9 ﾊﾟﾗﾍﾟｯﾄ-"}));
  const QStringList lists = items(s, QStringLiteral("ﾘｽﾄ(&L)"));
  for (const char* off : {"S3 床（汎用）-", "S4 礎版ﾊﾝﾁ-", "W3 地下壁-", "Z1 雑資料-"}) EXPECT_TRUE(lists.contains(QString::fromUtf8(off))) << off;
  EXPECT_TRUE(lists.contains(QStringLiteral("B1 基礎")));
  EXPECT_EQ(items(s, QStringLiteral("概要(&G)")), (QStringList{"物件概要-", "階基準"}));
  const QStringList options = items(s, QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
  ASSERT_FALSE(options.isEmpty());
  EXPECT_EQ(options.back(), QStringLiteral("ﾏﾆｭｱﾙ"));
  commands.clear();
  trigger(s, QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), QStringLiteral("ﾏﾆｭｱﾙ"));
  EXPECT_EQ(commands, QStringList{QStringLiteral("mnu_HELP")});
  ASSERT_TRUE(s->requestClose());
}

// ﾘｽﾄ offers "G5 ｽﾘｰﾌﾞ" on every misc screen but the detailed 雑拾い２ (Frm_H10A).
TEST_F(MiscScreens, TheListMenuOffersSleevesExceptOnTheDetailedSecondSheet) {
  struct Case {
    bool za;
    bool simple;
    bool sleeves;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, true}, Case{true, true, true}}) {
    SCOPED_TRACE(std::string(c.za ? "ZA" : "Z9") + (c.simple ? " simple" : " detailed"));
    Screen* s = open(c.za, c.simple);
    ASSERT_TRUE(s);
    QStringList lists;
    for (QMenu* m : s->menus())
      if (m->title() == QStringLiteral("ﾘｽﾄ(&L)"))
        for (QAction* a : m->actions()) lists << a->text();
    EXPECT_TRUE(lists.contains(QStringLiteral("R1 ﾊﾟﾗﾍﾟｯﾄ")));
    EXPECT_EQ(lists.contains(QStringLiteral("G5 ｽﾘｰﾌﾞ")), c.sleeves);
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

}  // namespace
