/*
 * Places stairs, sleeves and wall openings at a clicked point. Each putOnePoint fills a cleared
 * SpPutInf, hands it to MakeSpart and then refreshes the fills and the drawing order. Sleeves and
 * openings also need a host, a beam or a wall, found by id or under the click and passed on as one
 * of its figures. For a user's click they rely on the list index or sizes that previewSize last
 * stored in the command; a driving command supplies its own through drivenListIdx and the text,
 * and gets the new group's name in newGroup.
 */
#include "planeditor/commands/place/other_member_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "planeditor/commands/place/layer_visibility.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/member/other_members.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"
#include "planeditor/model/start_files.h"

namespace planeditor::commands::place {

namespace m = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

// The group of the member of the kind under the click (several: the user chooses); empty when
// none.
std::string pickHostGroup(CommandManager& manager, PlaceServices& s, Point at, int kind) {
  auto pick = s.pick(manager);
  m::SpPickInf picked;
  if (!m::PickSpElm(pick, {static_cast<m::I2>(kind)}, at.x, at.y, picked)) return {};
  return picked.cGroup;
}

// The host's group: the member of the kind with the id a driving command names, else the one
// under the click; empty when there is none.
std::string hostGroup(CommandManager& manager, PlaceServices& s, Point at, int kind, m::I4 id) {
  // A zero or negative id means the click decides. A positive id that matches no member gives an
  // empty group; there is no falling back to the click.
  if (id <= 0) return pickHostGroup(manager, s, at, kind);
  m::SpartInf found;
  if (m::GetSpartInf(s.context.plan, s.property, 0, id, kind, found, &s.index))
    if (const Element* e = s.context.plan.element(found.ElmNo)) return e->group;
  return {};
}

// Sleeves and wall openings: a drag preview of the member, placed into the storey's beams or
// walls; the type, sizes and section notices all answered.
PlacerRule hostedRule(int kind, std::string title) {
  return PlacerRule{.kind = kind,
                    .title = std::move(title),
                    .preview = true,
                    .hosts = true,
                    .notices = kTypeNotice | kSizeNotice | kSectionNotice};
}

// The host's first figure that holds its record.
ElementNo hostFigure(const Document& d, const std::string& group) {
  for (const ElementNo no : d.groupElements(group))
    if (const Element* e = d.element(no); e && e->type != ElementType::Group && e->type != ElementType::Fill) return no;
  // Element numbers of 0 stand for no figure; both callers turn that into Failed.
  return 0;
}

// The storey's members of the kind (their groups with a figure on its mark layer).
std::vector<std::string> storeyMembers(PlaceServices& s, int kind) {
  std::vector<std::string> out;
  Document& d = s.context.plan;
  const auto groups = d.groupMatch(std::to_string(kind) + "#*");
  HostProgress progress(s, groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string& g = groups[i];
    progress.looked(i);
    int k = 0;
    m::I4 id = 0;
    // The pattern only narrows the names, for kind 7 to those starting with 7#. Splitting the name
    // then confirms that it is well formed and really of this kind.
    if (!m::SplitSpGroupName(d, g, k, id) || k != kind) continue;
    for (const ElementNo no : d.groupElements(g))
      if (const Element* e = d.element(no); e && e->layer == s.markLayer()) {
        // One figure on the mark layer is enough; leaving the loop here keeps a group with several
        // such figures from being listed twice.
        out.push_back(g);
        break;
      }
  }
  return out;
}

// A strict whole number at the start of a text (after blanks); 0 when there is none.
m::I4 leadingId(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // "12abc" gives 12, while "abc", "+5" and a number too large for the type give 0. "-5" gives -5,
  // which hostGroup treats like 0.
  m::I4 v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end != text.data() ? v : 0;
}

}  // namespace

// --- Stairs ---------------------------------------------------------------------------------------------

StairsCommand::StairsCommand(CommandManager& manager, PlaceServices& services)
    : PlacementCommand(manager, services, PlacerRule{.kind = m::kStairs, .title = "階段", .notices = kSectionNotice}) {}

std::string StairsCommand::readyGuide() const { return "階段の配置位置を指定してください"; }

PutResult StairsCommand::putOnePoint(Point at, const std::string&) {
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.OpenKind = m::kStairs;
  put.ListIdx = static_cast<m::I2>(listIdx_);
  put.PosX = at.x;
  put.PosY = at.y;
  auto ctx = s_.build();
  const int r = m::MakeSpart(ctx, m::kStairs, put);
  if (r == 0) s_.placed(12);
  // The fills and the drawing order are refreshed whether or not the stairs were made; only the
  // placed notice depends on success.
  model::drawSpFill(s_.context, put.GroupName);
  model::setSpZOrder(s_.context.plan);
  return r == 0 ? PutResult::Done : PutResult::Failed;
}

