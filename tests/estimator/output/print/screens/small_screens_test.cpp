// The small screens of the print framework: the screen colours, the unit-weight mismatch list,
// the page range, the print order and the printing progress.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QPointer>

#include "estimator/output/print/screens/frm_bgcolor.h"
#include "estimator/output/print/screens/frm_tanjyu_print.h"
#include "estimator/output/print/screens/print_dialogs.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/output/print/print_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::output::print::screens {
namespace {

// --- Frm_BgColor --------------------------------------------------------------------------------

using BgColour = tests::print::PrintProject;

// Cancelling is not a no-op: the texts read at the start are written back. 緑 survives as it stood,
// though it was shown as the button face, and the palette click on item 0 leaves no trace.
TEST_F(BgColour, CancelWritesBackTheEightTextsReadEvenWhenNotColours) {
  guide.Guide_Write("画面", "配色01", "&HC0C0FF");
  guide.Guide_Write("画面", "配色03", "緑");
  Frm_BgColor dialog(guide);
  EXPECT_EQ(dialog.sampleColour(0), 0xC0C0FFu);
  EXPECT_EQ(dialog.sampleColour(2), 0x8000000Fu) << "not a colour: the button face";
  dialog.chooseItem(0);
  dialog.clickPalette(3);
  dialog.show();
  tests::saveScreenshot(dialog, "Frm_BgColor");
  dialog.cancel();
  EXPECT_EQ(guide.Guide_Read("画面", "配色01"), "&HC0C0FF");
  EXPECT_EQ(guide.Guide_Read("画面", "配色03"), "緑");
  EXPECT_EQ(guide.Guide_Read("画面", "配色05"), "&H8000000F") << "a missing key is written as read";
}

TEST_F(BgColour, PaletteFourteenOnSeqConfirmsAsC0C0C0) {
  Frm_BgColor dialog(guide);
  // Items count from 0 and the keys from 01, so item 7 is 配色08 and its untouched neighbour, item
  // 6, is 配色07.
  dialog.chooseItem(7);
  dialog.clickPalette(14);
  EXPECT_EQ(dialog.sampleColour(7), 0xC0C0C0u);
  EXPECT_EQ(dialog.sampleColour(6), 0x8000000Fu) << "only the chosen item's samples";
  dialog.confirm();
  EXPECT_EQ(guide.Guide_Read("画面", "配色08"), "&HC0C0C0");
  EXPECT_EQ(guide.Guide_Read("画面", "配色07"), "&H8000000F");
}

struct ResetCase {
  ui::Answer answer;
  const char* listBackground;  // 配色03 after confirming
};

// Runs the reset once per answer: No leaves the stored &HFF in place, Yes puts the default
// &H8000000F there. The stored colour differs from the default, so the two outcomes can't be mixed
// up.
class BgColourReset : public tests::print::PrintProject, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(BgColourReset, AsksThenPaintsTheDefaults) {
  guide.Guide_Write("画面", "配色03", "&HFF");
  Frm_BgColor dialog(guide);
  ui::ScriptedMessages boxes;
  boxes.expect({QStringLiteral("初期設定色変更　確認画面"), QStringLiteral("初期設定色へ戻しますが、宜しいですか？"),
                ui::Icon::Exclamation, ui::Buttons::YesNo},
               GetParam().answer);
  dialog.reset();
  dialog.confirm();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(guide.Guide_Read("画面", "配色03"), GetParam().listBackground);
}

INSTANTIATE_TEST_SUITE_P(Cases, BgColourReset,
                         ::testing::Values(ResetCase{ui::Answer::No, "&HFF"}, ResetCase{ui::Answer::Yes, "&H8000000F"}));

// Both directions of the text form: 0xFF becomes &HFF without padding, and reading takes a
// lower-case prefix and digits as well as plain decimal. A prefix with no digits is refused.
TEST(BgColourText, HexadecimalWithoutLeadingZeros) {
  EXPECT_EQ(colourText(0xC0FFC0), "&HC0FFC0");
  EXPECT_EQ(colourText(0xFF), "&HFF");
  unsigned c = 0;
  EXPECT_TRUE(colourFromText("&hc0c0c0", c));
  EXPECT_EQ(c, 0xC0C0C0u);
  EXPECT_TRUE(colourFromText("255", c));
  EXPECT_EQ(c, 255u);
  EXPECT_FALSE(colourFromText("&H", c));
  EXPECT_FALSE(colourFromText("緑", c));
}

TEST_F(BgColour, AFailedWriteKeepsTheDialogOpen) {
  // The folder does not exist, so the write fails; the message then has to leave the dialog
  // visible, so the user's choice is not lost.
  const shell::guide::GuideSettings nowhere("/nonexistent-folder/VODIRIDA.ini");
  Frm_BgColor dialog(nowhere);
  dialog.show();
  ui::ScriptedMessages boxes;
  boxes.expect({ui::kConfirmTitle, QStringLiteral("ＩＮＩファイルへの書込みに失敗しました．"), ui::Icon::Critical});
  dialog.confirm();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialog.isVisible());
}

