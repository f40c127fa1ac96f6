// LHA archives: our writer read back through libarchive, damaged archives, unsafe member names.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>

#include "platform/archive/lha.h"
#include "tests/support/lha_members.h"
#include "tests/support/local_time_zone.h"
#include "platform/text/cp932.h"
#include "tests/support/temp_dir.h"

namespace platform::archive {
namespace {

namespace fs = std::filesystem;

// Reads a whole file in binary. A file that cannot be opened gives an empty vector, just as an
// empty file does, so where no bytes are expected the file's presence has to be proved separately.
std::vector<unsigned char> bytes(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Makes the parent folders first, so a test can write straight into a folder that does not exist
// yet. A file already there is replaced, which the loops below use when they write the same
// archive name again.
void write(const fs::path& f, const std::vector<unsigned char>& data) {
  fs::create_directories(f.parent_path());
  std::ofstream out(f, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}
// Going through char8_t makes the path read the literal as UTF-8, whatever narrow encoding the
// platform uses for paths.
fs::path u8(const char* s) { return fs::path(reinterpret_cast<const char8_t*>(s)); }

// Text-like data with repeats near and far, as a database file has.
std::vector<unsigned char> databaseLike(std::size_t size, unsigned seed) {
  // The engine's sequence is fixed by the standard and is used without a distribution, so one seed
  // gives the same bytes on every platform.
  std::mt19937 rng(seed);
  std::vector<unsigned char> d;
  const std::string words[] = {"CREATE TABLE ", "物件概要", "INSERT INTO ", "柱リスト", "\0\0\0\0", "  10  20"};
  while (d.size() < size) {
    const int k = static_cast<int>(rng() % 10);
    if (k < 6) d.insert(d.end(), words[k].begin(), words[k].end());
    else if (k < 8) d.push_back(static_cast<unsigned char>(rng()));
    else if (d.size() > 300) {
      // Starts the copy at most 9000 bytes back and never before index 1. At 301 bytes the
      // remainder is 0 to 299, so the copy starts between 300 - 299 = 1 and 300.
      const std::size_t from = d.size() - 1 - rng() % std::min<std::size_t>(d.size() - 1, 9000);
      const std::size_t n = 3 + rng() % 300;
      // The vector grows while it is read, so a copy may run into bytes this same loop has just
      // added. Starting at the last byte repeats that byte n times, a match that overlaps itself.
      for (std::size_t i = 0; i < n; ++i) d.push_back(d[from + i]);
    }
  }
  // The last word or copy can overshoot the wanted size, so the tail is cut to give exactly the
  // size asked for.
  d.resize(size);
  return d;
}

class LhaTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  // Only names the folder. Tests that use the flat extraction create it first, while lhaExtract is
  // also called here with the folder still missing.
  fs::path out() const { return dir.path() / "out"; }
};

// The cases run from no data at all, through a single byte and one long run, to random bytes and
// mixed text. All go into one output folder, which works because their names differ.
TEST_F(LhaTest, FilesComeBackAsTheyWent) {
  std::mt19937 rng(3);
  std::vector<unsigned char> noise(5000);
  for (auto& b : noise) b = static_cast<unsigned char>(rng());
  struct {
    const char* name;
    std::vector<unsigned char> data;
  } cases[] = {
      {"empty.mdf", {}},
      {"one.mdf", {'x'}},
      {"same.mdf", std::vector<unsigned char>(100000, 'A')},
      {"noise.mdf", noise},
      {"small.mdf", databaseLike(2000, 1)},
      {"large.mdf", databaseLike(700000, 2)},  // many blocks
  };
  for (const auto& c : cases) {
    const fs::path src = dir.path() / "src" / c.name;
    write(src, c.data);
    const fs::path arc = dir.path() / (std::string(c.name) + ".lzh");
    lhaCompress(src, arc);
    EXPECT_TRUE(lhaValid(arc)) << c.name;
    // The member is stored under the file's bare name, without the "src" folder it was read from.
    EXPECT_EQ(lhaMembers(arc), std::vector<std::string>{c.name});
    lhaExtract(arc, out());
    EXPECT_EQ(bytes(out() / c.name), c.data) << c.name;
  }
  // Packing pays where there is something to pack.
  EXPECT_LT(fs::file_size(dir.path() / "large.mdf.lzh"), 700000u * 3 / 4);
  // 100000 equal bytes have to shrink below 2000, header included, which fails if long runs are
  // not packed as repeats.
  EXPECT_LT(fs::file_size(dir.path() / "same.mdf.lzh"), 2000u);
}

// Compressing a folder stores its own name as the top level, so the files come back under
// out()/伏図データ and not directly in out().
TEST_F(LhaTest, AFolderWithJapaneseNamesAndItsFindableDatabase) {
  const fs::path set = dir.path() / u8("伏図データ");
  write(set / u8("平面.dav"), databaseLike(30000, 4));
  write(set / "sub" / u8("Q80_工事.MDF"), databaseLike(10000, 5));
  write(set / "sub" / "notes.txt", {'n'});
  // A folder without files has no data to carry it, so it must be stored as a member of its own to
  // come back.
  fs::create_directories(set / "empty");
  const fs::path arc = dir.path() / "set.lzh";
  lhaCompress(set, arc);
  ASSERT_TRUE(lhaValid(arc));
  lhaExtract(arc, out());
  EXPECT_EQ(bytes(out() / u8("伏図データ") / u8("平面.dav")), bytes(set / u8("平面.dav")));
  EXPECT_EQ(bytes(out() / u8("伏図データ") / "sub" / u8("Q80_工事.MDF")), bytes(set / "sub" / u8("Q80_工事.MDF")));
  EXPECT_TRUE(fs::is_directory(out() / u8("伏図データ") / "empty"));
  // The database is found one folder down and in spite of its upper-case extension, and the answer
  // is the bare name without its folders.
  EXPECT_EQ(lhaFindMdf(arc), "Q80_工事.MDF");

  const fs::path plain = dir.path() / "plain.txt";
  write(plain, {'a', 'b', 'c'});
  lhaCompress(plain, dir.path() / "plain.lzh");
  // An archive without a database and an archive that does not exist both answer with an empty
  // name, not with an exception.
  EXPECT_EQ(lhaFindMdf(dir.path() / "plain.lzh"), "");
  EXPECT_EQ(lhaFindMdf(dir.path() / "missing.lzh"), "");
}

TEST_F(LhaTest, DamagedOrForeignFilesAreRefused) {
  const fs::path src = dir.path() / "abc.mdf";
  write(src, databaseLike(50000, 6));
  const fs::path arc = dir.path() / "abc.lzh";
  lhaCompress(src, arc);
  std::vector<unsigned char> a = bytes(arc);
  std::vector<unsigned char> damaged = a;
  // XOR with a non-zero value always changes the byte. The middle of this archive lies in the
  // packed data, so the header still reads well and the contents have to give the damage away.
  damaged[damaged.size() / 2] ^= 0x5A;
  write(dir.path() / "damaged.lzh", damaged);
  EXPECT_FALSE(lhaValid(dir.path() / "damaged.lzh"));
  EXPECT_THROW(lhaExtract(dir.path() / "damaged.lzh", out()), LhaError);
  // A failed extraction must not leave a half-written or wrong file under the member's name.
  EXPECT_FALSE(fs::exists(out() / "abc.mdf"));

  // A third of the archive keeps the header but loses most of the data that the header announces.
  std::vector<unsigned char> cut(a.begin(), a.begin() + static_cast<long>(a.size() / 3));
  write(dir.path() / "cut.lzh", cut);
  EXPECT_FALSE(lhaValid(dir.path() / "cut.lzh"));
  write(dir.path() / "text.lzh", {'h', 'e', 'l', 'l', 'o'});
  EXPECT_FALSE(lhaValid(dir.path() / "text.lzh"));
  EXPECT_THROW(lhaMembers(dir.path() / "text.lzh"), LhaError);
  EXPECT_THROW(lhaCompress(dir.path() / "nothing.mdf", dir.path() / "n.lzh"), LhaError);
}

// An archive whose one member is renamed, its header's check sum made right again.
void renameMember(const fs::path& arc, const std::string& from, const std::string& to) {
  std::vector<unsigned char> a = bytes(arc);
  // The name is overwritten in place, so both names need the same number of bytes or the sizes in
  // the header would no longer fit. A failed ASSERT here leaves only this helper, and the calling
  // test goes on, so callers check the member list afterwards.
  ASSERT_EQ(from.size(), to.size());
  // The first match is taken. The header stands before the data, so that is the stored name even
  // if the data held the same bytes.
  auto at = std::search(a.begin(), a.end(), from.begin(), from.end());
  ASSERT_NE(at, a.end());
  std::copy(to.begin(), to.end(), at);
  // The header's total size is in its first two bytes, low byte first: 0x2E, 0x00 gives 46.
  const std::size_t headerSize = a[0] | (a[1] << 8);
  // The first extended header is the check sum (type 0 at offset 26).
  ASSERT_EQ(a[26], 0);
  // The check sum covers the header that contains it, so its own two bytes must be zero while it
  // is computed. Leaving the old value there would give a sum that no reader accepts.
  a[27] = a[28] = 0;
  const unsigned short crc = lhaCrc16(a.data(), headerSize);
  // Stored low byte first: 0xBB3D becomes 0x3D, 0xBB.
  a[27] = static_cast<unsigned char>(crc & 0xFF);
  a[28] = static_cast<unsigned char>(crc >> 8);
  write(arc, a);
}

TEST_F(LhaTest, MembersLeavingTheDestinationAreRefusedBeforeAnythingIsWritten) {
  for (const char* evil : {"../xyz", "/tmpxy", "a/../b"}) {
    // Builds a name of equal length that the file system can hold. "../xyz" becomes "q./xyz" and
    // then "q._xyz", and "a/../b" becomes "q_.._b", so renameMember can put the real name over it.
    const std::string harmless = std::string("q") + std::string(evil).substr(1);
    std::string plain = harmless;
    std::replace(plain.begin(), plain.end(), '/', '_');
    const fs::path src = dir.path() / "in" / plain;
    write(src, {'1', '2', '3'});
    const fs::path arc = dir.path() / "evil.lzh";
    lhaCompress(src, arc);
    renameMember(arc, plain, evil);
    // Proves that the rename took effect and that listing still shows such a name. Without this
    // the refusal below could come from a broken header instead of from the name.
    ASSERT_EQ(lhaMembers(arc), std::vector<std::string>{evil});
    EXPECT_THROW(lhaExtract(arc, out()), LhaError) << evil;
    // This is where "../xyz" would land when resolved from out().
    EXPECT_FALSE(fs::exists(dir.path() / "xyz"));
    // The output folder may be missing or may exist, but it must hold nothing.
    EXPECT_FALSE(fs::exists(out()) && !fs::is_empty(out())) << evil;
  }
}

// Packing the data in one call is the reference. The same data fed in pieces must give identical
// bytes, so the packer may not let the end of a piece influence its matches or blocks.
TEST(Lh5Packer, TheBytesDoNotDependOnThePiecesFed) {
  const std::vector<unsigned char> data = databaseLike(400000, 9);
  const std::vector<unsigned char> whole = lh5Pack(data);
  // The last piece is usually short: with 131075 there are three full pieces, 393225 bytes, and a
  // rest of 6775.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{258}, std::size_t{65536},
                                  std::size_t{131075}, data.size()}) {
    std::vector<unsigned char> packed;
    // The callback appends to packed by reference, so packed is declared first and outlives the
    // packer.
    Lh5Packer packer([&](const unsigned char* p, std::size_t n) { packed.insert(packed.end(), p, p + n); });
    for (std::size_t at = 0; at < data.size(); at += piece)
      packer.feed(data.data() + at, std::min(piece, data.size() - at));
    // The comparison has to wait for finish, which ends the stream and hands over what is still
    // held back.
    packer.finish();
    EXPECT_EQ(packed, whole) << "pieces of " << piece;
  }
}

// Declared here because the tests use it before its definition at the end of the file.
std::string cp932Bytes(const char* utf8Name);

TEST_F(LhaTest, CreatedMembersKeepTheirOrderStoredNamesAndSizes) {
  std::mt19937 rng(11);
  // 3 × 1048576 = 3145728 random bytes.
  std::vector<unsigned char> noise(3u << 20);  // more than one read piece, and no use packing it
  for (auto& b : noise) b = static_cast<unsigned char>(rng());
  const std::vector<unsigned char> text = databaseLike(2500000, 12);
  write(dir.path() / "a.bin", noise);
  write(dir.path() / "b.bin", text);
  write(dir.path() / "c.bin", {});
  write(dir.path() / "d.bin", noise);  // stored as it is, last: the archive ends right after it
  const fs::path arc = dir.path() / "set.lzh";
  lhaCreate(arc, {{dir.path() / "a.bin", "Q80_工事.mdf"},
                  {dir.path() / "b.bin", "Q80_工事.ldf"},
                  {dir.path() / "c.bin", "Q80_工事.001"},
                  {dir.path() / "d.bin", "ﾃｽﾄ.bin"}});
  const LhaListing listing = lhaEntries(arc);
  ASSERT_TRUE(listing.complete);
  // The listing's end is the position after the closing mark, so nothing may follow the last
  // member but that mark.
  EXPECT_EQ(listing.end, fs::file_size(arc));
  ASSERT_EQ(listing.entries.size(), 4u);
  const struct {
    const char* name;
    const char* method;
    std::uint64_t size;
  } expected[] = {{"Q80_工事.mdf", "-lh0-", noise.size()},
                  {"Q80_工事.ldf", "-lh5-", text.size()},
                  {"Q80_工事.001", "-lh0-", 0},
                  {"ﾃｽﾄ.bin", "-lh0-", noise.size()}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(listing.entries[i].name, expected[i].name);
    EXPECT_EQ(listing.entries[i].method, expected[i].method) << expected[i].name;
    EXPECT_EQ(listing.entries[i].originalSize, expected[i].size) << expected[i].name;
  }
  EXPECT_LT(listing.entries[1].packedSize, text.size() / 2);
  ASSERT_TRUE(lhaValid(arc));

  // The names are held in CP932.
  const std::vector<unsigned char> a = bytes(arc);
  // Searching for the converted bytes tells the encodings apart: this name takes 12 bytes in
  // CP932, two for each kanji, but 14 in UTF-8.
  const std::string name = cp932Bytes("Q80_工事.mdf");
  const std::vector<unsigned char> stored(name.begin(), name.end());
  EXPECT_NE(std::search(a.begin(), a.end(), stored.begin(), stored.end()), a.end());

  fs::create_directories(out());
  lhaExtractFlat(arc, out());
  EXPECT_EQ(bytes(out() / u8("Q80_工事.mdf")), noise);
  EXPECT_EQ(bytes(out() / u8("Q80_工事.ldf")), text);
  // A missing file would read as empty too. The count of four below proves that this one was made.
  EXPECT_TRUE(bytes(out() / u8("Q80_工事.001")).empty());
  EXPECT_EQ(bytes(out() / u8("ﾃｽﾄ.bin")), noise);
  EXPECT_EQ(std::distance(fs::directory_iterator(out()), fs::directory_iterator()), 4);
}

TEST_F(LhaTest, NamesThatCannotBeStoredAreRefusedBeforeAnythingIsWritten) {
  write(dir.path() / "x.bin", {'x'});
  const fs::path arc = dir.path() / "n.lzh";
  // Something is already at the target, so the loop can show that a refused creation leaves the
  // earlier file as it was.
  write(arc, {'o', 'l', 'd'});
  const std::vector<std::vector<LhaSource>> cases = {
      {{dir.path() / "x.bin", "\xF0\x9F\x98\x80.mdf"}},                            // no CP932 form
      {{dir.path() / "x.bin", "../x.mdf"}},                                        // climbs out
      {{dir.path() / "x.bin", "/x.mdf"}},                                          // absolute
      {{dir.path() / "x.bin", ""}},                                                // no name
      {{dir.path() / "x.bin", std::string("x.mdf\0", 6)}},                         // a NUL
      {{dir.path() / "x.bin", "A.mdf"}, {dir.path() / "x.bin", "a.MDF"}},          // twice
      {{dir.path() / "x.bin", "a.mdf"}, {dir.path() / "missing.bin", "b.mdf"}},    // no source
  };
  for (const auto& c : cases) {
    EXPECT_THROW(lhaCreate(arc, c), LhaError) << c.back().storedName;
    EXPECT_EQ(bytes(arc), (std::vector<unsigned char>{'o', 'l', 'd'}));
    // A third entry would be a temporary file left behind by the refused creation.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2) << "only x.bin and n.lzh";
  }
}

// Links planted where the archive and the extracted files were once written before their rename
// ("<name>.packing", "<name>.extracting") are never written through.
TEST_F(LhaTest, APlantedLinkIsNotWrittenThrough) {
  const fs::path outside = dir.path() / "outside";
  write(outside, {'t', 'h', 'e', 'i', 'r', 's'});
  const auto data = databaseLike(20000, 4);
  write(dir.path() / "src" / "a.mdf", data);
  const fs::path arc = dir.path() / "a.lzh";
  // The link stands where a writer using this fixed temporary name would open it, and following it
  // would overwrite the file outside.
  fs::create_symlink(outside, arc.string() + ".packing");
  fs::create_directories(out());
  fs::create_symlink(outside, (out() / "a.mdf").string() + ".extracting");
  lhaCompress(dir.path() / "src" / "a.mdf", arc);
  lhaExtract(arc, out());
  EXPECT_EQ(bytes(out() / "a.mdf"), data);
  EXPECT_EQ(bytes(outside), (std::vector<unsigned char>{'t', 'h', 'e', 'i', 'r', 's'}));
  // Both are still there: the link was neither followed, nor removed, nor renamed into place.
  EXPECT_EQ(std::distance(fs::directory_iterator(out()), fs::directory_iterator()), 2) << "the file and the link";
}

TEST_F(LhaTest, ANameWrittenInUtf8ByAnEarlierVersionIsStillRead) {
  write(dir.path() / "x.bin", databaseLike(5000, 13));
  const fs::path arc = dir.path() / "old.lzh";
  lhaCreate(arc, {{dir.path() / "x.bin", "abcdef.mdf"}});
  // Each of the two kanji takes three bytes in UTF-8, so they fit exactly over "abcdef" and the
  // ".mdf" behind them stays.
  renameMember(arc, "abcdef", "物件");  // the six UTF-8 bytes an earlier writer stored
  EXPECT_EQ(lhaMembers(arc), std::vector<std::string>{"物件.mdf"});
  EXPECT_EQ(lhaFindMdf(arc), "物件.mdf");
  fs::create_directories(out());
  lhaExtractFlat(arc, out());
  EXPECT_EQ(bytes(out() / u8("物件.mdf")), bytes(dir.path() / "x.bin"));
}

TEST_F(LhaTest, AnArchiveCutAnywhereIsIncompleteNotAnError) {
  write(dir.path() / "a.bin", databaseLike(60000, 14));
  write(dir.path() / "b.bin", databaseLike(40000, 15));
  const fs::path arc = dir.path() / "whole.lzh";
  lhaCreate(arc, {{dir.path() / "a.bin", "a.mdf"}, {dir.path() / "b.bin", "b.ldf"}});
  const std::vector<unsigned char> a = bytes(arc);
  const LhaListing whole = lhaEntries(arc);
  ASSERT_TRUE(whole.complete);
  // The second header starts where the first member's packed data ends.
  const std::size_t secondHeader = static_cast<std::size_t>(whole.entries[0].dataOffset + whole.entries[0].packedSize);
  // The cuts fall in and near the first header, exactly between the members, inside the second
  // header, one byte short of the second member's data, and just before the closing zero byte.
  for (const std::size_t cut : {std::size_t{1}, std::size_t{20}, std::size_t{40}, secondHeader, secondHeader + 10,
                                a.size() - 2, a.size() - 1}) {
    const fs::path part = dir.path() / "cut.lzh";
    write(part, std::vector<unsigned char>(a.begin(), a.begin() + static_cast<long>(cut)));
    LhaListing l;
    ASSERT_NO_THROW(l = lhaEntries(part)) << cut;
    // With only the last byte gone both members are listed, yet the listing is not complete,
    // because the closing mark is missing.
    EXPECT_FALSE(l.complete) << cut;
    // A member is listed once its data is wholly inside what is left.
    EXPECT_EQ(l.entries.size(), (cut >= secondHeader ? 1u : 0u) + (cut >= a.size() - 1 ? 1u : 0u)) << cut;
    EXPECT_FALSE(lhaValid(part)) << cut;
    // The flat extraction wants an empty folder, so a fresh one is made for each cut. Otherwise a
    // refusal could come from the folder and not from the archive.
    fs::remove_all(out());
    fs::create_directories(out());
    EXPECT_THROW(lhaExtractFlat(part, out()), LhaError) << cut;
    // Nothing is written even where the first member is whole, so the archive is judged before the
    // first file is made.
    EXPECT_TRUE(fs::is_empty(out())) << cut;
  }
}

TEST_F(LhaTest, HostileArchivesExtractNothingAnywhere) {
  struct Member {
    std::string name, data;
    // The size the header claims, given apart from the data so that the two can disagree.
    unsigned long declared;
  };
  const struct {
    const char* why;
    std::vector<Member> members;
  } cases[] = {
      {"climbs out", {{"../x.mdf", "abc", 3}}},
      {"absolute", {{"/etc/x.mdf", "abc", 3}}},
      {"drive", {{"C:\\x.mdf", "abc", 3}}},
      {"backslash climb", {{"..\\x.mdf", "abc", 3}}},
      {"the same bare name in two folders", {{"a/x.mdf", "abc", 3}, {"b\\X.MDF", "def", 3}}},
      {"4 GiB declared on 10 bytes", {{"big.mdf", "0123456789", 0xFFFFFFFFUL}}},
      {"fewer bytes declared", {{"small.mdf", "0123456789", 4}}},
      {"the same name twice", {{"Q80_a.mdf", "abc", 3}, {"q80_A.MDF", "def", 3}}},
      {"a good member before a bad one", {{"good.mdf", "abc", 3}, {"../bad.mdf", "def", 3}}},
      {"a NUL at the end", {{std::string("x.mdf\0", 6), "abc", 3}}},
      {"a NUL inside", {{std::string("x\0.mdf", 6), "abc", 3}}},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> arc;
    for (const Member& m : c.members) {
      const auto one = tests::levelZeroMember(m.name, m.data, m.declared);
      arc.insert(arc.end(), one.begin(), one.end());
    }
    // A zero byte where the next header would start ends the archive.
    arc.push_back(0);
    const fs::path file = dir.path() / "hostile.lzh";
    write(file, arc);
    // The target lies two levels down, so a name that climbs one level lands in "work", where it
    // can be seen and is cleared before the next case.
    const fs::path work = dir.path() / "work" / "inner";
    fs::remove_all(dir.path() / "work");
    fs::create_directories(work);
    EXPECT_THROW(lhaExtractFlat(file, work), LhaError) << c.why;
    // The archive test makes the same checks, the sizes and check sums included.
    EXPECT_FALSE(lhaValid(file) && [&] {
      // Runs only if lhaValid accepts the file. Either of the two may refuse it, and the case
      // fails only when both let it through.
      try {
        lhaCheckFlat(file);
        return true;
      } catch (const LhaError&) {
        return false;
      }
    }()) << c.why;
    EXPECT_TRUE(fs::is_empty(work)) << c.why;
    // Only "inner" may be in the folder above the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "work"), fs::directory_iterator()), 1) << c.why;
    EXPECT_FALSE(fs::exists(dir.path() / "x.mdf")) << c.why;
    EXPECT_FALSE(fs::exists(dir.path() / "x")) << c.why;
  }
  // Nor does the extraction into folders take a name with a NUL, which the file system would
  // cut short to another name.
  for (const std::string& name : {std::string("x.mdf\0", 6), std::string("sub/x\0.mdf", 10)}) {
    // The lengths are given with the literals because a plain C string would end at the NUL:
    // "sub/x", the NUL and ".mdf" make 5 + 1 + 4 = 10.
    std::vector<unsigned char> arc = tests::levelZeroMember(name, "abc", 3);
    arc.push_back(0);
    write(dir.path() / "nul.lzh", arc);
    fs::remove_all(out());
    EXPECT_THROW(lhaExtract(dir.path() / "nul.lzh", out()), LhaError);
    EXPECT_FALSE(fs::exists(out()) && !fs::is_empty(out()));
  }
  // The message shows the NUL, so the name is not cut short there and the archive's name and
  // the closing bracket stay.
  {
    std::vector<unsigned char> arc = tests::levelZeroMember(std::string("x.mdf\0", 6), "abc", 3);
    arc.push_back(0);
    write(dir.path() / "nul.lzh", arc);
    fs::remove_all(out());
    try {
      lhaExtract(dir.path() / "nul.lzh", out());
      // Without this line the test would pass when no exception comes, since the comparison stands
      // only in the catch block.
      ADD_FAILURE() << "no refusal";
    } catch (const LhaError& e) {
      // The text is compared as a C string, so a raw NUL in it would end the message right after
      // "x.mdf". The name must show the four characters \x00 instead.
      EXPECT_STREQ(e.what(), "圧縮ファイルに不正なファイル名があります (nul.lzh, 「x.mdf\\x00」)");
    }
  }

  // The same writer's harmless member is read, so the cases above fail for their own reason.
  std::vector<unsigned char> good = tests::levelZeroMember("fine.mdf", "abc", 3);
  good.push_back(0);
  write(dir.path() / "good.lzh", good);
  fs::create_directories(out());
  lhaExtractFlat(dir.path() / "good.lzh", out());
  EXPECT_EQ(bytes(out() / "fine.mdf"), (std::vector<unsigned char>{'a', 'b', 'c'}));
  // A folder that is not empty is no place to extract into.
  EXPECT_THROW(lhaExtractFlat(dir.path() / "good.lzh", out()), LhaError);
}

// A flat extraction drops the members' stored folders: each file comes out under its bare name,
// a folder member makes nothing.
TEST_F(LhaTest, AFlatExtractionDropsTheStoredFolders) {
  const struct {
    const char* stored;
    const char* bare;
  } cases[] = {{"TEMP2\\Q80_X.CSV", "Q80_X.CSV"}, {"sub/x.mdf", "x.mdf"}, {"a/b\\c.ldf", "c.ldf"}, {"plain.001", "plain.001"}};
  std::vector<unsigned char> arc;
  for (const auto& c : cases) {
    // The contents are the bare name itself, so a file that comes out under another member's name
    // is noticed.
    const auto one = tests::levelZeroMember(c.stored, c.bare, static_cast<unsigned long>(std::string(c.bare).size()));
    arc.insert(arc.end(), one.begin(), one.end());
  }
  arc.push_back(0);
  write(dir.path() / "stored.lzh", arc);
  fs::create_directories(out());
  // Throws on refusal, which would fail the test here, so the check has to agree with the
  // extraction that follows.
  lhaCheckFlat(dir.path() / "stored.lzh");
  lhaExtractFlat(dir.path() / "stored.lzh", out());
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(out())) {
    EXPECT_TRUE(e.is_regular_file()) << e.path();
    ++files;
  }
  // As many files as members: none was lost and none was written over another.
  EXPECT_EQ(files, std::size(cases));
  for (const auto& c : cases) {
    const std::string bare = c.bare;
    EXPECT_EQ(bytes(out() / bare), std::vector<unsigned char>(bare.begin(), bare.end())) << c.stored;
  }
  // A folder written with its files: the files come out bare, the folder is not made.
  write(dir.path() / "set" / "sub" / "a.dav", {'d'});
  // The file is stored below set/sub, so the two folder levels have to be dropped together.
  lhaCompress(dir.path() / "set", dir.path() / "set.lzh");
  fs::remove_all(out());
  fs::create_directories(out());
  lhaExtractFlat(dir.path() / "set.lzh", out());
  EXPECT_EQ(bytes(out() / "a.dav"), std::vector<unsigned char>{'d'});
  EXPECT_FALSE(fs::exists(out() / "set"));
  EXPECT_FALSE(fs::exists(out() / "sub"));
}

