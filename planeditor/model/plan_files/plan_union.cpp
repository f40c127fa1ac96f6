/*
 * Adds the grid lines and members of another plan's drawing to the open plan. checkUnionPlan first
 * compares the other set's storeys, section lists and grid with the open plan's and hands over a
 * UnionSource when they agree. PlanUnion::run then unites the grid lines and calls unionSpart for
 * each chosen storey, where a StoreyUnion reads the source members one by one, finds their points
 * and lines in the target by position and builds them as new members. The grid has to come first,
 * because a member is placed only where the target has its points and lines. Within a storey,
 * walls and beams have to be copied before the openings and sleeves they carry.
 */
#include "planeditor/model/plan_files/plan_union.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <variant>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/members.h"
#include "planeditor/model/start_args.h"
#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "platform/cad/container.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"
#include "platform/cad/loop_outline.h"
#include "platform/text/cp932.h"
#include "platform/text/width.h"

namespace planeditor::model::plan_files {

namespace fs = std::filesystem;
namespace mg = model::grid;
namespace mm = model::member;
using model::start::FloorInf;
using model::start::SectionEntry;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

// --- Checks ----------------------------------------------------------------------------------------

bool isOwnDrawing(const fs::path& chosen, const fs::path& own) {
  std::error_code ec;
  // Brings both paths to one text form: absolute, with "." and ".." worked out, forward slashes
  // and ASCII capitals. "plans/../plans/a.x" and "PLANS/A.X" thus count as the same file. Links
  // are not followed, and if no absolute path can be made the path is used as given.
  const auto full = [&](const fs::path& p) {
    const fs::path a = fs::absolute(p, ec);
    return platform::text::asciiUpper((ec ? p : a).lexically_normal().generic_string());
  };
  return full(chosen) == full(own);
}

// The list is usable only when the result is true: it is emptied at the start, and a bad line
// part-way leaves the storeys read before it.
bool readUnionFloors(const fs::path& folder, std::vector<start::FloorInf>& floors) {
  floors.clear();
  const fs::path file = folder / model::kStoreyFile;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  std::vector<std::string> lines;
  try {
    const std::optional<std::string> bytes = readBytes(file);
    if (!bytes) return false;
    lines = platform::text::cp932LinesOf(*bytes, file);
  } catch (const std::exception&) {
    return false;
  }
  for (const std::string& line : lines) {
    // Tab fields 0 and 1 are the two names of the storey and field 2 its height. One height that
    // is no number refuses the whole file.
    const auto height = model::numericValue(model::tabField(line, 2));
    if (!height) return false;
    floors.push_back({model::tabField(line, 0), model::tabField(line, 1), 0, *height});
  }
  return true;
}

bool spListLoad(const fs::path& folder, const std::vector<start::FloorInf>& currentFloors, SectionLists& lists) {
  // The section lines are read by the start-up reader itself, so both plans' lists follow one
  // rule. It checks the storeys against the drawing's layers, which play no part here: every
  // layer is taken as present.
  model::LayerLookup layers;
  layers.plan = [](const std::string& name) -> std::optional<int> {
    if (name == "画層区切層") return 0;
    if (name == "参照層") return std::numeric_limits<int>::max();
    return 1;
  };
  layers.soil = [](const std::string&) -> std::optional<int> { return 1; };
  const auto read = model::readStartData(folder, layers);
  const auto* ok = std::get_if<model::StartRead>(&read);
  // lists is assigned after this test, so a failed reading leaves the caller's lists as they were.
  if (!ok || !ok->data.defaultsComplete) return false;
  lists = ok->data.sections;
  // The storey of each entry is that of the open plan's table.
  for (int list = 0; list < model::start::kSectionListCount; ++list) {
    // The entries of these two lists keep the storey index the reader gave them.
    if (list == model::start::kFitList || list == model::start::kSleeveList) continue;
    for (start::SectionEntry& e : lists[static_cast<std::size_t>(list)]) {
      // An index into the other plan's table would mean nothing here, and sameSection compares
      // indexes, so each is looked up again from the entry's storey text. -1 stands for no storey
      // found.
      const auto kind = model::sectKindFloor(e.kindCode, e.floorText, currentFloors);
      e.floorIdx = kind ? kind->floorIdx : -1;
    }
  }
  return true;
}

// The other plan may have fewer storeys but not more: three storeys pass against five when they
// equal the first three. They are compared by position, so a storey inserted lower down makes
// those above it differ.
std::optional<std::string> compareUnionFloors(const std::vector<start::FloorInf>& other, const std::vector<start::FloorInf>& current) {
  for (std::size_t i = 0; i < other.size(); ++i) {
    if (i >= current.size()) return kUnionFloors;
    const start::FloorInf& a = other[i];
    const start::FloorInf& b = current[i];
    // Heights agree when less than 1 apart: 3000 and 3000.9 pass, 3000 and 3001 do not. Written as
    // a negated "less than", the test also refuses a value that is not a number.
    if (a.vertName != b.vertName || a.floorName != b.floorName || !(std::abs(a.height - b.height) < 1))
      return kUnionFloors;
  }
  return std::nullopt;
}

namespace {

// What the section comparison looks at besides kind code, mark and storey.
struct SectionRule {
  int list;
  bool type;   // the shape, class or field-3 value
  bool text;   // the text of field 4
  int reals;   // the first n sizes
  const char* message;
};

// The rules are gone through in this order and the first mismatch ends the check, so the order
// decides which message the user sees when several lists differ.
constexpr SectionRule kSectionRules[] = {
    {model::start::kFootingList, true, false, 6, "基礎断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kPlrList, true, false, 4, "柱断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kBmList, true, false, 5, "梁断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kWalList, false, false, 1, "壁断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kFitList, true, false, 4, "壁建具断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kFlrList, false, false, 2, "床断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kBsFlrList, false, false, 2, "礎版断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kContFootingList, false, true, 3, "連続基礎断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kStepList, false, true, 0, "階段断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kParaList, false, true, 6, "パラペット断面リスト情報が一致しません。伏図加算を中断しました"},
    {model::start::kSleeveList, true, false, 1, "スリーブ断面リスト情報が一致しません。伏図加算を中断しました"},
};

// A size that was not given counts as 0, so {200} and {200, 0} are equal and entries of different
// length can be compared.
double sizeAt(const start::SectionEntry& e, int i) {
  return static_cast<std::size_t>(i) < e.sizes.size() ? e.sizes[static_cast<std::size_t>(i)] : 0.0;
}

// Kind code, mark and storey always have to match. The storey indexes are comparable because
// spListLoad has turned the other plan's into indexes of the open plan's table.
bool sameSection(const SectionRule& rule, const start::SectionEntry& a, const start::SectionEntry& b) {
  if (a.kindCode != b.kindCode || a.mark != b.mark || a.floorIdx != b.floorIdx) return false;
  if (rule.type && a.type != b.type) return false;
  if (rule.text && a.text != b.text) return false;
  for (int i = 0; i < rule.reals; ++i)
    if (!(std::abs(sizeAt(a, i) - sizeAt(b, i)) < 1)) return false;
  return true;
}

}  // namespace

// Works one way: each section of the other plan must have its equal in the open plan, while the
// open plan may hold more. The order within a list plays no part.
std::optional<std::string> compareUnionSections(const SectionLists& other, const SectionLists& current) {
  for (const SectionRule& rule : kSectionRules) {
    const auto& mine = current[static_cast<std::size_t>(rule.list)];
    for (const start::SectionEntry& e : other[static_cast<std::size_t>(rule.list)]) {
      const bool found =
          std::any_of(mine.begin(), mine.end(), [&](const start::SectionEntry& m) { return sameSection(rule, e, m); });
      if (!found) return std::string(rule.message);
    }
  }
  return std::nullopt;
}

// The area holds the x lines and then the y lines, each list as a 2-byte count followed by an
// 8-byte position and a name slot for each line. On false the grid may be half filled and is not
// to be used.
bool readUnionGrid(const platform::cad::ByteArea& area, mg::GridModel& grid) {
  grid.x.clear();
  grid.y.clear();
  int at = 0;
  // Tells whether n more bytes lie inside the area. The sum is made in size_t so that it cannot
  // overflow an int.
  const auto fits = [&](int n) { return n >= 0 && static_cast<std::size_t>(at) + static_cast<std::size_t>(n) <= area.size(); };
  for (auto* lines : {&grid.x, &grid.y}) {
    if (!fits(2)) return false;
    const int count = area.i2(at);
    at += 2;
    // The count is read as a signed number, so damaged data can give a negative one.
    if (count < 0) return false;
    for (int i = 0; i < count; ++i) {
      if (!fits(8)) return false;
      mg::BlineEntry e;
      e.position = area.r8(at);
      at += 8;
      e.name = area.text(at);
      // The slot's length depends on the name, so it can be checked only once the name has been
      // read; at must move by the slot, not by the length of the text.
      const int slot = mg::textSlotSize(e.name);
      if (!fits(slot)) return false;
      at += slot;
      lines->push_back(std::move(e));
    }
  }
  return true;
}

// The counts are compared first because the loops index both lists together. Line names are not
// compared: a grid with the same positions and other names passes.
std::optional<std::string> compareUnionGrid(const mg::GridModel& other, const mg::GridModel& current) {
  if (other.x.size() != current.x.size() || other.y.size() != current.y.size()) return kUnionGridCount;
  for (std::size_t i = 0; i < other.x.size(); ++i)
    if (!(std::abs(other.x[i].position - current.x[i].position) < 1)) return kUnionXSpan;
  for (std::size_t i = 0; i < other.y.size(); ++i)
    if (!(std::abs(other.y[i].position - current.y[i].position) < 1)) return kUnionYSpan;
  return std::nullopt;
}

// A null source in the result means refusal. It is handed over at the very end, after every check
// has passed, so a half-read set never reaches the caller.
UnionCheck checkUnionPlan(model::EditorContext& context, const fs::path& chosen) {
  UnionCheck out;
  std::error_code ec;
  if (!fs::is_regular_file(chosen, ec)) {
    out.message = kUnionNoFile;
    return out;
  }
  if (isOwnDrawing(chosen, context.planFile())) {
    out.message = kUnionOwnDrawing;
    return out;
  }
  // The other set is read as one save whole (platform/files/set_reading.h): what a killed output
  // or calculation left in it is finished first, a set whose writer is still at work or with a
  // link in it is refused, its files are read through the folder as held, and read again where
  // another save of it came as they were read.
  // The folder the user chose the drawing in, wherever the links of the path chosen lead (their
  // own way to it), is held where it then stands.
  std::error_code resolved;
  // The error code resolved is set when the real folder could not be found; the folder is then
  // used as the user named it.
  const fs::path named = chosen.parent_path(), found = fs::canonical(named, resolved);
  const fs::path folder = resolved ? named : found;
  std::unique_ptr<UnionSource> source;
  auto readOther = [&](const fs::path& through) {
    // This function may run more than once for one check, so each run drops the message of the run
    // before and starts with a new source.
    out.message.clear();
    source = std::make_unique<UnionSource>();
    source->folder = named;
    // reset returns nothing, so "return source.reset()" both drops the half-read source and leaves
    // the function. The same form ends each refusal below.
    if (!readUnionFloors(through, source->floors)) return source.reset();
    if (const auto differs = compareUnionFloors(source->floors, context.data.floors)) {
      out.message = *differs;
      return source.reset();
    }
    // Storeys are compared before this point, as the section entries are tied to the open plan's
    // storeys while they are read.
    if (!spListLoad(through, context.data.floors, source->sections)) return source.reset();
    if (const auto differs = compareUnionSections(source->sections, context.data.sections)) {
      out.message = *differs;
      return source.reset();
    }
    // openDrawing reports a bad file by an exception; it is turned into a message here so that it
    // does not pass through readDataSet.
    try {
      platform::cad::openDrawing(source->drawing, through / chosen.filename());
    } catch (const std::exception&) {
      out.message = kUnionBadDrawing;
      return source.reset();
    }
    if (!readUnionGrid(source->drawing.documentArea(), source->grid)) {
      out.message = kUnionGridCount;
      return source.reset();
    }
    if (const auto differs = compareUnionGrid(source->grid, mg::planGrid(context).model)) {
      out.message = *differs;
      return source.reset();
    }
  };
  // A refusal of the set itself replaces any message readOther left, and the local source is
  // dropped with it.
  if (auto refusal = model::readDataSet(folder, named.filename().string(), kUnionCannot, readOther)) {
    out.message = *std::move(refusal);
    return out;
  }
  out.source = std::move(source);
  return out;
}

// --- Members ---------------------------------------------------------------------------------------

namespace {

using mm::I2;
using mm::I4;

// A failure inside a storey's copy: the storey is taken back.
struct StoreyFailed {};

// The members of a kind standing at a point of the current storey (stairs, wall openings, slab
// openings, sleeves), as their records.
struct SpAtPoint {
  // Whole records are kept, not references, because the next ReadSpUserArea call fills the same
  // property object anew. Stairs are merely counted, since their size is not compared.
  std::vector<mm::SpOpenFlrInf> floorOpenings, slabOpenings;
  std::vector<mm::SpOpenWallInf> wallOpenings;
  std::vector<mm::SpSleeveInf> sleeves;
  int stairs = 0;
};

// Copies the members of one storey. Ids and point numbers of the two drawings are unrelated, so
// each reference in a source record is replaced by its target counterpart, found by position or
// through the id pairs of walls and beams. An object serves a single storey: its count, refusals
// and id pairs are never cleared.
class StoreyUnion {
 public:
  // floor is used as an index at once, before run is called; unionSpart checks its range first.
  StoreyUnion(int floor, UnionSource& source, mg::GridOps& sourceOps, model::EditorContext& context,
              mg::GridOps& targetOps)
      : floor_(floor),
        src_(source.drawing),
        sourceOps_(sourceOps),
        context_(context),
        target_(context.plan),
        ops_(targetOps),
        markLayer_(context.data.floors[static_cast<std::size_t>(floor)].markLayerNo),
        // The session's own counters: a member placed after the union must not take an id
        // the union gave.
        build_{target_, context.data, property_, context.spCounters, markLayer_, &targetIndex_} {
    build_.floor = floor;
    build_.stairTextSize = planSettings(context).plan.draw.stairTextSize;
  }

