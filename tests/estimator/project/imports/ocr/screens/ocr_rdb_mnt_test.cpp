// OCR_RDB_MNT: the history over the current line, only row 5's kind taking input, and its three
// buttons; OCR_Convert driving it for a line of unlisted kind.
#include "estimator/project/imports/ocr/screens/ocr_rdb_mnt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <fstream>

#include "platform/text/cp932.h"
#include "tests/estimator/project/imports/ocr/ocr_fixture.h"
#include "tests/support/column_font_checks.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/window_fit.h"

namespace estimator::project::imports::ocr::screens {
namespace {

// Builds one full OCR line from a short text. The screen splits it into a two-character kind and
// 78 characters of data, so "B9F1   1" gives kind "B9" and data that starts with "F1   1".
std::u32string line80(const std::u32string& s) { return ocrLine(s); }

// Entry 0 is the line read just before the current one and entry 3 the oldest, the order in which
// rows 1 to 4 show them. The blank third entry covers a history line without a kind.
OcrHistory history() {
  return {line80(U"B9F1   1"), line80(U"B1F2  0102"), line80(U""), line80(U"A501")};
}

TEST(OcrRdbMnt, ShowsTheLinesAndFits) {
  // The lower-case "b9" is not a listed kind, although "B9" is.
  OCR_RDB_MNT screen(line80(U"b9F3   2                                   データ"), history());
  screen.show();
  QApplication::processEvents();
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("OCRｺﾝﾊﾞｰﾄ"));
  // The lines read before, newest first: the one just before the current line at the top, the
  // one four lines before it in row 4.
  EXPECT_EQ(screen.kindBox[0]->text(), QStringLiteral("B9"));
  // The kind has been cut off the front: 80 characters less 2 leave the 78 checked next, trailing
  // blanks included.
  EXPECT_EQ(screen.dataBox[0]->text().left(6), QStringLiteral("F1   1"));
  EXPECT_EQ(screen.dataBox[0]->text().size(), 78);
  EXPECT_EQ(screen.kindBox[1]->text(), QStringLiteral("B1"));
  EXPECT_EQ(screen.kindBox[2]->text().trimmed(), QString());
  EXPECT_EQ(screen.kindBox[3]->text(), QStringLiteral("A5"));
  EXPECT_EQ(screen.kindBox[4]->text(), QStringLiteral("b9"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(screen.kindBox[std::size_t(i)]->isReadOnly());
    EXPECT_TRUE(screen.dataBox[std::size_t(i)]->isReadOnly());
  }
  EXPECT_FALSE(screen.kindBox[4]->isReadOnly());
  EXPECT_TRUE(screen.dataBox[4]->isReadOnly());
  // The wrong kind is already selected, so typing replaces it.
  EXPECT_EQ(screen.kindBox[4]->selectedText(), QStringLiteral("b9"));
  // font() tells what was asked for and QFontInfo what the system really supplied; either one
  // being fixed pitch is enough.
  EXPECT_TRUE(screen.dataBox[4]->font().fixedPitch() || QFontInfo(screen.dataBox[4]->font()).fixedPitch());
  for (std::size_t i = 0; i < 5; ++i) {
    tests::expectColumnFont(screen.kindBox[i]->font(), "kind " + std::to_string(i + 1));
    tests::expectColumnFont(screen.dataBox[i]->font(), "data " + std::to_string(i + 1));
  }
  EXPECT_EQ(screen.notice->text(), QStringLiteral("データ区分に誤りがあります。正しいデータ区分をセットして下さい。"));
  EXPECT_TRUE(screen.windowFlags() & Qt::WindowStaysOnTopHint);
  tests::expectWindowFits(screen, "OCR_RDB_MNT");
  tests::saveScreenshot(screen, QStringLiteral("OCR_RDB_MNT"));
}

TEST(OcrRdbMnt, TheThreeButtons) {
  // Kept unchanged so that the skip case below can compare line() with it.
  const std::u32string current = line80(U"b9F3   2");
  {
    OCR_RDB_MNT screen(current, history());
    screen.show();
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("OCR入力"), QStringLiteral("ﾃﾞｰﾀ区分に誤りがあります。"), ui::Icon::Exclamation});
    screen.OK_Click();  // "b9" is no kind
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(screen.isVisible());
    // The refusal left the screen open, so the same screen takes the repaired kind. line() then
    // joins the kind box to the unchanged data: "B9" and "F3   2" make "B9F3   2".
    screen.kindBox[4]->setText(QStringLiteral("B9"));
    screen.OK_Click();
    EXPECT_EQ(screen.choice(), Correction::Convert);
    EXPECT_EQ(screen.line(), line80(U"B9F3   2"));
    EXPECT_FALSE(screen.isVisible());
  }
  {
    OCR_RDB_MNT screen(current, history());
    screen.show();
    ui::ScriptedMessages boxes;
    // Two questions for two clicks: Cancel must keep the screen open, and only the Ok to the
    // second one closes it with Skip.
    boxes.expect({QStringLiteral("OCR入力"), QStringLiteral("この行はデータ出力しません。よろしいですか。"), ui::Icon::Exclamation,
                  ui::Buttons::OkCancel},
                 ui::Answer::Cancel);
    boxes.expect({QStringLiteral("OCR入力"), QStringLiteral("この行はデータ出力しません。")}, ui::Answer::Ok);
    screen.CANCEL_Click();
    EXPECT_TRUE(screen.isVisible());
    screen.CANCEL_Click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(screen.choice(), Correction::Skip);
    // A skipped line comes back as it was read, still with "b9".
    EXPECT_EQ(screen.line(), current);
  }
  {
    OCR_RDB_MNT screen(current, history());
    screen.show();
    ui::ScriptedMessages boxes;
    // The same pattern for ending the whole input: No stays on the screen, Yes leaves with End.
    boxes.expect({QStringLiteral("OCR入力"), QStringLiteral("ﾃﾞｰﾀは保存されませんがよろしいですか。"), ui::Icon::Exclamation,
                  ui::Buttons::YesNo},
                 ui::Answer::No);
    boxes.expect({QStringLiteral("OCR入力"), QStringLiteral("OCR入力を終了します。")}, ui::Answer::Yes);
    screen.OCR_CANCEL_Click();
    EXPECT_TRUE(screen.isVisible());
    screen.OCR_CANCEL_Click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(screen.choice(), Correction::End);
  }
}

