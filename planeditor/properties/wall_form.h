#pragma once
// The wall screen's form: on the line members' offsets (an emptied box puts that end on its
// grid point), the storey height that differs from the storey table, 集計階 and 躯体区分, in
// single mode and for an area of walls.
#include <optional>
#include <string>

#include "planeditor/properties/line_form.h"

namespace planeditor::properties {

inline constexpr const char* kStoreyHeightRefused = "[階高]不正です。再入力してください";

class WallForm : public LineForm {
 public:
  explicit WallForm(FormContext& c);

  std::optional<FormRefusal> confirmChecks();
  model::member::SpWallInf& wall() { return working.WallEdit; }

 protected:
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  bool lay(SpEditInf& member, int index) override;
};

}  // namespace planeditor::properties
