/*
 * Runs the display commands of the plan drawing: they recolour or reveal elements for a while and
 * put their look back when they finish. A command's execute() gathers its targets and returns
 * false while it waits for input; clicks, Enter or cancel then lead to an end() that undoes the
 * temporary look. What was changed is remembered in member lists (groups_, listed_, found_), so
 * those lists must stay intact until the look is restored. The auxiliary-line commands also keep
 * the user's picks in the document's own selection, which endSteps() clears. The invalid-element
 * search waits for nothing and settles everything inside execute(). The legend and the mode saver
 * work outside the commands, on flags in the editor context.
 */
#include "planeditor/commands/display_commands.h"

#include <algorithm>
#include <set>

#include "planeditor/commands/model_services.h"
#include "planeditor/model/level_labels.h"
#include "planeditor/model/members.h"
#include "planeditor/model/sections.h"
#include "platform/cad/element_geom.h"

namespace planeditor::commands {

namespace mm = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;

namespace {

constexpr const char* kNoTarget = "対象要素無し";

// The numbers of the shown storey's mark and element layers, when both carry its names.
std::optional<std::pair<int, int>> floorLayers(const model::EditorContext& context) {
  const model::start::FloorInf* floor = context.currentFloor();
  if (!floor) return std::nullopt;
  // Both layers are looked up by names built from the storey name. If either is absent the result
  // is empty, and the callers then collect or paint nothing.
  const auto mark = context.plan.layerInfo(model::markLayerName(floor->floorName));
  const auto element = context.plan.layerInfo(model::elementLayerName(floor->floorName));
  if (!mark || !element) return std::nullopt;
  return std::make_pair(mark->number, element->number);
}

// Drops the drag, the rubber band and the selection together. The selection goes too, so picks
// still needed must be read before this call.
void endSteps(DrawingControl& control, Document& plan) {
  control.resetDrag();
  control.resetRubber();
  plan.clearSelect();
}

}  // namespace

// --- Undefined members ---------------------------------------------------------------------------------

bool PendingSpCommand::execute() {
  // The colour is asked for on every run, so a changed selection colour takes effect the next
  // time. Line type 0 and width 2 are fixed.
  look_ = {control_.selectColor(), 0, 2};
  groups_.clear();
  collect();
  manager_.setComName("未定義部位表示");
  if (groups_.empty()) {
    messages_.informTitled("未定義部位表示 確認", "作業階には未定義部位は存在しません");
    return true;
  }
  manager_.setGuide("未定義部位表示中です･･･ESC又はENTERで終了します");
  paint(look_[0], look_[1], look_[2]);
  return false;
}

// Works in two passes: first the distinct group names on the storey's two layers, in the order
// met, then one record lookup for each group. A member drawn with many figures is thus judged once
// and enters groups_ once.
void PendingSpCommand::collect() {
  auto& plan = context_.plan;
  const auto layers = floorLayers(context_);
  if (!layers) return;
  std::vector<std::string> seen;
  for (const int layer : {layers->first, layers->second})
    for (const ElementNo no : plan.layerElements(layer))
      if (const Element* e = plan.element(no); e && !groupNameOf(*e).empty() &&
                                                std::find(seen.begin(), seen.end(), groupNameOf(*e)) == seen.end())
        seen.push_back(groupNameOf(*e));
  for (const std::string& group : seen) {
    // One figure stands for the whole group when its record is read. Group and Fill elements are
    // passed over for this, and 0 means that no figure was found.
    ElementNo figure = 0;
    for (const ElementNo no : plan.groupElements(group))
      if (const Element* e = plan.element(no); e && e->type != ElementType::Group && e->type != ElementType::Fill) {
        figure = no;
        break;
      }
    if (!figure) continue;
    const auto member = model::getSpartInf(plan, figure);
    if (!member) continue;
    model::MemberRecord record;
    if (context_.members->readSpUserArea(plan, figure, member->kind, record) != 0 || record.id == 0) return;
    const int kind = member->kind;
    // Other kinds are passed over before the section search, so they cannot enter groups_ whatever
    // their symbol.
    if (kind != mm::kFoundation && kind != mm::kPillar && kind != mm::kBeam && kind != mm::kWall) continue;
    const auto index = model::spListSearch(context_.data, kind, context_.curFlr, record.kindCode, record.symbol);
    if (!index) return;
    // -999 is the search result that puts a group on the list. An ordinary index of 0 or more
    // means the section was found, and the group is left alone.
    if (*index == -999) groups_.push_back(group);
  }
}

// Serves both to highlight and to restore: end() passes -1 for all three values to give the
// elements their own look back. It works from groups_, so the list must still be filled at that
// moment.
void PendingSpCommand::paint(int color, int lineType, int lineWidth) {
  auto& plan = context_.plan;
  if (const auto layers = floorLayers(context_))
    for (const std::string& group : groups_)
      for (const ElementNo no : plan.groupElements(group)) {
        const Element* e = plan.element(no);
        // A group can reach onto other layers; only its visible parts on the two storey layers are
        // recoloured.
        if (!e || !e->visible || (e->layer != layers->first && e->layer != layers->second)) continue;
        if (e->type == ElementType::Polygon || e->type == ElementType::Circle || e->type == ElementType::Arc ||
            e->type == ElementType::Text)
          plan.dispElement(no, color, lineType, lineWidth);
      }
  control_.redraw();
}

bool PendingSpCommand::end() {
  endSteps(control_, context_.plan);
  // Must come before groups_ is cleared, or paint() would find nothing to restore and the
  // highlight would stay.
  paint(-1, -1, -1);
  groups_.clear();
  control_.redraw();
  return true;
}

// Enter ends the command; other text is ignored and the highlight stays.
bool PendingSpCommand::onText(const std::string& text, short) { return text == kEnter ? end() : false; }

bool PendingSpCommand::onCancel() { return end(); }

// --- Auxiliary lines -------------------------------------------------------------------------------------

namespace {

// The second prompt is empty for the two show modes, because they pick line by line and have no
// second corner to ask for.
struct HlineTexts {
  const char* name;
  const char* first;
  const char* second;
  const char* failure;
};

HlineTexts textsOf(HlineDispCommand::Mode mode) {
  using M = HlineDispCommand::Mode;
  switch (mode) {
    case M::HideLines:
      return {"補助線非表示", "補助線を非表示とする領域の1点目を指定してください",
              "補助線を非表示とする領域の2点目(対角点)を指定してください", "補助線非表示化に失敗しました"};
    case M::HideNames:
      return {"補助線名称非表示", "補助線名称を非表示とする領域の1点目を指定してください",
              "補助線名称を非表示とする領域の2点目(対角点)を指定してください", "補助線名称非表示化に失敗しました"};
    case M::ShowLines:
      return {"補助線再表示", "再表示する補助線を指定してください(右ボタン:終了)", "", "補助線表示化に失敗しました"};
    case M::ShowNames:
      return {"補助線名称再表示", "名称再表示する補助線を指定してください(右ボタン:終了)", "",
              "補助線名称表示化に失敗しました"};
  }
  // Reached only with a value outside the enum; the pointers are then null.
  return {};
}

bool isAuxFigure(const Element& e) { return e.type == ElementType::Line || e.type == ElementType::Arc; }

}  // namespace

// Reads the layer number from aux_, so execute() must have stored the layer first. The result is a
// separate list, which lets the caller change the elements while walking it.
std::vector<ElementNo> HlineDispCommand::auxLines(bool visibleOnly) const {
  std::vector<ElementNo> out;
  for (const ElementNo no : context_.plan.layerElements(aux_.number))
    if (const Element* e = context_.plan.element(no); e && isAuxFigure(*e) && (!visibleOnly || e->visible))
      out.push_back(no);
  return out;
}

// Switches the auxiliary layer on, looks for something the mode can work on, and either starts the
// prompts or reports why not. In the show modes the search itself fills listed_, which end() later
// uses to undo what was not confirmed.
bool HlineDispCommand::execute() {
  auto& plan = context_.plan;
  auto& members = *context_.members;
  const HlineTexts texts = textsOf(mode_);
  const auto aux = plan.layerInfo(model::kAuxLayer);
  bool something = false;
  bool wasHidden = false;
  if (aux) {
    // The layer's state is copied before it is forced visible and usable below. end() writes this
    // copy back, so the order matters.
    aux_ = *aux;
    hadAux_ = true;
    wasHidden = !aux->visible;
    plan.setLayerInfo(aux->number, aux->name, aux->current, true, true);
    switch (mode_) {
      case Mode::HideLines: something = !auxLines(true).empty(); break;
      case Mode::HideNames:
        for (const ElementNo no : plan.layerElements(aux->number))
          if (const Element* e = plan.element(no); e && e->type == ElementType::Text && e->visible) something = true;
        break;
      case Mode::ShowLines: {
        bool ignored = false;
        // listed_ receives the storey's lines on offer. The ones still in it at the end are made
        // invisible again by end().
        listed_ = members.listHlineElm(plan, context_.curFlr, ignored);
        something = !listed_.empty();
        break;
      }
      case Mode::ShowNames:
        for (const ElementNo no : auxLines(true)) {
          // A line whose state cannot be told counts as not hidden and is not offered.
          if (!members.hlineHidden(plan, context_.curFlr, no, true).value_or(false)) continue;
          // The hidden name is switched on for now so that the user can see what to pick, and its
          // line is drawn in colour 11 with width 2. Being in listed_ is what gets it hidden again
          // if it is not confirmed.
          members.setHlineDisp(plan, context_.curFlr, {no}, false, true);
          plan.dispElement(no, 11, -1, 2);
          listed_.push_back(no);
        }
        something = !listed_.empty();
        break;
    }
  }
  const auto grid = plan.layerInfo(model::kGridLayer);
  const auto cross = plan.layerInfo(model::kCrossLayer);
  // A missing grid or crossing layer counts as hidden. Both must exist and be visible for the
  // command to start.
  const bool gridHidden = !grid || !grid->visible || !cross || !cross->visible;
  if (something && !gridHidden) {
    manager_.setComName(texts.name);
    manager_.setGuide(texts.first);
    // A redraw is needed here only if the picture already changed: names were switched on, or the
    // layer itself had been off.
    if (mode_ == Mode::ShowNames || wasHidden) control_.redraw();
    return false;
  }
  // Hidden grid lines take precedence in the message, even when there is also nothing to work on.
  messages_.informTitled(kNoTarget, gridHidden ? "通り芯非表示の状態で本コマンドを実行することは出来ません"
                                               : "本コマンド対象となる要素が存在しません");
  // Needed on the refusal path too: the layer may have been switched on and names revealed above,
  // and end() takes both back.
  end();
  return true;
}

// The hide modes take two corners with whichever button and then finish. The show modes toggle a
// line with button 1 as often as wanted, and button 2 confirms and finishes.
bool HlineDispCommand::onClick(short button, double x, double y, const std::string&) {
  if (hides()) {
    if (step_ == kFirstCorner) {
      first_ = {x, y};
      control_.setFixedPoint(1, first_);
      control_.setRubber(platform::cad::kRubberRect);
      manager_.setGuide(textsOf(mode_).second);
      step_ = kSecondCorner;
      return false;
    }
    applyHide(first_, {x, y});
    return end();
  }
  if (button == 1) {
    pick(x, y);
    return false;
  }
  if (button == 2) {
    confirm();
    // Runs whether or not confirm() succeeded. Lines it left in listed_ go back to hidden, so a
    // failure or an empty selection leaves nothing half shown.
    return end();
  }
  messages_.beep();
  return false;
}

// Only the wait for the second corner has a step to undo: the rubber band goes and the first
// prompt returns.
bool HlineDispCommand::stepBack() {
  if (!hides()) return true;
  if (step_ == kFirstCorner) return false;
  endSteps(control_, context_.plan);
  step_ = kFirstCorner;
  manager_.setGuide(textsOf(mode_).first);
  return true;
}

void HlineDispCommand::beep() { messages_.beep(); }

void HlineDispCommand::failed() { messages_.warnTitled("表示切替不正", textsOf(mode_).failure); }

// Selects lines and arcs of the auxiliary layer in the rectangle, drops those that must not
// change, and hands the rest to the grid model in one call. In the names mode too it is the lines
// that are chosen, since the name state is kept by line.
void HlineDispCommand::applyHide(Point a, Point b) {
  auto& plan = context_.plan;
  auto& members = *context_.members;
  const bool names = mode_ == Mode::HideNames;
  // The picture is held while the selection is used as a working tool, so the user does not see it
  // flicker. The lock, the masks and the selection are all released before the function can
  // return.
  control_.setDrawLock(true);
  plan.clearElementMask();
  plan.setElementMask(MaskKind::Types, {static_cast<int>(ElementType::Line), static_cast<int>(ElementType::Arc)});
  plan.setElementMask(MaskKind::Layers, {aux_.number});
  // The corners may come in either order, so they are sorted first: clicks at (50, 10) and (20,
  // 40) give the area 20, 10 to 50, 40.
  plan.maskedSelect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                    control_.pickAperture(), false);
  std::vector<ElementNo> chosen;
  for (const ElementNo no : plan.selectElements()) {
    const auto hidden = members.hlineHidden(plan, context_.curFlr, no, names);
    // Skips lines already hidden, and also those whose state cannot be read.
    if (!hidden || *hidden) continue;
    if (!names) {
      // A line that carries members is never hidden.
      const auto touching = members.connectedMembers(plan, no);
      // An unknown member count is treated like a positive one: the line stays visible.
      if (!touching || *touching > 0) continue;
    }
    chosen.push_back(no);
  }
  if (chosen.empty()) messages_.informTitled(kNoTarget, "指定領域内に対象となる要素が存在しません");
  plan.clearElementMask();
  plan.clearSelect();
  control_.setDrawLock(false);
  if (chosen.empty()) return;
  const bool ok = names ? members.setHlineDisp(plan, context_.curFlr, chosen, true, true)
                        : members.setHlineState(plan, context_.curFlr, true, chosen);
  if (!ok) failed();
}

