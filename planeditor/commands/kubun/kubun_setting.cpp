/*
 * Holds the working side of the category window. KubunSession edits its own copy of the category
 * table and its own drawing, and the editor's table changes only when commit runs. The constructor
 * prepares colours and layers, and build fills the drawing from the plan's grid layer and the
 * table. KubunIdSetCommand selects labels in that drawing through the gathering loop and passes
 * each to updateKubunString, which changes the table entry and replaces the label.
 * KubunSettingCommand only opens the window through the context.
 */
#include "planeditor/commands/kubun/kubun_setting.h"

#include <algorithm>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_layers.h"

namespace planeditor::commands::kubun {

namespace mg = model::grid;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;

// Sets up colours, layers and the drawing area only. The drawing has no grid or category elements
// until build or setFloor runs.
KubunSession::KubunSession(model::EditorContext& editor)
    : editor_(editor), table_(mg::planGrid(editor).model.kubun), floor_(editor.curFlr) {
  const Document& plan = editor_.plan;
  // The colours the plan view shows (the settings' colours), so both drawings read alike.
  for (int i = 0; i < 16; ++i) drawing_.showPaletteColor(i, editor_.dispSet.colors[static_cast<std::size_t>(i)]);
  drawing_.showPaletteColor(31, 0x000000);
  drawing_.showPaletteColor(28, 0xFF00FF);
  drawing_.showPaletteColor(27, 0xC0C0FF);
  // The plan's numbers for the four layers, so copied lines keep theirs; a layer the plan lacks
  // takes the first number left without a name.
  const char* names[] = {model::kGridLayer, model::kAuxLayer, model::kCrossLayer, model::kSeparatorLayer};
  // Layers the plan has are entered first, so their numbers are taken before a free one is sought.
  // With the grid layer at 1, the cross layer at 2 and no auxiliary layer in the plan, the
  // auxiliary layer gets 3 if that number has no name; a single pass could have given it 2.
  for (const bool own : {true, false})
    for (const char* name : names) {
      const auto info = plan.layerInfo(name);
      if (info.has_value() != own) continue;
      int number = info ? info->number : 1;
      while (!info && number < platform::cad::kLayerCount && !drawing_.layerInfo(number)->name.empty()) ++number;
      // Only the separator layer is entered as not visible. The std::string makes this a
      // comparison of text instead of pointers.
      drawing_.setLayerInfo(number, name, false, name != std::string(model::kSeparatorLayer), true);
    }
  drawing_.setDrawArea(plan.drawArea());
}

std::vector<KubunFloorRow> KubunSession::rows() const {
  std::vector<KubunFloorRow> out;
  // A vertName "2" with a floorName "3" reads "2階/3G". The last field tells whether the floor's
  // mark layer holds any element.
  for (const auto& f : editor_.data.floors)
    out.push_back({f.vertName + "階/" + f.floorName + "G", f.height, !editor_.plan.layerElements(f.markLayerNo).empty()});
  return out;
}

// Rebuilds the drawing from nothing, so it can be called again after any change of floor or table.
// Without a grid layer in the plan the copying is skipped, but the category areas are still made.
bool KubunSession::build() {
  drawing_.remove(drawing_.elements());
  drawing_.clearSelect();
  const Document& plan = editor_.plan;
  if (const auto grid = plan.layerInfo(model::kGridLayer)) {
    for (const ElementNo no : plan.layerElements(grid->number)) {
      const Element* e = plan.element(no);
      if (!e || (e->type != ElementType::Line && e->type != ElementType::Text && e->type != ElementType::Dimension))
        continue;
      Element copy = *e;  // with its user area whole
      // The copy keeps its layer number, which the constructor has matched to the plan's, but not
      // its group name.
      copy.group.clear();
      drawing_.addElement(std::move(copy));
    }
  }
  const bool built = mg::makeKubunArea(mg::planGridOps(editor_), floor_, table_, &drawing_);
  // KubunIdSetCommand treats this drawing's selection as the picked labels, so none may be left
  // over from building.
  drawing_.clearSelect();
  return built;
}

bool KubunSession::setFloor(int floor) {
  // An index outside the floor list changes neither the floor nor the drawing.
  if (floor < 0 || floor >= static_cast<int>(editor_.data.floors.size())) return false;
  floor_ = floor;
  return build();
}

KubunSession::Copy KubunSession::copyFloors(std::optional<int> source, const std::vector<int>& targets) {
  if (!source) return Copy::NoSource;
  if (targets.empty()) return Copy::NoTarget;
  // The source lines are collected before anything is dropped, so a source that is also a target
  // gets its own lines back. With two lines on floor 0 and targets 1 and 2, the old lines of
  // floors 1 and 2 go and four new ones come in. A source without lines leaves the targets empty.
  std::vector<mg::KubunLine> from;
  for (const auto& e : table_)
    if (e.floorIdx == *source) from.push_back(e);
  const auto isTarget = [&](int f) { return std::find(targets.begin(), targets.end(), f) != targets.end(); };
  std::vector<mg::KubunLine> rebuilt;
  for (const auto& e : table_)
    if (!isTarget(e.floorIdx)) rebuilt.push_back(e);
  for (const int t : targets)
    for (mg::KubunLine e : from) {
      e.floorIdx = static_cast<std::int16_t>(t);
      rebuilt.push_back(std::move(e));
    }
  table_ = std::move(rebuilt);
  // The drawing shows one floor, so it is rebuilt only when that floor was a target.
  if (isTarget(floor_)) build();
  return Copy::Copied;
}

ElementNo KubunSession::updateKubunString(ElementNo label, const std::string& code, const mg::KubunLabel& entry) {
  const Point p{entry.x, entry.y};
  // addKubunPoint is not given the code, only the table, so the entry's text must be changed
  // before the label is made anew. The old label number is no longer valid afterwards; the result
  // is the new one, and the caller takes 0 as failure.
  if (const auto found = mg::findKubun(table_, entry.floor, p)) table_[static_cast<std::size_t>(*found)].text = code;
  if (drawing_.exists(label)) drawing_.remove({label});
  return mg::addKubunPoint(table_, entry.floor, p, entry.type, &drawing_);
}

// Replaces the editor's whole table, so the lines of every floor go across and not just those of
// the floor shown.
void KubunSession::commit() { mg::planGrid(editor_).model.kubun = table_; }

// --- The category-ID selection ------------------------------------------------------------------

KubunIdSetCommand::KubunIdSetCommand(KubunSession& session, DrawingControl& control, MessageBox& messages,
                                     std::function<void(const std::string&)> guide,
                                     std::function<KubunIdAnswer(const std::string&)> askKubunId)
    : session_(session), control_(control), messages_(messages), guide_(std::move(guide)), ask_(std::move(askKubunId)) {}

bool KubunIdSetCommand::execute() {
  reset();
  return false;
}

// Finds the text elements of the cross layer by a masked selection. This works through the
// drawing's own selection, so a caller that needs the earlier one must save it first.
std::vector<ElementNo> KubunIdSetCommand::labelsIn(Point a, Point b) {
  Document& d = session_.drawing();
  const auto layer = d.layerInfo(model::kCrossLayer);
  if (!layer) return {};
  d.clearElementMask();
  d.setElementMask(MaskKind::Types, {static_cast<int>(ElementType::Text)});
  d.setElementMask(MaskKind::Layers, {layer->number});
  // The corners may come in any order: clicks at (50, 10) and (20, 40) give the box 20, 10, 50,
  // 40. A single click gives a box of no size, so the tolerance of at least 1.0 is what lets it
  // hit a label.
  d.maskedSelect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                 std::max(control_.pickAperture(), 1.0), false);
  std::vector<ElementNo> out = d.selectElements();
  d.clearElementMask();
  return out;
}

