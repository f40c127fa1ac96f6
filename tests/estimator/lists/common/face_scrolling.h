#pragma once
// How a list face's window scrolls: at its design size nothing scrolls; a window narrower or
// lower than that shows the bar of that direction only; scrolled and then made large again,
// the bar goes and the face shows from its origin.
// Call with the face shown in an active frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "estimator/lists/common/screens/scrolled_face.h"
#include "ui/frame/screen.h"

namespace tests {

inline void resizeFace(ui::Screen& face, QSize size) {
  QWidget* host = face.hostWindow();
  host->resize(size + (host->size() - face.size()));
  QApplication::processEvents();
}

// The face at the size it needs, scrolled to its origin: how a screenshot shows all of it.
inline void showWholeFace(ui::Screen& face) {
  namespace cs = estimator::lists::common::screens;
  QScrollArea* area = cs::faceScrollArea(face);
  if (!area || !area->widget()) return;
  resizeFace(face, area->widget()->minimumSizeHint());
  area->horizontalScrollBar()->setValue(0);
  area->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
}

// The box farthest from the face's origin that can take the focus, if it has boxes.
inline QLineEdit* farthestBox(QWidget& panel) {
  QLineEdit* far = nullptr;
  int distance = -1;
  for (QLineEdit* e : panel.findChildren<QLineEdit*>()) {
    if (!e->isVisibleTo(&panel) || !e->isEnabled() || e->isReadOnly() || e->focusPolicy() == Qt::NoFocus) continue;
    const QPoint at = e->mapTo(&panel, QPoint(e->width(), e->height()));
    if (at.x() + at.y() > distance) {
      distance = at.x() + at.y();
      far = e;
    }
  }
  return far;
}

// A face with boxes also brings the farthest box into view when it takes the focus.
inline void expectFaceScrolls(ui::Screen& face, QSize designTwips) {
  namespace cs = estimator::lists::common::screens;
  SCOPED_TRACE(face.formName().toStdString());
  QScrollArea* area = cs::faceScrollArea(face);
  ASSERT_NE(area, nullptr);
  QScrollBar* h = area->horizontalScrollBar();
  QScrollBar* v = area->verticalScrollBar();
  EXPECT_EQ(h->objectName(), QStringLiteral("HScroll"));
  EXPECT_EQ(v->objectName(), QStringLiteral("VScroll"));
  const QSize design(designTwips.width() / cs::kFaceTwipsPerPixel, designTwips.height() / cs::kFaceTwipsPerPixel);
  QWidget* panel = area->widget();
  ASSERT_NE(panel, nullptr);
  QApplication::processEvents();
  // The design size, or the face's controls' own minimum where they need more, is the size
  // below which the window scrolls.
  const QSize needed = panel->minimumSizeHint();
  EXPECT_GE(needed.width(), design.width());
  EXPECT_GE(needed.height(), design.height());
  // As opened (as large as the frame has room for), a bar shows only where the face is short.
  EXPECT_EQ(h->isVisible(), face.width() < needed.width());
  EXPECT_EQ(v->isVisible(), face.height() < needed.height());
  const QSize size = needed;

  resizeFace(face, size);
  EXPECT_FALSE(h->isVisible());
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(panel->size(), size);

  // Narrower: the horizontal bar, the panel keeps its width and moves with the bar.
  resizeFace(face, {size.width() - 200, size.height() + 40});
  EXPECT_TRUE(h->isVisible());
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(panel->width(), size.width());
  h->setValue(h->maximum());
  QApplication::processEvents();
  EXPECT_GT(h->maximum(), 0);
  EXPECT_EQ(panel->x(), -h->maximum());
  // Wide again: no bar, the panel back at the left edge, filling the window.
  resizeFace(face, {size.width() + 60, size.height() + 40});
  EXPECT_FALSE(h->isVisible());
  EXPECT_EQ(h->value(), 0);
  EXPECT_EQ(panel->x(), 0);
  EXPECT_EQ(panel->width(), size.width() + 60);

  // Lower: the vertical bar the same way.
  resizeFace(face, {size.width() + 60, size.height() - 150});
  EXPECT_FALSE(h->isVisible());
  EXPECT_TRUE(v->isVisible());
  v->setValue(v->maximum());
  QApplication::processEvents();
  EXPECT_GT(v->maximum(), 0);
  EXPECT_EQ(panel->y(), -v->maximum());
  resizeFace(face, {size.width() + 60, size.height() + 40});
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(panel->y(), 0);

  // Both smaller: both bars, and the whole face can be reached.
  resizeFace(face, {size.width() / 2, size.height() / 2});
  EXPECT_TRUE(h->isVisible());
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(area->viewport()->width() + h->maximum(), panel->width());
  EXPECT_EQ(area->viewport()->height() + v->maximum(), panel->height());
  if (QLineEdit* far = farthestBox(*panel)) {
    SCOPED_TRACE(far->objectName().toStdString());
    h->setValue(0);
    v->setValue(0);
    far->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(far->hasFocus());
    const QRect shown(far->mapTo(area->viewport(), QPoint(0, 0)), far->size());
    EXPECT_TRUE(area->viewport()->rect().intersects(shown));
    EXPECT_GT(h->value() + v->value(), 0);
  }
  resizeFace(face, size);
}

}  // namespace tests
