/*
 * Turns members into group names and back, and answers lookups built on those names. A name starts
 * with the kind and the id, each closed by "#", and searches go by these two; for kinds with a
 * section list the section's code and mark follow. SearchSpElmNo leads from an id to a figure,
 * GetSpartInf on to the stored record, and SpListSearch from code and mark to a section entry. Id
 * 0 stands for no member, and is also what the functions proposing new ids return on failure.
 */
#include "planeditor/model/member/group_names.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "planeditor/model/member/user_area.h"
#include "platform/text/width.h"

namespace planeditor::model::member {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

constexpr const char* kUndefinedMark = "未";
constexpr const char* kDefaultMark = "無";

// Accepts a text only when all of it is one number: "12" gives 12, while "12a", an empty text or a
// value beyond 64 bits gives nothing. from_chars does not take a plus sign, so it is stepped over
// first.
std::optional<std::int64_t> wholeNumber(std::string_view s) {
  std::int64_t v = 0;
  const char* begin = s.data();
  if (!s.empty() && s.front() == '+') ++begin;
  const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
  if (s.empty() || begin == s.data() + s.size() || ec != std::errc() || end != s.data() + s.size())
    return std::nullopt;
  return v;
}

bool sameText(const std::string& a, const std::string& b) {
  return platform::text::collationKey(a) == platform::text::collationKey(b);
}

double sizeAt(const start::SectionEntry& e, std::size_t i) { return i < e.sizes.size() ? e.sizes[i] : 0; }

}  // namespace

void ClearSpartInf(SpartInf& s) { s = SpartInf{}; }

std::optional<int> spSectionList(int kind) {
  switch (kind) {
    case kFoundation: return start::kFootingList;
    case kAreaFoundation: return start::kContFootingList;
    case kBaseFloor: return start::kBsFlrList;
    case kFloor: return start::kFlrList;
    case kPillar:
    case kSBPillar: return start::kPlrList;
    case kBeam: return start::kBmList;
    case kWall: return start::kWalList;
    case kParapet: return start::kParaList;
    case kStairs: return start::kStepList;
    case kOpenWallFits: return start::kFitList;
    case kSleeve: return start::kSleeveList;
    default: return std::nullopt;
  }
}

// The closing "#" matters to prefix searches: "7#1#" does not match "7#12#A#G1", whereas "7#1"
// would.
std::string spNamePrefix(int kind, I4 id) { return std::to_string(kind) + "#" + std::to_string(id) + "#"; }

bool MakeSpGroupName(const start::StartData& data, int kind, I4 id, int listIdx, std::string& name) {
  name.clear();
  if (!isSpKind(kind)) return false;
  const std::string prefix = spNamePrefix(kind, id);
  if (kind == kOpenWallSize) {
    name = prefix + "開口";
    return true;
  }
  if (kind == kOpenBaseFloor || kind == kOpenFloor) {
    name = prefix;
    return true;
  }
  // The dereference relies on the returns above: the sized wall opening and both slab openings
  // have no section list. Another kind without one must also leave before this line.
  const auto& list = data.sections[static_cast<std::size_t>(*spSectionList(kind))];
  if (listIdx < 0 || static_cast<std::size_t>(listIdx) >= list.size()) return false;
  const start::SectionEntry& e = list[static_cast<std::size_t>(listIdx)];
  name = prefix + e.kindCode + "#" + e.mark;
  return true;
}

bool SplitSpGroupName(const Document& drawing, const std::string& name, int& kind, I4& id,
                      std::vector<std::string>* subGroups, std::vector<std::string>* others) {
  id = 0;
  if (subGroups) subGroups->clear();
  if (others) others->clear();
  if (name.size() <= 3) return false;
  const auto first = name.find('#');
  if (first == std::string::npos || first < 1) return false;
  const auto k = wholeNumber(std::string_view(name).substr(0, first));
  if (!k || *k < std::numeric_limits<int>::min() || *k > std::numeric_limits<int>::max()) return false;
  kind = static_cast<int>(*k);
  const auto second = name.find('#', first + 1);
  if (second == std::string::npos || second < first + 2) return false;
  const auto i = wholeNumber(std::string_view(name).substr(first + 1, second - first - 1));
  if (!i || *i < std::numeric_limits<I4>::min() || *i > std::numeric_limits<I4>::max()) return false;
  id = static_cast<I4>(*i);
  for (const ElementNo no : drawing.groupElements(name)) {
    const Element* e = drawing.element(no);
    if (!e || e->type != ElementType::Group) continue;
    // A longer name beginning with this one belongs to the same member. Any other group head found
    // in the group is reported in others, which is how openings and sleeves are reached from their
    // host.
    const bool sub = e->heads.size() > name.size() && e->heads.starts_with(name);
    if (sub && subGroups) subGroups->push_back(e->heads);
    if (!sub && others) others->push_back(e->heads);
  }
  return true;
}

