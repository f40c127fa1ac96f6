/*
 * Reads the beam sections once and keeps them compactly for repeated look-ups by element, storey
 * and mark. While the index is being built it calls keep for the rows, which converts a row, packs
 * it into whole numbers and stores equal sections and equal texts a single time. Afterwards find
 * turns the index position into a packed section through sectionOf_ and unpacks it into a
 * HariDanmen of its own.
 */
#include "estimator/calc/beam/beam_section.h"

#include "estimator/shell/lookups/chars.h"
#include "platform/text/width.h"

namespace estimator::calc::beam {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;

namespace {

// The type held must fit the kind of the field, because std::get throws on any other. Blank texts
// have their full width, like the texts read from the table.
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

// The element code serves as 集計部位コード until a stored value replaces it, so a section that was not
// found still names an element.
HariDanmen::HariDanmen(int elementCode) {
  for (std::size_t i = 0; i < kFields; ++i) values_[i] = defaultOf(kSectionFields[i].kind);
  values_[field("集計部位コード")] = std::int64_t{elementCode};
}

// The callback fills members of this object while index_ is still being built, so the members keep
// uses must be declared before index_.
SectionIndex::SectionIndex(platform::db::Connection& project)
    : index_(project, {}, [this](const platform::db::Rows& piece, std::size_t row) { keep(piece, row); }) {
  // The look-ups of equal sections and texts serve only the read.
  decltype(sectionAt_)().swap(sectionAt_);
  // Swapping with an empty temporary gives the memory back, which clear need not do.
  decltype(textAt_)().swap(textAt_);
}

// Folds the values in one after another, so their order counts; the unsigned product simply wraps.
// Sections with equal hashes are still told apart by comparing their values.
std::size_t SectionIndex::PackedHash::operator()(const Packed& p) const {
  std::size_t h = 1469598103934665603ull;
  for (const std::int64_t v : p) h = (h ^ static_cast<std::size_t>(v)) * 1099511628211ull;
  return h;
}

void SectionIndex::keep(const platform::db::Rows& piece, std::size_t row) {
  // The columns are looked up at the first row and reused, so later pieces must have the same
  // column order.
  if (!positionsFound_) {
    for (std::size_t i = 0; i < HariDanmen::kFields; ++i) positions_[i] = piece.columnIndex(kSectionFields[i].name);
    elementAt_ = piece.columnIndex("部位コード");
    positionsFound_ = true;
  }
  const auto r = piece[row];
  HariDanmen d(static_cast<int>(asInt(r[static_cast<std::size_t>(elementAt_)])));
  for (std::size_t i = 0; i < HariDanmen::kFields; ++i) {
    // A missing column or a Null keeps the default set by the constructor.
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
  // These fields are divided by 1000 before packing, so find returns them converted: 200 becomes
  // 0.2.
  const Currency thousand = Currency::fromInt(1000);
  for (const std::size_t f : {HariDanmen::field("スター中央ピッチ"), HariDanmen::field("スター外端ピッチ"),
                              HariDanmen::field("スター内端ピッチ"), HariDanmen::field("巾止ピッチ"),
                              HariDanmen::field("トップコン厚")})
    d.values_[f] = std::get<Currency>(d.values_[f]) / thousand;
  // A stored 999 has become 0.999 by now and is taken as a full 1.
  if (d.money(HariDanmen::field("巾止ピッチ")) == Currency::parse("0.999"))
    d.values_[HariDanmen::field("巾止ピッチ")] = Currency::fromInt(1);
  Packed packed{};
  for (std::size_t i = 0; i < HariDanmen::kFields; ++i) {
    switch (kSectionFields[i].kind) {
      case SectionKind::Text1:
      case SectionKind::Text4: {
        // A new text gets the next free position as its number: with 5 texts stored it gets 5, and
        // the push_back must follow at once to put it there.
        const auto [at, added] = textAt_.try_emplace(d.text(i), static_cast<std::int64_t>(texts_.size()));
        if (added) texts_.push_back(d.text(i));
        packed[i] = at->second;
        break;
      }
      case SectionKind::Money:
        packed[i] = d.money(i).raw();
        break;
      case SectionKind::Integer:
        packed[i] = d.integer(i);
        break;
    }
  }
  const auto [at, added] = sectionAt_.try_emplace(packed, static_cast<std::uint32_t>(sections_.size()));
  if (added) sections_.push_back(packed);
  // Added for repeated sections too, so that the entries stay in step with the index positions.
  sectionOf_.push_back(at->second);
}

// Without a match the result holds the defaults and the element asked for, and found() stays
// false.
HariDanmen SectionIndex::find(int elementCode, int storey, std::string_view mark) const {
  HariDanmen d(elementCode);
  const auto p = index_.position(elementCode, storey, mark);
  if (!p) return d;
  d.found_ = true;
  const Packed& packed = sections_[sectionOf_[*p]];
  for (std::size_t i = 0; i < HariDanmen::kFields; ++i) {
    switch (kSectionFields[i].kind) {
      case SectionKind::Text1:
      case SectionKind::Text4:
        d.values_[i] = texts_[static_cast<std::size_t>(packed[i])];
        break;
      case SectionKind::Money:
        d.values_[i] = Currency::fromRaw(packed[i]);
        break;
      case SectionKind::Integer:
        d.values_[i] = packed[i];
        break;
    }
  }
  return d;
}

}  // namespace estimator::calc::beam
