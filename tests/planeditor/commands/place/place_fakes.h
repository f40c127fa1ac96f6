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
  void setAngleInfo(Point base, double, double step) override { angleBase = base, angleStep = step; }
  void setAngleMode(bool on) override { snapping = on; }
  bool angleMode() const override { return snapping; }
  Point fixed{};
  int rubber = 0;
  // The 45-degree snap of the rubber band: its base and step, and whether it is on.
  Point angleBase{};
  double angleStep = 0;
  bool snapping = false;
};

struct Messages : MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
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
  // The boxes under the information icon, recorded apart as well.
  void informNotice(const std::string& text) override {
    inform(text);
    notices.push_back(text);
  }
  // Questions: "title|text", an untitled one with an empty title; each answered OK.
  bool askOkCancel(const std::string& text) override { return asked.push_back("|" + text), true; }
  bool askOkCancelTitled(const std::string& title, const std::string& text) override {
    return asked.push_back(title + "|" + text), true;
  }
  std::vector<std::string> shown, prompts, notices, asked;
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