// --- Frm_Tanjyu_Print -----------------------------------------------------------------------------

class UnitWeightScreen : public tests::print::PrintProject {
 protected:
  // Storey 2 is 1 vertically and 2 horizontally, and storey 3 has a blank horizontal name, so the
  // name in a list shows which column was used.
  void SetUp() override {
    PrintProject::SetUp();
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, 'F', 'F'), (2, '1', '2'), (3, '2', '  ')");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('A', 'SD295')");
    db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (85, '外構柱')");
    // Records calls as code:flag, so closing the list can be checked as the single entry "ZZ:0".
    ctx.BtnEnabledCTL = [this](const std::string& code, int flag) { buttons.push_back(code + ":" + std::to_string(flag)); };
  }
  // Adds n rows with keys 1 to n, alike apart from the key, so a page can be filled to an exact
  // length. They use element 6 and storey 2.
  void rows(int n, double quantity = 1234.5) {
    for (int k = 1; k <= n; ++k)
      db.exec("INSERT INTO 単重アンマッチ (キー, 部位コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径, 数量) "
              "VALUES (?, 6, 2, 0, 'A', 13, ?)",
              {platform::db::val(k), platform::db::val(quantity)});
  }
  static std::string at(const ListLine& line, int column) {
    for (const ListText& t : line)
      if (t.column == column) return t.text;
    return "<none>";
  }
  estimator::project::ScreenLocks locks{db, "admin", prompt};
  estimator::project::screens::ScreenContext ctx{db, locks, nullptr};
  std::vector<std::string> buttons;
};

TEST_F(UnitWeightScreen, AnExactlyFullPageIsFollowedByAnEmptyOne) {
  // A page holds the lines from the first list line up to the limit; filling exactly that many
  // makes the list stop at its limit without having seen the end of the rows. So page 2 comes out
  // empty, and only then is the last page known.
  const int perPage = Frm_Tanjyu_Print::lineLimit() - UnitWeightList::kFirstLine;
  rows(perPage);
  // Made with new because the screen is deleted when it closes; the QPointer turns null when that
  // happens and shows it without touching freed memory.
  auto* screen = new Frm_Tanjyu_Print(ctx, names);
  QPointer<Frm_Tanjyu_Print> alive(screen);
  ASSERT_TRUE(screen->load());
  screen->show();
  ASSERT_EQ(static_cast<int>(screen->lines().size()), perPage);
  EXPECT_FALSE(screen->lastPageReached()) << "the page stopped at its limit";
  const ListLine& first = screen->lines().front();
  EXPECT_EQ(at(first, 8), "柱");
  EXPECT_EQ(at(first, 17), "1") << "a vertical element: the vertical storey name";
  EXPECT_EQ(at(first, 25), "普通鉄筋");
  EXPECT_EQ(at(first, 39), "A");
  EXPECT_EQ(at(first, 42), "SD295");
  EXPECT_EQ(at(first, 49), "13");
  EXPECT_EQ(at(first, 53), "   1234.50");
  tests::saveScreenshot(*screen, "Frm_Tanjyu_Print");
  screen->nextPage();
  EXPECT_TRUE(screen->lines().empty());
  EXPECT_TRUE(screen->lastPageReached());
  EXPECT_EQ(screen->pageNumber(), 2);
  screen->nextPage();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull()) << "the next press after the last page closes the list";
  EXPECT_EQ(buttons, (std::vector<std::string>{"ZZ:0"}));
}

