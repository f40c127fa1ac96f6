// LHA archives: our writer read back through libarchive, damaged archives, unsafe member names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "platform/archive/lha.h"
#include "tests/support/temp_dir.h"

namespace platform::archive {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> bytes(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void write(const fs::path& f, const std::vector<unsigned char>& data) {
  fs::create_directories(f.parent_path());
  std::ofstream out(f, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}
fs::path u8(const char* s) { return fs::path(reinterpret_cast<const char8_t*>(s)); }

// Text-like data with repeats near and far, as a database file has.
std::vector<unsigned char> databaseLike(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<unsigned char> d;
  const std::string words[] = {"CREATE TABLE ", "物件概要", "INSERT INTO ", "柱リスト", "\0\0\0\0", "  10  20"};
  while (d.size() < size) {
    const int k = static_cast<int>(rng() % 10);
    if (k < 6) d.insert(d.end(), words[k].begin(), words[k].end());
    else if (k < 8) d.push_back(static_cast<unsigned char>(rng()));
    else if (d.size() > 300) {
      const std::size_t from = d.size() - 1 - rng() % std::min<std::size_t>(d.size() - 1, 9000);
      const std::size_t n = 3 + rng() % 300;
      for (std::size_t i = 0; i < n; ++i) d.push_back(d[from + i]);
    }
  }
  d.resize(size);
  return d;
}

class LhaTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  fs::path out() const { return dir.path() / "out"; }
};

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
    EXPECT_EQ(lhaMembers(arc), std::vector<std::string>{c.name});
    lhaExtract(arc, out());
    EXPECT_EQ(bytes(out() / c.name), c.data) << c.name;
  }
  // Packing pays where there is something to pack.
  EXPECT_LT(fs::file_size(dir.path() / "large.mdf.lzh"), 700000u * 3 / 4);
  EXPECT_LT(fs::file_size(dir.path() / "same.mdf.lzh"), 2000u);
}

TEST_F(LhaTest, AFolderWithJapaneseNamesAndItsFindableDatabase) {
  const fs::path set = dir.path() / u8("伏図データ");
  write(set / u8("平面.dav"), databaseLike(30000, 4));
  write(set / "sub" / u8("Q80_工事.MDF"), databaseLike(10000, 5));
  write(set / "sub" / "notes.txt", {'n'});
  fs::create_directories(set / "empty");
  const fs::path arc = dir.path() / "set.lzh";
  lhaCompress(set, arc);
  ASSERT_TRUE(lhaValid(arc));
  lhaExtract(arc, out());
  EXPECT_EQ(bytes(out() / u8("伏図データ") / u8("平面.dav")), bytes(set / u8("平面.dav")));
  EXPECT_EQ(bytes(out() / u8("伏図データ") / "sub" / u8("Q80_工事.MDF")), bytes(set / "sub" / u8("Q80_工事.MDF")));
  EXPECT_TRUE(fs::is_directory(out() / u8("伏図データ") / "empty"));
  EXPECT_EQ(lhaFindMdf(arc), "Q80_工事.MDF");

  const fs::path plain = dir.path() / "plain.txt";
  write(plain, {'a', 'b', 'c'});
  lhaCompress(plain, dir.path() / "plain.lzh");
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
  damaged[damaged.size() / 2] ^= 0x5A;
  write(dir.path() / "damaged.lzh", damaged);
  EXPECT_FALSE(lhaValid(dir.path() / "damaged.lzh"));
  EXPECT_THROW(lhaExtract(dir.path() / "damaged.lzh", out()), LhaError);
  EXPECT_FALSE(fs::exists(out() / "abc.mdf"));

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
  ASSERT_EQ(from.size(), to.size());
  auto at = std::search(a.begin(), a.end(), from.begin(), from.end());
  ASSERT_NE(at, a.end());
  std::copy(to.begin(), to.end(), at);
  const std::size_t headerSize = a[0] | (a[1] << 8);
  // The first extended header is the check sum (type 0 at offset 26).
  ASSERT_EQ(a[26], 0);
  a[27] = a[28] = 0;
  const unsigned short crc = lhaCrc16(a.data(), headerSize);
  a[27] = static_cast<unsigned char>(crc & 0xFF);
  a[28] = static_cast<unsigned char>(crc >> 8);
  write(arc, a);
}

TEST_F(LhaTest, MembersLeavingTheDestinationAreRefusedBeforeAnythingIsWritten) {
  for (const char* evil : {"../xyz", "/tmpxy", "a/../b"}) {
    const std::string harmless = std::string("q") + std::string(evil).substr(1);
    std::string plain = harmless;
    std::replace(plain.begin(), plain.end(), '/', '_');
    const fs::path src = dir.path() / "in" / plain;
    write(src, {'1', '2', '3'});
    const fs::path arc = dir.path() / "evil.lzh";
    lhaCompress(src, arc);
    renameMember(arc, plain, evil);
    ASSERT_EQ(lhaMembers(arc), std::vector<std::string>{evil});
    EXPECT_THROW(lhaExtract(arc, out()), LhaError) << evil;
    EXPECT_FALSE(fs::exists(dir.path() / "xyz"));
    EXPECT_FALSE(fs::exists(out()) && !fs::is_empty(out())) << evil;
  }
}

TEST(LhaCrc, KnownValue) {
  const std::string s = "123456789";
  EXPECT_EQ(lhaCrc16(reinterpret_cast<const unsigned char*>(s.data()), s.size()), 0xBB3D);
}

}  // namespace
}  // namespace platform::archive
