/*
 * Turns a member record into a flat byte area and back by walking the layout table of its type
 * block by block, so both directions agree on order and widths without code per record type. An
 * area starts with the I2 kind and the I4 id, six bytes, and the fields follow without gaps. The
 * encoder fills a vector of its own and hands it out only when the whole walk succeeded. The
 * decoder writes into the caller's record and notes old values in an UndoLog, which decodeRecord
 * plays back when readFields fails.
 */
#include "planeditor/model/member/record_codec.h"

#include <algorithm>
#include <cstring>

#include "planeditor/model/member/record_layout.h"
#include "platform/text/cp932.h"

namespace planeditor::model::member {

namespace {

// put and get copy the host's own number bytes, so the stored order is right only on a
// little-endian host.
static_assert(std::endian::native == std::endian::little, "member records are little-endian");

template <class T>
void put(std::vector<std::uint8_t>& out, T v) {
  // Text slots have odd sizes, so a number can start at any offset; memcpy copes with that where a
  // cast pointer would not.
  const auto at = out.size();
  out.resize(at + sizeof v);
  std::memcpy(out.data() + at, &v, sizeof v);
}

template <class T>
bool get(std::span<const std::uint8_t> bytes, std::size_t& at, T& v) {
  // Tested before the copy: on a short area neither at nor v changes.
  if (at + sizeof v > bytes.size()) return false;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  at += sizeof v;
  return true;
}

// The value checks both directions share; Below9 guards only new writes, so records stored
// with a larger face still read.
bool passes(Check c, int kind, const FieldRef& v, bool writing) {
  switch (c) {
    case Check::None: return true;
    case Check::NotZero:
      // Only I4 fields are compared here and other widths pass. The cases below use std::get,
      // which throws on a field of another type, so a check must suit the width it is given in the
      // layout.
      if (auto p = std::get_if<I4*>(&v)) return **p != 0;
      return true;
    case Check::NotEmpty: return !std::get<std::string*>(v)->empty();
    case Check::SymbolKind12: return kind != kOpenWallFits || !std::get<std::string*>(v)->empty();
    case Check::Below9: return !writing || *std::get<I2*>(v) < 9;
    // A NaN compares false and so fails.
    case Check::AtLeast1: return *std::get<double*>(v) >= 1;
    case Check::SlabType: {
      const I2 t = *std::get<I2*>(v);
      return t >= -1 && t <= 3;
    }
  }
  return true;
}

// onlyFor is a bit mask over the row index, with -1 for all rows: 1 << 3 stores row 3 only, 0b011
// stores rows 0 and 1. The test i < 31 keeps the shift within a positive int.
bool storedFor(int onlyFor, int i) { return onlyFor == -1 || (i < 31 && (onlyFor & (1 << i)) != 0); }

template <class R>
int repeatOf(const Block<R>& block, const R& record) {
  // While decoding, VtxCount is the value read a moment ago, so its block must stand before the
  // vertex block in the layout. A negative count gives no rows.
  if (block.repeat != kVertexCount) return block.repeat;
  if constexpr (requires { record.VtxCount; }) {
    return std::max<int>(record.VtxCount, 0);
  } else {
    return 0;
  }
}

}  // namespace

int storedKind(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  std::int16_t kind = 0;
  return get(bytes, at, kind) ? kind : 0;
}

template <class R>
std::optional<std::vector<std::uint8_t>> encodeSpRecord(int kind, I4 id, const R& record, EncodeRefusal* why) {
  auto refuse = [&](const char* field, int index) -> std::optional<std::vector<std::uint8_t>> {
    if (why) *why = {field, index};
    return std::nullopt;
  };
  if (!isSpKind(kind)) return refuse("kind", 0);
  if (id == 0) return refuse("id", 0);
  const R& work = record;
  if constexpr (requires { work.Vertex; }) {
    // The vertex fields index Vertex[i] without a bound test, so a count beyond its size must be
    // refused before the loop. A count of 5 with 4 vertices is refused as "Vertex", 4; vertices
    // beyond the count are simply not written.
    if (work.VtxCount > 0 && static_cast<std::size_t>(work.VtxCount) > work.Vertex.size())
      return refuse("Vertex", static_cast<int>(work.Vertex.size()));
  }
  std::vector<std::uint8_t> out;
  out.reserve(1024);
  put<std::int16_t>(out, static_cast<std::int16_t>(kind));
  put<std::int32_t>(out, id);
  for (const Block<R>& block : layoutOf<R>().blocks) {
    const int n = repeatOf(block, work);
    for (int i = 0; i < n; ++i)
      for (const FieldDesc<R>& f : block.fields) {
        if (!storedFor(f.onlyFor, i)) continue;
        const FieldRef v = f.peek(work, i);
        if (!passes(f.check, kind, v, true)) return refuse(f.name, i);
        switch (f.width) {
          case Width::I2: {
            I2 x = *std::get<I2*>(v);
            // Any nonzero value goes out as 1, the one value that both Stored1 and Above0 read as
            // true.
            if (f.flag != Flag::Plain) x = x != 0 ? 1 : 0;
            put(out, x);
            break;
          }
          case Width::I4: put(out, *std::get<I4*>(v)); break;
          case Width::R8: put(out, *std::get<double*>(v)); break;
          case Width::Str: {
            const std::string& text = *std::get<std::string*>(v);
            if (plainAscii(reinterpret_cast<const unsigned char*>(text.data()),
                           reinterpret_cast<const unsigned char*>(text.data() + text.size()))) {
              out.insert(out.end(), text.begin(), text.end());
              // The zeros are the padding and the NUL: "AB" takes 5 bytes, two letters and three
              // zeros. That has to equal textSlotSize, 2 * 2 + 1.
              out.insert(out.end(), text.size() + 1, 0);
              break;
            }
            std::string bytes;
            try {
              bytes = platform::text::utf8ToCp932(text);
            } catch (const platform::text::TextEncodingError&) {
              return refuse(f.name, i);
            }
            // The slot comes from the UTF-8 text and not from the CP932 bytes, because the reader
            // recomputes it from the decoded text. One kanji is 2 bytes in a slot of 3; a form
            // that leaves no room for its NUL is refused, as it would run into the next field.
            const std::size_t slot = static_cast<std::size_t>(textSlotSize(text));
            if (bytes.size() + 1 > slot) return refuse(f.name, i);
            const auto at = out.size();
            out.resize(at + slot, 0);
            std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
            break;
          }
        }
      }
  }
  return out;
}

namespace {

// What a read overwrote, so that a read that fails puts it back: the record changes whole or not
// at all, without a copy of it. Only fields whose value changes are noted.
template <class R>
struct UndoLog {
  // The entries point into the record being read, so they are good only during that read.
  std::vector<std::pair<I2*, I2>> i2;
  std::vector<std::pair<I4*, I4>> i4;
  std::vector<std::pair<double*, double>> r8;
  std::vector<std::pair<std::string*, std::string>> text;
  bool vertexSaved = false;
  std::vector<SpFlrVertex> vertex;