namespace chrono = std::chrono;

chrono::sys_seconds utc(int y, unsigned m, unsigned d, int h, int mi, int s) {
  return chrono::sys_days{chrono::year{y} / m / d} + chrono::hours(h) + chrono::minutes(mi) + chrono::seconds(s);
}
// A time as seconds and nanoseconds of universal time since 1970, readable in a failure.
std::string stamp(chrono::sys_time<chrono::nanoseconds> t) {
  // Rounding down keeps the rest between 0 and 999999999 even for times before 1970. The rest is
  // printed as a plain count without leading zeros: one nanosecond past second 10 reads "10.1".
  const auto s = chrono::floor<chrono::seconds>(t);
  return std::to_string(s.time_since_epoch().count()) + "." + std::to_string((t - s).count());
}
// The file clock may count from another epoch than the system clock, so the time is converted
// before it is printed or compared.
std::string writtenAt(const fs::path& f) {
  return stamp(chrono::time_point_cast<chrono::nanoseconds>(chrono::file_clock::to_sys(fs::last_write_time(f))));
}
void setWrittenAt(const fs::path& f, chrono::sys_time<chrono::nanoseconds> t) {
  fs::last_write_time(f, chrono::file_clock::from_sys(t));
}

// Every extracted file gets its member's stored time back, as every LHA extractor gives it, in
// either extraction: for a member we wrote, the time of the file it was made from to the second
// (a level-2 header holds it as seconds of universal time, whatever the local time zone); for a
// level-0 member of an older writer, its local clock time read in the local time zone.
TEST_F(LhaTest, EveryExtractedFileGetsItsMembersStoredTime) {
  using chrono::milliseconds;
  // A POSIX zone rule, in which a minus sign means east of Greenwich: one hour ahead of universal
  // time, and two from the last Sunday of March to the last Sunday of October.
  const char* const europe = "CET-1CEST,M3.5.0,M10.5.0/3";
  const struct {
    const char* what;
    const char* zone;
    chrono::sys_time<chrono::nanoseconds> written;
  } cases[] = {
      {"a save in Japan, part of a second past", "JST-9", utc(2027, 1, 3, 8, 5, 33) + milliseconds(750)},
      {"on the second", "JST-9", utc(2024, 2, 29, 15, 0, 0)},
      {"summer time", europe, utc(2021, 7, 15, 12, 0, 0) + chrono::nanoseconds(1)},
      {"winter", europe, utc(1999, 12, 31, 23, 59, 59) + milliseconds(999)},
      {"universal time", "UTC0", utc(2030, 6, 1, 0, 0, 1)},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the archive is made, so writing and reading both run in this zone and a local
    // time slipping into the header would show.
    const tests::LocalTimeZone zone(c.zone);
    const fs::path src = dir.path() / ("src" + std::to_string(++n));
    write(src / "Q80_控え.mdf", {'m'});
    write(src / "sub" / "図.dav", {'d'});
    // The times are set after both files are written, since writing sets them anew.
    setWrittenAt(src / "Q80_控え.mdf", c.written);
    // 49 hours earlier, so the two members differ in day and hour and one cannot pass with the
    // other's time.
    setWrittenAt(src / "sub" / "図.dav", c.written - chrono::hours(49));
    const fs::path arc = dir.path() / ("t" + std::to_string(n) + ".lzh");
    lhaCreate(arc, {{src / "Q80_控え.mdf", "Q80_控え.mdf"}, {src / "sub" / "図.dav", "sub/図.dav"}});
    const fs::path flat = dir.path() / ("flat" + std::to_string(n));
    fs::create_directories(flat);
    lhaExtractFlat(arc, flat);
    const fs::path tree = dir.path() / ("tree" + std::to_string(n));
    lhaExtract(arc, tree);
    // The fraction is dropped, not rounded: 23:59:59.999 on the last day of 1999 stays in that
    // year, where rounding would move it to 2000.
    const auto stored = chrono::floor<chrono::seconds>(c.written);
    for (const fs::path& f : {flat / "Q80_控え.mdf", tree / "Q80_控え.mdf"}) EXPECT_EQ(writtenAt(f), stamp(stored)) << f;
    for (const fs::path& f : {flat / "図.dav", tree / "sub" / "図.dav"}) EXPECT_EQ(writtenAt(f), stamp(stored - chrono::hours(49))) << f;
  }
  // Older writers' level-0 members: 2027/01/03 17:05:32 and 2021/07/15 12:00:00 on the clock.
  const struct {
    const char* zone;
    // Packed as DOS does: years since 1980 from bit 25, month from 21, day from 16, hour from 11,
    // minute from 5, and the seconds halved in the lowest five bits, so 16 means 32 seconds. In
    // Japan 17:05:32 is 08:05:32 universal time, and 12:00 in the European summer is 10:00.
    unsigned long dosTime;
    chrono::sys_seconds read;
  } older[] = {
      {"JST-9", ((2027UL - 1980) << 25) | (1UL << 21) | (3UL << 16) | (17UL << 11) | (5UL << 5) | 16, utc(2027, 1, 3, 8, 5, 32)},
      {europe, ((2021UL - 1980) << 25) | (7UL << 21) | (15UL << 16) | (12UL << 11), utc(2021, 7, 15, 10, 0, 0)},
  };
  for (const auto& o : older) {
    SCOPED_TRACE(o.zone);
    const tests::LocalTimeZone zone(o.zone);
    auto arc = tests::levelZeroMember("old.mdf", "abc", 3, o.dosTime);
    arc.push_back(0);
    write(dir.path() / "old.lzh", arc);
    const fs::path flat = dir.path() / "old";
    // Both rounds use the same folder, and the flat extraction refuses one that still holds the
    // first round's file.
    fs::remove_all(flat);
    fs::create_directories(flat);
    lhaExtractFlat(dir.path() / "old.lzh", flat);
    EXPECT_EQ(writtenAt(flat / "old.mdf"), stamp(o.read));
  }
}

