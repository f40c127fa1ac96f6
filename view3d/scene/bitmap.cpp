/*
 * Lays out an uncompressed 24-bit bitmap in memory and writes it through a whole-file writer,
 * header first. The header, the size check and the edge filter must agree on the padded row
 * length, or rows would shift against each other.
 */
#include "view3d/scene/bitmap.h"

#include <cmath>
#include <filesystem>
#include <string_view>

#include "platform/files/whole_file.h"

namespace view3d::scene {

namespace {

// Stores the low byte first whatever the machine's own byte order, as bitmap headers need.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

// Rounds the row's bits up to whole 32-bit words: 3 pixels are 9 bytes stored as 12, 5 pixels are
// 15 stored as 16.
int64_t bmpRowBytes(int32_t width) { return ((int64_t(width) * 24 + 31) / 32) * 4; }

std::vector<uint8_t> bmpHeader(int32_t width, int32_t height) {
  std::vector<uint8_t> h(54, 0);
  const uint32_t image = uint32_t(bmpRowBytes(width) * height);
  h[0] = 'B';
  h[1] = 'M';
  put32(h, 2, 54 + image);
  put32(h, 10, 54);
  put32(h, 14, 40);
  put32(h, 18, uint32_t(width));
  // A positive height marks the rows as stored bottom row first. Fields not set here stay 0, which
  // means no compression.
  put32(h, 22, uint32_t(height));
  put16(h, 26, 1);
  put16(h, 28, 24);
  return h;
}

// dst must not overlap src, as neighbours are read after earlier results are written. Border and
// padding bytes are not written. The centre has weight 0 in both kernels, so a lone spot turns
// white itself and its neighbours black.
void EdgeFilter(uint8_t* dst, const uint8_t* src, int32_t height, int32_t width, int32_t bytesPerPixel) {
  const int64_t stride = ((int64_t(width) * bytesPerPixel + 3) / 4) * 4;
  if (height < 3 || width < 3) return;
  static const int kx[3][3] = {{-1, 0, 1}, {-2, 0, 2}, {-1, 0, 1}};
  static const int ky[3][3] = {{-1, -2, -1}, {0, 0, 0}, {1, 2, 1}};
  for (int32_t r = 1; r + 1 < height; ++r)
    for (int32_t c = 1; c + 1 < width; ++c)
      for (int32_t b = 0; b < bytesPerPixel; ++b) {
        int gx = 0, gy = 0;
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) {
            const int v = src[(r - 1 + i) * stride + (c - 1 + j) * bytesPerPixel + b];
            gx += kx[i][j] * v;
            gy += ky[i][j] * v;
          }
        dst[r * stride + c * bytesPerPixel + b] = (gx == 0 && gy == 0) ? 255 : 0;
      }
}

bool writeBmpFile(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                  bool edges, std::string& error) {
  namespace fs = std::filesystem;
  // Both size checks come before the writer is created, so a refused picture never reaches the
  // disk.
  if (width <= 0 || height <= 0) {
    error = "the picture has no pixels";
    return false;
  }
  const size_t size = size_t(bmpRowBytes(width)) * size_t(height);
  if (pixels.size() < size) {
    error = "the picture holds fewer pixels than its size";
    return false;
  }
  std::vector<uint8_t> body;
  if (edges) {
    // The zeros give the black border that EdgeFilter leaves out; a picture under 3 pixels either
    // way comes out all black.
    body.assign(size, 0);
    EdgeFilter(body.data(), pixels.data(), height, width, 3);
  }
  const std::vector<uint8_t>& out = edges ? body : pixels;

  // Written whole: a temporary file of its own beside the target, never through a link.
  platform::files::WholeFileWriter file{fs::path(path)};
  if (!file.ok()) {
    error = "cannot create " + path;
    return false;
  }
  const std::vector<uint8_t> head = bmpHeader(width, height);
  file.write(std::string_view(reinterpret_cast<const char*>(head.data()), head.size()));
  // Writes exactly size bytes, even when pixels holds more, to match the length in the header.
  file.write(std::string_view(reinterpret_cast<const char*>(out.data()), size));
  if (!file.commit()) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace view3d::scene
