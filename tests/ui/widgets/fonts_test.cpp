#include <gtest/gtest.h>

#include "tests/support/column_font_checks.h"
#include "ui/widgets/fonts.h"

namespace {

TEST(FontFamilyFor, MapsTheDesignFontsInEitherWidth) {
  const std::pair<const char*, const char*> cases[] = {
      {"ＭＳ ゴシック", "Noto Sans Mono CJK JP"}, {"MS Gothic", "Noto Sans Mono CJK JP"},
      {"ＭＳ Ｐゴシック", "Noto Sans CJK JP"},    {"ＭＳ 明朝", "Noto Serif CJK JP"},
      {"Arial", "Arial"},
  };
  for (const auto& [design, family] : cases)
    EXPECT_EQ(ui::fontFamilyFor(QString::fromUtf8(design)), QString::fromUtf8(family)) << design;
}

// Chosen by name, so the columns hold whatever the machine prefers for "monospace"; a size given
// is kept.
TEST(ColumnFont, IsTheFixedPitchJapaneseFontTheSetupInstalls) {
  tests::expectColumnFont(ui::columnFont(), "default size");
  const QFont nine = ui::columnFont(9);
  EXPECT_DOUBLE_EQ(nine.pointSizeF(), 9);
  tests::expectColumnFont(nine, "9 pt");
}

}  // namespace
