/*
 * Holds a drawing in memory and answers look-ups on it. Journaled edits go through insertNew,
 * remove, editElement, editHeader or setLayerInfo, which note the old state in the open undo step
 * or batch before they change anything; revert plays those notes back from the newest. Layer lists
 * follow an edit at once, while the spatial index and the group tables only queue the changed
 * numbers and catch up in refreshIndex and refreshGroups at the next look-up. editSerial_ and the
 * change log let a reader fetch what changed since it last looked, and revision_ rises once for a
 * whole batch of journaled edits. Display-only settings such as showPaletteColor and dispElement
 * raise revision_ but write no journal.
 */
#include "platform/cad/document.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace platform::cad {

namespace {

// userArea returns a reference, so the answer for an unknown number must be an object that
// outlives the call.
const ByteArea kEmptyArea;

}  // namespace

std::array<std::uint32_t, kPaletteSize> defaultPalette() {
  // 0 background, 1-7 the primary colours and white, then greys and softer tones.
  return {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
          0x808080, 0xC0C0C0, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0xFF8000,
          0x008080, 0xFF8080, 0x80FF80, 0x8080FF, 0xFFFF80, 0xFF80FF, 0x80FFFF, 0x404040,
          0xA0522D, 0x2E8B57, 0x4682B4, 0xDAA520, 0x9370DB, 0x20B2AA, 0xF0E68C, 0x000000};
}

bool matchesPattern(std::string_view text, std::string_view pattern) {
  // Iterative glob with back-tracking to the last "*".
  std::size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++t, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for nothing; mark remembers where in the text its run began, so the
      // run can be lengthened later.
      star = p++, mark = t;
    } else if (star != std::string_view::npos) {
      // Lengthens the last star's run by one character and retries. With "abcb" against "a*b", the
      // first b matches but c is left over, so the run grows to "b", then "bc", and the last b
      // completes the match.
      p = star + 1, t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Only stars may be left over once the text is used up, so an empty pattern matches nothing but
  // an empty text.
  return p == pattern.size();
}

Document::Document() { header_.palette = defaultPalette(); }

// --- Journal -------------------------------------------------------------------------------------

std::vector<Document::Change>* Document::log() {
  // An open step takes precedence, also inside a batch. batchLog_ serves only a batch running
  // without a step, and with neither the result is null: the change still happens, but there is
  // nothing to revert it from.
  if (!steps_.empty()) return &steps_.back().changes;
  if (!batches_.empty()) return &batchLog_;
  return nullptr;
}

// Three journaled edits in one batch raise editSerial_ three times but revision_ once, when
// endBatch closes the outermost batch.
void Document::touched() {
  ++editSerial_;
  if (batches_.empty())
    ++revision_;
  else
    changedInBatch_ = true;
}