  // Goes through the kinds in ascending order. A refused member is skipped and the work goes on,
  // while StoreyFailed leaves this function and ends the storey.
  int run() {
    const start::FloorInf& f = context_.data.floors[static_cast<std::size_t>(floor_)];
    const auto mark = src_.layerInfo(f.floorName + "_mark層");
    const auto element = src_.layerInfo(f.floorName + "_element層");
    // A storey without its layers in the source has nothing to copy; that counts as 0 members, not
    // as a failure.
    if (!mark || !element) return 0;
    for (int kind = 1; kind <= mm::kSpKindCount; ++kind) {
      // Ids are unique within a kind, so the set starts anew for each kind. It keeps a member with
      // several group heads from being copied twice.
      std::set<I4> seen;
      const std::vector<ElementNo> heads = sourceIndex_.kindHeads(src_, kind);
      for (const ElementNo head : heads) {
        const platform::cad::Element* h = src_.element(head);
        if (!h) continue;
        const auto name = model::splitSpGroupName(h->heads);
        if (!name || name->kind != kind || !seen.insert(name->id).second) continue;
        const ElementNo first = firstElement(h->heads);
        const platform::cad::Element* e = src_.element(first);
        // The heads are those of the whole drawing; members whose first element lies on another
        // storey's layers are left out here.
        if (!e || (e->layer != mark->number && e->layer != element->number)) continue;
        // Each member in a batch of its own: one that fails half-way leaves nothing behind,
        // the members added before it stay.
        target_.beginBatch();
        // Stays false until copyMember has returned. An exception therefore makes Close end the
        // batch with false, which takes the half-built member back.
        bool keep = false;
        struct Close {
          Document& d;
          bool& keep;
          ~Close() { d.endBatch(keep); }
        } close{target_, keep};
        const bool made = copyMember(kind, first);
        keep = true;
        if (made) ++added_;
      }
    }
    return added_;
  }

