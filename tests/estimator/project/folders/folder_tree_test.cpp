// The folder tree built from the disk, node paths, and the names the folder commands choose or
// refuse.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/project_folders.h"
#include "tests/support/temp_dir.h"

namespace estimator::project {
namespace {

namespace fs = std::filesystem;

// Every test gets a fresh temporary folder. The member data is initialized from dir, so dir must
// stay declared before it; DATA itself exists on disk only once mk has made something in it.
class FolderTreeTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  fs::path data = dir / "DATA";
  // Missing parents are made too, so mk("a/x") also makes a. A rel starting with "../" lands
  // beside DATA instead of in it.
  void mk(const std::string& rel) { fs::create_directories(data / rel); }
};

TEST_F(FolderTreeTest, FixedNodesThenFoldersDepthFirstInNameOrder) {
  // The folders are made out of name order, so the expected order can't come from the order of
  // creation.
  mk("b");
  mk("a/x");
  mk("a/w");
  mk("c");
  const FolderTree t = FolderTree::read(data);
  // Three fixed nodes plus the five folders a, w, x, b and c.
  ASSERT_EQ(t.count(), 8);
  const std::vector<std::string> texts = {"DID8SVRC", "VIZ0", "DATA", "a", "w", "x", "b", "c"};
  // Nodes are numbered from 1 but the vector from 0, hence i - 1.
  for (int i = 1; i <= t.count(); ++i) EXPECT_EQ(t.text(i), texts[i - 1]) << i;
  EXPECT_EQ(t.parent(5), 4);
  EXPECT_EQ(t.parent(7), kDataNode);
  // Only direct children count: w and x take numbers 5 and 6 below a, so DATA's children jump from
  // 4 to 7.
  EXPECT_EQ(t.children(kDataNode), (std::vector<int>{4, 7, 8}));
}

TEST_F(FolderTreeTest, NodePathsInBothFormsAndTheirLookup) {
  // One call makes two levels: 工区A becomes node 4 and 棟1 node 5.
  mk("工区A/棟1");
  const FolderTree t = FolderTree::read(data);
  EXPECT_EQ(t.path(kShareNode, 1), "DID8SVRC");
  // Form 0 ends the path with a backslash and form 1 leaves it off; the lookup by path below
  // matches form 0 alone.
  EXPECT_EQ(t.path(kEditionNode, 0), "DID8SVRC\\VIZ0\\");
  EXPECT_EQ(t.path(kDataNode, 0), "DID8SVRC\\VIZ0\\DATA\\");
  EXPECT_EQ(t.path(5, 0), "DID8SVRC\\VIZ0\\DATA\\工区A\\棟1\\");
  EXPECT_EQ(t.path(5, 1), "DID8SVRC\\VIZ0\\DATA\\工区A\\棟1");
  EXPECT_EQ(t.parentPath(5, 0), "DID8SVRC\\VIZ0\\DATA\\工区A\\");
  EXPECT_EQ(t.find("DID8SVRC\\VIZ0\\DATA\\工区A\\棟1\\"), 5);
  EXPECT_EQ(t.find("DID8SVRC\\VIZ0\\DATA\\工区A\\棟1"), -1);  // form 0 only
  EXPECT_EQ(t.find("DID8SVRC\\VIZ0\\DATA\\なし\\"), -1);
  // A number beyond the last node gives an empty path instead of an error.
  EXPECT_EQ(t.path(99, 0), "");
}

TEST_F(FolderTreeTest, NamesWithAThreeLetterExtensionFilesAndLinksAreNotShown) {
  mk("old.bak");  // a folder, but named like a file
  mk("abc");      // too short to have an extension
  // Has a dot, but only one character after it, so it doesn't count as an extension and the folder
  // is shown.
  mk("v1.2");
  std::ofstream(data / "Q80_A.mdf") << "x";
  // The name "link" has no extension and its target is a folder that is shown, so only its being a
  // link can keep it out.
  fs::create_directory_symlink(data / "abc", data / "link");
  const FolderTree t = FolderTree::read(data);
  std::vector<std::string> below;
  for (int c : t.children(kDataNode)) below.push_back(t.text(c));
  EXPECT_EQ(below, (std::vector<std::string>{"abc", "v1.2"}));
}

TEST_F(FolderTreeTest, RootAndSystemNodes) {
  mk("a");
  const FolderTree t = FolderTree::read(data);
  EXPECT_TRUE(t.isRoot(kShareNode));
  EXPECT_TRUE(t.isRoot(kEditionNode));
  EXPECT_FALSE(t.isRoot(kDataNode));
  EXPECT_TRUE(t.isSystem(kDataNode));
  // Node 4 is "a", the first node that comes from the disk.
  EXPECT_FALSE(t.isSystem(4));
}

TEST_F(FolderTreeTest, NewFolderNameTakesTheFirstFreeNumberUpToFifty) {
  // The search runs in the parent of DATA, which is why the folders below are made with "../".
  EXPECT_EQ(newFolderName(dir.path()), "新しいフォルダ");
  mk("../新しいフォルダ");
  EXPECT_EQ(newFolderName(dir.path()), "新しいフォルダ(1)");
  // With the plain name and 1 to 49 taken, 50 is the last number left to try.
  for (int n = 1; n <= 49; ++n) mk("../新しいフォルダ(" + std::to_string(n) + ")");
  EXPECT_EQ(newFolderName(dir.path()), "新しいフォルダ(50)");
  mk("../新しいフォルダ(50)");
  // Once 50 is taken too there is no name to offer, so a caller must handle the empty optional.
  EXPECT_EQ(newFolderName(dir.path()), std::nullopt);
}

struct NameCase {
  const char* name;
  FolderNameProblem problem;
};
class FolderNameTest : public ::testing::TestWithParam<NameCase> {};
TEST_P(FolderNameTest, RefusesTheCharactersAndSpacesOfAFolderName) {
  EXPECT_EQ(folderNameProblem(GetParam().name), GetParam().problem);
}
std::string nameOf(const ::testing::TestParamInfo<NameCase>& info) { return "case" + std::to_string(info.index); }
// The underscore is refused along with the path and wildcard characters, while a dot is allowed.
// The full-width space is reported as Space, just like the ASCII one.
INSTANTIATE_TEST_SUITE_P(Names, FolderNameTest,
                         ::testing::Values(NameCase{"工区A", FolderNameProblem::None},
                                           NameCase{"a_b", FolderNameProblem::Character},
                                           NameCase{"a\\b", FolderNameProblem::Character},
                                           NameCase{"a/b", FolderNameProblem::Character},
                                           NameCase{"a:b", FolderNameProblem::Character},
                                           NameCase{"a;b", FolderNameProblem::Character},
                                           NameCase{"a,b", FolderNameProblem::Character},
                                           NameCase{"a*b", FolderNameProblem::Character},
                                           NameCase{"a?b", FolderNameProblem::Character},
                                           NameCase{"a\"b", FolderNameProblem::Character},
                                           NameCase{"a<b", FolderNameProblem::Character},
                                           NameCase{"a>b", FolderNameProblem::Character},
                                           NameCase{"a|b", FolderNameProblem::Character},
                                           NameCase{"a b", FolderNameProblem::Space},
                                           NameCase{"a　b", FolderNameProblem::Space},
                                           NameCase{"a.b", FolderNameProblem::None}),
                         nameOf);

}  // namespace
}  // namespace estimator::project