// Adding to an archive keeps what it holds: several adds fill one archive, a member of the same
// name is replaced, and a missing archive is made.
TEST_F(LhaTest, AnAddKeepsTheMembersThereAndReplacesOneOfTheSameName) {
  write(dir.path() / "in" / "X.mdf", {'m', 'd', 'f'});
  write(dir.path() / "in" / "X.ldf", std::vector<unsigned char>(5000, 'l'));
  const fs::path arc = dir.path() / "X.lzh";
  // There is no archive yet, so this call makes it and the next one adds to it.
  lhaAdd(dir.path() / "in" / "X.mdf", arc);
  lhaAdd(dir.path() / "in" / "X.ldf", arc);
  EXPECT_EQ(lhaMembers(arc), (std::vector<std::string>{"X.mdf", "X.ldf"}));
  write(dir.path() / "in" / "x.MDF", {'n', 'e', 'w'});
  lhaAdd(dir.path() / "in" / "x.MDF", arc);
  // Names are matched without regard to case, so x.MDF takes the place of X.mdf. The old member is
  // dropped and the new one goes to the end, under its own spelling.
  EXPECT_EQ(lhaMembers(arc), (std::vector<std::string>{"X.ldf", "x.MDF"}));
  EXPECT_TRUE(lhaValid(arc));
  fs::create_directories(out());
  lhaExtractFlat(arc, out());
  EXPECT_EQ(bytes(out() / "x.MDF"), (std::vector<unsigned char>{'n', 'e', 'w'}));
  EXPECT_EQ(bytes(out() / "X.ldf"), std::vector<unsigned char>(5000, 'l'));
}

