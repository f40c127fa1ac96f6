/*
 * Copies the members of one storey to others inside a single drawing batch. The source is read
 * into entries_ first, so nothing written later can alter what is copied. Each target then gets
 * the kinds in a fixed order: the section is looked up there, prepare adapts the record, nameCopy
 * gives it an id and a name, and PutSpart builds it. Sleeves and wall openings follow straight
 * after their host, since they need its new id. Line members with bound ends are queued and may be
 * written a second time at the end. A member that does not fit is listed as skipped; a wall
 * without its end intersections stops the copy and undoes it.
 */
#include "planeditor/model/member/floor_copy.h"

#include <cstdio>
#include <memory>
#include <set>
#include <variant>

#include "planeditor/model/member/other_members.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;

namespace {

using AnyRecord = std::variant<SpFoundationInf, SpAreaFoundationInf, SpFloorInf, SpPillarInf, SpSBPillarInf,
                               SpBeamInf, SpWallInf, SpParapetInf, SpStairsInf, SpOpenWallInf, SpOpenFlrInf,
                               SpSleeveInf>;

// The edit record's sub-record a kind's builder reads.
template <class R>
R& subOf(SpEditInf& e) {
  // Chosen at compile time from the record type. Both slab kinds share one type and therefore both
  // land in FloorEdit; what is left at the end of the chain is the sleeve.
  if constexpr (std::is_same_v<R, SpFoundationInf>) return e.FndEdit;
  else if constexpr (std::is_same_v<R, SpAreaFoundationInf>) return e.AreaFndEdit;
  else if constexpr (std::is_same_v<R, SpFloorInf>) return e.FloorEdit;
  else if constexpr (std::is_same_v<R, SpPillarInf>) return e.PillarEdit;
  else if constexpr (std::is_same_v<R, SpSBPillarInf>) return e.SBPillarEdit;
  else if constexpr (std::is_same_v<R, SpBeamInf>) return e.BeamEdit;
  else if constexpr (std::is_same_v<R, SpWallInf>) return e.WallEdit;
  else if constexpr (std::is_same_v<R, SpParapetInf>) return e.ParapetEdit;
  else if constexpr (std::is_same_v<R, SpStairsInf>) return e.StairsEdit;
  else if constexpr (std::is_same_v<R, SpOpenWallInf>) return e.OpenWallEdit;
  else if constexpr (std::is_same_v<R, SpOpenFlrInf>) return e.OpenFlrEdit;
  else return e.SleeveEdit;
}

// The member of one group of the source storey, as read before anything is written.
struct Entry {
  // This kind is needed beside the record: several kinds share a record type, so the variant alone
  // does not tell a floor slab from a base slab.
  int kind = 0;
  std::string group;
  AnyRecord record;
};

// A line member written once with its ends free, to be written again once every storey holds
// the members it ends at.
struct Again {
  int kind = 0;
  int floor = 0;
  std::string group;
  // Kept from the first write, so the second one does not have to search the section list again.
  int listIdx = 0;
  AnyRecord record;
};

std::optional<AnyRecord> readRecord(const Document& d, SpProperty& property, ElementNo element, int kind) {
  I4 id = 0;
  // The read overwrites the current record of the kind, so it is copied out at once, before the
  // next read can replace it.
  if (ReadSpUserArea(d, property, element, kind, id) != 0) return std::nullopt;
  std::optional<AnyRecord> out;
  withRecordType(kind, [&]<class R>(std::type_identity<R>) { out = property.current<R>(); });
  return out;
}

// The fields the copy must not carry over to another storey.
void clearForCopy(AnyRecord& record) {
  std::visit(
      [](auto& r) {
        using R = std::decay_t<decltype(r)>;
        // The records of openings and sleeves are passed over here; SumKai is touched only in the
        // others.
        if constexpr (!std::is_same_v<R, SpOpenWallInf> && !std::is_same_v<R, SpOpenFlrInf> &&
                      !std::is_same_v<R, SpSleeveInf>)
          r.SumKai.clear();
        if constexpr (std::is_same_v<R, SpPillarInf> || std::is_same_v<R, SpSBPillarInf>) r.GLCheck = 0;
      },
      record);
}

std::string floorNumberText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// Puts the key of the target storey's list entry into the copy. A negative index, -999 among them,
// or one past the list leaves the key as it was read.
template <class R>
void takeEntryKey(R& r, const start::StartData& data, int kind, int listIdx) {
  const auto list = spSectionList(kind);
  if (!list || listIdx < 0) return;
  const auto& entries = data.sections[static_cast<std::size_t>(*list)];
  if (static_cast<std::size_t>(listIdx) >= entries.size()) return;
  r.Sect.KindCode = entries[static_cast<std::size_t>(listIdx)].kindCode;
  r.Sect.Symbol = entries[static_cast<std::size_t>(listIdx)].mark;
}

class Copier {
 public:
  Copier(FloorCopyContext& c, int source, I2 columnsOnly)
      : c_(c), source_(source), columnsOnly_(columnsOnly), edit_(std::make_unique<SpEditInf>()) {}

