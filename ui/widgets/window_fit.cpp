#include "ui/widgets/window_fit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

constexpr char kFitted[] = "ui_windowFitted";
constexpr char kNormalSize[] = "ui_normalSize";
constexpr char kDesignedSize[] = "ui_designedSize";

// The decoration's share of each side: the borders, and the title bar above.
constexpr int kSide = kWindowFrameAllowanceX / 2;
constexpr int kTop = kWindowFrameAllowanceY - kWindowFrameAllowanceX / 2;

QSize room(const QRect& available) {
  return {std::max(1, available.width() - kWindowFrameAllowanceX), std::max(1, available.height() - kWindowFrameAllowanceY)};
}

// A minimum bigger than the room gives way: the window fits, its contents scroll or squeeze.
void lowerMinimumTo(QWidget& w, QSize limit) {
  const QSize min = w.minimumSize().expandedTo(w.minimumSizeHint());
  if (min.width() <= limit.width() && min.height() <= limit.height()) return;
  w.setMinimumSize(std::min(min.width(), limit.width()), std::min(min.height(), limit.height()));
}

bool isFittedKind(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

}  // namespace

QRect placedInside(const QRect& available, QSize designed, QSize minimum) {
  const QSize r = room(available);
  const int w = std::min(std::max(designed.width(), std::min(minimum.width(), r.width())), r.width());
  const int h = std::min(std::max(designed.height(), std::min(minimum.height(), r.height())), r.height());
  const int x = available.x() + (available.width() - w) / 2;
  // The decorated window (title bar above, borders around) is what is centred.
  const int y = available.y() + (available.height() - h - kWindowFrameAllowanceY) / 2 + kTop;
  return {x, y, w, h};
}

void placeInsideAvailableArea(QWidget& window, QSize designed) {
  QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) {
    window.resize(designed);
    return;
  }
  const QRect r = placedInside(screen->availableGeometry(), designed, window.minimumSizeHint());
  // Without decorations known yet, the window's own minimum would push it out again.
  lowerMinimumTo(window, r.size());
  window.setGeometry(r);
}

QRect keptInside(const QRect& available, QPoint at, QSize size) {
  const QSize r = room(available);
  const QSize s = size.boundedTo(r);
  const int left = available.x() + kSide;
  const int top = available.y() + kTop;
  const int x = std::clamp(at.x(), left, left + r.width() - s.width());
  const int y = std::clamp(at.y(), top, top + r.height() - s.height());
  return {x, y, s.width(), s.height()};
}

void keepDesignedSize(QWidget& widget) {
  if (widget.testAttribute(Qt::WA_Resized)) widget.setProperty(kDesignedSize, widget.size());
}

QString placeText(const WindowPlace& place) {
  return QStringLiteral("%1,%2,%3").arg(place.size.width()).arg(place.size.height()).arg(place.maximised ? 1 : 0);
}

std::optional<WindowPlace> placeOfText(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 3) return std::nullopt;
  bool okW = false, okH = false, okM = false;
  const int w = parts[0].trimmed().toInt(&okW);
  const int h = parts[1].trimmed().toInt(&okH);
  const int m = parts[2].trimmed().toInt(&okM);
  if (!okW || !okH || !okM || w <= 0 || h <= 0 || (m != 0 && m != 1)) return std::nullopt;
  return WindowPlace{{w, h}, m == 1};
}

WindowFitting::WindowFitting(WindowMemory memory, QObject* parent) : QObject(parent), memory_(std::move(memory)) {
  qApp->installEventFilter(this);
}

WindowFitting::~WindowFitting() {
  if (qApp) qApp->removeEventFilter(this);
}

QString WindowFitting::nameOf(const QWidget& window) {
  if (auto* sub = qobject_cast<const QMdiSubWindow*>(&window)) return sub->widget() ? sub->widget()->objectName() : QString();
  return window.objectName();
}

std::optional<WindowPlace> WindowFitting::recall(const QWidget& window) const {
  const QString name = nameOf(window);
  if (name.isEmpty() || !memory_.read) return std::nullopt;
  return placeOfText(memory_.read(name));
}

void WindowFitting::remember(QWidget& window) const {
  const QString name = nameOf(window);
  if (name.isEmpty() || !memory_.write || !window.property(kFitted).toBool()) return;
  const bool maximised = window.isMaximized();
  QSize size = maximised ? window.normalGeometry().size() : window.size();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(&window); sub && maximised) size = sub->property(kNormalSize).toSize();
  if (!size.isValid()) size = window.size();
  memory_.write(name, placeText({size, maximised}));
}