// Toggles one line in the selection. The mask search works through that same selection, so the
// earlier picks are saved first and rebuilt afterwards. With 7 and 9 selected, a click on 9 leaves
// 7, and a click on 12 gives 7, 9 and 12.
void HlineDispCommand::pick(double x, double y) {
  auto& plan = context_.plan;
  auto& members = *context_.members;
  const std::vector<ElementNo> before = plan.selectElements();
  plan.clearElementMask();
  plan.setElementMask(MaskKind::Types, {static_cast<int>(ElementType::Line), static_cast<int>(ElementType::Arc)});
  plan.setElementMask(MaskKind::Layers, {aux_.number});
  // The area is a single point; the pick aperture gives the click its reach.
  plan.maskedSelect({x, y, x, y}, control_.pickAperture(), false);
  const std::vector<ElementNo> hit = plan.selectElements();
  plan.clearElementMask();
  ElementNo found = 0;
  for (const ElementNo no : hit) {
    // Names cannot be checked by asking the model, because execute() has already switched them on
    // and they no longer count as hidden. listed_ still knows which ones are on offer.
    const bool usable = mode_ == Mode::ShowLines
                            ? members.hlineHidden(plan, context_.curFlr, no, false).value_or(false)
                            : std::find(listed_.begin(), listed_.end(), no) != listed_.end();
    if (usable) {
      found = no;
      break;
    }
  }
  plan.clearSelect();
  bool wasSelected = false;
  for (const ElementNo no : before) {
    if (no == found) {
      wasSelected = true;
      continue;
    }
    plan.addSelect(no);
  }
  if (found && !wasSelected) plan.addSelect(found);
  // A miss only beeps; the earlier picks have been put back by then.
  if (!found) messages_.beep();
  control_.redraw();
}