  FloorCopyResult run(const std::vector<int>& targets) {
    const auto& floors = c_.data.floors;
    // A source outside the storey table returns an empty result with neither done nor stopped set.
    if (source_ < 0 || source_ >= static_cast<int>(floors.size())) return out_;
    snapshot();
    // The batch takes back the drawing only; the id counters need their own copy for the way back.
    const SpIdCounters before = c_.counters;
    c_.drawing.beginBatch();
    // The storeys share 90 percent and the rest is left for the second pass. With four targets the
    // bar shows 22, 45, 67 and 90, as the fraction is cut off only for display.
    const double step = targets.empty() ? 0 : 90.0 / static_cast<double>(targets.size());
    double total = 0;
    if (c_.progress) c_.progress(std::string(), 0);
    bool stopped = false;
    for (const int target : targets) {
      // A target outside the table is passed over without progress and without an entry in the
      // skipped list.
      if (target < 0 || target >= static_cast<int>(floors.size())) continue;
      total += step;
      if (c_.progress) c_.progress(floorCopyLabel(floors[static_cast<std::size_t>(target)]), static_cast<int>(total));
      if (!copyTo(target)) {
        stopped = true;
        break;
      }
    }
    // Runs inside the batch and after the last storey, when the members of each target are in
    // place.
    if (!stopped) secondPass();
    if (stopped) {
      // A half-copied storey helps nobody: the copy is taken back whole.
      c_.drawing.endBatch(false);
      c_.counters = before;
      // The names belong to members that no longer exist after the rollback. The skipped list
      // stays and can still be shown.
      out_.made.clear();
      out_.stopped = true;
    } else {
      c_.drawing.endBatch(true);
      out_.done = true;
    }
    if (c_.progress) c_.progress(std::string(), 100);
    return out_;
  }

 private:
  // Made anew for each use because mark layer and storey change with the target. The floor must
  // already be known to lie in the table.
  BuildContext builder(int floor) {
    BuildContext b{c_.drawing, c_.data, c_.property, c_.counters,
                   c_.data.floors[static_cast<std::size_t>(floor)].markLayerNo, c_.index};
    b.floor = floor;
    b.stairTextSize = c_.stairTextSize;
    return b;
  }

