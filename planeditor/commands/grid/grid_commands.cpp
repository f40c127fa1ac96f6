#include "planeditor/commands/grid/grid_commands.h"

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
using platform::cad::MaskKind;
using platform::cad::Point;
namespace mg = model::grid;
using support::endStep;
using support::GridCommand;
using support::LayerSwitches;

bool gridShown(const Document& plan) {
  const auto grid = plan.layerInfo(std::string(model::kGridLayer));
  const auto cross = plan.layerInfo(std::string(model::kCrossLayer));
  return grid && cross && grid->visible && cross->visible;
}

namespace {

int gridLineElements(const Document& plan) {
  const auto grid = plan.layerInfo(std::string(model::kGridLayer));
  if (!grid) return 0;
  int n = 0;
  for (const ElementNo no : plan.layerElements(grid->number))
    if (plan.element(no)->type == ElementType::Line) ++n;
  return n;
}

// Commands 31 and 32: the grid dialog, then the new grid or the edit.
class GridDefinitionCommand : public GridCommand {
 public:
  GridDefinitionCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui,
                        const GridDialogs& dialogs, bool edit)
      : GridCommand(m, c, control, ui), dialogs_(dialogs), edit_(edit) {
    m_.setComName(edit ? "通り芯情報変更" : "通り芯新規作成");
  }
  bool execute() override {
    LayerSwitches keep(c_.plan, model::kGridLayer);
    run();
    endStep(m_, control_, c_.plan);
    return false;
  }

 private:
  void run() {
    const std::string title = edit_ ? "通り芯情報変更 確認" : "通り芯新規作成 確認";
    if (edit_) {
      if (gridLineElements(c_.plan) < 2)
        return ui_.informTitled(title, "通り芯が存在しない為、通り芯情報変更することは出来ません");
      if (!gridShown(c_.plan)) return ui_.informTitled(title, "通り芯非表示の状態で情報変更することは出来ません");
      m_.setGuide("ダイアログにて情報を設定してください");
    } else {
      if (!gridShown(c_.plan)) return ui_.informTitled(title, "通り芯状態が非表示です。通り芯を表示しなおしてください");
      m_.setGuide("ダイアログで通り芯の情報を設定してください。");
      if (gridLineElements(c_.plan) > 2 && !ui_.askOkCancel("既に通り芯が存在します。新規作成しても宜しいですか？"))
        return;
    }
    if (!dialogs_.grid) return;
    std::optional<BlineRecord> record = dialogs_.grid(edit_);
    if (!record) return;
    GridOps& ops = mg::planGridOps(c_, m_.currentCommand());
    bool ok = edit_ ? ops.editBline(*record) : ops.makeBline(mg::kXLine, *record).ok;
    if (ok) {
      control_.zoomFit();
      if (dialogs_.gridChanged) dialogs_.gridChanged();
    }
    // The category areas follow the edited grid.
    if (ok && edit_) ok = mg::remakeKubunArea(ops);
    if (!ok) {
      ui_.warnTitled(edit_ ? "通り芯情報変更 不正" : "通り芯新規作成 不正",
                     edit_ ? "通り芯情報変更に失敗しました" : "通り芯作成に失敗しました");
      return;
    }
  }
  GridDialogs dialogs_;
  bool edit_;
};

