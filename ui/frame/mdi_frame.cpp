/*
 * Holds screens as child windows of a work area and keeps the menu bar, the window menu and the
 * registries in step with them. addScreen() wires a screen in and loads it; from then on
 * subWindowActivated() follows the activation and showMenusOf() rebuilds the bar. lastActive_
 * remembers the child last worked in, so that the menus and the active screen survive the frame
 * losing the activation. Closing passes the guard first and then asks the children one by one.
 */
#include "ui/frame/mdi_frame.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "ui/frame/screen.h"
#include "ui/services/message_service.h"
#include "ui/widgets/window_fit.h"

namespace ui {

MdiFrame::MdiFrame(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
  setCentralWidget(area_);
  // A screen can be larger than the frame (its layout does not shrink below what its controls
  // need): the work area scrolls to it rather than cutting it off.
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  windowMenu_ = new QMenu(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"), this);
  actions_.add(QStringLiteral("mnu_WINDOW"), windowMenu_->menuAction());
  const ActionDef arrangements[] = {
      {QStringLiteral("mnu_UDTILE"), QStringLiteral("上下に並べて表示(&O)"), {}, {}, [this] { tileAbove(); }},
      {QStringLiteral("mnu_LRTILE"), QStringLiteral("左右に並べて表示(&V)"), {}, {}, [this] { tileBeside(); }},
      {QStringLiteral("mnu_CASCADE"), QStringLiteral("重ねて表示(&C)"), {}, {}, [this] { cascade(); }},
      {QStringLiteral("mnu_ARRANGE"), QStringLiteral("ｱｲｺﾝの整列(&A)"), {}, {}, [this] { arrangeIcons(); }},
  };
  for (const ActionDef& d : arrangements) windowMenu_->addAction(actions_.define(d));
  // Stays hidden until rebuildWindowMenu() finds an active screen that offers it.
  actions_.setVisible(QStringLiteral("mnu_ARRANGE"), false);
  connect(windowMenu_, &QMenu::aboutToShow, this, &MdiFrame::rebuildWindowMenu);
  connect(area_, &QMdiArea::subWindowActivated, this, &MdiFrame::subWindowActivated);
  // While the area reports no active child, the last one stands in as long as it is still visible;
  // activeScreen() follows the same rule.
  screens_.setActiveResolver([this]() -> QWidget* {
    if (QMdiSubWindow* sub = area_->activeSubWindow()) return sub->widget();
    if (lastActive_ && lastActive_->isVisible()) return lastActive_->widget();
    return nullptr;
  });
  showMenusOf(nullptr);
}

MdiFrame::~MdiFrame() {
  // The children go after this object: their last activations must not reach it.
  disconnect(area_, nullptr, this, nullptr);
}

// If the active screen shows menus of its own, the new menu joins the list but appears on the bar
// only once the frame's menus are back.
QMenu* MdiFrame::addFrameMenu(const QString& title, const QString& name) {
  auto* menu = new QMenu(title, this);
  if (!name.isEmpty()) {
    menu->setObjectName(name);
    actions_.add(name, menu->menuAction());
  }
  frameMenus_ << menu;
  showMenusOf(activeScreen());
  return menu;
}

QMdiSubWindow* MdiFrame::addScreen(Screen* screen) {
  keepDesignedSize(*screen);
  QMdiSubWindow* sub = area_->addSubWindow(screen);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  fitInsideWorkAreaWhenShown(*sub);
  screens_.add(screen->formName(), screen);
  // A closing screen takes its menus with it; the bar is rebuilt for whichever window is left
  // in front, since the work area does not always report the change (a hidden window behind).
  auto refresh = [this] { QTimer::singleShot(0, this, [this] { showMenusOf(activeScreen()); }); };
  // The refresh waits for the event loop, so the bar is rebuilt after the code that sent the
  // signal has finished. Both signals are needed to cover a screen that unloads and one that is
  // simply deleted.
  connect(screen, &Screen::unloaded, this, refresh);
  connect(screen, &QObject::destroyed, this, refresh);
  screen->load();
  return sub;
}

void MdiFrame::addFloating(const QString& formName, QWidget* widget) { screens_.add(formName, widget); }

Screen* MdiFrame::activeScreen() const {
  QMdiSubWindow* sub = area_->activeSubWindow();
  if (!sub && lastActive_ && lastActive_->isVisible()) sub = lastActive_;
  return sub ? qobject_cast<Screen*>(sub->widget()) : nullptr;
}

void MdiFrame::showMenusOf(Screen* screen) {
  QMenuBar* bar = menuBar();
  // This takes the entries off the bar without deleting them; the menus own their actions and can
  // be put back later.
  for (QAction* a : bar->actions()) bar->removeAction(a);
  const QList<QMenu*>& menus = screen && !screen->menus().isEmpty() ? screen->menus() : frameMenus_;
  for (QMenu* m : menus) bar->addAction(m->menuAction());
  bar->addAction(windowMenu_->menuAction());
}

void MdiFrame::subWindowActivated(QMdiSubWindow* window) {
  if (!window) {
    // The frame itself lost the activation (a message box, another program): the last child
    // stays the one worked in unless it went away.
    if (lastActive_ && lastActive_->isVisible()) return;
    lastActive_ = nullptr;
    showMenusOf(nullptr);
    emit screenActivated(nullptr);
    return;
  }
  // The order matters to listeners: the last child and the menu bar are already up to date when
  // activated() runs and the signal goes out. A child that is not a Screen gets the frame's menus
  // and a null signal.
  lastActive_ = window;
  auto* screen = qobject_cast<Screen*>(window->widget());
  showMenusOf(screen);
  if (screen) screen->activated();
  emit screenActivated(screen);
}

void MdiFrame::rebuildWindowMenu() {
  const Screen* screen = activeScreen();
  actions_.setVisible(QStringLiteral("mnu_ARRANGE"), screen && screen->offersIconArrangement());
  // Deleting the actions also takes them out of the menu, the separator included, so the list can
  // be built afresh.
  qDeleteAll(windowListActions_);
  windowListActions_.clear();
  const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
  QMdiSubWindow* active = area_->activeSubWindow() ? area_->activeSubWindow() : lastActive_.data();
  int n = 0;
  for (QMdiSubWindow* sub : windows) {
    if (sub->isHidden()) continue;
    if (n == 0) windowListActions_ << windowMenu_->addSeparator();
    ++n;
    // Only the first nine windows get a digit as access key, since that key is a single character:
    // "&9 title", then "10 title".
    const QString caption = n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(sub->windowTitle())
                                   : QStringLiteral("%1 %2").arg(n).arg(sub->windowTitle());
    QAction* a = windowMenu_->addAction(caption);
    a->setCheckable(true);
    a->setChecked(sub == active);
    // The entry outlives the menu's closing, so its window may be gone by the time it is
    // triggered; the weak pointer then reads null.
    QPointer<QMdiSubWindow> target(sub);
    connect(a, &QAction::triggered, this, [this, target] {
      if (!target) return;
      if (target->isMinimized()) target->showNormal();
      area_->setActiveSubWindow(target);
    });
    windowListActions_ << a;
  }
}

QList<QMdiSubWindow*> MdiFrame::arrangeable() const {
  QList<QMdiSubWindow*> out;
  for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder))
    if (!sub->isHidden() && !sub->isMinimized()) out << sub;
  return out;
}