  void snapshot() {
    Document& d = c_.drawing;
    // The element mask is state of the document: it is cleared before use, so no older condition
    // narrows the search, and again afterwards, so this one does not narrow later searches.
    d.clearElementMask();
    d.setElementMask(MaskKind::Layers, {c_.data.floors[static_cast<std::size_t>(source_)].markLayerNo});
    d.setElementMask(MaskKind::Types, {11, 2});
    const std::vector<ElementNo> found = d.maskedElements();
    d.clearElementMask();
    std::set<std::string> seen;
    for (const ElementNo no : found) {
      const Element* e = d.element(no);
      // A member has several figures but is copied once, so the first figure met stands for its
      // group.
      if (!e || e->group.empty() || !seen.insert(e->group).second) continue;
      const int kind = d.userArea(no).i2(0);
      // Wall openings and sleeves are left out on purpose of order: copyHosted makes them once the
      // host's copy has its id. Openings in slabs are taken here and look for their slab
      // themselves.
      if (!(kind >= kFoundation && kind <= kStairs) && kind != kOpenBaseFloor && kind != kOpenFloor) continue;
      auto record = readRecord(d, c_.property, no, kind);
      if (!record) {
        // No target is involved yet, so the storey is given as -1.
        out_.skipped.push_back({kind, e->group, -1});
        continue;
      }
      // Done once at reading, so the copies for all targets start from the cleared record.
      clearForCopy(*record);
      entries_.push_back({kind, e->group, std::move(*record)});
    }
  }

  // False when the copy has to stop.
  bool copyTo(int target) {
    // The order carries dependencies: slabs come before their openings, because prepare looks for
    // the slab on the target storey, and columns come before the beams and walls that may end at
    // them.
    std::vector<int> order{kPillar, kSBPillar};
    if (columnsOnly_ != 1)
      order.insert(order.end(), {kFoundation, kFloor, kBaseFloor, kOpenFloor, kOpenBaseFloor, kStairs, kBeam, kWall,
                                 kAreaFoundation, kParapet});
    for (const int kind : order)
      for (const Entry& entry : entries_)
        if (entry.kind == kind && !copyOne(entry, target)) return false;
    return true;
  }

  void skip(const Entry& e, int target) { out_.skipped.push_back({e.kind, e.group, target}); }

  // Writes the copy held by edit_ as a member of the kind; 0 when written.
  int write(int kind, int floor, I4 id) {
    BuildContext b = builder(floor);
    const int r = PutSpart(b, kind, *edit_, 0, 0);
    if (r == 0) {
      // The id is committed only after the member was written; a failed write leaves the counter
      // uncommitted.
      c_.counters.commit(kind, id);
      out_.made.push_back(edit_->NewGroupName);
    }
    return r;
  }

  // Sets id, name and list index of the copy; the id, 0 when none could be given.
  I4 nameCopy(int kind, int listIdx) {
    const I4 id = c_.counters.next(c_.drawing, kind);
    if (id == 0) return 0;
    std::string name;
    if (!MakeSpGroupName(c_.data, kind, id, listIdx, name) || name.empty()) return 0;
    // Both names are set because edit_ still holds those of the member written before.
    edit_->GroupName = edit_->NewGroupName = name;
    edit_->ListIdx = static_cast<I2>(listIdx);
    return id;
  }

