// The span (44) and the name of an auxiliary line (42).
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
using platform::cad::Point;
namespace mg = model::grid;
using support::GridCommand;
using support::LayerSwitches;
using support::endStep;
using support::pickAt;

namespace {

// Command 44: one span picked on its dimension.
class SpanCommand : public GridCommand {
 public:
  SpanCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d) {}
  ~SpanCommand() override { hideListed(); }
  bool execute() override {
    m_.setComName("ｽﾊﾟﾝ長個別変更");
    m_.setGuide("ｽﾊﾟﾝ長を変更する寸法を指定して下さい(左ボタン:選択)");
    c_.plan.beginCmd();
    // The auxiliary lines hidden on the storey show highlighted while a span is picked.
    bool someHidden = false;
    listed_ = mg::planGridOps(c_, m_.currentCommand()).listHlineElm(mg::currentFloor(c_), someHidden);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    const auto picked = pick({x, y});
    if (!picked) {
      control_.resetDrag();
      control_.resetRubber();
      c_.plan.clearSelect();
      control_.redraw();
      return false;
    }
    std::optional<mg::KubunSpanMove> moved;
    if (!change(*picked, moved)) ui_.warnTitled("ｽﾊﾟﾝ長個別変更 不正", "ｽﾊﾟﾝ長個別変更に失敗しました");
    GridOps& ops = mg::planGridOps(c_, m_.currentCommand());
    ops.setFloorHline(mg::currentFloor(c_));
    if (dialogs_.gridChanged) dialogs_.gridChanged();
    // The category areas follow the grid, each point with its category (moved with the span when
    // it changed); when they cannot be rebuilt the command waits.
    if (!mg::remakeKubunArea(ops, true, moved)) return false;
    clearRun();
    return true;
  }
  void finish() override { clearRun(); }

 private:
  void clearRun() {
    endStep(m_, control_, c_.plan);
    hideListed();
  }
  // The lines shown for the pick take their own look and are hidden again.
  void hideListed() {
    for (const ElementNo no : listed_)
      if (c_.plan.exists(no)) {
        c_.plan.dispElement(no, -1, -1, -1);
        c_.plan.setVisible(no, false);
      }
    listed_.clear();
    control_.redraw();
  }
  struct Picked {
    ElementNo line = 0;
    int kind = 0;
    std::string text;
    double value = 0;
    double before = 0, from = 0;  // the span's near and far lines along the move
  };
  std::optional<Picked> pick(Point at) {
    const ElementNo dim = pickAt(m_, c_, control_, at, model::kGridLayer, {9});
    const Element* d = dim ? c_.plan.element(dim) : nullptr;
    if (!d || d->points.size() < 2) return std::nullopt;
    Point a = d->points[0], b = d->points[1];
    const bool horizontal = std::abs(a.y - b.y) < std::abs(a.x - b.x);
    const double value = horizontal ? std::abs(b.x - a.x) : std::abs(b.y - a.y);
    GridOps& ops = mg::planGridOps(c_, m_.currentCommand());
    const auto span = mg::blineSpan(ops.model());
    if (!span || std::abs(value - (horizontal ? span->first : span->second)) <= 1) return std::nullopt;
    if (horizontal ? b.x < a.x : b.y < a.y) std::swap(a, b);
    // The grid line through the far end of the span.
    const int kind = horizontal ? mg::kXLine : mg::kYLine;
    ElementNo line = 0;
    for (int id = 1; id <= static_cast<int>((horizontal ? ops.model().x : ops.model().y).size()) && !line; ++id) {
      const ElementNo no = ops.findBline(kind, id);
      const Element* e = no ? c_.plan.element(no) : nullptr;
      if (e && std::abs((horizontal ? e->points[0].x - b.x : e->points[0].y - b.y)) <= 1) line = no;
    }
    if (!line) return std::nullopt;
    // Oblique two-point lines and arcs through the moving line's points refuse the change.
    if (const auto points = ops.getCrospOnBline(line, false))
      for (const auto& p : *points) {
        const auto info = ops.getCrospInf(p.point);
        const auto through = info ? ops.getBlineAtPoint({info->x, info->y}) : std::nullopt;
        if (!through) continue;
        bool refused = false;
        for (const ElementNo l : through->aux[2]) {
          const Element* e = c_.plan.element(l);
          const double dir = platform::cad::geom::getVectAngle(e->points[0], e->points[1]);
          const double off = std::fmod(dir + 0.0, 90.0);
          if (std::min(off, 90 - off) > 1) refused = true;
        }
        if (through->aux[2].empty())
          for (const ElementNo arc : through->aux[3]) {
            const Element* e = c_.plan.element(arc);
            const Point s = platform::cad::geom::angPos(e->points[0], e->startAngle, e->radius);
            const Point t = platform::cad::geom::angPos(e->points[0], e->endAngle, e->radius);
            const double at2 = horizontal ? info->x : info->y;
            if ((horizontal ? s.x : s.y) < at2 - 1e-9 || (horizontal ? t.x : t.y) < at2 - 1e-9) refused = true;
          }
        if (refused) {
          ui_.warnTitled("ｽﾊﾟﾝ長個別変更 不正",
                         "移動ｽﾊﾟﾝ内に円弧，又は斜め芯が存在しています。円弧，斜め芯が存在する場合はｽﾊﾟﾝ長変更が出来ません");
          return std::nullopt;
        }
      }
    Picked out{line, kind, d->text.empty() ? std::to_string(std::llround(value)) : d->text, value,
               horizontal ? a.x : a.y, horizontal ? b.x : b.y};
    return out;
  }
  // The span changed as typed; moved tells how, when the change was made.
  bool change(const Picked& p, std::optional<mg::KubunSpanMove>& moved) {
    if (!dialogs_.span) return true;
    const auto typed = dialogs_.span(p.text);
    if (!typed) return true;
    const double amount = *typed - p.value;
    GridOps& ops = mg::planGridOps(c_, m_.currentCommand());
    Document& plan = c_.plan;
    // The change is a drawing step of its own, taken back to this mark when it is declined or
    // fails once the grid moved. The grid move closes its own batch (a failed one leaves nothing),
    // so the moved grid, with what moved along, is on the drawing while the user is asked or told.
    plan.beginCmd();
    ElementNo line = p.line;
    mg::SpanMoved movedGrid;
    if (!ops.changeBlineSpan(p.kind, line, amount, movedGrid)) return false;
    control_.redraw();
    auto& members = *mg::planGrid(c_).members;
    const int slabs = members.moveBlnSlab(plan, p.kind, line, amount);
    bool keep = false, ok = true;
    if (slabs == -1) {
      ui_.informTitled("ｽﾊﾟﾝ長個別変更 不正", "ｽﾊﾟﾝ移動先に開口部材が存在します。移動出来ませんでした。");
    } else if (slabs != 0) {
      ok = false;
    } else if (ui_.askOkCancelInformTitled("ｽﾊﾟﾝ長個別変更 確認", "ｽﾊﾟﾝ長変更を行います。宜しいですか？")) {
      ok = members.moveBlnSpart(plan, p.kind, amount, movedGrid.pointIds, movedGrid.lines) && ops.rebuildBline();
      keep = ok;
    }
    if (!keep) {
      plan.undoToMark();
      control_.redraw();
    }
    if (keep) moved = mg::KubunSpanMove{p.kind == mg::kXLine, p.before, p.from, amount};
    return ok;
  }
  GridDialogs dialogs_;
  std::vector<ElementNo> listed_;
};