  // The members added so far (also when the storey stopped).
  int added() const { return added_; }
  // The wall openings and sleeves the placement refused.
  const std::vector<int>& refused() const { return refused_; }

 private:
  // The group's first element that is no group head (0 when it has none): the member's
  // storey is that of its layer, and it stands for the member.
  ElementNo firstElement(const std::string& group) const {
    // Elements that head a group of their own are passed over, so that the layer tested in run is
    // that of a drawn element.
    for (const ElementNo no : src_.groupElements(group))
      if (const platform::cad::Element* e = src_.element(no); e && e->heads.empty()) return no;
    return 0;
  }

  // One source member into the target; true when it was added.
  bool copyMember(int kind, ElementNo first) {
    // Two outcomes have to be kept apart: false skips this member alone, while StoreyFailed,
    // thrown when the source record cannot be read, stops the whole storey.
    mm::SpartInf s;
    if (!mm::GetSpartInf(src_, sourceProperty_, first, 0, 0, s, &sourceIndex_)) throw StoreyFailed{};
    int listIdx = -1;
    // The section is looked up anew by kind code and mark, because the source's index belongs to
    // its own lists. With no match the member is still copied, with -1.
    if (!mm::SpListSearch(context_.data, kind, floor_, s.KindCode, s.Symbol, listIdx)) listIdx = -1;
    mm::SpEditInf edit;
    edit.ListIdx = static_cast<I2>(listIdx);
    if (s.SpKind != kind) return false;
    I4 id = 0;
    // Fills sourceProperty_ with the member's record. takeRecord copies from there, so no other
    // source record may be read between the two calls.
    if (mm::ReadSpUserArea(src_, sourceProperty_, s.ElmNo, kind, id) != 0) throw StoreyFailed{};
    takeRecord(kind, edit);
    switch (kind) {
      case mm::kFoundation:
      case mm::kPillar: return pointMember(kind, edit);
      case mm::kSBPillar: return sbPillar(edit);
      case mm::kAreaFoundation:
      case mm::kBeam:
      case mm::kWall:
      case mm::kParapet: return lineMember(kind, s, edit);
      case mm::kStairs: return stairs(edit);
      case mm::kOpenWallSize:
      case mm::kOpenWallFits: return wallOpening(kind, edit);
      case mm::kSleeve: return sleeve(edit);
      case mm::kBaseFloor:
      case mm::kFloor: return outlineMember(kind, first, edit);
      case mm::kOpenBaseFloor:
      case mm::kOpenFloor: return slabOpening(kind, edit);
      default: return false;
    }
  }

