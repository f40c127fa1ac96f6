/*
 * Deletes earthwork parts and changes which of two overlapping roots lies in front. Both commands
 * hold their choice as group names and look the elements up when needed. The delete command
 * gathers names by box and pick, asks, clears the links that point to the parts and then removes
 * them in one batch. The order command picks one root, switches it between front and back on
 * screen with the left button, and stores the order with the right.
 */
#include "planeditor/commands/earthwork/soil_order_commands.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/earthwork/soil_edit_command.h"
#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
using platform::cad::Document;
using platform::cad::ElementType;

namespace {

constexpr const char* kDelCheck = "部位削除 確認";
constexpr const char* kDelFault = "部位削除 不正";

// The member copies and footing slabs a part was made from forget it, so a later build makes it
// again instead of finding a link to nothing.
bool unlinkParts(Document& soil, const std::vector<std::string>& names) {
  for (const auto& n : names) {
    const auto elements = soil.groupElements(n);
    // Names without elements in the drawing and records that are not earthwork parts have no link
    // to clear and are passed over.
    if (elements.empty()) continue;
    const auto part = ew::readSoilUserArea(soil, elements.front());
    if (!part || !ew::isSoilPartKind(part->kind)) continue;
    std::vector<platform::cad::ElementNo> sources;
    if (part->memberId > 0) sources.push_back(ew::searchSoilElmNo(soil, part->memberId, part->memberKind));
    if (part->kind == ew::kSoilPlow && part->plow.slabId > 0)
      sources.push_back(ew::searchSoilElmNo(soil, part->plow.slabId, ew::kSoilBaseFloor));
    for (const auto no : sources) {
      if (no == 0) continue;
      auto copy = ew::readSoilUserArea(soil, no);
      // The link is cleared only if it still points to this very part. A copy linked to part 8
      // keeps its link when part 5, made from the same member, is deleted.
      if (!copy || copy->linkedKind != part->kind || copy->linkedId != part->id) continue;
      copy->linkFlag = 0, copy->linkedId = 0, copy->linkedKind = 0;
      if (!ew::writeSoilUserArea(soil, no, *copy)) return false;
    }
  }
  return true;
}

// 172: the parts gathered by a box and picks deleted after a question, their links cleared.
class SoilDeleteCommand : public SoilGatherCommand {
 public:
  explicit SoilDeleteCommand(CommandContext& c)
      : SoilGatherCommand(c, 28, kDelCheck, "削除する部位を指定してください(左ボタン:領域選択/右ボタン:要素指定)",
                          "部位の削除領域2点目(対角点)を指定してください") {
    c.manager.setComName("部位削除");
  }
  bool execute() override {
    if (c_.frame) c_.frame->setPutFrame(28);
    // start() is true while there is input to wait for, whereas execute() answers true when the
    // command is done, hence the negation.
    return !start();
  }

 protected:
  // The loop's hooks: every part the box's search reports, a pick toggled, and the right button
  // (also a single pick at the first step) deletes after the question.
  bool gatherBox(platform::cad::Point a, platform::cad::Point b) override {
    auto p = pickContext();
    std::vector<model::member::SpPickInf> found;
    if (!model::member::SelectSoilElm(p, pickable(targetKinds()), {a.x, b.x}, {a.y, b.y}, found)) return false;
    // Cleared after the search has succeeded, so a failed one leaves the earlier choice alone. A
    // box replaces the choice, while a pick changes it by one part. A group found through several
    // elements is listed once.
    names_.clear();
    for (const auto& f : found)
      if (std::find(names_.begin(), names_.end(), f.cGroup) == names_.end()) names_.push_back(f.cGroup);
    showSelection();
    return true;
  }
  bool togglePick(platform::cad::Point at) override {
    auto p = pickContext();
    return toggle(p, at.x, at.y);
  }
  bool confirmGathering() override {
    if (!deleteSelection()) c_.messages.warnTitled(kDelFault, "部位削除に失敗しました");
    reset();
    return false;
  }
  bool onText(const std::string& text, short) override {
    if (text == "_PttypeChange_") readTarget();
    return false;
  }

