// `vudadi-batch archive`: the listing and the test of an archive, whole, cut short and damaged,
// with no login asked.
#include "estimator/app/batch/batch_archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "platform/archive/lha.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/support/lha_members.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace estimator::app::batch;
namespace fs = std::filesystem;

struct ArchiveRun {
  int code;
  std::string out, err;
};

// Runs the command in-process. The caller passes every word, including the leading "archive", and
// no --root or --user is added. The streams are new on each call, so the captured text belongs to
// that call alone.
ArchiveRun archive(const std::vector<std::string>& args) {
  std::istringstream in;  // nothing to read: no password is asked
  std::ostringstream out, err;
  BatchIo io{in, out, err, std::nullopt};
  const int code = runBatch(args, io, programSteps());
  return {code, out.str(), err.str()};
}

TEST(BatchArchive, ListsTestsAndNamesWhatIsWrong) {
  tests::TempDir dir;
  // The fixed seed makes the member's bytes the same on every run. Only offsets 0, 7, 14 … 19999
  // get a random letter; the rest stay 'a', so the data is compressible, in keeping with the -lh5-
  // method expected below.
  std::mt19937 rng(3);
  std::string data(20000, 'a');
  for (std::size_t i = 0; i < data.size(); i += 7) data[i] = static_cast<char>('a' + rng() % 26);
  // The temporary stream closes at the end of the statement, so the file is fully written before
  // lhaCreate reads it.
  std::ofstream(dir.path() / "x.mdf", std::ios::binary) << data;
  const fs::path whole = dir.path() / "Q80_x.lzh";
  platform::archive::lhaCreate(whole, {{dir.path() / "x.mdf", "Q80_工事.mdf"}});
  std::string bytes;
  {
    std::ifstream in(whole, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Dropping the last ten bytes leaves the front of the archive intact. The listing must then
  // print "incomplete" alone, with no line for the cut member.
  std::ofstream(dir.path() / "cut.lzh", std::ios::binary) << bytes.substr(0, bytes.size() - 10);
  std::string damaged = bytes;
  // XOR with a nonzero value is certain to change the byte, and the length stays the same. The
  // test must therefore report the check sum or size, not an archive cut short.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
  std::ofstream(dir.path() / "damaged.lzh", std::ios::binary) << damaged;

  // The packed size depends on the encoder, so it is read back from the archive; the name, the
  // size 20000 and the method are fixed text.
  const auto entry = platform::archive::lhaEntries(whole).entries.at(0);
  const struct {
    std::vector<std::string> args;
    int code;
    std::string out;
  } cases[] = {
      {{"archive", "list", whole.string()},
       0,
       "Q80_工事.mdf\t20000\t" + std::to_string(entry.packedSize) + "\t-lh5-\ncomplete\n"},
      {{"archive", "list", (dir.path() / "cut.lzh").string()}, kExitFailed, "incomplete\n"},
      {{"archive", "test", whole.string()}, 0, "ok\n"},
      {{"archive", "test", (dir.path() / "cut.lzh").string()}, kExitFailed, "damaged: the archive is cut short\n"},
      {{"archive", "test", (dir.path() / "damaged.lzh").string()},
       kExitFailed,
       "damaged: a member does not read with its check sum or size\n"},
      {{"archive", "test", (dir.path() / "missing.lzh").string()}, kExitFailed, ""},
      {{"archive", "pack", whole.string()}, kExitUsage, ""},
      {{"archive", "list"}, kExitUsage, ""},
  };
  for (const auto& c : cases) {
    const ArchiveRun r = archive(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[1] << " " << c.args.back();
    // An empty expected text means the output is not compared, not that it must be empty.
    if (!c.out.empty()) {
      EXPECT_EQ(r.out, c.out) << c.args.back();
    }
    if (c.code == kExitUsage) {
      EXPECT_NE(r.err.find("usage: vudadi-batch archive"), std::string::npos);
    }
  }
  // The missing file's message is held only to its prefix: rfind from position 0 can match nowhere
  // but at the start.
  EXPECT_EQ(archive({"archive", "test", (dir.path() / "missing.lzh").string()}).out.rfind("damaged: ", 0), 0u);
}

// An archive whose member would climb out of where the restore extracts (or that the restore
// refuses for its names otherwise) is no sound archive: the test makes the restore's own checks.
TEST(BatchArchive, TheTestRefusesWhatTheRestoreRefuses) {
  tests::TempDir dir;
  // The pair a/x.mdf and b/X.MDF must clash once folders are dropped and case is ignored. The last
  // case shows that a good first member does not excuse a bad later one.
  const struct {
    const char* why;
    std::vector<std::string> names;
  } cases[] = {
      {"climbs out", {"../x.mdf"}},          {"absolute", {"/etc/x.mdf"}},  {"drive", {"C:\\x.mdf"}},
      {"backslash climb", {"..\\x.mdf"}},    {"one bare name twice", {"a/x.mdf", "b/X.MDF"}}, {"twice", {"Q80_a.mdf", "q80_A.MDF"}},
      {"a good one first", {"good.mdf", "../bad.mdf"}},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> bytes;
    for (const std::string& n : c.names) {
      const auto member = tests::levelZeroMember(n, "abc", 3);
      bytes.insert(bytes.end(), member.begin(), member.end());
    }
    // A zero byte where the next header would start marks the end of an LHA archive.
    bytes.push_back(0);
    const fs::path file = dir.path() / "hostile.lzh";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  static_cast<std::streamsize>(bytes.size()));
    const ArchiveRun r = archive({"archive", "test", file.string()});
    EXPECT_EQ(r.code, kExitFailed) << c.why;
    EXPECT_EQ(r.out.rfind("damaged: ", 0), 0u) << c.why << r.out;
    // The prefix alone would also match a cut or corrupt archive; this text appears in neither of
    // those messages, so it ties the refusal to the names.
    EXPECT_NE(r.out.find("圧縮ファイルに"), std::string::npos) << c.why << r.out;
  }
}

}  // namespace