TEST_F(UnitWeightScreen, NamesOfExteriorElementsBarTypesAndHorizontalStoreys) {
  db.exec("INSERT INTO 単重アンマッチ (キー, 部位コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径, 数量) VALUES "
          "(1, 85, 2, 4, 'Z', 10, 2), (2, 9, 3, 3, 'A', 19, 0.5), (3, 86, 1, 1, ' ', 22, 1)");
  // Three rows end before the line limit, so one call reaches the last page, unlike the exactly
  // full page above.
  UnitWeightList list(db, names, 62);
  const auto lines = list.nextPage();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(at(lines[0], 8), "外構柱");
  EXPECT_EQ(at(lines[0], 25), "") << "bar type 4 has no name";
  EXPECT_EQ(at(lines[0], 42), " ") << "no material row: a blank name";
  EXPECT_EQ(at(lines[1], 17), "2") << "a horizontal element, blank horizontal name: the vertical name";
  EXPECT_EQ(at(lines[1], 25), "ネジ鉄筋");
  EXPECT_EQ(at(lines[1], 53), "      0.50");
  EXPECT_EQ(at(lines[2], 8), "") << "code 86 has no exterior name";
  EXPECT_TRUE(list.lastPageReached());
}

// The cases separate decimal rounding from binary: 2.675 and 1.005 are stored slightly below their
// decimal value and would print as 2.67 and 1.00, and 0.125 is an exact tie that half-to-even
// would turn into 0.12.
TEST_F(UnitWeightScreen, QuantitiesRoundHalfUpOnTheirDecimalValue) {
  const std::vector<std::pair<double, std::string>> cases = {
      {2.675, "      2.68"}, {0.125, "      0.13"}, {1.005, "      1.01"}, {1234.5, "   1234.50"}, {0, "      0.00"}, {0.004, "      0.00"}};
  for (std::size_t k = 0; k < cases.size(); ++k)
    db.exec("INSERT INTO 単重アンマッチ (キー, 部位コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径, 数量) VALUES (?, 6, 2, 0, 'A', 13, ?)",
            {platform::db::val(static_cast<int>(k + 1)), platform::db::val(cases[k].first)});
  UnitWeightList list(db, names, 62);
  const auto lines = list.nextPage();
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(at(lines[k], 53), cases[k].second) << cases[k].first;
}

// The fixture has storeys 1 to 3, so the row moved to storey 9 is missing from the page and raises
// the conflict flag. hasRows() is true all the same: the table does hold rows.
TEST_F(UnitWeightScreen, AStoreyBeyondTheStoreyTableIsAConflict) {
  rows(2);
  db.exec("UPDATE 単重アンマッチ SET 階コード = 9 WHERE キー = 2");
  UnitWeightList list(db, names, 62);
  const auto lines = list.nextPage();
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(list.conflict());
  EXPECT_TRUE(UnitWeightList::hasRows(db));
}

// --- Frm_PageSelect, Frm_PrintNo, Frm_ActProgress ------------------------------------------------

TEST(PageSelect, ARangeGivenBackwardsPrintsInOrder) {
  PrintState s;
  s.fromPage = 1;
  s.toPage = 12;
  int setups = 0;
  // The callback stands for the printer setup: it gives false on the first call and true on the
  // second, so the first confirm() must leave the request cancelled and the second must go
  // through. The flag is true as soon as the dialog exists, so the request counts as cancelled
  // until a confirm succeeds.
  Frm_PageSelect d(s, [&](QWidget*) { return ++setups == 2; }, PagesOf::Report);
  EXPECT_TRUE(s.pageSelectCancelled);
  EXPECT_FALSE(d.Pstart->isEnabled());
  d.Pstart->setValue(9);
  EXPECT_TRUE(d.Option1[1]->isChecked()) << "a change selects 範囲指定";
  d.Pend->setValue(3);
  d.show();
  tests::saveScreenshot(d, "Frm_PageSelect");
  d.confirm();
  EXPECT_TRUE(s.pageSelectCancelled) << "the printer setup was cancelled: the dialog stays";
  d.confirm();
  EXPECT_FALSE(s.pageSelectCancelled);
  EXPECT_EQ(s.fromPage, 3);
  EXPECT_EQ(s.toPage, 9);
}

