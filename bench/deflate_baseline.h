#pragma once
// The standard packer as a baseline: zlib's deflate at level 6 (what gzip -6 does) over bytes in
// memory, and its inflate back, a MiB of output at a time (checked against the original, or
// written into a stream).
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace bench {

// The deflated bytes of data, level 6.
inline std::vector<unsigned char> deflate6(const std::vector<unsigned char>& data) {
  z_stream z{};
  if (deflateInit(&z, 6) != Z_OK) throw std::runtime_error("deflateInit");
  std::vector<unsigned char> out, piece(1U << 20);
  z.next_in = const_cast<unsigned char*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    z.next_out = piece.data();
    z.avail_out = static_cast<uInt>(piece.size());
    rc = deflate(&z, Z_FINISH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) throw std::runtime_error("deflate");
    out.insert(out.end(), piece.data(), piece.data() + (piece.size() - z.avail_out));
  }
  deflateEnd(&z);
  return out;
}

// A deflate6 stream inflated, each piece of output handed on as it comes; false when the stream
// is no whole one or a piece is refused.
inline bool inflatePieces(const std::vector<unsigned char>& packed,
                          const std::function<bool(const unsigned char*, std::size_t)>& piece) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  std::vector<unsigned char> out(1U << 20);
  z.next_in = const_cast<unsigned char*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  bool taken = true;
  int rc = Z_OK;
  while (rc == Z_OK && taken) {
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    rc = inflate(&z, Z_NO_FLUSH);
    taken = piece(out.data(), out.size() - z.avail_out);
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END && taken;
}

// The inflated bytes of a deflate6 stream, checked against the original.
inline bool inflatesTo(const std::vector<unsigned char>& packed, const std::vector<unsigned char>& original) {
  std::uint64_t at = 0;
  const bool whole = inflatePieces(packed, [&](const unsigned char* p, std::size_t n) {
    const bool same = at + n <= original.size() && std::equal(p, p + n, original.data() + at);
    at += n;
    return same;
  });
  return whole && at == original.size();
}

// The inflated bytes of a deflate6 stream written into out.
inline bool inflateInto(const std::vector<unsigned char>& packed, std::ostream& out) {
  return inflatePieces(packed, [&](const unsigned char* p, std::size_t n) {
    out.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(n));
    return static_cast<bool>(out);
  }) && static_cast<bool>(out.flush());
}

}  // namespace bench
