/*
 * Packs grid records into the user areas of elements, unpacks them again, and keeps an index from
 * record values back to element numbers. The setters write kind and id at the offsets that the
 * readers and GridIndex::file() use, so a change of layout has to be made on both sides. A look-up
 * starts with sync(), which rebuilds the maps when the document's edit serial differs from the one
 * last seen. Code that edits an element avoids this rebuild by calling prepare() before the change
 * and touch() after it.
 */
#include "planeditor/model/grid/grid_records.h"

#include <algorithm>
#include <cstdint>

namespace planeditor::model::grid {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

bool isLineKind(int kind) { return isGridLine(kind) || (kind >= kAuxAlongY && kind <= kAuxArc); }

KindId kindIdOf(const Document& doc, ElementNo no) {
  const auto& a = doc.userArea(no);
  return {a.i2(0), a.i4(2)};
}

HlineRecord hlineRecord(const Document& doc, ElementNo no) {
  const auto& a = doc.userArea(no);
  HlineRecord r{a.i2(0), a.i4(2)};
  // The other kinds have no bytes past the id that setHlineRecord() wrote, so their point ids and
  // flag stay 0.
  if (r.kind == kAuxTwoPoint || r.kind == kAuxArc) {
    r.startPoint = a.i4(6);
    r.endPoint = a.i4(10);
    r.reversed = a.i2(14);
  }
  return r;
}

NameRecord nameRecord(const Document& doc, ElementNo no) {
  const auto& a = doc.userArea(no);
  return {a.i2(0), a.i4(2), a.i4(6), a.i2(10)};
}

bool setGridLineRecord(Document& doc, ElementNo no, bool yLine, int number, double position, const std::string& name) {
  if (no == 0 || number < 0 || !doc.exists(no)) return false;
  platform::cad::ByteArea a;
  // The && chain stops at the first field that does not fit, and the area goes to the element
  // after all fields are in. A failure therefore leaves the element's present record as it was.
  const bool ok = a.setI2(0, static_cast<std::int16_t>(yLine ? kYLine : kXLine)) && a.setI4(2, number) &&
                  a.setR8(6, position) && a.setText(14, name);
  return ok && doc.setUserArea(no, std::move(a));
}

bool setHlineRecord(Document& doc, int id, ElementNo no, int kind, int startPoint, int endPoint, int reversed) {
  if (!doc.exists(no)) return false;
  platform::cad::ByteArea a;
  bool ok = a.setI2(0, static_cast<std::int16_t>(kind)) && a.setI4(2, id);
  if (kind == kAuxTwoPoint || kind == kAuxArc)
    ok = ok && a.setI4(6, startPoint) && a.setI4(10, endPoint) && a.setI2(14, static_cast<std::int16_t>(reversed));
  return ok && doc.setUserArea(no, std::move(a));
}

bool setCrospRecord(Document& doc, int id, ElementNo no, int link, int pointClass) {
  if (!doc.exists(no)) return false;
  platform::cad::ByteArea a;
  const bool ok = a.setI2(0, kPoint) && a.setI4(2, id) && a.setI2(6, static_cast<std::int16_t>(link)) &&
                  a.setI2(8, static_cast<std::int16_t>(pointClass));
  return ok && doc.setUserArea(no, std::move(a));
}

bool setBlineNameRecord(Document& doc, int nameId, ElementNo text, int lineKind, int lineId) {
  if (!doc.exists(text)) return false;
  // The marker follows from the kind of the named line: -1 or -2 gives 7, anything else 6. The
  // line's kind is stored as well, since namesOf() looks names up by kind and id together.
  const int marker = lineKind == kXLine || lineKind == kYLine ? kGridName : kAuxName;
  platform::cad::ByteArea a;
  const bool ok = a.setI2(0, static_cast<std::int16_t>(marker)) && a.setI4(2, nameId) && a.setI4(6, lineId) &&
                  a.setI2(10, static_cast<std::int16_t>(lineKind));
  return ok && doc.setUserArea(text, std::move(a));
}

// --- Index ------------------------------------------------------------------------------------------------------

void GridIndex::onlyLayers(std::vector<int> layers) {
  // file() searches this list by bisection, so it must be sorted. Without duplicates, sync() walks
  // no layer twice.
  std::sort(layers.begin(), layers.end());
  layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
  layers_ = std::move(layers);
  serial_ = ~std::uint64_t{0};  // filed afresh at the next look
}

void GridIndex::sync() const {
  if (!stale()) return;
  byKey_.clear();
  names_.clear();
  filed_.clear();
  if (layers_.empty()) {
    filed_.reserve(doc_->elementMap().size());
    for (const auto& [no, e] : doc_->elementMap()) file(no, &e);
  } else {
    for (const int layer : layers_)
      for (const ElementNo no : doc_->layerElements(layer)) file(no);
  }
  serial_ = doc_->editSerial();
}

void GridIndex::file(ElementNo no) const { file(no, doc_->element(no)); }

void GridIndex::file(ElementNo no, const Element* e) const {
  if (!e || e->userArea.size() < 2) return;
  // sync() already goes by layer, but touch() can bring an element of any layer, so the filter is
  // needed here too.
  if (!layers_.empty() && !std::binary_search(layers_.begin(), layers_.end(), e->layer)) return;
  const int kind = e->userArea.i2(0);
  if (kind < kYLine || kind > kGridName || kind == 0) return;
  Filed f;
  f.key = Key{e->layer, kind, e->userArea.i4(2)};
  // Both conditions count: an element with a name marker that is no text is still filed under its
  // key, but not as a name.
  if ((kind == kAuxName || kind == kGridName) && e->type == ElementType::Text) {
    f.isName = true;
    f.named = {e->userArea.i2(10), e->userArea.i4(6)};
    names_[f.named].insert(no);
  }
  byKey_[f.key].insert(no);
  filed_[no] = f;
}

// Works from the key remembered in filed_, not from the element, whose record may have changed or
// which may be gone by now. Emptied sets are removed with their keys.
void GridIndex::unfile(ElementNo no) const {
  const auto it = filed_.find(no);
  if (it == filed_.end()) return;
  if (auto k = byKey_.find(it->second.key); k != byKey_.end()) {
    k->second.erase(no);
    if (k->second.empty()) byKey_.erase(k);
  }
  if (it->second.isName)
    if (auto n = names_.find(it->second.named); n != names_.end()) {
      n->second.erase(no);
      if (n->second.empty()) names_.erase(n);
    }
  filed_.erase(it);
}

void GridIndex::touch(ElementNo no) {
  // Changes of others since the last look are not known: index everything at the next look.
  if (serial_ == ~std::uint64_t{0}) return;
  unfile(no);
  file(no);
  // Only this element changed since the index was current when the caller touches after each
  // change; a change the index did not see keeps it stale.
  serial_ = doc_->editSerial();
}

std::vector<ElementNo> GridIndex::find(int layer, int kind, int id) const {
  sync();
  const auto it = byKey_.find(Key{layer, kind, id});
  if (it == byKey_.end()) return {};
  return {it->second.begin(), it->second.end()};
}

// The sets are ordered, so this is the lowest element number; 0 stands for none.
ElementNo GridIndex::first(int layer, int kind, int id) const {
  sync();
  const auto it = byKey_.find(Key{layer, kind, id});
  return it == byKey_.end() || it->second.empty() ? 0 : *it->second.begin();
}

int GridIndex::maxId(int layer, int kind, ElementType type) const {
  sync();
  // Walk down from the highest id of the kind until an element of the type carries it.
  auto it = byKey_.upper_bound(Key{layer, kind, INT32_MAX});
  while (it != byKey_.begin()) {
    --it;
    const auto& [l, k, id] = it->first;
    if (l != layer || k != kind) break;
    for (const ElementNo no : it->second)
      if (const Element* e = doc_->element(no); e && e->type == type) return id;
  }
  return 0;
}

// The layer is no part of this key: names from all filed layers come back together.
std::vector<ElementNo> GridIndex::namesOf(int lineKind, int lineId) const {
  sync();
  const auto it = names_.find({lineKind, lineId});
  if (it == names_.end()) return {};
  return {it->second.begin(), it->second.end()};
}

std::vector<ElementNo> GridIndex::ofKind(int layer, int kind) const {
  sync();
  std::vector<ElementNo> out;
  for (auto it = byKey_.lower_bound(Key{layer, kind, INT32_MIN}); it != byKey_.end(); ++it) {
    const auto& [l, k, id] = it->first;
    if (l != layer || k != kind) break;
    out.insert(out.end(), it->second.begin(), it->second.end());
  }
  // The walk goes by id, so the numbers come out mixed: id 1 on element 9 and id 2 on element 4
  // give 9, 4 before the sort.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace planeditor::model::grid
