/*
 * Answers the input panel's questions from field names and typed text alone, without widgets or
 * changing state. The order of the fields lives in one ring, which nextSleeveField walks forward
 * or back. The key rule, the picture and the guide key each sort a name into its group by
 * comparing strings, so a name spelled differently from the screen's gets the function's default
 * answer instead of an error.
 */
#include "estimator/lists/sleeve/sleeve_panel.h"

#include <algorithm>

#include "estimator/shell/field_text.h"

namespace estimator::lists::sleeve {

namespace {

// The name without its "(index)".
std::string_view bare(std::string_view name) {
  // Cuts at the first parenthesis: "imTxt_JogeKei(1)" gives "imTxt_JogeKei", and a name without
  // one comes back whole. The result views the caller's characters, so it must not outlive them.
  const std::size_t p = name.find('(');
  return p == std::string_view::npos ? name : name.substr(0, p);
}

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Built once, on first use: 12 single fields, 2 x 5 for the upper and lower vertical bars, 4 x 4
// for the other bars and 4 at the end, 42 in all. The index is the outer loop, so the fields of
// one bar stay together.
const std::vector<std::string>& sleeveFieldRing() {
  static const std::vector<std::string> ring = [] {
    std::vector<std::string> r = {"imTxt_Kigou", "imTxt_Keijou", "imTxt_Tyokei", "Cmb_Nnm", "imTxt_NnmKei",
                                  "imTxt_NnmHon1", "Cmb_Tate", "imTxt_TateKei", "imTxt_TateHon1", "Cmb_Yoko",
                                  "imTxt_YokoKei", "imTxt_YokoHon1"};
    for (const char* i : {"(0)", "(1)"})
      for (const char* f : {"Cmb_Joge", "imTxt_JogeKei", "imTxt_JogeLen", "imTxt_JogePitch", "imTxt_JogeHon1"})
        r.push_back(std::string(f) + i);
    for (const char* i : {"(0)", "(1)", "(2)", "(3)"})
      for (const char* f : {"Cmb_Snta", "imTxt_SntaKei", "imTxt_SntaLen", "imTxt_SntaHon"}) r.push_back(std::string(f) + i);
    for (const char* f : {"imTxt_NnmTei", "imTxt_YokoTei", "imText1", "Cmb_BUI"}) r.push_back(f);
    return r;
  }();
  return ring;
}

std::string nextSleeveField(std::string_view name, bool shift, std::string_view upperPitch, std::string_view lowerPitch) {
  const auto& ring = sleeveFieldRing();
  const auto it = std::find(ring.begin(), ring.end(), name);
  if (it == ring.end()) return {};
  const bool upperGiven = !shell::trimSpaces(upperPitch).empty(), lowerGiven = !shell::trimSpaces(lowerPitch).empty();
  // A pitch given stands for the count: Enter passes the count by.
  if (!shift) {
    // With an upper pitch of "100" Enter goes from here to Cmb_Joge(1); with a blank one it goes
    // on to imTxt_JogeHon1(0).
    if (name == "imTxt_JogePitch(0)" && upperGiven) return "Cmb_Joge(1)";
    if (name == "imTxt_JogePitch(1)" && lowerGiven) return "Cmb_Snta(0)";
    return it + 1 == ring.end() ? ring.front() : *(it + 1);
  }
  // Going back has to mirror the skip, so the field after each count chooses between the pitch and
  // the count. Other fields take their neighbour, and the first wraps to the last.
  if (name == "Cmb_Joge(1)") return upperGiven ? "imTxt_JogePitch(0)" : "imTxt_JogeHon1(0)";
  if (name == "Cmb_Snta(0)") return lowerGiven ? "imTxt_JogePitch(1)" : "imTxt_JogeHon1(1)";
  return it == ring.begin() ? ring.back() : *(it - 1);
}

std::optional<char32_t> sleeveKey(std::string_view name, char32_t c) {
  const std::string_view n = bare(name);
  // Carriage return (13) is not among these: the mark refuses it below, and the listed digit and
  // letter fields refuse it because it lies in none of their ranges.
  if (c == 8 || c == 9 || c == 10 || c == 27) return c;
  if (n == "imTxt_Kigou") {
    // Any single-byte character but Enter, its case kept: ASCII and half-width katakana.
    if (c == 13) return std::nullopt;
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xFF61 && c <= 0xFF9F)) return c;
    return std::nullopt;
  }
  // Must stay after the mark's branch, which keeps the case. In the shape field a typed "b" is
  // taken as "B", while "c" is refused.
  if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  const bool digit = c >= U'0' && c <= U'9';
  if (n == "imTxt_Keijou") {
    if (c == U' ' || c == U'A' || c == U'B') return c;
    return std::nullopt;
  }
  if (oneOf(n, {"imTxt_NnmTei", "imTxt_YokoTei", "imText1"})) {
    if (digit || c == U'D' || c == U'S') return c;
    return std::nullopt;
  }
  if (oneOf(n, {"Cmb_Nnm", "Cmb_Tate", "Cmb_Yoko", "Cmb_Joge", "Cmb_Snta", "Cmb_BUI"})) {
    if (digit || (c >= U'A' && c <= U'Z')) return c;
    return std::nullopt;
  }
  if (oneOf(n, {"imTxt_Tyokei", "imTxt_NnmKei", "imTxt_NnmHon1", "imTxt_TateKei", "imTxt_TateHon1", "imTxt_YokoKei",
                "imTxt_YokoHon1", "imTxt_JogeKei", "imTxt_JogeLen", "imTxt_JogePitch", "imTxt_JogeHon1",
                "imTxt_SntaKei", "imTxt_SntaLen", "imTxt_SntaHon"})) {
    if (digit) return c;
    return std::nullopt;
  }
  // A name in none of the groups takes any character.
  return c;
}

