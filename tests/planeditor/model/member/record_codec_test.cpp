// The stored member record: every kind written and read back unchanged, the fixed offsets, the
// sizes texts give, the checks that refuse a record, and damaged areas.
#include "planeditor/model/member/record_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "filled_records.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/byte_area.h"
#include "platform/cad/container.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace planeditor::model::member;
using platform::cad::ByteArea;
using platform::cad::Document;
using Bytes = std::vector<std::uint8_t>;
using tests::members::filledRecord;

// Encodes a filled record, decodes it into a default one and encodes that again. The second
// comparison is made on bytes, not on the records, because fields that are not stored come back as
// defaults and would make the records unequal although nothing stored was lost.
template <class R>
void expectRoundTrip(int kind) {
  SCOPED_TRACE("kind " + std::to_string(kind));
  const R in = filledRecord<R>(kind);
  const auto bytes = encodeSpRecord(kind, 4711, in);
  ASSERT_TRUE(bytes);
  // recordSize works the length out from the record's content, so it must agree with what the
  // encoder really produced.
  EXPECT_EQ(static_cast<int>(bytes->size()), recordSize(in));
  R out{};
  I4 id = 0;
  ASSERT_EQ(decodeSpRecord(std::span<const std::uint8_t>(*bytes), kind, id, out), 0);
  EXPECT_EQ(id, 4711);
  EXPECT_EQ(encodeSpRecord(kind, 4711, out), bytes) << "written again, the bytes differ";
}

// withRecordType turns the run-time kind number into the record type R, so the loop covers each
// kind without naming its type.
TEST(MemberRecordCodec, EveryKindReadsBackAsWritten) {
  for (int kind = 1; kind <= kSpKindCount; ++kind)
    withRecordType(kind, [&]<class R>(std::type_identity<R>) { expectRoundTrip<R>(kind); });
}

// Decoding overwrites only what the record carries. RfSpare and Line.FlrHigh of a beam are not in
// the bytes, so the values already in the target survive, while Sect is replaced by the stored
// one.
TEST(MemberRecordCodec, FieldsNotStoredKeepTheCurrentValues) {
  SpBeamInf current = filledRecord<SpBeamInf>();
  current.RfSpare = {"a", "b", "c"};
  current.Line.FlrHigh = "3000";
  SpBeamInf other = filledRecord<SpBeamInf>(3);
  const auto bytes = encodeSpRecord(7, 5, other);
  ASSERT_TRUE(bytes);
  I4 id = 0;
  ASSERT_EQ(decodeSpRecord(std::span<const std::uint8_t>(*bytes), 7, id, current), 0);
  EXPECT_EQ(current.RfSpare, (std::array<std::string, 3>{"a", "b", "c"}));
  EXPECT_EQ(current.Line.FlrHigh, "3000");
  EXPECT_EQ(current.Sect, other.Sect);
}

// One expected position, in bytes from the start of the record. The index picks an element of an
// array field or of a repeated part: in kind 6, "Point.PointNo" with index 1 is the second point's
// number, at 26.
struct OffsetCase {
  int kind;
  const char* field;
  int index;
  int offset;
};

// A default record is enough here, because positions up to a record's first text do not depend on
// content. Fields behind a text move with its length, so they cannot go into the fixed table
// without fixing the texts too.
template <class R>
std::optional<int> offsetIn(int kind, const char* field, int index) {
  (void)kind;
  return fieldOffset(R{}, field, index);
}

