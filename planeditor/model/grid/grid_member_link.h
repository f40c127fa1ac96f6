#pragma once
// What the grid asks of the member model: which members stand on a line or at a point, and
// moving the members attached to grid points and lines after a span change. A member stands on a
// line or at a point when its record names the line or a grid point on it (a beam flush with a
// column face lies beside its line), or, for figures that carry no record, when a figure of a
// group named "<kind>#<id>#..." lies near the line or on the point. Moving members needs the
// editor's section lists and storeys: the record link of the editor state does it; the plain
// link leaves members where they are.
#include <array>
#include <cstdint>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "platform/cad/document.h"

namespace planeditor::model {
class EditorContext;
}

namespace planeditor::model::grid {

class GridMemberLink {
 public:
  virtual ~GridMemberLink() = default;
  // How many members of the given layers (all layers when empty) lie within 20 of the line's or
  // arc's figure.
  virtual int membersOnLine(const platform::cad::Document& plan, platform::cad::ElementNo line,
                            const std::vector<int>& layers) const;
  // The members an auxiliary line's move or deletion weighs, of the given layers (all when
  // empty): footings, columns and set-back columns about the line (a reference circle in the box
  // 20 around its figure; a set-back column also by its axis ending within 20 of the line), the
  // line members placed on it and the slabs it bounds (by their records, whatever their figures).
  struct LineMembers {
    int points = 0;    // isolated footings and columns
    int setBack = 0;   // set-back columns
    int placedOn = 0;  // beams, walls, parapets and continuous footings whose line it is
    int slabs = 0;     // floor and footing slabs with it among their bounding lines
  };
  virtual LineMembers lineMembers(const platform::cad::Document& plan, platform::cad::ElementNo line,
                                  const std::vector<int>& layers) const;
  // A member of any storey stands at the point.
  virtual bool membersAtPoint(const platform::cad::Document& plan, platform::cad::Point at, int pointId) const;
  // A floor or footing slab of any storey (with `skimmings`, on the earthwork drawing, also a
  // skimming part) has an outline edge along the segment a-b near it (the two ends' distances
  // from the edge's line, or from an arc's circle, add up to less than 5; the segment may reach
  // beyond the edge).
  virtual bool slabAlong(const platform::cad::Document& plan, platform::cad::Point a, platform::cad::Point b,
                         bool skimmings = false) const;
  // After a grid line moved by amount: the members attached at the moved points and lines follow.
  virtual bool moveBlnSpart(platform::cad::Document& plan, int lineKind, double amount, const std::vector<int>& pointIds,
                            const std::vector<std::pair<int, int>>& lines) {
    (void)plan, (void)lineKind, (void)amount, (void)pointIds, (void)lines;
    return true;
  }
  // The members that refer to the line (kind, id) refer to the new one: the line members by their
  // line, the floor and footing slabs by each bounding line. False when a record cannot be
  // written back.
  virtual bool relinkLine(platform::cad::Document& plan, int oldKind, int oldId, int newKind, int newId);
  // The grid point ids of the two ends of each beam, wall, parapet and continuous footing placed
  // on the line (kind, id), in that order of kinds.
  virtual std::vector<std::array<int, 2>> lineMemberEnds(const platform::cad::Document& plan, int kind, int id) const;
  // The slabs bound to the moved grid line: 0 done, -1 an opening cannot be placed again.
  virtual int moveBlnSlab(platform::cad::Document& plan, int lineKind, platform::cad::ElementNo line, double amount) {
    (void)plan, (void)lineKind, (void)line, (void)amount;
    return 0;
  }

  // What a member's record refers to: its grid point ids and its lines (kind, id).
  struct MemberRefs {
    std::string group;
    std::vector<std::int32_t> points;
    std::vector<std::pair<int, std::int32_t>> lines;
  };

 private:
  // The members' references of the layers, decoded once per state of the drawing.
  const std::vector<MemberRefs>& memberRefs(const platform::cad::Document& plan, const std::vector<int>& layers) const;
  struct RefCache {
    const platform::cad::Document* plan = nullptr;
    std::uint64_t serial = 0;
    std::size_t count = 0;
    std::vector<int> layers;
    std::vector<MemberRefs> refs;
  };
  mutable RefCache cache_;
};

std::shared_ptr<GridMemberLink> provisionalGridMemberLink();

// The link that moves the members of the editor state's plan with a span change: members beyond
// the moved line move, members attached to it are rebuilt from their records, and their fills
// are painted again.
class RecordGridMemberLink : public GridMemberLink {
 public:
  explicit RecordGridMemberLink(EditorContext& context);
  ~RecordGridMemberLink() override;
  bool moveBlnSpart(platform::cad::Document& plan, int lineKind, double amount, const std::vector<int>& pointIds,
                    const std::vector<std::pair<int, int>>& lines) override;
  int moveBlnSlab(platform::cad::Document& plan, int lineKind, platform::cad::ElementNo line, double amount) override;

 private:
  struct State;
  EditorContext& context_;
  std::unique_ptr<State> state_;
};

std::shared_ptr<GridMemberLink> recordGridMemberLink(EditorContext& context);
// The grid of the editor state takes the record link (the window does this once at its start).
void useRecordMemberLink(EditorContext& context);

}  // namespace planeditor::model::grid