  bool copyOne(const Entry& entry, int target) {
    const int kind = entry.kind;
    // Slab openings have no section to look up and keep list index 0.
    int listIdx = 0;
    if (kind != kOpenBaseFloor && kind != kOpenFloor) {
      const std::string* code = nullptr;
      const std::string* symbol = nullptr;
      std::visit(
          [&](const auto& r) {
            if constexpr (requires { r.Sect; }) code = &r.Sect.KindCode, symbol = &r.Sect.Symbol;
          },
          entry.record);
      // The search uses the source's key against the target storey's list; without a hit the index
      // becomes -1 and the member is skipped. The index -999, for a member whose symbol is 未,
      // passes the test below.
      if (!code || !SpListSearch(c_.data, kind, target, *code, *symbol, listIdx)) listIdx = -1;
      // Without a section on the target storey the member cannot be named there.
      if (listIdx < 0 && listIdx != -999) {
        skip(entry, target);
        return true;
      }
    }
    // prepare changes the record, so it works on a copy; the entry must stay as read for the next
    // target.
    AnyRecord record = entry.record;
    bool stop = false;
    bool keep = true;
    std::visit([&](auto& r) { keep = prepare(r, kind, target, listIdx, stop); }, record);
    // Tested before keep, because a wall that stops the copy also returns false and would
    // otherwise count as merely skipped.
    if (stop) return false;
    if (!keep) {
      skip(entry, target);
      return true;
    }
    const I4 id = nameCopy(kind, listIdx);
    if (id == 0) {
      skip(entry, target);
      return true;
    }
    std::visit([&](const auto& r) { subOf<std::decay_t<decltype(r)>>(*edit_) = r; }, record);
    // A builder failure costs this one member only; the storey goes on.
    if (write(kind, target, id) != 0) {
      skip(entry, target);
      return true;
    }
    // Line members ending at other members are written again once those exist everywhere.
    std::visit(
        [&](const auto& snap) {
          using R = std::decay_t<decltype(snap)>;
          if constexpr (requires { snap.Line; }) {
            const auto& l = snap.Line;
            const bool again = kind == kParapet ? (l.EndSpKind[0] > 0 || l.EndSpKind[1] > 0)
                                                : l.EndSpKind[0] + l.EndSpKind[1] + l.EndMode[0] + l.EndMode[1] > 0;
            if (again) {
              // The prepared record is queued with the source's end kinds put back, as prepare may
              // have set them to 0 and secondPass chooses by them.
              R copy = std::get<R>(record);
              copy.Line.EndSpKind = snap.Line.EndSpKind;
              again_.push_back({kind, target, edit_->NewGroupName, listIdx, AnyRecord(std::move(copy))});
            }
          }
        },
        entry.record);
    // Must come after the queueing above: copyHosted reuses edit_ and overwrites the group name
    // that was just stored.
    if (kind == kBeam || kind == kWall) copyHosted(entry, target, id);
    return true;
  }