// Makes the picked lines or names visible for good and takes them out of listed_. That removal is
// what protects them from end(), which hides whatever is still listed.
void HlineDispCommand::confirm() {
  auto& plan = context_.plan;
  auto& members = *context_.members;
  const std::vector<ElementNo> chosen = plan.selectElements();
  if (chosen.empty()) {
    messages_.informTitled(kNoTarget, "対象となる要素が選択されていません");
    return;
  }
  bool ok = false;
  if (mode_ == Mode::ShowLines)
    ok = members.setHlineState(plan, context_.curFlr, false, chosen);
  else
    ok = members.setHlineDisp(plan, context_.curFlr, chosen, false, true) &&
         members.setHlineDisp(plan, context_.curFlr, chosen, false, false);
  // listed_ is left whole on failure, so end() hides every offered line or name again.
  if (!ok) return failed();
  std::vector<ElementNo> kept;
  for (const ElementNo no : listed_) {
    if (std::find(chosen.begin(), chosen.end(), no) == chosen.end()) {
      kept.push_back(no);
      continue;
    }
    // The confirmed line leaves the list here, so its highlight must be taken off now; end() will
    // not reach it.
    plan.dispElement(no, -1, -1, -1);
  }
  listed_ = std::move(kept);
}

// The common way out for finishing, cancelling and refusal. In the hide modes listed_ is empty and
// only the steps and the layer state are reset.
bool HlineDispCommand::end() {
  auto& plan = context_.plan;
  endSteps(control_, plan);
  for (const ElementNo no : listed_) {
    plan.dispElement(no, -1, -1, -1);
    if (mode_ == Mode::ShowLines) plan.setVisible(no, false);
    if (mode_ == Mode::ShowNames) context_.members->setHlineDisp(plan, context_.curFlr, {no}, true, true);
  }
  listed_.clear();
  // Without an auxiliary layer aux_ was never filled, and there is no state to write back.
  if (hadAux_) plan.setLayerInfo(aux_.number, aux_.name, aux_.current, aux_.visible, aux_.usable);
  control_.redraw();
  return true;
}

