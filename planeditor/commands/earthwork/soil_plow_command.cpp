/*
 * Runs the interactive placement of skimmings on the current floor. execute checks the layers,
 * builds the network of cells and reads the placement type; clicks then follow that type: a point
 * in a cell, a rectangle over cells, or a series of picked lines. The three routes meet in make,
 * which hands the bounding lines to putLinePlow. reset(false) returns to the first step and keeps
 * the network for the next placement, while reset(true) releases it.
 */
#include "planeditor/commands/earthwork/soil_plow_command.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/place/slab_command.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/model/placement_frame.h"
#include "planeditor/model/member/slab_areas.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
namespace m = model::member;
using place::BoundLine;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

constexpr const char* kInfo = "すきとり配置 確認";
constexpr const char* kExists = "指定位置には既にすきとりが存在します";
constexpr const char* kNoPlace = "指定位置にはすきとりを配置できません";
// The placement frame's options are those of footing slabs.
constexpr int kFrameKind = 3;

class SoilPlowCommand : public Command {
 public:
  explicit SoilPlowCommand(CommandContext& c) : c_(c) {
    net_.kind = m::kBaseFloor;  // beams and continuous footings carry skimmings
    c_.manager.setComName("すきとり配置");
  }
  // reset(true) releases the same network, so after a normal end this is a repeated call, which
  // ReleaseSlabNetwork has to allow.
  ~SoilPlowCommand() override { m::ReleaseSlabNetwork(c_.editor.soil, net_); }

  bool execute() override {
    Document& soil = c_.editor.soil;
    const auto grid = soil.layerInfo(std::string("通り芯層"));
    const auto cross = soil.layerInfo(std::string(m::kCrossPointLayer));
    if (!grid || !cross || !grid->visible || !cross->visible) {
      c_.messages.informTitled(kInfo, "表示状態不正です。この状態ですきとり配置を行うことは出来ません");
      reset(true);
      return true;
    }
    std::unique_ptr<platform::progress::ProgressSink> status;
    if (c_.editor.status) status = place::statusProgress(*c_.editor.status);
    platform::progress::NullProgress none;
    m::SlabAreaContext ctx{soil, c_.editor.spProperty, soilLayerName(c_.editor.curFlr), status ? *status : none, nullptr, {}};
    // A copy stands for its member by its axis, which the earthwork drawing keeps hidden.
    ctx.member = [](const Element& e) { return !e.visible; };
    bool built = false;
    {
      // The busy scope covers the build alone and ends before a failure message is shown.
      const SoilBusy busy(c_);
      // A missing mark layer counts as a failed build, and PrepareAreas is then not called.
      built = soil.layerInfo(ctx.markLayerName) && m::PrepareAreas(ctx, kFrameKind, net_);
    }
    if (!built) {
      // A network that could not be built is told, not passed over in silence.
      if (!status || status->cancelFlag() == 0) failed();
      reset(true);
      return true;
    }
    if (c_.frame) c_.frame->setPutFrame(kFrameKind);
    // Without a frame the type is 0, placement by a point.
    putType_ = c_.frame ? c_.frame->putType(kFrameKind) : 0;
    c_.manager.setGuide(guide());
    c_.soil.redraw();
    return false;
  }

