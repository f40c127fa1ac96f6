#pragma once
// The beam screen's form: on the line members' offsets, the end levels, the end types and
// haunches, in single mode and for an area of beams.
#include <array>
#include <optional>
#include <string>

#include "planeditor/properties/line_form.h"

namespace planeditor::properties {

// A level box left: nullopt empties the box (no number); else the text stored, empty for a level
// that rounds to 0 in single mode.
std::optional<std::string> beamLevel(const std::string& text, bool areaMode);

class BeamForm : public LineForm {
 public:
  explicit BeamForm(FormContext& c);

  bool SetInitialSpart() override;
  // The first level typed: copied into the second, as with the offsets.
  void setLevel(int index, const std::string& text);
  // A level box left: the rule stores the level and may empty the box; leaving the first one
  // checks the second too.
  void leaveLevel(int index);
  std::optional<FormRefusal> confirmChecks();

  model::member::SpBeamInf& beam() { return working.BeamEdit; }
  std::array<std::string, 2> levels;

 protected:
  void mergeFirst(const MemberRead& first) override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;
};

}  // namespace planeditor::properties