// --- Invalid elements ------------------------------------------------------------------------------------

void InvalidSearchCommand::take(ElementNo no, bool highlight) {
  // Several passes can meet the same element, for instance a part of a group with two bad marks.
  // It is recorded once, so the removal list has no duplicates.
  if (std::find(found_.begin(), found_.end(), no) != found_.end()) return;
  found_.push_back(no);
  if (highlight) context_.plan.dispElement(no, 15, -1, 3);
}

bool InvalidSearchCommand::slabBoundaryValid(const model::MemberRecord& record) const {
  // Every boundary line the slab was placed on must still be there.
  std::vector<const Element*> lines;
  for (const auto& [kind, index] : record.boundaryLines) {
    // Number 0 means that the line was not found, which already makes the slab invalid.
    const ElementNo no = findBoundaryLine(context_, kind, index);
    const Element* e = no ? context_.plan.element(no) : nullptr;
    if (!e) return false;
    lines.push_back(e);
  }
  // And they must still close an outline: each meets the next, the last the first.
  if (lines.size() < 2) return true;
  // With three lines the pairs are 0-1, 1-2 and 2-0. Meeting only when extended is enough, so
  // lines drawn short of the corner still count as closed.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto x = platform::cad::geom::intersectElements(*lines[i], *lines[(i + 1) % lines.size()]);
    if (x.drawn.empty() && x.extended.empty()) return false;
  }
  return true;
}

