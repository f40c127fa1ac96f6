/*
 * Reads members from the drawing into edit records and carries them through choosing a section,
 * merging an area and posting the result. readMember does the reading for one member and for an
 * area alike. In single mode the record goes from `initial` to `working`, which is what post()
 * sends. In area mode `area_` and `areaReads_` run parallel, mergeArea reduces them to one working
 * record, and GetEditAreaInf lays that record over a copy of one member at a time. Throughout, a
 * ListIdx below 0 means that no single section entry applies.
 */
#include "planeditor/properties/property_form.h"

#include <algorithm>
#include <cmath>

#include "planeditor/model/member/user_area.h"
#include "planeditor/properties/misc_takeoff.h"
#include "platform/text/width.h"

namespace planeditor::properties {

using namespace model::member;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

// Kinds that share a record share a case, such as the two floor kinds. A kind without a section
// part gives null, so callers test the pointer before using it.
SpSectionRef* sectionOf(SpEditInf& e, int kind) {
  switch (kind) {
    case kFoundation: return &e.FndEdit.Sect;
    case kAreaFoundation: return &e.AreaFndEdit.Sect;
    case kBaseFloor:
    case kFloor: return &e.FloorEdit.Sect;
    case kPillar: return &e.PillarEdit.Sect;
    case kSBPillar: return &e.SBPillarEdit.Sect;
    case kBeam: return &e.BeamEdit.Sect;
    case kWall: return &e.WallEdit.Sect;
    case kParapet: return &e.ParapetEdit.Sect;
    case kStairs: return &e.StairsEdit.Sect;
    case kOpenWallSize:
    case kOpenWallFits: return &e.OpenWallEdit.Sect;
    case kSleeve: return &e.SleeveEdit.Sect;
    default: return nullptr;
  }
}

// The cast only lets both overloads share one switch: the other overload takes an address and
// writes nothing, and the result is const again.
const SpSectionRef* sectionOf(const SpEditInf& e, int kind) { return sectionOf(const_cast<SpEditInf&>(e), kind); }

// An index of -1, the mark for no entry, gives null here, as does a kind without a section list,
// so entry() can be called at any time and tested.
const model::start::SectionEntry* sectionEntry(const model::start::StartData& data, int kind, int listIdx) {
  const auto list = spSectionList(kind);
  if (!list || listIdx < 0) return nullptr;
  const auto& entries = data.sections[static_cast<std::size_t>(*list)];
  return static_cast<std::size_t>(listIdx) < entries.size() ? &entries[static_cast<std::size_t>(listIdx)] : nullptr;
}

double sizeOf(const model::start::SectionEntry& e, std::size_t i) { return i < e.sizes.size() ? e.sizes[i] : 0; }

namespace {

// The kind's current record into its slot of the edit record.
void takeRecord(SpProperty& p, int kind, SpEditInf& e) {
  switch (kind) {
    case kFoundation: p.GetSetFoundationInf(kTrue, e.FndEdit); break;
    case kAreaFoundation: p.GetSetAreaFoundationInf(kTrue, e.AreaFndEdit); break;
    case kBaseFloor:
    case kFloor: p.GetSetFloorInf(kTrue, e.FloorEdit); break;
    case kPillar: p.GetSetPillarInf(kTrue, e.PillarEdit); break;
    case kSBPillar: p.GetSetSBPillarInf(kTrue, e.SBPillarEdit); break;
    case kBeam: p.GetSetBeamInf(kTrue, e.BeamEdit); break;
    case kWall: p.GetSetWallInf(kTrue, e.WallEdit); break;
    case kParapet: p.GetSetParapetInf(kTrue, e.ParapetEdit); break;
    case kStairs: p.GetSetStairsInf(kTrue, e.StairsEdit); break;
    case kOpenWallSize:
    case kOpenWallFits: p.GetSetOpenWallInf(kTrue, e.OpenWallEdit); break;
    case kOpenBaseFloor:
    case kOpenFloor: p.GetSetOpenFlrInf(kTrue, e.OpenFlrEdit); break;
    case kSleeve: p.GetSetSleeveInf(kTrue, e.SleeveEdit); break;
    default: break;
  }
}

bool sameKey(const std::string& a, const std::string& b) {
  return platform::text::collationKey(a) == platform::text::collationKey(b);
}

}  // namespace

// Gives nullopt at the first step that fails, so a caller gets either a complete record or
// nothing. The summary comes first because its kind decides whether the member is wanted and which
// slot of the edit record is filled.
std::optional<MemberRead> readMember(FormContext& c, const std::string& group, const std::vector<int>& kinds) {
  if (group.empty()) return std::nullopt;
  ElementNo figure = 0;
  for (const ElementNo no : c.drawing.groupElements(group)) {
    const Element* e = c.drawing.element(no);
    if (e && e->type != ElementType::Group && e->type != ElementType::Fill) {
      figure = no;
      break;
    }
  }
  // Element number 0 stands for "no figure found": the group was empty or held only heads and
  // fills.
  if (figure == 0) return std::nullopt;
  MemberRead r;
  if (!GetSpartInf(c.drawing, c.property, figure, 0, 0, r.summary, c.index)) return std::nullopt;
  const int kind = r.summary.SpKind;
  if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return std::nullopt;
  if (ReadSpUserArea(c.drawing, c.property, figure, kind, r.id) != 0 || r.id == 0) return std::nullopt;
  // The record is cleared first because takeRecord fills just the slot of this kind. It copies out
  // of c.property, so it has to follow the calls above that are given that object.
  ClearSpEditInf(r.edit);
  takeRecord(c.property, kind, r.edit);
  // Stays -1 for kinds that skip the search below. A search that succeeds is no proof of an index
  // either: the forms still test ListIdx below 0.
  int listIdx = -1;
  // Slab openings and openings by size have no entry of their own.
  if (const SpSectionRef* s = sectionOf(r.edit, kind); s && kind != kOpenWallSize) {
    if (!SpListSearch(c.data, kind, c.floor, s->KindCode, s->Symbol, listIdx)) return std::nullopt;
  }
  r.edit.ListIdx = static_cast<I2>(listIdx);
  r.edit.GroupName = r.edit.NewGroupName = group;
  return r;
}

// A kind without a section list keeps sectionList_ at -1 and has no items, which SetInitialSpart
// takes as "no section to choose".
PropertyForm::PropertyForm(FormContext& c, int kind, std::vector<int> reads)
    : c_(c), kind_(kind), reads_(std::move(reads)) {
  ClearSpEditInf(initial);
  working = initial;
  if (const auto list = spSectionList(kind)) {
    sectionList_ = *list;
    const auto& entries = c.data.sections[static_cast<std::size_t>(*list)];
    const bool floorless = kind == kOpenWallFits || kind == kSleeve;
    for (const auto& e : entries)
      if (floorless || e.floorIdx == c.floor) items_.push_back({e.kindCode, e.mark, e.type, e.mark + " "});
  }
}

// Pairs entries with items by counting, so it needs items that were filtered by storey and stand
// in list order. An undefined item added at the end does not disturb the count.
void PropertyForm::nameItems(const std::function<std::string(const model::start::SectionEntry&)>& text) {
  if (sectionList_ < 0) return;
  std::size_t i = 0;
  for (const auto& e : c_.data.sections[static_cast<std::size_t>(sectionList_)])
    if (e.floorIdx == c_.floor && i < items_.size()) items_[i++].text = text(e);
}

// The member is read into a local first, so a failed read leaves the former `initial` and id text
// as they were.
bool PropertyForm::SetInitialInf(const std::string& group) {
  auto r = readMember(c_, group, reads_);
  if (!r || !readMore(*r)) return false;
  read_ = std::move(*r);
  initial = read_.edit;
  idText_ = std::to_string(read_.summary.SpId);
  return true;
}

// A member that cannot be read is skipped, while one refusal through refuseWholeArea drops them
// all. With every member skipped the result is still true, and mergeArea then returns false.
bool PropertyForm::SetInitialAreaInf(const std::vector<std::string>& groups) {
  if (groups.empty()) return false;
  area_.clear();
  areaReads_.clear();
  areaRefused_ = false;
  readingArea_ = true;
  for (const std::string& g : groups) {
    auto r = readMember(c_, g, reads_);
    if (!r || !readMore(*r)) continue;
    // The edit record is copied before the move on the next line takes it away. Both vectors grow
    // together, so one index serves both.
    area_.push_back(r->edit);
    areaReads_.push_back(std::move(*r));
  }
  readingArea_ = false;
  if (areaRefused_) {
    area_.clear();
    areaReads_.clear();
    return false;
  }
  areaMode_ = true;
  return true;
}

// Later matches overwrite earlier ones, so of two items with the same key the second is returned.
int PropertyForm::lastItemOf(const std::string& kindCode, const std::string& symbol) const {
  int found = -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (sameKey(items_[i].kindCode, kindCode) && sameKey(items_[i].symbol, symbol)) found = static_cast<int>(i);
  return found;
}

const model::start::SectionEntry* PropertyForm::entry() const {
  return sectionEntry(c_.data, kind_, working.ListIdx);
}

// Type 2 is the round section. Sizes {500} of type 2 give 500 by 500; sizes {600, 0, 800} of
// another type give 600 by 800, and a missing third size counts as 0.
Sizes columnSizes(const model::start::SectionEntry& e) {
  const double a = sizeOf(e, 0);
  return {a, e.type == 2 ? a : sizeOf(e, 2)};
}

std::string columnItemText(const model::start::SectionEntry& e) {
  const std::string head = e.kindCode + e.mark + " ";
  if (e.type == 2) return head + "φ" + plainNumber(sizeOf(e, 0));
  return head + plainNumber(sizeOf(e, 0)) + "×" + plainNumber(sizeOf(e, 2));
}

std::optional<Sizes> outlineSizes(const platform::cad::Document& d, const std::string& group) {
  for (const ElementNo no : d.groupElements(group))
    if (const Element* e = d.element(no); e && e->type == ElementType::Polygon) {
      // The first polygon decides: with another point count the search ends instead of trying the
      // next one. Corners (0,0), (600,0), (600,800) give 600 and 800, and hypot gives the same for
      // a rotated outline.
      if (e->points.size() != 5) return std::nullopt;
      const auto& p = e->points;
      return Sizes{std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), std::hypot(p[2].x - p[1].x, p[2].y - p[1].y)};
    }
  return std::nullopt;
}