  // The copy's record on the target storey; false when the member is not copied there, stop
  // when the whole copy has to end.
  template <class R>
  bool prepare(R& r, int kind, int target, int listIdx, bool& stop) {
    // Footings, slabs and stairs match no branch below and go over as they were read.
    if constexpr (std::is_same_v<R, SpPillarInf> || std::is_same_v<R, SpSBPillarInf>) {
      double dx = 0, dy = 0;
      auto shift = [&](SpPointInf& p) {
        // The source's own height text is dropped, so it does not follow the column to another
        // storey.
        p.FlrHigh.clear();
        p.PosX += dx;
        p.PosY += dy;
      };
      if constexpr (std::is_same_v<R, SpPillarInf>) {
        if (!GetSectionShift(c_.data, kind, source_, r.Sect.KindCode, r.Sect.Symbol, target, r.Point.SCopy, dx, dy))
          dx = dy = 0;
        shift(r.Point);
      } else {
        // The shift is worked out once, with the copy setting of the first point, and moves both
        // points alike, so the distance between them is kept.
        if (!GetSectionShift(c_.data, kind, source_, r.Sect.KindCode, r.Sect.Symbol, target, r.Point[0].SCopy, dx,
                             dy))
          dx = dy = 0;
        shift(r.Point[0]);
        shift(r.Point[1]);
      }
    } else if constexpr (std::is_same_v<R, SpBeamInf> || std::is_same_v<R, SpWallInf>) {
      // The old key is saved first, since takeEntryKey replaces it and the shift is looked up by
      // the source's key.
      const std::string code = r.Sect.KindCode, symbol = r.Sect.Symbol;
      takeEntryKey(r, c_.data, kind, listIdx);
      double d = 0, unused = 0;
      // A failed lookup may have left a value in d, so it is set back to no shift.
      if (!GetSectionShift(c_.data, kind, source_, code, symbol, target, r.Line.SCopy, d, unused)) d = 0;
      const auto p0 = GetCrospInf(c_.drawing, 0, r.Line.PointNo[0]);
      const auto p1 = GetCrospInf(c_.drawing, 0, r.Line.PointNo[1]);
      if (!p0 || !p1) {
        // A wall cannot be placed without both ends; nor can its storey be copied.
        if constexpr (std::is_same_v<R, SpWallInf>) stop = true;
        return false;
      }
      double a = platform::cad::geom::getVectAngle({p0->X, p0->Y}, {p1->X, p1->Y});
      // Makes the result independent of the direction the line runs in. With angles counted from
      // +X towards +Y and d = 50, a line at 0 degrees turns d to -50 and one at 180 keeps it; both
      // end up with +50 in Y. A line at 90 degrees gets +50 in X.
      if (a > 180) a -= 180;
      if (a < 90) d = -d;
      const std::array<Point, 2> ends{Point{p0->X, p0->Y}, Point{p1->X, p1->Y}};
      for (std::size_t i = 0; i < 2; ++i) {
        const Point q = platform::cad::geom::angPos(ends[i], a + 90, d);
        // The shift is added to the offset the end already has; q lies on the opposite side, hence
        // the subtraction from the end.
        r.Line.EndX[i] += ends[i].x - q.x;
        r.Line.EndY[i] += ends[i].y - q.y;
      }
      // The members at the ends may not exist on this storey yet, so the first write does not
      // refer to them.
      r.Line.EndSpKind = {0, 0};
      // A wall that is not copied at fixed length takes the target's storey height: 3200 there
      // gives "3200". An empty height stays empty, and a nonzero CopyFixedLen keeps the source's
      // text.
      if constexpr (std::is_same_v<R, SpWallInf>)
        if (r.CopyFixedLen == 0 && !r.Line.FlrHigh.empty())
          r.Line.FlrHigh = floorNumberText(c_.data.floors[static_cast<std::size_t>(target)].height);
    } else if constexpr (std::is_same_v<R, SpAreaFoundationInf>) {
      takeEntryKey(r, c_.data, kind, listIdx);
      // Takes the target's key and free ends but no section shift.
      r.Line.EndSpKind = {0, 0};
    } else if constexpr (std::is_same_v<R, SpParapetInf>) {
      takeEntryKey(r, c_.data, kind, listIdx);
    } else if constexpr (std::is_same_v<R, SpOpenFlrInf>) {
      const BuildContext b = builder(target);
      // The opening's kind decides which slab may carry it; a slab of the other kind at the same
      // point does not count.
      const int slab = kind == kOpenFloor ? kFloor : kBaseFloor;
      const I4 host = c_.slabAt ? c_.slabAt(b, slab, {r.PosX, r.PosY}) : slabIdAt(b, slab, {r.PosX, r.PosY});
      // An opening without a slab under it on the target storey is not copied.
      if (host == 0) return false;
      // Ties the opening to the slab found on the target storey in place of the source's slab.
      r.HostSpId = host;
    }
    (void)stop;
    return true;
  }

  // The first slab of the kind at the point on the builder's storey; 0 none.
  I4 slabIdAt(const BuildContext& b, int kind, Point at) {
    std::vector<ElementNo> floors, bases;
    // The two flags limit the search to the wanted slab kind, so only one of the lists is of
    // interest afterwards.
    if (!SearchSlabAtPoint(c_.drawing, b.markLayer, at.x, at.y, floors, bases, kind == kFloor, kind == kBaseFloor))
      return 0;
    const auto& found = kind == kFloor ? floors : bases;
    if (found.empty()) return 0;
    SpartInf s;
    // A slab that cannot be read counts as none, and the opening is then skipped.
    if (!GetSpartInf(c_.drawing, c_.property, found.front(), 0, 0, s, c_.index)) return 0;
    return s.SpId;
  }

