// Bitmap files of the 3D view: header fields, padded rows, the edge image and failed writes.
#include "view3d/scene/bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/temp_dir.h"

using namespace view3d::scene;
namespace fs = std::filesystem;

namespace {

// Puts the bytes together lowest first, so the result does not depend on the byte order of the
// machine. Each byte is widened before its shift, because the top one moved by 24 would not fit a
// signed int.
uint32_t read32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

std::vector<uint8_t> readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  // Stream buffer iterators take the bytes as they are, with no whitespace skipped. A file that
  // cannot be opened reads as empty.
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct RowCase {
  int32_t width, height;
  int64_t rowBytes, fileSize;
};

class BitmapSize : public testing::TestWithParam<RowCase> {};

TEST_P(BitmapSize, RowsArePaddedToFourBytes) {
  const RowCase& c = GetParam();
  EXPECT_EQ(bmpRowBytes(c.width), c.rowBytes);
  const std::vector<uint8_t> h = bmpHeader(c.width, c.height);
  ASSERT_EQ(h.size(), 54u);
  EXPECT_EQ(read32(h, 2), uint32_t(c.fileSize));
}

// A row is three bytes a pixel rounded up to a multiple of four, and the file is 54 bytes plus the
// rows. Width 10 needs 30 bytes, padded to 32, so one row makes 86; width 4 needs 12 and no
// padding, so three rows make 90.
INSTANTIATE_TEST_SUITE_P(Widths, BitmapSize,
                         testing::Values(RowCase{1, 2, 4, 62}, RowCase{10, 1, 32, 86}, RowCase{4, 3, 12, 90},
                                         RowCase{1024, 768, 3072, 54 + 3072 * 768}));

TEST(BitmapFile, HoldsTheHeaderFieldsAndThePixels) {
  const tests::TempDir dir;
  const fs::path path = dir.path() / "one.bmp";
  const std::vector<uint8_t> pixels{1, 2, 3, 0, 4, 5, 6, 0};  // 1 x 2: blue, green, red and a pad byte
  std::string error;
  ASSERT_TRUE(writeBmpFile(path.string(), 1, 2, pixels, false, error)) << error;
  const std::vector<uint8_t> b = readFile(path);
  ASSERT_EQ(b.size(), 62u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(read32(b, 2), 62u);
  EXPECT_EQ(read32(b, 6), 0u);
  // The pixels start right after the two headers, 14 + 40 bytes.
  EXPECT_EQ(read32(b, 10), 54u);
  EXPECT_EQ(read32(b, 14), 40u);
  EXPECT_EQ(read32(b, 18), 1u);
  EXPECT_EQ(read32(b, 22), 2u);
  EXPECT_EQ(b[26] | b[27] << 8, 1);
  EXPECT_EQ(b[28] | b[29] << 8, 24);
  // The six fields that close the header, offsets 30 to 50, are all left at zero.
  for (size_t at = 30; at < 54; at += 4) EXPECT_EQ(read32(b, at), 0u) << "offset " << at;
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 54, b.end()), pixels);
  // The picture is the only entry in the directory, so the writer leaves no helper file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(EdgeImage, AUniformPictureIsWhiteWithABlackFrame) {
  const int32_t w = 10, h = 5;
  const size_t stride = size_t(bmpRowBytes(w));
  std::vector<uint8_t> src(stride * h, 0);
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w * 3; ++c) src[size_t(r) * stride + size_t(c)] = 200;
  std::vector<uint8_t> dst(src.size(), 0);
  // The height comes before the width here, the reverse of bmpHeader and writeBmpFile.
  EdgeFilter(dst.data(), src.data(), h, w, 3);
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c)
      for (int b = 0; b < 3; ++b) {
        // The outermost pixels lack neighbours on some side. They are expected at 0, the value dst
        // was filled with.
        const bool border = r == 0 || c == 0 || r == h - 1 || c == w - 1;
        EXPECT_EQ(dst[size_t(r) * stride + size_t(c) * 3 + size_t(b)], border ? 0 : 255) << r << "," << c;
      }
}

TEST(EdgeImage, AChangeIsBlackInTheColourByteThatChanges) {
  const int32_t w = 6, h = 3;
  const size_t stride = size_t(bmpRowBytes(w));
  std::vector<uint8_t> src(stride * h, 50);
  // Three bytes a pixel in the order blue, green, red: column 3's red is byte 3 * 3 + 2 = 11 of
  // its row.
  for (int32_t r = 0; r < h; ++r) src[size_t(r) * stride + 3 * 3 + 2] = 90;  // column 3's red
  std::vector<uint8_t> dst(src.size(), 0);
  EdgeFilter(dst.data(), src.data(), h, w, 3);
  // With three rows only row 1 has neighbours above and below, hence the single stride in these
  // checks.
  EXPECT_EQ(dst[stride + 1 * 3 + 2], 255);  // column 1: its neighbourhood has no change
  EXPECT_EQ(dst[stride + 2 * 3 + 2], 0);    // column 2 sees column 3
  EXPECT_EQ(dst[stride + 2 * 3 + 0], 255);  // blue did not change
  EXPECT_EQ(dst[stride + 4 * 3 + 2], 0);
}

TEST(EdgeImage, TooSmallPicturesStayBlack) {
  // A row of two pixels takes 6 bytes, padded to 8. In a 2 x 2 picture every pixel is on the
  // border, so nothing is drawn.
  std::vector<uint8_t> src(8 * 2, 7), dst(8 * 2, 0);
  EdgeFilter(dst.data(), src.data(), 2, 2, 3);
  EXPECT_EQ(dst, std::vector<uint8_t>(16, 0));
}

TEST(BitmapFile, AnUnwritablePathFailsAndLeavesNothing) {
  const tests::TempDir dir;
  // The directory "missing" is never made, and the last check shows that the writer does not
  // create it either.
  const fs::path path = dir.path() / "missing" / "out.bmp";
  std::string error;
  EXPECT_FALSE(writeBmpFile(path.string(), 1, 1, std::vector<uint8_t>(4, 0), false, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(BitmapFile, AFailedWriteKeepsTheFormerFile) {
  const tests::TempDir dir;
  const fs::path path = dir.path() / "keep.bmp";
  { std::ofstream(path) << "former"; }
  std::string error;
  // A 2 x 2 picture needs 2 rows of 8 bytes, 16 in all. Given 3, the call has to fail without
  // having emptied or replaced the file already there.
  EXPECT_FALSE(writeBmpFile(path.string(), 2, 2, std::vector<uint8_t>(3, 0), false, error));  // too few pixels
  EXPECT_EQ(readFile(path), (std::vector<uint8_t>{'f', 'o', 'r', 'm', 'e', 'r'}));
}

}  // namespace