 private:
  bool toggle(model::member::PickContext& p, double x, double y) {
    model::member::SpPickInf hit;
    if (!model::member::PickSoilElm(p, pickable(targetKinds()), x, y, hit)) return false;
    // A second pick on a part takes it out again: with A and B chosen, picking A leaves B.
    const auto it = std::find(names_.begin(), names_.end(), hit.cGroup);
    if (it != names_.end()) names_.erase(it);
    else names_.push_back(hit.cGroup);
    showSelection();
    return true;
  }
  void showSelection() {
    auto& soil = c_.editor.soil;
    // Rebuilt from names_ each time, so a part just taken out loses its mark. Fill elements are
    // not selected, only the rest of the group.
    soil.clearSelect();
    for (const auto& n : names_)
      for (const auto no : soil.groupElements(n))
        if (const auto* e = soil.element(no); e && e->type != ElementType::Fill) soil.addSelect(no);
    c_.soil.redraw();
  }
  // True when done (also when the user said no or nothing was chosen).
  bool deleteSelection() {
    auto& soil = c_.editor.soil;
    if (names_.empty()) {
      c_.messages.promptTitled(kDelCheck, "選択されている部位がありません。選択しなおしてください");
      return true;
    }
    if (!c_.messages.askOkCancelTitled(kDelCheck, "選択されている部位を削除します。宜しいですか？")) return true;
    // A copy, because the loop below runs over names_ while adding to names.
    std::vector<std::string> names = names_;
    // A floor or footing-slab copy takes the groups of its plan member's other figures with it.
    for (const auto& n : names_) {
      const int kind = ew::soilKindOfName(n);
      if (!ew::isSoilSlab(kind)) continue;
      for (const auto no : c_.editor.plan.groupElements(n))
        if (const auto* e = c_.editor.plan.element(no); e && e->type == ElementType::Group && e->heads != n &&
                                                        std::find(names.begin(), names.end(), e->heads) == names.end())
          names.push_back(e->heads);
    }
    soil.beginBatch();
    // Links are cleared before the removal, because unlinkParts() reads them from the parts' own
    // elements, which must still be there.
    bool ok = unlinkParts(soil, names);
    std::vector<platform::cad::ElementNo> elements;
    for (const auto& n : names) {
      for (const auto no : soil.groupElements(n)) elements.push_back(no);
      if (const auto g = soil.groupElement(n)) elements.push_back(g);
    }
    // The same element can be reached through more than one name. Doubles would spoil the count
    // below: 7, 9, 7 must become 7, 9 so that two removals are expected and not three.
    std::sort(elements.begin(), elements.end());
    elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
    // If a link could not be cleared, nothing is removed, and the batch is closed with the
    // failure.
    if (ok && soil.remove(elements) != static_cast<int>(elements.size())) ok = false;
    soil.endBatch(ok);
    return ok;
  }

};

// 143: a root brought to the front of its neighbours or sent behind them; the right button keeps
// the choice in its record.
class SoilZorderCommand : public SoilEditCommand {
 public:
  explicit SoilZorderCommand(CommandContext& c)
      : SoilEditCommand(c, 0, "重なり部調整 確認", "重なり部調整する根切り部を指定してください") {
    c.manager.setComName("重なり部調整");
  }
  bool execute() override {
    if (!kept_.read(c_)) {
      c_.messages.informTitled(checkTitle_, kHiddenSoil);
      close(true);
      return true;
    }
    // The grid and the member copies stay above a root brought to the front.
    auto& soil = c_.editor.soil;
    // Gathered once per run of the command; without the layer the list stays empty.
    kept_elements_.clear();
    if (const auto layer = soil.layerInfo(kept_.name)) kept_elements_ = ew::soilKeptInFront(soil, layer->number, false);
    c_.manager.setGuide(guide_);
    return false;
  }

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    auto& soil = c_.editor.soil;
    // The first step does not look at the button: a click with either one picks the root. From
    // then on left switches and right stores.
    if (step_ == kPickPart) {
      auto p = pickContext();
      model::member::SpPickInf hit;
      if (!model::member::PickSoilElm(p, ew::soilRootKinds(), x, y, hit)) {
        beep();
        return false;
      }
      soil.clearSelect();
      group_ = hit.cGroup;
      for (const auto no : soil.groupElements(group_))
        if (const auto* e = soil.element(no); e && e->type != ElementType::Fill) soil.addSelect(no);
      c_.manager.setGuide("重なり部調整確認してください(左ﾎﾞﾀﾝ:最背面･最上面切替/右ﾎﾞﾀﾝ(ENTER)：調整終了)");
      step_ = kOrder;
      c_.soil.redraw();
      return false;
    }
    if (button == 1) {
      // order_ starts at 1, so the first left click makes it 2 and sends the root behind, the
      // second brings it to the front, and so on.
      order_ = order_ == 1 ? 2 : 1;
      if (!apply()) {
        c_.messages.warnTitled("重なり部調整 不正", "重なり部調整に失敗しました");
        reset();
      }
      c_.soil.redraw();
      return false;
    }
    if (button == 2) {
      // Stores the order reached by the left clicks; with none made, that is the starting value 1.
      if (!ew::setSoilZorder(soil, group_, static_cast<ew::I2>(order_), &c_.editor.soilZorderLog))
        c_.messages.warnTitled("重なり部調整 不正", "重なり部調整に失敗しました");
      reset();
    }
    return false;
  }
  bool onText(const std::string& text, short) override {
    // Enter leaves the order on screen without keeping it.
    if (text == kEnter) reset();
    return false;
  }
  bool onNumber(double) override { return false; }
  void finish() override { close(true); }

