/*
 * Turns clicks, cursor moves and keys into new view areas, through small command objects that act
 * on a ViewerSurface. CommandStart runs a new command's execute; one that returns true leaves the
 * stack at once, and the others wait for CommandEvent, which feeds only the top one until its
 * eventAction returns true. KeyAction changes the area directly, except for Esc. The functions at
 * the end only compute rectangles and the print scale.
 */
#include "estimator/viewer/viewer_commands.h"

#include <algorithm>
#include <cctype>

namespace estimator::viewer {

namespace {

constexpr std::size_t kMaxStacked = 10;

class ZoomIn : public ViewerCommandBase {
 public:
  bool execute(ViewerSurface&) override { return false; }
  bool eventAction(ViewerSurface& s, int event, Point p) override {
    if (!first_) {
      if (event != kClick) return true;
      first_ = p;
      s.setRubberFrom(p);
      return false;
    }
    // The rubber goes before the event is looked at, so that a cancel clears it too.
    s.resetRubber();
    if (event != kClick) return true;
    // The corners may come in either order: clicks at (8, 2) and (3, 6) give 3, 2, 8, 6.
    s.setViewArea({std::min(first_->x, p.x), std::min(first_->y, p.y), std::max(first_->x, p.x), std::max(first_->y, p.y)});
    s.reDraw();
    return true;
  }

 private:
  std::optional<Point> first_;
};

class ZoomOut : public ViewerCommandBase {
 public:
  bool execute(ViewerSurface&) override { return false; }
  bool eventAction(ViewerSurface& s, int event, Point p) override {
    if (event == kClick) {
      s.setViewArea(zoomOutAt(s.viewArea(), p));
      s.reDraw();
      return true;
    }
    return event == kCancel;
  }
};

class ZoomFit : public ViewerCommandBase {
 public:
  bool execute(ViewerSurface& s) override {
    s.zoomFit();
    s.reDraw();
    return true;
  }
  bool eventAction(ViewerSurface&, int, Point) override { return true; }
};

class Open : public ViewerCommandBase {
 public:
  bool execute(ViewerSurface& s) override {
    s.openFile();
    return true;
  }
  bool eventAction(ViewerSurface&, int, Point) override { return true; }
};

class Print : public ViewerCommandBase {
 public:
  bool execute(ViewerSurface& s) override {
    s.printOut();
    return true;
  }
  bool eventAction(ViewerSurface&, int, Point) override { return true; }
};

// One press pans once: the pressed point comes under the cursor.
class Drag : public ViewerCommandBase {
 public:
  bool execute(ViewerSurface&) override { return false; }
  bool eventAction(ViewerSurface& s, int event, Point p) override {
    if (event == kRightPress) {
      pressed_ = p;
      return false;
    }
    if (event == kRightMove) {
      const Rect r = s.viewArea();
      // Pressed at x 10 and moved to 13, dx is -3: an area from 0 to 100 becomes -3 to 97, and the
      // pressed point stands where 13 stood.
      const double dx = pressed_.x - p.x, dy = pressed_.y - p.y;
      s.setViewArea({r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy});
      s.reDraw();
    }
    return true;
  }

 private:
  Point pressed_;
};

std::unique_ptr<ViewerCommandBase> make(int n) {
  switch (n) {
    case kZoomIn: return std::make_unique<ZoomIn>();
    case kZoomOut: return std::make_unique<ZoomOut>();
    case kZoomFit: return std::make_unique<ZoomFit>();
    case kOpen: return std::make_unique<Open>();
    case kPrint: return std::make_unique<Print>();
    case kDrag: return std::make_unique<Drag>();
    default: return nullptr;
  }
}

}  // namespace

void ViewerCommands::CommandStart(int number) {
  if (stack_.size() >= kMaxStacked) return;
  last_ = number;
  // A zoom or pan goes on top of a waiting command, which takes events again once it ends; any
  // other number, even one that make does not know, first ends all that wait.
  if (number != kZoomIn && number != kZoomOut && number != kZoomFit && number != kDrag) CommandCancel();
  if (auto c = make(number)) {
    stack_.push_back(std::move(c));
    if (stack_.back()->execute(s_)) stack_.pop_back();
  }
  s_.focusDrawing();
}

void ViewerCommands::CommandEvent(int event, Point p) {
  if (!stack_.empty() && stack_.back()->eventAction(s_, event, p)) stack_.pop_back();
  s_.focusDrawing();
}

void ViewerCommands::CommandCancel() {
  for (std::size_t n = stack_.size(); n > 0; --n) {
    if (stack_.empty()) break;
    // Each command is told, so that a ZoomIn with one corner set takes its rubber away; the answer
    // does not matter, as the command goes either way.
    stack_.back()->eventAction(s_, kCancel, {0, 0});
    stack_.pop_back();
  }
  stack_.clear();
}

void ViewerCommands::KeyAction(int key) {
  const Rect r = s_.viewArea();
  const double w = r.x2 - r.x1, h = r.y2 - r.y1;
  switch (key) {
    case 27:
      // Esc ends the top command only; those below it stay.
      if (last_ != 0) CommandEvent(kCancel, {0, 0});
      return;
    case 33: case 107: s_.setViewArea(zoomAbout(r, 0.4)); break;
    case 34: case 109: s_.setViewArea(zoomAbout(r, 0.6)); break;
    case 37: s_.setViewArea({r.x1 - w / 10, r.y1, r.x2 - w / 10, r.y2}); break;
    case 39: s_.setViewArea({r.x1 + w / 10, r.y1, r.x2 + w / 10, r.y2}); break;
    case 38: s_.setViewArea({r.x1, r.y1 + h / 10, r.x2, r.y2 + h / 10}); break;
    case 40: s_.setViewArea({r.x1, r.y1 - h / 10, r.x2, r.y2 - h / 10}); break;
    case 112: break;
    default: return;
  }
  s_.reDraw();
}

Rect zoomAbout(const Rect& r, double halfFactor) {
  const double cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
  const double hw = (r.x2 - r.x1) * halfFactor, hh = (r.y2 - r.y1) * halfFactor;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

Rect zoomOutAt(const Rect& r, Point p) {
  const double w = r.x2 - r.x1, h = r.y2 - r.y1;
  return {p.x - 0.75 * w, p.y - 0.75 * h, p.x + 0.75 * w, p.y + 0.75 * h};
}

// Where the two do not overlap, a width or height comes out negative, which printScale answers
// with 0.
Rect printArea(const Rect& v, const Rect& e) {
  return {std::max(v.x1, e.x1), std::max(v.y1, e.y1), std::min(v.x2, e.x2), std::min(v.y2, e.y2)};
}

double printScale(double paperWidth, double paperHeight, const Rect& a) {
  const double w = a.x2 - a.x1, h = a.y2 - a.y1;
  if (!(w > 0) || !(h > 0) || !(paperHeight > 0)) return 0;
  // The smaller of the two scales, so that the area fits both ways: on 200 by 100 paper a 50 by 50
  // area compares 2 with 1 and takes 100 / 50 = 2.
  return paperWidth / paperHeight < w / h ? paperWidth / w : paperHeight / h;
}

}  // namespace estimator::viewer
