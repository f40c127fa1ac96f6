#pragma once
// The footing screen's form: the four offset boxes, the level below SL, the formwork faces,
// the nine places against the column on the intersection and the "SL値 柱連動" switch, in
// single mode and for an area of footings.
#include <optional>
#include <string>

#include "planeditor/properties/footing_rules.h"
#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

inline constexpr const char* kFootingLevelRefused = "[SL-基礎底]不正です。再入力してください";

class FootingForm : public PropertyForm {
 public:
  explicit FootingForm(FormContext& c);

  bool SetInitialSpart() override;
  // A box of a pair left after typing (single: the partner follows and the centre moves).
  void leaveOffset(bool xPair, int index);
  // A section chosen by the user; false with the refusal when the undefined item is chosen
  // again (the previous item stays).
  bool chooseSection(int item, std::string* refusal = nullptr);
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

  OffsetPair x, y;
  std::string level;      // txtSL
  int place = -1;         // txtSelNo: the place last chosen
  bool linkColumn = true; // chkSlPlr
  Sizes sizes;
  bool turned = false;
  bool notAllTurned = false;
  bool undefined = false;

 protected:
  bool readMore(MemberRead& r) override;
  void mergeFirst(const MemberRead& first) override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;
  void chosenMore(int item) override;

 private:
  void moveCentre();
  FaceDistances distancesOf(const SpEditInf& e, Sizes s, bool t) const;
  // The boxes a place sets for the footing against its column; nullopt without a usable column.
  std::optional<PlaceBoxes> placeBoxes(const MemberRead& footing, Sizes s, int n) const;
  std::array<std::string, 4> merged_;  // the area's box texts: X0, X1, Y0, Y1
  bool merging_ = false;
};

}  // namespace planeditor::properties