// The item goes last so that the indexes of the others stay valid, and its kind code and symbol
// are empty because no entry stands behind it.
void PropertyForm::addUndefinedItem() {
  if (undefinedItem >= 0) return;
  items_.push_back({"", "", 0, kUndefinedItem});
  undefinedItem = static_cast<int>(items_.size()) - 1;
}

void addRefusal(std::string& text, const char* message) {
  if (!text.empty()) text += "\n\n";
  text += message;
}

// The entry `z` is completed in place. Without a section entry an empty symbol is passed on.
std::optional<FormRefusal> PropertyForm::completeMisc(model::member::SpZatuInf& z) const {
  const model::start::SectionEntry* e = entry();
  // A beam's entry is totalled under its own section's kind code.
  const std::string beamCode = kind_ == kBeam ? working.BeamEdit.Sect.KindCode : std::string();
  if (auto r = completeMiscTakeoff(z, miscTargets(kind_), defaultMiscTarget(kind_, beamCode), e ? e->mark : std::string()))
    return FormRefusal{*r, false};
  return std::nullopt;
}

bool PropertyForm::choose(int item) {
  if (item < 0 || item >= static_cast<int>(items_.size())) return false;
  const SectionItem& it = items_[static_cast<std::size_t>(item)];
  int idx = -1;
  // The search comes before any write, so a failure leaves the working record and the chosen item
  // alone.
  if (!SpListSearch(c_.data, kind_, c_.floor, it.kindCode, it.symbol, idx)) return false;
  working.ListIdx = static_cast<I2>(idx);
  if (SpSectionRef* s = sectionOf(working, kind_)) s->KindCode = it.kindCode, s->Symbol = it.symbol;
  chosen_ = item;
  // Runs last because overrides call entry(), which looks up the index just stored in the working
  // record.
  chosenMore(item);
  return true;
}

