/*
 * Looks up a formatted page's draw operations by control name, without changing the page.
 */
#include "platform/report/core/page.h"

#include <algorithm>

namespace platform::report::core {

std::vector<std::string> Page::texts(std::string_view control) const {
  std::vector<const DrawOp*> hits;
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Kind::Text && op.name == control) hits.push_back(&op);
  // Operations at the same height keep the order in which they were drawn.
  std::stable_sort(hits.begin(), hits.end(), [](const DrawOp* a, const DrawOp* b) { return a->y < b->y; });
  std::vector<std::string> out;
  for (const DrawOp* op : hits) out.push_back(op->text);
  return out;
}

std::string Page::text(std::string_view control) const {
  const std::vector<std::string> t = texts(control);
  return t.empty() ? std::string() : t.front();
}

// Takes texts and lines alike, first drawn first; the pointer goes into ops and holds only until
// that vector changes.
const DrawOp* Page::find(std::string_view control) const {
  for (const DrawOp& op : ops)
    if (op.name == control) return &op;
  return nullptr;
}

}  // namespace platform::report::core