TEST(PageSelect, AllKeepsTheCallersRangeAndABatchEndsAtItsPageCount) {
  PrintState s;
  s.batch = 1;
  s.fromPage = 1;
  s.toPage = 4;
  s.batchPageCount = 30;
  // The end box shows the batch's 30 pages, not the caller's 4, yet confirming without touching
  // the boxes leaves the range at 1 to 4.
  Frm_PageSelect d(s, {}, PagesOf::Batch);
  EXPECT_EQ(d.Pend->value(), 30);
  d.confirm();
  EXPECT_EQ(s.fromPage, 1);
  EXPECT_EQ(s.toPage, 4);
}

TEST(PrintNo, RowsInTheDefaultOrderMovedUpAndDown) {
  PrintState s;
  // 99 is a marker: it must still be there after reject() and be gone after confirm().
  s.printOrder = {99};
  std::array<bool, kReportCount> ticked{};
  for (int c : {6, 11, 20, 24}) ticked[c] = true;
  Frm_PrintNo d(s, ticked);
  EXPECT_EQ(d.codes(), (std::vector<int>{6, 24, 11, 20}));
  EXPECT_EQ(d.SS->item(3, 0)->text(), "部位別集計表（定尺）");
  d.SS->setCurrentCell(0, 0);
  d.moveUp();
  EXPECT_EQ(d.codes(), (std::vector<int>{6, 24, 11, 20})) << "↑ on the first row";
  d.moveDown();
  EXPECT_EQ(d.codes(), (std::vector<int>{24, 6, 11, 20}));
  EXPECT_EQ(d.SS->currentRow(), 1) << "the moved row stays the active one";
  d.SS->setCurrentCell(3, 0);
  d.moveDown();
  EXPECT_EQ(d.codes(), (std::vector<int>{24, 6, 11, 20})) << "↓ on the last row";
  d.show();
  tests::saveScreenshot(d, "Frm_PrintNo");
  d.reject();
  EXPECT_EQ(s.printOrder, (std::vector<int>{99})) << "cancel keeps the old order";
  // reject() leaves the rows as they were moved, so the later confirm() stores that same order,
  // with 5 as the first page number.
  d.imNumber1->setValue(5);
  d.confirm();
  EXPECT_EQ(s.printOrder, (std::vector<int>{24, 6, 11, 20}));
  EXPECT_EQ(s.firstPageNo, 5);
}

TEST(ActProgress, StopAsksAndSetsTheCancelFlag) {
  PrintState s;
  Frm_ActProgress p(s);
  EXPECT_TRUE(p.windowFlags() & Qt::WindowStaysOnTopHint) << "above the frame's screens";
  QStringList scale;
  auto* gauge = p.findChild<QFrame*>(QStringLiteral("Picture1"));
  ASSERT_NE(gauge, nullptr) << "the bar in its frame, over its scale";
  for (QLabel* l : gauge->findChildren<QLabel*>()) scale << l->text();
  EXPECT_EQ(scale, (QStringList{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100 %"}));
  bool passed = false;
  // A zero timer runs when events are next processed; nothing else does so here, so `passed` can
  // become true only inside M_Start.
  QTimer::singleShot(0, [&] { passed = true; });
  p.M_Start(QStringLiteral("部位別集計表　印刷中"), 3, true);
  EXPECT_TRUE(passed) << "M_Start lets pending events through";
  p.page(2);
  EXPECT_EQ(p.bar->value(), 2);
  p.page(7);
  EXPECT_EQ(p.bar->value(), 2) << "beyond the maximum: unchanged";
  p.show();
  tests::saveScreenshot(p, "Frm_ActProgress");
  // Each answer in turn: the flag and the button follow the last one, whatever they were.
  const struct {
    ui::Answer answer;
    bool cancel;
  } answers[] = {{ui::Answer::No, false}, {ui::Answer::Yes, true}, {ui::Answer::No, false}, {ui::Answer::Yes, true}};
  // stop() is called directly, so the question comes again even while the button is disabled after
  // a Yes; a No then has to clear the flag and enable the button.
  for (const auto& a : answers) {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("処理を中止しますか"), ui::Icon::None, ui::Buttons::YesNo}, a.answer);
    p.stop();
    EXPECT_EQ(s.cancel, a.cancel);
    EXPECT_EQ(p.stopButton->isEnabled(), !a.cancel);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

}  // namespace
}  // namespace estimator::output::print::screens