void SpGroupIndex::refresh(const Document& drawing) {
  // Stored lists hold while the drawing object, its edit serial and its element count are all
  // unchanged. Otherwise both tables are emptied, so a reference returned by heads or kindHeads
  // must not be kept across an edit.
  if (drawing_ == &drawing && serial_ == drawing.editSerial() && count_ == drawing.elementCount()) return;
  drawing_ = &drawing;
  serial_ = drawing.editSerial();
  count_ = drawing.elementCount();
  byPrefix_.clear();
  byKind_.clear();
  kindsRead_ = false;
}

const std::vector<ElementNo>& SpGroupIndex::heads(const Document& drawing, int kind, I4 id) {
  refresh(drawing);
  // The drawing finds a prefix's heads by name; only the prefixes asked since the last edit are kept.
  const std::string prefix = spNamePrefix(kind, id);
  const auto [it, added] = byPrefix_.try_emplace(prefix);
  // An empty answer is stored too, so asking again for an id that is not there costs no second
  // search until the drawing changes.
  if (added) it->second = drawing.groupHeads(prefix);
  return it->second;
}

const std::vector<ElementNo>& SpGroupIndex::kindHeads(const Document& drawing, int kind) {
  static const std::vector<ElementNo> none;
  refresh(drawing);
  if (!kindsRead_) {
    for (const auto& [no, e] : drawing.elementMap()) {
      if (e.type != ElementType::Group || e.heads.empty()) continue;
      const auto hash = e.heads.find('#');
      if (const auto k = wholeNumber(std::string_view(e.heads).substr(0, hash)); k && isSpKind(static_cast<int>(*k)))
        byKind_[static_cast<int>(*k)].push_back(no);
    }
    kindsRead_ = true;
  }
  const auto it = byKind_.find(kind);
  return it == byKind_.end() ? none : it->second;
}

bool isMainFigureType(int kind, ElementType type) {
  switch (kind) {
    case kFoundation:
    case kStairs:
    case kOpenBaseFloor:
    case kOpenFloor:
    case kSleeve: return type == ElementType::Polygon;
    case kAreaFoundation:
    case kBeam:
    case kWall:
    case kParapet:
    case kOpenWallSize:
    case kOpenWallFits: return type == ElementType::Polygon || type == ElementType::Arc;
    case kBaseFloor:
    case kFloor: return type == ElementType::Polygon || type == ElementType::Arc || type == ElementType::Line;
    case kPillar:
    case kSBPillar: return type == ElementType::Polygon || type == ElementType::Circle;
    default: return false;
  }
}

bool SearchSpElmNo(const Document& drawing, I4 id, int kind, ElementNo& element, SpGroupIndex* index) {
  element = 0;
  if (id == 0) return false;
  const std::string prefix = spNamePrefix(kind, id);
  std::vector<ElementNo> walked;
  const std::vector<ElementNo>* heads = nullptr;
  if (index) {
    heads = &index->heads(drawing, kind, id);
  } else {
    for (const auto& [no, e] : drawing.elementMap())
      if (e.type == ElementType::Group && e.heads.starts_with(prefix)) walked.push_back(no);
    heads = &walked;
  }
  for (const ElementNo head : *heads) {
    const Element* h = drawing.element(head);
    if (!h) continue;
    const auto figures = drawing.groupElements(h->heads);
    if (figures.empty()) continue;
    for (const ElementNo no : figures) {
      const Element* f = drawing.element(no);
      if (f && isMainFigureType(kind, f->type)) {
        element = no;
        break;
      }
    }
    // The first group with figures decides, and the answer is true even if none of them is a main
    // figure; element is then 0. That is why GetSpartInf tests both the result and the element.
    return true;
  }
  return false;
}