// The elements of a layer and types at a click, within the pick aperture; one chosen from
// several through the pick list; 0 none.
ElementNo pickAt(CommandManager& m, EditorContext& c, DrawingControl& control, Point at, const char* layer,
                 std::vector<int> types, const std::function<bool(ElementNo)>& keep = {}) {
  std::vector<ElementNo> candidates;
  for (const ElementNo no :
       support::elementsAt(c.plan, control.pickUnit(), at, support::layerNumbers(c.plan, {layer}), std::move(types)))
    if (!keep || keep(no)) candidates.push_back(no);
  return support::chooseOne(m, c, c.plan, candidates);
}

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
    if (!change(*picked)) ui_.warnTitled("ｽﾊﾟﾝ長個別変更 不正", "ｽﾊﾟﾝ長個別変更に失敗しました");
    GridOps& ops = mg::planGridOps(c_, m_.currentCommand());
    ops.setFloorHline(mg::currentFloor(c_));
    if (dialogs_.gridChanged) dialogs_.gridChanged();
    // The category areas follow the grid; when they cannot be rebuilt the command waits.
    if (!mg::remakeKubunArea(ops)) return false;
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
    Picked out{line, kind, d->text.empty() ? std::to_string(std::llround(value)) : d->text, value};
    return out;
  }
  bool change(const Picked& p) {
    if (!dialogs_.span) return true;
    const auto typed = dialogs_.span(p.text);
    if (!typed) return true;
    const double amount = *typed - p.value;
    GridOps& ops = mg::planGridOps(c_, m_.currentCommand());
    Document& plan = c_.plan;
    // The whole change is one batch, reverted when it is declined or fails.
    plan.beginBatch();
    bool keep = false, ok = true;
    ElementNo line = p.line;
    mg::SpanMoved moved;
    if (!ops.changeBlineSpan(p.kind, line, amount, moved)) {
      ok = false;
    } else {
      auto& members = *mg::planGrid(c_).members;
      const int slabs = members.moveBlnSlab(plan, p.kind, line, amount);
      if (slabs == -1) {
        ui_.informTitled("ｽﾊﾟﾝ長個別変更 不正", "ｽﾊﾟﾝ移動先に開口部材が存在します。移動出来ませんでした。");
      } else if (slabs != 0) {
        ok = false;
      } else if (ui_.askOkCancel("ｽﾊﾟﾝ長変更を行います。宜しいですか？")) {
        ok = members.moveBlnSpart(plan, p.kind, amount, moved.pointIds, moved.lines) && ops.rebuildBline();
        keep = ok;
      }
    }
    plan.endBatch(keep);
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
      return info && info->kind >= 2 && info->kind <= 5;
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

// Commands 41 and 38: auxiliary lines (or free points) collected by a rectangle and clicks,
// deleted after a question. What members or slab outlines need never enters the selection.
struct DeleteTexts {
  const char* name;
  const char* layer;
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

class DeleteAuxCommand : public GridCommand {
 public:
  DeleteAuxCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, bool points)
      : GridCommand(m, c, control, ui), points_(points), t_(points ? kDeletePoints : kDeleteLines),
        keep_(c.plan, points ? model::kCrossLayer : model::kAuxLayer) {
    m_.setComName(t_.name);
  }
  bool execute() override {
    if (!gridShown(ops().active())) {
      ui_.informTitled(std::string(t_.name) + " 確認", "通り芯非表示の状態で補助線調整を行うことは出来ません");
      endStep(m_, control_, c_.plan);
      return true;
    }
    restart();
    return false;
  }

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    if (step_ == 0 && button == 1) {
      corner_ = {x, y};
      control_.setFixedPoint(1, corner_);
      control_.setRubber(7);
      m_.setGuide(t_.second);
      step_ = 1;
    } else if (step_ == 0 && button == 2) {
      if (pick({x, y}, false)) {
        remove();
        restart();
      } else {
        ui_.beep();
      }
    } else if (step_ == 1) {
      if (areaSelect({x, y})) {
        control_.resetRubber();
        m_.setGuide(t_.adjust);
        step_ = 2;
      } else {
        ui_.beep();
      }
    } else if (step_ == 2 && button == 1) {
      if (!pick({x, y}, true)) ui_.beep();
    } else if (step_ == 2 && button == 2) {
      remove();
      restart();
    } else {
      ui_.beep();
    }
    return false;
  }
  bool stepBack() override {
    if (step_ != 1) return false;
    restart();
    return true;
  }
  void finish() override {
    ops().active().clearSelect();
    endStep(m_, control_, c_.plan);
  }

 private:
  GridOps& ops() { return mg::activeGridOps(c_, m_.currentCommand()); }
  // Lines carrying members or along a slab outline never go.
  bool deletable(ElementNo no) {
    GridOps& g = ops();
    if (points_) {
      const auto c = g.getCrospInf(no);
      if (!c || c->pointClass == mg::kClassGridCross) return false;
      if (c->pointClass != mg::kClassNone && !g.canDeleteFreePoint(c->id)) return false;
      return !mg::planGrid(c_).members->membersAtPoint(g.active(), {c->x, c->y}, c->id);
    }
    const auto info = g.getBlineInf(no);
    if (!info || info->id == 0 || info->kind == mg::kXLine || info->kind == mg::kYLine) return false;
    if (!g.getCrospOnBline(no, false)) return false;
    const auto& link = *mg::planGrid(c_).members;
    if (link.membersOnLine(g.active(), no, {}) > 0) return false;
    const Element* e = g.active().element(no);
    const auto ends = platform::cad::geom::elementEndPoints(*e);
    return ends && !link.slabAlong(g.active(), ends->first, ends->second);
  }
  std::vector<ElementNo> auxAt(const platform::cad::Rect& box, bool atPoint) {
    Document& doc = ops().active();
    std::vector<ElementNo> out = support::elementsIn(doc, box, atPoint ? control_.pickUnit() : 0,
                                                     support::layerNumbers(doc, {t_.layer}), t_.types);
    std::erase_if(out, [this](ElementNo no) { return !deletable(no); });
    return out;
  }
  bool areaSelect(Point to) {
    const auto found = auxAt(support::boxOf(corner_, to), false);
    Document& doc = ops().active();
    for (const ElementNo no : found) doc.addSelect(no);
    control_.redraw();
    return !found.empty();
  }
  bool pick(Point at, bool toggle) {
    Document& doc = ops().active();
    const std::vector<ElementNo> before = toggle ? doc.selectElements() : std::vector<ElementNo>{};
    const ElementNo chosen = support::chooseOne(m_, c_, doc, auxAt({at.x, at.y, at.x, at.y}, true));
    support::toggleIntoSelection(doc, before, chosen);
    control_.redraw();
    return chosen != 0;
  }
  void remove() {
    Document& doc = ops().active();
    const std::vector<ElementNo> chosen = doc.selectElements();
    const std::string title = t_.name;
    if (chosen.empty()) {
      ui_.informTitled(title + " 確認", t_.none);
      return;
    }
    if (!ui_.askOkCancel(t_.ask)) return;
    std::vector<std::pair<int, int>> items;
    for (const ElementNo no : chosen) {
      if (points_) {
        const auto c = ops().getCrospInf(no);
        if (!c) return ui_.warnTitled(title + " 不正", t_.failed);
        items.emplace_back(mg::kPoint, c->id);
      } else {
        const auto info = ops().getBlineInf(no);
        if (!info) return ui_.warnTitled(title + " 不正", t_.failed);
        items.emplace_back(info->kind, info->id);
      }
    }
    doc.clearSelect();
    bool ok = true;
    for (const auto& [kind, id] : items) ok = ops().deleteBline(id, kind) && ok;
    if (!ok) ui_.warnTitled(title + " 不正", t_.failed);
  }
  void restart() {
    step_ = 0;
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
  Point corner_;
};

// Command 34: an auxiliary line parallel to a grid or auxiliary line at a typed distance,
// between two points the user gives on the parallel.
class ParallelCommand : public GridCommand {
 public:
  ParallelCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d), keep_(c.plan, model::kAuxLayer) {
    m_.setComName("平行補助線作成");
  }
  bool execute() override {
    if (c_.sysMode != 1 && !gridShown(c_.plan)) {
      ui_.informTitled("補助線作成 確認", "通り芯非表示の状態で補助線を作成することは出来ません");
      endStep(m_, control_, c_.plan);
      return true;
    }
    restart();
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    if (step_ == 0) {
      if (!pickBase({x, y})) {
        ui_.beep();
        return false;
      }
      m_.setGuide("ダイアログにて情報を設定してください");
      const auto d = dialogs_.parallel ? dialogs_.parallel(kind_) : std::nullopt;
      if (!d || std::abs(*d) <= 1 || !preview(*d)) {
        restart();
        return false;
      }
      m_.setGuide("平行芯の始点を指定してください");
      step_ = 1;
    } else if (step_ == 1) {
      start_ = onParallel({x, y});
      control_.setFixedPoint(1, start_);
      control_.setRubber(1);
      m_.setGuide("平行芯の終点を指定してください");
      step_ = 2;
    } else {
      const Point end = onParallel({x, y});
      if (platform::cad::geom::dist(start_, end) < 1) {
        ui_.beep();
        return false;
      }
      BlineRecord r;
      r.endX = {start_.x, end.x};
      r.endY = {start_.y, end.y};
      // The preview lies where the new line goes: it must not count as a line already there.
      removePreview();
      if (!ops().makeBline(kind_, r).ok) ui_.warnTitled("補助線作成 不正", "補助線作成に失敗しました");
      restart();
    }
    return false;
  }
  bool stepBack() override {
    if (step_ == 1) {
      restart();
    } else if (step_ == 2) {
      control_.resetRubber();
      m_.setGuide("平行芯の始点を指定してください");
      step_ = 1;
    } else {
      return false;
    }
    return true;
  }
  void finish() override {
    removePreview();
    endStep(m_, control_, c_.plan);
  }

 private:
  GridOps& ops() { return mg::activeGridOps(c_, m_.currentCommand()); }
  bool pickBase(Point at) {
    Document& doc = ops().active();
    std::vector<ElementNo> candidates;
    for (const ElementNo no : support::elementsAt(doc, control_.pickUnit(), at,
                                                  support::layerNumbers(doc, {model::kGridLayer, model::kAuxLayer}), {2}))
      if (const auto info = ops().getBlineInf(no); info && info->kind != mg::kAuxArc) candidates.push_back(no);
    base_ = support::chooseOne(m_, c_, doc, candidates);
    if (!base_) return false;
    const int kind = ops().getBlineInf(base_)->kind;
    kind_ = kind == mg::kXLine ? mg::kAuxAlongY : kind == mg::kYLine ? mg::kAuxAlongX : kind;
    doc.addSelect(base_);
    pickedAt_ = at;
    control_.redraw();
    return true;
  }
  bool preview(double distance) {
    Document& doc = ops().active();
    const Element* b = doc.element(base_);
    if (!b || b->points.size() != 2) return false;
    double offset = 0;
    if (kind_ == mg::kAuxAlongY) {
      direction_ = 90, offset = 0;
    } else if (kind_ == mg::kAuxAlongX) {
      direction_ = 0, offset = 90;
    } else {
      direction_ = platform::cad::geom::getVectAngle(b->points[0], b->points[1]);
      offset = direction_ + 90;
      const auto near = [&](double v) { return std::abs(offset - v) <= 0.1; };
      if (near(270)) offset = 90;
      else if (near(180) || near(360) || near(0)) offset = 0;
    }
    a_ = platform::cad::geom::angPos(b->points[0], offset, distance);
    b_ = platform::cad::geom::angPos(b->points[1], offset, distance);
    removePreview();
    auto& attr = doc.attributes();
    const auto saved = attr;
    attr.lineColor = static_cast<std::int16_t>(control_.selectColor());
    attr.lineType = 1;
    attr.lineWidth = 0;
    preview_ = doc.addLine(a_, b_);
    attr = saved;
    control_.redraw();
    return preview_ != 0;
  }
  // The foot of the point on the parallel's line: both ends of the new line lie on it.
  Point onParallel(Point p) const {
    const auto foot = platform::cad::geom::footOnLine(a_, b_, p);
    return foot ? foot->point : p;
  }
  void removePreview() {
    if (preview_) ops().active().remove({preview_});
    preview_ = 0;
  }
  void restart() {
    removePreview();
    step_ = 0;
    base_ = 0;
    control_.resetDrag();
    control_.resetRubber();
    ops().active().clearSelect();
    c_.plan.beginCmd();
    m_.setGuide("補助線の基準となる通り芯または表示復帰する通り芯を指定してください");
    control_.redraw();
  }
  GridDialogs dialogs_;
  LayerSwitches keep_;
  ElementNo base_ = 0, preview_ = 0;
  int kind_ = mg::kAuxTwoPoint;
  double direction_ = 0;
  Point a_, b_, start_, pickedAt_;
};


