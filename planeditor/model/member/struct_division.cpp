/*
 * Reads and writes the division code (Kubun) in the records of a member group's figures. Both
 * directions go through withDivision, which loads the record of the group's first text into the
 * caller's scratch property and hands over its Kubun by reference. The scratch record is therefore
 * overwritten by each call, reads included.
 */
#include "planeditor/model/member/struct_division.h"

#include <vector>

#include "planeditor/model/member/user_area.h"

namespace planeditor::model::member {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

// The figure the member is read from: its group's first text.
ElementNo markText(const Document& d, const std::string& group) {
  for (const ElementNo no : d.groupElements(group))
    if (const Element* e = d.element(no); e && e->type == ElementType::Text) return no;
  return 0;
}

// Reads the record into the kind's current record and calls f with its division.
template <class F>
bool withDivision(const Document& d, SpProperty& scratch, ElementNo figure, int kind, I4& id, F&& f) {
  // The kind is checked first, then the figure, where 0 means the group has no text; a result of 0
  // from ReadSpUserArea is success.
  if (!hasStructDivision(kind) || figure == 0 || ReadSpUserArea(d, scratch, figure, kind, id) != 0) return false;
  bool done = false;
  withRecordType(kind, [&]<class R>(std::type_identity<R>) {
    // Decided at compile time for each record type: one without Kubun leaves done false, so the
    // call fails.
    if constexpr (requires(R r) { r.Kubun; }) {
      f(scratch.current<R>().Kubun);
      done = true;
    }
  });
  return done;
}

}  // namespace

bool hasStructDivision(int kind) { return kind >= kFoundation && kind <= kStairs; }

std::optional<std::string> ReadStructDivision(const Document& d, SpProperty& scratch, const std::string& group,
                                              int kind) {
  std::string out;
  I4 id = 0;
  if (!withDivision(d, scratch, markText(d, group), kind, id, [&](std::string& k) { out = k; })) return std::nullopt;
  return out;
}

bool WriteStructDivision(Document& d, SpProperty& scratch, const std::string& group, int kind,
                         const std::string& code) {
  // The figures that hold the member's own record (fills and heads stand for the group).
  std::vector<ElementNo> holders;
  for (const ElementNo no : d.groupElements(group)) {
    const Element* e = d.element(no);
    if (!e || e->type == ElementType::Group || e->type == ElementType::Fill) continue;
    I4 id = 0;
    // Each probe overwrites the scratch record, so the text's record has to be loaded after this
    // loop. The holders then all receive that record with the new code.
    if (ReadSpUserArea(d, scratch, no, kind, id) == 0) holders.push_back(no);
  }
  I4 id = 0;
  if (holders.empty() || !withDivision(d, scratch, markText(d, group), kind, id, [&](std::string& k) { k = code; }))
    return false;
  std::vector<std::pair<ElementNo, platform::cad::ByteArea>> before;
  for (const ElementNo no : holders) {
    // Saved before the write, so the failing figure is restored too: if the second of three fails,
    // the first two are put back and the third was never touched.
    before.emplace_back(no, d.userArea(no));
    if (!WriteSpUserArea(d, scratch, no, kind, id)) {
      for (const auto& [figure, area] : before) d.setUserArea(figure, area);
      return false;
    }
  }
  return true;
}

}  // namespace planeditor::model::member
