#pragma once
// The editor's display, check and copy routines answered by the member model and the grid model
// of the open plan: member records decoded from their figures, grid points and lines from the
// grid's records, the per-storey hidden states of auxiliary lines kept in the grid model (so
// they are saved with the plan), and the thickening side an outline edge stands for.
#include <memory>
#include <optional>
#include <string>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member_services.h"

namespace planeditor::model::member {
class SpProperty;
}

namespace planeditor::commands {

class ModelServices : public model::MemberServices {
 public:
  explicit ModelServices(model::EditorContext& context);
  ~ModelServices() override;

  bool recordsKnown() const override { return true; }
  bool gridRecordsKnown() const override { return true; }

  // Only a record the member model decodes counts: a member that carries no more than its kind
  // and id is broken.
  int readSpUserArea(const platform::cad::Document& plan, platform::cad::ElementNo element, int kind,
                     model::MemberRecord& out) const override;

  std::optional<platform::cad::Point> crospPoint(const platform::cad::Document& plan, int pointId) const override;
  bool crospValid(const platform::cad::Document& plan, platform::cad::ElementNo point) const override;
  bool blineValid(const platform::cad::Document& plan, platform::cad::ElementNo line) const override;

  std::optional<bool> hlineHidden(const platform::cad::Document& plan, int floor, platform::cad::ElementNo line,
                                  bool names) const override;
  bool setHlineDisp(platform::cad::Document& plan, int floor, const std::vector<platform::cad::ElementNo>& lines,
                    bool hidden, bool names) override;
  bool setHlineState(platform::cad::Document& plan, int floor, bool hidden,
                     const std::vector<platform::cad::ElementNo>& lines) override;
  std::vector<platform::cad::ElementNo> listHlineElm(platform::cad::Document& plan, int floor,
                                                     bool& someHidden) override;
  std::optional<int> connectedMembers(const platform::cad::Document& plan, platform::cad::ElementNo line) const override;

  // The member model's reading of the edge (GetPlusDispInf): a column's edge k is its face k, a
  // round column's every edge face 1 (when thickened); beams and walls: edges 1 and 3 are the
  // right and left sides, an edge as long as the section's width is an end and no side.
  std::optional<int> plusSideOfEdge(const platform::cad::Document& plan, const std::string& group,
                                    platform::cad::Point a, platform::cad::Point b) const override;

  // The kind's property screen loads the member and sets it up without a show; kinds without a
  // screen yet keep the stand-in's check.
  bool chkSpartByForm(int kind, const std::string& group) const override;

 private:
  model::EditorContext& context_;
  // The current records a read decodes into, kept so a pass over every member makes them once.
  std::unique_ptr<model::member::SpProperty> scratch_;
};

// The services of the open plan's models, for EditorContext::members.
std::shared_ptr<model::MemberServices> modelServices(model::EditorContext& context);

// The element of a grid or auxiliary line by its kind and index; 0 when there is none.
platform::cad::ElementNo findBoundaryLine(model::EditorContext& context, int kind, int index);

}  // namespace planeditor::commands
