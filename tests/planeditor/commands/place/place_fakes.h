#pragma once
// The window as the placement command tests see it: a drawing control that keeps the fixed
// point and rubber band, and message boxes that record "title|text" and beeps.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/place/placement_command.h"

namespace planeditor::commands::place::testing {

struct FakeControl : DrawingControl {
  using Point = platform::cad::Point;
  void setFixedPoint(int, Point p) override { fixed = p; }
  void setRubber(platform::cad::RubberMode mode) override { rubber = mode; }
  void resetRubber() override { rubber = 0; }
  void resetDrag() override {}
  bool autoSnap() const override { return false; }
  void setAutoSnap(bool) override {}
  std::optional<Point> snapPoint(Point, bool) override { return std::nullopt; }
  double pickUnit() const override { return 50; }
  void redraw() override {}
  Point fixed{};
  int rubber = 0;
};

struct Messages : MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  // The untitled boxes under the information icon, recorded apart as well.
  void informNotice(const std::string& text) override {
    shown.push_back(text);
    notices.push_back(text);
  }
  void beep() override { ++beeps; }
  void informTitled(const std::string& title, const std::string& text) override {
    shown.push_back(title + "|" + text);
  }
  void warnTitled(const std::string& title, const std::string& text) override { shown.push_back(title + "|" + text); }
  // The boxes of the question icon with OK alone, recorded apart as well.
  void promptTitled(const std::string& title, const std::string& text) override {
    shown.push_back(title + "|" + text);
    prompts.push_back(shown.back());
  }
  std::vector<std::string> shown, prompts, notices;
  int beeps = 0;
};

// A section entry of the storey lists: kind code, mark and sizes in their stored order.
inline model::start::SectionEntry sectionEntry(std::string code, std::string mark, std::vector<double> sizes) {
  model::start::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.type = 1;
  e.floorIdx = 0;
  e.sizes = std::move(sizes);
  return e;
}

// The context's placement part on the frame, as the window makes it.
inline PlaceServices& placement(CommandContext& context, PlaceFrame& frame) {
  context.frame = &frame;
  return placementPart(context);
}

}  // namespace planeditor::commands::place::testing