 private:
  // Moves the root's elements one by one, so the order of the calls decides how they end up among
  // themselves. The group element is left out, and a fill after the first is treated like the
  // lines.
  bool apply() {
    auto& soil = c_.editor.soil;
    platform::cad::ElementNo fill = 0;
    std::vector<platform::cad::ElementNo> others;
    for (const auto no : soil.groupElements(group_)) {
      const auto* e = soil.element(no);
      if (e == nullptr) continue;
      if (e->type == ElementType::Fill && fill == 0) fill = no;
      else if (e->type != ElementType::Group) others.push_back(no);
    }
    if (order_ == 1) {
      // Each element lands above those moved before it: fill F, then lines L1 and L2, gives F, L1,
      // L2 from the bottom up. The fill has to go first or it would cover its own lines.
      if (fill != 0 && !soil.zOrder(fill, 1)) return false;
      for (const auto no : others)
        if (!soil.zOrder(no, 1)) return false;
      // Moved last so they end above the root. The numbers were gathered when the command began,
      // so each is checked to exist still.
      for (const auto no : kept_elements_)
        if (soil.exists(no) && !soil.zOrder(no, 1)) return false;
      return true;
    }
    // The reverse when sending back: the fill goes last and ends below its own lines.
    for (const auto no : others)
      if (!soil.zOrder(no, 2)) return false;
    return fill == 0 || soil.zOrder(fill, 2);
  }
  // Back to picking with the starting order, so the next root does not take over the order of the
  // last. The command itself stays active.
  void reset() {
    step_ = kPickPart;
    order_ = 1;
    group_.clear();
    close(false);
  }

  enum Step { kPickPart, kOrder };  // the root picked, then its order toggled
  // 1 for the front, 2 for behind the neighbours.
  int order_ = 1;
  std::string group_;
  std::vector<platform::cad::ElementNo> kept_elements_;
};

std::shared_ptr<Command> makeSoilZorder(CommandContext& c) { return std::make_shared<SoilZorderCommand>(c); }
std::shared_ptr<Command> makeSoilDelete(CommandContext& c) { return std::make_shared<SoilDeleteCommand>(c); }

constexpr CommandRow kOrderRows[] = {{143, makeSoilZorder}, {172, makeSoilDelete}};

}  // namespace

void registerSoilOrderCommands(CommandContext& context) { registerRows(context, kOrderRows); }

}  // namespace planeditor::commands::earthwork
