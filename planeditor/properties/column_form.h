#pragma once
// The column screen's form: the offset boxes along the column's own axes (a column turned by a
// quarter swaps its section's sizes), the storey height and the level difference, "基礎SL設定"
// from the footing under it, the take-off type, the storey-copy face and its link to the other
// storeys, undefined columns, the faces' thickening with their automatic values; in single mode
// and for an area of columns (what they share shown, each posted with its own where a control
// was left mixed).
#include <array>
#include <optional>
#include <string>

#include "planeditor/properties/point_member_form.h"

namespace planeditor::properties {

class ColumnForm : public PointMemberForm {
 public:
  explicit ColumnForm(FormContext& c);

  bool SetInitialSpart() override;
  // "基礎SL設定": the footing's level, rounded and without its sign, as the storey height.
  bool footingLevelEnabled() const { return footingLevel_.has_value(); }
  void takeFootingLevel();
  std::optional<FormRefusal> confirmChecks();

  // The thickening of face 0 to 3 typed: a text thickens the face with it; empty takes the
  // thickening off and keeps the old text in the record.
  void setThickening(int face, const std::string& text);
  std::string thickeningText(int face) const;
  // "自動" on face 0 to 3: the text the face's cell takes (set into the record as typed), and
  // the refusal to tell; nullopt leaves the row as it was (the surroundings could not be read).
  struct AutoThickening {
    std::optional<std::string> cell;
    std::string refusal;
  };
  AutoThickening autoThickening(int face);
  // A round section: only face ① is its own.
  bool roundSection() const;

 protected:
  bool readMore(MemberRead& r) override;
  model::member::SpPointInf& pointOf(SpEditInf& e) const override { return e.PillarEdit.Point; }
  const model::member::SpPointInf& pointOf(const SpEditInf& e) const override { return e.PillarEdit.Point; }
  Sizes entrySizes(const model::start::SectionEntry& e) const override { return columnSizes(e); }
  void mergeFirst(const MemberRead& first) override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;

 private:
  std::string storeyHeight() const;
  std::optional<double> footingLevel_;
};

}  // namespace planeditor::properties
