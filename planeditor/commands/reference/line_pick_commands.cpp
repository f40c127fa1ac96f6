/*
 * Turns picked elements of the reference drawing into a grid for the plan or into auxiliary lines,
 * as two commands on the shared pick flow of RefPickCommand. Execute checks the plan and opens the
 * settings, and convert later works on the reference selection and writes through GridOps. The
 * grid command hides the plan's elements while picking and shows the surviving ones again in
 * endPick, so its early way out after the question must pass through there. Grid positions are
 * collected by gridFromLines, a function without side effects, whereas auxiliary lines are made
 * one at a time, and those made before a failure stay.
 */
#include "planeditor/commands/reference/line_pick_commands.h"

#include <algorithm>
#include <cmath>

#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/grid/grid_records.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::reference {

namespace mr = model::reference;
namespace mg = model::grid;
namespace pf = model::plan_files;
namespace geom = platform::cad::geom;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

bool finitePoint(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A line with two numeric, distinct ends.
bool usableLine(const Element& e) {
  return e.type == ElementType::Line && e.points.size() >= 2 && finitePoint(e.points[0]) && finitePoint(e.points[1]) &&
         !(e.points[0] == e.points[1]);
}

// Names count places in a row, or gives nothing when one number falls outside -32767..32767.
// Prefix "X", start 5 and count 3 give X5, X6, X7.
std::optional<std::vector<std::string>> gridNames(const std::string& prefix, const std::string& startText,
                                                  std::size_t count) {
  const double start = std::nearbyint(pf::leadingNumber(startText));  // halves to even
  std::vector<std::string> out;
  for (std::size_t k = 0; k < count; ++k) {
    const double n = start + static_cast<double>(k);
    // Written as a negated comparison so that NaN is refused too, and placed before the cast,
    // which is undefined for a double outside the int range. With start 32766 and three places,
    // 32768 fails and no names are returned at all.
    if (!(std::fabs(n) <= 32767)) return std::nullopt;
    out.push_back(prefix + std::to_string(static_cast<int>(n)));
  }
  return out;
}

}  // namespace

// Other kinds leave the record as it is. Ends (100,12) and (0,10) along X become x 0 to 100 at y
// 11.
void squareToAxis(int kind, mg::BlineRecord& r) {
  // At the middle's level: the line and its reverse give one auxiliary line, which strays from
  // the picked one by no more than half its rise.
  if (kind == mg::kAuxAlongX) {
    // Both old levels are read here, before endY is overwritten below.
    const double y = (r.endY[0] + r.endY[1]) / 2;
    r.endX = {std::min(r.endX[0], r.endX[1]), std::max(r.endX[0], r.endX[1])};
    r.endY = {y, y};
  } else if (kind == mg::kAuxAlongY) {
    const double x = (r.endX[0] + r.endX[1]) / 2;
    r.endY = {std::min(r.endY[0], r.endY[1]), std::max(r.endY[0], r.endY[1])};
    r.endX = {x, x};
  }
}

// The names come as X prefix, X start, Y prefix, Y start. Missing elements and unusable lines are
// passed over without a reason; too many or too few positions, or a number out of range, refuse
// the whole grid.
GridFromLines gridFromLines(const Document& ref, const std::vector<ElementNo>& lines,
                            const std::array<std::string, 4>& names) {
  GridFromLines out;
  std::vector<double> xs, ys;
  for (const ElementNo no : lines) {
    const Element* e = ref.element(no);
    if (!e || !usableLine(*e)) continue;
    const Point a = e->points[0], b = e->points[1];
    // Ends at x 100 and 100.6 make an X line at 100; a slanted line from (0,0) to (500,500) falls
    // to the Y list at 0.
    const bool vertical = std::fabs(a.x - b.x) < 1;
    auto& list = vertical ? xs : ys;
    const double v = vertical ? a.x : a.y;
    // The comparison is exact, so 100 and 100.4 stay two positions. Repeats are dropped before the
    // limit is tested and therefore don't use up room.
    if (std::find(list.begin(), list.end(), v) != list.end()) continue;
    if (list.size() == kMaxGridPositions) {
      out.reason = std::string(vertical ? "X" : "Y") + "方向の通り芯が" + std::to_string(kMaxGridPositions) + "本を超えます";
      return out;
    }
    list.push_back(v);
  }
  // Counted after repeats are gone: two lines at the same x are one position and not enough.
  if (xs.size() < 2 || ys.size() < 2) {
    out.reason = "X方向とY方向にそれぞれ2本以上の線が必要です";
    return out;
  }
  // Sorted before naming, since name k belongs to position k. Picks at 6000, 0 and 3000 with start
  // 1 number 0 as 1, 3000 as 2 and 6000 as 3.
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  const auto xNames = gridNames(names[0], names[1], xs.size());
  const auto yNames = gridNames(names[2], names[3], ys.size());
  if (!xNames || !yNames) {
    out.reason = "通り芯番号が32767を超えます";
    return out;
  }
  mg::BlineRecord r;
  r.xPos = std::move(xs);
  r.yPos = std::move(ys);
  r.xNames = *xNames;
  r.yNames = *yNames;
  out.record = std::move(r);
  return out;
}