// Command 48: two lines on one straight line joined into one auxiliary line; a click on an
// auxiliary line hidden on the storey (shown highlighted meanwhile) brings it back instead.
class JoinCommand : public GridCommand {
 public:
  JoinCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui)
      : GridCommand(m, c, control, ui) {}
  ~JoinCommand() override {
    if (keep_) clearRun();
  }
  // Area copy and plan union join two given lines at once: "812,815" joins elements 812 and 815,
  // without the check for a line between them.
  // True when the two were joined.
  bool direct(const std::string& numbers) {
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
    if (step_ == 0) {
      if (hidden_.restoreAt(ops(), control_.pickUnit(), {x, y}, mg::currentFloor(c_))) return restart(), false;
      first_ = pick({x, y}, [](ElementNo) { return true; });
      if (!first_ || c_.plan.element(first_)->type != ElementType::Line) {
        first_ = 0;
        ui_.beep();
        return false;
      }
      c_.plan.addSelect(first_);
      control_.redraw();
      m_.setGuide("結合する通り芯を指定してください");
      step_ = 1;
      return false;
    }
    const ElementNo second = pick({x, y}, [&](ElementNo no) { return mg::joinable(c_.plan, first_, no); });
    if (!second) {
      ui_.beep();
      c_.plan.addSelect(first_);
      return false;
    }
    join(first_, second, true);
    return false;
  }
  bool stepBack() override {
    if (step_ != 1) return false;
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
    for (const ElementNo no : support::elementsAt(c_.plan, control_.pickUnit(), at,
                                                  support::layerNumbers(c_.plan, {model::kAuxLayer, model::kReferenceLayer}),
                                                  {2}))
      if (keep(no)) candidates.push_back(no);
    return support::chooseOne(m_, c_, c_.plan, candidates);
  }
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
  void restart() {
    step_ = 0;
    first_ = 0;
    c_.plan.clearSelect();
    c_.plan.beginCmd();
    m_.setGuide(kGuide);
    control_.redraw();
  }
  void clearRun() {
    c_.plan.clearSelect();
    step_ = 0;
    first_ = 0;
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
    listed_ = !ops().listHlineElm(mg::currentFloor(c_), someHidden).empty();
    restart(false);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    if (step_ == 0) {
      if (!pick({x, y})) {
        ui_.beep();
        return false;
      }
      control_.setFixedPoint(1, picked_);
      control_.setRubber(1);
      m_.setGuide(shrink_ ? "芯の縮小点を指定してください" : "平行芯の延長点を指定してください");
      step_ = 1;
      return false;
    }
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
    const Point from = shrink_ ? picked_ : q;
    const bool second = platform::cad::geom::dist(a, from) > platform::cad::geom::dist(b, from);
    (second ? e1 : e0) = q;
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
    if (step_ != 1) return false;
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
    picked_ = foot->point;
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
        const auto p = id ? ops().getCrospInf(0, id) : std::nullopt;
        if (!p) continue;
        const auto foot = platform::cad::geom::footOnLine(e0, e1, {p->x, p->y});
        if (foot && !foot->onSegment && platform::cad::geom::dist(foot->point, e0) > 1e-6 &&
            platform::cad::geom::dist(foot->point, e1) > 1e-6)
          return false;
      }
    return true;
  }
  void restart(bool mark) {
    step_ = 0;
    line_ = 0;
    control_.resetDrag();
    control_.resetRubber();
    c_.plan.clearSelect();
    if (mark) c_.plan.beginCmd();
    m_.setGuide(shrink_ ? "延長する補助線を指定してください" : "延長する平行補助線を指定してください");
    control_.redraw();
  }
  void clearRun() {
    step_ = 0;
    line_ = 0;
    c_.plan.clearSelect();
    if (listed_) ops().resetHlineAttr(mg::currentFloor(c_));
    listed_ = false;
    keep_.reset();
    control_.redraw();
  }
  bool shrink_;
  std::unique_ptr<LayerSwitches> keep_;
  bool listed_ = false;
  ElementNo line_ = 0;
  Point picked_;
};

