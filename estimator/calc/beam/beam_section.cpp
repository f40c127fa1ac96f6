#include "estimator/calc/beam/beam_section.h"

#include "estimator/shell/lookups/chars.h"
#include "platform/text/width.h"

namespace estimator::calc::beam {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;

namespace {

std::variant<std::string, Currency, std::int64_t> defaultOf(SectionKind kind) {
  switch (kind) {
    case SectionKind::Text1:
      return std::string(" ");
    case SectionKind::Text4:
      return std::string("    ");
    case SectionKind::Money:
      return Currency();
    case SectionKind::Integer:
      return std::int64_t{0};
  }
  return std::int64_t{0};
}

}  // namespace

HariDanmen::HariDanmen(int elementCode) {
  for (std::size_t i = 0; i < kFields; ++i) values_[i] = defaultOf(kSectionFields[i].kind);
  values_[field("集計部位コード")] = std::int64_t{elementCode};
}

SectionIndex::SectionIndex(platform::db::Connection& project)
    : index_(project) {
  for (std::size_t i = 0; i < HariDanmen::kFields; ++i) positions_[i] = index_.rows().columnIndex(kSectionFields[i].name);
}

HariDanmen SectionIndex::find(int elementCode, int storey, std::string_view mark) const {
  HariDanmen d(elementCode);
  const auto found = index_.find(elementCode, storey, mark);
  if (!found) return d;
  d.found_ = true;
  const auto& r = *found;
  for (std::size_t i = 0; i < HariDanmen::kFields; ++i) {
    if (positions_[i] < 0) continue;
    const auto& v = r[static_cast<std::size_t>(positions_[i])];
    if (isNull(v)) continue;
    switch (kSectionFields[i].kind) {
      case SectionKind::Text1:
        d.values_[i] = shell::lookups::fixedChars(asText(v), 1);
        break;
      case SectionKind::Text4:
        d.values_[i] = shell::lookups::fixedChars(asText(v), 4);
        break;
      case SectionKind::Money:
        d.values_[i] = asCurrency(v);
        break;
      case SectionKind::Integer:
        d.values_[i] = asInt(v);
        break;
    }
  }
  const Currency thousand = Currency::fromInt(1000);
  for (const std::size_t f : {HariDanmen::field("スター中央ピッチ"), HariDanmen::field("スター外端ピッチ"),
                              HariDanmen::field("スター内端ピッチ"), HariDanmen::field("巾止ピッチ"),
                              HariDanmen::field("トップコン厚")})
    d.values_[f] = std::get<Currency>(d.values_[f]) / thousand;
  if (d.money(HariDanmen::field("巾止ピッチ")) == Currency::parse("0.999"))
    d.values_[HariDanmen::field("巾止ピッチ")] = Currency::fromInt(1);
  return d;
}

}  // namespace estimator::calc::beam