namespace {

// 100: the grid of the plan from picked reference lines, in place of the grid it had.
class SpPickBaseLineCommand : public RefPickCommand {
 public:
  explicit SpPickBaseLineCommand(CommandContext& c) : RefPickCommand(c, mr::kGridLinePick) {
    c.manager.setComName2("拾い変換（通り芯）");
  }

  bool execute() override {
    hidden_.clear();
    if (!hasControl()) return true;
    c_.manager.setGuide2(kPickGuideSettings);
    if (planHasContent()) {
      if (!c_.messages.askOkCancelWarning(kGridReplaceQuestion)) {
        endPick();
        return true;
      }
      auto& plan = c_.editor.plan;
      // Remembers just the elements whose setVisible call reported success, so endPick doesn't
      // show others.
      for (const ElementNo no : plan.elements())
        if (plan.setVisible(no, false)) hidden_.push_back(no);
      c_.plan.redraw();
    }
    return !startSettings();
  }

 protected:
  // The names are taken over whatever the screen returns, a cancel included.
  int showScreen(mr::PickFrameForm& frame) override {
    const auto& show = referenceHooks(c_).pickBaseLine;
    if (!show) return kScreenCancel;
    mr::LinePickForm form{frame, names_};
    const int result = show(form);
    frame = form.frame;
    names_ = form.names;
    return result;
  }
  // All four names are taken or none: a frame that isn't whole, or one name over the byte limit,
  // keeps the present ones.
  void loadExtras(const pf::PickSetting& stored, bool frameWhole) override {
    if (!frameWhole) return;
    for (const auto& n : stored.mark)
      if (n.size() > mr::kPickNameBytes) return;
    names_ = stored.mark;
  }
  void saveExtras(pf::PickSetting& s) const override { s.mark = names_; }

  void convert() override {
    if (!convertSelected()) c_.messages.warn(kGridNotConverted);
  }

  // An element may have been deleted since it was hidden, hence the exists test. Clearing the list
  // makes a second call show nothing more.
  void endPick() override {
    auto& plan = c_.editor.plan;
    for (const ElementNo no : hidden_)
      if (plan.exists(no)) plan.setVisible(no, true);
    hidden_.clear();
    RefPickCommand::endPick();
    if (c_.editorHooks.viewChanged) c_.editorHooks.viewChanged();
  }

 private:
  // Grid lines, or any element the replacement would remove.
  bool planHasContent() {
    const auto& model = mg::planGrid(c_.editor).model;
    if (!model.x.empty() || !model.y.empty()) return true;
    const auto& plan = c_.editor.plan;
    // Elements on the reference layer don't count as content. If the plan has no such layer, each
    // layer counts.
    const auto keep = plan.layerInfo(std::string(model::kReferenceLayer));
    for (int layer = 0; layer < platform::cad::kLayerCount; ++layer)
      if ((!keep || layer != keep->number) && !plan.layerElements(layer).empty()) return true;
    return false;
  }

  bool convertSelected() {
    auto& r = ref();
    const std::vector<ElementNo> remembered = r.selectElements();
    bool made = false;
    {
      // The lock's block ends before the selection is rebuilt below.
      ConvertLock lock(*this);
      GridFromLines grid = gridFromLines(r, remembered, names_);
      if (grid.record) {
        mg::GridOps& ops = mg::planGridOps(c_.editor, c_.manager.currentCommand());
        // A copy taken before makeBline, from which the model is put back if no grid is made.
        const mg::GridModel before = ops.model();
        auto& plan = c_.editor.plan;
        plan.beginBatch();
        // A new grid, as the grid command makes one: the category areas go with the old grid.
        made = ops.makeBline(mg::kXLine, *grid.record).ok;
        plan.endBatch(made);
        if (!made) ops.model() = before;
      }
    }
    // The picked elements are selected again in their earlier order, whether or not the grid was
    // made.
    r.clearSelect();
    for (const ElementNo no : remembered) r.addSelect(no);
    return made;
  }