// Every record starts with a 6-byte head, so the first field lies at 6. In a wall (kind 8) each
// end takes 4+8+8+2+4+2 = 28 bytes: the second PointNo is at 6+28 = 34 and FlrHigh follows both
// ends at 6+56 = 62. Kinds that share a record type, such as 3 and 4 or 11 and 12, share the
// layout, so their cases are spread over both.
TEST(MemberRecordCodec, FixedOffsets) {
  const OffsetCase cases[] = {
      {1, "Point.PointNo", 0, 6},  {1, "Point.PosX", 0, 10},    {1, "Point.PosY", 0, 18},
      {1, "Point.Angle", 0, 26},   {1, "Point.Reverse", 0, 34}, {1, "Point.SL", 0, 36},
      {5, "Point.PointNo", 0, 6},  {5, "Point.PosX", 0, 10},    {5, "Point.PosY", 0, 18},
      {5, "Point.Angle", 0, 26},   {5, "Point.Reverse", 0, 34}, {5, "Point.SL", 0, 36},
      {6, "Point.PointNo", 0, 6},  {6, "Point.PointNo", 1, 26}, {6, "Point.PosX", 0, 10},
      {6, "Point.PosX", 1, 30},    {6, "Point.PosY", 0, 18},    {6, "Point.PosY", 1, 38},
      {6, "Point.Angle", 0, 46},   {6, "Point.Reverse", 0, 54}, {6, "PlegHigh", 0, 56},
      {7, "Line.PointNo", 0, 6},   {7, "Line.EndX", 0, 10},     {7, "Line.EndY", 0, 18},
      {7, "Line.SL", 0, 26},       {8, "Line.PointNo", 0, 6},   {8, "Line.PointNo", 1, 34},
      {8, "Line.EndX", 1, 38},     {8, "Line.EndY", 1, 46},     {8, "Line.EndSpKind", 0, 26},
      {8, "Line.EndSpId", 1, 56},  {8, "Line.EndMode", 1, 60},  {8, "Line.FlrHigh", 0, 62},
      {9, "Line.PointNo", 1, 18},  {9, "Line.EndSpKind", 1, 22}, {9, "Line.EndSpId", 0, 12},
      {9, "Line.EndMode", 1, 28},  {9, "Line.LineNo", 0, 30},   {9, "Line.LineKind", 0, 34},
      {9, "Corner", 0, 36},        {3, "SlabType", 0, 6},       {4, "FlrSub", 0, 8},
      {3, "FlrTyp", 0, 10},        {4, "SlopeFrm", 0, 12},      {3, "SL", 0, 14},
      {10, "StepCon", 0, 6},       {10, "StepVal1", 0, 8},      {2, "Line.PointNo", 0, 6},
      {2, "Line.SL", 0, 10},       {11, "HostSpId", 0, 6},      {12, "PosX", 0, 10},
      {11, "PosY", 0, 18},         {12, "SpSize", 0, 26},       {11, "SpSize", 1, 34},
      {12, "WopPosi", 0, 42},      {11, "OpenNum", 0, 44},      {13, "HostSpId", 0, 6},
      {14, "PosX", 0, 10},         {13, "PosY", 0, 18},         {14, "OpSize", 0, 26},
      {13, "OpSize", 1, 34},       {14, "RfType", 0, 42},       {13, "OpenText", 0, 44},
      {15, "HostSpId", 0, 6},      {15, "PosX", 0, 10},         {15, "PosY", 0, 18},
      {15, "SlvSize", 1, 34},      {15, "Sect.KindCode", 0, 42},
  };
  for (const auto& c : cases) {
    // Set inside the lambda, where R is known. If no position is found it stays empty, which
    // compares unequal to any offset and fails the case.
    std::optional<int> at;
    withRecordType(c.kind, [&]<class R>(std::type_identity<R>) { at = offsetIn<R>(c.kind, c.field, c.index); });
    EXPECT_EQ(at, c.offset) << "kind " << c.kind << " " << c.field << "(" << c.index << ")";
  }
}

// Reads the raw bytes at literal positions. A round trip alone would still pass if writer and
// reader both used the same wrong position.
TEST(MemberRecordCodec, WrittenValuesLieAtTheirOffsets) {
  SpWallInf w = filledRecord<SpWallInf>();
  w.Line.PointNo = {31, 32};
  w.Line.EndX = {-150.5, 250};
  w.Line.EndSpId = {7001, 7002};
  const auto bytes = encodeSpRecord(8, 99, w);
  ASSERT_TRUE(bytes);
  const ByteArea area(*bytes);
  // The head: the kind as a 2-byte integer at 0, then the id as a 4-byte integer at 2.
  EXPECT_EQ(area.i2(0), 8);
  EXPECT_EQ(area.i4(2), 99);
  EXPECT_EQ(area.i4(6), 31);
  EXPECT_EQ(area.i4(34), 32);
  EXPECT_EQ(area.r8(10), -150.5);
  EXPECT_EQ(area.r8(38), 250);
  EXPECT_EQ(area.i4(28), 7001);
  EXPECT_EQ(area.i4(56), 7002);
  EXPECT_EQ(area.text(62), w.Line.FlrHigh);
}