  // The sleeves of a beam and the openings of a wall, made on the host's copy.
  void copyHosted(const Entry& host, int target, I4 hostId) {
    Document& d = c_.drawing;
    // The groups hang on the source host, so this runs once for each copy of it, with hostId
    // naming the copy.
    for (const std::string& group : hostedGroups(d, host.group)) {
      const auto figures = d.groupElements(group);
      ElementNo first = 0;
      for (const ElementNo no : figures)
        if (const Element* e = d.element(no); e && e->type != ElementType::Group) {
          // The group element itself is passed over; the kind is read from the first real figure.
          first = no;
          break;
        }
      if (first == 0) continue;
      const int kind = d.userArea(first).i2(0);
      // Beams take sleeves only, walls the two kinds of wall opening; anything else hosted is
      // passed over without a skipped entry.
      const bool fits = host.kind == kBeam ? kind == kSleeve : kind == kOpenWallSize || kind == kOpenWallFits;
      if (!fits) continue;
      // Carries kind and group for the skipped list; its record stays empty and is not read.
      const Entry entry{kind, group, {}};
      auto record = readRecord(d, c_.property, first, kind);
      if (!record) {
        skip(entry, target);
        continue;
      }
      int listIdx = 0;
      // An opening given by its size has no section entry and goes on with index 0.
      if (kind != kOpenWallSize) {
        const auto& sect = kind == kSleeve ? std::get<SpSleeveInf>(*record).Sect : std::get<SpOpenWallInf>(*record).Sect;
        // Sleeves take any storey's entry; fittings the target storey's.
        if (!SpListSearch(c_.data, kind, kind == kSleeve ? 0 : target, sect.KindCode, sect.Symbol, listIdx) ||
            listIdx < 0) {
          skip(entry, target);
          continue;
        }
      }
      const I4 id = nameCopy(kind, listIdx);
      if (id == 0) {
        skip(entry, target);
        continue;
      }
      if (kind == kSleeve) {
        auto& r = std::get<SpSleeveInf>(*record);
        r.HostSpId = hostId;
        edit_->SleeveEdit = r;
      } else {
        auto& r = std::get<SpOpenWallInf>(*record);
        // Without the new id the opening would still name the wall on the source storey.
        r.HostSpId = hostId;
        edit_->OpenWallEdit = r;
      }
      if (write(kind, target, id) != 0) skip(entry, target);
    }
  }

  void secondPass() {
    for (const Again& a : again_) {
      std::visit(
          [&](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (requires { r.Line; }) {
              // Only members with an end at their own kind are written again, such as a beam
              // ending at a beam. One that ends at columns alone was complete after the first
              // write, as columns come first. The return leaves the visit, not the loop.
              if (r.Line.EndSpKind[0] != a.kind && r.Line.EndSpKind[1] != a.kind) return;
              R copy = r;
              // The queued end kinds served only for the choice above; the builder gets them as 0
              // again.
              copy.Line.EndSpKind = {0, 0};
              subOf<R>(*edit_) = copy;
              // The group from the first write is named again, so no new id is drawn and the
              // counters stay as they are.
              edit_->GroupName = edit_->NewGroupName = a.group;
              edit_->ListIdx = static_cast<I2>(a.listIdx);
              BuildContext b = builder(a.floor);
              PutSpart(b, a.kind, *edit_, 0, 0);
            }
          },
          a.record);
    }
  }

  FloorCopyContext& c_;
  const int source_;
  const I2 columnsOnly_;
  // One edit record serves all writes of the run. Each write therefore has to set the names, the
  // list index and the sub-record of its kind; the other sub-records may hold data of earlier
  // members.
  std::unique_ptr<SpEditInf> edit_;
  std::vector<Entry> entries_;
  std::vector<Again> again_;
  FloorCopyResult out_;
};

}  // namespace

// For example, vertName "2" and floorName "3" give "2階/3G" before the fixed text.
std::string floorCopyLabel(const start::FloorInf& floor) {
  return floor.vertName + "階/" + floor.floorName + "G へコピーしています…";
}

FloorCopyResult CopyFloorSpart(FloorCopyContext& c, int srcFloor, const std::vector<int>& targets, I2 columnsOnly) {
  // A new Copier for each call, so entries, queue and result start empty.
  Copier copier(c, srcFloor, columnsOnly);
  return copier.run(targets);
}

}  // namespace planeditor::model::member