TEST(LhaCrc, KnownValue) {
  const std::string s = "123456789";
  // 0xBB3D is the usual check value for these nine digits with the CRC-16 that LHA uses, which
  // starts from zero.
  EXPECT_EQ(lhaCrc16(reinterpret_cast<const unsigned char*>(s.data()), s.size()), 0xBB3D);
}

// Eight bytes a step give what one byte a step gives, whatever the pieces and the tail.
TEST(LhaCrc, AnyPiecesGiveTheBytewiseValue) {
  std::vector<unsigned char> data(1000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 131 + i / 7);
  // The sizes lie around the step of eight: nothing, less than one step, exactly one, one byte
  // more, and 23 = 2 × 8 + 7 with the longest tail.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}, std::size_t{23},
                                 std::size_t{1000}}) {
    unsigned short bytewise = 0;
    // The third argument carries the check sum so far, so single bytes can be chained. For size 0
    // the loop does not run and the start value 0 is expected.
    for (std::size_t i = 0; i < size; ++i) bytewise = lhaCrc16(data.data() + i, 1, bytewise);
    EXPECT_EQ(lhaCrc16(data.data(), size), bytewise) << size;
    const std::size_t cut = size / 3;
    // The sum of the first part starts the second. Size 23 splits into 7 and 16 bytes, and size 1
    // into 0 and 1, so an empty first part must leave the start value unchanged.
    EXPECT_EQ(lhaCrc16(data.data() + cut, size - cut, lhaCrc16(data.data(), cut)), bytewise) << size;
  }
}

std::string cp932Bytes(const char* utf8Name) { return text::utf8ToCp932(utf8Name); }

}  // namespace
}  // namespace platform::archive