// The name is a shape digit followed by an item: shape "A" on imTxt_Tyokei gives "11". A vertical
// bar field counts only with its index; without one the item stays "0".
std::string sleevePicture(std::string_view shapeCode, std::string_view field) {
  const std::string shape = shell::trimSpaces(shapeCode);
  // A code the input rules do not take (only a table could hold it) shows the pictures of no shape.
  const char digit = shape == "A" ? '1' : shape == "B" ? '2' : '0';
  std::string item = "0";
  if (field == "imTxt_Tyokei") item = "1";
  else if (oneOf(field, {"Cmb_Nnm", "imTxt_NnmKei", "imTxt_NnmHon1"})) item = "2";
  else if (field == "imTxt_NnmTei") item = "2t";
  else if (oneOf(field, {"Cmb_Tate", "imTxt_TateKei", "imTxt_TateHon1"})) item = "3";
  else if (oneOf(field, {"Cmb_Yoko", "imTxt_YokoKei", "imTxt_YokoHon1"})) item = "4";
  else if (field == "imTxt_YokoTei") item = "4t";
  else if (oneOf(bare(field), {"Cmb_Joge", "imTxt_JogeKei", "imTxt_JogeLen", "imTxt_JogeHon1", "imTxt_JogePitch"}) &&
           field.size() > bare(field).size())
    item = field.ends_with("(1)") ? "6" : "5";
  std::string name = std::string(1, digit) + item;
  // Parts without a picture for shape A or B fall back to the shape's overview: "B" on Cmb_Yoko
  // gives "24", then "20".
  if (oneOf(name, {"14", "14t", "15", "16"})) name = "10";
  if (oneOf(name, {"22", "22t", "24", "24t", "25", "26"})) name = "20";
  return name;
}

const std::vector<std::string>& sleevePanelPictures() {
  // Has to list what sleevePicture can return after its fallbacks: nine names for no shape, five
  // for A and three for B.
  static const std::vector<std::string> names = {"00", "01", "02", "02t", "03", "04", "04t", "05", "06",
                                                 "10", "11", "12", "12t", "13", "20", "21", "23"};
  return names;
}

std::string sleeveGuideKey(std::string_view field) {
  const std::string_view n = bare(field);
  if (n == "imTxt_Kigou") return "記号";
  if (n == "imTxt_Keijou") return "形状";
  if (n == "imTxt_Tyokei") return "断面寸法";
  if (oneOf(n, {"Cmb_Nnm", "imTxt_NnmKei", "imTxt_NnmHon1"})) return "斜筋";
  if (oneOf(n, {"Cmb_Tate", "imTxt_TateKei", "imTxt_TateHon1"})) return "縦筋";
  if (oneOf(n, {"Cmb_Yoko", "imTxt_YokoKei", "imTxt_YokoHon1"})) return "横筋";
  if (oneOf(n, {"Cmb_Joge", "imTxt_JogeKei", "imTxt_JogeLen", "imTxt_JogeHon1", "imTxt_JogePitch"}))
    return field.ends_with("(1)") ? "下部縦筋" : "上部縦筋";
  if (oneOf(n, {"Cmb_Snta", "imTxt_SntaKei", "imTxt_SntaLen", "imTxt_SntaHon"})) return "その他鉄筋";
  if (oneOf(n, {"imTxt_NnmTei", "imTxt_YokoTei"})) return "定着長さ";
  if (n == "imText1") return "継手長さ";
  if (n == "Cmb_BUI") return "集計外構";
  return {};
}

std::optional<std::string> sleeveCheckQuestion(std::string_view mark, std::string_view diameter) {
  if (shell::trimSpaces(mark).empty()) return std::string("記号");
  if (shell::trimSpaces(diameter).empty()) return std::string("断面寸法");
  return std::nullopt;
}

}  // namespace estimator::lists::sleeve
