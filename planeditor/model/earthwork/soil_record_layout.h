#pragma once
// How an earthwork record lies in the user area of its group's head element. Every kind has one
// table of field descriptors in stored order; the encoder, the decoder and the offset function
// walk the same table.
//
// Kinds over 7: kind I2 at 0, id I4 at 2, member id I4 at 6, member kind I2 at 10, the kind's
// fields from 12. Kinds 7 and under: kind, id, link flag I2 at 6, linked part id I4 at 8, linked
// part kind I2 at 12. The z-order is always the record's last I2. A text takes 2n + 1 bytes for
// its n characters; the wall symbol of kinds 31 to 33 is preceded by that room as an I2.
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "planeditor/model/earthwork/soil_records.h"
#include "platform/cad/byte_area.h"

namespace planeditor::model::earthwork {

enum class SoilWidth : std::uint8_t {
  I2,
  I4,
  R8,
  Str,
  RoomStr,  // an I2 room (2n + 1), then the text; the reader moves on by the room
  Lines,    // an I2 count, then count × (I2 line kind, I4 line index)
};

using SoilRef = std::variant<I2*, I4*, double*, std::string*, std::vector<SoilGridRef>*>;

struct SoilField {
  const char* name = "";
  SoilWidth width = SoilWidth::I2;
  SoilRef (*at)(SoilSpartInf&, int) = nullptr;
  int index = 0;  // the row of a repeated field (margins, adjustment rows)
  // Texts held out of line (the adjustment rows): the text as it stands, looked at without making
  // room for it. None for the other fields.
  const std::string* (*peek)(const SoilSpartInf&, int) = nullptr;
};

// The fields of the kind in stored order, head and z-order included; nullptr for a kind that
// has no record (38 and anything unknown).
const std::vector<SoilField>* soilLayout(int kind);

inline constexpr int kSoilPartHeadSize = 12;
inline constexpr int kSoilCopyHeadSize = 14;

// The stored bytes of the record of its own kind; nullopt for an unknown kind, a text without a
// CP932 form, an overall-excavation name over its limit or a line list beyond an I2 count.
std::optional<platform::cad::ByteArea> encodeSoilRecord(const SoilSpartInf& record);
// The record the bytes hold; nullopt for an unknown kind, a field past the end, a text without
// its NUL or a room that does not fit its text. elementNo is left 0.
std::optional<SoilSpartInf> decodeSoilRecord(const platform::cad::ByteArea& area);
// The same into a record the caller holds: the fields of the area's layout are overwritten and
// the rest kept. False (the record partly overwritten) where that gives nullopt.
bool decodeSoilRecord(const platform::cad::ByteArea& area, SoilSpartInf& record);
// The byte offset of the named field in the record as its texts place it; nullopt when the
// kind's table has no such field.
std::optional<int> soilFieldOffset(const SoilSpartInf& record, std::string_view name, int index = 0);

}  // namespace planeditor::model::earthwork