// Checks from cheap to costly and stops at the first failure: the summary on the mark, the stored
// record, the section entry, the geometry references, and last the form of the group. Where the
// records are not known, code and symbol come from the summary and the reference checks are left
// out.
bool InvalidSearchCommand::memberValid(ElementNo mark) const {
  const auto& plan = context_.plan;
  const auto& members = *context_.members;
  const auto summary = model::getSpartInf(plan, mark);
  if (!summary || summary->element == 0 || summary->kind == 0 || summary->id == 0) return false;
  const int kind = summary->kind;
  model::MemberRecord record;
  // The record must be readable and carry the same id as the mark, or the two no longer describe
  // one member.
  if (members.readSpUserArea(plan, mark, kind, record) != 0 || record.id != summary->id) return false;
  const bool known = members.recordsKnown();
  const bool lineMember = mm::isLineMember(kind);
  const std::string& code = known ? record.kindCode : summary->kindCode;
  const std::string& symbol = known ? record.symbol : summary->symbol;
  const auto list = model::sectionListOfKind(kind);
  // Kinds 11, 13 and 14 have no section list to be found in.
  constexpr int kNoEntry = -1000000;
  // Keeps a failed search apart from -999, the result for undefined members. Those are not invalid
  // on that account: -999 differs from kNoEntry, and being negative it is never used as an index
  // into the sections below.
  const int index =
      list ? model::spListSearch(context_.data, kind, context_.curFlr, code, symbol).value_or(kNoEntry) : kNoEntry;
  if (kind == mm::kOpenWallSize) {
    // This kind may lack either code or symbol, but not both.
    if (known && code.empty() && symbol.empty()) return false;
  } else if (!mm::isSlabOpening(kind) || known) {
    if (code.empty() || symbol.empty()) return false;
    if (list && index == kNoEntry) return false;
  }
  if (known) {
    // Zero in a line or point reference means that it is not set.
    if (lineMember && (record.lineNo == 0 || record.startPoint == 0 || record.endPoint == 0)) return false;
    if (lineMember && (record.lineCode < mm::kYLine || record.lineCode > mm::kAuxArc)) return false;
    if ((kind == mm::kFoundation || kind == mm::kPillar) && record.pointNo == 0) return false;
    if (kind == mm::kSBPillar && (record.startPoint == 0 || record.endPoint == 0)) return false;
    if (mm::isSlabKind(kind)) {
      // The slab's shape code is compared with the figures actually drawn in its group, so the
      // lines and arcs are counted first.
      int lines = 0;
      bool arc = false;
      for (const ElementNo no : plan.groupElements(summary->group))
        if (const Element* e = plan.element(no)) {
          if (e->type == ElementType::Line) ++lines;
          if (e->type == ElementType::Arc) ++lines, arc = true;
        }
      // An arc calls for code 3 and three straight lines for 2. Four lines accept every code but
      // 2: a stored 2 gives -1 and fails, a stored 1 gives 1 and passes. Other counts, such as
      // five lines, call for 3.
      const int expected = arc ? 3 : lines == 3 ? 2 : lines == 4 ? (record.shapeCode == 2 ? -1 : record.shapeCode) : 3;
      if (record.shapeCode != expected) return false;
      // The boundary is tested only when the grid records are known; otherwise the shape code
      // alone decides.
      if (members.gridRecordsKnown() && !slabBoundaryValid(record)) return false;
    }
  }
  // A member placed on the storey's "無" entry lost its section.
  if (list && index >= 0 && kind != mm::kOpenWallSize && !mm::isSlabOpening(kind) &&
      context_.data.sections[*list][index].mark == "無")
    return false;
  return members.chkSpartByForm(kind, summary->group);
}

