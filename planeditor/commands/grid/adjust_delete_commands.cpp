// Deleting auxiliary lines (41) or free points (38), joining lines (48) and the extension or
// shrinking of auxiliary lines (40, 64).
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
using support::pickAt;

namespace {

// Commands 41 and 38: auxiliary lines (or free points) collected by a rectangle and clicks,
// deleted after a question. What members or slab outlines need never enters the selection.
struct DeleteTexts {
  // Used twice over: as the command's name and as the front of the message titles, to which " 確認"
  // or " 不正" is added.
  const char* name;
  const char* layer;
  // Element types the rectangle may gather. Elsewhere in these commands 2 stands for lines and 4
  // for arcs, so both straight and curved auxiliary lines can be deleted; free points are type 1.
  std::vector<int> types;
  const char* guide;
  const char* second;
  const char* adjust;
  const char* none;
  const char* ask;
  const char* failed;
};
const DeleteTexts kDeleteLines{"補助線削除",
                               model::kAuxLayer,
                               {2, 4},
                               "削除する補助線を指定してください(左ボタン:領域選択/右ボタン:要素指定)",
                               "補助線の削除領域2点目(対角点)を指定してください",
                               "選択追加または除外する補助線を指定してください(右ボタン:選択終了)",
                               "選択されている補助線がありません。選択しなおしてください",
                               "選択されている補助線を削除します。宜しいですか？",
                               "補助線削除に失敗しました"};
const DeleteTexts kDeletePoints{"交点削除",
                                model::kCrossLayer,
                                {1},
                                "削除する交点を指定してください(左ボタン:領域選択/右ボタン:要素指定)",
                                "交点の削除領域2点目(対角点)を指定してください",
                                "選択追加または除外する交点を指定してください(右ボタン:選択終了)",
                                "選択されている交点がありません。選択しなおしてください",
                                "選択されている交点を削除します。宜しいですか？",
                                "交点削除に失敗しました"};

// The base class gathers the selection from a rectangle and clicks. This class tells it which
// drawing to search (gathering), which elements may enter (qualifying) and what to do with the
// result (apply). One flag, points, turns the same code from lines to free points.
class DeleteAuxCommand : public GridGatherCommand {
 public:
  // The base is constructed before t_ is set, so the text set has to be chosen again for each base
  // argument. t_ may be a reference because both text sets are constants that live as long as the
  // program.
  DeleteAuxCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, bool points)
      : GridGatherCommand(m, c, control, ui, (points ? kDeletePoints : kDeleteLines).second,
                          (points ? kDeletePoints : kDeleteLines).adjust),
        points_(points), t_(points ? kDeletePoints : kDeleteLines),
        keep_(c.plan, points ? model::kCrossLayer : model::kAuxLayer) {
    m_.setComName(t_.name);
  }
  bool execute() override {
    // The test is made on the active drawing, the same one that is searched and changed later.
    // Returning true goes with an endStep already made; false leaves the command waiting for
    // clicks.
    if (!gridShown(ops().active())) {
      ui_.informTitled(std::string(t_.name) + " 確認", "通り芯非表示の状態で補助線調整を行うことは出来ません");
      endStep(m_, control_, c_.plan);
      return true;
    }
    restart();
    return false;
  }

 protected:
  // Backspace at the second corner starts again; at the other steps it beeps.
  bool stepBack() override { return loop_.back(); }
  void finish() override {
    ops().active().clearSelect();
    endStep(m_, control_, c_.plan);
  }

