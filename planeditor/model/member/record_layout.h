#pragma once
// How a member record lies in the user area of each of its figures. Every kind has one table of
// field descriptors in stored order; the writer, the reader and the offset function all walk the
// same table, so the three can never disagree about where a field is.
//
// The area starts with the kind (I2 at byte 0) and the id (I4 at byte 2); the kind's fields follow
// from byte 6, little-endian. A text takes 2n + 1 bytes for its n characters whatever they are
// (CP932 bytes, a NUL, zero fill), so the byte after a text is found from the text alone. There is
// no version and no length: plans saved earlier stay readable only while these tables keep their
// order and widths.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "planeditor/model/member/records.h"

namespace planeditor::model::member {

enum class Width : std::uint8_t { I2, I4, R8, Str };

// What a field must hold for the record to be written or read.
enum class Check : std::uint8_t {
  None,
  NotZero,      // grid point ids, boundary-line ids, host ids
  NotEmpty,     // the section key's kind code and symbol
  SymbolKind12, // a wall opening's symbol: needed by kind 12, free for kind 11
  Below9,       // a column's storey-copy face (checked when writing)
  AtLeast1,     // slab-opening sizes
  SlabType,     // -1 to 3
};

// How an I2 flag is stored: as held, or True (-1 in memory) as 1. Reading back, Stored1 turns
// exactly 1 into True and Above0 any positive value; anything else becomes False.
enum class Flag : std::uint8_t { Plain, Stored1, Above0 };

using FieldRef = std::variant<I2*, I4*, double*, std::string*>;

template <class R>
struct FieldDesc {
  const char* name = "";
  Width width = Width::I2;
  FieldRef (*at)(R&, int) = nullptr;  // the field at the block's index
  // The same field of a record that is only read: for the fields held out of line a read never
  // makes room for them. Never written through.
  FieldRef (*peek)(const R&, int) = nullptr;
  Check check = Check::None;
  bool tested = false;  // its write result decided the whole record in the older writer
  Flag flag = Flag::Plain;
  int onlyFor = -1;     // a bit set of the block indexes the field is stored for; -1 every one

  FieldDesc withCheck(Check c) const { auto d = *this; d.check = c; return d; }
  FieldDesc withFlag(Flag f) const { auto d = *this; d.flag = f; return d; }
  FieldDesc only(int mask) const { auto d = *this; d.onlyFor = mask; return d; }
  FieldDesc untested() const { auto d = *this; d.tested = false; return d; }
  FieldDesc isTested() const { auto d = *this; d.tested = true; return d; }
};

// Rows that repeat together: for each index 0 to repeat - 1 every field in order. A repeat of
// kVertexCount takes the outline count just read (or, writing, the record's VtxCount).
inline constexpr int kVertexCount = -1;

template <class R>
struct Block {
  int repeat = 1;
  std::vector<FieldDesc<R>> fields;
};

template <class R>
struct Layout {
  std::vector<Block<R>> blocks;
};

// The one table of a record type (kinds that share a record share its table).
const Layout<SpFoundationInf>& foundationLayout();
const Layout<SpAreaFoundationInf>& areaFoundationLayout();
const Layout<SpFloorInf>& floorLayout();
const Layout<SpPillarInf>& pillarLayout();
const Layout<SpSBPillarInf>& sbPillarLayout();
const Layout<SpBeamInf>& beamLayout();
const Layout<SpWallInf>& wallLayout();
const Layout<SpParapetInf>& parapetLayout();
const Layout<SpStairsInf>& stairsLayout();
const Layout<SpOpenWallInf>& openWallLayout();
const Layout<SpOpenFlrInf>& openFlrLayout();
const Layout<SpSleeveInf>& sleeveLayout();

template <class R> const Layout<R>& layoutOf();
template <> inline const Layout<SpFoundationInf>& layoutOf() { return foundationLayout(); }
template <> inline const Layout<SpAreaFoundationInf>& layoutOf() { return areaFoundationLayout(); }
template <> inline const Layout<SpFloorInf>& layoutOf() { return floorLayout(); }
template <> inline const Layout<SpPillarInf>& layoutOf() { return pillarLayout(); }
template <> inline const Layout<SpSBPillarInf>& layoutOf() { return sbPillarLayout(); }
template <> inline const Layout<SpBeamInf>& layoutOf() { return beamLayout(); }
template <> inline const Layout<SpWallInf>& layoutOf() { return wallLayout(); }
template <> inline const Layout<SpParapetInf>& layoutOf() { return parapetLayout(); }
template <> inline const Layout<SpStairsInf>& layoutOf() { return stairsLayout(); }
template <> inline const Layout<SpOpenWallInf>& layoutOf() { return openWallLayout(); }
template <> inline const Layout<SpOpenFlrInf>& layoutOf() { return openFlrLayout(); }
template <> inline const Layout<SpSleeveInf>& layoutOf() { return sleeveLayout(); }

inline constexpr int kRecordHeadSize = 6;  // kind I2 at 0, id I4 at 2

// The bytes a text takes: two per character (UTF-16 unit) and its NUL.
int textSlotSize(std::string_view utf8);

// Printable ASCII but the two bytes some code pages read as yen sign and overline: such bytes
// are the same text in CP932 and UTF-8, and take two bytes a character in a record.
template <class It>
bool plainAscii(It begin, It end) {
  for (It i = begin; i != end; ++i)
    if (*i < 0x20 || *i > 0x7D || *i == 0x5C) return false;
  return true;
}

// The byte offset of a field of the record as the record's texts place it (the index is the
// field's block index); nullopt for a name the table does not hold or an index it does not store.
template <class R>
std::optional<int> fieldOffset(const R& record, std::string_view name, int index = 0);

// The size of the stored record.
template <class R>
int recordSize(const R& record);

}  // namespace planeditor::model::member
