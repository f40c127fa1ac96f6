// The free point (37) and the display of the points (45 shows, 46 hides).
#include <algorithm>
#include <cmath>
#include <memory>

#include "planeditor/commands/grid/grid_command_support.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/free_point.h"
#include "planeditor/model/grid/grid_join.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/grid/kubun_area.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::grid {

using model::EditorContext;
using model::grid::BlineRecord;
using model::grid::GridOps;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace mg = model::grid;
using support::GridCommand;
using support::GridGatherCommand;
using support::LayerSwitches;
using support::endStep;
using support::measureFigures;
using support::measureRequest;

namespace {

// Command 37: a point placed relative to an existing one, freely by X and Y distances or on a
// line by a distance along it, in X or in Y. The provisional position tells the side.
class FreePointCommand : public GridCommand {
  // The steps, in order.
  enum Step { kPosition, kReference };

 public:
  FreePointCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d) {
    m_.setComName("交点作成");
  }
  ~FreePointCommand() override { removeFigures(); }
  bool execute() override {
    keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kCrossLayer);
    if (!gridShown(c_.plan)) {
      ui_.informTitled("補助線作成 確認", "通り芯非表示の状態で交点を作成することは出来ません");
      restart(false);
      keep_.reset();
      endStep(m_, control_, c_.plan);
      return true;
    }
    m_.setGuide(kGuide);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    if (step_ == kPosition) {
      if (!provisional({x, y})) {
        ui_.beep();
        return false;
      }
      m_.setGuide("新規交点位置の基準となる既存交点を指定してください");
      step_ = kReference;
      return false;
    }
    if (!reference({x, y})) {
      ui_.beep();
      if (line_) c_.plan.addSelect(line_);
      return false;
    }
    m_.setGuide("ダイアログにて情報を設定してください");
    ask();
    restart(true);
    return false;
  }
  bool stepBack() override {
    if (step_ != kReference) return false;
    restart(true);
    return true;
  }
  void finish() override {
    restart(false);
    keep_.reset();
    endStep(m_, control_, c_.plan);
  }

 private:
  static constexpr const char* kGuide = "交点を作成する仮位置を指定してください";
  GridOps& ops() { return mg::planGridOps(c_, m_.currentCommand()); }
  // Draws a temporary figure in the selection colour.
  template <class F>
  ElementNo figure(F&& add) {
    auto& attr = c_.plan.attributes();
    const auto saved = attr;
    attr.lineColor = static_cast<std::int16_t>(control_.selectColor());
    attr.lineType = 1;
    attr.lineWidth = 0;
    const ElementNo no = add(c_.plan);
    attr = saved;
    return no;
  }
  bool provisional(Point at) {
    Document& plan = c_.plan;
    std::vector<ElementNo> candidates;
    for (const ElementNo no : support::elementsAt(plan, control_.pickAperture(), at,
                                                  support::layerNumbers(plan, {model::kGridLayer, model::kAuxLayer}),
                                                  {2, 4}))
      if (const auto info = ops().getBlineInf(no); info && info->id != 0) candidates.push_back(no);
    line_ = 0;
    link_ = -1;
    class_ = mg::kClassNone;
    p_ = at;
    if (!candidates.empty()) {
      line_ = support::chooseOne(m_, c_, plan, candidates);
      const Element* e = line_ ? plan.element(line_) : nullptr;
      const auto foot = e ? mg::footOnElement(*e, at) : std::nullopt;
      if (!foot) {
        line_ = 0;
        return false;
      }
      p_ = *foot;
      link_ = 1;
      const int kind = ops().getBlineInf(line_)->kind;
      class_ = kind == mg::kXLine ? mg::kClassXOnly : kind == mg::kYLine ? mg::kClassYOnly : mg::kClassAux;
    }
    figures_[0] = figure([&](Document& d) { return d.addPoint(p_); });
    if (!figures_[0]) return false;
    if (line_) plan.addSelect(line_);
    control_.redraw();
    return true;
  }
  bool reference(Point at) {
    Document& plan = c_.plan;
    const Element* line = line_ ? plan.element(line_) : nullptr;
    std::vector<ElementNo> candidates;
    for (const ElementNo no :
         support::elementsAt(plan, control_.pickAperture(), at, support::layerNumbers(plan, {model::kCrossLayer}), {1}))
      if (const auto c = ops().getCrospInf(no); c && c->id != 0)
        if (!line || platform::cad::distanceTo(*line, {c->x, c->y}) <= 1) candidates.push_back(no);
    const ElementNo chosen = support::chooseOne(m_, c_, plan, candidates);
    const auto info = chosen ? ops().getCrospInf(chosen) : std::nullopt;
    if (!info) return false;
    r_ = {info->x, info->y};
    if (line && !drawMeasures(*line)) return false;
    plan.addSelect(chosen);
    control_.redraw();
    return true;
  }
  bool drawMeasures(const Element& line) {
    const auto f = measureFigures(c_.plan, control_.selectColor(), line, r_, p_);
    std::copy(f.begin(), f.end(), figures_.begin() + 1);
    control_.redraw();
    return figures_[1] || figures_[2] || figures_[3];
  }
  void ask() {
    if (!dialogs_.freePoint) return;
    const FreePointRequest request =
        measureRequest(c_.plan, control_, {figures_[1], figures_[2], figures_[3]}, line_ ? 2 : 1, p_, r_);
    const auto values = dialogs_.freePoint(request);
    if (!values) return;
    std::optional<Point> at;
    if (!line_) {
      at = Point{r_.x + values->first, r_.y + values->second};
    } else if (const Element* line = c_.plan.element(line_); line && values->measure >= 1 && values->measure <= 3) {
      at = mg::pointOnLine(*line, r_, p_, static_cast<mg::Measure>(values->measure), values->first);
    }
    if (!at) return;
    // The figures must not stand where the point goes.
    removeFigures();
    BlineRecord record;
    record.endX[0] = at->x;
    record.endY[0] = at->y;
    record.pointLink = static_cast<std::int16_t>(link_);
    record.pointClass = static_cast<std::int16_t>(class_);
    // A point already standing there is refused before it is made: making it would give the
    // existing point (a grid crossing, say) the new point's link and class.
    const auto there = ops().getBlineAtPoint(*at);
    if ((there && there->point) || !ops().makeBline(mg::kPoint, record).ok)
      ui_.warnTitled("補助線作成 不正", "補助線作成に失敗しました");
  }
  void removeFigures() {
    std::vector<ElementNo> made;
    for (ElementNo& f : figures_)
      if (f) made.push_back(f), f = 0;
    if (!made.empty()) c_.plan.remove(made);
  }
  void restart(bool mark) {
    control_.resetDrag();
    control_.resetRubber();
    c_.plan.clearSelect();
    step_ = kPosition;
    line_ = 0;
    removeFigures();
    if (mark) c_.plan.beginCmd();
    m_.setGuide(kGuide);
    control_.redraw();
  }
  GridDialogs dialogs_;
  std::unique_ptr<LayerSwitches> keep_;
  ElementNo line_ = 0;
  int link_ = -1, class_ = 0;
  Point p_, r_;
  std::array<ElementNo, 4> figures_{};
};