// Starts again from `initial`, dropping whatever `working` held. choose() also runs chosenMore, so
// an override that compares sizes must have them set before calling this.
bool PropertyForm::SetInitialSpart() {
  if (initial.ListIdx < 0 && sectionList_ >= 0) return false;
  working = initial;
  if (sectionList_ >= 0) {
    const SpSectionRef* s = sectionOf(working, kind_);
    const int item = s ? lastItemOf(s->KindCode, s->Symbol) : -1;
    if (item < 0 || !choose(item)) return false;
  }
  return setUp();
}

bool PropertyForm::mergeArea() {
  if (area_.empty()) return false;
  working = area_.front();
  mergeFirst(areaReads_.front());
  for (std::size_t i = 1; i < area_.size(); ++i) {
    const SpEditInf& other = area_[i];
    // Once set to -1 the index stays there, since only an index of 0 or more is compared. Indexes
    // 3, 5, 3 therefore end as "no shared section", with kind code and symbol blank.
    if (working.ListIdx >= 0 && other.ListIdx != working.ListIdx) {
      working.ListIdx = -1;
      if (SpSectionRef* s = sectionOf(working, kind_)) s->KindCode.clear(), s->Symbol.clear();
    }
    mergeMore(other, areaReads_[i]);
  }
  chosen_ = -1;
  if (working.ListIdx >= 0)
    if (const SpSectionRef* s = sectionOf(working, kind_)) chosen_ = lastItemOf(s->KindCode, s->Symbol);
  mergeDone();
  // Taken after mergeDone, so whatever that step writes into `working` belongs to the initial
  // state too.
  initial = working;
  return true;
}

bool PropertyForm::lay(SpEditInf& member, int) {
  // Without a shared or newly chosen section the member keeps its own, and true still lets it be
  // posted.
  if (working.ListIdx < 0) return true;
  member.ListIdx = working.ListIdx;
  SpSectionRef* to = sectionOf(member, kind_);
  const SpSectionRef* from = sectionOf(working, kind_);
  if (to && from) *to = *from;
  return true;
}

bool PropertyForm::GetEditAreaInf(int index) {
  if (index < 0 || index >= static_cast<int>(area_.size())) return false;
  // A copy is changed, so `area_` keeps the values as read. The result is posted under the kind
  // that member was read with, which can differ from kind_ where a screen reads two kinds.
  SpEditInf member = area_[static_cast<std::size_t>(index)];
  if (!lay(member, index)) return false;
  c_.results.PutSpEditResult(static_cast<I2>(areaReads_[static_cast<std::size_t>(index)].summary.SpKind), member);
  return true;
}

void PropertyForm::post() {
  // A summary kind of 0 means that no single member supplied one, so the form's own kind is
  // posted.
  const int kind = read_.summary.SpKind != 0 ? read_.summary.SpKind : kind_;
  c_.results.PutSpEditResult(static_cast<I2>(kind), working);
  if (c_.okEnd) c_.okEnd();
}

}  // namespace planeditor::properties
