#pragma once
// The summary element (集計部位) of a list record: the element its quantities are totalled under
// must be of the list's own kind (vertical or horizontal).
#include <string_view>

#include "estimator/shell/element_names/element_names.h"

namespace estimator::checks {

// Whether the letters name an element of the kind of the entry at position p (1-based code).
inline bool sameElementKind(const shell::element_names::ElementNames& names, std::string_view letters, int p) {
  return names.count() >= p && names.Bui_SameVH(letters, p);
}

// Nothing when the letters are of the kind of the entry at own; of the footing slab's kind
// (entry 2), footingSlab; of any other kind, or of no element, other.
inline const char* summaryElementCode(const shell::element_names::ElementNames& names, std::string_view letters, int own,
                                      const char* other, const char* footingSlab) {
  if (sameElementKind(names, letters, own)) return nullptr;
  return sameElementKind(names, letters, 2) ? footingSlab : other;
}

}  // namespace estimator::checks