bool KubunIdSetCommand::onClick(short button, double x, double y, const std::string&) {
  return loop_.click(button, {x, y});
}

// Only the left button starts the box; there is no single pick at the first step.
bool KubunIdSetCommand::firstClick(GatheringLoop& loop, short button, Point at) {
  if (button == 1) return GatheringLoop::Hooks::firstClick(loop, button, at);
  beep();
  return false;
}

void KubunIdSetCommand::showBox(Point corner) {
  control_.setFixedPoint(1, corner);
  control_.setRubber(platform::cad::kRubberRect);
  guide_("領域2点目(対角点)を指定してください");
}

// The box's labels become the selection.
bool KubunIdSetCommand::gatherBox(Point a, Point b) {
  Document& d = session_.drawing();
  const auto labels = labelsIn(a, b);
  // Clearing first makes the selection exactly the labels found. An empty box therefore also drops
  // an earlier selection.
  d.clearSelect();
  for (const ElementNo no : labels) d.addSelect(no);
  control_.redraw();
  return !labels.empty();
}

void KubunIdSetCommand::gatheredGuide() { guide_("選択追加または除外する区分を指定してください(右ボタン:選択終了)"); }

// The first label at the click leaves the selection or joins it.
bool KubunIdSetCommand::togglePick(Point at) {
  Document& d = session_.drawing();
  // Saved before labelsIn disturbs the selection, then put back with the change: from 4 and 7, a
  // hit on 7 leaves 4, and a hit on 9 gives 4, 7 and 9. A miss restores it as it was.
  const std::vector<ElementNo> kept = d.selectElements();
  const auto hit = labelsIn(at, at);
  d.clearSelect();
  std::vector<ElementNo> now = kept;
  if (!hit.empty()) {
    const auto it = std::find(now.begin(), now.end(), hit.front());
    if (it != now.end()) now.erase(it);
    else now.push_back(hit.front());
  }
  for (const ElementNo no : now) d.addSelect(no);
  control_.redraw();
  return !hit.empty();
}

