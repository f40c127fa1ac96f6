/*
 * Holds the steps the editing commands share around a change to the drawing. MarkLayerState
 * brackets a command, with save at its start and restore at its end. The group functions turn
 * member names into element numbers for reading or removal, and rewriteMember redraws one member
 * from its edit record along with the fills that depend on it.
 */
#include "planeditor/commands/edit/edit_support.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/plan_layers.h"

namespace planeditor::commands::edit {

namespace m = model::member;

bool MarkLayerState::save(const model::EditorContext& context) {
  // Dropping the old state first means a failed save leaves nothing behind: shown is then false
  // and restore does nothing.
  saved_.reset();
  const auto* floor = context.currentFloor();
  if (!floor) return false;
  saved_ = context.plan.layerInfo(model::markLayerName(floor->floorName));
  return saved_.has_value();
}

void MarkLayerState::restore(platform::cad::Document& plan) const {
  if (!saved_) return;
  // The layer is looked up by its saved number, so the flags return to the layer they came from
  // even if the current storey has changed since.
  const auto now = plan.layerInfo(saved_->number);
  if (now && now->name == saved_->name && now->current == saved_->current && now->visible == saved_->visible &&
      now->usable == saved_->usable)
    return;
  plan.setLayerInfo(saved_->number, saved_->name, saved_->current, saved_->visible, saved_->usable);
}

std::vector<m::I2> acceptedKinds(m::I2 target) {
  if (target == m::kPillar) return {m::kPillar, m::kSBPillar};
  if (target == m::kOpenWallSize || target == m::kOpenWallFits) return {m::kOpenWallSize, m::kOpenWallFits};
  return {target};
}

}  // namespace planeditor::commands::edit

namespace planeditor::commands::edit {

using platform::cad::ElementNo;
using platform::cad::ElementType;

bool sameGroupName(const std::string& a, const std::string& b) {
  // Names of different length are never equal here. The characters are taken as unsigned because
  // tolower is undefined for negative values other than EOF.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

ElementNo recordFigure(const platform::cad::Document& plan, const std::string& group) {
  for (const ElementNo no : plan.groupElements(group))
    if (const auto* e = plan.element(no); e && e->type != ElementType::Fill && e->type != ElementType::Group) return no;
  return 0;
}

std::vector<ElementNo> memberElements(const platform::cad::Document& plan, const std::vector<std::string>& groups) {
  std::vector<ElementNo> out;
  std::set<ElementNo> taken;
  std::set<std::string> walked;
  std::vector<std::string> heads;
  // A nested group's head is an element of the group around it: its own elements follow.
  std::vector<std::string> pending(groups.rbegin(), groups.rend());
  while (!pending.empty()) {
    std::string name = std::move(pending.back());
    pending.pop_back();
    // Skipping names already walked drops repeats and also ends the loop if groups contain each
    // other.
    if (name.empty() || !walked.insert(name).second) continue;
    heads.push_back(name);
    std::vector<std::string> nested;
    for (const ElementNo no : plan.groupElements(name)) {
      const auto* e = plan.element(no);
      if (!e) continue;
      if (e->type == ElementType::Group && e->heads != name) {
        nested.push_back(e->heads);
        continue;  // a head goes with the heads, after every element
      }
      if (taken.insert(no).second) out.push_back(no);
    }
    pending.insert(pending.end(), nested.rbegin(), nested.rend());
  }
  for (const std::string& name : heads)
    if (const ElementNo no = plan.groupElement(name); no != 0 && taken.insert(no).second) out.push_back(no);
  return out;
}

}  // namespace planeditor::commands::edit

namespace planeditor::commands::edit {

bool rewriteMember(model::EditorContext& context, model::member::BuildContext& build, int kind,
                   model::member::SpEditInf& edit, model::member::I2 keepEnds) {
  // The caller must have set NewGroupName, since the fills below are found through it.
  if (model::member::PutSpart(build, kind, edit, keepEnds, 0) != 0) return false;
  model::drawSpFill(context, edit.NewGroupName);
  // A beam's sleeves and a wall's openings are drawn again with their host and lose their fills.
  std::vector<std::string> hosted;
  // The hosted names are collected before any fill is painted, so painting can't disturb the
  // elements being walked.
  for (const platform::cad::ElementNo no : context.plan.groupElements(edit.NewGroupName))
    if (const auto* e = context.plan.element(no);
        e && e->type == platform::cad::ElementType::Group && e->heads != edit.NewGroupName)
      hosted.push_back(e->heads);
  for (const std::string& g : hosted) model::drawSpFill(context, g);
  model::setSpZOrder(context.plan);
  return true;
}

}  // namespace planeditor::commands::edit
