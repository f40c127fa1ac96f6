/*
 * Parses what the user types into the settings boxes, keeps the accepted numbers in a working copy
 * and writes that copy back into the settings on confirmation. Typed text goes through numberText
 * first; a failed dimension, level or stair size turns on a switch, and refusal turns the switches
 * into one message. storeInto does not look at the switches, so the caller has to ask refusal
 * before storing.
 */
#include "planeditor/model/plan_files/settings_form.h"

#include <cmath>
#include <cstdlib>

namespace planeditor::model::plan_files {

const std::array<const char*, 23>& scaleTexts() {
  static const std::array<const char*, 23> texts = {"1000/1", "500/1", "300/1", "200/1", "100/1", "50/1",
                                                    "30/1",   "20/1",  "10/1",  "5/1",   "2/1",   "1/1",
                                                    "1/2",    "1/5",   "1/10",  "1/20",  "1/30",  "1/50",
                                                    "1/100",  "1/200", "1/300", "1/500", "1/1000"};
  return texts;
}

namespace {

std::optional<double> numberText(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // A number followed by other text, such as "12mm", stops short of the end and is refused;
  // "1e999" overflows to infinity and is refused too.
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  // strtod also reads hexadecimal, so without this test "0x10" would be taken as 16.
  for (const char c : t)
    if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I') return std::nullopt;
  return v;
}

}  // namespace

SettingsForm::SettingsForm(const PlanSettings& from) : values(from) {}

// An index other than 0 or 1 edits allDist. Refused text leaves the previous number in values,
// with the switch on.
void SettingsForm::editDimension(int i, const std::string& text) {
  dimensionInvalid_ = false;
  const auto v = numberText(text);
  if (!v) {
    dimensionInvalid_ = true;
    return;
  }
  (i == 0 ? values.bline.dimOut : i == 1 ? values.bline.dimDist : values.bline.allDist) = *v;
}

void SettingsForm::editLevel(const std::string& text) {
  // Both switches are cleared first, so after an edit at most one of them is on. The range test
  // comes before the cast, which keeps the rounded level within 16 bits.
  levelInvalid_ = levelRange_ = false;
  const auto v = numberText(text);
  if (!v) levelInvalid_ = true;
  else if (*v > 30000 || *v < -30000) levelRange_ = true;
  else values.draw.fsLevel = static_cast<std::int16_t>(std::nearbyint(*v));
}

void SettingsForm::editStairSize(const std::string& text) {
  stairInvalid_ = false;
  const auto v = numberText(text);
  if (!v) {
    stairInvalid_ = true;
    return;
  }
  // The number is stored before the minimum is tested: 0.5 stays in the working copy while its
  // switch is on.
  values.draw.stairTextSize = *v;
  if (*v < 1) stairInvalid_ = true;
}

void SettingsForm::editPointSize(const std::string& text) {
  // A whole number is taken as typed, also outside the up/down control's 1 to 15; other texts
  // leave the size as it was.
  const auto v = numberText(text);
  // The limit of 32767 keeps the cast within 16 bits. "12.5" is ignored without turning on a
  // switch, so refusal never mentions this box.
  if (v && *v == std::floor(*v) && std::abs(*v) <= 32767) values.bline.pointSize = static_cast<std::int16_t>(*v);
}

std::optional<std::string> SettingsForm::refusal() const {
  std::string out;
  const auto add = [&](const char* m) { out += (out.empty() ? "" : "\n\n") + std::string(m); };
  if (dimensionInvalid_) add("[通り芯寸法]設定値が不正です");
  if (levelInvalid_) add("[礎版初期値]設定値が不正です");
  else if (levelRange_) add("[礎版初期値]が設定範囲を超えています");
  if (stairInvalid_) add("[階段寸法]設定値が不正です");
  if (out.empty()) return std::nullopt;
  return out;
}

void SettingsForm::storeInto(PlanSettings& target, bool master) const {
  const auto size = target.draw.size;
  const auto key = target.draw.enterKey;
  // The fields are copied one by one, so a setting not named here keeps the target's value; a new
  // setting needs its own line.
  target.bline.dimOut = values.bline.dimOut;
  target.bline.dimDist = values.bline.dimDist;
  target.bline.allDist = values.bline.allDist;
  target.bline.lineType = values.bline.lineType;
  target.bline.pointSize = values.bline.pointSize;
  target.draw.col = values.draw.col;
  target.draw.pCol = values.draw.pCol;
  target.draw.pDisp = values.draw.pDisp;
  target.draw.scale = values.draw.scale;
  target.draw.fsLevel = values.draw.fsLevel;
  target.draw.stairTextSize = values.draw.stairTextSize;
  target.draw.size = size;
  target.draw.enterKey = master ? values.draw.enterKey : key;
}

std::string SettingsForm::dimensionText(int i) const {
  return fixed2(i == 0 ? values.bline.dimOut : i == 1 ? values.bline.dimDist : values.bline.allDist);
}

}  // namespace planeditor::model::plan_files
