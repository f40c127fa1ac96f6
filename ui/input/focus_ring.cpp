#include "ui/input/focus_ring.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>

namespace ui {

namespace {

struct Links {
  QPointer<QWidget> previous, next;
  // Decides the neighbour when Enter is pressed (option groups); none: previous and next.
  std::function<QWidget*(bool backwards)> route;
};

QHash<const QWidget*, Links>& links() {
  static QHash<const QWidget*, Links> table;
  return table;
}

// The control a focused widget belongs to: a spin box's or combo box's inner line edit counts as
// the box itself.
QWidget* owningControl(QWidget* w) {
  while (w && !w->isWindow() && w->parentWidget() && w->parentWidget()->focusProxy() == w)
    w = w->parentWidget();
  return w;
}

bool usable(const QWidget* w) {
  const QWidget* window = w->window();
  return w->isEnabled() && (w == window || w->isVisibleTo(window));
}

// Enter in one served control, on forms without a ring.
class ServeFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    bool backwards = false;
    if (!isEnterKey(event, &backwards)) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !FocusRing::handlesEnter(w)) return false;
    FocusRing::move(w, backwards);
    return true;
  }
};

ServeFilter* serveFilter() {
  static ServeFilter* filter = new ServeFilter(qApp);
  return filter;
}

// Plain Enter on a button that does not press itself (not a dialog's default) presses it.
class PressFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    bool backwards = false;
    if (!isEnterKey(event, &backwards) || backwards) return false;
    auto* b = qobject_cast<QAbstractButton*>(watched);
    if (!b || !b->isEnabled()) return false;
    b->click();
    return true;
  }
};

PressFilter* pressFilter() {
  static PressFilter* filter = new PressFilter(qApp);
  return filter;
}

}  // namespace

void pressOnEnter(QAbstractButton* button) { button->installEventFilter(pressFilter()); }

bool isEnterKey(const QEvent* event, bool* backwards) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* k = static_cast<const QKeyEvent*>(event);
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (backwards) *backwards = k->modifiers() & Qt::ShiftModifier;
  return true;
}

FocusRing::FocusRing(QWidget* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }

FocusRing::~FocusRing() {
  if (qApp) qApp->removeEventFilter(this);
}

void FocusRing::setOrder(const std::vector<QWidget*>& order) { linkOrder(order); }

void FocusRing::linkOrder(const std::vector<QWidget*>& order) {
  const int n = int(order.size());
  for (int i = 0; i < n; ++i)
    link(order[std::size_t(i)], order[std::size_t(ringStep(i, n, true))], order[std::size_t(ringStep(i, n, false))]);
}

int FocusRing::ringStep(int at, int count, bool backwards) {
  if (count <= 0) return -1;
  if (at < 0 || at >= count) return backwards ? count - 1 : 0;
  return backwards ? (at + count - 1) % count : (at + 1) % count;
}

void FocusRing::link(QWidget* control, QWidget* previous, QWidget* next) {
  if (!control) return;
  if (!links().contains(control))
    QObject::connect(control, &QObject::destroyed, [control] { links().remove(control); });
  links()[control] = Links{previous, next, {}};
}

void FocusRing::unlink(QWidget* control) { links().remove(control); }

void FocusRing::route(QWidget* control, std::function<QWidget*(bool backwards)> decide) {
  if (!control) return;
  link(control, nullptr, nullptr);
  links()[control].route = std::move(decide);
}

void FocusRing::serveGroups(const std::vector<OptionGroup>& groups, QWidget* before, QWidget* after) {
  const int n = int(groups.size());
  for (int g = 0; g < n; ++g) {
    const auto route = [groups, before = QPointer<QWidget>(before), after = QPointer<QWidget>(after), g,
                        n](bool backwards, QWidget* self) -> QWidget* {
      const int to = backwards ? g - 1 : g + 1;
      if (to < 0 && before) return before;
      if (to >= n && after) return after;
      QWidget* chosen = groups[std::size_t((to + n) % n)].chosen();
      return chosen ? chosen : self;
    };
    for (QWidget* box : groups[std::size_t(g)].boxes) {
      if (!box) continue;
      FocusRing::route(box, [route, box](bool backwards) { return route(backwards, box); });
      serve(box);
    }
  }
}

void FocusRing::serve(QWidget* control) {
  control->installEventFilter(serveFilter());
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
    combo->lineEdit()->installEventFilter(serveFilter());
}

void FocusRing::serveOrder(const std::vector<QWidget*>& order) {
  linkOrder(order);
  for (QWidget* w : order) serve(w);
}

void FocusRing::unserve(QWidget* control) {
  control->removeEventFilter(serveFilter());
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
    combo->lineEdit()->removeEventFilter(serveFilter());
}

bool FocusRing::handlesEnter(const QWidget* w) {
  // A check box has no Enter of its own: one linked into an order moves on along its links.
  if (qobject_cast<const QCheckBox*>(w) && links().contains(w)) return true;
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTextEdit*>(w) ||
      qobject_cast<const QPlainTextEdit*>(w))
    return false;
  for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(p)) return false;  // lists and grids keep their Enter
  return true;
}

QWidget* FocusRing::tabNeighbour(QWidget* from, bool backwards) {
  QWidget* window = from->window();
  QWidget* w = from;
  for (int guard = 0; guard < 100000; ++guard) {
    w = backwards ? w->previousInFocusChain() : w->nextInFocusChain();
    if (!w || w == from) return nullptr;
    if (w->window() != window || w == window) continue;
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && usable(w)) return w;
  }
  return nullptr;
}

QWidget* FocusRing::target(QWidget* from, bool backwards) {
  QWidget* current = owningControl(from);
  QSet<QWidget*> seen{current};
  for (;;) {
    QWidget* next = nullptr;
    const auto it = links().constFind(current);
    if (it != links().constEnd()) next = it->route ? it->route(backwards) : backwards ? it->previous.data() : it->next.data();
    if (!next) return tabNeighbour(current, backwards);
    if (usable(next)) return next;
    // A hidden or disabled neighbour passes the move on, along its own links.
    if (seen.contains(next)) return nullptr;
    seen.insert(next);
    current = next;
  }
}

bool FocusRing::move(QWidget* from, bool backwards) {
  QWidget* t = target(from, backwards);
  if (!t) return false;
  focusByKey(t, backwards);
  return true;
}

void FocusRing::focusByKey(QWidget* to, bool backwards) {
  if (!to) return;
  to->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  to->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !form_) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w != QApplication::focusWidget()) return false;
  if (w != form_ && !form_->isAncestorOf(w)) return false;
  bool backwards = false;
  if (!isEnterKey(event, &backwards) || !handlesEnter(w)) return false;
  move(w, backwards);
  return true;
}

}  // namespace ui
