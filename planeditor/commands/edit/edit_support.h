#pragma once
// What every member editing command shares: the current storey's mark layer, which must be
// shown for the command to start and whose flags are put back when it ends, and the member
// kinds a target kind accepts.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/records.h"
#include "platform/cad/document.h"

namespace planeditor::commands::edit {

inline constexpr const char* kHiddenMarks = "不正な表示状態で部位調整を行うことは出来ません";

// The flags of the current storey's "_mark層" as the command found them.
class MarkLayerState {
 public:
  // Reads the flags; false when the storey or its layer is missing.
  bool save(const model::EditorContext& context);
  // The layer was found and shown.
  bool shown() const { return saved_ && saved_->visible; }
  // Puts the flags back (only when they changed, so an unchanged layer journals nothing).
  void restore(platform::cad::Document& plan) const;

 private:
  std::optional<platform::cad::LayerInfo> saved_;
};

// The kinds picks and rectangles take for a target kind: 0 every kind, a column also set-back
// columns, either wall opening both.
std::vector<model::member::I2> acceptedKinds(model::member::I2 target);

}  // namespace planeditor::commands::edit

namespace planeditor::commands::edit {

// The element numbers that take the members of the groups off the drawing: each group's
// elements with those of every group nested in it (its own parts, the openings and sleeves it
// carries), then the group heads, each element once.
// Group names compared without regard to letter case, as the member picks list each group once.
bool sameGroupName(const std::string& a, const std::string& b);

// The first figure of the group that is neither a fill nor a group head: the one its record is
// read from; 0 when none.
platform::cad::ElementNo recordFigure(const platform::cad::Document& plan, const std::string& group);

std::vector<platform::cad::ElementNo> memberElements(const platform::cad::Document& plan,
                                                     const std::vector<std::string>& groups);

}  // namespace planeditor::commands::edit

namespace planeditor::model::member {
struct BuildContext;
struct SpEditInf;
}  // namespace planeditor::model::member

namespace planeditor::commands::edit {

// Rewrites the member from the edit record and repaints its fill and those of the members it
// hosts, re-stacking the fills; false (nothing drawn) when the builder refused.
// keepEnds not 0 keeps a line member's end connections as the record holds them.
bool rewriteMember(model::EditorContext& context, model::member::BuildContext& build, int kind,
                   model::member::SpEditInf& edit, model::member::I2 keepEnds = 0);

}  // namespace planeditor::commands::edit
