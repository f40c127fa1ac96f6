/*
 * Builds and reads member group names of the form kind#id#code#symbol and looks up a member's
 * summary in the plan. getSpartInf reaches the group through an element or through kind and id;
 * summaryOfGroup then takes kind, id, code and symbol from the name and the layer from the group's
 * elements.
 */
#include "planeditor/model/members.h"

#include <charconv>

namespace planeditor::model {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

std::optional<int> wholeNumber(std::string_view s) {
  int v = 0;
  // from_chars skips no blanks and stops at the first character that does not fit, so the end test
  // refuses "3a"; a number too large for int is refused through ec.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Empty pieces are kept: "7#3#" gives "7", "3" and an empty third part.
std::vector<std::string> parts(const std::string& name) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto hash = name.find('#', start);
    out.push_back(name.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
    if (hash == std::string::npos) return out;
    start = hash + 1;
  }
}

std::optional<MemberSummary> summaryOfGroup(const Document& plan, const std::string& group) {
  const auto name = splitSpGroupName(group);
  if (!name) return std::nullopt;
  MemberSummary s;
  s.kind = name->kind;
  s.id = name->id;
  s.group = group;
  s.element = plan.groupElement(group);
  const auto p = parts(group);
  // Opening names have three parts, so their code and symbol stay empty.
  if (p.size() >= 4) {
    s.kindCode = p[2];
    s.symbol = p[3];
  }
  const auto elements = plan.groupElements(group);
  for (ElementNo no : elements) {
    const Element* e = plan.element(no);
    if (!e || e->type == ElementType::Group) continue;
    // The first figure's layer holds until a text is met, whose layer wins and ends the search.
    if (!s.layer || e->type == ElementType::Text) s.layer = e->layer;
    if (e->type == ElementType::Text) break;
  }
  return s;
}

}  // namespace

std::string spGroupName(int kind, int id, const std::string& kindCode, const std::string& symbol) {
  const std::string head = std::to_string(kind) + "#" + std::to_string(id) + "#";
  if (kind == member::kOpenWallSize) return head + "開口";
  if (member::isSlabOpening(kind)) return head;
  return head + kindCode + "#" + symbol;
}

std::optional<SpName> splitSpGroupName(const std::string& groupName) {
  const auto p = parts(groupName);
  if (p.size() < 2) return std::nullopt;
  const auto kind = wholeNumber(p[0]);
  const auto id = wholeNumber(p[1]);
  if (!kind || !id || !member::isSpKind(*kind)) return std::nullopt;
  return SpName{*kind, *id};
}

std::optional<MemberSummary> getSpartInf(const Document& plan, ElementNo element, int kind, int id) {
  // A given element takes precedence; kind and id are then ignored.
  if (element != 0) {
    const Element* e = plan.element(element);
    if (!e) return std::nullopt;
    const std::string& group = e->type == ElementType::Group ? e->heads : e->group;
    return summaryOfGroup(plan, group);
  }
  // The hash sign after the id keeps a search for 7#3 from matching 7#31.
  for (const std::string& group : plan.groupMatch(std::to_string(kind) + "#" + std::to_string(id) + "#*")) {
    auto s = summaryOfGroup(plan, group);
    if (s && s->kind == kind && s->id == id) return s;
  }
  return std::nullopt;
}

}  // namespace planeditor::model
