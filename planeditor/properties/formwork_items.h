#pragma once
// The items of a formwork-kind cell: an empty first item, then the names of the formwork master
// list in its order, and for some screens a "型枠無し" item after them. A stored kind is the
// master position, -1 for none and 999 for "型枠無し"; of several items of that name the last
// stands for 999.
#include <string>
#include <vector>

#include "planeditor/model/member/records.h"
#include "planeditor/model/start/start_data.h"

namespace planeditor::properties {

inline constexpr const char* kNoFormwork = "型枠無し";
inline constexpr model::member::I2 kNoFormworkKind = 999;

class FormworkItems {
 public:
  // endsWithNone: a "型枠無し" item follows the list's names.
  explicit FormworkItems(const std::vector<model::start::MasterEntry>& list, bool endsWithNone = false);
  const std::vector<std::string>& texts() const { return texts_; }
  // The "型枠無し" item; -1 when the list has none.
  int noneItem() const { return none_; }
  // What a chosen item stores: 999 for the "型枠無し" item (or an item out of the list), else its
  // master position (-1 for the empty item).
  model::member::I2 kindOf(int item) const;
  // The same for the text a cell holds.
  model::member::I2 kindOfText(const std::string& text) const;
  // The item a stored kind selects: the "型枠無し" item for 999 or -999, else kind + 1; 0 (the
  // empty item) for a kind outside the list.
  int itemOf(model::member::I2 kind) const;
  std::string textOf(model::member::I2 kind) const;

 private:
  std::vector<std::string> texts_;
  int none_ = -1;
};

// A stored -999 is read as 999.
inline void readNoFormwork(model::member::I2& kind) {
  if (kind == -kNoFormworkKind) kind = kNoFormworkKind;
}

}  // namespace planeditor::properties