  const m::SlabNetwork& network() const { return net_; }

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    const SoilBusy busy(c_);
    if (putType_ == 0) {
      atPoint({x, y});
    } else if (putType_ == 1) {
      if (!corner_) {
        corner_ = Point{x, y};
        c_.soil.setFixedPoint(1, *corner_);
        c_.soil.setRubber(platform::cad::kRubberRect);
        c_.manager.setGuide("すきとり配置領域の2点目(対角点)を指定してください");
        return false;
      }
      inArea(*corner_, {x, y});
      reset(false);
    } else if (putType_ == 2) {
      // A right click finishes once two lines are picked; before that it tries to pick a line like
      // any other button.
      if (button == 2 && picked_.size() >= 2) {
        const int r = make(picked_);
        if (r == 1 || r == 2) c_.messages.informTitled(kInfo, kExists);
        else if (r < 0) failed();
        reset(false);
      } else if (!pickLine(x, y)) {
        c_.messages.beep();
      }
    } else {
      // "自由領域" and the like are no placement of skimmings.
      c_.messages.beep();
      failed();
      reset(true);
      return true;
    }
    return false;
  }

  bool stepBack() override {
    const SoilBusy busy(c_);
    if (putType_ == 2 && !picked_.empty()) {
      const BoundLine last = picked_.back();
      picked_.pop_back();
      // A line can stand in the list twice, as in A, B, C, A for a closed outline. Taking back the
      // last A must leave the first one selected.
      if (std::find(picked_.begin(), picked_.end(), last) == picked_.end()) {
        c_.editor.soil.removeSelect(last.ElmNo);
        c_.soil.redraw();
      }
    } else if (putType_ == 1 && corner_) {
      reset(false);
    }
    return true;
  }

  bool onText(const std::string& text, short) override {
    const SoilBusy busy(c_);
    // A corner or picks entered under the old type are dropped; the network stays, as it does not
    // depend on the type.
    if (text == model::kPtTypeChange) {
      putType_ = c_.frame ? c_.frame->putType(kFrameKind) : 0;
      reset(false);
    }
    return false;
  }

  void beep() override { c_.messages.beep(); }

  void finish() override {
    const SoilBusy busy(c_);
    m::DeleteWorkCopies(c_.editor.soil, net_);
    reset(true);
  }

 private:
  std::string guide() const {
    if (putType_ == 1) return "すきとり配置領域の1点目を指定してください";
    if (putType_ == 2) return "すきとりを配置する通り芯を指定してください(右ボタン:指定終了)";
    return "すきとりの配置位置を指定してください";
  }

  void failed() { c_.messages.warnTitled("すきとり配置 不正", "すきとり配置に失敗しました"); }

  void reset(bool end) {
    clearSoilInput(c_);
    corner_.reset();
    picked_.clear();
    if (end) {
      m::ReleaseSlabNetwork(c_.editor.soil, net_);
      redrawSoilFloorParts(c_, false);
      if (c_.frame) c_.frame->setPutFrame(-1);
    } else {
      c_.editor.soil.beginCmd();
      c_.manager.setGuide(guide());
    }
    c_.soil.redraw();
  }

  // 0 made, 1 a skimming there already, 2 no area of its own, below 0 failed.
  int make(std::vector<BoundLine> lines) {
    // A closed outline ends with its first line again, so A, B, C, A is handed on as A, B, C. The
    // list is a copy, and picked_ keeps its entries.
    if (lines.size() >= 2 && lines.front().ElmNo == lines.back().ElmNo) lines.pop_back();
    if (lines.size() < 2) return -1;
    std::vector<ElementNo> numbers;
    for (const auto& l : lines) numbers.push_back(l.ElmNo);
    // local is declared before floor, which is built from it, so it lasts through the putLinePlow
    // call.
    ew::SoilIdSeries local;
    const auto floor = soilFloorContext(c_, local);
    std::string group;
    const int r = ew::putLinePlow(c_.editor.soil, floor, numbers, place::slabTypeOf(lines), group);
    if (r == 0) redrawSoilFloorParts(c_, false);
    return r;
  }

  void atPoint(Point at) {
    int chosen = -1;
    for (std::size_t i = 0; i < net_.loops.size(); ++i) {
      // Should outlines overlap, the first loop in the network's order is taken.
      if (!geom::pointInPoly(at, net_.loops[i].Outline)) continue;
      chosen = static_cast<int>(i);
      break;
    }
    if (chosen < 0) {
      c_.messages.informTitled(kInfo, kNoPlace);
      return;
    }
    auto& cell = net_.loops[static_cast<std::size_t>(chosen)];
    // A cell marked by an earlier click or rectangle is answered here without calling make again.
    if (cell.Used == -1) {
      c_.messages.informTitled(kInfo, kExists);
      return;
    }
    cell.Used = -1;
    const int r = make(place::loopBoundLines(net_, chosen));
    // The comma in the failure branch keeps both failed and reset(false) under the same condition.
    if (r == 1) c_.messages.informTitled(kInfo, kExists);
    else if (r == 2) c_.messages.informTitled(kInfo, kNoPlace);
    else if (r < 0) failed(), reset(false);
    else c_.soil.redraw();
  }

  void inArea(Point a, Point b) {
    // The corners may come in any order. (0,0) and (400,300) give (0,0), (0,300), (400,300),
    // (400,0) and the start again to close the ring.
    const std::vector<Point> rect{a, {a.x, b.y}, b, {b.x, a.y}, a};
    const auto cells = place::loopsInPolygon(net_, rect);
    if (cells.empty()) {
      c_.messages.informTitled(kInfo, place::kNoSlabPlace);
      return;
    }
    int made = 0;
    bool broken = false;
    for (const int i : cells) {
      net_.loops[static_cast<std::size_t>(i)].Used = -1;
      const int r = make(place::loopBoundLines(net_, i));
      if (r == 0) ++made;
      if (r < 0) broken = true;
    }
    // One failed cell is reported even if others were made. Results 0, 1 and 2 together give no
    // message, since one was made; 1 and 2 without a 0 give the notice that one exists.
    if (broken) failed();
    else if (made == 0) c_.messages.informTitled(kInfo, kExists);
  }

  bool pickLine(double x, double y) {
    Document& soil = c_.editor.soil;
    auto pick = soilPickContext(c_);
    m::SpPickInf hit;
    if (!m::PickSoilElm(pick, {-1}, x, y, hit)) return false;
    const Element* e = soil.element(hit.lElmNo);
    if (!e) return false;
    // The comparison is with the last pick alone, so an earlier line can be taken again to close
    // the outline, provided it crosses the last one.
    if (!picked_.empty()) {
      const Element* last = soil.element(picked_.back().ElmNo);
      // A later line must cross the one before it.
      if (hit.lElmNo == picked_.back().ElmNo || !last || geom::intersectElements(*e, *last).drawn.empty()) return false;
    }
    picked_.push_back({hit.lElmNo, hit.nKind, static_cast<m::I2>(e->type)});
    // The selection is rebuilt from picked_, so it shows exactly the lines make would get.
    soil.clearSelect();
    for (const auto& l : picked_) soil.addSelect(l.ElmNo);
    c_.soil.redraw();
    return true;
  }

  CommandContext& c_;
  m::SlabNetwork net_;
  int putType_ = 0;
  // Set between the first and second click of a rectangle, empty otherwise.
  std::optional<Point> corner_;
  // Kept in pick order, each line crossing the one before it; make passes the numbers on in that
  // order.
  std::vector<BoundLine> picked_;
};

std::shared_ptr<Command> makePlow(CommandContext& c) { return std::make_shared<SoilPlowCommand>(c); }

constexpr CommandRow kPlowRows[] = {{160, makePlow}};

}  // namespace

void registerSoilPlowCommand(CommandContext& context) { registerRows(context, kPlowRows); }

}  // namespace planeditor::commands::earthwork
