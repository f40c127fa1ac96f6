#pragma once
// What the member builders share: the section entry of a list, the id of a group name, the old
// figures of a rewrite, the drawing of a member's figures under the builder contract, the layer
// switch, the record written into every figure and a master entry's text.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"

namespace planeditor::model::member::build {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

inline const start::SectionEntry* entryAt(const start::StartData& data, int list, int idx) {
  const auto& l = data.sections[static_cast<std::size_t>(list)];
  if (idx < 0 || static_cast<std::size_t>(idx) >= l.size()) return nullptr;
  return &l[static_cast<std::size_t>(idx)];
}

// The first text of the master entry the index names; empty for no choice (below 0, 999) or an
// index beyond the list.
inline std::string masterText(const start::StartData& data, int list, int index) {
  const auto& entries = data.masters.lists[static_cast<std::size_t>(list)];
  if (index < 0 || index == 999 || static_cast<std::size_t>(index) >= entries.size()) return {};
  return entries[static_cast<std::size_t>(index)].code;
}

inline double sizeAt(const start::SectionEntry& e, std::size_t i) { return i < e.sizes.size() ? e.sizes[i] : 0; }

// The id between the first two "#" of a name whose first "#" stands at the given position.
inline std::optional<I4> idOfName(const std::string& name, std::size_t firstHash) {
  if (name.size() <= firstHash || name[firstHash] != '#') return std::nullopt;
  const auto second = name.find('#', firstHash + 1);
  if (second == std::string::npos || second == firstHash + 1) return std::nullopt;
  I4 id = 0;
  const char* b = name.data() + firstHash + 1;
  const char* e = name.data() + second;
  const auto [end, ec] = std::from_chars(b, e, id);
  if (ec != std::errc() || end != e || id == 0) return std::nullopt;
  return id;
}

// The old member's own figures (its sub-groups stay out of it).
inline std::vector<ElementNo> oldFigures(const Document& d, const std::string& oldGroup) {
  std::vector<ElementNo> out;
  if (oldGroup.empty()) return out;
  for (const ElementNo no : d.groupElements(oldGroup))
    if (const Element* e = d.element(no); e && e->type != ElementType::Group) out.push_back(no);
  return out;
}

// Draws a member's figures and keeps the builder contract: attributes saved and restored, the
// current group set for the drawing and emptied at the end, everything drawn removed on failure.
class Building {
 public:
  Building(Document& d, const std::string& group) : d_(d) {
    d_.pushAttr();
    // A member is drawn with the solid default pen whatever the last drawing left current (the
    // grid leaves its centre line): its fill and the checks look for a solid outline.
    const platform::cad::Attributes pen;
    d_.attributes().lineType = pen.lineType;
    d_.attributes().lineWidth = pen.lineWidth;
    d_.setCurrentGroup(group);
  }
  ~Building() {
    if (!done_) d_.remove(drawn_);
    d_.setCurrentGroup("");
    d_.popAttr();
  }
  ElementNo add(ElementNo no) {
    if (no) drawn_.push_back(no);
    return no;
  }
  void replace(ElementNo from, ElementNo to) {
    for (auto& n : drawn_)
      if (n == from) n = to;
  }
  const std::vector<ElementNo>& drawn() const { return drawn_; }
  void commit() { done_ = true; }

 private:
  Document& d_;
  std::vector<ElementNo> drawn_;
  bool done_ = false;
};

inline void setLayer(Document& d, int layer) {
  const auto info = d.layerInfo(layer);
  d.setLayerInfo(layer, info ? info->name : std::string(), true, true, true);
}

// The record as the kind's current record, in every figure: encoded once into the first and its
// bytes copied to the others, which is what writing each would store.
template <class R>
bool writeAll(BuildContext& c, const std::vector<ElementNo>& figures, int kind, I4 id, R& record) {
  c.property.current<R>() = record;
  if (figures.empty()) return true;
  if (!WriteSpUserArea(c.drawing, c.property, figures.front(), kind, id)) return false;
  const platform::cad::ByteArea area = c.drawing.userArea(figures.front());
  for (std::size_t i = 1; i < figures.size(); ++i)
    if (!c.drawing.setUserArea(figures[i], area)) return false;
  return true;
}

}  // namespace planeditor::model::member::build