// The figures of the three measures from the reference r to the provisional position p on a
// line: along it (a segment, or the piece of the arc between them), the X leg and the Y leg, in
// the selection colour; 0 for a measure not offered.
std::array<ElementNo, 3> measureFigures(Document& d, int selectColor, const Element& line, Point r, Point p) {
  std::array<ElementNo, 3> out{};
  auto& attr = d.attributes();
  const auto saved = attr;
  attr.lineColor = static_cast<std::int16_t>(selectColor);
  attr.lineType = 1;
  attr.lineWidth = 0;
  const auto offered = mg::offeredMeasures(line, r, p);
  if (offered[0]) {
    if (line.type == ElementType::Arc) {
      const bool back = mg::arcTowardsStart(line, r, p);
      const Point c = line.points[0];
      out[0] = d.addArc(c, line.radius, platform::cad::geom::getVectAngle(c, back ? p : r),
                        platform::cad::geom::getVectAngle(c, back ? r : p));
    } else {
      out[0] = d.addLine(r, p);
    }
  }
  if (offered[1]) out[1] = d.addLine(r, {p.x, r.y});
  if (offered[2]) out[2] = d.addLine(r, {r.x, p.y});
  attr = saved;
  return out;
}

// The new-point dialog's request: type 1 free, 2 on a line with the lengths of its figures;
// choosing a measure shows its figure alone.
FreePointRequest measureRequest(Document& d, DrawingControl& control, const std::array<ElementNo, 3>& figures,
                                int type, Point p, Point r) {
  FreePointRequest request;
  request.type = type;
  request.dx = p.x - r.x;
  request.dy = p.y - r.y;
  for (std::size_t i = 0; i < 3; ++i)
    if (const Element* f = figures[i] ? d.element(figures[i]) : nullptr)
      request.lengths[i] = platform::cad::geom::elementLength(*f);
  request.show = [&d, &control, figures](int option) {
    for (int i = 0; i < 3; ++i)
      if (figures[static_cast<std::size_t>(i)]) d.setVisible(figures[static_cast<std::size_t>(i)], i == option);
    control.redraw();
  };
  return request;
}