 private:
  Document& gathering() override { return ops().active(); }
  std::vector<ElementNo> qualifying(const platform::cad::Rect& box, double tolerance) override {
    Document& doc = ops().active();
    std::vector<ElementNo> out =
        support::elementsIn(doc, box, tolerance, support::layerNumbers(doc, {t_.layer}), t_.types);
    // The filter runs on whatever the rectangle found, before the base sees it. remove() therefore
    // does not test again whether a line still carries members.
    std::erase_if(out, [this](ElementNo no) { return !deletable(no); });
    return out;
  }
  // The command starts over whatever remove() did: after a deletion, a cancelled question, an
  // empty selection or a failure. The selection is gone in each case, and the user leaves the
  // command by ending it.
  void apply() override {
    remove();
    restart();
  }
  GridOps& ops() { return mg::activeGridOps(c_, m_.currentCommand()); }
  // Lines carrying members or along a slab outline never go.
  bool deletable(ElementNo no) {
    GridOps& g = ops();
    // A grid crossing always stays. A point of another class than kClassNone must also pass
    // canDeleteFreePoint, while a point of kClassNone skips that question. Whatever is left still
    // has to have no members standing at it.
    if (points_) {
      const auto c = g.getCrospInf(no);
      if (!c || c->pointClass == mg::kClassGridCross) return false;
      if (c->pointClass != mg::kClassNone && !g.canDeleteFreePoint(c->id)) return false;
      return !mg::planGrid(c_).members->membersAtPoint(g.active(), {c->x, c->y}, c->id);
    }
    const auto info = g.getBlineInf(no);
    // Refuses elements without a record, records with id 0 and the X and Y grid lines themselves,
    // so that what goes on to the member checks is an auxiliary line.
    if (!info || info->id == 0 || info->kind == mg::kXLine || info->kind == mg::kYLine) return false;
    if (!g.getCrospOnBline(no, false)) return false;
    const auto& link = *mg::planGrid(c_).members;
    // The line members placed on it and the set-back columns about it keep it; footings and
    // columns keep their grid points, which the deletion leaves; slabs are weighed by their
    // outlines below.
    if (const auto on = link.lineMembers(g.active(), no, {}); on.placedOn + on.setBack > 0) return false;
    const Element* e = g.active().element(no);
    const auto ends = platform::cad::geom::elementEndPoints(*e);
    // On the earthwork drawing a skimming part's outline keeps its line as a slab's does.
    return ends && !link.slabAlong(g.active(), ends->first, ends->second, c_.sysMode == 1);
  }
  void remove() {
    Document& doc = ops().active();
    // A copy, so the list outlives the clearSelect() further down.
    const std::vector<ElementNo> chosen = doc.selectElements();
    const std::string title = t_.name;
    if (chosen.empty()) {
      ui_.promptTitled(title + " 確認", t_.none);
      return;
    }
    if (!ui_.askOkCancelTitled(title + " 確認", t_.ask)) return;
    // Element numbers are turned into kind and id for the whole selection before the first
    // deletion. If one record cannot be found, the method leaves with a warning and nothing has
    // been deleted.
    std::vector<std::pair<int, int>> items;
    for (const ElementNo no : chosen) {
      if (points_) {
        const auto c = ops().getCrospInf(no);
        if (!c) return ui_.warnTitled(title + " 不正", t_.failed);
        // Points travel through the same list as lines, with kPoint as their kind, so one loop
        // over deleteBline serves both. The pair holds kind first, whereas deleteBline takes the
        // id first.
        items.emplace_back(mg::kPoint, c->id);
      } else {
        const auto info = ops().getBlineInf(no);
        if (!info) return ui_.warnTitled(title + " 不正", t_.failed);
        items.emplace_back(info->kind, info->id);
      }
    }
    doc.clearSelect();
    bool ok = true;
    // deleteBline stands left of && so that it is called even after an earlier failure. With three
    // items of which the second fails, the third is still deleted, ok stays false and one warning
    // follows the loop.
    for (const auto& [kind, id] : items) ok = ops().deleteBline(id, kind) && ok;
    if (!ok) ui_.warnTitled(title + " 不正", t_.failed);
  }
  void restart() override {
    step_ = kFirstCorner;
    control_.resetDrag();
    control_.resetRubber();
    ops().active().clearSelect();
    c_.plan.beginCmd();
    m_.setGuide(t_.guide);
    control_.redraw();
  }
  bool points_;
  const DeleteTexts& t_;
  LayerSwitches keep_;
};

// Command 48: two lines on one straight line joined into one auxiliary line; a click on an
// auxiliary line hidden on the storey (shown highlighted meanwhile) brings it back instead.
class JoinCommand : public GridCommand {
  // The steps, in order.
  enum Step { kFirstLine, kSecondLine };