int titleBarWidth(const QWidget& window) {
  QString title = window.windowTitle();
  if (title.isEmpty()) return 0;
  // The platform shows "title — program" unless the title ends with the program's name.
  const QString program = QGuiApplication::applicationDisplayName();
  if (!program.isEmpty() && !title.endsWith(program)) title += QStringLiteral(" \u2014 ") + program;
  QFont bold = window.font();
  bold.setBold(true);
  // A tool window's bar holds only its close button.
  const int beside = window.windowType() == Qt::Tool ? kTitleBarButtonsAllowance / 3 : kTitleBarButtonsAllowance;
  return QFontMetrics(bold).horizontalAdvance(title) + beside;
}

namespace {

// Widens a window whose title bar would cut its title, as far as the room lets it: a window its
// layout holds at the layout's size gets a spacer in the layout as wide as the title needs, one
// of a fixed size a wider fixed size.
void widenForTitle(QWidget& window, int room) {
  const int needed = std::min(titleBarWidth(window), room);
  if (window.width() >= needed) return;
  QLayout* layout = window.layout();
  if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
    const QMargins m = layout->contentsMargins();
    auto* spacer = new QSpacerItem(needed - m.left() - m.right(), 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) box->addSpacerItem(spacer);
    else if (auto* grid = qobject_cast<QGridLayout*>(layout)) grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else {
      delete spacer;
      return;
    }
    layout->activate();
    return;
  }
  if (window.maximumWidth() < needed && window.minimumWidth() == window.maximumWidth()) window.setFixedWidth(needed);
  window.resize(std::max(window.width(), std::min(needed, window.maximumWidth())), window.height());
}

}  // namespace

void WindowFitting::fitTopLevel(QWidget& window) {
  QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    // The screen sizes it; only a minimum wider than the screen could push it out.
    lowerMinimumTo(window, room(available));
    return;
  }
  // Wide enough for its title: a narrow dialog's title bar cut its title.
  widenForTitle(window, room(available).width());
  const std::optional<WindowPlace> last = recall(window);
  QSize designed = last ? last->size : window.size();
  designed.setWidth(std::max(designed.width(), std::min(titleBarWidth(window), window.maximumWidth())));
  // A window its code (or its dialog's owner) placed stays there as far as it fits; one nobody
  // placed is centred, as the window manager would.
  const QRect r = window.testAttribute(Qt::WA_Moved) ? keptInside(available, window.geometry().topLeft(), designed)
                                                      : placedInside(available, designed);
  lowerMinimumTo(window, r.size());
  window.setGeometry(r);
  if (last && last->maximised) QTimer::singleShot(0, &window, [w = &window] { w->showMaximized(); });
}

bool WindowFitting::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::ShowToParent && type != QEvent::Hide && type != QEvent::Resize) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return false;
  auto* sub = qobject_cast<QMdiSubWindow*>(w);
  if (!sub && w->isWindow() && w->windowType() == Qt::Tool && type == QEvent::Show) {
    // A tool window keeps its own place; only its title asks for room.
    if (QScreen* screen = w->screen()) widenForTitle(*w, room(screen->availableGeometry()).width());
    return false;
  }
  if (!sub && !(w->isWindow() && isFittedKind(*w))) return false;
  if (type == QEvent::Resize) {
    // A maximised child window forgets its normal size; keep it for the memory.
    if (sub && !sub->isMaximized() && !sub->isMinimized() && sub->property(kFitted).toBool())
      sub->setProperty(kNormalSize, sub->size());
    return false;
  }
  if (type == QEvent::Hide) {
    remember(*w);
    return false;
  }
  if (w->property(kFitted).toBool()) return false;
  // A child window sizes itself while it shows; it is fitted once it is shown, or, shown in a
  // frame not shown yet (a frame that opens a screen as it loads), once the frame shows.
  if (!sub && type != QEvent::Show) return false;
  if (sub && type == QEvent::Show) {
    // The frame shows now: its work area places the waiting child windows first.
    QTimer::singleShot(0, sub, [this, sub] {
      if (!sub->property(kFitted).toBool() && fitInsideWorkArea(*sub, recall(*sub))) sub->setProperty(kFitted, true);
    });
    return false;
  }
  if (sub) {
    if (!fitInsideWorkArea(*sub, recall(*sub))) return false;
  } else {
    fitTopLevel(*w);
  }
  w->setProperty(kFitted, true);
  return false;
}

bool holdsItsMinimum(const QWidget& screen) {
  const QLayout* layout = screen.layout();
  return layout && layout->sizeConstraint() == QLayout::SetMinimumSize;
}

