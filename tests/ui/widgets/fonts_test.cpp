#include <gtest/gtest.h>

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

}  // namespace
