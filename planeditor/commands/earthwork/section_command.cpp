/*
 * Draws a cross-section along a picked line and lets the user place it on the earthwork drawing. A
 * click on a line builds the section in a separate document, sheet_, and copies it into the
 * earthwork drawing outside its drawing area; the copy then follows the pointer until a click
 * moves it into place and its record is written. From the copying on, copy_ names elements that
 * really exist in the drawing, so they must either be placed and copy_ emptied, or be deleted
 * through removeCopy. reset does this clean-up both between lines and at the end.
 */
#include "planeditor/commands/earthwork/section_command.h"

#include <cmath>
#include <memory>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/earthwork_dialogs.h"
#include "planeditor/model/earthwork/section/soil_section.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/model/plan_files/plan_data.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
namespace es = model::earthwork::section;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

namespace {

constexpr const char* kTitle = "断面図表示 確認";
constexpr const char* kFaultTitle = "断面図表示 不正";
constexpr const char* kLineGuide = "断面図を表示する通り芯を指定してください";
constexpr const char* kPlaceGuide = "断面図の配置位置を指定してください(右ボタン:90度回転)";
constexpr const char* kGridHidden = "通り芯非表示の状態で断面図表示を行うことは出来ません";
constexpr const char* kNoMember = "指定芯上には断面図表示できる部位が存在しません";
constexpr const char* kPlaceFailed = "断面図表示に失敗しました";

class SectionCommand : public Command {
 public:
  explicit SectionCommand(CommandContext& c) : c_(c) { c.manager.setComName("断面図表示"); }

  bool execute() override {
    if (!gridShown()) {
      c_.messages.informTitled(kTitle, kGridHidden);
      reset(false);
      return true;
    }
    c_.manager.setGuide(kLineGuide);
    step_ = kPickLine;
    return false;
  }

  // Idle between lines (a click there beeps and starts again), the line picked, the sheet placed.
  enum Step { kIdle, kPickLine, kPlace };

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    SoilBusy busy(c_);
    if (step_ == kPickLine) {
      pickLine(x, y);
    } else if (step_ == kPlace) {
      // The button matters only in this step: 2 turns, 1 places, and another one is ignored with
      // the copy still on the pointer.
      if (button == 2) turn();
      else if (button == 1) place({x, y});
    } else {
      beep();
      reset(true);
    }
    return false;
  }
  bool onText(const std::string&, short) override { return false; }
  bool onNumber(double) override { return false; }
  bool stepBack() override { return false; }
  void beep() override { c_.messages.beep(); }
  void finish() override { reset(false); }

 private:
  // Both grid layers shown (a layer the drawing lacks counts as shown).
  bool gridShown() const {
    for (const char* name : {"通り芯層", "通り芯交点層"}) {
      const auto layer = c_.editor.soil.layerInfo(std::string(name));
      if (layer && !layer->visible) return false;
    }
    return true;
  }

  // A failure leaves the step at picking, so the next click can try another line. A copy still
  // held from an earlier attempt is removed before the new section is built.
  void pickLine(double x, double y) {
    auto p = soilPickContext(c_);
    model::member::SpPickInf hit;
    if (!model::member::PickSoilElm(p, {-1}, x, y, hit) || hit.lElmNo == 0) {
      beep();
      return;
    }
    auto& soil = c_.editor.soil;
    line_ = hit.lElmNo;
    soil.clearSelect();
    c_.soil.redraw();
    soil.addSelect(line_);
    removeCopy();
    const int built = build();
    if (built == es::kSectionNoMember) {
      c_.messages.warnTitled(kTitle, kNoMember);
      beep();
      return;
    }
    if (built != es::kSectionBuilt || !copy()) {
      beep();
      return;
    }
    // A line of constant X starts with the section turned by 90°, others start at 0°; right clicks
    // add to this angle.
    angle_ = model::member::isConstantX(lineKind_) ? 90 : 0;
    c_.soil.setDragTurned(copy_.elements, base_, angle_);
    c_.manager.setGuide(kPlaceGuide);
    step_ = kPlace;
  }

  // A missing storey layer is passed on as -1 and a missing storey as height 0. sheet_ is replaced
  // first, so nothing of the previous line's section stays in it. The line's kind is kept because
  // pickLine chooses the starting angle from it.
  int build() {
    auto& grid = model::grid::planGrid(c_.editor);
    const model::grid::GridOps ops(c_.editor.plan, grid.model, grid.settings, grid.members, &c_.editor.soil);
    const auto layer = c_.editor.soil.layerInfo(soilLayerName(c_.editor.curFlr));
    const auto* floor = c_.editor.currentFloor();
    const auto& settings = model::plan_files::planSettings(c_.editor).plan;
    const es::SectionSource source{c_.editor.soil,
                                   ops,
                                   c_.editor.data,
                                   c_.editor.curFlr,
                                   layer ? layer->number : -1,
                                   floor ? floor->height : 0,
                                   settings.soil.soilGlLine,
                                   &c_.editor.dispSet.fillColors};
    sheet_ = Document();
    es::SectionLine line;
    const int result = es::buildSoilSection(source, line_, sheet_, &line);
    lineKind_ = line.kind;
    return result;
  }

