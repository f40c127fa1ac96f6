#pragma once
// The standard packer as a baseline: zlib's deflate at level 6 (what gzip -6 does) over bytes in
// memory, and its inflate back, a MiB of output at a time.
#include <zlib.h>

#include <cstdint>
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

// The inflated bytes of a deflate6 stream, checked against the original.
inline bool inflatesTo(const std::vector<unsigned char>& packed, const std::vector<unsigned char>& original) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  std::vector<unsigned char> piece(1U << 20);
  z.next_in = const_cast<unsigned char*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  std::uint64_t at = 0;
  bool same = true;
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = piece.data();
    z.avail_out = static_cast<uInt>(piece.size());
    rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t n = piece.size() - z.avail_out;
    same = same && at + n <= original.size() && std::equal(piece.data(), piece.data() + n, original.data() + at);
    at += n;
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END && same && at == original.size();
}

}  // namespace bench
