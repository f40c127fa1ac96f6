// 24-bit bitmap files of the 3D view: rows stored bottom row first, each pixel blue, green, red,
// each row padded to a multiple of 4 bytes; and the edge image, white where the picture is
// uniform and black wherever it changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace view3d::scene {

// Bytes of one stored row of a 24-bit picture `width` pixels wide.
int64_t bmpRowBytes(int32_t width);

// The 54 header bytes of a 24-bit bitmap of width x height pixels.
std::vector<uint8_t> bmpHeader(int32_t width, int32_t height);

// dst[i] (same layout as src: `height` rows of padded rows, `bytesPerPixel` bytes per pixel)
// becomes 255 where the 3 x 3 Sobel gradient of that colour byte is zero, 0 elsewhere and on
// the one-pixel border. Pictures under 3 pixels in either direction leave dst as it is.
void EdgeFilter(uint8_t* dst, const uint8_t* src, int32_t height, int32_t width, int32_t bytesPerPixel);

// Writes a bitmap file from `pixels` (bottom row first, padded rows). With `edges` the edge image
// of the pixels is written instead. The file is written under a temporary name and renamed, so a
// failure leaves no file behind and an existing file unchanged. False with `error` set on failure.
bool writeBmpFile(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                  bool edges, std::string& error);

}  // namespace view3d::scene