// Commands 45 and 46: grid points shown or hidden one by one (no menu item starts them). 45
// first shows every hidden point in red; the points chosen stay visible, the others are hidden
// again when the command ends.
class PointDisplayCommand : public GridGatherCommand {
 public:
  PointDisplayCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, bool show)
      : GridGatherCommand(m, c, control, ui,
                          show ? "領域2点目(対角点)を指定してください" : "交点の領域2点目(対角点)を指定してください",
                          "選択追加または除外する交点を指定してください(右ボタン:選択終了)"),
        show_(show) {
    m_.setComName(show ? "交点表示" : "交点非表示");
    m_.setGuide(guide());
  }
  ~PointDisplayCommand() override { clearRun(); }
  bool execute() override {
    if (!show_) return false;
    Document& plan = c_.plan;
    const auto layer = plan.layerInfo(std::string(model::kCrossLayer));
    if (!layer) return false;
    // The highlight colour is for the display only: the plan's colour table stays as it is.
    saved31_ = plan.paletteColor(31);
    plan.showPaletteColor(31, 0xFF0000);
    highlighted_ = true;
    for (const ElementNo no : plan.layerElements(layer->number)) {
      const Element* e = plan.element(no);
      if (!e || e->type != ElementType::Point || e->visible) continue;
      plan.dispElement(no, 31, -1, 3);
      plan.setVisible(no, true);
      shown_.push_back(no);
    }
    return false;
  }

 protected:
  // The points' display has no step back: Backspace does nothing at any step, the box stays.
  bool stepBack() override { return true; }
  void finish() override {
    reset(false);
    clearRun();
    endStep(m_, control_, c_.plan);
  }

 private:
  std::string guide() const {
    return show_ ? "表示にする交点を指定してください(左ボタン:領域選択/右ボタン:要素指定)"
                 : "非表示にする交点を指定してください(左ボタン:領域選択/右ボタン:要素指定)";
  }
  bool qualifies(ElementNo no) {
    const auto c = mg::planGridOps(c_, m_.currentCommand()).getCrospInf(no);
    if (!c || c->id == 0) return false;
    return !show_ || std::find(shown_.begin(), shown_.end(), no) != shown_.end();
  }
  Document& gathering() override { return c_.plan; }
  std::vector<ElementNo> qualifying(const platform::cad::Rect& box, double tolerance) override {
    std::vector<ElementNo> out =
        support::elementsIn(c_.plan, box, tolerance, support::layerNumbers(c_.plan, {model::kCrossLayer}), {1});
    std::erase_if(out, [this](ElementNo no) { return !qualifies(no); });
    return out;
  }
  void apply() override {
    show();
    reset(true);
  }
  // Never reached: there is no step back.
  void restart() override { reset(true); }
  // The selected points shown for good, or hidden.
  void show() {
    Document& plan = c_.plan;
    for (const ElementNo no : std::vector<ElementNo>(plan.selectElements())) {
      plan.setVisible(no, show_);
      if (!show_) continue;
      plan.dispElement(no, -1, -1, -1);
      for (ElementNo& s : shown_)
        if (s == no) s = -1;
    }
  }
  void reset(bool goOn) {
    if (step_ == kSecondCorner) control_.resetRubber();
    c_.plan.clearSelect();
    control_.redraw();
    step_ = kFirstCorner;
    if (goOn) m_.setGuide(guide());
  }
  // The points shown in red and not chosen are hidden again.
  void clearRun() {
    Document& plan = c_.plan;
    for (ElementNo& no : shown_)
      if (no > 0 && plan.exists(no)) {
        plan.dispElement(no, -1, -1, -1);
        plan.setVisible(no, false);
      }
    shown_.clear();
    if (highlighted_) plan.showPaletteColor(31, saved31_);
    highlighted_ = false;
  }
  bool show_;
  std::vector<ElementNo> shown_;
  std::uint32_t saved31_ = 0;
  bool highlighted_ = false;
};

constexpr CommandRow kPointCommandRows[] = {{37, support::make<FreePointCommand>},
                                {45, support::makePlain<PointDisplayCommand, true>},
                                {46, support::makePlain<PointDisplayCommand, false>}};

}  // namespace

namespace support {

std::span<const CommandRow> pointRows() { return kPointCommandRows; }

}  // namespace support

}  // namespace planeditor::commands::grid
