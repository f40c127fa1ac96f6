#pragma once
// The opening screens' forms: a wall opening by size (11) or by fitting (12), and the footing-
// slab (13) and floor (14) openings with their bars. Single mode only.
#include <optional>
#include <string>

#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

inline constexpr const char* kWallOpeningSizeRefused = "開口寸法値が不正です。再入力してください";
inline constexpr const char* kSlabOpeningSizeRefused = "[開口寸法]が不正です。再入力してください";

// A size box left: its number, 0 when it holds none.
double sizeFromBox(const std::string& text);
// A bar box of the slab openings: a text that is no number is emptied.
std::string barText(const std::string& text);

class OpenWallForm : public PropertyForm {
 public:
  explicit OpenWallForm(FormContext& c);
  bool SetInitialSpart() override;
  // The member's kind: 11 by size, 12 by fitting.
  int memberKind() const { return read().summary.SpKind; }
  // OK's check; the refusal when a size is under 1 (openings by size only).
  std::optional<std::string> confirmChecks() const;
};

class OpenFloorForm : public PropertyForm {
 public:
  OpenFloorForm(FormContext& c, int kind);
  bool SetInitialSpart() override;
  std::optional<std::string> confirmChecks() const;

 protected:
  bool readMore(MemberRead& r) override;
};

}  // namespace planeditor::properties
