/*
 * Keeps the members' master-list choices in step with lists that may have changed, and carries
 * colours and user areas into drawings. Both passes over the plan work alike: a group's record is
 * read from one element into a shared SpProperty, relinked there, compared with its former state
 * and, if it differs, written to the group's figures. Order matters between them: readAllSpart
 * first renews positions from codes, because refreshSpartNames, run by savePlan, overwrites codes
 * from positions. Run the other way round after a list has changed, old positions would put other
 * entries' codes into the records.
 */
#include "planeditor/model/plan_files/plan_drawing.h"

#include <cmath>
#include <set>
#include <string>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/plan_data.h"

namespace planeditor::model::plan_files {

namespace mm = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

// Exempt only together with the formwork list; in a bar or mesh list the same number is treated as
// an ordinary position.
constexpr mm::I2 kNoFormwork = 999;

// Handles one choice, changing either the position or the code and never both. If a code stood at
// position 2 and the list now has it at 3, Positions stores 3 and leaves the code as it is.
void relinkOne(mm::I2& position, std::string& code, const model::start::MasterLists& masters, int list, Relink direction) {
  if (position == kNoFormwork && list == model::start::kFormList) return;
  if (direction == Relink::Codes) {
    code = model::listName(masters, list, position);
    return;
  }
  // An empty code names nothing to look up: the member writer leaves some codes empty (a beam's
  // third formwork choice), and their positions are all the record has of the choice.
  if (code.empty()) return;
  position = static_cast<mm::I2>(model::listIdx(masters, list, code));
}

// Pairs position i with code i. Entries from count onwards stay untouched, and the bounds N and M
// keep a count larger than either array from running past its end.
template <std::size_t N, std::size_t M>
void relink(std::array<mm::I2, N>& positions, std::array<std::string, M>& codes, std::size_t count,
            const model::start::MasterLists& masters, int list, Relink direction) {
  for (std::size_t i = 0; i < count && i < N && i < M; ++i) relinkOne(positions[i], codes[i], masters, list, direction);
}

// The member kind a group name begins with ("5#12#C#C1" gives 5); 0 when it names none.
int kindOfGroup(const std::string& name) {
  // The number must have one or two digits: "12#3" has its hash at index 2 and gives 1 * 10 + 2 =
  // 12, while "123#4" has it at index 3 and gives 0.
  const auto hash = name.find('#');
  if (hash == std::string::npos || hash == 0 || hash > 2) return 0;
  int kind = 0;
  for (std::size_t i = 0; i < hash; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    kind = kind * 10 + (name[i] - '0');
  }
  // A well-formed number still has to be a known member kind, so callers can take 0 as the one
  // sign to pass the group over.
  return mm::isSpKind(kind) ? kind : 0;
}

// Writes the kind's current record into every element of the group that is neither its head nor a
// fill; gives whether every write took.
bool writeGroup(Document& plan, const mm::SpProperty& property, const std::string& group, int kind, mm::I4 id) {
  // One failed write does not end the loop; the remaining figures still get the record.
  bool all = true;
  for (const ElementNo no : plan.groupElements(group)) {
    const Element* e = plan.element(no);
    if (!e || e->type == ElementType::Group || e->type == ElementType::Fill) continue;
    if (!mm::WriteSpUserArea(plan, property, no, kind, id)) all = false;
  }
  return all;
}

// Relinks the current record of the kind; true when that changed it (a record that stays as it
// was is not written again, so opening or saving an unchanged plan changes nothing).
bool relinkChanged(int kind, const model::start::MasterLists& masters, Relink direction, mm::SpProperty& property) {
  bool changed = false;
  mm::withRecordType(kind, [&]<class R>(std::type_identity<R>) {
    // A full copy taken before relinking, since the relinking works in place on the property's
    // current record.
    const R before = property.current<R>();
    if (relinkMasterChoices(kind, masters, direction, property)) changed = !(before == property.current<R>());
  });
  return changed;
}

}  // namespace

// Works on the record the property currently holds for the kind, so that record must have been
// read beforehand. The result tells only that the kind has choices, not that one changed;
// relinkChanged finds that out by comparing.
bool relinkMasterChoices(int kind, const model::start::MasterLists& m, Relink d, mm::SpProperty& p) {
  using model::start::kBarList;
  using model::start::kFormList;
  using model::start::kMeshList;
  switch (kind) {
    case mm::kPillar: {
      auto& r = p.current<mm::SpPillarInf>();
      relink(r.PModel, r.PModelTxt, 4, m, start::kFormList, d);
      relink(r.Reinf.RfType, r.Reinf.RfText, 3, m, start::kBarList, d);
      return true;
    }
    case mm::kSBPillar: {
      auto& r = p.current<mm::SpSBPillarInf>();
      relink(r.PModel, r.PModelTxt, 4, m, start::kFormList, d);
      relink(r.Reinf.RfType, r.Reinf.RfText, 5, m, start::kBarList, d);
      return true;
    }
    case mm::kBeam: {
      auto& r = p.current<mm::SpBeamInf>();
      relink(r.PModel, r.PModelTxt, 3, m, start::kFormList, d);
      relink(r.RfType, r.RfText, 5, m, start::kBarList, d);
      return true;
    }
    // Walls carry two separate formwork sets, three entries and two, both looked up in the same
    // list.
    case mm::kWall: {
      auto& r = p.current<mm::SpWallInf>();
      relink(r.ConPModel, r.ConPModelTxt, 3, m, start::kFormList, d);
      relink(r.PModel, r.PModelTxt, 2, m, start::kFormList, d);
      relink(r.Reinf.RfType, r.Reinf.RfText, 5, m, start::kBarList, d);
      return true;
    }
    // Both floor opening kinds share one record type with a single bar choice, hence relinkOne
    // instead of the array form.
    case mm::kOpenBaseFloor:
    case mm::kOpenFloor: {
      auto& r = p.current<mm::SpOpenFlrInf>();
      relinkOne(r.RfType, r.OpenText, m, start::kBarList, d);
      return true;
    }
    case mm::kOpenWallSize:
    case mm::kOpenWallFits: {
      auto& r = p.current<mm::SpOpenWallInf>();
      relink(r.Mesh, r.MeshName, 2, m, start::kMeshList, d);
      return true;
    }
    default: return false;
  }
}