  // The kind has to be the one just read, as it picks the record type. Kinds that share a type,
  // such as both wall openings, share an edit field.
  void takeRecord(int kind, mm::SpEditInf& edit) {
    auto& p = sourceProperty_;
    switch (kind) {
      case mm::kFoundation: edit.FndEdit = p.current<mm::SpFoundationInf>(); break;
      case mm::kAreaFoundation: edit.AreaFndEdit = p.current<mm::SpAreaFoundationInf>(); break;
      case mm::kBaseFloor:
      case mm::kFloor: edit.FloorEdit = p.current<mm::SpFloorInf>(); break;
      case mm::kPillar: edit.PillarEdit = p.current<mm::SpPillarInf>(); break;
      case mm::kSBPillar: edit.SBPillarEdit = p.current<mm::SpSBPillarInf>(); break;
      case mm::kBeam: edit.BeamEdit = p.current<mm::SpBeamInf>(); break;
      case mm::kWall: edit.WallEdit = p.current<mm::SpWallInf>(); break;
      case mm::kParapet: edit.ParapetEdit = p.current<mm::SpParapetInf>(); break;
      case mm::kStairs: edit.StairsEdit = p.current<mm::SpStairsInf>(); break;
      case mm::kOpenWallSize:
      case mm::kOpenWallFits: edit.OpenWallEdit = p.current<mm::SpOpenWallInf>(); break;
      case mm::kOpenBaseFloor:
      case mm::kOpenFloor: edit.OpenFlrEdit = p.current<mm::SpOpenFlrInf>(); break;
      case mm::kSleeve: edit.SleeveEdit = p.current<mm::SpSleeveInf>(); break;
      default: break;
    }
  }

  // The target point at the place of a source point: (element, id).
  std::optional<std::pair<ElementNo, int>> targetPoint(I4 sourcePoint) const {
    // The route goes from source number to coordinates to target point. Either step can fail, and
    // the callers then skip the member.
    const auto p = sourceOps_.getCrospInf(0, sourcePoint);
    if (!p) return std::nullopt;
    return ops_.getCrospAtPoint({p->x, p->y});
  }

  std::optional<mm::ConnectSpartList> membersAt(ElementNo point, bool collect) {
    // The callers pass collect as true when they go through the element lists and false when the
    // counts are enough.
    mm::ConnectSpartList list;
    if (!mm::GetBlnPointSpart(target_, property_, point, {markLayer_}, list, collect)) return std::nullopt;
    return list;
  }

  // Writes the edit record as a new member; its id, nullopt when the member model could not
  // build it (nothing of it is left).
  std::optional<I4> put(int kind, mm::SpEditInf& edit) {
    // PutSpart leaves the new group's name in the edit record, and the new id is taken out of that
    // name.
    if (mm::PutSpart(build_, kind, edit, 0, 1) != 0) return std::nullopt;
    const auto name = model::splitSpGroupName(edit.NewGroupName);
    return name ? std::optional<I4>(name->id) : std::nullopt;
  }

  bool pointMember(int kind, mm::SpEditInf& edit) {
    mm::SpPointInf& point = kind == mm::kFoundation ? edit.FndEdit.Point : edit.PillarEdit.Point;
    const auto at = targetPoint(point.PointNo);
    if (!at) return false;
    const auto here = membersAt(at->first, false);
    if (!here) return false;
    // Just the member's own kind blocks the point: a pillar is still added where a foundation
    // stands, and the other way round.
    if (kind == mm::kFoundation ? here->FndCnt > 0 : here->PlrCnt > 0) return false;
    point.PointNo = at->second;
    return put(kind, edit).has_value();
  }

  bool sbPillar(mm::SpEditInf& edit) {
    // Both points must exist in the target and be free of all three pillar counts. Nothing is
    // built until the loop has passed both, so a refusal at the second point leaves no trace.
    for (mm::SpPointInf& point : edit.SBPillarEdit.Point) {
      const auto at = targetPoint(point.PointNo);
      if (!at) return false;
      const auto here = membersAt(at->first, false);
      if (!here || here->PlrCnt + here->SBPlrCnt + here->SBPlr2Cnt > 0) return false;
      point.PointNo = at->second;
    }
    return put(mm::kSBPillar, edit).has_value();
  }

  // The order of a decides when several lines are shared; 0 means none.
  static ElementNo firstCommon(const std::vector<ElementNo>& a, const std::vector<ElementNo>& b) {
    for (const ElementNo no : a)
      if (std::find(b.begin(), b.end(), no) != b.end()) return no;
    return 0;
  }

  // The default branch returns the parapet's line, so this may be called with the four line kinds
  // alone.
  static mm::SpLineInf& lineOf(int kind, mm::SpEditInf& edit) {
    switch (kind) {
      case mm::kAreaFoundation: return edit.AreaFndEdit.Line;
      case mm::kBeam: return edit.BeamEdit.Line;
      case mm::kWall: return edit.WallEdit.Line;
      default: return edit.ParapetEdit.Line;
    }
  }

  static void setLinePlace(mm::SpLineInf& line, int lineKind, int lineId, int start, int end) {
    line.LineKind = static_cast<I2>(lineKind);
    line.LineNo = lineId;
    line.PointNo = {start, end};
    // The source's end members have no meaning in the target, so their ids are cleared. Of the end
    // kinds, negative values are kept and the rest become 0: {3, -1} turns into {0, -1}.
    line.EndSpId = {0, 0};
    for (I2& v : line.EndSpKind)
      if (v >= 0) v = 0;
  }

