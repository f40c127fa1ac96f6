/*
 * Translates between cell items and stored formwork kinds through one list of texts whose position
 * 0 is empty, so an item is its master position plus 1. The constructor settles which item means
 * no formwork, and the lookups test for it before they apply that shift.
 */
#include "planeditor/properties/formwork_items.h"

#include "platform/text/width.h"

namespace planeditor::properties {

using model::member::I2;

FormworkItems::FormworkItems(const std::vector<model::start::MasterEntry>& list, bool endsWithNone) {
  texts_.emplace_back();
  const std::string none = platform::text::asciiUpper(kNoFormwork);
  for (const auto& e : list) {
    if (platform::text::asciiUpper(e.text) == none) none_ = static_cast<int>(texts_.size());
    texts_.push_back(e.text);
  }
  if (endsWithNone) {
    none_ = static_cast<int>(texts_.size());
    texts_.emplace_back(kNoFormwork);
  }
}

I2 FormworkItems::kindOf(int item) const {
  if (item == none_ || item < 0 || item >= static_cast<int>(texts_.size())) return kNoFormworkKind;
  return static_cast<I2>(item - 1);
}

I2 FormworkItems::kindOfText(const std::string& text) const {
  // A cell shows the name only, so the name of the "型枠無し" item is that item.
  if (none_ >= 0 && text == texts_[static_cast<std::size_t>(none_)]) return kNoFormworkKind;
  // Of equal names the first decides. Empty text finds item 0 and gives -1; text not in the list
  // gives 999.
  for (std::size_t i = 0; i < texts_.size(); ++i)
    if (texts_[i] == text) return kindOf(static_cast<int>(i));
  return kNoFormworkKind;
}

int FormworkItems::itemOf(I2 kind) const {
  // Without a no-formwork item, 999 falls back to the empty item.
  if (kind == kNoFormworkKind || kind == -kNoFormworkKind) return none_ >= 0 ? none_ : 0;
  const int item = kind + 1;
  return item >= 0 && item < static_cast<int>(texts_.size()) ? item : 0;
}

std::string FormworkItems::textOf(I2 kind) const { return texts_[static_cast<std::size_t>(itemOf(kind))]; }

}  // namespace planeditor::properties