 public:
  // The command name is set in execute() and not here, because joinLines also builds this class
  // for a single direct join and then leaves the displayed name alone.
  JoinCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui)
      : GridCommand(m, c, control, ui) {}
  // keep_ is set from execute() until clearRun(), so it also tells whether a run is open. After
  // finish() or a direct join it is null and nothing is cleaned up here.
  ~JoinCommand() override {
    if (keep_) clearRun();
  }
  // Area copy and plan union join two given lines at once: "812,815" joins elements 812 and 815,
  // without the check for a line between them.
  // True when the two were joined.
  bool direct(const std::string& numbers) {
    // For "812,815" the comma is at index 3, so substr(0, 3) gives 812 and substr(4) gives 815.
    // Text without a comma, or numbers std::stoi rejects as malformed or too large, ends in a
    // restart and false.
    const auto comma = numbers.find(',');
    try {
      if (comma != std::string::npos)
        return join(std::stoi(numbers.substr(0, comma)), std::stoi(numbers.substr(comma + 1)), false);
    } catch (const std::exception&) {
    }
    restart();
    return false;
  }
  bool execute() override {
    m_.setComName("芯結合");
    // Made before the grid check, so the early exit has to go through clearRun() as well to
    // release it.
    keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
    if (!gridShown(c_.plan)) {
      ui_.informTitled("補助線作成 確認", "通り芯非表示の状態で補助線を作成することは出来ません");
      clearRun();
      endStep(m_, control_, c_.plan);
      return true;
    }
    hidden_.begin(ops(), mg::currentFloor(c_));
    m_.setGuide(kGuide);
    return false;
  }

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    if (button != 1) return false;
    if (step_ == kFirstLine) {
      // Of several hidden lines under the click, the join brings back the first.
      if (hidden_.restoreAt(ops(), control_.pickAperture(), {x, y}, mg::currentFloor(c_), true))
        return restart(), false;
      // This step takes whatever pick finds; whether two lines fit together is asked at the second
      // click. first_ goes back to 0 on a miss, since 0 means that no line is chosen.
      first_ = pick({x, y}, [](ElementNo) { return true; });
      if (!first_ || c_.plan.element(first_)->type != ElementType::Line) {
        first_ = 0;
        ui_.beep();
        return false;
      }
      c_.plan.addSelect(first_);
      control_.redraw();
      m_.setGuide("結合する通り芯を指定してください");
      step_ = kSecondLine;
      return false;
    }
    // joinable is applied while the candidates are collected, so where several lines lie under the
    // click the choice is offered among those that fit the first line.
    const ElementNo second = pick({x, y}, [&](ElementNo no) { return mg::joinable(c_.plan, first_, no); });
    if (!second) {
      ui_.beep();
      c_.plan.addSelect(first_);
      return false;
    }
    // The result is not needed here. After a refusal for a line in between, step_ and first_ are
    // unchanged and another second line can be clicked; otherwise join() has already restarted the
    // command.
    join(first_, second, true);
    return false;
  }
  bool stepBack() override {
    if (step_ != kSecondLine) return false;
    restart();
    return true;
  }
  void finish() override {
    clearRun();
    endStep(m_, control_, c_.plan);
  }

 private:
  static constexpr const char* kGuide = "結合する通り芯または表示復帰する通り芯を指定してください";
  GridOps& ops() { return mg::planGridOps(c_, m_.currentCommand()); }
  ElementNo pick(Point at, const std::function<bool(ElementNo)>& keep) {
    std::vector<ElementNo> candidates;
    for (const ElementNo no : support::elementsAt(c_.plan, control_.pickAperture(), at,
                                                  support::layerNumbers(c_.plan, {model::kAuxLayer, model::kReferenceLayer}),
                                                  {2}))
      if (keep(no)) candidates.push_back(no);
    return support::chooseOne(m_, c_, c_.plan, candidates);
  }
  // check is true for clicks and false for direct(). LineBetween returns early without restart(),
  // which keeps the first line chosen. Joined and Failed both go back to the first step, and only
  // Joined gives true.
  bool join(ElementNo a, ElementNo b, bool check) {
    const mg::JoinResult result = mg::joinBlines(ops(), a, b, check);
    if (result == mg::JoinResult::LineBetween) {
      ui_.warn("指定の2芯間に別芯が存在する為、結合できません");
      c_.plan.clearSelect();
      c_.plan.addSelect(first_);
      control_.redraw();
      return false;
    }
    // A failed join has put the old lines back (the message says it failed).
    if (result == mg::JoinResult::Failed) ui_.warnTitled("補助線作成 不正", "補助線作成に失敗しました");
    restart();
    return result == mg::JoinResult::Joined;
  }
  // Goes back to the first step within the same run: the layer switches and the hidden lines stay
  // as they are, unlike in clearRun(), which ends both.
  void restart() {
    step_ = kFirstLine;
    first_ = 0;
    c_.plan.clearSelect();
    c_.plan.beginCmd();
    m_.setGuide(kGuide);
    control_.redraw();
  }
  void clearRun() {
    c_.plan.clearSelect();
    step_ = kFirstLine;
    first_ = 0;
    // The hidden lines are ended while the layer switches are still held; resetting keep_
    // afterwards marks the run as closed for the destructor.
    hidden_.end(ops(), mg::currentFloor(c_));
    keep_.reset();
    control_.redraw();
  }
  std::unique_ptr<LayerSwitches> keep_;
  support::HiddenLines hidden_;
  ElementNo first_ = 0;
};

