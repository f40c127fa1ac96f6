#pragma once
// A plain drawing widget for the window until the drawing view library is in place: it keeps a
// view area, fits the drawing area into it and paints lines, polylines and texts in the
// document's palette on its background colour. Mouse presses and the wheel are passed to the
// window's handlers.
#include <QWidget>
#include <functional>

#include "planeditor/commands/drawing_control.h"
#include "platform/cad/document.h"

namespace planeditor::shell {

class InterimDrawing : public QWidget, public commands::DrawingControl {
  Q_OBJECT
 public:
  InterimDrawing(platform::cad::Document& document, QWidget* parent = nullptr);

  void setFixedPoint(int index, platform::cad::Point p) override;
  void setRubber(int mode) override { rubber_ = mode; }
  void resetRubber() override;
  void resetDrag() override {}
  bool autoSnap() const override { return autoSnap_; }
  void setAutoSnap(bool on) override { autoSnap_ = on; }
  std::optional<platform::cad::Point> snapPoint(platform::cad::Point, bool) override { return std::nullopt; }
  double pickUnit() const override;
  void redraw() override { update(); }
  void focus() override { setFocus(); }
  void zoomFit() override;
  platform::cad::Rect viewArea() const override { return view_; }
  void setViewArea(const platform::cad::Rect& area) override;

  // Window to drawing coordinates and back.
  platform::cad::Point toDrawing(QPointF p) const;
  QPointF toWindow(platform::cad::Point p) const;

  std::function<void(int button, double x, double y)> onPress;
  std::function<void(int button, double x, double y, Qt::KeyboardModifiers)> onRelease;
  std::function<void(int delta)> onWheel;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  platform::cad::Document& document_;
  platform::cad::Rect view_{0, 0, 29700, 21000};
  std::vector<platform::cad::Point> fixed_;
  int rubber_ = 0;
  bool autoSnap_ = false;
};

}  // namespace planeditor::shell