// A text of n characters fills 2n+1 bytes, so an empty one still takes 1. Everything behind a text
// shifts by its slot size, not by the length of its encoded form.
TEST(MemberRecordCodec, TextsTakeTwoBytesACharacterAndOne) {
  // A footing with only its section key: 338 bytes, the first closing size at 322.
  SpFoundationInf f;
  // The point number and the section key have to be set, or the footing is refused before its size
  // can be looked at.
  f.Point.PointNo = 1;
  f.Sect = {"F", "F1", 1800, 2400};
  auto bytes = encodeSpRecord(1, 1, f);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 338u);
  EXPECT_EQ(fieldOffset(f, "Sect.ListSize1"), 322);
  EXPECT_EQ(ByteArea(*bytes).r8(322), 1800);
  EXPECT_EQ(ByteArea(*bytes).r8(330), 2400);

  // Five full-width characters take 11 bytes, though CP932 needs 10 of them.
  f.Point.SL = "－1500";
  // Point.SL starts at 36 and five characters need 2*5+1 = 11 bytes, so the next field begins at
  // 47. With an empty level it would begin at 37.
  EXPECT_EQ(fieldOffset(f, "Sect.KindCode"), 47);
  bytes = encodeSpRecord(1, 1, f);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(ByteArea(*bytes).text(47), "F");
  EXPECT_EQ(ByteArea(*bytes).text(36), "－1500");
  EXPECT_EQ((*bytes)[46], 0);  // the slot's zero fill

  // Texts with a backslash, a tilde or a control character go through the code page and read back.
  for (const char* t : {"a\\b", "~1", "x\ty", "ABC xyz-0.5"}) {
    SpFoundationInf g = f;
    g.Point.SL = t;
    const auto b = encodeSpRecord(1, 1, g);
    ASSERT_TRUE(b) << t;
    SpFoundationInf back;
    I4 id = 0;
    ASSERT_EQ(decodeSpRecord(std::span<const std::uint8_t>(*b), 1, id, back), 0) << t;
    EXPECT_EQ(back, g) << t;
    // The 338 bytes already include the one byte of an empty level, so a text adds only two bytes
    // a character: "a\b" has 3 and gives 344. Counting with size() works because these texts are
    // plain ASCII, one byte a character.
    EXPECT_EQ(b->size(), 338u + 2 * std::string_view(t).size()) << t;
  }

  // Half-width characters take their two bytes a character all the same.
  f.Point.SL = "ｺﾝ";
  // Two characters give 2*2+1 = 5 bytes, and 36+5 = 41.
  EXPECT_EQ(fieldOffset(f, "Sect.KindCode"), 41);

  // A new beam: levels "0" at both ends, section G / G1.
  SpBeamInf b;
  b.Line.PointNo = {1, 2};
  b.Line.SL = {"0", "0"};
  b.Sect.KindCode = "G";
  b.Sect.Symbol = "G1";
  bytes = encodeSpRecord(7, 1, b);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 525u);
  EXPECT_EQ(fieldOffset(b, "Sect.KindCode"), 184);
  EXPECT_EQ(ByteArea(*bytes).text(184), "G");
}

