#pragma once
// Writing the current record of a kind into a figure of a member and reading a figure's record
// back into the current record of the expected kind.
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/record_codec.h"
#include "platform/cad/document.h"

namespace planeditor::model::member {

// Replaces the figure's user area with the current record of the kind under the id. False (the
// area untouched) for element 0 or a missing element, id 0, a kind outside 1 to 15, or a record
// the writer refuses.
bool WriteSpUserArea(platform::cad::Document& drawing, const SpProperty& property, platform::cad::ElementNo element,
                     int kind, I4 id);

// Reads the figure's record into the current record of the kind. A group head or a fill stands
// for its group: the group's first figure that is neither is read. 0 read (id given); 1 the
// figure holds another kind; -1 no record, a failed check, a damaged area or no such element.
// On anything but 0 the current record and the id stay as they were.
int ReadSpUserArea(const platform::cad::Document& drawing, SpProperty& property, platform::cad::ElementNo element,
                   int kind, I4& id);

// ReadSpUserArea straight into a record of the kind's type, taken as default-built (every text
// empty): no property block, which holds a record of every kind, is made, and the empty texts
// that make up most of a record are passed over. The same answers; on failure the record is left
// default-built.
template <class R>
int ReadFreshSpUserArea(const platform::cad::Document& drawing, platform::cad::ElementNo element, int kind, I4& id,
                        R& record);

// A group head or a fill: it stands for its group, whose first other figure holds the record.
bool standsForGroup(platform::cad::ElementType type);

// The figure that holds the record an element stands for (itself, or for a group head or fill
// the group's first figure); 0 when there is none.
platform::cad::ElementNo recordFigure(const platform::cad::Document& drawing, platform::cad::ElementNo element);
// The same for an element the caller has looked up, giving the figure's element; none when there
// is no figure.
const platform::cad::Element* recordFigure(const platform::cad::Document& drawing, const platform::cad::Element& element);

template <class R>
int ReadFreshSpUserArea(const platform::cad::Document& drawing, platform::cad::ElementNo element, int kind, I4& id,
                        R& record) {
  const platform::cad::ElementNo figure = recordFigure(drawing, element);
  if (figure == 0) return -1;
  return decodeFreshSpRecord(std::span<const std::uint8_t>(drawing.userArea(figure).bytes()), kind, id, record);
}

}  // namespace planeditor::model::member
