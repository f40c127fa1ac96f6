#pragma once
// The set-back column screen's form: offset boxes for foot and head along the plan's own axes
// (a set-back column is never turned), the foot height 柱脚Ｈ, the storey height, the storey-copy
// face and the take-off a column has (column_takeoff.h), in single mode and for an area of
// set-back columns.
#include <array>
#include <optional>
#include <string>

#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

inline constexpr const char* kFootHeightRefused = "[柱脚H]不正です。再入力してください";

class SBPillarForm : public PropertyForm {
 public:
  enum Pair { kFootX, kFootY, kHeadX, kHeadY };
  explicit SBPillarForm(FormContext& c);

  bool SetInitialSpart() override;
  void leave(int pair, int index);
  // 柱脚Ｈ typed: kept only when it is a number.
  void setFootHeight(const std::string& text);
  std::optional<FormRefusal> confirmChecks();
  // A round section: only face ① is its own.
  bool roundSection() const;

  std::array<OffsetPair, 4> pairs;
  std::string footHeight;  // the box's text
  std::string storeyHeight;
  Sizes sizes;

 protected:
  bool readMore(MemberRead& r) override;
  void chosenMore(int item) override;
  void mergeFirst(const MemberRead& first) override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;

 private:
  // The current storey's height in the storey table, as a plain number.
  std::string tableHeight() const;
  double sizeOfPair(int pair) const { return pair == kFootX || pair == kHeadX ? sizes.x : sizes.y; }
  double& offsetOf(SpEditInf& e, int pair) const;
  std::array<std::string, 8> merged_;
};

}  // namespace planeditor::properties