// A refused write returns no bytes and, when given an EncodeRefusal, names the field that failed
// and its index. Each step breaks one rule in an otherwise valid record, so the refusal can have
// only that cause.
TEST(MemberRecordCodec, ChecksRefuseTheWrite) {
  EncodeRefusal why;
  SpFoundationInf f = filledRecord<SpFoundationInf>();
  f.Point.PointNo = 0;
  EXPECT_FALSE(encodeSpRecord(1, 1, f, &why));
  EXPECT_EQ(why.field, "Point.PointNo");

  SpPillarInf c = filledRecord<SpPillarInf>();
  c.Point.SCopy = 9;
  EXPECT_FALSE(encodeSpRecord(5, 1, c, &why));
  EXPECT_EQ(why.field, "Point.SCopy");
  // 8 is the highest accepted value, 9 the first refused one. The record then stays valid until
  // its symbol is cleared.
  c.Point.SCopy = 8;
  EXPECT_TRUE(encodeSpRecord(5, 1, c));
  c.Sect.Symbol.clear();
  EXPECT_FALSE(encodeSpRecord(5, 1, c, &why));
  EXPECT_EQ(why.field, "Sect.Symbol");

  SpSBPillarInf sb = filledRecord<SpSBPillarInf>();
  sb.Point[1].PointNo = 0;
  EXPECT_FALSE(encodeSpRecord(6, 1, sb, &why));
  // With a repeated part the field name alone would be ambiguous; the index tells that the second
  // point failed.
  EXPECT_EQ(why.index, 1);

  SpOpenFlrInf o = filledRecord<SpOpenFlrInf>();
  o.OpSize = {600, 0.5};
  EXPECT_FALSE(encodeSpRecord(14, 1, o, &why));
  EXPECT_EQ(why.field, "OpSize");
  // Both sides must be at least 1: 0.5 was refused above, exactly 1 passes. This also makes the
  // record valid again before the host id is tested.
  o.OpSize = {1, 1};
  EXPECT_TRUE(encodeSpRecord(14, 1, o));
  o.HostSpId = 0;
  EXPECT_FALSE(encodeSpRecord(13, 1, o));

  // An opening by size may go without a symbol; one by fitting may not.
  SpOpenWallInf w = filledRecord<SpOpenWallInf>();
  w.Sect.Symbol.clear();
  const auto bySize = encodeSpRecord(11, 3, w);
  ASSERT_TRUE(bySize);
  // The same record passes as kind 11 and fails as kind 12, so the checks go by the kind and not
  // just by the record type.
  EXPECT_FALSE(encodeSpRecord(12, 3, w));
  SpOpenWallInf back;
  I4 id = 0;
  // The reader has to apply the same exception as the writer, or a stored kind 11 opening without
  // a symbol could not be read again.
  EXPECT_EQ(decodeSpRecord(std::span<const std::uint8_t>(*bySize), 11, id, back), 0);
  EXPECT_EQ(back, w);

  // Sleeves test nothing.
  EXPECT_TRUE(encodeSpRecord(15, 1, SpSleeveInf{}));

  SpFloorInf s = filledRecord<SpFloorInf>();
  s.Vertex[1].VtxNo = 0;
  EXPECT_FALSE(encodeSpRecord(4, 1, s));
  s = filledRecord<SpFloorInf>();
  // VtxCount still says three, so writing by the count would run past the end of the list.
  s.Vertex.resize(2);  // fewer lines than the count says
  EXPECT_FALSE(encodeSpRecord(4, 1, s));
  s = filledRecord<SpFloorInf>();
  s.SlabType = 4;
  EXPECT_FALSE(encodeSpRecord(3, 1, s));

  EXPECT_FALSE(encodeSpRecord(1, 0, filledRecord<SpFoundationInf>())) << "id 0";
  EXPECT_FALSE(encodeSpRecord(3, 1, SpFloorInf{})) << "no section key";
}

// The refusal comes from the text conversion, not from a check on the field, and it stops the
// whole record instead of storing a shortened or empty text.
TEST(MemberRecordCodec, ATextWithoutACp932FormRefusesTheWrite) {
  SpBeamInf b = filledRecord<SpBeamInf>();
  b.CalSpPls = "€";  // no CP932 form, and an untested field: the record would misalign
  EXPECT_FALSE(encodeSpRecord(7, 1, b));
}

