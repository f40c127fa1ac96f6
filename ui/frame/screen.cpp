#include "ui/frame/screen.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "ui/grid/grid.h"

namespace ui {

Screen::Screen(const QString& formName, QWidget* parent) : QWidget(parent), formName_(formName) {
  setObjectName(formName);
}

Screen::~Screen() = default;

QWidget* Screen::hostWindow() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

bool Screen::load() {
  if (loaded_) return !loadFailed_;
  loaded_ = true;
  loadFailed_ = !onLoad() || loadFailed_;
  emit loadedChanged();
  return !loadFailed_;
}

void Screen::display() {
  load();
  QWidget* host = hostWindow();
  show();
  host->show();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(host)) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
  } else {
    raise();
    activateWindow();
    // No frame tells a dialog screen it has become the active window.
    if (windowType() == Qt::Dialog) activated();
  }
}

void Screen::hideKeepLoaded() {
  QWidget* host = hostWindow();
  host->hide();
  // The frame would go on calling the hidden child its active one; the last shown child takes over.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(host)) {
    QMdiArea* area = sub->mdiArea();
    if (!area || (area->activeSubWindow() && area->activeSubWindow() != sub)) return;
    const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it)
      if (*it != sub && !(*it)->isHidden()) {
        area->setActiveSubWindow(*it);
        return;
      }
    area->setActiveSubWindow(nullptr);
  }
}

bool Screen::requestClose(CloseReason reason) {
  pendingReason_ = reason;
  closeAccepted_ = false;
  hostWindow()->close();
  pendingReason_ = CloseReason::User;
  return closeAccepted_;
}

QMenu* Screen::addMenu(const QString& title, QMenu* before) {
  auto* menu = new QMenu(title, this);
  const qsizetype at = menus_.indexOf(before);
  if (at < 0) menus_ << menu;
  else menus_.insert(at, menu);
  return menu;
}

void Screen::addScreenAction(QAction* action) {
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(action);
}

void Screen::activated() { onActivate(); }

std::optional<UnfinishedEntry> Screen::unfinishedEntry() { return findUnfinishedEntry(hostWindow()); }

void Screen::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  QPointer<QWidget> left;
  if (canSave() && pendingReason_ != CloseReason::Session) {
    for (Grid* grid : hostWindow()->findChildren<Grid*>()) grid->commitEditor();
    if (const std::optional<UnfinishedEntry> entry = unfinishedEntry(); entry && !confirmUnfinishedEntry(*entry)) {
      event->ignore();
      return;
    }
    // Nothing is saved before what was typed has gone where leaving its box puts it. A leave
    // check that gave the box its focus back (a value refused, said) keeps the screen open on it.
    leavingToClose_ = true;
    left = leaveFocusedControl(hostWindow());
    leavingToClose_ = false;
    if (left && hostWindow()->focusWidget() == left) {
      event->ignore();
      return;
    }
  }
  if (!queryClose(pendingReason_)) {
    // Back where the user was, as the window's return would give it back: no new entry.
    if (left && !hostWindow()->focusWidget()) left->setFocus(Qt::ActiveWindowFocusReason);
    event->ignore();
    return;
  }
  closing_ = true;
  closeAccepted_ = true;
  onUnload();
  emit unloaded(this);
  event->accept();
  if (hostWindow() == this) deleteLater();
}

}  // namespace ui
