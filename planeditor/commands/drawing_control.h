#pragma once
// What commands ask of the drawing on screen besides its document: rubber bands, drags, snapping
// and redraws, and the message boxes they show. The drawing view implements it; tests fake it.
#include <optional>
#include <string>
#include <vector>

#include "platform/cad/element.h"
#include "platform/cad/rubber_mode.h"

namespace planeditor::commands {

class DrawingControl {
 public:
  virtual ~DrawingControl() = default;
  virtual void setFixedPoint(int index, platform::cad::Point p) = 0;
  virtual void setRubber(platform::cad::RubberMode mode) = 0;
  virtual void resetRubber() = 0;
  virtual void resetDrag() = 0;
  virtual bool autoSnap() const = 0;
  virtual void setAutoSnap(bool on) = 0;
  // The snap point near p; take true snaps to it.
  virtual std::optional<platform::cad::Point> snapPoint(platform::cad::Point p, bool take) = 0;
  // Drawing length of one unit of the pick size.
  virtual double pickUnit() const = 0;
  // How far from a click an element is still hit by it, in drawing units.
  virtual double pickAperture() const { return pickUnit(); }
  virtual void redraw() = 0;
  virtual void focus() {}
  // The view: the whole drawing in the window, the visible area and setting it. A control
  // that shows no view keeps these as they are.
  virtual void zoomFit() {}
  virtual platform::cad::Rect viewArea() const { return {}; }
  virtual void setViewArea(const platform::cad::Rect& area) { (void)area; }
  // A frame of that size (drawing units) following the pointer, until resetDrag().
  virtual void setDragFrame(double width, double height) { (void)width, (void)height; }
  // The elements follow the pointer, displaced by pointer - base, until resetDrag().
  virtual void setDrag(const std::vector<platform::cad::ElementNo>& elements, platform::cad::Point base) {
    (void)elements, (void)base;
  }
  // The same, the elements also turned by angle degrees (counter-clockwise) about the base.
  virtual void setDragTurned(const std::vector<platform::cad::ElementNo>& elements, platform::cad::Point base,
                             double angle) {
    (void)angle;
    setDrag(elements, base);
  }
  // A text over the drawing (mode 6: fixed to the window's top left, in pixels); its handle,
  // above 0, or 0 when the control shows no marks.
  virtual int addMarkString(int mode, int color, double x, double y, double height, double width, double angle,
                            int alignment, const std::string& font, const std::string& text) {
    (void)mode, (void)color, (void)x, (void)y, (void)height, (void)width, (void)angle, (void)alignment, (void)font,
        (void)text;
    return 0;
  }
  virtual bool markRemove(int handle) { return (void)handle, false; }
  // A small cross of that colour at a drawing point, some pixels across, until markRemove; its
  // handle, or 0 when the control shows no marks.
  int addPointMark(platform::cad::Point at, int color, double pixels = 10) {
    const double size = pixels * pickUnit();
    return addMarkString(0, color, at.x, at.y, size, size, 0, 4, "", "×");
  }
  // The palette entry selected elements show in.
  virtual int selectColor() const { return 15; }
  // The pointer held to steps of step degrees from angle about base while the angle mode is on.
  virtual void setAngleInfo(platform::cad::Point base, double angle, double step) { (void)base, (void)angle, (void)step; }
  virtual void setAngleMode(bool on) { (void)on; }
  virtual bool angleMode() const { return false; }
  // The middle point of the rubber arc as it was dragged from its start (it may run either way
  // round); none when the control does not follow the drag.
  virtual std::optional<platform::cad::Point> rubberArcMiddle() const { return std::nullopt; }
  // true keeps the last picture until the lock is lifted and the drawing redrawn.
  virtual void setDrawLock(bool on) { (void)on; }
  virtual bool drawLock() const { return false; }
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // A message with an OK button and no title.
  virtual void inform(const std::string& text) = 0;
  // The same under the information icon.
  virtual void informNotice(const std::string& text) { inform(text); }
  // A warning (exclamation icon).
  virtual void warn(const std::string& text) { inform(text); }
  virtual void beep() {}
  // The parallel distance dialog ("2間距離計測"), shown modally with the rounded distance.
  virtual void showDistanceDialog(const std::string& text) { inform(text); }
  // Replaces the clipboard's text.
  virtual void setClipboardText(const std::string& text) {}
  // Boxes with a title: information, warning; a question with OK and Cancel (true for OK).
  virtual void informTitled(const std::string& title, const std::string& text) { (void)title, inform(text); }
  virtual void warnTitled(const std::string& title, const std::string& text) { (void)title, warn(text); }
  // A titled box with an OK button and the question icon: a notice that asks the user to choose
  // again ("選択されている…がありません").
  virtual void promptTitled(const std::string& title, const std::string& text) { informTitled(title, text); }
  virtual bool askOkCancel(const std::string& text) { return (void)text, true; }
  // The same question under the information icon.
  virtual bool askOkCancelNotice(const std::string& text) { return askOkCancel(text); }
  // The same question with the warning icon.
  virtual bool askOkCancelWarning(const std::string& text) { return askOkCancel(text); }
  // A titled question with OK and Cancel (question icon; true for OK), and one with Yes and No
  // (warning icon; true for Yes).
  virtual bool askOkCancelTitled(const std::string& title, const std::string& text) {
    return (void)title, askOkCancel(text);
  }
  // The same under the information icon.
  virtual bool askOkCancelInformTitled(const std::string& title, const std::string& text) {
    return askOkCancelTitled(title, text);
  }
  virtual bool askYesNoWarning(const std::string& title, const std::string& text) {
    return (void)title, askOkCancel(text);
  }
  // A titled question with Yes and No (question icon; true for Yes).
  virtual bool askYesNoTitled(const std::string& title, const std::string& text) {
    return (void)title, askOkCancel(text);
  }
};

}  // namespace planeditor::commands