// Collects from three sources into found_: the grid, loose figures, and the shown storey's
// members. The user is then asked once about the whole lot. The first two passes are not limited
// to the shown storey.
bool InvalidSearchCommand::execute() {
  auto& plan = context_.plan;
  auto& members = *context_.members;
  found_.clear();
  // Grid intersections and grid and auxiliary lines the grid model does not know.
  for (const ElementNo no : plan.elements()) {
    const Element* e = plan.element(no);
    if (e && e->type == ElementType::Point && !members.crospValid(plan, no)) take(no, true);
  }
  for (const char* name : {model::kGridLayer, model::kAuxLayer})
    if (const auto layer = plan.layerInfo(name))
      for (const ElementNo no : plan.layerElements(layer->number)) {
        // Only lines and arcs can be grid lines; the names and dimensions beside them are none.
        const Element* e = plan.element(no);
        if (e && isAuxFigure(*e) && !members.blineValid(plan, no)) take(no, true);
      }
  // Figures that belong to nothing and hold no record. Grid and auxiliary lines carry their
  // records once the grid model writes them; until then they are no strays.
  std::set<int> unrecorded;
  // While the grid records are unknown these layers are exempt from the stray test, which would
  // otherwise report their lines as belonging to nothing.
  if (!members.gridRecordsKnown())
    for (const char* name : {model::kGridLayer, model::kAuxLayer, model::kCrossLayer})
      if (const auto layer = plan.layerInfo(name)) unrecorded.insert(layer->number);
  for (const ElementNo no : plan.elements()) {
    const Element* e = plan.element(no);
    if (!e || !e->visible || !e->group.empty() || unrecorded.count(e->layer)) continue;
    if (e->type != ElementType::Line && e->type != ElementType::Arc && e->type != ElementType::Polygon) continue;
    // Both values zero means no record on the figure; one that is not zero is enough to keep it.
    const auto& area = plan.userArea(no);
    if (area.i2(0) == 0 && area.i2(2) == 0) take(no, true);
  }
  // The members of the shown storey, by their mark texts.
  if (const model::start::FloorInf* floor = context_.currentFloor())
    if (const auto mark = plan.layerInfo(model::markLayerName(floor->floorName)))
      for (const ElementNo no : plan.layerElements(mark->number)) {
        const Element* e = plan.element(no);
        if (!e || e->type != ElementType::Text || memberValid(no)) continue;
        // A mark without a group has no other parts to find, so it is taken alone.
        if (e->group.empty()) {
          take(no, true);
          continue;
        }
        // One bad mark condemns its whole group, so no loose parts remain after deletion. Fills
        // are recorded for deletion but not recoloured.
        for (const ElementNo part : plan.groupElements(e->group))
          if (const Element* p = plan.element(part)) take(part, p->type != ElementType::Fill);
      }
  if (found_.empty()) {
    messages_.informTitled("", "不正な部材はありませんでした");
    return true;
  }
  messages_.warn("不正部材が存在します(赤強調表示要素)");
  control_.redraw();
  if (messages_.askOkCancel("不正な要素を削除します。宜しいですか？")) {
    // found_ is not emptied afterwards, so found() can name elements that are already gone until
    // the next run clears it.
    plan.remove(found_);
  } else {
    // Refusing leaves the drawing as it was; only the highlight is taken off.
    for (const ElementNo no : found_) plan.dispElement(no, -1, -1, -1);
  }
  control_.redraw();
  return true;
}