namespace {

// Sorts the list and drops its repeats.
void settle(std::vector<ElementNo>& numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

}  // namespace

// One counter for the whole process, so two documents never get the same value; the first one
// handed out is 1. The atomic lets documents be created on several threads.
std::uint64_t Document::Identity::next() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Number 0 stands for the header, and insertNew returns it only for a refusal. Several entries can
// share one serial, as revert logs many changes before its single touched().
void Document::logChange(ElementNo no) {
  // Logged before the change's touched(): it is known by the serial that gives it.
  constexpr std::size_t kMostKept = 1 << 16;
  // At 65536 entries the older 32768 go. changeLogFrom_ becomes the serial of the last one
  // dropped: a reader already at that serial needs only later entries, so it can still be
  // answered, while an older one is refused by changesSince.
  if (changeLog_.size() >= kMostKept) {
    const std::size_t dropped = kMostKept / 2;
    changeLogFrom_ = changeLog_[dropped - 1].first;
    changeLog_.erase(changeLog_.begin(), changeLog_.begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  changeLog_.emplace_back(editSerial_ + 1, no);
}

// False means the log cannot tell, because the serial is older than the log reaches or ahead of
// this document; the reader then has to take everything as changed. The numbers come in order of
// change, may repeat, and may include 0 for the header.
bool Document::changesSince(std::uint64_t since, std::vector<ElementNo>& numbers) const {
  numbers.clear();
  if (since < changeLogFrom_ || since > editSerial_) return false;
  // Serials never fall along the log, so a binary search works. With entries at 5, 7, 7 and 9 and
  // since 7, only the entry at 9 is returned.
  auto it = std::upper_bound(changeLog_.begin(), changeLog_.end(), since,
                             [](std::uint64_t s, const std::pair<std::uint64_t, ElementNo>& c) { return s < c.first; });
  for (; it != changeLog_.end(); ++it) numbers.push_back(it->second);
  return true;
}

void Document::markChanged(ElementNo no) {
  logChange(no);
  // Edits of the same few elements between two look-ups must not pile up: the lists are
  // settled whenever they have grown four times since they last were.
  for (auto [list, limit] : {std::pair{&unindexed_, &unindexedLimit_}, std::pair{&ungrouped_, &ungroupedLimit_}}) {
    list->push_back(no);
    if (list->size() < *limit) continue;
    // Ten distinct numbers left after settling set the next limit to 40 plus kSettleFloor, so the
    // sorting cost stays small against the number of edits.
    settle(*list);
    *limit = 4 * list->size() + kSettleFloor;
  }
}

// Must run before the map is changed, since it copies the element as it stands. An element not
// there yet is kept as nullopt, which tells revert to erase it.
void Document::recordElement(ElementNo no) {
  markChanged(no);
  if (auto* changes = log()) {
    const auto it = elements_.find(no);
    changes->push_back(ElementChange{no, it == elements_.end() ? std::nullopt : std::optional(it->second)});
    ++journalSerial_;
  }
  touched();
}

// Keeps a copy of the whole header, so it too must run before the header is assigned.
void Document::recordHeader() {
  logChange(0);
  if (auto* changes = log()) {
    changes->emplace_back(std::in_place_type<HeaderChange>, HeaderChange{std::make_shared<const DocumentHeader>(header_)});
    ++journalSerial_;
  }
  touched();
}

// Goes from the newest change to the oldest, because one element may have been changed several
// times and its earliest noted state has to be the one that remains. downTo is the number of
// changes to leave in the list.
void Document::revert(std::vector<Change>& changes, std::size_t downTo) {
  while (changes.size() > downTo) {
    Change& c = changes.back();
    if (auto* ec = std::get_if<ElementChange>(&c)) {
      markChanged(ec->no);
      const auto it = elements_.find(ec->no);
      // The layer lists are moved first: refile needs the layer the element has now and the one it
      // goes back to, and the next lines overwrite the one and move from the other.
      refile(ec->no, it == elements_.end() ? nullptr : &it->second, ec->before ? &*ec->before : nullptr);
      if (ec->before)
        elements_[ec->no] = std::move(*ec->before);
      else
        elements_.erase(ec->no);
      // The element leaves the selection even when it continues to exist in its earlier state.
      std::erase(selection_, ec->no);
    } else if (auto* lc = std::get_if<LayerChange>(&c)) {
      logChange(0);  // a layer shown or hidden changes the whole picture, as any header change
      header_.layers[static_cast<std::size_t>(lc->number)] = std::move(lc->before);
      header_.currentLayer = lc->currentBefore;
    } else {
      logChange(0);
      header_ = *std::get<HeaderChange>(c).before;
    }
    changes.pop_back();
  }
  touched();
}

// Refused inside a batch, whose start is a position in the current step's changes. An empty last
// step is reused, so repeated calls do not pile up empty steps.
void Document::setUndoPoint() {
  if (!batches_.empty()) return;
  if (!steps_.empty() && steps_.back().changes.empty())
    steps_.back().marks.clear();
  else
    steps_.emplace_back();
}

// Steps without changes do not count, as undo skips over them. An open batch is not looked at
// here, though undo refuses while one is open.
bool Document::canUndo() const {
  return std::any_of(steps_.begin(), steps_.end(), [](const Step& s) { return !s.changes.empty(); });
}

bool Document::undo() {
  // Open batches hold positions in the last step's changes; taking that step away would leave them
  // pointing at nothing.
  if (!batches_.empty()) return false;
  while (!steps_.empty() && steps_.back().changes.empty()) steps_.pop_back();
  if (steps_.empty()) return false;
  revert(steps_.back().changes, 0);
  steps_.pop_back();
  // A fresh step keeps log() non-null, so edits made right after the undo can be undone in turn.
  steps_.emplace_back();
  return true;
}

void Document::clearUndo() {
  steps_.clear();
  batchLog_.clear();
  // Open batches stay open, but their starts pointed into lists that are now empty. From here
  // endBatch(false) takes back only what is changed after this call.
  for (std::size_t& b : batches_) b = 0;
}

bool Document::changedSinceUndoPoint() const { return !steps_.empty() && !steps_.back().changes.empty(); }

void Document::beginCmd() {
  if (steps_.empty()) setUndoPoint();
  if (steps_.empty()) return;  // inside a batch without a step
  // The mark is the count of changes so far, which undoToMark later hands to revert as the point
  // to stop at.
  steps_.back().marks.push_back(steps_.back().changes.size());
}

// The mark is not taken off, so a second call returns to the same place.
bool Document::undoToMark() {
  if (steps_.empty() || steps_.back().marks.empty()) return false;
  Step& s = steps_.back();
  // A batch opened after the mark must not be undone from below its start: with the mark at 3 and
  // the batch starting at 5 the call is refused, with both at 3 it goes ahead.
  if (!batches_.empty() && batches_.back() > s.marks.back()) return false;
  revert(s.changes, s.marks.back());
  return true;
}

void Document::beginBatch() {
  auto* changes = log();
  if (batches_.empty()) changedInBatch_ = false;
  // Each nested batch keeps its own start in the shared list, so an inner one can be thrown away
  // without touching what the outer one did before it.
  batches_.push_back(changes ? changes->size() : 0);
  if (!changes) batchLog_.clear();
}

void Document::endBatch(bool keep) {
  if (batches_.empty()) return;
  const std::size_t start = batches_.back();
  // Reverts while the batch is still on the stack: log() may depend on it to find batchLog_, and
  // touched() then leaves revision_ to the closing below. The min covers a list that has become
  // shorter than the batch's start.
  if (!keep)
    if (auto* changes = log()) revert(*changes, std::min(start, changes->size()));
  batches_.pop_back();
  if (batches_.empty()) {
    // The changes serve only until the outermost batch closes: the room of a large one (a
    // storey's excavation parts, over a hundred megabytes) is given back, not held for good.
    constexpr std::size_t kRoomKept = 1024;
    batchLog_.clear();
    if (batchLog_.capacity() > kRoomKept) std::vector<Change>().swap(batchLog_);
    // A batch thrown away raises the revision as well, since revert calls touched().
    if (changedInBatch_) ++revision_;
    changedInBatch_ = false;
  }
}

// --- Elements --------------------------------------------------------------------------------------

ElementNo Document::insertNew(Element e) {
  // Returns 0 and uses up no number for an unknown type or a layer out of range. The number and z
  // the caller put into e are overwritten.
  if (!isElementType(static_cast<int>(e.type))) return 0;
  if (e.layer < 0 || e.layer >= kLayerCount) return 0;
  // Undo does not lower nextNo_, so the number of an undone element is not given out again while
  // this drawing stays loaded. It also makes the new number the highest in the map, which the hint
  // at end() below relies on for speed.
  e.no = nextNo_++;
  e.z = ++frontZ_;
  // Called before the element is in the map, so the journal notes it as absent and undo removes
  // it.
  recordElement(e.no);
  const ElementNo no = e.no;
  refile(no, nullptr, &e);
  elements_.emplace_hint(elements_.end(), no, std::move(e));
  return no;
}

namespace {

// Leaves number and z for insertNew to fill in.
Element fresh(ElementType type, const Attributes& attr, int layer, const std::string& group) {
  Element e;
  e.type = type;
  e.attr = attr;
  e.layer = layer;
  e.group = group;
  return e;
}

}  // namespace

ElementNo Document::addPoint(Point p) {
  Element e = fresh(ElementType::Point, attr_, header_.currentLayer, currentGroup_);
  e.points = {p};
  return insertNew(std::move(e));
}

ElementNo Document::addLine(Point a, Point b) {
  Element e = fresh(ElementType::Line, attr_, header_.currentLayer, currentGroup_);
  e.points = {a, b};
  return insertNew(std::move(e));
}

ElementNo Document::addCircle(Point centre, double radius) {
  // Written as a negation so that NaN is refused along with zero and negative radii.
  if (!(radius > 0)) return 0;
  Element e = fresh(ElementType::Circle, attr_, header_.currentLayer, currentGroup_);
  e.points = {centre};
  e.radius = radius;
  return insertNew(std::move(e));
}

ElementNo Document::addArc(Point centre, double radius, double startAngle, double endAngle) {
  if (!(radius > 0)) return 0;
  Element e = fresh(ElementType::Arc, attr_, header_.currentLayer, currentGroup_);
  e.points = {centre};
  e.radius = radius;
  e.startAngle = startAngle;
  e.endAngle = endAngle;
  return insertNew(std::move(e));
}

ElementNo Document::addPoly(std::vector<Point> points, bool closed) {
  if (points.size() < 2) return 0;
  Element e = fresh(ElementType::Polygon, attr_, header_.currentLayer, currentGroup_);
  e.points = std::move(points);
  e.closed = closed;
  return insertNew(std::move(e));
}

ElementNo Document::addFill(std::vector<Point> points, int color) {
  if (points.size() < 3 || color < 0 || color >= kPaletteSize) return 0;
  Element e = fresh(ElementType::Fill, attr_, header_.currentLayer, currentGroup_);
  // A palette fill keeps its colour index in the line colour, which is also what the Colors mask
  // compares for fills.
  e.attr.lineColor = static_cast<std::int16_t>(color);
  e.points = std::move(points);
  e.closed = true;
  return insertNew(std::move(e));
}

ElementNo Document::addFillRgb(std::vector<Point> points, std::uint32_t rgb) {
  if (points.size() < 3 || rgb > 0xFFFFFF) return 0;
  Element e = fresh(ElementType::Fill, attr_, header_.currentLayer, currentGroup_);
  // The fill carries its own colour here, while its line colour stays that of the current
  // attributes.
  e.fillRgb = static_cast<std::int32_t>(rgb);
  e.points = std::move(points);
  e.closed = true;
  return insertNew(std::move(e));
}

ElementNo Document::addText(Point position, std::string text) {
  Element e = fresh(ElementType::Text, attr_, header_.currentLayer, currentGroup_);
  e.points = {position};
  e.text = std::move(text);
  return insertNew(std::move(e));
}

ElementNo Document::addDimension(Point a, Point b, Point onLine) {
  Element e = fresh(ElementType::Dimension, attr_, header_.currentLayer, currentGroup_);
  e.points = {a, b, onLine};
  return insertNew(std::move(e));
}

ElementNo Document::addGroupHead(const std::string& name) {
  // A group name has one head: groupElement brings the group tables up to date and finds an
  // existing one. The head's own name goes into heads, while group may make it a member of another
  // group.
  if (name.empty() || groupElement(name) != 0) return 0;
  Element e = fresh(ElementType::Group, attr_, header_.currentLayer, currentGroup_);
  e.heads = name;
  return insertNew(std::move(e));
}

ElementNo Document::addElement(Element e) {
  // The same rule as in addGroupHead, for elements built by the caller. Point counts and radius
  // are not checked here.
  if (e.type == ElementType::Group && (e.heads.empty() || groupElement(e.heads) != 0)) return 0;
  return insertNew(std::move(e));
}

const Element* Document::element(ElementNo no) const {
  const auto it = elements_.find(no);
  return it == elements_.end() ? nullptr : &it->second;
}

// Writing through this pointer skips the journal, the change log and the layer lists; editElement
// does those steps itself before it assigns.
Element* Document::mutableElement(ElementNo no) {
  const auto it = elements_.find(no);
  return it == elements_.end() ? nullptr : &it->second;
}

// Returns how many elements were really deleted. Unknown numbers are skipped, and so is a repeat,
// since its element is gone by then.
int Document::remove(const std::vector<ElementNo>& numbers) {
  int n = 0;
  // Numbers that rise are mostly found a step or two after the last one deleted: looked for
  // from there first, from the root only when not near.
  auto next = elements_.end();
  ElementNo last = 0;
  // The same for the element's place in its layer's list: the one after the last taken out.
  int hintLayer = -1;
  Members::iterator member;
  // The nodes a few deletions on asked for while these are taken out (see prefetchNodeAhead).
  constexpr std::size_t kAhead = 16;
  const std::size_t elementBlock = elements_.get_allocator().blockSize();
  const std::size_t memberBlock = layerMembers_[0].get_allocator().blockSize();
  for (ElementNo no : numbers) {
    auto it = elements_.end();
    // After deleting 10 with 11, 12 and 14 following, a request for 14 is met by two steps from
    // 11. When four steps do not reach the number, or next has run past it, find decides, so
    // unsorted input only costs time.
    if (next != elements_.end() && no > last) {
      for (int step = 0; step < 4 && next != elements_.end() && next->first < no; ++step) ++next;
      it = next != elements_.end() && next->first == no ? next : elements_.find(no);
    } else {
      it = elements_.find(no);
    }
    last = no;
    if (it == elements_.end()) continue;
    prefetchNodeAhead<true>(&it->second, elementBlock, kAhead);
    // hintLayer is tested first because member has no valid value until a first member was erased
    // from a list.
    if (hintLayer >= 0 && member != layerMembers_[static_cast<std::size_t>(hintLayer)].end())
      prefetchNodeAhead<true>(&*member, memberBlock, kAhead);
    // Has to come before the erase, as the journal copies the element from the map.
    recordElement(no);
    if (const int layer = it->second.layer; layer >= 0 && layer < kLayerCount) {
      auto& members = layerMembers_[static_cast<std::size_t>(layer)];
      // The hint counts only if it belongs to this layer's list and names this very number;
      // otherwise the list is searched.
      auto at = layer == hintLayer && member != members.end() && *member == no ? member : members.find(no);
      if (at != members.end()) member = members.erase(at), hintLayer = layer;
    }
    next = elements_.erase(it);
    // Neither the look nor the selection is journaled, so undoing the deletion brings the element
    // back without them.
    looks_.erase(no);
    std::erase(selection_, no);
    ++n;
  }
  return n;
}

std::vector<ElementNo> Document::elements() const {
  std::vector<ElementNo> out;
  out.reserve(elements_.size());
  for (const auto& [no, e] : elements_) out.push_back(no);
  return out;
}

// Runs f on a copy, so a false from f leaves document and journal as they were. An edit that
// changes nothing returns true without an undo entry or a new revision. Unknown numbers give
// false.
template <class F>
bool Document::editElement(ElementNo no, F&& f) {
  Element* e = mutableElement(no);
  if (!e) return false;
  Element copy = *e;
  if (!f(copy)) return false;
  if (copy == *e) return true;
  recordElement(no);
  Element* target = mutableElement(no);
  // Before the assignment, while target still has the old layer.
  refile(no, target, &copy);
  *target = std::move(copy);
  return true;
}

// The same pattern as editElement. The header is copied to compare and, while a step or batch is
// open, once more for the journal, so each call costs in proportion to the whole header.
template <class F>
bool Document::editHeader(F&& f) {
  DocumentHeader copy = header_;
  if (!f(copy)) return false;
  if (copy == header_) return true;
  recordHeader();
  header_ = std::move(copy);
  return true;
}

bool Document::setVisible(ElementNo no, bool visible) {
  return editElement(no, [&](Element& e) { return e.visible = visible, true; });
}

bool Document::setTag(ElementNo no, std::int32_t tag) {
  return editElement(no, [&](Element& e) { return e.tag = tag, true; });
}

bool Document::setLayer(ElementNo no, int layer) {
  if (layer < 0 || layer >= kLayerCount) return false;
  return editElement(no, [&](Element& e) { return e.layer = layer, true; });
}

bool Document::setAttributes(ElementNo no, const Attributes& attr) {
  return editElement(no, [&](Element& e) { return e.attr = attr, true; });
}

bool Document::setGroup(ElementNo no, const std::string& group) {
  return editElement(no, [&](Element& e) {
    if (!group.empty() && group == e.heads) return false;  // a group cannot hold its own head
    e.group = group;
    return true;
  });
}

bool Document::setPoints(ElementNo no, std::vector<Point> points) {
  return editElement(no, [&](Element& e) {
    // Only polygons and fills may change their number of points. A line has to be given two again
    // and a dimension three; an empty list is refused for any type.
    if (points.size() != e.points.size() && e.type != ElementType::Polygon && e.type != ElementType::Fill)
      return false;
    e.points = std::move(points);
    return !e.points.empty();
  });
}

bool Document::setText(ElementNo no, std::string text) {
  return editElement(no, [&](Element& e) {
    if (e.type != ElementType::Text) return false;
    e.text = std::move(text);
    return true;
  });
}

// 1 brings to the front, 2 sends to the back. Only this element's z changes: with frontZ_ at 7 and
// backZ_ at -2 it becomes 8 or -3, beyond the others.
bool Document::zOrder(ElementNo no, int where) {
  if (where != 1 && where != 2) return false;
  return editElement(no, [&](Element& e) {
    e.z = where == 1 ? ++frontZ_ : --backZ_;
    return true;
  });
}

// Returns how many elements were moved or made, with their numbers left in updated_. A zero or
// non-finite scale, or a non-finite angle, changes nothing and leaves updated_ empty.
int Document::editMove(const std::vector<ElementNo>& numbers, Point base, double angle, double scale, bool mirror,
                       bool copy, Point destination) {
  updated_.clear();
  if (!(scale != 0) || !std::isfinite(scale) || !std::isfinite(angle)) return 0;
  for (ElementNo no : numbers) {
    const Element* e = element(no);
    if (!e) continue;
    Element moved = *e;
    geom::transformElement(moved, base, angle, scale, mirror, destination);
    if (copy) {
      // A head cannot be copied under its own name: copies of heads are left out.
      if (moved.type == ElementType::Group) continue;
      // Without a current group the copy stays in the group of its source. It keeps the source's
      // layer in either case, not the current one.
      if (!currentGroup_.empty()) moved.group = currentGroup_;
      const ElementNo made = insertNew(std::move(moved));
      if (made) updated_.push_back(made);
    } else if (editElement(no, [&](Element& target) { return target = std::move(moved), true; })) {
      updated_.push_back(no);
    }
  }
  return static_cast<int>(updated_.size());
}

// The sources stay as they are; each offset becomes a new element. Unknown numbers and elements
// for which geom::offsetElement has no result are left out of the count.
int Document::editOffset(const std::vector<ElementNo>& numbers, double distance) {
  updated_.clear();
  for (ElementNo no : numbers) {
    const Element* e = element(no);
    if (!e) continue;
    auto copy = geom::offsetElement(*e, distance);
    if (!copy) continue;
    if (!currentGroup_.empty()) copy->group = currentGroup_;
    if (const ElementNo made = insertNew(std::move(*copy))) updated_.push_back(made);
  }
  return static_cast<int>(updated_.size());
}

namespace {

std::vector<const Element*> elementsOf(const Document& d, const std::vector<ElementNo>& numbers) {
  std::vector<const Element*> out;
  // An unknown number gives a null entry rather than a shorter list, so geom::loopOutline receives
  // the null.
  for (ElementNo no : numbers) out.push_back(d.element(no));
  return out;
}

}  // namespace

// Returns 0 when the elements form no outline. The fill has its own points, so later edits of the
// source elements do not move it.
ElementNo Document::fillElements(const std::vector<ElementNo>& numbers, int color, double tolerance) {
  const auto outline = geom::loopOutline(elementsOf(*this, numbers), tolerance);
  return outline ? addFill(*outline, color) : 0;
}

ElementNo Document::fillElementsRgb(const std::vector<ElementNo>& numbers, std::uint32_t rgb, double tolerance) {
  const auto outline = geom::loopOutline(elementsOf(*this, numbers), tolerance);
  return outline ? addFillRgb(*outline, rgb) : 0;
}

bool Document::pointInElements(const std::vector<ElementNo>& numbers, Point p, double tolerance) const {
  const auto outline = outlineOf(numbers, tolerance);
  return outline && geom::pointInPoly(p, *outline);
}

std::optional<std::vector<Point>> Document::outlineOf(const std::vector<ElementNo>& numbers, double tolerance) const {
  return geom::loopOutline(elementsOf(*this, numbers), tolerance);
}

std::vector<const Element*> Document::drawOrderElements() const {
  std::vector<const Element*> all;
  all.reserve(elements_.size());
  for (const auto& [no, e] : elements_) all.push_back(&e);
  // The stable sort leaves elements of equal z in rising number, the order of the map, so the
  // picture does not depend on how the sort works. The pointers hold only until an element is
  // deleted or the map is replaced.
  std::stable_sort(all.begin(), all.end(), [](const Element* a, const Element* b) { return a->z < b->z; });
  return all;
}

std::vector<ElementNo> Document::drawOrder() const {
  const std::vector<const Element*> all = drawOrderElements();
  std::vector<ElementNo> out;
  out.reserve(all.size());
  for (const Element* e : all) out.push_back(e->no);
  return out;
}

std::vector<ElementNo> Document::tagElements(std::int32_t tag) const {
  std::vector<ElementNo> out;
  for (const auto& [no, e] : elements_)
    if (e.tag == tag) out.push_back(no);
  return out;
}

// --- User areas ------------------------------------------------------------------------------------

bool Document::setUserI2(ElementNo no, int offset, std::int16_t v) {
  // The setters below work on editElement's copy, so an offset or value the ByteArea refuses
  // leaves the element and the undo journal untouched.
  return editElement(no, [&](Element& e) { return e.userArea.setI2(offset, v); });
}
bool Document::setUserI4(ElementNo no, int offset, std::int32_t v) {
  return editElement(no, [&](Element& e) { return e.userArea.setI4(offset, v); });
}
bool Document::setUserR8(ElementNo no, int offset, double v) {
  return editElement(no, [&](Element& e) { return e.userArea.setR8(offset, v); });
}
bool Document::setUserText(ElementNo no, int offset, std::string_view utf8) {
  return editElement(no, [&](Element& e) { return e.userArea.setText(offset, utf8); });
}
bool Document::setUserArea(ElementNo no, ByteArea area) {
  return editElement(no, [&](Element& e) { return e.userArea = std::move(area), true; });
}

const ByteArea& Document::userArea(ElementNo no) const {
  const Element* e = element(no);
  return e ? e->userArea : kEmptyArea;
}

// The document area is part of the header, so even a two-byte write is journaled as a whole header
// and reported to changesSince as number 0.
bool Document::setDocumentI2(int offset, std::int16_t v) {
  return editHeader([&](DocumentHeader& h) { return h.area.setI2(offset, v); });
}
bool Document::setDocumentI4(int offset, std::int32_t v) {
  return editHeader([&](DocumentHeader& h) { return h.area.setI4(offset, v); });
}
bool Document::setDocumentR8(int offset, double v) {
  return editHeader([&](DocumentHeader& h) { return h.area.setR8(offset, v); });
}
bool Document::setDocumentText(int offset, std::string_view utf8) {
  return editHeader([&](DocumentHeader& h) { return h.area.setText(offset, utf8); });
}
bool Document::resizeDocumentArea(std::size_t size) {
  return editHeader([&](DocumentHeader& h) { return h.area.resize(size); });
}
void Document::clearDocumentArea() {
  editHeader([](DocumentHeader& h) { return h.area.clear(), true; });
}
bool Document::setDocumentArea(ByteArea area) {
  // Opening a file refuses an area over this size, so a larger one could be saved but not read
  // back.
  if (area.size() > ByteArea::kMaxSize) return false;
  return editHeader([&](DocumentHeader& h) { return h.area = std::move(area), true; });
}

// --- Groups ------------------------------------------------------------------------------------------

void Document::refreshGroups() const {
  // A number edited many times since the last look-up is refiled only once. The method is const
  // yet changes the tables, so look-ups from several threads need a lock around them.
  settle(ungrouped_);
  for (ElementNo no : ungrouped_) {
    // The element may have been changed or deleted since it was filed, so its old names come from
    // filedUnder_. Moving element 8 from group "A" to "B" takes it out of "A" by that note and
    // then files it under "B".
    if (const auto it = filedUnder_.find(no); it != filedUnder_.end()) {
      for (const auto& [name, head] : {std::pair{&it->second.first, false}, std::pair{&it->second.second, true}}) {
        if (name->empty()) continue;
        const auto g = groups_.find(*name);
        if (g == groups_.end()) continue;
        (head ? g->second.heads : g->second.members).erase(no);
        if (head) headNames_.erase({*name, no});
        // A group exists only while it has a member or a head.
        if (g->second.heads.empty() && g->second.members.empty()) groups_.erase(g);
      }
      // Erased last, because name points into this entry during the loop above.
      filedUnder_.erase(it);
    }
    const Element* e = element(no);
    if (!e || (e->group.empty() && e->heads.empty())) continue;
    if (!e->group.empty()) groups_[e->group].members.insert(no);
    if (e->type == ElementType::Group && !e->heads.empty()) {
      groups_[e->heads].heads.insert(no);
      headNames_.emplace(e->heads, no);
    }
    filedUnder_[no] = {e->group, e->type == ElementType::Group ? e->heads : std::string()};
  }
  ungrouped_.clear();
}

std::vector<ElementNo> Document::groupElements(const std::string& nameOrPattern) const {
  std::vector<ElementNo> out;
  if (nameOrPattern.empty()) return out;
  // Only a star at the end has a meaning here: "A*" finds the groups "A" and "AB", while a "?" or
  // an inner star is taken literally. Exact names use the group tables; a prefix walks the whole
  // element map.
  const bool prefix = nameOrPattern.back() == '*';
  if (!prefix) {
    refreshGroups();
    const auto g = groups_.find(nameOrPattern);
    if (g != groups_.end()) out.assign(g->second.members.begin(), g->second.members.end());
    return out;
  }
  const std::string_view stem(nameOrPattern.data(), nameOrPattern.size() - (prefix ? 1 : 0));
  for (const auto& [no, e] : elements_) {
    // "*" leaves an empty stem that any name starts with, so elements without a group have to be
    // skipped explicitly.
    if (e.group.empty()) continue;
    if (prefix ? std::string_view(e.group).starts_with(stem) : e.group == nameOrPattern) out.push_back(no);
  }
  return out;
}

ElementNo Document::groupElement(const std::string& name) const {
  if (name.empty()) return 0;
  refreshGroups();
  const auto g = groups_.find(name);
  return g == groups_.end() || g->second.heads.empty() ? 0 : *g->second.heads.begin();
}

ElementNo Document::firstGroupElement(const std::string& name,
                                      const std::function<bool(ElementNo, const Element&)>& test) const {
  if (name.empty()) return 0;
  refreshGroups();
  const auto g = groups_.find(name);
  if (g == groups_.end()) return 0;
  // Edits made by test only queue numbers, but a group look-up after such an edit would run
  // refreshGroups and could change the set being walked here. An empty test accepts the first
  // member.
  for (const ElementNo no : g->second.members) {
    if (!test) return no;
    if (const auto e = elements_.find(no); e != elements_.end() && test(no, e->second)) return no;
  }
  return 0;
}

std::vector<ElementNo> Document::groupHeads(std::string_view prefix) const {
  refreshGroups();
  std::vector<ElementNo> out;
  // headNames_ is ordered by name, so the names sharing a prefix lie side by side: for "A" among
  // "A", "AB", "B" the walk stops at "B". An empty prefix gives the heads of all groups.
  for (auto it = headNames_.lower_bound(prefix); it != headNames_.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->second);
  // The walk yields them by name; callers get them in rising number.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Document::groupMatch(const std::string& pattern) const {
  std::vector<std::string> out;
  // Unlike groupElements, the whole glob applies here, and it is matched against the names heads
  // carry, so a group that has members but no head is not found.
  for (const auto& [no, e] : elements_)
    if (e.type == ElementType::Group && matchesPattern(e.heads, pattern)) out.push_back(e.heads);
  return out;
}

// --- Layers --------------------------------------------------------------------------------------------

std::optional<LayerInfo> Document::layerInfo(int number) const {
  if (number < 0 || number >= kLayerCount) return std::nullopt;
  const Layer& l = header_.layers[number];
  return LayerInfo{number, l.name, number == header_.currentLayer, l.visible, l.usable};
}

std::optional<LayerInfo> Document::layerInfo(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  // When several layers share a name, the lowest number is taken.
  for (int i = 0; i < kLayerCount; ++i)
    if (header_.layers[i].name == name) return layerInfo(i);
  return std::nullopt;
}

bool Document::setLayerInfo(int number, const std::string& name, bool current, bool visible, bool usable) {
  if (number < 0 || number >= kLayerCount) return false;
  // Builders set their layer current around every part they draw: the change touches one layer
  // and the current number, so the header is neither copied to compare nor kept whole for undo.
  Layer wanted{name, visible, usable};
  Layer& layer = header_.layers[static_cast<std::size_t>(number)];
  // With current false the current layer stays as it is, even if it is this one; it changes only
  // by making another layer current.
  if (layer == wanted && (!current || header_.currentLayer == number)) return true;
  logChange(0);
  if (auto* changes = log()) {
    // Notes the old layer and the old current number before either is overwritten, which revert
    // needs to put both back.
    changes->emplace_back(std::in_place_type<LayerChange>, LayerChange{number, layer, header_.currentLayer});
    ++journalSerial_;
  }
  touched();
  layer = std::move(wanted);
  if (current) header_.currentLayer = number;
  return true;
}

bool Document::setLayerFlags(const std::string& name, bool current, bool visible, bool usable) {
  const auto info = layerInfo(name);
  return info && setLayerInfo(info->number, name, current, visible, usable);
}

// A null before means a new element, a null after a deleted one. Callers run it before they
// overwrite the element, while the old layer can still be read. Layers out of range are not filed.
void Document::refile(ElementNo no, const Element* before, const Element* after) {
  const auto filed = [](const Element* e) { return e && e->layer >= 0 && e->layer < kLayerCount; };
  if (before && after && before->layer == after->layer) return;
  if (filed(before)) layerMembers_[static_cast<std::size_t>(before->layer)].erase(no);
  if (filed(after)) {
    // New elements take the highest number: their place is at the end.
    auto& members = layerMembers_[static_cast<std::size_t>(after->layer)];
    members.emplace_hint(members.end(), no);
  }
}

std::vector<ElementNo> Document::layerElements(int layer) const {
  if (layer >= 0 && layer < kLayerCount) {
    const auto& members = layerMembers_[static_cast<std::size_t>(layer)];
    return {members.begin(), members.end()};
  }
  // No element is added on a layer out of range; a replaced map may still hold one.
  std::vector<ElementNo> out;
  for (const auto& [no, e] : elements_)
    if (e.layer == layer) out.push_back(no);
  return out;
}

// --- Palette, attributes, looks ---------------------------------------------------------------------------

std::uint32_t Document::paletteColor(int index) const {
  return index >= 0 && index < kPaletteSize ? header_.palette[index] : 0;
}

bool Document::setPaletteColor(int index, std::uint32_t rgb) {
  if (index < 0 || index >= kPaletteSize || rgb > 0xFFFFFF) return false;
  return editHeader([&](DocumentHeader& h) { return h.palette[index] = rgb, true; });
}

bool Document::showPaletteColor(int index, std::uint32_t rgb) {
  if (index < 0 || index >= kPaletteSize || rgb > 0xFFFFFF) return false;
  // Written past the journal: changesSince does not report it, and revision_ rises even inside a
  // batch. Undoing an earlier header edit puts back the palette of that time, and with it loses
  // this colour.
  header_.palette[index] = rgb;
  ++revision_;
  return true;
}

bool Document::showPointSize(int size) {
  if (size < 0 || size > 15) return false;
  if (size != pointSize_) {
    pointSize_ = size;
    ++revision_;
  }
  return true;
}

bool Document::popAttr() {
  if (attrStack_.empty()) return false;
  attr_ = attrStack_.back();
  attrStack_.pop_back();
  return true;
}

void Document::dispElement(ElementNo no, int color, int lineType, int lineWidth) {
  if (!exists(no)) return;
  // Three negative values together remove the look; a single negative one is stored as given.
  // Looks are neither journaled nor written to the drawing file.
  if (color < 0 && lineType < 0 && lineWidth < 0)
    looks_.erase(no);
  else
    looks_[no] = Look{color, lineType, lineWidth};
  ++revision_;
}

std::optional<Look> Document::look(ElementNo no) const {
  const auto it = looks_.find(no);
  return it == looks_.end() ? std::nullopt : std::optional(it->second);
}

bool Document::setDrawArea(const DrawArea& area) {
  // The factor test is negated so that NaN fails too, and the area needs both a width and a
  // height.
  if (!(area.factor > 0) || area.area.x2 <= area.area.x1 || area.area.y2 <= area.area.y1) return false;
  return editHeader([&](DocumentHeader& h) { return h.drawArea = area, true; });
}

// --- Masks and selection ------------------------------------------------------------------------------------

bool Document::passesMask(const Element& e) const {
  // An element must pass each mask set, by matching one value in it. With Types {Line} and Layers
  // {1, 2} a line on layer 2 passes and one on layer 3 does not; a mask with an empty list lets
  // nothing through.
  for (const auto& [kind, values] : masks_) {
    int v = 0;
    switch (kind) {
      case MaskKind::Types: v = static_cast<int>(e.type); break;
      case MaskKind::Layers: v = e.layer; break;
      case MaskKind::Colors: v = e.type == ElementType::Text ? e.attr.textColor : e.attr.lineColor; break;
      case MaskKind::LineTypes: v = e.attr.lineType; break;
      case MaskKind::LineWidths: v = e.attr.lineWidth; break;
    }
    if (std::find(values.begin(), values.end(), v) == values.end()) return false;
  }
  return true;
}

std::vector<ElementNo> Document::maskedElements() const {
  std::vector<ElementNo> out;
  for (const auto& [no, e] : elements_)
    if (passesMask(e)) out.push_back(no);
  return out;
}

void Document::addSelect(ElementNo no) {
  if (exists(no) && std::find(selection_.begin(), selection_.end(), no) == selection_.end()) selection_.push_back(no);
}

void Document::removeSelect(ElementNo no) { std::erase(selection_, no); }

void Document::refreshIndex() const {
  // Extents are worked out only here, once per changed element however often it was edited.
  // Deleted elements and those without an extent are taken out of the index.
  settle(unindexed_);
  for (ElementNo no : unindexed_) {
    const Element* e = element(no);
    const auto extent = e ? extentOf(*e) : std::nullopt;
    if (extent)
      index_.insert(no, *extent);
    else
      index_.remove(no);
  }
  unindexed_.clear();
}

std::vector<ElementNo> Document::elementsNear(const Rect& box) const {
  refreshIndex();
  return index_.query(box);
}

int Document::maskedSelect(const Rect& box, double tolerance, bool add, bool hiddenToo) {
  if (!add) selection_.clear();
  // A box without width and height is a click, tested by distance; any other is a window that must
  // contain the element's whole extent, edges included, and for which tolerance plays no part.
  const bool atPoint = box.x1 == box.x2 && box.y1 == box.y2;
  const Point p{box.x1, box.y1};
  const double t = std::max(tolerance, 0.0);
  // The square only gathers candidates. A click at (10, 10) with tolerance 2 searches 8 to 12 both
  // ways, which can bring in something at (12, 12), 2.83 away; distanceTo rejects it below.
  const Rect search = atPoint ? Rect{p.x - t, p.y - t, p.x + t, p.y + t} : box;
  int hits = 0;
  for (ElementNo no : elementsNear(search)) {
    const Element& e = *element(no);
    const Layer& layer = header_.layers[e.layer];
    // hiddenToo lets in hidden elements and hidden layers, but never a layer that is not usable.
    if ((!hiddenToo && (!e.visible || !layer.visible)) || !layer.usable || !passesMask(e)) continue;
    const auto extent = extentOf(e);
    const bool hit = atPoint ? distanceTo(e, p) <= t
                             : extent && extent->x1 >= box.x1 && extent->x2 <= box.x2 && extent->y1 >= box.y1 &&
                                   extent->y2 <= box.y2;
    if (!hit) continue;
    // Counts elements that were already selected too, so with add the result can be larger than
    // the growth of the selection.
    ++hits;
    addSelect(no);
  }
  return hits;
}

// --- Whole state ------------------------------------------------------------------------------------------------

template <class FileAll>
void Document::adopt(DocumentHeader header, ElementMap elements, ElementNo nextNo,
                     std::int64_t frontZ, FileAll&& fileAll) {
  header_ = std::move(header);
  // In place before fileAll runs, because the replace without a filing walks elements_ from there.
  elements_ = std::move(elements);
  // The elements filed on their layers, listed for the index and the groups, and the drawing
  // order's ends found.
  for (auto& members : layerMembers_) members.clear();
  index_.clear();
  unindexed_.clear();
  unindexed_.reserve(elements_.size());
  // Starting values that fileAll may widen, so that a new element lands in front of the loaded
  // ones.
  frontZ_ = std::max<std::int64_t>(frontZ, 0);
  backZ_ = 0;
  // fileAll has to name each element once; rising numbers make the hint at end() exact and so the
  // filing quick.
  fileAll([&](ElementNo no, int layer) {
    if (layer >= 0 && layer < kLayerCount) {
      auto& members = layerMembers_[static_cast<std::size_t>(layer)];
      members.emplace_hint(members.end(), no);
    }
    unindexed_.push_back(no);
  });
  groups_.clear();
  filedUnder_.clear();
  headNames_.clear();
  ungrouped_ = unindexed_;
  unindexedLimit_ = ungroupedLimit_ = 4 * unindexed_.size() + kSettleFloor;
  // A next number that is too low is raised past the highest element: 5 with an element 9 in the
  // map becomes 10, so that insertNew cannot meet a number in use.
  nextNo_ = std::max<ElementNo>(nextNo, elements_.empty() ? 1 : elements_.rbegin()->first + 1);
  looks_.clear();
  masks_.clear();
  selection_.clear();
  steps_.clear();
  batches_.clear();
  batchLog_.clear();
  // Raised directly, as the open batches have just been dropped. Their later endBatch calls find
  // nothing open and return.
  ++revision_;
  ++editSerial_;
  // Every element is new: no reader of an earlier serial can follow the changes.
  changeLog_.clear();
  // A reader holding a serial from before the replacement gets false from changesSince and has to
  // start over.
  changeLogFrom_ = editSerial_;
}

void Document::replace(DocumentHeader header, ElementMap elements, ElementNo nextNo,
                       std::int64_t frontZ) {
  // One walk of the elements.
  adopt(std::move(header), std::move(elements), nextNo, frontZ, [this](auto&& file) {
    for (const auto& [no, e] : elements_) {
      file(no, e.layer);
      frontZ_ = std::max(frontZ_, e.z), backZ_ = std::min(backZ_, e.z);
    }
  });
}

void Document::replace(DocumentHeader header, ElementMap elements, ElementNo nextNo,
                       std::int64_t frontZ, const Filing& filing) {
  const auto& f = filing.layers;
  // Checked before anything is replaced, so a refusal leaves the document as it was. Only the
  // count and the first and last numbers are compared; the caller answers for the numbers between
  // and for their rising order.
  if (f.size() != elements.size() ||
      (!f.empty() && (f.front().first != elements.begin()->first || f.back().first != elements.rbegin()->first)))
    throw std::invalid_argument("the filing does not list the elements");
  adopt(std::move(header), std::move(elements), nextNo, frontZ, [&](auto&& file) {
    for (const auto& [no, layer] : f) file(no, layer);
    // The ends of the drawing order are taken from the filing as given, which saves walking the
    // elements.
    if (!f.empty()) frontZ_ = std::max(frontZ_, filing.frontZ), backZ_ = std::min(backZ_, filing.backZ);
  });
}

}  // namespace platform::cad