bool GetSpartInf(const Document& drawing, SpProperty& property, ElementNo element, I4 id, int kind, SpartInf& out,
                 SpGroupIndex* index) {
  ClearSpartInf(out);
  if (element == 0) {
    if (id == 0 || kind == 0) return false;
    if (!SearchSpElmNo(drawing, id, kind, element, index) || element == 0) return false;
  }
  const ElementNo figure = recordFigure(drawing, element);
  if (figure == 0) return false;
  const int storedKind = drawing.userArea(figure).i2(0);
  if (!isSpKind(storedKind)) return false;
  // This call and the one with -1 bracket the use of the shared property. The return inside the
  // lambda leaves only the lambda, so the closing call is still reached; a return added between
  // the two would skip it.
  property.KeepSpInf(0, storedKind);
  SpartInf s;
  I4 readId = 0;
  bool complete = false;
  withRecordType(storedKind, [&]<class R>(std::type_identity<R>) {
    if (ReadSpUserArea(drawing, property, element, storedKind, readId) != 0) return;
    const R& r = property.current<R>();
    if constexpr (requires { r.Sect; }) {
      s.KindCode = r.Sect.KindCode;
      s.Symbol = r.Sect.Symbol;
    }
    bool pointsSet = true;
    if constexpr (std::is_same_v<R, SpFoundationInf> || std::is_same_v<R, SpPillarInf>) {
      s.PointNo[0] = r.Point.PointNo;
      s.PosX[0] = r.Point.PosX;
      s.PosY[0] = r.Point.PosY;
      s.Angle = r.Point.Angle;
      s.Reverse = r.Point.Reverse;
      pointsSet = r.Point.PointNo != 0;
    } else if constexpr (std::is_same_v<R, SpSBPillarInf>) {
      for (int i = 0; i < 2; ++i) {
        s.PointNo[i] = r.Point[i].PointNo;
        s.PosX[i] = r.Point[i].PosX;
        s.PosY[i] = r.Point[i].PosY;
      }
      s.Angle = r.Point[0].Angle;
      pointsSet = r.Point[0].PointNo != 0 && r.Point[1].PointNo != 0;
    } else if constexpr (requires { r.Line; }) {
      s.LineKind = r.Line.LineKind;
      s.LineNo = r.Line.LineNo;
      s.LineReverse = r.Line.Reverse;
      for (int i = 0; i < 2; ++i) {
        if (storedKind == kBeam || storedKind == kWall) s.EndSpKind[i] = r.Line.EndSpKind[i];
        s.PointNo[i] = r.Line.PointNo[i];
        s.PosX[i] = r.Line.EndX[i];
        s.PosY[i] = r.Line.EndY[i];
      }
      // Area foundations and parapets may lack a second point. A line kind outside -2 to 5 or a
      // missing line number makes the member incomplete whatever its points.
      pointsSet = r.Line.PointNo[0] != 0 && (r.Line.PointNo[1] != 0 || storedKind == kAreaFoundation ||
                                             storedKind == kParapet);
      if (r.Line.LineKind < kYLine || r.Line.LineKind > kAuxArc || r.Line.LineNo == 0) pointsSet = false;
    }
    // These three are the kinds without a section list, so they have no code and mark to require.
    // For the others an empty one makes the record incomplete, and out then stays cleared because
    // s is handed over only at the end.
    const bool keyNeeded = storedKind != kOpenWallSize && storedKind != kOpenBaseFloor && storedKind != kOpenFloor;
    complete = pointsSet && (!keyNeeded || (!s.KindCode.empty() && !s.Symbol.empty()));
  });
  property.KeepSpInf(-1, storedKind);
  if (!complete) return false;
  s.ElmNo = element;
  s.SpKind = static_cast<I2>(storedKind);
  s.SpId = readId;
  out = std::move(s);
  return true;
}

bool SpListSearch(const start::StartData& data, int kind, int floor, const std::string& kindCode, const std::string& symbol,
                  int& listIdx) {
  listIdx = -1;
  if (symbol == kUndefinedMark) {
    // An undefined mark is a successful search with a negative index, so callers must test the
    // index as well as the result before using it on the list.
    listIdx = -999;
    return true;
  }
  const auto list = spSectionList(kind);
  if (!list) return false;
  const bool anyFloorDefault = kind == kFoundation || (kind >= kBaseFloor && kind <= kWall);
  const bool floorless = kind == kOpenWallFits || kind == kSleeve;
  const auto& entries = data.sections[static_cast<std::size_t>(*list)];
  int fallback = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const start::SectionEntry& e = entries[i];
    const bool onFloor = floorless || e.floorIdx == floor;
    // There is no break here: the last fitting default wins unless an exact match ends the search.
    // Take footings of one kind code: entry 0 (storey 1, "無"), 1 (storey 2, "F1"), 2 (storey 2,
    // "無"). On storey 2, "F1" gives 1 and "F9" gives 2. On storey 1, "F1" also gives 2, as
    // footings accept a default from any storey.
    if (e.mark == kDefaultMark && (anyFloorDefault || onFloor)) fallback = static_cast<int>(i);
    if (!onFloor) continue;
    if (sameText(e.kindCode, kindCode) && sameText(e.mark, symbol)) {
      listIdx = static_cast<int>(i);
      return true;
    }
  }
  listIdx = fallback;
  return fallback >= 0;
}

