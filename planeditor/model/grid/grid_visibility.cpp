// Which auxiliary lines and names show on which storey.
#include <algorithm>

#include "planeditor/model/grid/grid_ops.h"

namespace planeditor::model::grid {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

// The pointer goes into the vector, so it is good only until the list grows.
HlineHideEntry* entryOf(std::vector<HlineHideEntry>& list, int id) {
  for (auto& e : list)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace

// A line without an entry counts as shown, as does a kind that has no list.
bool GridOps::lineHiddenOn(const HlineFloorState& f, int kind, int id) const {
  const int l = hideListOf(kind);
  if (l < 0) return false;
  for (const auto& e : f.lists[static_cast<std::size_t>(l)])
    if (e.id == id) return e.hidden;
  return false;
}

// Works in two directions. With apply false it fills states from the storey's hide lists and
// changes nothing else; with apply true it writes states into the lists and onto the drawing. The
// flag lines selects whether the elements stand for themselves or for their name texts. It returns
// false when there are no elements or the storey has no state.
bool GridOps::setHlineDisp(const FloorRef& floor, const std::vector<ElementNo>& elements, bool apply,
                           std::vector<bool>& states, bool lines) {
  HlineFloorState* f = model_.floorState(floor.index, floor.key);
  if (elements.empty() || !f) return false;
  if (!apply) states.assign(elements.size(), false);
  // A caller may pass fewer flags than elements; the missing ones mean shown.
  if (states.size() < elements.size()) states.resize(elements.size(), false);
  std::vector<std::pair<int, int>> fresh;
  const auto show = [&](ElementNo no, bool hidden) {
    // The index has to be current before the edit, because touch() afterwards re-files this one
    // element and takes over the new edit serial.
    index_.prepare();
    doc_->setVisible(no, !hidden);
    touch(no);
  };
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const ElementNo no = elements[i];
    int kind = 0, id = 0;
    std::vector<ElementNo> texts;
    if (lines) {
      const auto info = getBlineInf(no);
      if (!info) continue;
      kind = info->kind;
      id = info->id;
    } else {
      const Element* e = doc_->element(no);
      if (!e) continue;
      NameTexts names;
      // A name can be given by one of its texts or by the line it belongs to; both ways end at the
      // name id and all texts that carry it.
      if (e->type == ElementType::Text) {
        const KindId k = kindIdOf(*doc_, no);
        names = getNameElm(k.kind, k.id);
        kind = k.kind;
      } else if (const auto info = getBlineInf(no)) {
        names = getBlineNameElm(info->id, info->kind);
        kind = kAuxName;
      }
      if (names.nameId < 1 || names.texts.empty()) continue;
      id = names.nameId;
      texts = names.texts;
    }
    const int list = lines ? hideListOf(kind) : (kind == kAuxName ? hideListOf(kAuxName) : -1);
    HlineHideEntry* entry = list >= 0 ? entryOf(f->lists[static_cast<std::size_t>(list)], id) : nullptr;
    if (!apply) {
      states[i] = entry && entry->hidden;
      continue;
    }
    const bool hidden = states[i];
    if (entry) entry->hidden = hidden;
    else if (hidden) fresh.emplace_back(lines ? kind : kind, id);
    if (!lines) {
      for (const ElementNo t : texts) show(t, hidden);
      continue;
    }
    show(no, hidden);
    if (const auto points = getCrospOnBline(no, false))
      for (const auto& p : *points) {
        if (hidden) {
          // Points on a grid crossing stay visible when the line is hidden, since they belong to
          // the grid lines as well.
          if (const auto c = getCrospInf(p.point); c && c->link != kLinkGrid) show(p.point, true);
        } else {
          show(p.point, false);
        }
      }
  }
  for (const auto& [kind, id] : fresh) {
    const int list = hideListOf(kind);
    // A grid line's name (marker 7) has no list.
    if (list < 0 || kind == kGridName) continue;
    auto& l = f->lists[static_cast<std::size_t>(list)];
    // Two texts of one name put the same id into fresh twice; this check lets one entry through.
    if (!entryOf(l, id)) l.push_back({id, true});
  }
  return true;
}

// Changes the drawing alone; the hide lists keep their entries, which setFloorHline() relies on.
void GridOps::showAllHline() {
  for (const int layer : {auxLayer_, crossLayer_})
    for (const ElementNo no : doc_->layerElements(layer))
      if (const Element* e = doc_->element(no); e && !e->visible) {
        index_.prepare();
        doc_->setVisible(no, true);
        touch(no);
      }
}

// Makes the drawing match a storey: everything is shown first, then what the storey's lists mark
// as hidden is hidden again. Without the first step, lines hidden for the storey shown before
// would stay hidden.
void GridOps::setFloorHline(const FloorRef& floor) {
  int count = 0;
  for (const ElementNo no : doc_->layerElements(auxLayer_))
    if (const Element* e = doc_->element(no); e && e->type != ElementType::Text) ++count;
  HlineFloorState* f = model_.floorState(floor.index, floor.key);
  if (count == 0 || !f) return;
  showAllHline();
  std::vector<bool> on{true};
  // Kinds 2 to 5 use lists 0 to 3, so an arc (5) is in list 3; list 4 holds the names. The loop
  // runs over a copy because setHlineDisp() works on the same lists.
  for (int kind = kAuxAlongY; kind <= kAuxArc; ++kind)
    for (const auto& entry : std::vector<HlineHideEntry>(f->lists[static_cast<std::size_t>(kind - 2)]))
      if (entry.hidden)
        if (const ElementNo line = findBline(kind, entry.id)) {
          std::vector<bool> s{true};
          setHlineDisp(floor, {line}, true, s, true);
        }
  for (const auto& entry : std::vector<HlineHideEntry>(f->lists[4]))
    if (entry.hidden) {
      const NameTexts names = getNameElm(kAuxName, entry.id);
      if (names.texts.empty()) continue;
      std::vector<bool> s(names.texts.size(), true);
      setHlineDisp(floor, names.texts, true, s, false);
    }
}

// The names go first, then the lines. If the first call returns false, the lines are left
// untouched.
bool GridOps::setHlineState(const FloorRef& floor, bool hidden, const std::vector<ElementNo>& lines) {
  std::vector<bool> s(lines.size(), hidden);
  if (!setHlineDisp(floor, lines, true, s, false)) return false;
  s.assign(lines.size(), hidden);
  return setHlineDisp(floor, lines, true, s, true);
}

// Brings hidden lines and arcs into view and returns them, without altering the hide lists.
// someHidden is set to true for a visible line that the storey records as hidden, and is not
// cleared here, so the caller must start it at false.
std::vector<ElementNo> GridOps::listHlineElm(const FloorRef& floor, bool& someHidden) {
  std::vector<ElementNo> out;
  const HlineFloorState* f = model_.floorState(floor.index, floor.key);
  for (const ElementNo no : doc_->layerElements(auxLayer_)) {
    const Element* e = doc_->element(no);
    if (!e || (e->type != ElementType::Line && e->type != ElementType::Arc)) continue;
    if (!e->visible) {
      index_.prepare();
      doc_->setVisible(no, true);
      touch(no);
      doc_->dispElement(no, 11, -1, 2);
      out.push_back(no);
    } else if (f) {
      const KindId k = kindIdOf(*doc_, no);
      if (lineHiddenOn(*f, k.kind, k.id)) someHidden = true;
    }
  }
  return out;
}

bool GridOps::resetHlineAttr(const FloorRef& floor) {
  std::vector<ElementNo> lines;
  for (const ElementNo no : doc_->layerElements(auxLayer_))
    if (const Element* e = doc_->element(no); e && (e->type == ElementType::Line || e->type == ElementType::Arc))
      lines.push_back(no);
  if (lines.empty()) return true;
  std::vector<bool> states;
  // A pure query: the states come from the storey's lists, so lines that listHlineElm() made
  // visible are hidden again below.
  if (!setHlineDisp(floor, lines, false, states, true)) return false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    doc_->dispElement(lines[i], -1, -1, -1);
    if (states[i]) {
      index_.prepare();
      doc_->setVisible(lines[i], false);
      touch(lines[i]);
    }
  }
  return true;
}

}  // namespace planeditor::model::grid