// Commands 40 and 64: one end of a straight auxiliary line moved out to a point beyond it, or
// cut back to a point on it (refused when a line member on it would end beyond the rest).
class AdjustCommand : public GridCommand {
  // The steps, in order.
  enum Step { kLine, kPoint };

 public:
  AdjustCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, bool shrink)
      : GridCommand(m, c, control, ui), shrink_(shrink) {
    m_.setComName(shrink ? "補助線縮小" : "平行補助線延長");
  }
  ~AdjustCommand() override {
    if (keep_) clearRun();
  }
  bool execute() override {
    keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
    if (!gridShown(c_.plan)) {
      ui_.informTitled("補助線延長 確認", "通り芯非表示の状態で補助線調整を行うことは出来ません");
      clearRun();
      endStep(m_, control_, c_.plan);
      return true;
    }
    bool someHidden = false;
    // Remembers whether listHlineElm returned anything for this storey. clearRun() calls
    // resetHlineAttr only in that case, and the early exit above leaves listed_ false.
    listed_ = !ops().listHlineElm(mg::currentFloor(c_), someHidden).empty();
    restart(false);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    if (step_ == kLine) {
      if (!pick({x, y})) {
        ui_.beep();
        return false;
      }
      // The pointer is held on the line's direction while the new end is given.
      control_.setAngleInfo(picked_, direction_, 180);
      control_.setAngleMode(true);
      control_.setFixedPoint(1, picked_);
      control_.setRubber(platform::cad::kRubberLine);
      m_.setGuide(shrink_ ? "芯の縮小点を指定してください" : "平行芯の延長点を指定してください");
      step_ = kPoint;
      return false;
    }
    // The line is looked up again by number, as it was chosen in an earlier click. If it no longer
    // exists, the command returns to choosing a line.
    const Element* e = c_.plan.element(line_);
    if (!e) return restart(true), false;
    const Point a = e->points[0], b = e->points[1];
    const auto foot = platform::cad::geom::footOnLine(a, b, {x, y});
    // Extending takes a point beyond the line's ends, shrinking one on the line.
    if (!foot || foot->onSegment == !shrink_) {
      ui_.beep();
      return false;
    }
    const Point q = foot->point;
    Point e0 = a, e1 = b;
    // The end to move is the one nearer to this point. When extending it is the new end; when
    // shrinking it is the first click, so the user cuts off the side on which the line was picked.
    const Point from = shrink_ ? picked_ : q;
    // On a line from (0,0) to (1000,0), extending to (1500,0) compares 1500 with 500 and moves the
    // second end. Shrinking after a pick at (900,0) compares 900 with 100 and moves the second end
    // too, even when the cut at (300,0) lies nearer the first. A tie moves the first end.
    const bool second = platform::cad::geom::dist(a, from) > platform::cad::geom::dist(b, from);
    (second ? e1 : e0) = q;
    // Extending needs no such check, because the longer line still covers what the old one
    // covered.
    if (shrink_ && !membersStayOn(e0, e1)) {
      ui_.beep();
      return false;
    }
    ElementNo moved = 0;
    if (ops().moveHline(line_, e0, e1, moved, shrink_) != 0)
      ui_.warnTitled("補助線延長 不正", "補助線延長に失敗しました");
    restart(true);
    return false;
  }
  bool stepBack() override {
    if (step_ != kPoint) return false;
    restart(true);
    return true;
  }
  void finish() override {
    clearRun();
    endStep(m_, control_, c_.plan);
  }

 private:
  GridOps& ops() { return mg::planGridOps(c_, m_.currentCommand()); }
  bool pick(Point at) {
    Document& plan = c_.plan;
    // Besides a record with an id, the kind must lie between kAuxAlongY and kAuxTwoPoint. The test
    // depends on the order of these constants, so a new kind placed between them would become
    // adjustable as well.
    line_ = pickAt(m_, c_, control_, at, model::kAuxLayer, {2}, [&](ElementNo no) {
      const auto info = ops().getBlineInf(no);
      return info && info->id != 0 && info->kind >= mg::kAuxAlongY && info->kind <= mg::kAuxTwoPoint;
    });
    const Element* e = line_ ? plan.element(line_) : nullptr;
    const auto foot = e ? platform::cad::geom::footOnLine(e->points[0], e->points[1], at) : std::nullopt;
    if (!foot) {
      line_ = 0;
      control_.redraw();
      return false;
    }
    // The foot on the line is kept, not the click itself. It anchors the rubber line and later
    // decides which end a shrink moves.
    picked_ = foot->point;
    const int kind = ops().getBlineInf(line_)->kind;
    // Lines along an axis get exactly 0 or 90 degrees whatever their coordinates say; other lines
    // take the angle from their two ends, such as 45 for (0,0) to (100,100).
    direction_ = kind == mg::kAuxAlongX   ? 0
                 : kind == mg::kAuxAlongY ? 90
                                          : platform::cad::geom::getVectAngle(e->points[0], e->points[1]);
    plan.addSelect(line_);
    control_.redraw();
    return true;
  }
  // Every line member on the line keeps both its grid points on the shortened line.
  bool membersStayOn(Point e0, Point e1) {
    const auto info = ops().getBlineInf(line_);
    if (!info) return false;
    for (const auto& ends : mg::planGrid(c_).members->lineMemberEnds(c_.plan, info->kind, info->id))
      for (const int id : ends) {
        // Id 0 stands for an end without a grid point. Such ends, and ids without a point record,
        // do not block the shrink.
        const auto p = id ? ops().getCrospInf(0, id) : std::nullopt;
        if (!p) continue;
        const auto foot = platform::cad::geom::footOnLine(e0, e1, {p->x, p->y});
        // With the line cut to (0,0)-(600,0), a member point at (700,0) falls outside and is 100
        // from the nearer end, so the shrink is refused. A point at (600,0) passes even if
        // rounding puts it just off the segment, thanks to the 1e-6 margin.
        if (foot && !foot->onSegment && platform::cad::geom::dist(foot->point, e0) > 1e-6 &&
            platform::cad::geom::dist(foot->point, e1) > 1e-6)
          return false;
      }
    return true;
  }
  // mark is false for the first start from execute() and true afterwards, when beginCmd is called
  // before the next line is chosen.
  void restart(bool mark) {
    step_ = kLine;
    line_ = 0;
    control_.resetDrag();
    control_.resetRubber();
    control_.setAngleMode(false);
    c_.plan.clearSelect();
    if (mark) c_.plan.beginCmd();
    m_.setGuide(shrink_ ? "延長する補助線を指定してください" : "延長する平行補助線を指定してください");
    control_.redraw();
  }
  void clearRun() {
    step_ = kLine;
    line_ = 0;
    control_.setAngleMode(false);
    c_.plan.clearSelect();
    // Clearing listed_ right after keeps a second call from resetting the attributes again.
    if (listed_) ops().resetHlineAttr(mg::currentFloor(c_));
    listed_ = false;
    keep_.reset();
    control_.redraw();
  }
  bool shrink_;
  std::unique_ptr<LayerSwitches> keep_;
  double direction_ = 0;
  bool listed_ = false;
  ElementNo line_ = 0;
  Point picked_;
};

// Ties command numbers to factories. The bool is handed on as the last constructor argument:
// shrink for 40 and 64, points for 41 and 38.
constexpr CommandRow kAdjustDeleteCommandRows[] = {
    {40, support::makePlain<AdjustCommand, false>}, {64, support::makePlain<AdjustCommand, true>},
    {48, support::makePlain<JoinCommand>},          {41, support::makePlain<DeleteAuxCommand, false>},
    {38, support::makePlain<DeleteAuxCommand, true>},
};

}  // namespace

bool joinLines(CommandManager& manager, EditorContext& context, DrawingControl& plan, MessageBox& messages,
               ElementNo first, ElementNo second) {
  // The command lives for this one call. execute() is never run, so no layer switches or hidden
  // lines are opened and the destructor has nothing to undo.
  JoinCommand command(manager, context, plan, messages);
  return command.direct(std::to_string(first) + "," + std::to_string(second));
}

namespace support {

// The span points into a constant table with static lifetime, so callers may keep it.
std::span<const CommandRow> adjustDeleteRows() { return kAdjustDeleteCommandRows; }

}  // namespace support

}  // namespace planeditor::commands::grid
