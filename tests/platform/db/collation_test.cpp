#include "platform/db/collation/collation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/width.h"

using namespace platform::db;
using namespace platform::db::collation;

namespace {

int compare(const std::string& a, const std::string& b) {
  return jtextCompare(nullptr, static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Texts on both sides of the letters in ASCII ([ \ ] ^ _ ` lie between Z and a), in both
// widths, with and without trailing blanks.
const std::vector<std::string> kTexts = {
    "",    " ",     "a",     "A",    "ａ",   "Ａ",    "z",     "Z",     "ｚ",    "_",   "＿",  "[",    "`",
    "~",   "@",     "1",     "１",   "a_b",  "ａ＿ｂ", "aB",   "ab ",   "ＡＢ　", "abc", "ABD", "ｶﾞｲﾄﾞ", "ガイド",
    "柱",  "柱 ",   "① ",   "x[y",  "Ｘ［ｙ"};

// Pure ASCII pairs take a fast path, others the key: both must give the order of the key, or an
// index mixing the two would be out of order.
TEST(TextCollation, OrdersEveryPairAsTheCollationKeyDoes) {
  for (const std::string& a : kTexts) {
    for (const std::string& b : kTexts) {
      const int byKey = sign(platform::text::collationKey(a).compare(platform::text::collationKey(b)));
      EXPECT_EQ(sign(compare(a, b)), byKey) << "'" << a << "' vs '" << b << "'";
      EXPECT_EQ(sign(compare(a, b)), -sign(compare(b, a))) << "'" << a << "' vs '" << b << "'";
    }
  }
}

TEST(TextCollation, UnderscoreSortsAfterLettersInBothWidths) {
  EXPECT_LT(compare("a", "_"), 0);
  EXPECT_LT(compare("ａ", "_"), 0);
  EXPECT_LT(compare("Z", "["), 0);
  EXPECT_LT(compare("ｚ", "["), 0);
}

}  // namespace