// Command 42: the name of an auxiliary line.
class NameCommand : public GridCommand {
 public:
  NameCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d), keep_(c.plan, model::kAuxLayer) {
    m_.setComName("補助線名称作成");
  }
  bool execute() override {
    if (!gridShown(c_.plan)) {
      ui_.informTitled("名称作成 確認", "通り芯非表示の状態で補助線調整を行うことは出来ません");
      endStep(m_, control_, c_.plan);
      return true;
    }
    m_.setGuide(kGuide);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    GridOps& ops = mg::planGridOps(c_, m_.currentCommand());
    const ElementNo line = pickAt(m_, c_, control_, {x, y}, model::kAuxLayer, {2, 4}, [&](ElementNo no) {
      const auto info = ops.getBlineInf(no);
      return info && info->kind >= mg::kAuxAlongY && info->kind <= mg::kAuxArc;
    });
    if (!line) {
      ui_.beep();
      return false;
    }
    const auto info = ops.getBlineInf(line);
    c_.plan.addSelect(line);
    control_.redraw();
    m_.setGuide("ダイアログにて情報を設定してください");
    if (dialogs_.name)
      if (const auto name = dialogs_.name(info->name)) {
        BlineRecord r;
        r.namedKind = static_cast<std::int16_t>(info->kind);
        r.namedId = info->id;
        r.name = *name;
        if (!ops.makeBline(mg::kAuxName, r).ok) ui_.warnTitled("名称作成 不正", "補助線名称作成に失敗しました");
      }
    control_.resetDrag();
    control_.resetRubber();
    c_.plan.clearSelect();
    c_.plan.beginCmd();
    m_.setGuide(kGuide);
    control_.redraw();
    return false;
  }
  void finish() override { endStep(m_, control_, c_.plan); }

 private:
  static constexpr const char* kGuide = "名称を付加あるいは編集する補助線を指定してください";
  GridDialogs dialogs_;
  LayerSwitches keep_;
};

constexpr CommandRow kSpanNameCommandRows[] = {{44, support::make<SpanCommand>}, {42, support::make<NameCommand>}};

}  // namespace

namespace support {

std::span<const CommandRow> spanNameRows() { return kSpanNameCommandRows; }

}  // namespace support

}  // namespace planeditor::commands::grid
