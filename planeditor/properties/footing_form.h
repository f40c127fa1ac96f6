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
  // What a place button did: the boxes set (nothing to set for "未選択" and in an area); the
  // column's section not on the storey, which closes the places 1 to 9 without a word; or the
  // column's place not to be taken, which the screen tells and closes every place for.
  enum class Place { Set, NoColumnSection, Refused };
  // A place button (0 "未選択", 1 to 9). Single: the column's section is looked up, then the
  // boxes set against the column; area: only recorded, the boxes emptied when clearBoxes (the
  // user agreed).
  Place choosePlace(int n, bool clearBoxes = false);
  bool placesEnabled() const { return !areaMode() && read().column.has_value(); }
  // OK: the boxes and level stored, the checks run and, when they pass, the record posted.
  std::optional<FormRefusal> confirm();
  // The same without the posting (the screen posts).
  std::optional<FormRefusal> confirmChecks();

  // The storey height negated, the level of a footing without one.
  std::string defaultLevel() const;
  // The formwork faces the chosen section uses (0 for no choice).
  int faceCount() const;
  // The faces the section shows that hold -999 take the no-formwork kind 999.
  void markNoFormwork();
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
  // The column under the footing: its summary, read as a column, and its section entry.
  struct ColumnUnder {
    const SpartInf* summary = nullptr;
    const model::start::SectionEntry* entry = nullptr;
  };
  // Nullopt when the column cannot be read as one; an entry of null when its section is not on
  // the storey.
  std::optional<ColumnUnder> columnUnder(const MemberRead& footing) const;
  // The boxes a place sets for the footing against its column; nullopt without a usable column.
  // square: the column's face distances as half its sizes less its offsets (a footing square to
  // the plan), else along the column's own axes.
  std::optional<PlaceBoxes> placeBoxes(const ColumnUnder& column, Sizes s, int n, bool square = false) const;
  std::optional<PlaceBoxes> placeBoxes(const MemberRead& footing, Sizes s, int n) const;
  bool merging_ = false;
};

}  // namespace planeditor::properties