  // The section one drawing area's width and height off the area's first corner, outside it.
  bool copy() {
    auto& soil = c_.editor.soil;
    const auto& area = soil.drawArea().area;
    base_ = {area.x1 - std::fabs(area.x2 - area.x1), area.y1 - std::fabs(area.y2 - area.y1)};
    ew::SoilIdSeries local;
    const auto& d = c_.earthwork;
    // The shared series keeps ids from coming back during the run; without one, a local series
    // serves this single copy.
    ew::SoilIdSeries* ids = d && d->ids ? d->ids.get() : &local;
    const ew::I4 id = ids->next(soil, ew::kSoilSection);
    // The earlier state is put back afterwards, so a lock that was already on stays on.
    const bool drawLock = c_.soil.drawLock();
    c_.soil.setDrawLock(true);
    const bool ok = id > 0 && es::copySoilSection(sheet_, soil, soilLayerName(c_.editor.curFlr), id, base_, copy_);
    c_.soil.setDrawLock(drawLock);
    sheet_ = Document();
    return ok;
  }

  // From 0° four turns give 90, 180, 270 and 360; the fifth makes 450, which comes back as 90. A
  // full turn is thus held as 360, not 0.
  void turn() {
    c_.soil.resetDrag();
    angle_ += 90;
    if (std::fabs(angle_) > 360) angle_ -= 360;
    if (std::fabs(angle_) < 0.1) angle_ = 0;
    c_.soil.setDragTurned(copy_.elements, base_, angle_);
  }

  // Moved and recorded in one batch: a refused move or record leaves no section behind.
  void place(Point at) {
    c_.soil.resetDrag();
    auto& soil = c_.editor.soil;
    soil.beginBatch();
    const bool moved = soil.editMove(copy_.elements, base_, angle_, 1.0, false, false, at) ==
                       static_cast<int>(copy_.elements.size());
    const bool ok = moved && es::writeSectionRecord(soil, copy_);
    soil.endBatch(ok);
    // Emptying copy_ leaves the section to the drawing. After a failure it stays filled, so
    // removeCopy in reset deletes the elements that were not placed.
    if (ok) copy_ = {};
    else c_.messages.warnTitled(kFaultTitle, kPlaceFailed);
    reset(true);
  }

  void removeCopy() {
    auto& soil = c_.editor.soil;
    if (!copy_.elements.empty() || !copy_.group.empty()) {
      soil.beginBatch();
      // The element list and the group can name the same element, and some may already be gone, so
      // the numbers are merged and the existing ones removed once each.
      std::vector<ElementNo> gone = copy_.elements;
      if (!copy_.group.empty()) {
        for (const ElementNo no : soil.groupElements(copy_.group)) gone.push_back(no);
        gone.push_back(soil.groupElement(copy_.group));
      }
      std::vector<ElementNo> present;
      for (const ElementNo no : gone)
        if (soil.exists(no) && std::find(present.begin(), present.end(), no) == present.end()) present.push_back(no);
      soil.remove(present);
      soil.endBatch(true);
    }
    copy_ = {};
  }

  // next: ready for the next line; else the command ends.
  void reset(bool next) {
    // The drag ends before removeCopy deletes the elements it shows.
    c_.soil.resetDrag();
    c_.soil.resetRubber();
    c_.editor.soil.clearSelect();
    step_ = kIdle;
    line_ = 0;
    sheet_ = Document();
    removeCopy();
    if (next) {
      c_.editor.soil.beginCmd();
      c_.manager.setGuide(kLineGuide);
      step_ = kPickLine;
    }
    c_.soil.redraw();
  }

  CommandContext& c_;
  ElementNo line_ = 0;
  int lineKind_ = 0;
  Document sheet_;
  // The section's elements in the earthwork drawing while it waits to be placed; empty otherwise.
  es::SectionCopy copy_;
  // The point the copy is held by: the drag turns about it and editMove brings it to the click.
  Point base_;
  double angle_ = 0;
};

std::shared_ptr<Command> makeSection(CommandContext& c) { return std::make_shared<SectionCommand>(c); }

constexpr CommandRow kSectionRows[] = {{152, makeSection}};

}  // namespace

void registerSectionCommand(CommandContext& context) { registerRows(context, kSectionRows); }

}  // namespace planeditor::commands::earthwork