  // The member of the kind already lying on the line between the two points; nullopt when the
  // member is to be added. An id of 0: one is there but its id is not known, or the ends cannot
  // be found on the line.
  std::optional<I4> sameLineMember(int kind, ElementNo p1, ElementNo p2, int lineKind, int lineId) {
    const ElementNo line = ops_.findBline(lineKind, lineId);
    const auto points = line ? ops_.getCrospOnBline(line, false) : std::nullopt;
    if (!points || points->size() < 2) return 0;
    const auto at = [&](ElementNo p) -> std::optional<std::size_t> {
      for (std::size_t i = 0; i < points->size(); ++i)
        if ((*points)[i].point == p) return i;
      return std::nullopt;
    };
    auto i = at(p1), j = at(p2);
    if (!i || !j) return 0;
    // A member may run against the order of the points on its line, so the stretch is put into
    // ascending order before the walk.
    if (*i > *j) std::swap(i, j);
    std::set<I4> met;
    for (std::size_t k = *i; k <= *j; ++k) {
      const auto list = membersAt((*points)[k].point, true);
      if (!list) return 0;
      // Four line kinds have their own element lists; the last branch takes the parapets.
      const auto& pair = kind == mm::kAreaFoundation ? list->AFndElm
                         : kind == mm::kBeam         ? list->BmElm
                         : kind == mm::kWall         ? list->WlElm
                                                     : list->ParaElm;
      std::vector<I4> here;
      for (const auto& elements : pair)
        for (const ElementNo no : elements) {
          mm::SpartInf s;
          if (!mm::GetSpartInf(target_, property_, no, 0, 0, s, &targetIndex_)) return 0;
          // A member counts as lying on the line when it is met at two points of the stretch. With
          // points A, B, C and a new wall from A to C, a wall from B to C is met at B and again at
          // C, so the new one is not added; a wall that just ends at A is met once and does not
          // block.
          if (met.count(s.SpId) && s.LineKind == lineKind && s.LineNo == lineId) return s.SpId;
          here.push_back(s.SpId);
        }
      // Added after the whole point is done, so a member that shows up twice at one point is not
      // taken for one met at two points.
      met.insert(here.begin(), here.end());
    }
    return std::nullopt;
  }

  bool lineMember(int kind, const mm::SpartInf& s, mm::SpEditInf& edit) {
    mm::SpLineInf& line = lineOf(kind, edit);
    std::array<std::pair<ElementNo, int>, 2> ends{};
    std::array<mg::BlineAtPoint, 2> through{};
    // Finds for each end the target point and the target lines through it. The line that carries
    // the member is then one that both ends have in common.
    for (std::size_t end = 0; end < 2; ++end) {
      const auto p = sourceOps_.getCrospInf(0, line.PointNo[end]);
      if (!p) return false;
      const auto at = ops_.getCrospAtPoint({p->x, p->y});
      if (!at) return false;
      const auto lines = ops_.getBlineAtPoint({p->x, p->y});
      if (!lines) return false;
      ends[end] = *at;
      through[end] = *lines;
    }
    ElementNo on = 0;
    // An arc member has to lie on a shared arc, even if a straight line joins its ends. Other
    // members take a shared grid line first, then an auxiliary line from list 2, 0 and 1 in that
    // order.
    if (s.LineKind == mg::kAuxArc) {
      on = firstCommon(through[0].aux[3], through[1].aux[3]);
    } else if (through[0].xLine && through[0].xLine == through[1].xLine) {
      on = through[0].xLine;
    } else if (through[0].yLine && through[0].yLine == through[1].yLine) {
      on = through[0].yLine;
    } else {
      for (const std::size_t list : {std::size_t{2}, std::size_t{0}, std::size_t{1}})
        if (!on) on = firstCommon(through[0].aux[list], through[1].aux[list]);
    }
    if (!on) return false;
    const auto info = ops_.getBlineInf(on);
    if (!info) return false;
    if (const auto present = sameLineMember(kind, ends[0].first, ends[1].first, info->kind, info->id)) {
      // The present member takes the place of the source's, so source openings and sleeves on it
      // find a host. With id 0 nothing is remembered and they are left out.
      if (*present != 0) remember(kind, s.SpId, *present);
      return false;
    }
    // Has to come before put, which builds from the edit record; until here the record still holds
    // the source's numbers.
    setLinePlace(line, info->kind, info->id, ends[0].second, ends[1].second);
    const auto made = put(kind, edit);
    if (!made) return false;
    // The members already joined at its points end at it now; the dialog repaints at the end.
    mm::RemakeConnectSpart(build_, kind, edit, false);
    remember(kind, s.SpId, *made);
    return true;
  }

  // Walls carry openings and beams carry sleeves; the other line kinds are no hosts and need no
  // pair.
  void remember(int kind, I4 from, I4 to) {
    if (kind == mm::kBeam) beams_.emplace_back(from, to);
    if (kind == mm::kWall) walls_.emplace_back(from, to);
  }

  static std::optional<I4> mapped(const std::vector<std::pair<I4, I4>>& map, I4 from) {
    for (const auto& [a, b] : map)
      if (a == from) return b;
    return std::nullopt;
  }