// --- Sleeves ----------------------------------------------------------------------------------------------

SleeveCommand::SleeveCommand(CommandManager& manager, PlaceServices& services)
    : PlacementCommand(manager, services, hostedRule(m::kSleeve, "スリーブ")) {}

std::string SleeveCommand::readyGuide() const {
  return ready() ? "スリーブの配置位置を指定してください" : kSleeveSizeFirst;
}

std::vector<std::string> SleeveCommand::findHosts() { return storeyMembers(s_, m::kBeam); }

std::optional<std::array<double, 2>> SleeveCommand::previewSize() {
  // The index is read afresh from the frame and kept for putOnePoint, which does not check it
  // against the list again. An index outside the list gives no preview and no message; an entry
  // without a usable diameter is reported.
  listIdx_ = s_.frame.listIdx(m::kSleeve);
  const auto& list = s_.context.data.sections[model::start::kSleeveList];
  if (listIdx_ < 0 || static_cast<std::size_t>(listIdx_) >= list.size()) return std::nullopt;
  const auto& e = list[static_cast<std::size_t>(listIdx_)];
  const double diameter = e.sizes.empty() ? 0 : e.sizes[0];
  // Written as a negation so that a NaN diameter is refused along with zero and negative ones.
  if (!(diameter > 0)) {
    s_.messages.warnTitled("スリーブ配置 確認", "スリーブ作成用情報が不正です。再度情報設定しなおしてください");
    return std::nullopt;
  }
  // The cursor carries a frame of the sleeve's size across a beam.
  return std::array<double, 2>{diameter, 400};
}

PutResult SleeveCommand::putOnePoint(Point at, const std::string& text) {
  m::I4 beamId = 0;
  if (driven()) {
    // A negative drivenListIdx keeps the index already held. The text of a driven sleeve is just
    // the beam id, and without a number there the beam is picked at the point.
    if (drivenListIdx >= 0) listIdx_ = drivenListIdx;
    beamId = leadingId(text);
  }
  Document& d = s_.context.plan;
  const std::string group = hostGroup(manager_, s_, at, m::kBeam, beamId);
  // A refusal explained to the user returns Done, here and at the limit of four below. Failed is
  // left for a host without a usable figure and for an error from MakeSpart.
  if (group.empty()) {
    s_.messages.warnTitled("スリーブ配置 不正", "指定位置にはスリーブを配置できません");
    return PutResult::Done;
  }
  const ElementNo host = hostFigure(d, group);
  if (host == 0) return PutResult::Failed;
  // Counted before the new sleeve exists: a beam with three takes a fourth, a beam with four is
  // refused.
  if (m::hostedGroups(d, group).size() >= 4) {
    s_.messages.warn("指定の梁への配置は出来ません\r\n(一つの梁に対して配置可能なスリーブは4つまでです)");
    return PutResult::Done;
  }
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.OpenKind = m::kSleeve;
  put.HostElm = host;
  put.PosX = at.x;
  put.PosY = at.y;
  put.ListIdx = static_cast<m::I2>(listIdx_);
  auto ctx = s_.build();
  const int r = m::MakeSpart(ctx, m::kSleeve, put);
  if (r == 0) s_.placed(13);
  if (driven()) newGroup = put.GroupName;
  model::drawSpFill(s_.context, put.GroupName);
  model::setSpZOrder(d);
  if (r != 0) return PutResult::Failed;
  s_.control.redraw();
  return PutResult::Done;
}

// --- Wall openings ---------------------------------------------------------------------------------------

OpenWallCommand::OpenWallCommand(CommandManager& manager, PlaceServices& services)
    : PlacementCommand(manager, services, hostedRule(m::kOpenWallFits, "開口部")) {}

std::string OpenWallCommand::readyGuide() const {
  return ready() ? "開口部の配置位置を指定してください" : kOpeningSizeFirst;
}

std::vector<std::string> OpenWallCommand::findHosts() { return storeyMembers(s_, m::kWall); }

std::optional<std::array<double, 2>> OpenWallCommand::previewSize() {
  // By size (type 1) or by fitting, as the frame shows now.
  bySize_ = s_.frame.putType(m::kOpenWallFits) == 1;
  double width = 0;
  if (bySize_) {
    sizes_ = s_.frame.openSizes(m::kOpenWallSize);
    if (sizes_[0] < 1 || sizes_[1] < 1) return std::nullopt;
    width = sizes_[0];
  } else {
    fitIdx_ = s_.frame.listIdx(m::kOpenWallFits);
    const auto& list = s_.context.data.sections[model::start::kFitList];
    if (fitIdx_ < 0 || static_cast<std::size_t>(fitIdx_) >= list.size()) return std::nullopt;
    const auto& e = list[static_cast<std::size_t>(fitIdx_)];
    // An entry of type 13 previews at twice its listed width, so 800 gives a frame 1600 wide; an
    // entry without sizes gives 0 and is refused below.
    width = (e.sizes.empty() ? 0 : e.sizes[0]) * (e.type == 13 ? 2 : 1);
  }
  // Sizes taken from the frame have already passed the minimum of 1, so this mainly stops a
  // fitting whose entry has no width.
  if (!(width > 0)) {
    s_.messages.warnTitled("開口部配置 確認", "開口部作成用情報が不正です。再度情報設定しなおしてください");
    return std::nullopt;
  }
  return std::array<double, 2>{width, 150};
}