// --- Legend and display modes ------------------------------------------------------------------------------

void PlusLegend::show(DrawingControl& control, bool on) {
  // Handle 0 means no text is shown. Resetting each one here keeps shown() right and prevents a
  // handle from being removed twice.
  for (int& h : handles_) {
    if (h != 0) control.markRemove(h);
    h = 0;
  }
  if (!on) return;
  const char* lines[] = {"柱：上,右,下,左", "壁：側面(左),側面(右)", "梁：側面(左),側面(右),底,上面"};
  // The lines sit 20 pixels apart, at 0, 20 and 40 from the top.
  for (int i = 0; i < 3; ++i)
    handles_[i] = control.addMarkString(6, 11, 5, 20.0 * i, 15, 15, 0, 6, "ＭＳ ゴシック", lines[i]);
}

// Remembers both flags, then switches off what was on. Each save() needs its restore() before the
// next one: a second save() would store the flags already switched off, and the user's setting
// would be lost.
void DispModeSaver::save(model::EditorContext& context, DrawingControl& control, PlusLegend& legend) {
  level_ = context.levelDisp;
  plus_ = context.plusDisp;
  if (level_) {
    // The flag changes before the call, since drawLevelText() is given nothing but the context to
    // learn the new state from.
    context.levelDisp = false;
    model::drawLevelText(context);
  }
  if (plus_) {
    context.plusDisp = false;
    legend.show(control, false);
  }
  control.redraw();
}

// Puts both flags back to the saved values, whatever happened to them in between, and draws again
// only what was on at save().
void DispModeSaver::restore(model::EditorContext& context, DrawingControl& control, PlusLegend& legend) {
  context.levelDisp = level_;
  context.plusDisp = plus_;
  if (level_) model::drawLevelText(context);
  if (plus_) legend.show(control, true);
  control.redraw();
}

namespace {

// The mode is a template argument, so each mode gets its own maker function with the same
// signature as the other makers and fits into the same table.
template <HlineDispCommand::Mode mode>
std::shared_ptr<Command> makeHlineDisp(CommandContext& c) {
  return std::make_shared<HlineDispCommand>(c.manager, c.editor, c.plan, c.messages, mode);
}
std::shared_ptr<Command> makePendingSp(CommandContext& c) {
  return std::make_shared<PendingSpCommand>(c.manager, c.editor, c.plan, c.messages);
}
std::shared_ptr<Command> makeInvalidSearch(CommandContext& c) {
  return std::make_shared<InvalidSearchCommand>(c.editor, c.plan, c.messages);
}

using Mode = HlineDispCommand::Mode;
// Pairs each command number with its maker. The four auxiliary-line numbers share one class and
// differ only in the mode.
constexpr CommandRow kDisplayCommandRows[] = {
    {17, makeHlineDisp<Mode::HideLines>}, {18, makeHlineDisp<Mode::ShowLines>}, {22, makeHlineDisp<Mode::ShowNames>},
    {23, makeHlineDisp<Mode::HideNames>}, {24, makePendingSp},                  {1002, makeInvalidSearch},
};

}  // namespace

void registerDisplayCommands(CommandContext& context) { registerRows(context, kDisplayCommandRows); }

}  // namespace planeditor::commands