  SpAtPoint spAtPoint(double x, double y) {
    SpAtPoint out;
    std::set<std::string> groups;
    // The box of 100 to each side just finds candidates by their drawn elements. Whether a member
    // stands at the point is decided below by the position in its record, to less than 1.
    for (const ElementNo no : target_.elementsNear({x - 100, y - 100, x + 100, y + 100})) {
      const platform::cad::Element* e = target_.element(no);
      if (!e || (e->layer != markLayer_ && e->layer != markLayer_ + 1) || e->group.empty()) continue;
      // Several elements of one group can lie in the box; the set, which ignores ASCII case, has
      // each group read once.
      if (!groups.insert(platform::text::asciiUpper(e->group)).second) continue;
      const auto name = model::splitSpGroupName(e->group);
      if (!name) continue;
      const int kind = name->kind;
      // Relies on the opening and sleeve kinds being numbered without a gap from kOpenWallSize to
      // kSleeve; a new kind placed between them would fall into the slab branch below.
      if (kind != mm::kStairs && (kind < mm::kOpenWallSize || kind > mm::kSleeve)) continue;
      I4 id = 0;
      if (mm::ReadSpUserArea(target_, property_, no, kind, id) != 0) continue;
      const auto close = [&](double px, double py) { return std::hypot(px - x, py - y) < 1; };
      if (kind == mm::kStairs) {
        const auto& r = property_.current<mm::SpStairsInf>();
        if (close(r.PosX, r.PosY)) ++out.stairs;
      } else if (kind == mm::kOpenWallSize || kind == mm::kOpenWallFits) {
        // A reference into property_, valid until the next read; push_back stores a copy.
        const auto& r = property_.current<mm::SpOpenWallInf>();
        if (close(r.PosX, r.PosY)) out.wallOpenings.push_back(r);
      } else if (kind == mm::kSleeve) {
        const auto& r = property_.current<mm::SpSleeveInf>();
        if (close(r.PosX, r.PosY)) out.sleeves.push_back(r);
      } else {
        const auto& r = property_.current<mm::SpOpenFlrInf>();
        if (close(r.PosX, r.PosY)) (kind == mm::kOpenFloor ? out.floorOpenings : out.slabOpenings).push_back(r);
      }
    }
    return out;
  }

  static bool within1(double a, double b) { return std::abs(a - b) < 1; }

  // The slabs of the kind on the storey holding the point (their mark texts).
  std::vector<ElementNo> slabsAt(int kind, Point at) const {
    // Fills just the list of the kind asked for. A failed search looks the same as no slab there.
    std::vector<ElementNo> floors, bases;
    if (!mm::SearchSlabAtPoint(target_, markLayer_, at.x, at.y, floors, bases, kind == mm::kFloor,
                               kind == mm::kBaseFloor))
      return {};
    return kind == mm::kFloor ? floors : bases;
  }

  // A floor slab standing at the place already when it is defined at the same level: the same
  // slope switch, and then the same two slope levels (the first two texts) and form, or else the
  // same level text.
  bool sameLevelFloor(const std::vector<ElementNo>& there, const mm::SpFloorInf& r) {
    // A slab whose record cannot be read is passed over and does not block the new one.
    for (const ElementNo no : there) {
      I4 id = 0;
      if (mm::ReadSpUserArea(target_, property_, no, mm::kFloor, id) != 0) continue;
      const mm::SpFloorInf& t = property_.current<mm::SpFloorInf>();
      if (t.FlrTyp != r.FlrTyp) continue;
      if (r.FlrTyp != 0 ? t.SlopeSL[0] == r.SlopeSL[0] && t.SlopeSL[1] == r.SlopeSL[1] && t.SlopeFrm == r.SlopeFrm
                        : t.SL == r.SL)
        return true;
    }
    return false;
  }

  // The middle of an outline edge: half way along a line, or the middle of an arc as drawn.
  static std::optional<Point> edgeMiddle(const platform::cad::Element& e) {
    namespace geom = platform::cad::geom;
    if (e.type == platform::cad::ElementType::Line && e.points.size() == 2)
      return Point{(e.points[0].x + e.points[1].x) / 2, (e.points[0].y + e.points[1].y) / 2};
    // Taking the sweep to a positive angle lets an arc cross 0 degrees: from 350 to 30 the
    // difference is -320, normalized 40, and the middle lies at 350 + 20 = 370, which is 10
    // degrees.
    if (e.type == platform::cad::ElementType::Arc && !e.points.empty())
      return geom::angPos(e.points[0], e.startAngle + geom::normalizeDeg(e.endAngle - e.startAngle) / 2, e.radius);
    return std::nullopt;
  }

  // The direction of a line without regard to which end comes first: 270 becomes 90.
  static double foldedDirection(const platform::cad::Element* e) {
    const double a = platform::cad::geom::lineAngle(e);
    return a >= 180 ? a - 180 : a;
  }

  // The target line through the edge's middle standing for the source line of the edge.
  ElementNo targetLineOf(const mm::SpFlrVertex& v, Point middle) const {
    const auto there = ops_.getBlineAtPoint(middle);
    if (!there) return 0;
    // Negative kinds are the grid lines. At most one x and one y line pass the point, and the one
    // of the same kind is taken.
    if (v.VtxKind < 0) {
      for (const ElementNo no : {there->xLine, there->yLine})
        if (no)
          if (const auto info = ops_.getBlineInf(no); info && info->kind == v.VtxKind) return no;
      return 0;
    }
    // The position in aux that belongs to the kind. Kinds outside the known range also land on 3
    // and are turned away by the next test.
    const std::size_t list = v.VtxKind == mg::kAuxAlongY     ? 0
                             : v.VtxKind == mg::kAuxAlongX   ? 1
                             : v.VtxKind == mg::kAuxTwoPoint ? 2
                                                             : 3;
    if (v.VtxKind < mg::kAuxAlongY || v.VtxKind > mg::kAuxArc || there->aux[list].empty()) return 0;
    if (v.VtxKind != mg::kAuxTwoPoint) return there->aux[list].front();
    // Several lines of kind 4 may pass: the one running the source line's way.
    const platform::cad::Element* source = src_.element(sourceOps_.findBline(v.VtxKind, v.VtxNo));
    if (!source) return 0;
    const double want = foldedDirection(source);
    for (const ElementNo no : there->aux[list]) {
      const double diff = std::abs(foldedDirection(target_.element(no)) - want);
      // Directions near 0 and near 180 are almost the same line: 179.5 against 0.3 differs by
      // 179.2, and 180 - 179.2 = 0.8 passes.
      if (std::min(diff, 180 - diff) < 1) return no;
    }
    return 0;
  }