int readAllSpart(Document& plan, const model::start::MasterLists& masters, platform::progress::ProgressSink& progress) {
  // Heads are gathered before any record is written, so the walk over the element map is finished
  // when the writing starts.
  std::vector<ElementNo> heads;
  for (const auto& [no, e] : plan.elementMap())
    if (e.type == ElementType::Group) heads.push_back(no);
  progress.begin(kReadingPlanMembers, 100, false);
  mm::SpProperty property;
  int relinked = 0;
  // With three heads the share is 33.3, and the display shows 33, 67 and 100. Without heads the
  // loop does not run, but progress still begins and ends.
  const double share = heads.empty() ? 0 : 100.0 / static_cast<double>(heads.size());
  for (std::size_t i = 0; i < heads.size(); ++i) {
    progress.item(kReadingPlanMembers);
    progress.setPercent(static_cast<int>(std::lround(share * static_cast<double>(i + 1))));
    const Element* head = plan.element(heads[i]);
    if (!head) continue;
    const std::string group = head->heads;
    const int kind = kindOfGroup(group);
    if (kind == 0) continue;
    mm::I4 id = 0;
    // Anything but 0 means the record was not read; going on would relink and write what the
    // property held from an earlier group.
    if (mm::ReadSpUserArea(plan, property, heads[i], kind, id) != 0) continue;
    if (!relinkChanged(kind, masters, Relink::Positions, property)) continue;
    writeGroup(plan, property, group, kind, id);
    ++relinked;
  }
  progress.end();
  return relinked;
}

int refreshSpartNames(Document& plan, const model::start::MasterLists& masters) {
  mm::SpProperty property;
  int written = 0;
  for (const int kind : {mm::kPillar, mm::kSBPillar, mm::kBeam, mm::kWall, mm::kOpenFloor, mm::kOpenBaseFloor,
                         mm::kOpenWallFits, mm::kOpenWallSize}) {
    // Group names already dealt with for this kind. A name is entered before its record is read,
    // so when that read fails the group's other figures are not tried.
    std::set<std::string> handled;
    for (const ElementNo no : plan.groupElements(std::to_string(kind) + "#*")) {
      const Element* e = plan.element(no);
      if (!e || e->type == ElementType::Group || e->group.empty()) continue;
      if (!handled.insert(e->group).second) continue;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(plan, property, no, kind, id) != 0) continue;
      if (!relinkChanged(kind, masters, Relink::Codes, property)) continue;
      writeGroup(plan, property, e->group, kind, id);
      ++written;
    }
  }
  return written;
}

// Gives 19 pairs of entry number and colour. The order is that of the settings list, but each
// colour keeps its own index: col[16] comes thirteenth and still goes to entry 16.
std::vector<std::pair<int, std::uint32_t>> cadColorTable(const PlanSettings& s) {
  std::vector<std::pair<int, std::uint32_t>> table;
  // Entries 0 to 11, then 16, then 12 to 15, as the colour settings are listed.
  for (int i = 0; i <= 11; ++i) table.emplace_back(i, rgbOfSetting(s.draw.col[static_cast<std::size_t>(i)]));
  table.emplace_back(16, rgbOfSetting(s.draw.col[16]));
  for (int i = 12; i <= 15; ++i) table.emplace_back(i, rgbOfSetting(s.draw.col[static_cast<std::size_t>(i)]));
  table.emplace_back(28, 0xFF00FFu);
  table.emplace_back(27, 0xC0C0FFu);
  return table;
}

void setCadColorTable(Document& plan, const PlanSettings& settings) {
  // Entry 0 is the footings' colour; the plan view paints its background with entry 12.
  for (const auto& [entry, rgb] : cadColorTable(settings)) plan.showPaletteColor(entry, rgb);
}

bool copyUserArea(const Document& source, ElementNo sourceElement, Document& target, ElementNo targetElement) {
  if (!source.exists(sourceElement) || !target.exists(targetElement)) return false;
  const auto& from = source.userArea(sourceElement).bytes();
  std::vector<std::uint8_t> bytes = target.userArea(targetElement).bytes();
  // Rounds up to an even count: 5 source bytes give n = 6, the sixth written as 0. A target of 4
  // bytes grows to 6; one of 10 keeps its last four.
  const std::size_t n = (from.size() + 1) / 2 * 2;
  if (bytes.size() < n) bytes.resize(n, 0);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = i < from.size() ? from[i] : 0;
  return target.setUserArea(targetElement, platform::cad::ByteArea(std::move(bytes)));
}

// The command is cancelled first, while the lists, grid and settings it may use are still there.
// References obtained from planSettings for this context are invalid afterwards; a later call
// builds a new pair from the built-in values.
void endSystem(model::EditorContext& context, const std::function<void()>& cancelCommand) {
  if (cancelCommand) cancelCommand();
  for (auto& list : context.data.sections) list.clear();
  context.data.floors.clear();
  context.data.soilFloors.clear();
  context.data.masters = {};
  model::grid::forgetPlanGrid(context);
  forgetPlanSettings(context);
}

}  // namespace planeditor::model::plan_files
