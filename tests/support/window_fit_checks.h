#pragma once
// Checks of where a window lies on the offscreen screen the test program was built for: its
// decorated rectangle inside the screen's available area, and its push buttons whole.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <string>
#include <vector>

namespace tests {

// "1600x900": the configured screen, for the names of screenshots.
inline QString screenSizeName() {
  const QSize s = QGuiApplication::primaryScreen()->size();
  return QString::number(s.width()) + "x" + QString::number(s.height());
}

inline std::string rectText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The buttons that a widget between them and `top` (their window, or a frame's child window)
// does not hold whole. Buttons on scrolled contents may lie outside the scrolled view: the user
// scrolls to them.
inline std::vector<std::string> cutButtons(QWidget& top) {
  std::vector<std::string> cut;
  for (QPushButton* b : top.findChildren<QPushButton*>()) {
    if (!b->isVisibleTo(&top) || b->window() != top.window()) continue;
    bool scrolled = false;
    QRect held = b->rect();
    for (QWidget* w = b; w && w != &top; w = w->parentWidget()) {
      QWidget* p = w->parentWidget();
      if (!p) break;
      if (qobject_cast<QAbstractScrollArea*>(p->parentWidget()) && !qobject_cast<QMdiArea*>(p->parentWidget())) scrolled = true;
      held = held.translated(w->pos()).intersected(p->rect());
    }
    if (!scrolled && held.size() != b->size()) cut.push_back(b->text().toStdString() + " (" + b->objectName().toStdString() + ")");
  }
  return cut;
}

// The visible widgets that stick out of their parent or are squeezed below their minimum (a
// layout too small for them, or one that does not hold them at all): only a strip of them
// shows. Scrolled contents are left out.
inline std::vector<std::string> clippedWidgets(QWidget& top) {
  // Inside scrolled contents, or a part of Qt's own compound widgets (the editor of a combo or
  // spin box, a tab bar that scrolls its tabs), a widget may lie beyond the view.
  const auto leftOut = [&top](const QWidget* w) {
    if (qobject_cast<const QTabBar*>(w) || w->objectName().startsWith(QLatin1String("qt_"))) return true;
    for (const QWidget* a = w->parentWidget(); a && a != &top; a = a->parentWidget()) {
      if (qobject_cast<const QComboBox*>(a) || qobject_cast<const QAbstractSpinBox*>(a)) return true;
      if (qobject_cast<const QAbstractScrollArea*>(a) && !qobject_cast<const QMdiArea*>(a)) return true;
    }
    return false;
  };
  std::vector<std::string> clipped;
  for (QWidget* w : top.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&top) || w->isWindow() || w->window() != top.window() || leftOut(w)) continue;
    QWidget* p = w->parentWidget();
    if (!p) continue;
    // The smallest the widget can be and still show itself: its own minimum where its code
    // set one, else what its contents need; a window too small for its layout squeezes it below.
    const QSize hint = w->minimumSizeHint();
    const QSize set = w->minimumSize();
    const int minH = set.height() > 0 ? set.height() : hint.height();
    const bool wraps = qobject_cast<const QLabel*>(w) && static_cast<const QLabel*>(w)->wordWrap();
    const bool squeezed = !wraps && w->sizePolicy().verticalPolicy() != QSizePolicy::Ignored && minH > 0 && w->height() < minH;
    if (!p->rect().contains(w->geometry()) || squeezed)
      clipped.push_back(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " at " +
                        rectText(w->geometry()) + " in " + std::string(p->metaObject()->className()) + " " +
                        p->objectName().toStdString() + " " + rectText(p->rect()) + (squeezed ? " squeezed" : ""));
  }
  return clipped;
}

// A top-level window inside the available area, its buttons whole, none of its widgets clipped.
inline void expectWindowFits(QWidget& window, const std::string& what) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(available.contains(window.frameGeometry()))
      << what << ": " << window.objectName().toStdString() << " at " << rectText(window.frameGeometry()) << " in "
      << rectText(available);
  const std::vector<std::string> cut = cutButtons(window);
  EXPECT_TRUE(cut.empty()) << what << ": " << window.objectName().toStdString() << " cuts " << (cut.empty() ? "" : cut.front());
  const std::vector<std::string> clipped = clippedWidgets(window);
  EXPECT_TRUE(clipped.empty()) << what << ": " << clipped.size() << " clipped, the first " << (clipped.empty() ? "" : clipped.front());
}

}  // namespace tests
