#pragma once
// What the screens of the line members (beam, wall) share: the thickness their face offsets are
// measured with (the section entry's first size, or measured on an undecided member's outline),
// the "*未定義部位*" item, the two face-offset boxes with the face option, and their area merge
// and apply.
#include <array>
#include <optional>
#include <string>

#include "planeditor/properties/line_offsets.h"
#include "planeditor/properties/misc_takeoff.h"
#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

// An undecided member's thickness from its figures: the first closed outline (five points, its
// first edge), else the radii of its first two arcs apart; nullopt without either.
std::optional<double> measuredLineWidth(const platform::cad::Document& d, const std::string& group);

// The line part of a line kind's record in the edit record.
model::member::SpLineInf& lineOf(SpEditInf& e, int kind);

// Area mode of the values every line member's record carries: 集計階, 躯体区分 and the take-off
// entry. A lone member takes an emptied 集計階 or 躯体区分; several keep their own.
template <class R>
void mergeTotals(R& merged, const R& other) {
  if (merged.SumKai != other.SumKai) merged.SumKai.clear();
  if (merged.Kubun != other.Kubun) merged.Kubun.clear();
  mergeMiscTakeoff(merged.Zatu, other.Zatu);
}
template <class R>
void applyTotals(R& member, const R& edited, bool alone) {
  if (alone || !edited.SumKai.empty()) member.SumKai = edited.SumKai;
  if (alone || !edited.Kubun.empty()) member.Kubun = edited.Kubun;
  applyMiscTakeoff(member.Zatu, edited.Zatu);
}

class LineForm : public PropertyForm {
 public:
  // secondSize: where the entry keeps the depth, so the items show "thickness×depth"; -1 shows
  // the thickness alone.
  LineForm(FormContext& c, int kind, EmptyBox empty, int secondSize);

  bool SetInitialSpart() override;
  // A section item clicked: the refusal when it may not be chosen (the previous stays).
  std::optional<std::string> pick(int item);
  // ずれ① typed: copied into ずれ② until the area is being posted.
  void setOffset(int index, const std::string& text);

  model::member::SpLineInf& line() { return lineOf(working, kind()); }
  bool undecided() const { return undecided_; }
  bool isArc() { return line().LineKind == model::member::kAuxArc; }
  double width = 0;
  std::array<std::string, 2> offsets;
  double length = 0;

 protected:
  bool readMore(MemberRead& r) override;
  void chosenMore(int item) override;
  void mergeFirst(const MemberRead& first) override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;
  // OK's refusals of the section and the boxes (single mode).
  void refuseOffsets(std::string& text) const;
  // The boxes into the working record's end offsets; a failure keeps them.
  void applyOffsets();
  bool posting() const { return posting_; }

 private:
  EmptyBox empty_;
  bool undecided_ = false;
  bool posting_ = false;
};

}  // namespace planeditor::properties