// It opens in the middle of the display, wherever the window it was opened from stands.
TEST(OcrRdbMnt, OpensCentredOnTheDisplay) {
  QWidget owner;
  owner.setGeometry(0, 0, 240, 160);
  owner.show();
  QPoint centre, display;
  // Has to be set up before correct(), which does not return until the screen is closed. The
  // positions are taken inside the callback because the screen is only standing then.
  ui::answerNextModalOf<OCR_RDB_MNT>([&](OCR_RDB_MNT* screen) {
    centre = screen->geometry().center();
    display = screen->screen()->availableGeometry().center();
    screen->reject();
  });
  std::u32string line = line80(U"b9F3   2");
  // Leaving through reject(), with none of the three buttons pressed, counts as Skip.
  EXPECT_EQ(OCR_RDB_MNT::correct(line, history(), &owner), Correction::Skip);
  // The window with its title bar is what stands in the middle.
  EXPECT_LE((centre - display).manhattanLength(), ui::kWindowFrameAllowanceY) << centre.x() << "," << centre.y();
}

TEST(OcrConvert, AnUnlistedKindIsRepairedOnTheScreen) {
  tests::OcrDb t;
  const auto file = t.dir / "ocr.txt";
  {
    std::ofstream out(file, std::ios::binary);
    // Binary mode keeps the CR LF pairs as written on every platform. Only the second of the three
    // lines has an unlisted kind.
    out << "B9F1\r\nb9F2\r\nB9F3\r\n";
  }
  // The progress window is modal too: wait for the correction screen itself.
  QTimer poll;
  int shown = 0;
  // OCR_Convert blocks this thread, so the repair has to come from a timer that fires in the
  // screen's own event loop. The poll passes over every window that is not a visible OCR_RDB_MNT.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* screen = qobject_cast<OCR_RDB_MNT*>(w); screen && screen->isVisible()) {
        ++shown;
        screen->kindBox[4]->setText(QStringLiteral("B9"));
        screen->OK->click();
      }
  });
  poll.start(10);
  const OcrOutcome r = OCR_Convert(t.db, file);
  poll.stop();
  ASSERT_EQ(r.end, OcrEnd::Finished) << r.message;
  // One appearance for three lines: the listed kinds on either side went through without a
  // question.
  EXPECT_EQ(shown, 1);
  const auto rows = t.db.query("SELECT 記号 FROM 基礎拾い ORDER BY キー");
  ASSERT_EQ(rows.size(), 3u);
  // The second row is the repaired line, stored in its place between the other two, with its mark
  // padded to four characters.
  EXPECT_EQ(rows[1].text("記号"), "F2  ");
}

}  // namespace
}  // namespace estimator::project::imports::ocr::screens