  std::array<std::string, 4> names_{"X", "1", "Y", "1"};
  std::vector<ElementNo> hidden_;
};

// 101: auxiliary lines of the plan from picked reference lines and arcs.
class SpPickFreeLineCommand : public RefPickCommand {
 public:
  explicit SpPickFreeLineCommand(CommandContext& c) : RefPickCommand(c, mr::kFreeLinePick) {
    c.manager.setComName2("拾い変換（補助線）");
  }

  bool execute() override {
    if (!hasControl()) return true;
    c_.manager.setGuide2(kPickGuideSettings);
    const auto& model = mg::planGrid(c_.editor).model;
    if (model.x.empty() || model.y.empty()) {
      c_.messages.warn(kNoGrid);
      endPick();
      return true;
    }
    return !startSettings();
  }

 protected:
  int showScreen(mr::PickFrameForm& frame) override {
    const auto& show = referenceHooks(c_).pickFreeLine;
    if (!show) return kScreenCancel;
    mr::LinePickForm form{frame, {}};
    const int result = show(form);
    frame = form.frame;
    return result;
  }

  // An empty pick has both counts at zero and gets the plain warning without numbers.
  void convert() override {
    const Outcome out = convertSelected();
    if (out.ok) return;
    std::string text = kFreeLinesFailed;
    if (out.made || out.left) text += "\n作成 " + std::to_string(out.made) + " 本、未変換 " + std::to_string(out.left) + " 本";
    c_.messages.warn(text);
  }

 private:
  struct Outcome {
    bool ok = false;
    std::size_t made = 0;  // auxiliary lines made before the run stopped
    std::size_t left = 0;  // picked elements not converted when it stopped
  };

  Outcome convertSelected() {
    Outcome out;
    auto& r = ref();
    ConvertLock lock(*this);
    const std::vector<ElementNo> picked = r.selectElements();
    if (picked.empty()) return out;
    unhighlightSelection();
    mg::GridOps& ops = mg::planGridOps(c_.editor, c_.manager.currentCommand());
    // Goes by index because the count of unconverted elements is worked out from it. Elements that
    // can't be used are skipped and don't stop the run.
    for (std::size_t i = 0; i < picked.size(); ++i) {
      const Element* e = r.element(picked[i]);
      if (!e) continue;
      mg::BlineRecord rec;
      int kind = 0;
      if (e->type == ElementType::Line) {
        if (!usableLine(*e)) continue;
        const Point a = e->points[0], b = e->points[1];
        const double angle = geom::getVectAngle(a, b);
        // Angles are in degrees, and 360 is tested as well as 0 so that 359.5 counts as
        // horizontal. A line from (0,0) to (1000,10) lies at about 0.57 and is squared to y 5;
        // with a rise of 20 it lies at about 1.15 and keeps its own ends as a two-point line.
        const auto near = [&](double axis) { return std::fabs(angle - axis) <= 1; };
        kind = near(0) || near(180) || near(360) ? mg::kAuxAlongX : near(90) || near(270) ? mg::kAuxAlongY : mg::kAuxTwoPoint;
        rec.endX = {a.x, b.x};
        rec.endY = {a.y, b.y};
        if (kind != mg::kAuxTwoPoint) squareToAxis(kind, rec);
      } else if (e->type == ElementType::Arc) {
        if (e->points.empty() || !finitePoint(e->points[0]) || !std::isfinite(e->radius) || !(e->radius > 0)) continue;
        const Point c = e->points[0];
        const Point a = geom::angPos(c, e->startAngle, e->radius), b = geom::angPos(c, e->endAngle, e->radius);
        // The centre and radius were tested above, but a start or end angle that isn't finite
        // shows up only in these points.
        if (!finitePoint(a) || !finitePoint(b)) continue;
        kind = mg::kAuxArc;
        rec.endX = {a.x, b.x};
        rec.endY = {a.y, b.y};
        rec.radius = e->radius;
        rec.centreX = c.x;
        rec.centreY = c.y;
      } else {
        continue;
      }
      // Three outcomes: made and counted, a negative code that stops the run, and anything else,
      // which passes on to the next element uncounted.
      const mg::Made m = ops.makeBline(kind, rec);
      if (m.ok && m.code == 0) {
        ++out.made;
      } else if (m.code < 0) {
        // A failure of the grid model (not a line that is there already): the run stops.
        out.left = picked.size() - i;
        return out;
      }
    }
    out.ok = true;
    return out;
  }
};

template <class C>
std::shared_ptr<Command> makeLinePick(CommandContext& c) {
  return std::make_shared<C>(c);
}

constexpr CommandRow kLinePickRows[] = {{100, makeLinePick<SpPickBaseLineCommand>}, {101, makeLinePick<SpPickFreeLineCommand>}};

}  // namespace

void registerLinePickCommands(CommandContext& context) { registerRows(context, kLinePickRows); }

}  // namespace planeditor::commands::reference
