/*
 * Moves a member's record between the property block and the bytes kept on a figure. Both
 * directions pick the record type from the kind and leave the byte layout to the codec. Reading
 * first goes from a group head or fill to the figure that carries the record, while writing takes
 * the element as given.
 */
#include "planeditor/model/member/user_area.h"

#include "planeditor/model/member/record_codec.h"

namespace planeditor::model::member {

using platform::cad::ByteArea;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

bool standsForGroup(ElementType t) { return t == ElementType::Group || t == ElementType::Fill; }

ElementNo recordFigure(const Document& drawing, ElementNo element) {
  if (element == 0) return 0;
  const Element* e = drawing.element(element);
  if (!e) return 0;
  if (!standsForGroup(e->type)) return element;
  // The group the element belongs to comes first; heads is used only when it belongs to none.
  const std::string& group = !e->group.empty() ? e->group : e->heads;
  if (group.empty()) return 0;
  return drawing.firstGroupElement(group, [](ElementNo, const Element& f) { return !standsForGroup(f.type); });
}

const Element* recordFigure(const Document& drawing, const Element& element) {
  if (!standsForGroup(element.type)) return &element;
  const std::string& group = !element.group.empty() ? element.group : element.heads;
  if (group.empty()) return nullptr;
  const Element* figure = nullptr;
  // Returning true accepts the figure and ends the search, with the pointer already set; otherwise
  // it stays null.
  drawing.firstGroupElement(group, [&figure](ElementNo, const Element& f) {
    if (standsForGroup(f.type)) return false;
    figure = &f;
    return true;
  });
  return figure;
}

bool WriteSpUserArea(Document& drawing, const SpProperty& property, ElementNo element, int kind, I4 id) {
  if (element == 0 || !drawing.exists(element) || id == 0) return false;
  std::optional<std::vector<std::uint8_t>> bytes;
  if (!withRecordType(kind, [&]<class R>(std::type_identity<R>) {
        bytes = encodeSpRecord(kind, id, property.current<R>());
      }))
    return false;
  // Encoding is finished before the drawing is touched, so a refused record leaves the old area
  // whole.
  if (!bytes) return false;
  return drawing.setUserArea(element, ByteArea(std::move(*bytes)));
}

int ReadSpUserArea(const Document& drawing, SpProperty& property, ElementNo element, int kind, I4& id) {
  const ElementNo figure = recordFigure(drawing, element);
  if (figure == 0) return -1;
  const auto& bytes = drawing.userArea(figure).bytes();
  int result = -1;
  if (!withRecordType(kind, [&]<class R>(std::type_identity<R>) {
        result = decodeSpRecord(std::span<const std::uint8_t>(bytes), kind, id, property.current<R>());
      }))
    return -1;
  return result;
}

}  // namespace planeditor::model::member
