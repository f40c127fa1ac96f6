// Where windows open: inside the screen's available area at their designed size where it fits,
// else as large as fits; a child window inside its frame's work area; a named window again at
// the size and state it was left in.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdlib>
#include <map>
#include <optional>

#include "ui/frame/mdi_frame.h"
#include "ui/frame/program_icon.h"
#include "ui/frame/screen.h"
#include "ui/widgets/window_fit.h"

namespace ui {
namespace {

struct Placement {
  QRect area;
  QSize designed;
};

class PlacementTest : public ::testing::TestWithParam<Placement> {};

TEST_P(PlacementTest, TheDecoratedWindowFitsTheArea) {
  const Placement& c = GetParam();
  const QRect r = placedInside(c.area, c.designed);
  const QRect decorated = r.adjusted(-kWindowFrameAllowanceX / 2, -(kWindowFrameAllowanceY - kWindowFrameAllowanceX / 2),
                                     kWindowFrameAllowanceX / 2, kWindowFrameAllowanceX / 2);
  EXPECT_TRUE(c.area.contains(decorated));
  EXPECT_LE(r.width(), c.designed.width());
  EXPECT_LE(r.height(), c.designed.height());
  // A window that fits keeps its designed size.
  if (c.designed.width() + kWindowFrameAllowanceX <= c.area.width() &&
      c.designed.height() + kWindowFrameAllowanceY <= c.area.height()) {
    EXPECT_EQ(r.size(), c.designed);
  }
  // Kept inside from any corner, the same holds.
  for (QPoint at : {QPoint(-500, -500), QPoint(5000, 5000), c.area.center()}) {
    const QRect k = keptInside(c.area, at, c.designed);
    EXPECT_TRUE(c.area.contains(k.adjusted(-kWindowFrameAllowanceX / 2, -(kWindowFrameAllowanceY - kWindowFrameAllowanceX / 2),
                                           kWindowFrameAllowanceX / 2, kWindowFrameAllowanceX / 2)));
    EXPECT_EQ(k.size(), r.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Areas, PlacementTest,
                         ::testing::Values(Placement{{0, 0, 1600, 900}, {1100, 760}},
                                           Placement{{0, 0, 1280, 720}, {1100, 760}},
                                           Placement{{0, 0, 1024, 600}, {1100, 760}},
                                           Placement{{0, 40, 1600, 860}, {1600, 900}},
                                           Placement{{1600, 0, 1280, 720}, {960, 640}}));

TEST(WindowPlaceText, ReadsBackWhatItWroteAndRefusesTheRest) {
  const WindowPlace p{{1012, 611}, true};
  const std::optional<WindowPlace> back = placeOfText(placeText(p));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size, p.size);
  EXPECT_TRUE(back->maximised);
  for (const char* bad : {"", "1,2", "a,2,0", "0,5,0", "5,5,2", "1,2,3,4"}) EXPECT_FALSE(placeOfText(bad)) << bad;
}

class WindowFittingTest : public ::testing::Test {
 protected:
  QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
  std::map<QString, QString> stored;
  WindowFitting fitting{{[this](const QString& n) { return stored.count(n) ? stored[n] : QString(); },
                         [this](const QString& n, const QString& t) { stored[n] = t; }}};
};

// A dialog whose layout wants more than the screen: its OK button at the bottom.
QDialog* tallDialog(QSize designed) {
  auto* d = new QDialog;
  d->setObjectName(QStringLiteral("dlgTall"));
  auto* layout = new QVBoxLayout(d);
  auto* body = new QWidget(d);
  body->setMinimumSize(designed);
  layout->addWidget(body, 1);
  layout->addWidget(new QPushButton(QStringLiteral("OK"), d));
  return d;
}

TEST_F(WindowFittingTest, ADialogOpensAtItsSizeWhereItFitsElseAsLargeAsFits) {
  for (QSize designed : {QSize(300, 200), QSize(2000, 300), QSize(300, 2000), QSize(4000, 3000)}) {
    std::unique_ptr<QDialog> d(tallDialog(designed));
    d->setObjectName(QString());  // nothing remembered between the cases
    d->show();
    const QRect g = d->geometry();
    EXPECT_TRUE(available().contains(g)) << designed.width() << "x" << designed.height();
    EXPECT_GE(g.width(), std::min(designed.width(), available().width() - kWindowFrameAllowanceX));
    EXPECT_GE(g.height(), std::min(designed.height(), available().height() - kWindowFrameAllowanceY));
  }
}

TEST_F(WindowFittingTest, AWindowNobodyPlacedIsCentredAndAPlacedOneStaysWhereItFits) {
  std::unique_ptr<QDialog> free(tallDialog({300, 200}));
  free->setObjectName(QString());
  free->show();
  EXPECT_LE(std::abs(free->frameGeometry().center().x() - available().center().x()), kWindowFrameAllowanceX);
  std::unique_ptr<QDialog> placed(tallDialog({300, 200}));
  placed->setObjectName(QString());
  placed->move(available().topLeft() + QPoint(40, 60));
  placed->show();
  EXPECT_EQ(placed->pos(), available().topLeft() + QPoint(40, 60));
}

TEST_F(WindowFittingTest, ANamedWindowOpensAgainAtTheSizeAndStateItWasLeftIn) {
  {
    std::unique_ptr<QDialog> d(tallDialog({100, 100}));
    d->show();
    d->resize(420, 330);
    d->hide();
  }
  EXPECT_EQ(stored[QStringLiteral("dlgTall")], "420,330,0");
  std::unique_ptr<QDialog> again(tallDialog({100, 100}));
  again->show();
  EXPECT_EQ(again->size(), QSize(420, 330));
  again->showMaximized();
  again->hide();
  EXPECT_EQ(stored[QStringLiteral("dlgTall")], "420,330,1");
}

TEST_F(WindowFittingTest, AChildWindowOpensInsideTheWorkAreaAndRemembersItsNormalSize) {
  MdiFrame frame;
  frame.resize(700, 500);
  frame.show();
  auto* screen = new Screen(QStringLiteral("Frm_Wide"));
  screen->resize(1500, 300);
  QMdiSubWindow* sub = frame.addScreen(screen);
  screen->display();
  const QRect inside = frame.area()->viewport()->rect();
  EXPECT_TRUE(inside.contains(sub->geometry())) << sub->width() << "x" << sub->height();
  EXPECT_EQ(sub->width(), inside.width());
  sub->resize(400, 250);
  sub->showMaximized();
  sub->hide();
  EXPECT_EQ(stored[QStringLiteral("Frm_Wide")], "400,250,1");
}

// A frame that opens a screen while it loads, before it is shown (a new project's first page):
// the child window takes its designed size when the frame shows, with or without the fitting
// that watches the whole application.
TEST(FrameChildFitting, AChildOpenedBeforeTheFrameShowsTakesItsSizeWhenItShows) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    std::optional<WindowFitting> fitting;
    if (watched) fitting.emplace();
    MdiFrame frame;
    frame.resize(760, 560);
    auto* screen = new Screen(QStringLiteral("Frm_Page"));
    screen->resize(600, 400);
    QMdiSubWindow* sub = frame.addScreen(screen);
    screen->display();
    frame.show();
    QApplication::processEvents();
    EXPECT_EQ(screen->size(), QSize(600, 400)) << screen->width() << "x" << screen->height();
    EXPECT_TRUE(frame.area()->viewport()->rect().contains(sub->geometry()));
  }
}

// The program's icon, set for the application, is the one a frame's child window shows (and,
// maximised, the menu bar), at every size a title bar asks for: the coloured square and the mark.
TEST(ProgramIcon, IsWhatTheChildWindowsShow) {
  const QIcon before = QApplication::windowIcon();
  const QColor navy(0, 64, 128);
  QApplication::setWindowIcon(programIcon(QStringLiteral("V"), navy));
  MdiFrame frame;
  frame.resize(600, 400);
  frame.show();
  auto* screen = new Screen(QStringLiteral("Frm_Icon"));
  QMdiSubWindow* sub = frame.addScreen(screen);
  screen->display();
  QApplication::processEvents();
  for (const int size : {16, 32}) {
    SCOPED_TRACE(size);
    const QImage shown = sub->windowIcon().pixmap(size, size).toImage();
    ASSERT_EQ(shown.width(), size);
    int colour = 0, white = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const QColor c = shown.pixelColor(x, y);
        colour += c == navy;
        white += c == QColor(Qt::white);
      }
    EXPECT_GT(colour, size * size / 3);
    EXPECT_GT(white, size / 2);
  }
  QApplication::setWindowIcon(before);
}

}  // namespace
}  // namespace ui
