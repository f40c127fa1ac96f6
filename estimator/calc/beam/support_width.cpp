/*
 * Two in-memory lookups serve the beam steps: the width of the member a beam end rests on, and the
 * slab thickness row for a mark and storey range. The width lookup splits the mark into a type
 * prefix and the remaining key, then asks either the column index or the beam section index.
 */
#include "estimator/calc/beam/support_width.h"

#include "estimator/shell/lookups/chars.h"

namespace estimator::calc::beam {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;

SupportWidths::SupportWidths(platform::db::Connection& project, const SectionIndex& beams,
                             const lists::index::readers::IndexCache* indexes)
    : beams_(beams),
      columns_(project, indexes, lists::index::readers::columnSizes()) {}

std::optional<Currency> SupportWidths::width(std::string_view letter, std::string_view mark, int k) const {
  const std::string m = shell::lookups::fixedChars(mark, 8);
  const std::string first = shell::lookups::charAt(m, 1);
  // The prefix is cut by its byte length, so the key starts right after the first character, and
  // it keeps the padding of the mark.
  const std::string rest = m.substr(first.size());
  if (first == "C") {
    const bool shortSide = letter == "L" || letter == "M" || letter == "R";
    const bool longSide = letter == "U" || letter == "C" || letter == "D";
    // The letter is checked before the column index is touched, so one that doesn't fit never
    // triggers its first read.
    if (!shortSide && !longSide) return std::nullopt;
    const auto column = columns_->find(6, k <= 1 ? 1 : k - 1, rest);
    if (!column) return Currency();
    return asCurrency((*column)[shortSide ? "断面短辺" : "断面長辺"]);
  }
  int element = 0;
  std::string key = rest;
  if (first == "G") {
    element = 7;
  } else if (first == "B") {
    element = 8;
  } else if (first == "F") {
    // "FG1" becomes element 3 with key "1" plus padding. An F followed by anything but G or B
    // keeps element 0 and ends as a zero width, not as nothing.
    const std::string second = shell::lookups::charAt(m, 2);
    element = second == "G" ? 3 : second == "B" ? 4 : 0;
    key = rest.substr(second.size());
  } else {
    return std::nullopt;
  }
  if (element == 0) return Currency();
  const HariDanmen d = beams_.find(element, k, key);
  return d.found() ? d.money(HariDanmen::field("梁巾")) : Currency();
}

std::optional<std::size_t> YukaAtsu_Find(const BeamLookups& lookups, int element, std::string_view mark, int low, int high) {
  // Marks are compared without trailing blanks: the take-off pads its marks to 8 characters,
  // the floor data may not.
  const auto trimmed = [](std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  const auto& t = lookups.slabThicknesses;
  // One row has to contain the whole range: storeys 2 to 5 cover 3 to 4 but not 5 to 6. With
  // several matches, table order decides.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].element == element && trimmed(t[i].mark) == trimmed(mark) && t[i].firstStorey <= low && t[i].lastStorey >= high) return i;
  return std::nullopt;
}

}  // namespace estimator::calc::beam
