// A sheet's finished rows wait in a work file in the system's temporary folder, a folder other
// users write to: a link planted there at a name the moment a file is opened by it leads the rows
// nowhere, the file behind it stays as it was, and the rows save as they would have.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/office/book.h"
#include "tests/support/temp_dir.h"
#include "tests/support/temporary_folder.h"

namespace {

// Called with each name a file is opened by through the standard streams, before it is opened.
std::function<void(const char*)> beforeOpen;

}  // namespace

// The standard streams open their files through the C library's fopen64, wrapped here: a name a
// writer picks at random cannot be planted before it is picked, so the test plants its link when
// the open is asked, the moment before the file is opened.
extern "C" FILE* fopen64(const char* __restrict name, const char* __restrict mode) {
  using Open = FILE* (*)(const char*, const char*);
  static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "fopen64"));
  if (beforeOpen) beforeOpen(name);
  return real(name, mode);
}

namespace platform::office {
namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The same sheet laid down and saved with its first rows finished, a link planted at every name
// a file is opened by in the temporary folder meanwhile (a user's file behind it).
TEST(Book, FinishedRowsNeverWriteThroughALinkInTheTemporaryFolder) {
  const ::tests::TempDir temp;
  const fs::path shared = temp / "tmp";
  fs::create_directory(shared);
  const ::tests::TemporaryFolderAt at(shared);
  const fs::path victim = temp / "victim.txt";
  std::ofstream(victim) << "mine";
  int opened = 0;
  beforeOpen = [&](const char* name) {
    if (fs::path(name).parent_path() != shared) return;
    ++opened;
    std::error_code ec;
    fs::create_symlink(victim, name, ec);
  };
  // The wrapper sees the streams' opens in this build (else the test would prove nothing).
  std::ofstream(shared / "probe") << "x";
  ASSERT_EQ(opened, 1) << "the streams' opens are not seen";
  fs::remove(shared / "probe");
  std::ofstream(victim, std::ios::trunc) << "mine";

  auto book = Book::create();
  Sheet& s = book->addSheet("表");
  for (int r = 1; r <= 40; ++r) s.setText(r, 1, "行" + std::to_string(r));
  s.finishRows(20);
  s.setText(41, 1, "後");
  s.finishRows(30);
  book->save(temp / "out.xlsx");
  beforeOpen = nullptr;

  EXPECT_EQ(textOf(victim), "mine") << "the rows went through the link";
  EXPECT_TRUE(fs::is_empty(shared)) << "no name of the work file is left";
  auto back = Book::open(temp / "out.xlsx");
  for (int r : {1, 20, 21, 30, 40}) EXPECT_EQ(back->sheet("表").value(r, 1), "行" + std::to_string(r)) << r;
  EXPECT_EQ(back->sheet("表").value(41, 1), "後");
}

}  // namespace
}  // namespace platform::office