// A valid record with some bytes changed.
template <class R>
Bytes patched(int kind, const R& r, int offset, std::initializer_list<std::uint8_t> with) {
  // The patch keeps the record's length, so a position taken from fieldOffset on the same r still
  // fits the encoded bytes. The patched bytes must lie within the record, as the loop does not
  // test the range.
  const auto encoded = encodeSpRecord(kind, 8, r);
  if (!encoded) {
    // An empty area also decodes to -1, so returning it without a recorded failure would let a
    // case pass untested. ASSERT macros cannot be used here because the function returns a value.
    ADD_FAILURE() << "the valid record was refused";
    return {};
  }
  auto bytes = *encoded;
  int at = offset;
  for (auto b : with) bytes[static_cast<std::size_t>(at++)] = b;
  return bytes;
}

// Each case damages a record in one way and expects -1 with the target record and the id
// untouched. A reader may therefore hand over its results only after the whole record has been
// read and checked.
TEST(MemberRecordCodec, RecordsFailingTheirChecksReadAsMinusOneAndChangeNothing) {
  struct Case {
    const char* what;
    int kind;
    std::function<Bytes()> bytes;
  };
  const SpFoundationInf f = filledRecord<SpFoundationInf>();
  const SpFloorInf s = filledRecord<SpFloorInf>();
  const SpOpenFlrInf o = filledRecord<SpOpenFlrInf>();
  const double half = 0.5;
  std::array<std::uint8_t, 8> halfBytes{};
  // The bytes of a double as they lie in memory, to be laid over a stored size; 0.5 is below the
  // smallest accepted size of 1.
  std::memcpy(halfBytes.data(), &half, 8);
  const Case cases[] = {
      {"point id 0", 1, [&] { return patched(1, f, 6, {0, 0, 0, 0}); }},
      {"id 0", 1, [&] { return patched(1, f, 2, {0, 0, 0, 0}); }},
      {"kind 0", 1, [&] { return patched(1, f, 0, {0, 0}); }},
      {"slab type 5", 4, [&] { return patched(4, s, 6, {5, 0}); }},
      {"boundary line 0", 4,
       [&] {
         const int at = *fieldOffset(s, "Vertex.VtxNo", 1);
         return patched(4, s, at, {0, 0, 0, 0});
       }},
      {"longer outline cut short", 4,
       [&] {
         // The stored outline has one line more than the filled record and ends a byte too early.
         // A reader that resized the target's list while reading would be caught by the comparison
         // afterwards.
         SpFloorInf g = s;
         g.Vertex.push_back(g.Vertex.back());
         ++g.VtxCount;
         auto b = *encodeSpRecord(4, 8, g);
         b.resize(b.size() - 1);
         return b;
       }},
      {"opening size 0.5", 13,
       [&] {
         // Offset 34 is the second OpSize value, as in the table of fixed offsets.
         auto b = *encodeSpRecord(13, 8, o);
         std::copy(halfBytes.begin(), halfBytes.end(), b.begin() + 34);
         return b;
       }},
      {"empty kind code", 1,
       [&] {
         // A zero in place of the "F" ends the text before its first character, so the key reads
         // as empty. Offset and bytes both come from g; mixing f and g could miss the field.
         SpFoundationInf g = f;
         g.Sect.KindCode = "F";
         const int at = *fieldOffset(g, "Sect.KindCode");
         return patched(1, g, at, {0});
       }},
      {"cut short", 1,
       [&] {
         auto b = *encodeSpRecord(1, 8, f);
         b.resize(b.size() - 1);
         return b;
       }},
      {"cut inside a text", 1,
       [&] {
         // Keeps exactly one byte of the kind code, so the area stops within that text's slot.
         auto b = *encodeSpRecord(1, 8, f);
         b.resize(static_cast<std::size_t>(*fieldOffset(f, "Sect.KindCode") + 1));
         return b;
       }},
      {"not CP932", 1,
       [&] {
         // Two characters make sure that both patched bytes, at 36 and 37, replace text and do not
         // reach the next field.
         SpFoundationInf g = f;
         g.Point.SL = "ab";
         return patched(1, g, 36, {0x81, 0x20});  // a lead byte without its trail
       }},
      {"only the head", 1, [&] { return Bytes{1, 0, 8, 0, 0, 0}; }},
      {"empty area", 1, [&] { return Bytes{}; }},
  };
  for (const Case& c : cases) {
    withRecordType(c.kind, [&]<class R>(std::type_identity<R>) {
      // The target is filled rather than default, so that a field which was cleared shows up as
      // well as one which was overwritten.
      const R before = filledRecord<R>(77);
      R current = before;
      I4 id = 123;
      const Bytes bytes = c.bytes();
      EXPECT_EQ(decodeSpRecord(std::span<const std::uint8_t>(bytes), c.kind, id, current), -1) << c.what;
      EXPECT_EQ(current, before) << c.what;
      EXPECT_EQ(id, 123) << c.what;
    });
  }
}

