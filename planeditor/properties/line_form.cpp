/*
 * Turns a line member's stored end offsets into two face-offset boxes and writes the edited boxes
 * back. The thickness has to be known first, because both conversions count from half of it. For
 * an area, mergeFirst fills the boxes from one member, mergeMore blanks those that differ, and lay
 * applies the result to each member, with that member's own thickness unless a section was chosen.
 */
#include "planeditor/properties/line_form.h"

#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::properties {

using namespace model::member;
using platform::cad::Element;
using platform::cad::ElementType;

// Two arcs of radii 5100 and 4900 give 200. A single arc gives nullopt, as does reaching a visible
// polygon that has not five points.
std::optional<double> measuredLineWidth(const platform::cad::Document& d, const std::string& group) {
  std::optional<double> firstArc;
  for (const auto no : d.groupElements(group)) {
    const Element* e = d.element(no);
    // The hidden centre line of a member on an arc is no face of it.
    if (!e || !e->visible) continue;
    if (e->type == ElementType::Polygon) {
      if (e->points.size() != 5) return std::nullopt;
      return platform::cad::geom::dist(e->points[0], e->points[1]);
    }
    if (e->type == ElementType::Arc) {
      if (!firstArc) firstArc = e->radius;
      else return std::fabs(*firstArc - e->radius);
    }
  }
  return std::nullopt;
}

SpLineInf& lineOf(SpEditInf& e, int kind) {
  switch (kind) {
    case kBeam: return e.BeamEdit.Line;
    case kWall: return e.WallEdit.Line;
    case kParapet: return e.ParapetEdit.Line;
    default: return e.AreaFndEdit.Line;
  }
}

LineForm::LineForm(FormContext& c, int kind, EmptyBox empty, int secondSize)
    : PropertyForm(c, kind, {kind}), empty_(empty) {
  const auto& entries = c.data.sections[static_cast<std::size_t>(sectionList_)];
  // Advances only on entries of the form's storey, so each text meets its item as long as items_
  // follows the same order.
  std::size_t i = 0;
  for (const auto& e : entries) {
    if (e.floorIdx != c.floor || i >= items_.size()) continue;
    std::string text = e.kindCode + e.mark + " " + plainNumber(sizeOf(e, 0));
    if (secondSize >= 0) text += "×" + plainNumber(sizeOf(e, static_cast<std::size_t>(secondSize)));
    items_[i++].text = text;
  }
}

bool LineForm::readMore(MemberRead& r) {
  if (r.edit.ListIdx == -999) {
    const auto w = measuredLineWidth(context().drawing, r.edit.GroupName);
    if (!w) {
      refuseWholeArea();
      return false;
    }
    r.sizes.x = *w;
    undecided_ = true;
    addUndefinedItem();
    return true;
  }
  const model::start::SectionEntry* e = sectionEntry(context().data, kind(), r.edit.ListIdx);
  if (!e) return false;
  r.sizes.x = sizeOf(*e, 0);
  return true;
}

void LineForm::chosenMore(int) {
  if (const model::start::SectionEntry* e = entry()) width = sizeOf(*e, 0);
}

// Going back to the undefined item after choosing a section is refused and changes nothing;
// clicking it while it is still chosen passes without a new choice.
std::optional<std::string> LineForm::pick(int item) {
  if (undecided_ && item == undefinedItem) {
    if (item != chosen()) return std::string(kUndefinedChosen);
    return std::nullopt;
  }
  choose(item);
  return std::nullopt;
}

// width is set before the conversion that needs it. An undecided member takes its record as it is
// and skips the base's start.
bool LineForm::SetInitialSpart() {
  width = read().sizes.x;
  if (initial.ListIdx == -999) {
    working = initial;
    setChosen(undefinedItem);
  } else if (!PropertyForm::SetInitialSpart()) {
    return false;
  }
  SpLineInf& l = line();
  const auto f = ToFaceOffsets(context().drawing, l, width);
  if (!f) return false;
  offsets = {wholeText(f->value[0]), wholeText(f->value[1])};
  length = f->length;
  // The conversion above already treats every value but 1 like 0, so this leaves the offsets just
  // worked out valid.
  if (l.OffDirect != 0 && l.OffDirect != 1) l.OffDirect = 0;
  return true;
}

void LineForm::setOffset(int index, const std::string& text) {
  offsets[index == 0 ? 0 : 1] = text;
  if (index == 0 && !posting_) offsets[1] = text;
}

void LineForm::refuseOffsets(std::string& text) const {
  if (undecided_ && chosen() == undefinedItem) addRefusal(text, kUndefinedKept);
  if (offsets[0].empty() || offsets[1].empty()) addRefusal(text, kOffsetRefused);
}

void LineForm::applyOffsets() { FromFaceOffsets(context().drawing, line(), width, offsets, empty_); }

void LineForm::mergeFirst(const MemberRead& first) {
  width = first.sizes.x;
  offsets = {"", ""};
  if (const auto f = ToFaceOffsets(context().drawing, line(), width)) {
    offsets = {wholeText(f->value[0]), wholeText(f->value[1])};
    length = f->length;
  }
}

void LineForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  SpEditInf copy = other;
  const SpLineInf& o = lineOf(copy, kind());
  if (const auto f = ToFaceOffsets(context().drawing, o, r.sizes.x))
    for (std::size_t i = 0; i < 2; ++i) {
      // A blank box has no number, so once blanked it stays blank. Differences up to 1 count as
      // equal, which leaves room for the rounding of the box text.
      const auto v = boxNumber(offsets[i]);
      if (v && std::fabs(*v - f->value[i]) > 1) offsets[i].clear();
    }
  I2& dir = line().OffDirect;
  // -1 marks differing face options; lay then leaves each member its own.
  if (dir >= 0 && dir != o.OffDirect) dir = -1;
}

void LineForm::mergeDone() {
  if (working.ListIdx == -999) setChosen(undefinedItem);
  else if (const model::start::SectionEntry* e = entry()) width = sizeOf(*e, 0);
}

bool LineForm::lay(SpEditInf& member, int index) {
  // From here on setOffset no longer copies the first box into the second.
  posting_ = true;
  const MemberRead& r = areaReads()[static_cast<std::size_t>(index)];
  SpLineInf& m = lineOf(member, kind());
  // Taken before the section or OffDirect of the member changes, since the stored offsets belong
  // to the old thickness and face option.
  const auto own = ToFaceOffsets(context().drawing, m, r.sizes.x);
  double t = r.sizes.x;
  if (!PropertyForm::lay(member, index)) return false;
  if (working.ListIdx >= 0) t = width;
  if (line().OffDirect >= 0) m.OffDirect = line().OffDirect;
  // An empty box keeps this member's own face; a member whose offsets cannot be worked out
  // keeps both ends as they were.
  std::array<std::string, 2> boxes = offsets;
  // Example: a face at 100 on a member 200 thick, given a section of 300, goes back as "100". That
  // makes 100 - 150 = -50, so the member shifts by 50 and the face stays.
  for (std::size_t i = 0; i < 2; ++i)
    if (boxes[i].empty() && own) boxes[i] = wholeText(own->value[i]);
  FromFaceOffsets(context().drawing, m, t, boxes, EmptyBox::KeepAll);
  return true;
}

}  // namespace planeditor::properties
