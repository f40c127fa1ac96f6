#pragma once
// Member fills: each member of the shown storey painted inside its outline in the colour of its
// kind (for columns, beams, floors and walls, of its section's structure type), the fills on
// "部位塗り潰し層" in the member's group, stacked kind by kind so that slabs lie under beams
// and columns. The routines change the plan only; their callers redraw once at the end.
#include <optional>
#include <string>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/following_edits.h"

namespace planeditor::model {

// The fill colour of a member (0xRRGGBB); nullopt for kinds without a fill (slab openings).
// listIndex is the member's section entry (below 0: none), which for floors, columns, beams and
// walls can name a colour of its structure type.
std::optional<std::uint32_t> spFillColor(const EditorContext& context, int kind, int listIndex);
// The fill switch of the settings and the figure switch of the member display decide whether
// a member of the kind gets a fill (sleeves follow beams, wall openings walls).
bool spFillShown(const EditorContext& context, int kind);

// Removes the member's old fill and paints it again; true when a new fill was made.
bool drawSpFill(EditorContext& context, const std::string& group);
// Deletes every fill and paints the members of the shown storey again, then stacks them.
int redrawSpFill(EditorContext& context);
// Stacks the fills from the back: footing slabs, floors, continuous footings, footings, beams,
// sleeves, parapets, walls, wall openings, set-back columns, columns, stairs in front.
bool setSpZOrder(platform::cad::Document& plan);
// Removes the member's fill, if it has one.
void deleteSpGroup(platform::cad::Document& plan, const std::string& group);

// What the members rebuilt after another one was edited (RemakeConnectSpart,
// ReplaceSamePointPillar) need of the display of the shown storey: a kind whose figures the
// member display hides is hidden again, the others get their fills painted and stacked. The
// context must outlive the functions.
member::FollowDisplay followDisplay(EditorContext& context);

// The kind code and symbol a member's group name ends in ("7#3#G#1" gives G and 1).
struct CodeSymbol {
  std::string kindCode;
  std::string symbol;
};
CodeSymbol codeAndSymbolOf(const std::string& group);

}  // namespace planeditor::model
