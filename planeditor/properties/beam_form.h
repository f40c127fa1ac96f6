#pragma once
// The beam screen's form: the width its face offsets are measured with (its section's first
// size, or measured on an undecided beam's outline), the two face-offset boxes, the end levels,
// the end types and haunches, in single mode and for an area of beams.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/properties/line_offsets.h"
#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

// An undecided beam's width from its figures: the first closed outline (five points, its first
// edge), else the radii of its first two arcs apart; nullopt without either.
std::optional<double> measuredBeamWidth(const platform::cad::Document& d, const std::string& group);

// A level box left: nullopt empties the box (no number); else the text stored, empty for a level
// that rounds to 0 in single mode.
std::optional<std::string> beamLevel(const std::string& text, bool areaMode);

class BeamForm : public PropertyForm {
 public:
  explicit BeamForm(FormContext& c);

  bool SetInitialSpart() override;
  // A section item clicked: the refusal when it may not be chosen (the previous stays).
  std::optional<std::string> pick(int item);
  // ずれ① typed: copied into ずれ② until the area is being posted.
  void setOffset(int index, const std::string& text);
  // The first level typed: copied into the second, as with the offsets.
  void setLevel(int index, const std::string& text);
  // A level box left: the rule stores the level and may empty the box; leaving the first one
  // checks the second too.
  void leaveLevel(int index);
  std::optional<FormRefusal> confirmChecks();

  model::member::SpBeamInf& beam() { return working.BeamEdit; }
  bool undecided() const { return undecided_; }
  bool isArc() const { return working.BeamEdit.Line.LineKind == 5; }
  double width = 0;
  std::array<std::string, 2> offsets;
  std::array<std::string, 2> levels;
  double length = 0;

 protected:
  bool readMore(MemberRead& r) override;
  void chosenMore(int item) override;
  void mergeFirst(const MemberRead& first) override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;

 private:
  bool undecided_ = false;
  bool posting_ = false;
};

}  // namespace planeditor::properties
