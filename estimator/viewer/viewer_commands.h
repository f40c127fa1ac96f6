#pragma once
// The drawing viewer's commands on whatever shows the drawing: zoom in by two corners, zoom out
// about a click, fit, open, print and the right-button pan, one at a time on a stack of at most
// ten, and the keys (Page Up/Down and keypad +/- zoom about the centre, arrows pan a tenth,
// Esc cancels, F1 redraws).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cad/element.h"

namespace estimator::viewer {

using platform::cad::Point;
using platform::cad::Rect;

// What the commands ask of the window.
class ViewerSurface {
 public:
  virtual ~ViewerSurface() = default;
  virtual Rect viewArea() const = 0;
  virtual void setViewArea(const Rect& r) = 0;
  virtual void reDraw() = 0;
  virtual void zoomFit() = 0;
  virtual void setRubberFrom(Point p) = 0;  // a rubber rectangle from p to the cursor
  virtual void resetRubber() = 0;
  virtual void openFile() = 0;
  virtual void printOut() = 0;
  // The keys go to the drawing once a command has started or taken an event.
  virtual void focusDrawing() = 0;
};

enum ViewerEvent { kClick = 1, kCancel = 4, kRightPress = 5, kRightMove = 6 };
enum ViewerCommand { kZoomIn = 1, kZoomOut = 2, kZoomFit = 3, kOpen = 4, kPrint = 5, kDrag = 7 };

class ViewerCommandBase {
 public:
  virtual ~ViewerCommandBase() = default;
  // True when the command has finished.
  virtual bool execute(ViewerSurface& s) = 0;
  virtual bool eventAction(ViewerSurface& s, int event, Point p) = 0;
};

class ViewerCommands {
 public:
  explicit ViewerCommands(ViewerSurface& surface) : s_(surface) {}
  void CommandStart(int number);
  void CommandEvent(int event, Point p);
  void CommandCancel();
  // Key codes as the virtual keys: 27, 33, 34, 37 to 40, 107, 109, 112.
  void KeyAction(int key);
  std::size_t stacked() const { return stack_.size(); }

 private:
  ViewerSurface& s_;
  std::vector<std::unique_ptr<ViewerCommandBase>> stack_;
  int last_ = 0;
};

// The visible area shrunk (factor 0.4: to 80 %) or grown (0.6: to 120 %) about its centre.
Rect zoomAbout(const Rect& r, double halfFactor);
// The area 1.5 times as wide and high, centred on the point.
Rect zoomOutAt(const Rect& r, Point p);

// The print: the visible area cut to the drawing's extents, and the paper millimetres per
// drawing unit that fill the paper's width or height.
Rect printArea(const Rect& visible, const Rect& extents);
double printScale(double paperWidth, double paperHeight, const Rect& area);

}  // namespace estimator::viewer