  void clear() {
    i2.clear();
    i4.clear();
    r8.clear();
    text.clear();
    vertexSaved = false;
  }
  template <class T>
  static void set(std::vector<std::pair<T*, T>>& log, T* field, T value) {
    if (*field == value) return;
    log.emplace_back(field, *field);
    *field = value;
  }
  // Back in reverse order, so a field written twice gets its first value.
  void undo(R& record) {
    for (auto it = i2.rbegin(); it != i2.rend(); ++it) *it->first = it->second;
    for (auto it = i4.rbegin(); it != i4.rend(); ++it) *it->first = it->second;
    for (auto it = r8.rbegin(); it != r8.rend(); ++it) *it->first = it->second;
    for (auto it = text.rbegin(); it != text.rend(); ++it) *it->first = std::move(it->second);
    // Vertex goes back last: entries above may point into its resized elements, which are gone
    // once the saved vector is moved in.
    if constexpr (requires { record.Vertex; }) {
      if (vertexSaved) record.Vertex = std::move(vertex);
    }
  }
};

template <class R>
int readFields(std::span<const std::uint8_t> bytes, std::size_t at, int kind, R& record, UndoLog<R>& log,
               bool fresh) {
  for (const Block<R>& block : layoutOf<R>().blocks) {
    const int n = repeatOf(block, record);
    if constexpr (requires { record.Vertex; }) {
      // Resized before its fields are read, so pointers noted in the log stay valid. A count of 0
      // or less leaves Vertex as it is.
      if (block.repeat == kVertexCount && n > 0 && record.Vertex.size() != static_cast<std::size_t>(n)) {
        if (!log.vertexSaved) log.vertex = record.Vertex;
        log.vertexSaved = true;
        record.Vertex.resize(static_cast<std::size_t>(n));
      }
    }
    for (int i = 0; i < n; ++i)
      for (const FieldDesc<R>& f : block.fields) {
        if (!storedFor(f.onlyFor, i)) continue;
        // An empty text read into a default-built record leaves its field as it is.
        if (fresh && f.width == Width::Str && f.check == Check::None && at < bytes.size() && bytes[at] == 0) {
          // The slot of an empty text is its NUL alone. Texts with a check do not come here, so
          // NotEmpty still gets to fail them.
          ++at;
          continue;
        }
        // Texts are looked at first and only taken for writing when they change: the grids held
        // out of line are then never made for a record whose cells are all empty.
        const FieldRef v = f.width == Width::Str ? f.peek(record, i) : f.at(record, i);
        switch (f.width) {
          case Width::I2: {
            I2 x = 0;
            if (!get(bytes, at, x)) return -1;
            // A stored 2 is true for Above0 but false for Stored1; a stored -1 is false for both.
            if (f.flag == Flag::Stored1) x = x == 1 ? kTrue : kFalse;
            if (f.flag == Flag::Above0) x = x > 0 ? kTrue : kFalse;
            log.set(log.i2, std::get<I2*>(v), x);
            break;
          }
          case Width::I4: {
            I4 x = 0;
            if (!get(bytes, at, x)) return -1;
            log.set(log.i4, std::get<I4*>(v), x);
            break;
          }
          case Width::R8: {
            double x = 0;
            if (!get(bytes, at, x)) return -1;
            double* field = std::get<double*>(v);
            // Compared as bytes: a NaN or a signed zero is stored back exactly as read.
            if (std::memcmp(field, &x, sizeof x) != 0) {
              log.r8.emplace_back(field, *field);
              *field = x;
            }
            break;
          }
          case Width::Str: {
            if (at >= bytes.size()) return -1;
            const std::uint8_t* begin = bytes.data() + at;
            const std::uint8_t* end = bytes.data() + bytes.size();
            const std::uint8_t* nul = begin;
            while (nul != end && *nul != 0) ++nul;  // most texts are short or empty
            if (nul == end) return -1;
            const std::string& held = *std::get<std::string*>(v);
            const auto length = static_cast<std::size_t>(nul - begin);
            if (plainAscii(begin, nul)) {
              // Most texts are empty or plain ASCII, the same in both encodings; most read the
              // same as the record already holds.
              if (held.size() != length || (length > 0 && std::memcmp(held.data(), begin, length) != 0)) {
                std::string& out = *std::get<std::string*>(f.at(record, i));
                log.text.emplace_back(&out, std::move(out));
                out.assign(reinterpret_cast<const char*>(begin), length);
              }
              at += 2 * length + 1;
              break;
            }
            std::string read;
            try {
              read = platform::text::cp932ToUtf8(std::string(reinterpret_cast<const char*>(begin), length));
            } catch (const platform::text::TextEncodingError&) {
              return -1;
            }
            // The step is taken from the decoded text, not from length: one kanji has length 2 and
            // a slot of 3, while 2 * 2 + 1 would land two bytes into the next field.
            at += static_cast<std::size_t>(textSlotSize(read));
            if (read != held) {
              std::string& out = *std::get<std::string*>(f.at(record, i));
              log.text.emplace_back(&out, std::move(out));
              out = std::move(read);
            }
            break;
          }
        }
        // The value is already in the record by now; the -1 makes decodeRecord take it out again.
        if (f.check != Check::None && !passes(f.check, kind, v, false)) return -1;
      }
  }
  return 0;
}

template <class R>
int decodeRecord(std::span<const std::uint8_t> bytes, int kind, I4& id, R& record, bool fresh) {
  std::size_t at = 0;
  std::int16_t storedKindValue = 0;
  if (!get(bytes, at, storedKindValue) || storedKindValue == 0) return -1;
  // Compared before the id is read, so another kind answers 1 whatever its id is.
  if (storedKindValue != kind) return 1;
  I4 storedId = 0;
  if (!get(bytes, at, storedId) || storedId == 0) return -1;
  // Read straight into the record (fields that are not stored keep what it holds); a failed
  // read puts back what it overwrote. The log keeps its room from read to read.
  thread_local UndoLog<R> log;
  // After a successful read the old entries are still in the log, so they must go before a new
  // read can undo anything.
  log.clear();
  if (readFields(bytes, at, kind, record, log, fresh) != 0) {
    log.undo(record);
    log.clear();
    return -1;
  }
  // Set last, so a failed read leaves the caller's id alone.
  id = storedId;
  return 0;
}

}  // namespace

template <class R>
int decodeSpRecord(std::span<const std::uint8_t> bytes, int kind, I4& id, R& record) {
  return decodeRecord(bytes, kind, id, record, false);
}

template <class R>
int decodeFreshSpRecord(std::span<const std::uint8_t> bytes, int kind, I4& id, R& record) {
  // Unchecked empty texts are skipped without a compare here, so a record that already held texts
  // would keep them; decodeSpRecord clears them instead.
  return decodeRecord(bytes, kind, id, record, true);
}

// The templates are defined in this .cpp, so a record type left out of the list would give its
// callers unresolved symbols at link time.
#define INSTANTIATE(R)                                                                                   \
  template std::optional<std::vector<std::uint8_t>> encodeSpRecord<R>(int, I4, const R&, EncodeRefusal*); \
  template int decodeSpRecord<R>(std::span<const std::uint8_t>, int, I4&, R&);                            \
  template int decodeFreshSpRecord<R>(std::span<const std::uint8_t>, int, I4&, R&);
INSTANTIATE(SpFoundationInf)
INSTANTIATE(SpAreaFoundationInf)
INSTANTIATE(SpFloorInf)
INSTANTIATE(SpPillarInf)
INSTANTIATE(SpSBPillarInf)
INSTANTIATE(SpBeamInf)
INSTANTIATE(SpWallInf)
INSTANTIATE(SpParapetInf)
INSTANTIATE(SpStairsInf)
INSTANTIATE(SpOpenWallInf)
INSTANTIATE(SpOpenFlrInf)
INSTANTIATE(SpSleeveInf)
#undef INSTANTIATE

}  // namespace planeditor::model::member