// Command 37: a point placed relative to an existing one, freely by X and Y distances or on a
// line by a distance along it, in X or in Y. The provisional position tells the side.
class FreePointCommand : public GridCommand {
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
    if (step_ == 0) {
      if (!provisional({x, y})) {
        ui_.beep();
        return false;
      }
      m_.setGuide("新規交点位置の基準となる既存交点を指定してください");
      step_ = 1;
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
    if (step_ != 1) return false;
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
    for (const ElementNo no : support::elementsAt(plan, control_.pickUnit(), at,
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
         support::elementsAt(plan, control_.pickUnit(), at, support::layerNumbers(plan, {model::kCrossLayer}), {1}))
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
    step_ = 0;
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
class PointDisplayCommand : public GridCommand {
 public:
  PointDisplayCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, bool show)
      : GridCommand(m, c, control, ui), show_(show) {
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
  bool onClick(short button, double x, double y, const std::string&) override {
    if (step_ == 0 && button == 1) {
      corner_ = {x, y};
      control_.setFixedPoint(1, corner_);
      control_.setRubber(7);
      m_.setGuide(show_ ? "領域2点目(対角点)を指定してください" : "交点の領域2点目(対角点)を指定してください");
      step_ = 1;
    } else if (step_ == 0 && button == 2) {
      if (pick({x, y}, false)) {
        apply();
        reset(true);
      } else {
        ui_.beep();
      }
    } else if (step_ == 1) {
      if (areaPick({x, y})) {
        control_.resetRubber();
        m_.setGuide("選択追加または除外する交点を指定してください(右ボタン:選択終了)");
        step_ = 2;
      } else {
        ui_.beep();
      }
    } else if (step_ == 2 && button == 1) {
      if (!pick({x, y}, true)) ui_.beep();
    } else if (step_ == 2 && button == 2) {
      apply();
      reset(true);
    } else {
      ui_.beep();
    }
    return false;
  }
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
  std::vector<ElementNo> found(const platform::cad::Rect& box, double tolerance) {
    std::vector<ElementNo> out =
        support::elementsIn(c_.plan, box, tolerance, support::layerNumbers(c_.plan, {model::kCrossLayer}), {1});
    std::erase_if(out, [this](ElementNo no) { return !qualifies(no); });
    return out;
  }
  bool areaPick(Point to) {
    const auto points = found(support::boxOf(corner_, to), 0);
    for (const ElementNo no : points) c_.plan.addSelect(no);
    control_.redraw();
    return !points.empty();
  }
  bool pick(Point at, bool keep) {
    Document& plan = c_.plan;
    const std::vector<ElementNo> before = keep ? plan.selectElements() : std::vector<ElementNo>{};
    const ElementNo chosen = support::chooseOne(m_, c_, plan, found({at.x, at.y, at.x, at.y}, control_.pickUnit()));
    support::toggleIntoSelection(plan, before, chosen);
    control_.redraw();
    return chosen != 0;
  }
  void apply() {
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
    if (step_ == 1) control_.resetRubber();
    c_.plan.clearSelect();
    control_.redraw();
    step_ = 0;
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
  Point corner_;
};

// Command 39: a vertical or horizontal auxiliary line that carries no member moved to a typed
// distance from a reference line of its direction; its extent along itself stays.
class MoveParallelCommand : public GridCommand {
 public:
  MoveParallelCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui,
                      const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d) {
    m_.setComName("平行補助線移動");
  }
  bool execute() override {
    keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
    if (!gridShown(c_.plan)) {
      ui_.informTitled("補助線移動 確認", "通り芯非表示の状態で補助線調整を行うことは出来ません");
      keep_.reset();
      endStep(m_, control_, c_.plan);
      return true;
    }
    restart(false);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    GridOps& g = ops();
    if (step_ == 0) {
      moved_ = pickAt(m_, c_, control_, {x, y}, model::kAuxLayer, {2}, [&](ElementNo no) {
        const auto info = g.getBlineInf(no);
        return info && info->id != 0 && (info->kind == mg::kAuxAlongY || info->kind == mg::kAuxAlongX) &&
               mg::planGrid(c_).members->membersOnLine(c_.plan, no, {}) == 0;
      });
      if (!moved_) {
        ui_.beep();
        return false;
      }
      kind_ = g.getBlineInf(moved_)->kind;
      c_.plan.addSelect(moved_);
      control_.redraw();
      m_.setGuide("移動距離の基準となる通り芯(又は補助線)を指定してください");
      step_ = 1;
      return false;
    }
    const ElementNo base = pickBase({x, y});
    if (!base) {
      ui_.beep();
      c_.plan.addSelect(moved_);
      return false;
    }
    const Element* m = c_.plan.element(moved_);
    const Element* b = c_.plan.element(base);
    const auto f1 = platform::cad::geom::footOnLine(b->points[0], b->points[1], m->points[0]);
    const auto f2 = platform::cad::geom::footOnLine(b->points[0], b->points[1], m->points[1]);
    if (!f1 || !f2) {
      ui_.beep();
      return false;
    }
    // Positive on the +X side of the reference (lines along Y) or its +Y side (lines along X).
    const double h = kind_ == mg::kAuxAlongY ? 0 : 90;
    double distance = platform::cad::geom::dist(m->points[0], f1->point);
    double a = platform::cad::geom::getVectAngle(f1->point, m->points[0]);
    if (std::abs(a - 360) <= 0.1) a = 0;
    if (distance > 0 && std::abs(a - h) > 90) distance = -distance;
    c_.plan.addSelect(moved_);
    c_.plan.addSelect(base);
    control_.redraw();
    m_.setGuide("ダイアログにて情報を設定してください");
    const auto typed = dialogs_.moveParallel ? dialogs_.moveParallel(kind_, distance) : std::nullopt;
    if (typed) {
      Point e0 = platform::cad::geom::angPos(f1->point, h, *typed);
      Point e1 = platform::cad::geom::angPos(f2->point, h, *typed);
      ElementNo made = 0;
      if (ops().moveHline(moved_, e0, e1, made, false) != 0)
        ui_.warnTitled("補助線移動 不正", "補助線移動に失敗しました");
    }
    restart(true);
    return false;
  }
  bool stepBack() override {
    if (step_ != 1) return false;
    restart(true);
    return true;
  }
  void finish() override {
    c_.plan.clearSelect();
    keep_.reset();
    endStep(m_, control_, c_.plan);
  }

 private:
  GridOps& ops() { return mg::planGridOps(c_, m_.currentCommand()); }
  ElementNo pickBase(Point at) {
    Document& plan = c_.plan;
    std::vector<ElementNo> candidates;
    for (const ElementNo no : support::elementsAt(plan, control_.pickUnit(), at,
                                                  support::layerNumbers(plan, {model::kGridLayer, model::kAuxLayer}), {2}))
      if (const auto info = ops().getBlineInf(no); info && info->id != 0) {
        const bool along = kind_ == mg::kAuxAlongY ? info->kind == mg::kAuxAlongY || info->kind == mg::kXLine
                                                   : info->kind == mg::kAuxAlongX || info->kind == mg::kYLine;
        if (along) candidates.push_back(no);
      }
    return support::chooseOne(m_, c_, plan, candidates);
  }
  void restart(bool mark) {
    step_ = 0;
    moved_ = 0;
    control_.resetDrag();
    control_.resetRubber();
    c_.plan.clearSelect();
    if (mark) c_.plan.beginCmd();
    m_.setGuide("移動する平行補助線を指定してください");
    control_.redraw();
  }
  GridDialogs dialogs_;
  std::unique_ptr<LayerSwitches> keep_;
  ElementNo moved_ = 0;
  int kind_ = mg::kAuxAlongY;
};

// Command 47: an auxiliary line at right angles to a grid line or straight auxiliary line,
// through a point: an existing one, or one placed at typed distances from an existing one
// (freely, or along a line or arc). Then its start and end along the perpendicular.
class PerpendicularCommand : public GridCommand {
 public:
  PerpendicularCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui,
                       const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d) {
    m_.setComName("垂直補助線作成");
  }
  ~PerpendicularCommand() override {
    if (keep_) cleanUp(true);
  }
  bool execute() override {
    if (c_.sysMode != 1) {
      keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
      if (!gridShown(c_.plan)) {
        ui_.informTitled("補助線作成 確認", "通り芯非表示の状態で補助線を作成することは出来ません");
        cleanUp(true);
        endStep(m_, control_, c_.plan);
        return true;
      }
      hidden_.begin(ops(), mg::currentFloor(c_));
    }
    m_.setGuide(kGuide);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    const Point at{x, y};
    switch (step_) {
      case 0:
        if (c_.sysMode != 1 && hidden_.restoreAt(ops(), control_.pickUnit(), at, mg::currentFloor(c_)))
          return cleanUp(false), false;
        if (!pickBase(at)) return ui_.beep(), false;
        m_.setGuide(kStartGuide);
        step_ = 1;
        return false;
      case 1:
        if (const auto point = pickPoint(at, nullptr)) {
          passing(*point);
          return false;
        }
        if (!provisional(at)) return ui_.beep(), false;
        m_.setGuide("始点位置の基準となる既存交点を指定してください");
        step_ = 4;
        return false;
      case 4: referenceAndDialog(at); return false;
      case 2:
        start_ = onPerpendicular(at);
        control_.setFixedPoint(1, start_);
        control_.setRubber(1);
        m_.setGuide("垂線芯の終点を指定してください");
        step_ = 3;
        return false;
      default: {
        const Point end = onPerpendicular(at);
        if (platform::cad::geom::dist(start_, end) < 1) return ui_.beep(), false;
        removeFigures();
        BlineRecord r;
        r.endX = {start_.x, end.x};
        r.endY = {start_.y, end.y};
        if (!ops().makeBline(kind_, r).ok) ui_.warnTitled("補助線作成 不正", "補助線作成に失敗しました");
        cleanUp(false);
        return false;
      }
    }
  }
  bool onText(const std::string& text, short) override {
    if (text == kEnter && step_ == 2) {
      control_.setFixedPoint(1, start_);
      control_.setRubber(1);
      m_.setGuide("垂線芯の終点を指定してください");
      step_ = 3;
    }
    return false;
  }
  bool stepBack() override {
    switch (step_) {
      case 0: return false;
      case 1: cleanUp(false); return true;
      case 3:
        control_.resetRubber();
        step_ = 2;
        m_.setGuide(kStartGuide);
        break;
      default:
        control_.resetRubber();
        step_ = 1;
        m_.setGuide(kStartGuide);
        break;
    }
    if (base_) c_.plan.dispElement(base_, 15, -1, 2);
    control_.redraw();
    return true;
  }
  void finish() override {
    cleanUp(true);
    endStep(m_, control_, c_.plan);
  }

 private:
  static constexpr const char* kGuide = "補助線の基準となる通り芯または表示復帰する通り芯を指定してください";
  static constexpr const char* kStartGuide = "垂線芯の始点とする点、または位置を指定してください";
  GridOps& ops() { return mg::activeGridOps(c_, m_.currentCommand()); }
  Document& doc() { return ops().active(); }
  std::vector<ElementNo> at(Point p, const std::vector<const char*>& layers, std::vector<int> types) {
    return support::elementsAt(doc(), control_.pickUnit(), p, support::layerNumbers(doc(), layers), std::move(types));
  }
  ElementNo choose(const std::vector<ElementNo>& candidates) { return support::chooseOne(m_, c_, doc(), candidates); }
  bool pickBase(Point p) {
    std::vector<ElementNo> candidates;
    for (const ElementNo no : at(p, {model::kGridLayer, model::kAuxLayer}, {2}))
      if (const auto info = ops().getBlineInf(no); info && info->id != 0) candidates.push_back(no);
    base_ = choose(candidates);
    if (!base_) return false;
    doc().dispElement(base_, 15, -1, 2);
    const int kind = ops().getBlineInf(base_)->kind;
    kind_ = kind == mg::kXLine ? mg::kAuxAlongX : kind == mg::kYLine ? mg::kAuxAlongY : mg::kAuxTwoPoint;
    const Element* e = doc().element(base_);
    direction_ = platform::cad::geom::getVectAngle(e->points[0], e->points[1]) + 90;
    doc().addSelect(base_);
    control_.redraw();
    return true;
  }
  // A grid point at the place (on the carrying line, when one is given).
  std::optional<mg::CrospInfo> pickPoint(Point p, const Element* carrying) {
    std::vector<ElementNo> candidates;
    for (const ElementNo no : at(p, {model::kCrossLayer}, {1}))
      if (const auto c = ops().getCrospInf(no); c && c->id != 0)
        if (!carrying || platform::cad::distanceTo(*carrying, {c->x, c->y}) <= 1) candidates.push_back(no);
    const ElementNo chosen = choose(candidates);
    return chosen ? ops().getCrospInf(chosen) : std::nullopt;
  }
  void passing(const mg::CrospInfo& point) {
    through_ = {point.x, point.y};
    start_ = through_;
    m_.setGuide("垂線芯の始点を指定してください(Enter:通過点を始点に決定)");
    step_ = 2;
  }
  // Clicks at steps 2 and 3 count on the perpendicular through the passing point.
  Point onPerpendicular(Point p) const {
    const Point far = platform::cad::geom::angPos(through_, direction_, 1000);
    const auto foot = platform::cad::geom::footOnLine(through_, far, p);
    return foot ? foot->point : p;
  }
  bool provisional(Point p) {
    std::vector<ElementNo> candidates;
    for (const ElementNo no : at(p, {model::kGridLayer, model::kAuxLayer}, {2, 4}))
      if (const auto info = ops().getBlineInf(no); info && info->id != 0) candidates.push_back(no);
    carrying_ = 0;
    p_ = p;
    if (!candidates.empty()) {
      carrying_ = choose(candidates);
      const Element* e = carrying_ ? doc().element(carrying_) : nullptr;
      const auto foot = e ? mg::footOnElement(*e, p) : std::nullopt;
      if (!foot) return carrying_ = 0, false;
      p_ = *foot;
      doc().addSelect(carrying_);
    }
    doc().addSelect(base_);
    control_.redraw();
    return true;
  }
  void referenceAndDialog(Point p) {
    const Element* carrying = carrying_ ? doc().element(carrying_) : nullptr;
    const auto ref = pickPoint(p, carrying);
    removeFigures();
    if (!ref) return ui_.beep();
    r_ = {ref->x, ref->y};
    if (carrying) {
      figures_ = measureFigures(doc(), control_.selectColor(), *carrying, r_, p_);
      if (!figures_[0] && !figures_[1] && !figures_[2]) return ui_.beep();
    }
    control_.redraw();
    m_.setGuide("ダイアログにて情報を設定してください");
    std::optional<Point> point;
    if (dialogs_.freePoint) {
      FreePointRequest request = measureRequest(doc(), control_, figures_, carrying ? 2 : 1, p_, r_);
      if (const auto values = dialogs_.freePoint(request)) {
        if (!carrying) point = Point{r_.x + values->first, r_.y + values->second};
        else if (values->measure >= 1 && values->measure <= 3)
          point = mg::pointOnLine(*carrying, r_, p_, static_cast<mg::Measure>(values->measure), values->first);
      }
    }
    removeFigures();
    if (!point) {
      m_.setGuide("始点位置の基準となる既存交点を指定してください");
      control_.redraw();
      return;
    }
    through_ = *point;
    start_ = through_;
    m_.setGuide("垂線芯の始点を指定してください(Enter:通過点を始点に決定)");
    step_ = 2;
    control_.redraw();
  }
  void removeFigures() {
    std::vector<ElementNo> made;
    for (ElementNo& f : figures_)
      if (f) made.push_back(f), f = 0;
    if (!made.empty()) doc().remove(made);
  }
  // The restart, or the final clean-up after a cancel or a refused start.
  void cleanUp(bool final) {
    control_.resetDrag();
    control_.resetRubber();
    doc().clearSelect();
    if (base_ && doc().exists(base_)) doc().dispElement(base_, -1, -1, -1);
    base_ = carrying_ = 0;
    step_ = 0;
    removeFigures();
    if (final) {
      if (c_.sysMode != 1) hidden_.end(ops(), mg::currentFloor(c_));
      keep_.reset();
    } else {
      c_.plan.beginCmd();
      m_.setGuide(kGuide);
    }
    control_.redraw();
  }
  GridDialogs dialogs_;
  std::unique_ptr<LayerSwitches> keep_;
  support::HiddenLines hidden_;
  ElementNo base_ = 0, carrying_ = 0;
  int kind_ = mg::kAuxTwoPoint;
  double direction_ = 90;
  Point through_, start_, p_, r_;
  std::array<ElementNo, 3> figures_{};
};

}  // namespace

bool joinLines(CommandManager& manager, EditorContext& context, DrawingControl& plan, MessageBox& messages,
               ElementNo first, ElementNo second) {
  JoinCommand command(manager, context, plan, messages);
  return command.direct(std::to_string(first) + "," + std::to_string(second));
}

namespace {

const GridDialogs& dialogsOf(const CommandContext& c) {
  static const GridDialogs none;
  return c.grid ? *c.grid : none;
}

// The factories of the two kinds of grid command classes: with the grid dialogs and without,
// each with the flag that tells its numbers apart.
template <class C, auto... flag>
std::shared_ptr<Command> make(CommandContext& c) {
  return std::make_shared<C>(c.manager, c.editor, c.plan, c.messages, dialogsOf(c), flag...);
}
template <class C, auto... flag>
std::shared_ptr<Command> makePlain(CommandContext& c) {
  return std::make_shared<C>(c.manager, c.editor, c.plan, c.messages, flag...);
}
template <auto maker, auto... flag>
std::shared_ptr<Command> makeAux(CommandContext& c) {
  return maker(c.manager, c.editor, c.plan, c.messages, dialogsOf(c), flag...);
}

constexpr CommandRow kRows[] = {
    {31, make<GridDefinitionCommand, false>},
    {32, make<GridDefinitionCommand, true>},
    {44, make<SpanCommand>},
    {42, make<NameCommand>},
    {33, makeAux<support::makeTwoPointCommand>},
    {43, makeAux<support::makeTwoElementCommand, false>},
    {110, makeAux<support::makeTwoElementCommand, true>},
    {35, makeAux<support::makeArcCommand, false>},
    {36, makeAux<support::makeArcCommand, true>},
    {34, make<ParallelCommand>},
    {40, makePlain<AdjustCommand, false>},
    {64, makePlain<AdjustCommand, true>},
    {37, make<FreePointCommand>},
    {45, makePlain<PointDisplayCommand, true>},
    {46, makePlain<PointDisplayCommand, false>},
    {39, make<MoveParallelCommand>},
    {47, make<PerpendicularCommand>},
    {48, makePlain<JoinCommand>},
    {41, makePlain<DeleteAuxCommand, false>},
    {38, makePlain<DeleteAuxCommand, true>},
};

}  // namespace

void registerGridCommands(CommandContext& context) { registerRows(context, kRows); }

}  // namespace planeditor::commands::grid