PutResult OpenWallCommand::putOnePoint(Point at, const std::string& text) {
  m::I4 wallId = 0;
  if (driven()) {
    // "width,height,wall id": every part a number, else 0.
    std::array<std::string, 3> parts;
    std::size_t from = 0;
    // "900,2000,15" gives 900, 2000 and 15: from moves 0, 4, 9 and then to 12, one past the length
    // of 11, which ends the loop. Allowing from to equal the length lets an empty part after a
    // final comma be read. Missing parts stay empty, and text after a third comma is dropped.
    for (std::size_t i = 0; i < 3 && from <= text.size(); ++i) {
      const auto comma = text.find(',', from);
      parts[i] = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      from = comma == std::string::npos ? text.size() + 1 : comma + 1;
    }
    sizes_ = {model::numericValue(parts[0]).value_or(0), model::numericValue(parts[1]).value_or(0)};
    wallId = leadingId(parts[2]);
    // The index chooses the way of placing: -1 uses the width and height from the text, while 2
    // uses fitting 2 and leaves those sizes unused.
    bySize_ = drivenListIdx < 0;
    if (!bySize_) fitIdx_ = drivenListIdx;
  }
  Document& d = s_.context.plan;
  const std::string group = hostGroup(manager_, s_, at, m::kWall, wallId);
  if (group.empty()) {
    s_.messages.warnTitled("開口部配置 不正", "指定位置には開口部を配置できません");
    return PutResult::Done;
  }
  const ElementNo host = hostFigure(d, group);
  if (host == 0) return PutResult::Failed;
  // A driven opening takes position 4, so PosCode 5, without asking and without touching
  // position_. Otherwise the answer is held to 0 to 14 and remembered as the starting value for
  // the next question; an answer of 20 becomes 14 and goes out as PosCode 15. With no way to ask,
  // the remembered position is used.
  int position = 4;
  if (!driven()) {
    if (s_.askWallPosition) {
      const auto chosen = s_.askWallPosition(position_);
      if (!chosen) return PutResult::Done;  // cancelled: nothing placed, nothing said
      position = std::clamp(*chosen, 0, 14);
    } else {
      position = position_;
    }
    position_ = position;
  }
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.HostElm = host;
  put.PosX = at.x;
  put.PosY = at.y;
  put.PosCode = static_cast<m::I2>(position + 1);
  int kind = m::kOpenWallFits;
  // An opening needs a size: a driven text without numbers gives 0, and no opening.
  if (bySize_ && (sizes_[0] < 1 || sizes_[1] < 1)) return PutResult::Failed;
  // The two kinds read different fields: an opening by size carries SizeX and SizeY, one by
  // fitting carries the list index.
  if (bySize_) {
    kind = m::kOpenWallSize;
    put.SizeX = sizes_[0];
    put.SizeY = sizes_[1];
  } else {
    put.ListIdx = static_cast<m::I2>(fitIdx_);
  }
  put.OpenKind = static_cast<m::I2>(kind);
  auto ctx = s_.build();
  const int r = m::MakeSpart(ctx, kind, put);
  if (r == 0) s_.placed(7);
  // Set only once MakeSpart has run; the early returns above leave newGroup as it was.
  if (driven()) newGroup = put.GroupName;
  model::drawSpFill(s_.context, put.GroupName);
  model::setSpZOrder(d);
  if (r != 0) return PutResult::Failed;
  s_.control.redraw();
  return PutResult::Done;
}

namespace {

// Dereferences c.place without a check, so the context must have its place services set before one
// of these commands is created.
template <class C>
std::shared_ptr<Command> make(CommandContext& c) {
  return std::make_shared<C>(c.manager, *c.place);
}

// Each row pairs a command number with a factory function, not a command object; every call of the
// factory builds a new command with its own state.
constexpr CommandRow kOtherMemberCommandRows[] = {{60, make<OpenWallCommand>}, {61, make<StairsCommand>}, {63, make<SleeveCommand>}};

}  // namespace

void registerOtherCommands(CommandContext& context) { registerRows(context, kOtherMemberCommandRows); }

}  // namespace planeditor::commands::place
