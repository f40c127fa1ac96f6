/*
 * Drives a real frame window with small screens and checks how the two work together:
 * registration, menus, shortcuts, window arrangement and closing. The screens write their life
 * cycle into a log owned by the fixture, which lets a test check the order of the calls. Closed
 * screens are deleted through posted events, so a test flushes these before it asks whether a
 * screen is still loaded.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "ui/frame/edit_screen.h"
#include "ui/frame/mdi_frame.h"
#include "ui/frame/screen.h"
#include "ui/testing/scripted_messages.h"

namespace {

// A screen that records its life cycle and can refuse to close or fail to load.
class TestScreen : public ui::Screen {
 public:
  // The log belongs to the fixture and must outlive the screen, which keeps only the pointer.
  TestScreen(const QString& name, std::vector<std::string>* log, bool failLoad = false)
      : ui::Screen(name), log_(log), failLoad_(failLoad) {
    setWindowTitle(name);
    auto* layout = new QVBoxLayout(this);
    edit = new QLineEdit(this);
    layout->addWidget(edit);
  }
  bool refuseClose = false;
  QLineEdit* edit;

 protected:
  bool onLoad() override {
    log_->push_back(formName().toStdString() + " load");
    return !failLoad_;
  }
  bool queryClose(CloseReason r) override {
    // The reason is logged as its number: the tests see 1 for a close from code and 2 for one that
    // comes from the frame.
    log_->push_back(formName().toStdString() + " query " + std::to_string(int(r)));
    return !refuseClose;
  }
  void onUnload() override { log_->push_back(formName().toStdString() + " unload"); }
  void onActivate() override { log_->push_back(formName().toStdString() + " activate"); }

 private:
  std::vector<std::string>* log_;
  bool failLoad_;
};

// deleteLater only takes effect when its event is delivered, and a test body runs no event loop of
// its own that would do so. Without this call a closed screen could still be found as loaded.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Hidden menus are left out, since a frame menu may stay on the bar while a screen's menus stand
// in for it.
QStringList menuTitles(QMenuBar* bar) {
  QStringList out;
  for (QAction* a : bar->actions())
    if (a->isVisible()) out << a->text();
  return out;
}

class MdiFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.resize(1000, 700);
    frame.addFrameMenu(QStringLiteral("ﾌｧｲﾙ(&F)"), "mnu_file");
    frame.addFrameMenu(QStringLiteral("ﾘｽﾄ(&L)"), "mnu_LIST");
    frame.show();
    QApplication::setActiveWindow(&frame);
    // Activation is asynchronous on most platforms, and the focus and shortcut tests mean nothing
    // before the frame is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  }
  // Adds the screen to the frame before displaying it, then returns it for the test to drive. The
  // pointer is not to be used once the screen has closed and flushDeletes has run.
  TestScreen* open(const QString& name, bool failLoad = false) {
    auto* s = new TestScreen(name, &log, failLoad);
    frame.addScreen(s);
    s->display();
    return s;
  }
  // Declared before the frame so that it is destroyed after it; screens that go down with the
  // frame still have a log to write to.
  std::vector<std::string> log;
  ui::MdiFrame frame;
};

TEST_F(MdiFrameTest, ScreensStayRegisteredWhileHiddenAndLeaveWhenClosed) {
  TestScreen* list = open("Frm_L1");
  TestScreen* print = open("Frm_Print");
  // Hiding keeps the screen registered and counted, but the frame must fall back to the other
  // screen as the active one.
  print->hideKeepLoaded();
  EXPECT_TRUE(frame.screens().isLoaded("frm_print"));
  EXPECT_EQ(frame.screens().count(), 2);
  EXPECT_EQ(frame.activeScreen(), list) << "the hidden screen is no longer the one worked in";

  EXPECT_TRUE(print->requestClose(ui::Screen::CloseReason::Code));
  flushDeletes();
  EXPECT_FALSE(frame.screens().isLoaded("Frm_Print"));
  // A refused close logs its query but no unload, and the screen stays registered.
  list->refuseClose = true;
  EXPECT_FALSE(list->requestClose());
  flushDeletes();
  EXPECT_TRUE(frame.screens().isLoaded("FRM_L1"));
  // Activations are filtered out, so the comparison covers only loading, asking and unloading.
  std::vector<std::string> lifeCycle;
  for (const std::string& e : log)
    if (e.find("activate") == std::string::npos) lifeCycle.push_back(e);
  EXPECT_EQ(lifeCycle, (std::vector<std::string>{"Frm_L1 load", "Frm_Print load", "Frm_Print query 1",
                                                 "Frm_Print unload", "Frm_L1 query 1"}));
}

// A window larger than the frame is not cut off: the work area scrolls to it.
TEST_F(MdiFrameTest, AScreenLargerThanTheFrameCanBeScrolledTo) {
  TestScreen* big = open("Frm_L3_H2");
  // The minimum size alone is larger than the 1000 by 700 frame, so the window cannot be shrunk to
  // fit and the area has to scroll.
  big->setMinimumSize(1600, 1200);
  QMdiSubWindow* sub = frame.area()->subWindowList().front();
  sub->resize(1700, 1300);
  QApplication::processEvents();
  QScrollBar* across = frame.area()->horizontalScrollBar();
  QScrollBar* down = frame.area()->verticalScrollBar();
  EXPECT_TRUE(across->isVisible());
  EXPECT_TRUE(down->isVisible());
  EXPECT_GT(across->maximum(), 0);
  EXPECT_GT(down->maximum(), 0);
}

// The screen whose onLoad returned false is still open, but it may not save, as that could write
// back data it never read. The other screen is not affected.
TEST_F(MdiFrameTest, AFailedLoadBlocksSaving) {
  TestScreen* ok = open("Frm_K1");
  TestScreen* bad = open("Frm_K2", true);
  EXPECT_TRUE(ok->canSave());
  EXPECT_TRUE(bad->loadFailed());
  EXPECT_FALSE(bad->canSave());
}

TEST_F(MdiFrameTest, TheActiveChildsMenusReplaceTheFramesAndTheWindowMenuStays) {
  TestScreen* sheet = open("Frm_C9");
  sheet->addMenu(QStringLiteral("編集(&E)"));
  sheet->addMenu(QStringLiteral("拾い(&H)"));
  // This screen has no menus of its own, so the frame's menus show while it is active.
  TestScreen* plain = open("Frm_K1");
  EXPECT_EQ(menuTitles(frame.menuBar()), (QStringList{"ﾌｧｲﾙ(&F)", "ﾘｽﾄ(&L)", "ｳｨﾝﾄﾞｳ(&W)"}));
  sheet->display();
  EXPECT_EQ(frame.activeScreen(), sheet);
  EXPECT_EQ(menuTitles(frame.menuBar()), (QStringList{"編集(&E)", "拾い(&H)", "ｳｨﾝﾄﾞｳ(&W)"}));
  plain->display();
  EXPECT_EQ(menuTitles(frame.menuBar()), (QStringList{"ﾌｧｲﾙ(&F)", "ﾘｽﾄ(&L)", "ｳｨﾝﾄﾞｳ(&W)"}));
  // The screen is closed while its own menus are on the bar; the frame's must come back and no
  // title of the closed screen may remain.
  sheet->display();
  EXPECT_TRUE(sheet->requestClose());
  flushDeletes();
  EXPECT_EQ(menuTitles(frame.menuBar()), (QStringList{"ﾌｧｲﾙ(&F)", "ﾘｽﾄ(&L)", "ｳｨﾝﾄﾞｳ(&W)"}));
}

TEST_F(MdiFrameTest, ShortcutsOfAChildActOnlyWhileTheFocusIsInIt) {
  TestScreen* a = open("Frm_G1");
  TestScreen* b = open("Frm_C1");
  int hitsA = 0, hitsB = 0;
  // Both screens get the same key. If the shortcuts reached across the whole window, Qt would find
  // F7 ambiguous and trigger neither action.
  for (auto [screen, hits] : {std::pair{a, &hitsA}, std::pair{b, &hitsB}}) {
    QMenu* edit = screen->addMenu(QStringLiteral("編集(&E)"));
    // A key the text box leaves alone (Ctrl+C would copy its text, as it should).
    QAction* copy = edit->addAction(QStringLiteral("ｸﾘｱ"));
    copy->setShortcut(QKeySequence(Qt::Key_F7));
    screen->addScreenAction(copy);
    // The lambda copies the pointer, not the counter, so the hits land in the variables outside
    // the loop.
    QObject::connect(copy, &QAction::triggered, [hits] { ++*hits; });
  }
  a->display();
  a->edit->setFocus();
  ASSERT_TRUE(a->edit->hasFocus());
  QTest::keyClick(a->edit, Qt::Key_F7);
  b->display();
  b->edit->setFocus();
  ASSERT_TRUE(b->edit->hasFocus());
  QTest::keyClick(b->edit, Qt::Key_F7);
  QTest::keyClick(b->edit, Qt::Key_F7);
  // One press in the first screen and two in the second give unequal counts, so a key that reached
  // the wrong screen would show.
  EXPECT_EQ(hitsA, 1);
  EXPECT_EQ(hitsB, 2);
}

TEST_F(MdiFrameTest, WindowMenuListsTheShownChildrenAndArranges) {
  open("Frm_L1");
  TestScreen* hidden = open("Frm_L2");
  TestScreen* last = open("Frm_L3");
  hidden->hideKeepLoaded();
  last->display();
  // Emitting the signal brings the list up to date without opening the menu, which would wait for
  // input.
  emit frame.windowMenu()->aboutToShow();
  QStringList entries;
  QString ticked;
  for (QAction* a : frame.windowMenu()->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    entries << a->text();
    if (a->isChecked()) ticked = a->text();
  }
  // The numbers are given to shown windows only: Frm_L2 is hidden, so Frm_L3 becomes 2.
  EXPECT_EQ(entries, (QStringList{"上下に並べて表示(&O)", "左右に並べて表示(&V)", "重ねて表示(&C)", "&1 Frm_L1", "&2 Frm_L3"}));
  EXPECT_EQ(ticked, QStringLiteral("&2 Frm_L3"));

  const QRect view = frame.area()->viewport()->rect();
  ASSERT_TRUE(frame.actions().trigger("mnu_UDTILE"));
  QList<QRect> g;
  // Creation order keeps g[0] as Frm_L1 and g[1] as Frm_L3, whichever of them is active or on top.
  for (QMdiSubWindow* s : frame.area()->subWindowList(QMdiArea::CreationOrder))
    if (!s->isHidden()) g << s->geometry();
  ASSERT_EQ(g.size(), 2);
  // Two windows share the height, each taking the full width; the other command below splits the
  // width instead.
  EXPECT_EQ(g[0], QRect(0, 0, view.width(), view.height() / 2));
  EXPECT_EQ(g[1].top(), view.height() / 2);
  EXPECT_EQ(g[1].width(), view.width());

  ASSERT_TRUE(frame.actions().trigger("mnu_LRTILE"));
  g.clear();
  for (QMdiSubWindow* s : frame.area()->subWindowList(QMdiArea::CreationOrder))
    if (!s->isHidden()) g << s->geometry();
  EXPECT_EQ(g[0], QRect(0, 0, view.width() / 2, view.height()));
  EXPECT_EQ(g[1].left(), view.width() / 2);
}

TEST_F(MdiFrameTest, ClosingIsRefusedWhileScreensAreOpen) {
  frame.refuseCloseWhileScreensOpen(QStringLiteral("修正中の画面をすべて閉じてください"));
  TestScreen* s = open("Frm_L1");
  s->hideKeepLoaded();  // a hidden screen still holds the frame open
  {
    ui::ScriptedMessages boxes;
    boxes.expect({"確認", "修正中の画面をすべて閉じてください", ui::Icon::Exclamation, ui::Buttons::Ok});
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(s->requestClose());
  flushDeletes();
  // No box is expected this time, so verify fails if the frame still complains.
  ui::ScriptedMessages none;
  EXPECT_TRUE(frame.close());
  EXPECT_TRUE(none.verify()) << none.report();
}

TEST_F(MdiFrameTest, ClosingTheFrameAsksEveryChildWithTheFrameReason) {
  TestScreen* s = open("Frm_L1");
  s->refuseClose = true;
  EXPECT_FALSE(frame.close());
  s->refuseClose = false;
  EXPECT_TRUE(frame.close());
  // The frame passes its own reason on to the child, logged as 2, where a close from code would
  // have logged 1.
  EXPECT_NE(std::find(log.begin(), log.end(), "Frm_L1 query 2"), log.end());
}

// A screen that offers it gets "ｱｲｺﾝの整列(&A)" on the window menu while it is active; the entry
// lays the minimised windows along the bottom of the work area, left to right.
TEST_F(MdiFrameTest, TheIconArrangementIsOfferedByTheActiveScreen) {
  TestScreen* a = open("Frm_L1");
  TestScreen* b = open("Frm_L2");
  TestScreen* c = open("Frm_G7");
  c->setOffersIconArrangement(true);
  // The entry's visibility is settled when the menu is about to show, so the signal has to be sent
  // before each look.
  const auto offered = [this] {
    emit frame.windowMenu()->aboutToShow();
    return frame.actions().isVisible("mnu_ARRANGE");
  };
  c->display();
  EXPECT_TRUE(offered());
  EXPECT_EQ(frame.actions().action("mnu_ARRANGE")->text(), QStringLiteral("ｱｲｺﾝの整列(&A)"));
  a->display();
  EXPECT_FALSE(offered());
  // Creation order makes index 0 the first screen opened and index 1 the second.
  QMdiSubWindow* wa = frame.area()->subWindowList(QMdiArea::CreationOrder)[0];
  QMdiSubWindow* wb = frame.area()->subWindowList(QMdiArea::CreationOrder)[1];
  wa->showMinimized();
  wb->showMinimized();
  // The windows are put out of place, with the first one further right (200 against 40), so the
  // checks below cannot pass by chance.
  wa->move(200, 10);
  wb->move(40, 90);
  // The command is offered only while this screen is active, so it has to be brought back before
  // the trigger.
  c->display();
  ASSERT_TRUE(offered());
  ASSERT_TRUE(frame.actions().trigger("mnu_ARRANGE"));
  const QRect view = frame.area()->viewport()->rect();
  EXPECT_EQ(wa->geometry().left(), 0);
  EXPECT_EQ(wa->geometry().bottom(), view.bottom());
  // QRect's right edge is the last pixel inside, so the next window starts one further on.
  EXPECT_EQ(wb->geometry().left(), wa->geometry().right() + 1);
  EXPECT_EQ(wb->geometry().bottom(), view.bottom());
  (void)b;
}



// An edit screen whose write fails the first `failures` times.
class FailingWriteScreen : public ui::EditScreen {
 public:
  FailingWriteScreen(int failures) : ui::EditScreen(QStringLiteral("Frm_K3")), failures_(failures) {}
  int writes = 0;

 protected:
  void writeEdits() override {
    // The attempt is counted before it can throw, so failed writes count too. With one failure
    // allowed for, attempt 1 throws and attempt 2 goes through.
    ++writes;
    if (writes <= failures_) throw std::runtime_error("書き込めません");
  }

 private:
  int failures_;
};


// A failed write keeps the screen and its edits once; a database that stays broken never traps it.
TEST_F(MdiFrameTest, AFailedWriteKeepsTheScreenOnceAndALaterCloseTriesAgain) {
  struct Case {
    int failures;
    bool closesFirst, closesSecond;
    int boxes;
  };
  // With no failure the first close succeeds without a box. One failure gives one box and a second
  // close that works. With five the second write fails too, yet the screen closes after a second
  // box.
  for (const Case c : {Case{0, true, true, 0}, Case{1, false, true, 1}, Case{5, false, true, 2}}) {
    SCOPED_TRACE(c.failures);
    ui::ScriptedMessages messages;
    auto* s = new FailingWriteScreen(c.failures);
    frame.addScreen(s);
    s->display();
    const bool first = s->requestClose(ui::Screen::CloseReason::User);
    EXPECT_EQ(first, c.closesFirst);
    if (!first) {
      EXPECT_EQ(s->requestClose(ui::Screen::CloseReason::Frame), c.closesSecond);
    }
    // Read before flushDeletes, while the closed screen still exists. The sum gives 1 write for no
    // failure and 2 for one or five.
    EXPECT_EQ(s->writes, std::min(c.failures, 1) + 1);
    EXPECT_EQ(static_cast<int>(messages.shown().size()), c.boxes);
    // The next round adds a screen under the same name, so this one has to be gone first.
    flushDeletes();
    EXPECT_FALSE(frame.screens().isLoaded("Frm_K3"));
  }
}
}  // namespace
