#pragma once
// The plan commands' view of a drawing on screen (DrawingControl) over a DrawingView, so the
// commands stay free of Qt and the view free of the commands.
#include <optional>

#include "planeditor/commands/drawing_control.h"
#include "platform/cad/view/drawing_view.h"

namespace planeditor::views::drawing {

class ViewControl : public commands::DrawingControl {
 public:
  explicit ViewControl(platform::cad::view::DrawingView& view) : view_(view) {}

  void setFixedPoint(int index, platform::cad::Point p) override { view_.setFixedPoint(index, p); }
  void setRubber(platform::cad::RubberMode mode) override { view_.setRubber(mode); }
  void resetRubber() override { view_.resetRubber(); }
  void resetDrag() override { view_.resetDrag(); }
  bool autoSnap() const override { return view_.autoSnap(); }
  void setAutoSnap(bool on) override { view_.setAutoSnap(on); }
  std::optional<platform::cad::Point> snapPoint(platform::cad::Point p, bool take) override {
    return view_.snapPoint(p, take);
  }
  double pickUnit() const override { return view_.pickUnit(); }
  // A click hits what lies within a few pixels of it at any zoom: one pick unit is one pixel, a
  // width no hand can aim at when the whole plan is in view.
  double pickAperture() const override { return kPickPixels * view_.pickUnit(); }
  static constexpr int kPickPixels = 5;
  void redraw() override { view_.reDraw(); }
  void focus() override { view_.setFocus(); }
  void zoomFit() override { view_.zoomFit(); }
  platform::cad::Rect viewArea() const override { return view_.viewArea(); }
  void setViewArea(const platform::cad::Rect& area) override { view_.setViewArea(area); }
  void setDragFrame(double width, double height) override { view_.setDragFrame(width, height); }
  void setDrag(const std::vector<platform::cad::ElementNo>& elements, platform::cad::Point base) override {
    view_.setDrag(elements, base);
  }
  void setDragTurned(const std::vector<platform::cad::ElementNo>& elements, platform::cad::Point base,
                     double angle) override {
    view_.setDrag(elements, base, angle);
  }
  int addMarkString(int mode, int color, double x, double y, double height, double width, double angle, int alignment,
                    const std::string& font, const std::string& text) override {
    return view_.addMarkString(mode, color, x, y, height, width, angle, alignment, QString::fromStdString(font),
                               QString::fromStdString(text));
  }
  bool markRemove(int handle) override { return view_.markRemove(handle); }
  int selectColor() const override { return view_.selectColor() >= 0 ? view_.selectColor() : 15; }
  void setAngleInfo(platform::cad::Point base, double angle, double step) override {
    view_.setAngleInfo(base, angle, step);
  }
  void setAngleMode(bool on) override { view_.setAngleMode(on); }
  bool angleMode() const override { return view_.angleMode(); }
  std::optional<platform::cad::Point> rubberArcMiddle() const override { return view_.rubberArcMiddle(); }
  void setDrawLock(bool on) override { view_.setDrawLock(on); }
  bool drawLock() const override { return view_.drawLock(); }

  platform::cad::view::DrawingView& view() const { return view_; }

 private:
  platform::cad::view::DrawingView& view_;
};

}  // namespace planeditor::views::drawing