  // A footing slab or floor slab: its outline edges in the source, in outline order, find the
  // target's lines at their middles; the slab is built on those unless one of the kind (a
  // floor at the same level) already holds the outline's centre.
  bool outlineMember(int kind, ElementNo first, mm::SpEditInf& edit) {
    const platform::cad::Element* f = src_.element(first);
    const auto element = src_.layerInfo(context_.data.floors[static_cast<std::size_t>(floor_)].floorName + "_element層");
    if (!f || f->group.empty() || !element) return false;
    std::vector<const platform::cad::Element*> edges;
    for (const ElementNo no : src_.groupElements(f->group))
      if (const platform::cad::Element* e = src_.element(no);
          e && e->layer == element->number &&
          (e->type == platform::cad::ElementType::Line || e->type == platform::cad::ElementType::Arc))
        edges.push_back(e);
    // The tag gives the edge's place in the outline, and edge i is matched with vertex i below.
    // The stable sort keeps edges with equal tags in the group's order.
    std::stable_sort(edges.begin(), edges.end(), [](const auto* a, const auto* b) { return a->tag < b->tag; });
    std::vector<ElementNo> numbers;
    for (const auto* e : edges) numbers.push_back(e->no);
    const auto centre = platform::cad::geom::gravPointOfElements(src_, numbers);
    if (!centre) return false;
    mm::SpFloorInf& r = edit.FloorEdit;
    const std::vector<ElementNo> there = slabsAt(kind, *centre);
    // A footing slab is blocked by any footing slab at the centre. For floors one at another level
    // does not count, so slabs of different levels may lie at the same place.
    if (kind == mm::kBaseFloor ? !there.empty() : sameLevelFloor(there, r)) return false;
    // Without equal counts edges and vertices could not be paired; the second test keeps the loop
    // inside Vertex.
    if (edges.size() != static_cast<std::size_t>(r.VtxCount) || r.Vertex.size() < edges.size()) return false;
    for (std::size_t i = 0; i < edges.size(); ++i) {
      // The middle is used because at an end two edges meet, and the lines of both would pass
      // through it.
      const auto middle = edgeMiddle(*edges[i]);
      if (!middle) return false;
      const ElementNo line = targetLineOf(r.Vertex[i], *middle);
      const auto info = line ? ops_.getBlineInf(line) : std::nullopt;
      if (!info) return false;
      // Overwrites the source's line in the edit record. A refusal at a later edge does no harm,
      // since copyMember drops the record.
      r.Vertex[i] = {static_cast<I2>(info->kind), info->id};
    }
    return put(kind, edit).has_value();
  }

  // An opening of a footing slab or floor slab: into the first slab of its kind at its point,
  // unless an opening of the kind and size stands there.
  bool slabOpening(int kind, mm::SpEditInf& edit) {
    mm::SpOpenFlrInf& r = edit.OpenFlrEdit;
    // An opening needs a slab of the matching kind under its point, which may be one copied
    // earlier or one the open plan had already.
    const std::vector<ElementNo> hosts = slabsAt(kind == mm::kOpenFloor ? mm::kFloor : mm::kBaseFloor, {r.PosX, r.PosY});
    if (hosts.empty()) return false;
    const SpAtPoint here = spAtPoint(r.PosX, r.PosY);
    // An opening of another size at the same point does not block; both measures have to agree to
    // less than 1.
    for (const auto& o : kind == mm::kOpenFloor ? here.floorOpenings : here.slabOpenings)
      if (within1(o.OpSize[0], r.OpSize[0]) && within1(o.OpSize[1], r.OpSize[1])) return false;
    mm::SpartInf host;
    if (!mm::GetSpartInf(target_, property_, hosts.front(), 0, 0, host, &targetIndex_)) return false;
    // The host is found by position and gets the target slab's id, unlike wall openings and
    // sleeves, which go through the remembered id pairs.
    r.HostSpId = host.SpId;
    edit.ListIdx = 0;  // openings have no section
    return put(kind, edit).has_value();
  }

  bool stairs(mm::SpEditInf& edit) {
    // Any stairs at the point block the new ones, whatever their size.
    if (spAtPoint(edit.StairsEdit.PosX, edit.StairsEdit.PosY).stairs > 0) return false;
    return put(mm::kStairs, edit).has_value();
  }

  bool wallOpening(int kind, mm::SpEditInf& edit) {
    mm::SpOpenWallInf& r = edit.OpenWallEdit;
    // The list holds both wall opening kinds, so an opening of the same size blocks even if it is
    // of the other kind.
    for (const auto& there : spAtPoint(r.PosX, r.PosY).wallOpenings)
      if (within1(there.SpSize[0], r.SpSize[0]) && within1(there.SpSize[1], r.SpSize[1])) return false;
    // No pair means that the wall was neither copied nor found in place. The opening is then left
    // out without entering refused_, which takes failed placements alone.
    const auto host = mapped(walls_, r.HostSpId);
    if (!host) return false;
    r.HostSpId = *host;
    return placed(kind, put(kind, edit).has_value());
  }

  bool sleeve(mm::SpEditInf& edit) {
    mm::SpSleeveInf& r = edit.SleeveEdit;
    for (const auto& there : spAtPoint(r.PosX, r.PosY).sleeves)
      if (within1(there.SlvSize[0], r.SlvSize[0]) && within1(there.SlvSize[1], r.SlvSize[1])) return false;
    // As with wall openings, but the host is a beam.
    const auto host = mapped(beams_, r.HostSpId);
    if (!host) return false;
    r.HostSpId = *host;
    return placed(mm::kSleeve, put(mm::kSleeve, edit).has_value());
  }

  // A wall opening or sleeve the placement refused is told, as its placement tells it.
  bool placed(int kind, bool ok) {
    if (!ok) refused_.push_back(kind);
    return ok;
  }


