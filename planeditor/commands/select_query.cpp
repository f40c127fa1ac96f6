/*
 * Lets the user pick one of several candidates by clicking and hands the choice to the waiting
 * caller. selectQuery() builds the command on a PickResult of its own, fills it through
 * initializeElm or initializeGroup, and reads the result once runNested returns. Clicks in either
 * drawing go to step(), which moves the highlight on or takes the candidate shown. The current_
 * index runs one ahead of the highlight, and both highlightNext and step depend on that.
 */
#include "planeditor/commands/select_query.h"

#include <algorithm>
#include <memory>

#include "platform/text/width.h"

namespace planeditor::commands {

using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

// highlightNext writes this entry as a plain 31 when it shows the waiting candidates, so the two
// must change together.
constexpr int kBorrowedEntry = 31;
constexpr std::uint32_t kCyan = 0x00FFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
// The earthwork colour table's entries of the rubber band and the selected elements.
constexpr int kSoilRubberEntry = 10;
constexpr int kSoilSelectedEntry = 12;

bool equalNoCase(const std::string& a, const std::string& b) {
  return platform::text::asciiUpper(a) == platform::text::asciiUpper(b);
}

}  // namespace

SelectQueryCommand::SelectQueryCommand(CommandManager& manager, Document& plan, Document& target, bool reference,
                                       PickResult& result, PickLook look)
    : manager_(manager), plan_(plan), target_(target), reference_(reference), result_(result), look_(look) {
  manager_.setInputMode(kInputPoint);
  // Read before the entry is recoloured below, since the destructor restores the plan's colour
  // from this value.
  savedColor_ = plan_.paletteColor(kBorrowedEntry);
  if (look_ == PickLook::Plan) plan_.showPaletteColor(kBorrowedEntry, kCyan);
}

SelectQueryCommand::~SelectQueryCommand() {
  if (look_ == PickLook::Plan) plan_.showPaletteColor(kBorrowedEntry, savedColor_);
}

int SelectQueryCommand::candidateCount() const {
  return static_cast<int>(byGroup_ ? groups_.size() : elements_.size());
}

bool SelectQueryCommand::initializeElm(std::vector<ElementNo> elements) {
  // The selection is copied before highlightNext runs, which clears it in the Earthwork look.
  if (elements.empty()) elements = target_.selectElements();
  byGroup_ = false;
  groups_.clear();
  groupOf_.clear();
  elements_ = std::move(elements);
  current_ = 0;
  if (elements_.empty()) return false;
  highlightNext();
  return true;
}

bool SelectQueryCommand::initializeGroup(const std::vector<std::string>& groups) {
  byGroup_ = true;
  elements_.clear();
  groupOf_.clear();
  groups_ = groups;
  for (std::size_t g = 0; g < groups_.size(); ++g)
    for (ElementNo no : target_.groupElements(groups_[g])) {
      elements_.push_back(no);
      // Kept in step with elements_: two groups of 2 and 3 elements give 0, 0, 1, 1, 1.
      groupOf_.push_back(static_cast<int>(g));
    }
  current_ = 0;
  if (groups_.empty()) return false;
  highlightNext();
  return true;
}

// Shows all candidates anew on each step, so the one highlighted before falls back to the weaker
// look without being tracked.
void SelectQueryCommand::highlightNext() {
  const bool soil = look_ == PickLook::Earthwork;
  // The borrowed entry is always the plan's (or earthwork's) one: reference candidates are shown
  // in entries of their own, so the reference drawing's table is never touched.
  if (soil) target_.clearSelect();
  else plan_.showPaletteColor(kBorrowedEntry, kGreen);
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const auto* e = target_.element(elements_[i]);
    if (!e || e->type == ElementType::Fill) continue;
    const bool isCurrent = (byGroup_ ? groupOf_[i] : static_cast<int>(i)) == current_;
    if (soil)
      target_.dispElement(elements_[i], isCurrent ? kSoilSelectedEntry : kSoilRubberEntry, 0, isCurrent ? 3 : -1);
    else if (isCurrent)
      target_.dispElement(elements_[i], reference_ ? 9 : 15, 0, 2);
    else
      target_.dispElement(elements_[i], reference_ ? 13 : 31, 0, -1);
  }
  if (++current_ >= candidateCount()) current_ = 0;
  manager_.redrawDrawing(reference_);
}

// Passes over fills just as highlightNext does, so the elements it restyled get their own look
// back; -1 stands for the element's own value.
void SelectQueryCommand::restoreDisplay() {
  for (ElementNo no : elements_) {
    const auto* e = target_.element(no);
    if (e && e->type != ElementType::Fill) target_.dispElement(no, -1, -1, -1);
  }
}

bool SelectQueryCommand::execute() {
  if (reference_)
    manager_.setGuide2(kPickGuide);
  else
    manager_.setGuide(kPickGuide);
  return false;
}

bool SelectQueryCommand::step(short button) {
  if (button == 1) {
    if (candidateCount() > 0) highlightNext();
    return false;
  }
  if (button != 2 || candidateCount() == 0) return false;
  // current_ already names the next candidate. With three candidates, the first highlight leaves
  // it at 1, so 0 is taken; after two left clicks it has wrapped to 0, so 2 is taken.
  const int taken = current_ == 0 ? candidateCount() - 1 : current_ - 1;
  if (byGroup_)
    result_.group = groups_[taken];
  else
    result_.element = elements_[taken];
  restoreDisplay();
  return true;
}

bool SelectQueryCommand::onClick(short button, double, double, const std::string&) { return step(button); }
bool SelectQueryCommand::onReferenceClick(short button, double, double) { return step(button); }

bool SelectQueryCommand::onCancel() {
  result_ = PickResult{};
  restoreDisplay();
  return true;
}

ElementNo selectQuery(CommandManager& manager, Document& plan, Document& reference, PickMode mode,
                      const std::vector<ElementNo>& elements, PickLook look) {
  PickResult result;
  Document& target = mode == PickMode::ReferenceElements ? reference : plan;
  if (mode == PickMode::Groups) {
    if (elements.empty()) return 0;
    std::vector<std::string> names;
    for (ElementNo no : elements) {
      const auto* e = plan.element(no);
      // An element that cannot be found still adds an empty name, because names[i] must belong to
      // elements[i] in the search below.
      names.push_back(e ? e->group : std::string());
    }
    auto pick = std::make_shared<SelectQueryCommand>(manager, plan, target, false, result, look);
    pick->initializeGroup(names);
    manager.runNested(pick);
    pick.reset();
    if (result.group.empty()) return 0;
    for (std::size_t i = 0; i < elements.size(); ++i)
      if (equalNoCase(names[i], result.group)) return elements[i];
    return 0;
  }
  // Reference candidates get the Plan look whatever the caller asked for: highlightNext tests for
  // Earthwork first and would not reach the reference entries 9 and 13.
  auto pick = std::make_shared<SelectQueryCommand>(manager, plan, target, mode == PickMode::ReferenceElements, result,
                                                   mode == PickMode::ReferenceElements ? PickLook::Plan : look);
  pick->initializeElm(elements);
  manager.runNested(pick);
  return result.element;
}

}  // namespace planeditor::commands