void MdiFrame::tileAbove() {
  const QList<QMdiSubWindow*> windows = arrangeable();
  if (windows.isEmpty()) return;
  const QRect r = area_->viewport()->rect();
  const int n = int(windows.size());
  const int h = r.height() / n;
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = windows[i];
    // A maximised window is restored first so that it can take its share of the area.
    if (sub->isMaximized()) sub->showNormal();
    const int top = r.top() + i * h;
    // The last window takes the rest of the division: with a height of 100 and three windows, h is
    // 33, the tops are 0, 33 and 66, and the last is 99 + 1 - 66 = 34 high.
    sub->setGeometry(r.left(), top, r.width(), i == n - 1 ? r.bottom() + 1 - top : h);
  }
}

void MdiFrame::tileBeside() {
  const QList<QMdiSubWindow*> windows = arrangeable();
  if (windows.isEmpty()) return;
  const QRect r = area_->viewport()->rect();
  const int n = int(windows.size());
  const int w = r.width() / n;
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = windows[i];
    if (sub->isMaximized()) sub->showNormal();
    const int left = r.left() + i * w;
    // As in tileAbove(), the last window takes the remainder: a width of 1000 gives 333, 333 and
    // 334.
    sub->setGeometry(left, r.top(), i == n - 1 ? r.right() + 1 - left : w, r.height());
  }
}

void MdiFrame::cascade() { area_->cascadeSubWindows(); }

void MdiFrame::arrangeIcons() {
  const QRect r = area_->viewport()->rect();
  int x = r.left();
  int bottom = r.bottom() + 1;
  int rowHeight = 0;
  for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder)) {
    if (sub->isHidden() || !sub->isMinimized()) continue;
    const QSize s = sub->size();
    // In an area 500 wide, windows of 160 stand at 0, 160 and 320; a fourth would end at 640 and
    // starts a new row above. The first test keeps a window wider than the area from leaving an
    // empty row.
    if (x > r.left() && x + s.width() > r.right() + 1) {
      x = r.left();
      bottom -= rowHeight;
      rowHeight = 0;
    }
    sub->move(x, bottom - s.height());
    x += s.width();
    rowHeight = std::max(rowHeight, s.height());
  }
}

// Takes the single guard slot, replacing a guard set earlier. The count is read at each close, and
// what addFloating() registered is part of it.
void MdiFrame::refuseCloseWhileScreensOpen(const QString& text) {
  setCloseGuard([this, text] {
    if (screens_.count() == 0) return true;
    refuse(text);
    return false;
  });
}

void MdiFrame::closeEvent(QCloseEvent* event) {
  if (closeGuard_ && !closeGuard_()) {
    event->ignore();
    return;
  }
  // Every child screen gets its say; one that refuses keeps the frame open.
  for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder)) {
    // Screens are asked with the Frame reason, other children through an ordinary close. The first
    // refusal ends the loop, so the children after it are not asked.
    if (auto* screen = qobject_cast<Screen*>(sub->widget())) {
      if (!screen->requestClose(Screen::CloseReason::Frame)) {
        event->ignore();
        return;
      }
    } else if (!sub->close()) {
      event->ignore();
      return;
    }
  }
  QMainWindow::closeEvent(event);
}

}  // namespace ui
