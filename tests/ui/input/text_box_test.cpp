/*
 * Puts text into TextBox, NumberBox and DateBox by the ways a user has and checks what the box
 * keeps, says and signals. The free function enter() carries a text into a box by one Way, and the
 * parameterized suites cross their case tables with those ways, so one expectation covers typing,
 * input method and clipboard alike. The plain tests send real or hand-made focus, mouse and drag
 * events for behaviour that hangs on entering and leaving a box. A test that provokes a refusal
 * sets a notice or prepares for the message first, because the message comes while the text is
 * going in.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cctype>
#include <cstring>
#include <functional>

#include "tests/support/screenshot.h"
#include "ui/input/date_box.h"
#include "ui/input/number_box.h"
#include "ui/input/text_box.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using ui::TextBox;

// Compares code points, so a full-width １ is refused; QChar::isDigit would take it, since Unicode
// counts it as a decimal digit.
bool digitsOnly(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// How the text arrives: typed key by key, committed by an input method (shown composed first or
// not), or pasted.
enum class Way { Typed, Committed, Composed, Pasted };

// Appends at the caret or replaces the selection, as the box stands when called. Composed shows
// the text as an unfinished composition and then commits the same text, the two steps an input
// method goes through.
void enter(TextBox& box, const QString& text, Way way) {
  switch (way) {
    case Way::Typed: ui::typeText(text, &box); break;
    case Way::Committed: ui::commitText(text, &box); break;
    case Way::Composed:
      ui::composeText(text, &box);
      ui::commitText(text, &box);
      break;
    // Replaces the clipboard's content, which is shared beyond the box under test, and sends
    // Ctrl+V so that the text takes the box's own paste path.
    case Way::Pasted:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
      break;
  }
}

std::string wayName(Way w) {
  switch (w) {
    case Way::Typed: return "Typed";
    case Way::Committed: return "Committed";
    case Way::Composed: return "Composed";
    case Way::Pasted: return "Pasted";
  }
  // Reached only by a value outside the enum; it keeps the function from running off its end
  // without a result.
  return "Unknown";
}

// "full-width fits exactly" -> "full_width_fits_exactly"
std::string caseName(const char* text) {
  // Googletest takes only ASCII letters, digits and underscores in a parameter name and needs the
  // names of a suite to differ, so two case names must not differ in punctuation alone. The cast
  // is needed because std::isalnum is undefined for negative char values, which UTF-8 bytes can
  // be.
  std::string out;
  for (const char* p = text; *p; ++p) out += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return out;
}

// The box is loaded with before by code, then incoming arrives by one of the ways and after is
// what must stand in the box. A limit of 0 means no limit.
struct LimitCase {
  const char* name;
  int limit;
  TextBox::Unit unit;
  const char* before;
  bool selectAll;
  const char* incoming;
  const char* after;
};

// Googletest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types they print. Without this one a failing case would be shown as raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(Way w, std::ostream* os) { *os << wayName(w); }

class LimitByWay : public ::testing::TestWithParam<std::tuple<LimitCase, Way>> {};

TEST_P(LimitByWay, KeepsWhatFitsAndRefusesACharacterThatWouldCrossTheLimit) {
  const auto& [c, way] = GetParam();
  TextBox box;
  box.setLimit(c.limit, c.unit);
  box.setText(QString::fromUtf8(c.before));
  // Puts the caret behind the loaded text without selecting, so the incoming text is appended
  // unless selectAll places it over the whole value.
  box.end(false);
  if (c.selectAll) box.selectAll();
  enter(box, QString::fromUtf8(c.incoming), way);
  EXPECT_EQ(box.text(), QString::fromUtf8(c.after)) << c.name;
}

// In SjisBytes a full-width character counts two: abcd with あ would need 6 of 5 bytes, so nothing
// goes in, while ab with あいう takes あ for 4 bytes and stops at い, which would make 6. In the blank
// cases P and seven blanks fill the 8 characters, and the blanks give way to the 1. With abc and
// one blank at limit 4, dropping the blank frees one place, so d goes in and e is cut.
const LimitCase kLimitCases[] = {
    {"full-width fits exactly", 4, TextBox::Unit::SjisBytes, "ab", false, "あ", "abあ"},
    {"full-width would need one byte more", 5, TextBox::Unit::SjisBytes, "abcd", false, "あ", "abcd"},
    {"mixed text stops at the first misfit", 5, TextBox::Unit::SjisBytes, "ab", false, "あいう", "abあ"},
    {"half-width kana take one byte", 3, TextBox::Unit::SjisBytes, "", false, "ﾃｽﾄ", "ﾃｽﾄ"},
    {"yen sign takes one byte", 3, TextBox::Unit::SjisBytes, "12", false, "¥", "12¥"},
    {"replacing the selection frees its bytes", 5, TextBox::Unit::SjisBytes, "abcde", true, "あいう", "あい"},
    {"characters count one each", 3, TextBox::Unit::Chars, "", false, "あいうえ", "あいう"},
    {"no limit", 0, TextBox::Unit::SjisBytes, "", false, "あいうえお", "あいうえお"},
    // A stored fixed-width value loaded with its blanks: they make room, the value stays.
    {"trailing blanks of a value make room", 8, TextBox::Unit::Chars, "P       ", false, "1", "P1"},
    {"leading blanks of a value make room", 5, TextBox::Unit::SjisBytes, "   20", false, "00", "2000"},
    {"blanks of an empty value make room", 3, TextBox::Unit::Chars, "   ", false, "12", "12"},
    {"blanks inside a value stay", 4, TextBox::Unit::Chars, "a  b", false, "c", "a  b"},
    {"what does not fit even without the blanks is cut", 4, TextBox::Unit::Chars, "abc ", false, "de", "abcd"},
};

// Thirteen cases by three ways give 39 tests. The way is part of the name, since the case name
// alone would occur three times.
INSTANTIATE_TEST_SUITE_P(Cases, LimitByWay,
                         ::testing::Combine(::testing::ValuesIn(kLimitCases),
                                            ::testing::Values(Way::Typed, Way::Committed, Way::Pasted)),
                         [](const auto& info) {
                           return caseName(std::get<0>(info.param).name) + "_" + wayName(std::get<1>(info.param));
                         });

// Used by two suites: in FilterByWay the box starts empty, in SelectionByWay it holds a selected
// 150, so a text refused whole ends as an empty string in the one and as 150 in the other.
struct FilterCase {
  const char* incoming;
  const char* after;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.incoming; }

class FilterByWay : public ::testing::TestWithParam<std::tuple<FilterCase, Way>> {};

TEST_P(FilterByWay, DropsRefusedCharacters) {
  const auto& [c, way] = GetParam();
  TextBox box;
  box.setFilter(digitsOnly);
  // Takes the place of the box's own message, a modal box that would wait for an answer in the
  // middle of the test.
  box.setRefusalNotice([](QChar) {});  // said below
  enter(box, QString::fromUtf8(c.incoming), way);
  EXPECT_EQ(box.text(), QString::fromUtf8(c.after));
}

// The names use the index because the incoming texts are partly Japanese; it counts over the whole
// product of cases and ways, so no two names are equal.
INSTANTIATE_TEST_SUITE_P(Cases, FilterByWay,
                         ::testing::Combine(::testing::Values(FilterCase{"123", "123"}, FilterCase{"1a2", "12"},
                                                              FilterCase{"１２", ""}, FilterCase{"3あ4", "34"}),
                                            ::testing::Values(Way::Typed, Way::Committed, Way::Pasted)),
                         [](const auto& info) { return wayName(std::get<1>(info.param)) + "_" + std::to_string(info.index); });

// Over the box's text selected, as entering it leaves it: what the filter takes replaces the
// selection, a text it refuses whole leaves the box as it was, typed, committed or pasted (a
// composition shown over the selection takes it away while it is shown).
class SelectionByWay : public ::testing::TestWithParam<std::tuple<FilterCase, Way>> {};

TEST_P(SelectionByWay, IsReplacedOnlyByWhatTheFilterTakes) {
  const auto& [c, way] = GetParam();
  TextBox box;
  box.setFilter(digitsOnly);
  box.setRefusalNotice([](QChar) {});
  box.setText(QStringLiteral("150"));
  box.selectAll();
  // With 2あ0 the 2 replaces the selected 150, あ is dropped and the 0 follows, giving 20. With あ
  // composed, the composition has already taken 150 off the display, so the box has to put it back
  // when the commit is refused.
  enter(box, QString::fromUtf8(c.incoming), way);
  EXPECT_EQ(box.text(), QString::fromUtf8(c.after));
}

// Composed is added here because showing a composition affects the selection before the filter has
// seen any committed text.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionByWay,
                         ::testing::Combine(::testing::Values(FilterCase{"20", "20"}, FilterCase{"2あ0", "20"},
                                                              FilterCase{"１２", "150"}, FilterCase{"あ", "150"}),
                                            ::testing::Values(Way::Typed, Way::Committed, Way::Composed, Way::Pasted)),
                         [](const auto& info) { return wayName(std::get<1>(info.param)) + "_" + std::to_string(info.index); });

// A drop goes in as its keys typed where it lands would: the box takes the focus first, as a
// click gives it, so a refusal in it stays pending as a typed one does. The box takes what it
// takes as a copy, so a drag that would move the text leaves its source what was refused; a drop
// of which nothing went in is refused.
TEST(TextBox, ADropIsACopyOfWhatTheBoxTakes) {
  struct Case {
    const char* dropped;
    const char* shown;
    bool accepted;
  };
  // The box holds 5 beforehand. Of ab nothing passes the digit filter and the drop is refused; of
  // a1 the 1 goes in behind the 5, giving 51.
  for (const Case& c : {Case{"ab", "5", false}, Case{"a1", "51", true}, Case{"12", "512", true}}) {
    SCOPED_TRACE(c.dropped);
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new TextBox(&w);
    auto* other = new TextBox(&w);
    layout->addWidget(box);
    layout->addWidget(other);
    box->setFilter(digitsOnly);
    // With this on, taking the focus could select the 5 and let the drop replace it; the expected
    // 51 and 512 show that the dropped text is added to the value instead.
    box->setSelectAllOnFocus(true);
    box->setRefusalNotice([](QChar) {});
    box->setText(QStringLiteral("5"));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The focus starts in the other box, so the later hasFocus() check shows that the drop itself
    // moved it.
    other->setFocus(Qt::TabFocusReason);
    QMimeData data;
    data.setText(QString::fromUtf8(c.dropped));
    // Three pixels from the right edge lies beyond the short text, so the drop lands behind the 5.
    const QPoint at(box->width() - 3, box->height() / 2);
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    // Qt delivers a drop after an enter and a move, so the test sends them in that order. The
    // local variable enter hides the free function of that name inside this loop.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    // Shift held: the drag proposes a move.
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    // Makes sure the drag really proposes a move; otherwise the copy action checked below could
    // simply be the proposal left unchanged.
    ASSERT_EQ(drop.proposedAction(), Qt::MoveAction);
    QApplication::sendEvent(box, &drop);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(drop.isAccepted(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    }
    // Pending needs both a refused character and something taken with it: a1 qualifies, 12 has no
    // refusal, and ab had nothing taken. The 5 set by code does not count as typed.
    EXPECT_EQ(box->refusalPending(), std::strchr(c.dropped, 'a') && c.accepted) << "as typed after a click into the box";
  }
}

// A refused character is told to the screen, typed or pasted; what the filter takes is not.
TEST(TextBox, TellsTheRefusalNoticeOfARefusedCharacter) {
  for (const Way way : {Way::Typed, Way::Pasted}) {
    TextBox box;
    box.setFilter(digitsOnly);
    QString refused;
    box.setRefusalNotice([&](QChar c) { refused += c; });
    enter(box, QStringLiteral("12"), way);
    EXPECT_EQ(refused, QString()) << wayName(way);
    // The refused G does not stop the rest of the text: the 3 still goes in and makes 123.
    // Comparing the collected string with G also shows that the notice ran just once.
    enter(box, QStringLiteral("G3"), way);
    EXPECT_EQ(refused, QStringLiteral("G")) << wayName(way);
    EXPECT_EQ(box.text(), QStringLiteral("123")) << wayName(way);
  }
}

TEST(TextBox, KeyClassUpperCasesAndRefusesAsTheSheetsDo) {
  TextBox box;
  box.setKeyClass(3);  // blanks and letters
  box.setRefusalNotice([](QChar) {});
  // The letters arrive in lower case and are kept as capitals, while the 1 is dropped between
  // them, so ab1c becomes ABC.
  ui::typeText("ab1c", &box);
  EXPECT_EQ(box.text(), QStringLiteral("ABC"));
}

// Without a notice of its own a box says what it takes, typed, composed or pasted alike: the
// character refused, the box's name (else "この欄") and the words of its filter or class.
struct SaidCase {
  const char* name;
  // Called on the fresh box of the test, since the cases differ in how a box is restricted, by
  // filter or key class, and in whether it has a name.
  std::function<void(TextBox&)> setUp;
  const char* incoming;
  const char* said;
  bool pending;  // something was taken before or with the refused character: a value half-typed
};

class SaysWhatItTakes : public ::testing::TestWithParam<std::tuple<SaidCase, Way>> {};

TEST_P(SaysWhatItTakes, ARefusedCharacter) {
  const auto& [c, way] = GetParam();
  TextBox box;
  c.setUp(box);
  ui::ScriptedMessages boxes;
  // The expected message must be registered before the text goes in, because the box speaks during
  // enter(). For 1a the 1 was taken first, so the refusal stays pending; a lone x leaves nothing
  // half-typed.
  boxes.expect({ui::kConfirmTitle, QString::fromUtf8(c.said), ui::Icon::Exclamation, ui::Buttons::Ok});
  enter(box, QString::fromUtf8(c.incoming), way);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(box.refusalPending(), c.pending);
}

// The first two cases hand the box nothing but a predicate, so the words of the message follow
// from the characters it takes: digits alone give 数字, and a blank taken as well adds 空白. Only
// Named sets an accessible name, so the others fall back to この欄.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaysWhatItTakes,
    ::testing::Combine(
        ::testing::Values(
            SaidCase{"Digits", [](TextBox& b) { b.setFilter(digitsOnly); }, "1a", "「a」は入力できません。\nこの欄には数字を入力して下さい。", true},
            SaidCase{"Named", [](TextBox& b) {
                       b.setFilter([](QChar c) { return digitsOnly(c) || c == QLatin1Char(' '); });
                       b.setAccessibleName(QStringLiteral("階高"));
                     },
                     "3.", "「.」は入力できません。\n階高には数字・空白を入力して下さい。", true},
            SaidCase{"KeyClass", [](TextBox& b) { b.setKeyClass(9); }, "x", "「x」は入力できません。\nこの欄には「B」「F」「G」・空白を入力して下さい。", false},
            SaidCase{"DoubleByte", [](TextBox& b) { b.setKeyClass(0); }, "Ｇ", "「Ｇ」は入力できません。\nこの欄には半角文字を入力して下さい。", false}),
        ::testing::Values(Way::Typed, Way::Committed, Way::Pasted)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + wayName(std::get<1>(info.param)); });

// The refusal as the user sees it: a real box, titled "確認", naming the key and what to type.
TEST(TextBox, ARefusalIsARealBoxSayingWhatToType) {
  TextBox box;
  box.setFilter([](QChar c) { return digitsOnly(c) || c == QLatin1Char(' '); });
  box.setAccessibleName(QStringLiteral("階高"));
  QString title, text;
  // Must be set up before the typing, which does not get past the refusal until the modal box is
  // closed. The handler copies title and text while the box exists and closes it with accept();
  // the checks run afterwards.
  ui::answerNextModal([&](QWidget* w) {
    auto* shown = qobject_cast<QMessageBox*>(w);
    ASSERT_TRUE(shown);
    title = shown->windowTitle();
    text = shown->text();
    tests::saveScreenshot(*shown, QStringLiteral("refusal_box"));
    shown->accept();
  });
  ui::typeText(QStringLiteral("G"), &box);
  EXPECT_EQ(title, QStringLiteral("確認"));
  EXPECT_EQ(text, QStringLiteral("「G」は入力できません。\n階高には数字・空白を入力して下さい。"));
  EXPECT_EQ(box.text(), QString());
}

// A refusal stays pending while the value may be unfinished: until the user types on, enters
// the box again or goes on to another input; a button taking the focus (閉じる) keeps it.
TEST(TextBox, ARefusalStaysPendingUntilTheUserGoesOn) {
  QWidget w;
  auto* layout = new QVBoxLayout(&w);
  auto* box = new TextBox(&w);
  auto* other = new TextBox(&w);
  auto* button = new QPushButton(QStringLiteral("閉じる"), &w);
  // The casts give the braced list a single element type; with three different pointer types the
  // loop's list could not be deduced.
  for (QWidget* c : {static_cast<QWidget*>(box), static_cast<QWidget*>(other), static_cast<QWidget*>(button)}) layout->addWidget(c);
  box->setFilter(digitsOnly);
  box->setRefusalNotice([](QChar) {});
  w.show();
  w.activateWindow();
  // Keyboard focus goes to widgets of the active window, so the focus steps below mean nothing
  // until the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  box->setFocus(Qt::TabFocusReason);
  ui::typeText(QStringLiteral("1."), box);
  EXPECT_TRUE(box->refusalPending());
  ui::typeText(QStringLiteral("5"), box);
  EXPECT_FALSE(box->refusalPending()) << "typed on after the message";
  // The step before cleared the pending state, so a refused point is typed again to have something
  // for the button to keep. The same is done before the move to the other box.
  ui::typeText(QStringLiteral("."), box);
  button->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(box->refusalPending()) << "a button is no next value";
  box->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(box->refusalPending()) << "entered again";
  ui::typeText(QStringLiteral("."), box);
  other->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(box->refusalPending()) << "gone on to another value";
}

TEST(TextBox, PasteTakesTheFirstLineOnly) {
  TextBox box;
  enter(box, "一行目\r\n二行目", Way::Pasted);
  EXPECT_EQ(box.text(), QStringLiteral("一行目"));
}

TEST(TextBox, TextSetByCodeIsTakenAsItIsAndSignalsChanged) {
  TextBox box;
  box.setLimit(2, TextBox::Unit::SjisBytes);
  box.setFilter(digitsOnly);
  QSignalSpy changed(&box, &TextBox::changed);
  // Four full-width characters make 8 bytes against a limit of 2, and none is a digit, yet limit
  // and filter apply to the user's input only. The signal comes once for the whole text, not once
  // per character.
  box.setText(QStringLiteral("柱リスト"));
  EXPECT_EQ(box.text(), QStringLiteral("柱リスト"));
  EXPECT_EQ(changed.count(), 1);
}

// The leave check hangs on left(): a pop-up or another window taking the focus must not run it.
struct LeaveCase {
  Qt::FocusReason reason;
  bool fires;
};

TEST(TextBox, LeftIgnoresPopupsAndOtherWindows) {
  const LeaveCase cases[] = {
      {Qt::TabFocusReason, true},        {Qt::BacktabFocusReason, true}, {Qt::MouseFocusReason, true},
      {Qt::OtherFocusReason, true},      {Qt::ShortcutFocusReason, true},
      {Qt::PopupFocusReason, false},     {Qt::ActiveWindowFocusReason, false},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(int(c.reason));
    TextBox box;
    box.setDisplayFormat("0.0");
    box.setText("1");
    QSignalSpy left(&box, &TextBox::left);
    // The event is made by hand and sent straight to a box that was never shown, which lets the
    // test choose the exact focus reason without a real focus change.
    QFocusEvent out(QEvent::FocusOut, c.reason);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(left.count(), c.fires ? 1 : 0);
    // The display format is applied on the same leaves only.
    EXPECT_EQ(box.text(), c.fires ? QStringLiteral("1.0") : QStringLiteral("1"));
  }
}

TEST(TextBox, ARealPopupDoesNotCountAsLeavingButMovingOnDoes) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* first = new TextBox(&form);
  auto* second = new TextBox(&form);
  layout->addWidget(first);
  layout->addWidget(second);
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  first->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(first->hasFocus());
  QSignalSpy left(first, &TextBox::left);

  QMenu menu;
  menu.addAction(QStringLiteral("切り取り(&T)"));
  // popup() returns at once, where exec() would wait for the menu to close. The processEvents()
  // calls around close() let the focus changes of opening and closing arrive before the signals
  // are counted.
  menu.popup(first->mapToGlobal(QPoint(0, 0)));
  QApplication::processEvents();
  menu.close();
  QApplication::processEvents();
  EXPECT_EQ(left.count(), 0);

  second->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(left.count(), 1);
}

TEST(TextBox, SelectsEverythingOnEntryAlsoByMouse) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* first = new TextBox(&form);
  auto* second = new TextBox(&form);
  layout->addWidget(first);
  layout->addWidget(second);
  second->setSelectAllOnFocus(true);
  second->setText(QStringLiteral("梁基準"));
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Puts the focus elsewhere first, so that the click below is a true entry into the second box.
  first->setFocus(Qt::OtherFocusReason);

  // A click by itself sets the caret where it lands, here near the start, and drops a selection;
  // the whole text must still be selected once the button is released.
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(4, second->height() / 2));
  ASSERT_TRUE(second->hasFocus());
  EXPECT_EQ(second->selectedText(), QStringLiteral("梁基準"));

  first->setFocus(Qt::OtherFocusReason);
  second->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(second->selectedText(), QStringLiteral("梁基準"));
}

TEST(TextBox, FunctionKeysAreSignalled) {
  TextBox box;
  QSignalSpy keys(&box, &TextBox::functionKey);
  QTest::keyClick(&box, Qt::Key_F1);
  QTest::keyClick(&box, Qt::Key_F6);
  ASSERT_EQ(keys.count(), 2);
  // The signal's argument is the number of the function key, 1 for F1 and 6 for F6, not the Qt key
  // code.
  EXPECT_EQ(keys.at(0).at(0).toInt(), 1);
  EXPECT_EQ(keys.at(1).at(0).toInt(), 6);
}

TEST(NumberBox, ValueIsAbsentForEmptyOrNonNumericText) {
  ui::NumberBox box;
  // Without this the point in 12.5 would not count as input the box takes; the message below lists
  // 「.」 for the same reason.
  box.setDecimalAllowed(true);
  EXPECT_FALSE(box.value().has_value());
  ui::typeText("12.5", &box);
  ASSERT_TRUE(box.value().has_value());
  EXPECT_DOUBLE_EQ(*box.value(), 12.5);
  {
    ui::ScriptedMessages boxes;  // no minus without setNegativeAllowed, and it says what it takes
    boxes.expect({ui::kConfirmTitle, QStringLiteral("「-」は入力できません。\nこの欄には数字・「.」を入力して下さい。")});
    ui::typeText("-", &box);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(box.text(), QStringLiteral("12.5"));
  // Made of characters the box accepts but no number as a whole, so value() has to judge the
  // complete text and not rely on the filter.
  box.setText(QStringLiteral("1.2.3"));
  EXPECT_FALSE(box.value().has_value());
  box.setDisplayFormat("0.0");
  // A value set by code is written through the display format at once, without waiting for the box
  // to be left: 3 becomes 3.0. An absent value empties the box.
  box.setValue(3);
  EXPECT_EQ(box.text(), QStringLiteral("3.0"));
  box.setValue(std::nullopt);
  EXPECT_TRUE(box.text().isEmpty());
}

struct DateCase {
  const char* text;
  std::optional<QDate> date;
};

TEST(DateBox, ParsesTheUsualFormsOnly) {
  // 2023/02/29 and 2024/13/01 have the right form but name no day of the calendar, 2023 being no
  // leap year; 24/02/09 is refused although it could be read with a two-digit year.
  const DateCase cases[] = {
      {"2024/02/29", QDate(2024, 2, 29)}, {"2024/2/9", QDate(2024, 2, 9)}, {"20240209", QDate(2024, 2, 9)},
      {"2023/02/29", std::nullopt},       {"2024/13/01", std::nullopt},   {"24/02/09", std::nullopt},
      {"", std::nullopt},
  };
  for (const DateCase& c : cases) EXPECT_EQ(ui::DateBox::parse(QString::fromUtf8(c.text)), c.date) << c.text;
}

TEST(DateBox, AnImpossibleDateGoesBackToTheLastValidOneOnLeaving) {
  ui::DateBox box;
  box.setDate(QDate(2024, 4, 1));
  // The typed date has to replace the old one; without the selection it would be added to
  // 2024/04/01.
  box.selectAll();
  ui::typeText("2024/02/30", &box);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&box, &out);
  EXPECT_EQ(box.text(), QStringLiteral("2024/04/01"));
  EXPECT_EQ(box.date(), QDate(2024, 4, 1));

  box.selectAll();
  // A valid date typed without slashes is kept and rewritten with them on leaving, so 20250105
  // shows as 2025/01/05.
  ui::typeText("20250105", &box);
  QApplication::sendEvent(&box, &out);
  EXPECT_EQ(box.text(), QStringLiteral("2025/01/05"));
}

}  // namespace
