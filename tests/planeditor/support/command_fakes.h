#pragma once
// Stand-ins for the window the plan commands talk to, recording what the commands ask of it:
// the drawing control (fixed points, rubber band, redraws, view, marks) and the host's texts;
// and quiet ones that only count redraws.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"

namespace tests::planeditor {

// A drawing control that answers its pick unit and counts redraws, nothing more: for commands
// whose tests (and benches) look at the drawing, not at the view.
struct QuietControl : ::planeditor::commands::DrawingControl {
  using Point = platform::cad::Point;
  explicit QuietControl(double pick) : unit(pick) {}

  void setFixedPoint(int, Point) override {}
  void setRubber(platform::cad::RubberMode) override {}
  void resetRubber() override {}
  void resetDrag() override {}
  bool autoSnap() const override { return false; }
  void setAutoSnap(bool) override {}
  std::optional<Point> snapPoint(Point, bool) override { return std::nullopt; }
  double pickUnit() const override { return unit; }
  void redraw() override { ++redraws; }

  double unit;
  int redraws = 0;
};

struct RecordingControl : QuietControl {
  using Rect = platform::cad::Rect;
  explicit RecordingControl(double pick = 1, int selection = 15) : QuietControl(pick), selectionColour(selection) {}

  void setFixedPoint(int, Point p) override { fixed.push_back(p); }
  void setRubber(platform::cad::RubberMode mode) override { rubber = mode; }
  void resetRubber() override { fixed.clear(), rubber = 0; }
  void zoomFit() override { ++fits; }
  Rect viewArea() const override { return view; }
  void setViewArea(const Rect& r) override { view = r; }
  int addMarkString(int mode, int color, double x, double y, double, double, double, int alignment, const std::string&,
                    const std::string& text) override {
    marks[++lastMark] = text;
    modes.push_back({mode, color, static_cast<int>(x), static_cast<int>(y), alignment});
    return lastMark;
  }
  bool markRemove(int handle) override { return marks.erase(handle) != 0; }
  int selectColor() const override { return selectionColour; }

  int selectionColour;
  std::vector<Point> fixed;
  int rubber = 0, fits = 0, lastMark = 0;
  Rect view{};
  std::map<int, std::string> marks;
  std::vector<std::array<int, 5>> modes;  // mode, colour, x, y, alignment of each mark
};

// Message boxes that record "title|text" (a box without a title: its text) and count beeps.
struct RecordingMessages : ::planeditor::commands::MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void beep() override { ++beeps; }
  void informTitled(const std::string& title, const std::string& text) override { shown.push_back(title + "|" + text); }
  void warnTitled(const std::string& title, const std::string& text) override { shown.push_back(title + "|" + text); }
  std::vector<std::string> shown;
  int beeps = 0;
};

// Message boxes whose OK / Cancel questions are recorded and answered in turn (OK when no
// answer is left).
template <class Base>
struct Answering : Base {
  bool askOkCancel(const std::string& text) override {
    asked.push_back(text);
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  // A titled question: its title recorded, answered as the untitled one.
  bool askOkCancelTitled(const std::string& title, const std::string& text) override {
    titles.push_back(title);
    return askOkCancel(text);
  }
  std::deque<bool> answers;
  std::vector<std::string> asked, titles;
};

// A host that shows nothing.
struct QuietHost : ::planeditor::commands::CommandHost {
  void showTexts(bool, const std::string&, const std::string&) override {}
  void setUndoItemEnabled(bool) override {}
};

// The user's answers to a waiting pick list, one a wait: a click of the button (on the reference
// drawing when `reference`), 5 for Esc. With none left: `whenDone` (unset: Esc). `beforeEach`
// looks at the list each time it waits.
struct PickAnswers {
  void answer(::planeditor::commands::CommandManager& manager) {
    using ::planeditor::commands::Event;
    ++waits;
    if (beforeEach) beforeEach();
    if (buttons.empty()) {
      if (whenDone) return whenDone();
      return manager.commandEvent(Event::cancel());
    }
    const short b = buttons.front();
    buttons.pop_front();
    if (b == 5) return manager.commandEvent(Event::cancel());
    manager.commandEvent(reference ? Event::referenceClick(b, 0, 0) : Event::click(b, 0, 0, "0"));
  }
  std::deque<short> buttons;
  bool reference = false;
  std::function<void()> whenDone, beforeEach;
  int waits = 0;
};

// The host's boxes: the last texts shown (and the last of each panel) and every one in order;
// pump stands in for the window's event loop while a pick list waits (unset: the pick answers,
// when the host knows its manager; else nothing happens).
struct RecordingHost : ::planeditor::commands::CommandHost {
  void showTexts(bool onReference, const std::string& name, const std::string& g) override {
    reference = onReference, comName = name, guide = g;
    (onReference ? referenceGuide : planGuide) = g;
    (onReference ? referenceName : planName) = name;
    names.push_back(name), guides.push_back(g);
  }
  void setUndoItemEnabled(bool on) override { undo = on; }
  void idleAfterStart(int number) override { idleStarts.push_back(number); }
  void pumpEvents() override {
    if (pump) pump();
    else if (manager) picks.answer(*manager);
  }
  void paintPending() override {
    if (paint) paint();
  }
  void redrawDrawing(bool onReference) override { drawingRedraws.push_back(onReference); }
  std::vector<bool> drawingRedraws;  // each redraw of a pick list's drawing: true the reference's
  std::string comName, guide;
  std::string planGuide, referenceGuide;
  std::string planName, referenceName;
  bool reference = false;  // the last texts went to the reference panel
  std::vector<std::string> names, guides;
  bool undo = false;
  std::vector<int> idleStarts;
  std::function<void()> pump;
  std::function<void()> paint;  // the window painting what is pending, input left waiting
  PickAnswers picks;
  ::planeditor::commands::CommandManager* manager = nullptr;
};

// A command context part that stays the test's own: the commands see later changes to it.
template <class T>
std::shared_ptr<const T> borrowed(const T& part) {
  return std::shared_ptr<const T>(std::shared_ptr<void>(), &part);
}

}  // namespace tests::planeditor
