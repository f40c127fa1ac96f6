/*
 * Builds the fixed sets of diameters and storey names, looks up materials and concrete strengths
 * in the run's state, and reads the project's element names. The sets are cut from texts with one
 * entry every three characters, so blanks are part of an entry. Both lookups answer "0" when
 * nothing is found.
 */
#include "estimator/checks/check_state.h"

namespace estimator::checks {

namespace {

// The two-character entries at positions 1, 4, 7 ... of a fixed text.
TextSet entriesOf(std::string_view text) {
  TextSet out;
  // Each entry is two characters and a separator: " 6, 8,10" gives " 6", " 8" and "10". A comma at
  // the very end adds no entry.
  for (std::size_t i = 0; i + 2 <= text.size(); i += 3) out.emplace_back(text.substr(i, 2));
  return out;
}

std::string tensOfStoreys() {
  // Single digits carry a leading blank to keep the three-character pitch, and the closing comma
  // lets more names follow.
  std::string s = " 1, 2, 3, 4, 5, 6, 7, 8, 9,";
  for (int n = 10; n <= 80; ++n) s += std::to_string(n) + ",";
  return s;
}

}  // namespace

TextSet barDiameters(bool international) {
  return entriesOf(international ? " 6, 8, 9,10,12,13,14,16,18,19,20,22,25,28,29,30,32,35,36,38,40,41,43,50,51,57"
                                 : " 6, 9,10,13,16,19,22,25,28,29,32,35,38,41,51");
}

TextSet verticalStoreyOrder() { return entriesOf("F ,B9,B8,B7,B6,B5,B4,B3,B2,B1," + tensOfStoreys() + "P1,P2,P3,P4,P5"); }

// Differs from the vertical order after storey 80: "R " takes the place of P1, and PR is added
// last.
TextSet horizontalStoreyOrder() {
  return entriesOf("F ,B9,B8,B7,B6,B5,B4,B3,B2,B1," + tensOfStoreys() + "R ,P2,P3,P4,P5,PR");
}

std::string CheckState::Get_ZaisyuCode(std::string_view concrete, std::string_view diameter) const {
  // The parts are joined without a separator, so the diameter needs its blank: "21" and " 6" make
  // "21 6", while "6" would make "216" and miss.
  const std::string key = std::string(concrete) + std::string(diameter);
  // The first matching key decides, even when its code is empty.
  for (const auto& [k, code] : settings.materialList)
    if (k == key) return code.empty() ? "0" : code;
  return "0";
}

std::string CheckState::Get_KaiConcrete(std::string_view storey, std::string_view kind) const {
  const TextSet* names = nullptr;
  const TextSet* strengths = nullptr;
  if (kind == "V") {
    names = &storeys.vertical;
    strengths = &storeys.verticalConcrete;
  } else if (kind == "H") {
    names = &storeys.horizontal;
    strengths = &storeys.horizontalConcrete;
  } else {
    return "0";
  }
  const int at = Ary_Index(*names, storey);
  // Ary_Index counts from 1, with 0 for not found, so position 3 reads element 2. A name beyond
  // the end of the strengths also gives "0".
  if (at == 0 || static_cast<std::size_t>(at) > strengths->size()) return "0";
  const std::string& s = (*strengths)[static_cast<std::size_t>(at) - 1];
  return s.empty() ? "0" : s;
}

shell::element_names::ElementNames projectElementNames(platform::db::Connection& db) {
  std::vector<shell::element_names::ElementName> entries;
  // The row indexes below follow this column order, so the two must change together.
  for (auto row : db.query("SELECT 部位コード, 部位文字, SEQ, 垂直水平指示 FROM 部位名称 ORDER BY 部位コード")) {
    shell::element_names::ElementName e;
    e.code = static_cast<std::int16_t>(platform::db::asInt(row[0]));
    e.letters = platform::db::asText(row[1]);
    e.order = static_cast<std::int16_t>(platform::db::asInt(row[2]));
    e.indicator = static_cast<std::uint8_t>(platform::db::asInt(row[3]));
    entries.push_back(std::move(e));
  }
  shell::element_names::ElementNames names;
  names.assign(std::move(entries));
  return names;
}


}  // namespace estimator::checks
