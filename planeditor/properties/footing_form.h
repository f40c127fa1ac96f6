#pragma once
// The footing screen's form: the four offset boxes, the level below SL, the formwork faces,
// the nine places against the column on the intersection and the "SL値 柱連動" switch, in
// single mode and for an area of footings.
#include <optional>
#include <string>

#include "planeditor/properties/footing_rules.h"
#include "planeditor/properties/point_member_form.h"

namespace planeditor::properties {

inline constexpr const char* kFootingLevelRefused = "[SL-基礎底]不正です。再入力してください";

class FootingForm : public PointMemberForm {
 public:
  explicit FootingForm(FormContext& c);

  bool SetInitialSpart() override;
  // A place button (0 "未選択", 1 to 9). Single: the boxes against the column; area: only
  // recorded, the boxes emptied when clearBoxes (the user agreed). False when the column's
  // place cannot be taken.
  bool choosePlace(int n, bool clearBoxes = false);
  bool placesEnabled() const { return !areaMode() && read().column.has_value(); }
  // OK: the boxes and level stored, the checks run and, when they pass, the record posted.
  std::optional<FormRefusal> confirm();
  // The same without the posting (the screen posts).
  std::optional<FormRefusal> confirmChecks();

  // The storey height negated, the level of a footing without one.
  std::string defaultLevel() const;
  // The formwork faces the chosen section uses (0 for no choice).
  int faceCount() const;
  bool restoreEnabled() const { return working.ListIdx == initial.ListIdx; }

  std::string level;      // txtSL
  int place = -1;         // txtSelNo: the place last chosen
  bool linkColumn = true; // chkSlPlr

 protected:
  bool readMore(MemberRead& r) override;
  void mergeFirst(const MemberRead& first) override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;
  model::member::SpPointInf& pointOf(SpEditInf& e) const override { return e.FndEdit.Point; }
  const model::member::SpPointInf& pointOf(const SpEditInf& e) const override { return e.FndEdit.Point; }
  Sizes entrySizes(const model::start::SectionEntry& e) const override;

 private:
  // The boxes a place sets for the footing against its column; nullopt without a usable column.
  std::optional<PlaceBoxes> placeBoxes(const MemberRead& footing, Sizes s, int n) const;
  bool merging_ = false;
};

}  // namespace planeditor::properties