  const int floor_;
  const Document& src_;
  mg::GridOps& sourceOps_;
  model::EditorContext& context_;
  Document& target_;
  mg::GridOps& ops_;
  const int markLayer_;
  // Holds the target record read last; most checks overwrite it. The source has its own object, so
  // looking into the target does not disturb the record being copied.
  mm::SpProperty property_;
  mm::SpProperty sourceProperty_;
  mm::SpGroupIndex targetIndex_;
  mm::SpGroupIndex sourceIndex_;
  // Built from target_, property_, markLayer_ and the address of targetIndex_, so it has to stay
  // declared after them.
  mm::BuildContext build_;
  // Pairs of source id and target id, filled by remember and searched by mapped.
  std::vector<std::pair<I4, I4>> beams_, walls_;
  int added_ = 0;
  std::vector<int> refused_;
};

}  // namespace

// Returns how many members were added, also when the storey stopped early; stopped tells the two
// apart. Refused kinds are appended, so one vector can gather several storeys.
int unionSpart(int floor, UnionSource& source, mg::GridOps& sourceOps, model::EditorContext& context,
               mg::GridOps& targetOps, bool* stopped, std::vector<int>* refused) {
  if (stopped) *stopped = false;
  // An unknown storey adds nothing and does not count as stopped.
  if (floor < 0 || static_cast<std::size_t>(floor) >= context.data.floors.size()) return 0;
  // The current storey is the copied one meanwhile, on every path.
  struct Restore {
    model::EditorContext& c;
    int floor;
    ~Restore() { c.curFlr = floor; }
  } restore{context, context.curFlr};
  context.curFlr = floor;
  // One change for the views; the members added before a failure stay.
  Document& target = context.plan;
  // The batches of the single members lie inside this one. It is always ended with true, since a
  // failed member has already been taken back by its own batch.
  target.beginBatch();
  struct Close {
    Document& d;
    ~Close() { d.endBatch(true); }
  } close{target};
  // Declared outside the try block so that the count and the refusals can still be read after an
  // exception. It stays empty when the constructor itself throws, which the lines after the
  // handlers allow for.
  std::optional<StoreyUnion> copy;
  const auto tellRefused = [&] {
    if (refused && copy) refused->insert(refused->end(), copy->refused().begin(), copy->refused().end());
  };
  // StoreyFailed does not derive from std::exception and needs a handler of its own; both kinds of
  // failure end the same way.
  try {
    copy.emplace(floor, source, sourceOps, context, targetOps);
    const int added = copy->run();
    tellRefused();
    return added;
  } catch (const StoreyFailed&) {
  } catch (const std::exception&) {
  }
  tellRefused();
  if (stopped) *stopped = true;
  return copy ? copy->added() : 0;
}

// Any kind but the sleeve gets the opening's words, which suits the kinds that reach refused_: the
// two wall openings and the sleeve.
std::string unionRefusedTitle(int kind) { return kind == mm::kSleeve ? "スリーブ配置 不正" : "開口部配置 不正"; }

std::string unionRefusedText(int kind) {
  return kind == mm::kSleeve ? "スリーブ配置に失敗しました" : "開口部配置に失敗しました";
}

std::string unionFloorLabel(const start::FloorInf& floor) {
  return "...伏図加算　部材情報の加算処理中[" + floor.vertName + "階/" + floor.floorName + "G" + "]...";
}

// --- The union -------------------------------------------------------------------------------------

PlanUnion::PlanUnion(model::EditorContext& context, std::unique_ptr<UnionSource> source, mg::JoinLinesFn join)
    : context_(context), source_(std::move(source)), join_(std::move(join)) {}

// Lists the last storey of the table first. source_ is used without a test, so the object has to
// be made with a source.
std::vector<UnionFloorRow> PlanUnion::floorRows() const {
  std::vector<UnionFloorRow> rows;
  const auto& floors = context_.data.floors;
  // A layer that exists but has no elements counts as not holding anything.
  const auto holds = [](const Document& d, const std::string& layer) {
    const auto info = d.layerInfo(layer);
    return info && !d.layerElements(info->number).empty();
  };
  for (std::size_t i = floors.size(); i-- > 0;) {
    const start::FloorInf& f = floors[i];
    UnionFloorRow row;
    row.floor = static_cast<int>(i);
    row.text = f.vertName + "階/" + f.floorName + "G";
    // The source may have fewer storeys than the open plan; those beyond its table show the open
    // plan's height and count as empty in the source.
    row.height = i < source_->floors.size() ? source_->floors[i].height : f.height;
    row.sourceHas = i < source_->floors.size() && holds(source_->drawing, f.floorName + "_mark層");
    row.targetHas = holds(context_.plan, f.floorName + "_mark層");
    rows.push_back(std::move(row));
  }
  return rows;
}

UnionReport PlanUnion::run(const std::vector<int>& floors,
                           const std::function<void(const std::string&, int)>& progress) {
  UnionReport report;
  const auto tell = [&](const std::string& label, int percent) {
    // progress may be an empty function, in which case nothing is reported.
    if (progress) progress(label, percent);
  };
  tell("...伏図加算　芯情報の加算処理中...", 0);
  mg::GridOps& target = mg::planGridOps(context_, 8);
  mg::GridOps sourceOps(source_->drawing, source_->grid);
  const mg::GridUnionResult lines = mg::unionBline(sourceOps, target, join_);
  report.linesOk = lines.ok;
  report.lines = lines.lines;
  report.points = lines.points;
  // Without the united grid the members would miss their points and lines, so no storey is tried.
  if (!lines.ok) return report;
  // The grid takes one share and each storey another: with three storeys the step is 25 and the
  // calls report 0, 25, 50 and 75. 100 is never reported here.
  const double step = 100.0 / static_cast<double>(floors.size() + 1);
  for (std::size_t k = 0; k < floors.size(); ++k) {
    const int floor = floors[k];
    // A storey number outside the table is passed over, but it keeps its share of the progress.
    if (floor < 0 || static_cast<std::size_t>(floor) >= context_.data.floors.size()) continue;
    tell(unionFloorLabel(context_.data.floors[static_cast<std::size_t>(floor)]),
         static_cast<int>(std::lround(static_cast<double>(k + 1) * step)));
    bool stopped = false;
    // Members of a stopped storey are counted too, as they stay in the plan. The next storeys are
    // still worked on, and the stopped one is listed in failedFloors.
    report.members += unionSpart(floor, *source_, sourceOps, context_, target, &stopped, &report.refused);
    if (stopped) report.failedFloors.push_back(floor);
  }
  return report;
}

}  // namespace planeditor::model::plan_files