// Kinds 3 and 4 use the same record type, yet a stored 4 asked for as 3 gives 1, not 0. The result
// 1 means another kind, while -1 means a damaged record; a stored kind of 0 counts as damaged.
TEST(MemberRecordCodec, AnotherKindReadsAsOneAndChangesNothing) {
  const auto floor = encodeSpRecord(4, 5, filledRecord<SpFloorInf>());
  ASSERT_TRUE(floor);
  const SpFloorInf before = filledRecord<SpFloorInf>(9);
  SpFloorInf current = before;
  I4 id = 77;
  EXPECT_EQ(decodeSpRecord(std::span<const std::uint8_t>(*floor), 3, id, current), 1);
  EXPECT_EQ(id, 77);
  EXPECT_EQ(current, before);
  // The same bytes read well under their own kind, so the mismatch was the only reason for the 1.
  EXPECT_EQ(decodeSpRecord(std::span<const std::uint8_t>(*floor), 4, id, current), 0);
}

// The two flags follow different rules. Line.Reverse is true for the positive values 1 and 2,
// MStrikeSide only for 1: a stored 2 reads as true for the first and false for the second, and -1
// is false for both.
TEST(MemberRecordCodec, StoredFlagsReadBackAsTrueOrFalse) {
  SpBeamInf b = filledRecord<SpBeamInf>();
  // Positions are taken from b itself, since texts ahead of a field move it. They stay right below
  // because changing a flag changes no length.
  const int reverseAt = *fieldOffset(b, "Line.Reverse");
  const int sideAt = *fieldOffset(b, "MStrikeSide", 2);
  struct Case {
    int reverse, side;
    I2 reverseRead, sideRead;
  };
  const Case cases[] = {{2, 2, kTrue, kFalse}, {1, 1, kTrue, kTrue}, {0, 0, kFalse, kFalse}, {-1, -1, kFalse, kFalse}};
  for (const Case& c : cases) {
    auto bytes = *encodeSpRecord(7, 1, b);
    ByteArea area(bytes);
    area.setI2(reverseAt, static_cast<I2>(c.reverse));
    area.setI2(sideAt, static_cast<I2>(c.side));
    SpBeamInf out;
    I4 id = 0;
    ASSERT_EQ(decodeSpRecord(std::span<const std::uint8_t>(area.bytes()), 7, id, out), 0);
    EXPECT_EQ(out.Line.Reverse, c.reverseRead) << c.reverse;
    EXPECT_EQ(out.MStrikeSide[2], c.sideRead) << c.side;
  }
  // True in memory is stored as 1.
  b.Line.Reverse = kTrue;
  EXPECT_EQ(ByteArea(*encodeSpRecord(7, 1, b)).i2(reverseAt), 1);
}

TEST(MemberRecordCodec, SlabOutlineFollowsItsCount) {
  SpFloorInf s = filledRecord<SpFloorInf>();
  const auto three = encodeSpRecord(4, 1, s);
  // Only the count is cleared; the list keeps its three lines. The encoder goes by the count, so
  // none of them is written.
  s.VtxCount = 0;
  const auto none = encodeSpRecord(4, 1, s);
  ASSERT_TRUE(three && none);
  // One outline line takes 6 bytes, so three add 18.
  EXPECT_EQ(three->size(), none->size() + 3 * 6);

  SpFloorInf current;
  current.Vertex = {{-1, 5}, {-2, 6}, {2, 7}, {3, 8}, {4, 9}};
  I4 id = 0;
  ASSERT_EQ(decodeSpRecord(std::span<const std::uint8_t>(*none), 4, id, current), 0);
  EXPECT_EQ(current.Vertex.size(), 5u) << "a count of 0 leaves the list as it was";
  ASSERT_EQ(decodeSpRecord(std::span<const std::uint8_t>(*three), 4, id, current), 0);
  // A count above 0 replaces the whole list: the five lines become the three stored ones, with no
  // leftovers at the end.
  EXPECT_EQ(current.Vertex, filledRecord<SpFloorInf>().Vertex);
}