I4 GetNewSpId(const Document& drawing, int kind) {
  if (!isSpKind(kind)) return 0;
  const std::string prefix = std::to_string(kind) + "#";
  std::int64_t highest = 0;
  for (const auto& [no, e] : drawing.elementMap()) {
    if (e.type != ElementType::Group || e.heads.empty() || !e.heads.starts_with(prefix)) continue;
    const auto hash = e.heads.find('#', prefix.size());
    if (hash == std::string::npos) continue;
    const auto id = wholeNumber(std::string_view(e.heads).substr(prefix.size(), hash - prefix.size()));
    // With an unreadable id the highest one is unknown, so no new id is given.
    if (!id) return 0;
    // Negative ids count by size: with -9 and 4 in the drawing, the next id is 10. A drawing
    // without members of the kind gives 1.
    highest = std::max<std::int64_t>(highest, *id < 0 ? -*id : *id);
  }
  if (highest >= std::numeric_limits<I4>::max()) return 0;
  return static_cast<I4>(highest + 1);
}

bool GetSectionShift(const start::StartData& data, int kind, int sourceFloor, const std::string& kindCode,
                     const std::string& symbol, int targetFloor, int faceCode, double& shiftX, double& shiftY) {
  int source = -1, target = -1;
  if (!SpListSearch(data, kind, sourceFloor, kindCode, symbol, source)) return false;
  if (!SpListSearch(data, kind, targetFloor, kindCode, symbol, target)) return false;
  // This success leaves shiftX and shiftY as the caller set them, as happens for kinds other than
  // columns, beams and walls, so they need values beforehand.
  if (source < 0 || target < 0) return true;  // "未": no size to compare
  const auto& entries = data.sections[static_cast<std::size_t>(*spSectionList(kind))];
  const start::SectionEntry& s = entries[static_cast<std::size_t>(source)];
  const start::SectionEntry& t = entries[static_cast<std::size_t>(target)];
  if (kind == kPillar || kind == kSBPillar) {
    // The column list keeps the X width first and the Y width third.
    const double dX = (sizeAt(s, 0) - sizeAt(t, 0)) / 2;
    const double dY = (sizeAt(s, 2) - sizeAt(t, 2)) / 2;
    // Signs per face code, x then y. Half the difference in width lines up one face: a source 600
    // wide spans -300 to 300, and a target 500 wide with code 1 shifts by -50 to span -300 to 200,
    // so the faces at -300 meet. Codes 5 to 8 do this in both directions.
    static constexpr int kSigns[9][2] = {{0, 0},  {-1, 0}, {1, 0},  {0, 1}, {0, -1},
                                         {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    const int face = faceCode >= 0 && faceCode <= 8 ? faceCode : 0;
    shiftX = kSigns[face][0] * dX;
    shiftY = kSigns[face][1] * dY;
  } else if (kind == kBeam || kind == kWall) {
    const double d = (sizeAt(s, 0) - sizeAt(t, 0)) / 2;
    // Widths of 300 and 200 give d = 50, so code 1 yields -50 and any other nonzero code 50.
    // shiftY is not written.
    shiftX = faceCode == 0 ? 0 : faceCode == 1 ? -d : d;
  }
  return true;
}

// Only proposes an id and reserves nothing until commit raises the counter. The drawing is
// searched while the counter is 0; after that the counter alone decides.
I4 SpIdCounters::next(const Document& drawing, int kind) const {
  if (!isSpKind(kind)) return 0;
  const I4 c = counters_[static_cast<std::size_t>(kind - 1)];
  if (c == 0) return GetNewSpId(drawing, kind);
  if (c >= std::numeric_limits<I4>::max()) return 0;
  return c + 1;
}

void SpIdCounters::commit(int kind, I4 id) {
  // A counter only goes up: after 12, a commit of 9 changes nothing and next still gives 13.
  if (isSpKind(kind) && id > counters_[static_cast<std::size_t>(kind - 1)])
    counters_[static_cast<std::size_t>(kind - 1)] = id;
}

}  // namespace planeditor::model::member