bool KubunIdSetCommand::confirmGathering() {
  setCode();
  reset();
  return false;
}

void KubunIdSetCommand::beep() { messages_.beep(); }

void KubunIdSetCommand::setCode() {
  Document& d = session_.drawing();
  const std::vector<ElementNo> picked = d.selectElements();
  if (picked.empty()) {
    messages_.promptTitled("区分設定 確認", "選択されている区分がありません");
    return;
  }
  // A label whose area cannot be read is passed over.
  std::vector<std::pair<ElementNo, mg::KubunLabel>> labels;
  // The labels are all read before the first update, because each update removes its label from
  // the drawing.
  for (const ElementNo no : picked)
    if (const auto l = mg::readKubunLabel(d, no)) labels.emplace_back(no, *l);
  std::string preset;
  // The preset needs exactly equal texts, so "A1" and "a1" give an empty one, unlike in the
  // structure division command.
  if (!labels.empty() && std::all_of(labels.begin(), labels.end(),
                                     [&](const auto& l) { return l.second.text == labels.front().second.text; }))
    preset = labels.front().second.text;
  const KubunIdAnswer answer = ask_ ? ask_(preset) : KubunIdAnswer{};
  // An empty code ends the step without a change; categories are not cleared this way.
  if (!answer.confirmed || answer.code.empty()) return;
  // Labels updated before a failure keep the new code, and the remaining ones are not tried.
  for (const auto& [no, entry] : labels)
    if (!session_.updateKubunString(no, answer.code, entry)) {
      messages_.warnTitled("区分設定 不正", "区分設定に失敗しました");
      return;
    }
}

// Runs at the start and after each confirmed gathering, so the command goes on with a new box
// until it is ended.
void KubunIdSetCommand::reset() {
  session_.drawing().clearSelect();
  control_.redraw();
  control_.resetRubber();
  step_ = kFirstCorner;
  guide_(kKubunIdStartGuide);
}

// --- Command 49 ----------------------------------------------------------------------------------

KubunSettingCommand::KubunSettingCommand(CommandContext& context) : c_(context) {
  c_.manager.setComName("区分基本設定");
}

bool KubunSettingCommand::execute() {
  // Without a window in the context the command does nothing.
  if (c_.kubun && c_.kubun->showKubunSetting) c_.kubun->showKubunSetting();
  return false;
}

}  // namespace planeditor::commands::kubun