// Element-level reading and writing, through the drawing and its file.
TEST(MemberUserArea, FiguresOfAGroupCarryTheRecordThroughSaveAndOpen) {
  Document plan;
  // The name begins with the kind and the id, 5 and 3, the same numbers that are passed to
  // WriteSpUserArea below.
  plan.addGroupHead("5#3#C#C1");
  plan.setCurrentGroup("5#3#C#C1");
  const auto circle = plan.addCircle({0, 0}, 50);
  const auto poly = plan.addPoly({{-300, -300}, {300, -300}, {300, 300}, {-300, 300}}, true);
  plan.setCurrentGroup("");
  const auto head = plan.groupElement("5#3#C#C1");
  ASSERT_NE(head, 0);
  plan.setCurrentGroup("5#3#C#C1");
  const auto fill = plan.addFill({{-300, -300}, {300, -300}, {300, 300}}, 3);
  plan.setCurrentGroup("");
  // The fill gets just the kind number at the start of its own area, with no id and no fields
  // behind it.
  plan.setUserI2(fill, 0, 5);

  SpProperty property;
  property.current<SpPillarInf>() = filledRecord<SpPillarInf>();
  ASSERT_TRUE(WriteSpUserArea(plan, property, circle, 5, 3));
  ASSERT_TRUE(WriteSpUserArea(plan, property, poly, 5, 3));
  // Refused in turn: element 0, an element number that is not in the drawing, id 0, and a kind
  // beyond 15.
  EXPECT_FALSE(WriteSpUserArea(plan, property, 0, 5, 3));
  EXPECT_FALSE(WriteSpUserArea(plan, property, 99999, 5, 3));
  EXPECT_FALSE(WriteSpUserArea(plan, property, poly, 5, 0));
  EXPECT_FALSE(WriteSpUserArea(plan, property, poly, 16, 3));

  // A refused record leaves what the figure held.
  const ByteArea held = plan.userArea(poly);
  // The property object keeps this invalid point number from here on, so the reads below are
  // compared with a newly filled record.
  property.current<SpPillarInf>().Point.PointNo = 0;
  EXPECT_FALSE(WriteSpUserArea(plan, property, poly, 5, 3));
  EXPECT_EQ(plan.userArea(poly), held);

  tests::TempDir dir;
  platform::cad::saveDrawing(plan, dir / "plan.dav");
  Document reopened;
  platform::cad::openDrawing(reopened, dir / "plan.dav");
  EXPECT_EQ(reopened.userArea(poly).bytes(), held.bytes());

  // The head and the fill were never passed to WriteSpUserArea, yet reading them gives the same
  // pillar as the circle and the polygon of their group. Element numbers must also survive saving
  // and opening for this loop to work.
  for (const auto element : {circle, poly, head, fill}) {
    SpProperty read;
    I4 id = 0;
    ASSERT_EQ(ReadSpUserArea(reopened, read, element, 5, id), 0) << element;
    EXPECT_EQ(id, 3);
    EXPECT_EQ(read.current<SpPillarInf>(), filledRecord<SpPillarInf>());
  }
  SpProperty read;
  I4 id = 0;
  // An intact record of another kind gives 1; an element that does not exist or a kind of 0 gives
  // -1.
  EXPECT_EQ(ReadSpUserArea(reopened, read, poly, 6, id), 1);
  EXPECT_EQ(ReadSpUserArea(reopened, read, 0, 5, id), -1);
  EXPECT_EQ(ReadSpUserArea(reopened, read, 99999, 5, id), -1);
  EXPECT_EQ(ReadSpUserArea(reopened, read, poly, 0, id), -1);
}

}  // namespace

