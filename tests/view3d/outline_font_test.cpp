// Outline glyphs of the 3D view's texts: tessellated, extruded, kept within the fixed advance,
// built once per character.
#include "view3d/outline_font.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <algorithm>

using view3d::GlyphMesh;
using view3d::OutlineFont;

namespace {

// Signed area of the front face (z = 0) seen from +z: positive when its triangles turn
// anticlockwise.
double frontArea(const GlyphMesh& g) {
  double a = 0;
  // A triangle is nine floats, x, y, z for each of three points; the + 8 keeps an incomplete last
  // group from being read.
  for (size_t t = 0; t + 8 < g.triangles.size(); t += 9) {
    const float* p = &g.triangles[t];
    // Only triangles lying wholly at z = 0 count; the back face and the side walls have some point
    // behind it.
    if (p[2] != 0 || p[5] != 0 || p[8] != 0) continue;
    // Half the cross product of two edges. A clockwise triangle subtracts, so a front face wound
    // the wrong way gives a negative sum and fails the test.
    a += ((p[3] - p[0]) * (p[7] - p[1]) - (p[4] - p[1]) * (p[6] - p[0])) / 2;
  }
  return a;
}

struct GlyphCase {
  const char* name;
  char32_t code;
};

class Glyph : public testing::TestWithParam<GlyphCase> {};

TEST_P(Glyph, IsAFilledOutlineWithinItsCellAndExtruded) {
  OutlineFont font;
  const GlyphMesh& g = font.glyph(GetParam().code);
  ASSERT_GT(g.vertexCount(), 0u);
  EXPECT_EQ(g.vertexCount() % 3, 0u);
  EXPECT_GT(frontArea(g), 0.01);
  // The limits start far outside the size of a glyph, so the first vertex replaces them all.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (size_t i = 0; i < g.triangles.size(); i += 3) {
    minX = std::min(minX, g.triangles[i]);
    maxX = std::max(maxX, g.triangles[i]);
    minY = std::min(minY, g.triangles[i + 1]);
    maxY = std::max(maxY, g.triangles[i + 1]);
    minZ = std::min(minZ, g.triangles[i + 2]);
    maxZ = std::max(maxZ, g.triangles[i + 2]);
  }
  EXPECT_GE(minX, -0.05f);
  EXPECT_LE(maxX, float(OutlineFont::kAdvance) + 0.05f);
  EXPECT_GT(maxY, 0.4f);   // above the baseline, y up
  EXPECT_LT(maxY, 1.1f);
  EXPECT_FLOAT_EQ(maxZ, 0.0f);
  // The front face lies at z = 0 and the body runs back to -0.1, away from the viewer on +z.
  EXPECT_FLOAT_EQ(minZ, -0.1f);
}

INSTANTIATE_TEST_SUITE_P(Characters, Glyph,
                         testing::Values(GlyphCase{"latin", U'C'}, GlyphCase{"digit", U'1'},
                                         GlyphCase{"kanji", U'柱'}, GlyphCase{"halfWidthKana", U'ﾊ'},
                                         GlyphCase{"fullWidthLatin", U'Ｌ'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutlineFont, BuildsEachCharacterOnceAndABlankAsNothing) {
  OutlineFont font;
  // The addresses are compared, not the contents: the second call has to return the very mesh that
  // the first one built.
  const GlyphMesh* first = &font.glyph(U'柱');
  EXPECT_EQ(&font.glyph(U'柱'), first);
  EXPECT_EQ(font.glyph(U' ').vertexCount(), 0u);
  // The blank is cached too, although it has no triangles, so the two entries are the kanji and
  // the space.
  EXPECT_EQ(font.cachedCount(), 2u);
}

TEST(OutlineFont, UsesTheJapaneseGothicFont) {
  QFont f(QString::fromLatin1(OutlineFont::kFamily));
  // Qt quietly substitutes another font when a family is not installed. QFontInfo tells the one
  // really used, so this fails on a machine without the font.
  EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(OutlineFont::kFamily));
}

}  // namespace
