#pragma once
// Where windows open, one rule for every window and dialog of the programs: the designed size
// where it fits, else the largest size that fits the screen's available area (the screen without
// its panels and task bars), never beyond it; a child window of a frame likewise inside the
// frame's work area. A window with a name opens again at the size and maximised state it was
// last left in, per user, when the program gives the fitting a memory.
//
// The programs install one WindowFitting at start-up; it fits each window when it is first shown
// and remembers it when it is hidden. A window that cannot shrink as far as the room gets a
// smaller minimum: its contents squeeze or scroll, its edges never leave the screen.
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QMdiSubWindow;
class QWidget;

namespace ui {

// Room left around a window for the title bar and the borders the window manager adds.
inline constexpr int kWindowFrameAllowanceX = 8;
inline constexpr int kWindowFrameAllowanceY = 32;

// Room of a title bar beside its title: the window's icon and its three buttons.
inline constexpr int kTitleBarButtonsAllowance = 160;

// The width a top-level window needs for its title bar to show its title whole: the title with
// the program's name the platform adds to it, in a bold face of the window's font, beside the
// icon and the buttons (a tool window: its close button). 0 for a window without a title.
int titleBarWidth(const QWidget& window);

// The window's rectangle (without the decoration) for a designed size in an available area,
// centred.
QRect placedInside(const QRect& available, QSize designed, QSize minimum = {});
// Gives the window its place: placedInside for the screen's available area.
void placeInsideAvailableArea(QWidget& window, QSize designed);

// The rectangle of a top-level window of `size` at `at` kept inside `available`: the size
// bounded to the room, the position moved only as far as needed.
QRect keptInside(const QRect& available, QPoint at, QSize size);

// Keeps the size a screen's code gave it before a frame's child window takes it in (and resizes
// it): the size its child window is fitted to.
void keepDesignedSize(QWidget& widget);

// A window's last size and state, as a user left it.
struct WindowPlace {
  QSize size;
  bool maximised = false;
};

// Whether a screen's layout holds it at its minimum (QLayout::SetMinimumSize): a screen whose
// boxes and pictures have fixed places that would lie over one another squeezed. Such a screen
// is never made smaller than that in a frame's child window; the work area scrolls to it.
bool holdsItsMinimum(const QWidget& screen);
// Keeps `child` at least as large as its screen's minimum, as that changes, while the screen
// holds its minimum.
void holdChildAroundMinimum(QMdiSubWindow& child);

// Fits a frame's child window into the frame's work area: its designed size (or `last`, the
// size a user left it at) bounded to the area, its minimum lowered as far (a screen that holds
// its minimum keeps it, and its child window is that large), its top left corner inside the
// area. False (and nothing done) while the work area is not shown yet.
bool fitInsideWorkArea(QMdiSubWindow& child, const std::optional<WindowPlace>& last = std::nullopt);
// Fits `child` once when it is first shown, with or without a WindowFitting installed: the
// work area's own placement puts a window wider than it at a negative x.
void fitInsideWorkAreaWhenShown(QMdiSubWindow& child);
// "w,h,m" (m 1 when maximised) and back; nothing for text that is not one.
QString placeText(const WindowPlace& place);
std::optional<WindowPlace> placeOfText(const QString& text);

// Where the places are kept: `read` gives the text stored for a window's name (empty: none),
// `write` stores it.
struct WindowMemory {
  std::function<QString(const QString& name)> read;
  std::function<void(const QString& name, const QString& text)> write;
};

class WindowFitting : public QObject {
  Q_OBJECT
 public:
  // Watches every window of the application from now on.
  explicit WindowFitting(WindowMemory memory = {}, QObject* parent = nullptr);
  ~WindowFitting() override;

  // The name a window's place is kept under: a child window's screen's, else its own; empty
  // for a window that has none.
  static QString nameOf(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitTopLevel(QWidget& window);
  std::optional<WindowPlace> recall(const QWidget& window) const;
  void remember(QWidget& window) const;

  WindowMemory memory_;
};

}  // namespace ui
