#pragma once
// Packing a member record into the bytes of a figure's user area and back, driven by the
// kind's layout table.
//
// The writer encodes the whole record before anything is stored: a record that fails a check
// (a grid point or host id 0, an empty section key, a storey-copy face of 9 or more, an opening
// size under 1, an outline shorter than its count) or a text without a CP932 form gives nothing,
// so a figure never holds a record that would not read back. The reader reads straight into the
// record and puts back what it overwrote unless every field was read and passed its check; a
// read past the end of the area, a text without its NUL or bytes that are not CP932 fail it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "planeditor/model/member/records.h"

namespace planeditor::model::member {

// Why a record could not be written (for tests and logs; the commands say their own message).
struct EncodeRefusal {
  std::string field;  // the field that failed
  int index = 0;
};

template <class R>
std::optional<std::vector<std::uint8_t>> encodeSpRecord(int kind, I4 id, const R& record,
                                                        EncodeRefusal* why = nullptr);

// 0 the record was read into record and id; 1 the bytes hold a member of another kind (nothing
// changed); -1 no member record, a failed check or a damaged area (nothing changed).
template <class R>
int decodeSpRecord(std::span<const std::uint8_t> bytes, int kind, I4& id, R& record);

// The same into a record that is as default-built (every text empty): the empty texts that make
// up most of a record are passed over. On failure the record is left default-built.
template <class R>
int decodeFreshSpRecord(std::span<const std::uint8_t> bytes, int kind, I4& id, R& record);

// The kind stored at byte 0 (0 when the area is shorter than that).
int storedKind(std::span<const std::uint8_t> bytes);

}  // namespace planeditor::model::member
