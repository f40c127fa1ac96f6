// The cost-estimating file's bytes: quantity texts and flags by kind and rounding choice, the
// name fields (pairs, alignment before a straddling double-byte character, cuts that never split
// one), record sizes and fixed bytes of both versions, and values the layout cannot hold.
#include <gtest/gtest.h>

#include "estimator/output/meridan/quantities.h"
#include "estimator/output/meridan/records.h"
#include "platform/text/cp932.h"

namespace {

namespace m = estimator::output::meridan;
using platform::text::utf8ToCp932;

// Bytes from..to (from 1) of a record.
std::string at(const std::string& record, int from, int to) {
  // A record that ends early gives a shorter string here, because substr clips at the end, so the
  // comparison fails. It throws only when from lies more than one byte past the end.
  return record.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

struct QuantityCase {
  const char* name;
  m::Version version;
  int kind;
  double value;
  const char* unit;
  // Rounding choice. It is passed twice, so a case does not show which of the two choices its kind
  // reads.
  int index;
  const char* text;
  char flag;
};

class Quantities : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(Quantities, TextAndFlag) {
  const QuantityCase c = GetParam();
  const m::QuantityText q = m::totalsQuantity(c.version, c.kind, c.value, c.unit, {c.index, c.index, false}, "x");
  EXPECT_EQ(q.text, c.text);
  EXPECT_EQ(q.flag, c.flag);
}

// The flag follows the kind and the rounding choice, not the digits seen: 12.5 joints give '1'
// while 2.5 of concrete gives '2'. Under choice 4 the size of the value matters too: 123.45 drops
// to 123 with '0', but 99.96 is cut, not rounded, to 99.9 with '1'. The text has a sign place,
// seven whole digits and a point, then three decimals in V2 or four for concrete in V7.
INSTANTIATE_TEST_SUITE_P(
    Cases, Quantities,
    ::testing::Values(QuantityCase{"formworkLarge", m::Version::V2, 2, 123.45, "㎡", 4, " 0000123.000", '0'},
                      QuantityCase{"formworkSmall", m::Version::V2, 2, 99.96, "㎡", 4, " 0000099.900", '1'},
                      QuantityCase{"negative", m::Version::V2, 2, -12.345, "㎡", 0, "-0000012.350", '2'},
                      QuantityCase{"jointsWhole", m::Version::V2, 4, 12, "", 0, " 0000012.000", '0'},
                      QuantityCase{"jointsPart", m::Version::V2, 4, 12.5, "", 0, " 0000012.500", '1'},
                      QuantityCase{"concreteV2", m::Version::V2, 1, 2.5, "", 0, " 0000002.500", '2'},
                      QuantityCase{"concreteV7", m::Version::V7, 1, 2.5, "", 0, " 0000002.5000", '2'},
                      QuantityCase{"meshPlaces", m::Version::V2, 6, 7.6, "か所", 1, " 0000008.000", '0'},
                      QuantityCase{"rebarV2", m::Version::V2, 3, 1.2345, "", 0, " 0000001.235", '2'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeridanFields, ValuesTheLayoutCannotHoldFailNamingItemAndField) {
  try {
    // Ten million needs an eighth whole digit, one more than the text has.
    m::totalsQuantity(m::Version::V2, 1, 10'000'000, "", {}, "Fc24");
    FAIL();
  } catch (const m::FieldOverflow& e) {
    EXPECT_NE(std::string(e.what()).find("「Fc24」の数量"), std::string::npos) << e.what();
  }
  // The largest value with seven whole digits must pass, so no rounding may carry it up to
  // 10,000,000.
  EXPECT_NO_THROW(m::totalsQuantity(m::Version::V2, 1, 9'999'999.999, "", {}, "Fc24"));
  m::Record r;
  r.kind = m::Kind::Work;
  r.level = 3;
  r.name = "型枠";
  // Each path code has three digits in V2 and four in V7, so 1000 fails only in V2 and 10000 fails
  // in V7 as well.
  r.path = {1, 1, 1000, 0};
  EXPECT_THROW(m::detailRecord(m::Version::V2, r), m::FieldOverflow);
  EXPECT_NO_THROW(m::detailRecord(m::Version::V7, r));
  r.path = {1, 1, 10000, 0};
  EXPECT_THROW(m::detailRecord(m::Version::V7, r), m::FieldOverflow);
}

TEST(MeridanFields, NamesAndCuts) {
  m::Record item;
  item.kind = m::Kind::Item;
  item.level = 4;
  item.path = {1, 1, 2, 3};
  item.quantity = {" 0000001.000", '2'};
  const std::string twenty = "ABCDEFGHIJ0123456789";
  item.material = twenty;  // exactly 20 bytes: the second field
  std::string r = m::detailRecord(m::Version::V2, item);
  // A name that fits in one field leaves the first one blank. Only a longer name starts in the
  // first.
  EXPECT_EQ(at(r, 61, 80), std::string(20, ' '));
  EXPECT_EQ(at(r, 81, 100), twenty);
  // These take 42 bytes and the two fields hold 40, so the last character is dropped.
  item.material = "あいうえおかきくけこさしすせそたちつてとな";  // 21 double-byte characters
  r = m::detailRecord(m::Version::V2, item);
  EXPECT_EQ(at(r, 61, 80), utf8ToCp932("あいうえおかきくけこ"));
  EXPECT_EQ(at(r, 81, 100), utf8ToCp932("さしすせそたちつてと"));
  // Nine double-byte characters and the A fill 19 bytes. A blank fills the 20th, and こ opens the
  // second field whole.
  item.material = "あいうえおかきくけAこさし";  // the 11th character would take bytes 20 and 21
  r = m::detailRecord(m::Version::V2, item);
  EXPECT_EQ(at(r, 61, 80), utf8ToCp932("あいうえおかきくけA "));
  EXPECT_EQ(at(r, 81, 86), utf8ToCp932("こさし"));

  // a title whose 40th byte starts a double-byte character keeps 39 bytes
  const std::string title = std::string(39, 'T') + "工事";
  const std::string h = m::headerRecord(m::Version::V2, title);
  EXPECT_EQ(at(h, 61, 100), std::string(39, 'T') + " ");
  // The cut works on CP932 bytes and pads to the full width: 工 would need bytes 3 and 4, so a
  // blank takes its place.
  EXPECT_EQ(m::cutWithoutSplit(utf8ToCp932("ab工"), 3), "ab ");
}

TEST(MeridanRecords, SizesAndFixedBytes) {
  for (const m::Version v : {m::Version::V2, m::Version::V7}) {
    EXPECT_EQ(m::headerRecord(v, "試験工事").size(), m::recordSize(v));
    for (const m::Kind k : {m::Kind::Division, m::Kind::Section, m::Kind::Work, m::Kind::Item}) {
      m::Record r;
      r.kind = k;
      // The level comes from the enumerator's number, so reordering Kind would change it.
      r.level = static_cast<int>(k) + 1;
      r.path = {1, 1, 2, 3};
      r.name = "本体";
      r.material = "ｺﾝｸﾘｰﾄ";
      r.quantity = {v == m::Version::V2 ? " 0000002.500" : " 0000002.5000", '2'};
      r.unit = "m3";
      r.workAccount = v == m::Version::V2 ? "040" : "0040";
      EXPECT_EQ(m::detailRecord(v, r).size(), m::recordSize(v));
    }
  }
  m::Record work;
  work.kind = m::Kind::Work;
  work.level = 3;
  work.path = {1, 1, 2, 0};
  work.name = "コンクリート";
  work.workAccount = "040";
  const std::string w = m::detailRecord(m::Version::V2, work);
  EXPECT_EQ(at(w, 1, 13), "3001001002000") << "level digit, then the path codes";
  EXPECT_EQ(at(w, 26, 36), "002S4MM  00");
  // The work was given no quantity or unit, yet its record carries one 式.
  EXPECT_EQ(at(w, 141, 156), " 0000001.000" + utf8ToCp932("式  "));
  EXPECT_EQ(at(w, 181, 181), "0");
  EXPECT_EQ(at(w, 442, 446), "20040");
  const std::string w7 = m::detailRecord(m::Version::V7, work);
  // Two level digits, then four codes of four digits: 03, 0001, 0001, 0002, 0000.
  EXPECT_EQ(at(w7, 1, 18), "030001000100020000");
  EXPECT_EQ(at(w7, 67, 79), "0002S4 MM  00");
  EXPECT_EQ(at(w7, 240, 256), " 0000001.0000" + utf8ToCp932("式  "));
  EXPECT_EQ(at(w7, 1516, 1516), "1");
}

}  // namespace