namespace {

// Decodes the same bytes with both readers, each into a default record, and expects equal results.
// Record types with a Zatu part go through once with filled and once with empty cells; for the
// others the two passes are alike.
template <class R>
void expectFreshReadAsFullRead(int kind) {
  SCOPED_TRACE("kind " + std::to_string(kind));
  for (const bool emptyCells : {false, true}) {
    R in = filledRecord<R>(kind);
    // The member test is made at compile time, so record types without Zatu still compile.
    if constexpr (requires { in.Zatu; }) {
      if (emptyCells) in.Zatu = SpZatuInf{};
    }
    const auto bytes = encodeSpRecord(kind, 12, in);
    ASSERT_TRUE(bytes);
    R full{}, fresh{};
    I4 id = 0, freshId = 0;
    ASSERT_EQ(decodeSpRecord(std::span<const std::uint8_t>(*bytes), kind, id, full), 0);
    ASSERT_EQ(decodeFreshSpRecord(std::span<const std::uint8_t>(*bytes), kind, freshId, fresh), 0);
    EXPECT_EQ(freshId, id);
    EXPECT_TRUE(fresh == full) << (emptyCells ? "empty cells" : "filled cells");
    if constexpr (requires { in.Zatu; }) {
      if (emptyCells) {
        // Equality cannot show this, because cells that hold only empty texts equal cells that
        // were never given room. held() has to be asked directly.
        EXPECT_FALSE(fresh.Zatu.ConFrm.held() || fresh.Zatu.Tekkin.held()) << "no room made for empty cells";
      }
    }
  }
}

}  // namespace

TEST(MemberRecordCodec, AReadIntoADefaultRecordGivesWhatTheFullReadGives) {
  for (int kind = 1; kind <= kSpKindCount; ++kind)
    withRecordType(kind, [&]<class R>(std::type_identity<R>) { expectFreshReadAsFullRead<R>(kind); });
  // A damaged area leaves the record as it was built.
  const auto bytes = encodeSpRecord(7, 3, filledRecord<SpBeamInf>());
  ASSERT_TRUE(bytes);
  // The first half is intact, so a reader that fills r as it goes meets good fields before the
  // missing ones. It must still leave r equal to a default record when it returns -1.
  Bytes cut(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(bytes->size() / 2));
  SpBeamInf r;
  I4 id = 0;
  EXPECT_EQ(decodeFreshSpRecord(std::span<const std::uint8_t>(cut), 7, id, r), -1);
  EXPECT_TRUE(r == SpBeamInf{});
}

// The cell tables take room on the first write and share it between copies, so a write to one copy
// has to separate it first.
TEST(MemberRecords, MiscCellsAreSharedByCopiesUntilOneIsWritten) {
  SpZatuInf a;
  // Access through a const reference takes the reading path. Indexing a non-const table counts as
  // a write and makes room, even when the value put in is empty, as with c below.
  const SpZatuInf& readOnly = a;
  EXPECT_EQ(readOnly.ConFrm[3][4], "");
  EXPECT_FALSE(a.ConFrm.held()) << "a read makes no room";
  a.ConFrm[0][0] = "FC21";
  SpZatuInf b = a;
  // Up to here b shares the cells of a; this write must give b its own, or a would change to
  // "FC24" too.
  b.ConFrm[0][0] = "FC24";
  b.Tekkin[1][2] = "D13";
  EXPECT_EQ(a.ConFrm[0][0], "FC21") << "the copy's write leaves the original";
  EXPECT_EQ(a.Tekkin[1][2], "");
  EXPECT_EQ(b.ConFrm[0][0], "FC24");
  // Cells written back empty equal none at all.
  SpZatuInf c;
  // Room is made although the text is empty, so comparison has to go by cell content and not by
  // whether a table is held.
  c.Tekkin[9][13] = "";
  EXPECT_TRUE(c.Tekkin.held());
  EXPECT_TRUE(c == SpZatuInf{});
  EXPECT_FALSE(a == b);
}