namespace {

// Keeps a child window at least as large as the screen it holds needs, as the screen's minimum
// changes with what it shows (a line with more boxes), in a frame made smaller and maximised or
// tiled too: the window grows past the work area, which scrolls to it. A minimised window is
// the work area's own business.
class HoldAroundMinimum : public QObject {
 public:
  explicit HoldAroundMinimum(QMdiSubWindow& child) : QObject(&child), child_(child) {
    if (QWidget* inner = child.widget()) inner->installEventFilter(this);
    child.installEventFilter(this);
    hold();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::LayoutRequest || type == QEvent::WindowStateChange ||
        type == QEvent::ShowToParent)
      QTimer::singleShot(0, this, [this] { hold(); });
    return false;
  }

 private:
  void hold() {
    QWidget* inner = child_.widget();
    if (!inner || !holdsItsMinimum(*inner) || child_.isMinimized() || child_.isShaded() || !inner->isVisibleTo(&child_)) return;
    // The decoration as it lies now (none, maximised under a menu bar).
    const QSize around = child_.size() - inner->size();
    const QSize needed = inner->minimumSize() + around.expandedTo(QSize(0, 0));
    if (child_.minimumSize() != needed) child_.setMinimumSize(needed);
  }

  QMdiSubWindow& child_;
};

}  // namespace

void holdChildAroundMinimum(QMdiSubWindow& child) {
  // Not findChild: without its own meta-object the hold would match any child object (the
  // window's system menu), and no hold would be made.
  for (QObject* o : child.children())
    if (dynamic_cast<HoldAroundMinimum*>(o)) return;
  new HoldAroundMinimum(child);
}

bool fitInsideWorkArea(QMdiSubWindow& child, const std::optional<WindowPlace>& last) {
  QMdiArea* area = child.mdiArea();
  QWidget* inner = child.widget();
  if (!area || !inner || !area->isVisible()) return false;
  const QSize roomSize = area->viewport()->size();
  // The screen's own size when its code gave it one, else what its layout asks for, with the
  // child window's title bar and borders around it.
  QSize designed = inner->property(kDesignedSize).toSize();
  if (!designed.isValid()) designed = inner->sizeHint().expandedTo(inner->minimumSizeHint());
  // The title bar and borders: as they lie around the screen once the child window has laid it
  // out (a child window shown before its frame asks, before that, for the width of its title
  // bar's buttons), else as the two ask.
  const QSize around = child.size() - inner->size();
  const bool laidOut = child.isVisible() && around.width() >= 0 && around.height() > 0 && inner->x() >= 0 && inner->y() > 0;
  const QSize frame = laidOut ? around : (child.sizeHint() - inner->sizeHint()).expandedTo(QSize(0, 0));
  designed += frame;
  if (last) designed = last->size;
  QSize size = designed.boundedTo(roomSize);
  if (holdsItsMinimum(*inner)) {
    // Never squeezed: the child window is as large as the screen needs, the work area scrolls.
    inner->layout()->activate();
    size = size.expandedTo(inner->minimumSize() + frame);
    holdChildAroundMinimum(child);
  } else {
    lowerMinimumTo(*inner, size - frame);
    lowerMinimumTo(child, size);
  }
  const int x = std::clamp(child.x(), 0, std::max(0, roomSize.width() - size.width()));
  const int y = std::clamp(child.y(), 0, std::max(0, roomSize.height() - size.height()));
  child.setGeometry(x, y, size.width(), size.height());
  child.setProperty(kFitted, true);
  if (last && last->maximised) QTimer::singleShot(0, &child, [c = &child] { c->showMaximized(); });
  return true;
}

namespace {

// Fits its child window at the first showing that finds the work area shown, then goes.
class FitWhenShown : public QObject {
 public:
  explicit FitWhenShown(QMdiSubWindow& child) : QObject(&child) { child.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* child = qobject_cast<QMdiSubWindow*>(watched);
    if (event->type() == QEvent::Show && child) {
      // Shown in a frame not shown yet, it is fitted when the frame shows, after the work area
      // has placed its waiting child windows.
      QTimer::singleShot(0, this, [this, child] {
        if (child->property(kFitted).toBool() || fitInsideWorkArea(*child)) deleteLater();
      });
      return false;
    }
    if (event->type() != QEvent::ShowToParent) return false;
    // A WindowFitting, watching the whole application, sees the showing first.
    if (!child || child->property(kFitted).toBool() || fitInsideWorkArea(*child)) deleteLater();
    return false;
  }
};

}  // namespace

void fitInsideWorkAreaWhenShown(QMdiSubWindow& child) { new FitWhenShown(child); }

}  // namespace ui
