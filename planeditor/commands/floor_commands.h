#pragma once
// The engine of the storey dialog (command 20) and of the ID search (command 94): the rows of
// the storey list, switching the shown storey, deleting the members of storeys, and finding a
// member by kind and id.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"

namespace planeditor::commands {

// One row of the storey list; the highest storey first.
struct FloorRow {
  int floor = 0;
  std::string name;    // "1階/2G"
  std::string height;  // right-aligned in six characters
  bool placed = false; // the storey's mark layer holds more than one element
};
std::vector<FloorRow> floorRows(const model::EditorContext& context);

// Shows storey curFlr: its layers, the floor text, and every section choice but the sleeves'
// back at the first entry. The floor text is the plan name when the storey cannot be shown.
model::FloorShown chgCurFloor(model::EditorContext& context);

// Deletes every element of the chosen storeys' two layers (and of the fill layer when the
// current storey is among them) in one undoable step; gives how many were deleted.
int deleteFloorMembers(model::EditorContext& context, const std::vector<int>& floors);

// Before a storey copy: on every storey's mark layer (highest first) the elements of no group
// are deleted, then the line members (continuous footings, beams, walls, parapets) left with
// one or two elements, together with their group heads. Gives how many were deleted.
int cleanMarkLayers(model::EditorContext& context);

// The target storeys may take the copy: their mark layers hold no member (as the member model
// reads its record) of kind 5 (column) or above; for a copy of every kind (columnsOnly false) no
// footing or slab either, which the copy would make a second time.
bool chkCopyFloorEmpty(const model::EditorContext& context, const std::vector<int>& floors, bool columnsOnly = false);

inline constexpr const char* kCopyNotEmpty = "指定階には既存部材が存在します。階ｺﾋﾟｰを行う事は出来ません。";
inline constexpr const char* kCopyFailed = "階コピーに失敗しました";
inline constexpr const char* kCopyDone = "階コピーは正常終了しました";
inline constexpr const char* kCopySkipped = "コピーできない部材があります";

// The copy the dialog asks for: checks the targets, copies, shows the current storey again and
// gives the messages to show (title, text) in order: the members left out are listed under
// kCopySkipped, one a line.
struct CopyOutcome {
  bool copied = false;
  std::vector<std::pair<std::string, std::string>> messages;
};
CopyOutcome copyFloors(model::EditorContext& context, int source, const std::vector<int>& targets, bool columnsOnly,
                       const model::FloorCopyHooks& hooks = {});

inline constexpr const char* kIdNotFound = "指定のIDの部材は存在しません";

// The ID search window's state: the group it highlighted last.
class IdSearch {
 public:
  struct Result {
    bool shown = false;   // found on the current storey and highlighted
    std::string message;  // for the user when not shown
  };
  // Takes the previous highlight away, then looks for the member (idText a whole number).
  Result search(model::EditorContext& context, int kind, const std::string& idText);
  void removeHighlight(platform::cad::Document& plan);
  const std::string& highlighted() const { return group_; }

 private:
  std::string group_;
};

}  // namespace planeditor::commands
