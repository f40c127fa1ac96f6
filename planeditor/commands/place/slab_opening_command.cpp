#include "planeditor/commands/place/slab_opening_command.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "planeditor/commands/place/other_member_commands.h"
#include "planeditor/model/member/floor_openings.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"
#include "platform/cad/loop_outline.h"

namespace planeditor::commands::place {

namespace m = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

constexpr const char* kInfoTitle = "開口部配置 確認";
constexpr const char* kWarnTitle = "開口部配置 不正";


// The figure of a member's group that holds its record (not a group entry, not a fill).
ElementNo recordFigureOf(const Document& d, const std::string& group) {
  for (const ElementNo no : d.groupElements(group))
    if (const Element* e = d.element(no); e && e->type != ElementType::Group && e->type != ElementType::Fill) return no;
  return 0;
}

// Whether an opening of the kind on the storey's element layer overlaps the rectangle (more
// than touching it). The host check finds only openings lying wholly inside the new rectangle;
// one reaching into it from the side would otherwise be drawn over.
bool overlapsOpening(const Document& d, int kind, int elementLayer, const platform::cad::Rect& r) {
  constexpr double eps = 1e-6;
  for (const std::string& g : d.groupMatch(std::to_string(kind) + "#*"))
    for (const ElementNo no : d.groupElements(g)) {
      const Element* e = d.element(no);
      if (!e || e->type != ElementType::Polygon || e->layer != elementLayer) continue;
      const auto ext = platform::cad::extentOf(*e);
      if (ext && ext->x1 < r.x2 - eps && r.x1 < ext->x2 - eps && ext->y1 < r.y2 - eps && r.y1 < ext->y2 - eps)
        return true;
    }
  return false;
}

}  // namespace

SlabOpeningCommand::SlabOpeningCommand(CommandManager& manager, PlaceServices& services, int openKind)
    // The placement type and the section do not concern slab openings: only the sizes' notice.
    : PlacementCommand(manager, services,
                       PlacerRule{.kind = openKind, .title = "開口部", .preview = true, .hosts = true, .notices = kSizeNotice}),
      openKind_(openKind),
      hostKind_(openKind == m::kOpenFloor ? m::kFloor : m::kBaseFloor) {}

std::string SlabOpeningCommand::readyGuide() const {
  return ready() ? "開口部の配置位置を指定してください" : kOpeningSizeFirst;
}

std::vector<std::string> SlabOpeningCommand::findHosts() {
  std::vector<std::string> slabs;
  Document& d = s_.context.plan;
  const int mark = s_.markLayer();
  // The slabs' labels on the storey's mark layer, in the order they were drawn: where two slabs
  // overlap, the one met first takes the opening.
  std::vector<std::pair<ElementNo, std::string>> labels;
  const auto groups = d.groupMatch(std::to_string(hostKind_) + "#*");
  HostProgress progress(s_, groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string& g = groups[i];
    progress.looked(i);
    for (const ElementNo no : d.groupElements(g)) {
      const Element* e = d.element(no);
      if (!e || e->type != ElementType::Text || e->layer != mark) continue;
      m::SpartInf s;
      if (m::GetSpartInf(d, s_.property, no, 0, 0, s, &s_.index) && s.SpKind == hostKind_) labels.emplace_back(no, g);
    }
  }
  std::sort(labels.begin(), labels.end());
  for (auto& [no, g] : labels) slabs.push_back(std::move(g));
  return slabs;
}

std::optional<std::array<double, 2>> SlabOpeningCommand::previewSize() {
  // Sizes the frame did not confirm, or under 1, leave the command waiting for them quietly.
  sizes_ = s_.frame.openSizes(openKind_);
  if (!(sizes_[0] >= 1) || !(sizes_[1] >= 1)) return std::nullopt;
  if (!std::isfinite(sizes_[0]) || !std::isfinite(sizes_[1])) {
    s_.messages.warnTitled(kInfoTitle, kOpeningInfoBad);
    return std::nullopt;
  }
  return sizes_;
}

ElementNo SlabOpeningCommand::hostAt(Point at) {
  Document& d = s_.context.plan;
  for (const std::string& g : hosts_) {
    const ElementNo figure = recordFigureOf(d, g);
    if (figure == 0) continue;
    // The slab is read into a copy: the current record stays what it was.
    const m::SpFloorInf saved = s_.property.current<m::SpFloorInf>();
    m::I4 id = 0;
    const bool read = m::ReadSpUserArea(d, s_.property, figure, hostKind_, id) == 0;
    const m::SpFloorInf slab = s_.property.current<m::SpFloorInf>();
    s_.property.current<m::SpFloorInf>() = saved;
    if (!read) continue;
    std::vector<ElementNo> lines;
    bool found = true;
    for (int i = 0; i < slab.VtxCount && found; ++i) {
      if (static_cast<std::size_t>(i) >= slab.Vertex.size()) {
        found = false;
        break;
      }
      const auto& v = slab.Vertex[static_cast<std::size_t>(i)];
      const auto bl = m::FindBline(d, v.VtxKind, v.VtxNo);
      if (!bl) found = false;
      else lines.push_back(bl->ElmNo);
    }
    if (!found) continue;
    const auto outline = m::SlabBoundaryOutline(d, lines);
    if (outline && geom::pointInPoly(at, *outline)) return figure;
  }
  return 0;
}

PutResult SlabOpeningCommand::putOnePoint(Point at, const std::string&) {
  const ElementNo host = hostAt(at);
  if (host == 0) {
    s_.messages.warnTitled(kWarnTitle, kNoOpeningHost);
    return PutResult::Done;
  }
  // A fresh record for every click: an unchosen position stays 0.
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.OpenKind = static_cast<m::I2>(openKind_);
  put.HostElm = host;
  put.PosX = at.x;
  put.PosY = at.y;
  put.SizeX = sizes_[0];
  put.SizeY = sizes_[1];
  // Both commands read the frame's position: the footing-slab frame hides the options, so its
  // openings take the position last chosen for floor openings.
  const int position = s_.frame.openPosition();
  put.PosCode = static_cast<m::I2>(position >= 0 && position < 9 ? position + 1 : 0);
  auto ctx = s_.build();
  int r = m::SearchOpenHost(ctx, put);
  const platform::cad::Rect box{at.x - sizes_[0] / 2, at.y - sizes_[1] / 2, at.x + sizes_[0] / 2, at.y + sizes_[1] / 2};
  if (r == 0 && overlapsOpening(s_.context.plan, openKind_, ctx.elementLayer(), box)) r = 1;
  if (r == 0) {
    r = m::MakeSpart(ctx, openKind_, put);
    if (r == 0) s_.placed(openKind_ == m::kOpenFloor ? 9 : 8);
  }
  if (r == 0) {
    s_.control.redraw();
    return PutResult::Done;
  }
  if (r == 1) {
    s_.messages.informTitled(kInfoTitle, kOpeningThere);
    return PutResult::Done;
  }
  return PutResult::Failed;
}

namespace {

template <int kind>
std::shared_ptr<Command> makeSlabOpening(CommandContext& c) {
  return std::make_shared<SlabOpeningCommand>(c.manager, *c.place, kind);
}

constexpr CommandRow kSlabOpeningCommandRows[] = {{53, makeSlabOpening<m::kOpenBaseFloor>}, {58, makeSlabOpening<m::kOpenFloor>}};

}  // namespace

void registerSlabOpeningCommands(CommandContext& context) { registerRows(context, kSlabOpeningCommandRows); }

}  // namespace planeditor::commands::place
