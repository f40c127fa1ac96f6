/*
 * Checks the tests an export makes before it writes: the storey table, the position of storey
 * names, wall marks used twice, the storeys of the previous export and the editor program. Most of
 * them work on storey rows built in memory by S() and roof(); the wall check needs a project, and
 * the last two need real files in a temporary folder. Findings come back as message texts, so an
 * empty result means that nothing was found.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "estimator/plan_link/export/export_checks.h"
#include "estimator/plan_link/export/floor_tables.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/temp_dir.h"

namespace estimator::plan_link::plan_export {
namespace {

using shell::lookups::StoreyColumn;
using shell::lookups::StoreyRow;

// Sets every column to empty text, then the vertical storey, horizontal storey and height, which
// are the first three. Further columns are given by name in the last argument.
StoreyRow S(const char* v, const char* h, const char* height, std::initializer_list<std::pair<StoreyColumn, const char*>> more = {}) {
  StoreyRow r;
  for (auto& x : r.values) x = "";
  r.values[0] = v;
  r.values[1] = h;
  r.values[2] = height;
  for (const auto& [c, t] : more) r.values[static_cast<std::size_t>(c)] = t;
  return r;
}

StoreyRow roof() { return S("  ", "R ", "     ", {{StoreyColumn::ConcreteHorizontal, "A"}}); }

struct StoreyCase {
  const char* name;
  std::vector<StoreyRow> rows;
  std::vector<std::string> messages;
};

void PrintTo(const StoreyCase& c, std::ostream* os) { *os << c.name; }

class StoreyTable : public testing::TestWithParam<StoreyCase> {};

TEST_P(StoreyTable, Messages) { EXPECT_EQ(KaiKijun_Check(GetParam().rows), GetParam().messages); }

const char* kOrder = "垂直階入力エラー [下の階から順番に階を入力]";

// Messages are compared in order and with their repeats: NoVertical expects the same text twice
// for its one row without a vertical storey. Basements go from the deepest up, so F, B2, B1, 1
// passes and F, B1, B2 does not. A height may start with zeros, as in '0300', but '0000' and a
// blank between digits are refused.
INSTANTIATE_TEST_SUITE_P(
    Check, StoreyTable,
    testing::Values(
        StoreyCase{"Fit", {S("F ", "  ", " 1500"), S(" 1", "  ", " 3500"), S(" 2", "  ", " 3500"), roof()}, {}},
        StoreyCase{"Empty", {}, {"階基準データなし"}},
        StoreyCase{"FirstNotF", {S(" 1", "  ", " 3500"), S(" 2", "  ", " 3500"), roof()}, {"垂直階エラー [最下階の垂直階は必ず 'F ']"}},
        StoreyCase{"BasementsDown", {S("F ", "  ", " 1500"), S("B1", "  ", " 3500"), S("B2", "  ", " 3500"), roof()}, {kOrder}},
        StoreyCase{"BasementsUp", {S("F ", "  ", " 1500"), S("B2", "  ", " 3500"), S("B1", "  ", " 3500"), S(" 1", "  ", " 3500"), roof()}, {}},
        StoreyCase{"LeadingZero", {S("F ", "  ", "0300"), roof()}, {}},
        StoreyCase{"Zeros", {S("F ", "  ", "0000"), roof()}, {"階高入力エラー [0以外の数字を右詰めで入力]"}},
        StoreyCase{"GapInHeight", {S("F ", "  ", "3 00"), roof()}, {"階高入力エラー [0以外の数字を右詰めで入力]"}},
        StoreyCase{"LastWithHeight", {S("F ", "  ", " 1500"), S("  ", "R ", " 3000")}, {"垂直階なし [垂直階を入力]", "最終行エラー [最終階は水平階とｺﾝｸﾘｰﾄ強度のみ入力]"}},
        StoreyCase{"NoVertical",
                   {S("F ", "  ", " 1500"), S("  ", "  ", "", {{StoreyColumn::Area, "10"}, {StoreyColumn::Columns, "2"}}), roof()},
                   {"垂直階なし [垂直階を入力]", "垂直階なし [垂直階を入力]"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions count from 1, so PR at 96 is the last of the 96 horizontal names, and 0 means not
// found. The two-character form matters: ' 1' is found and '1' is not. The last argument chooses
// the table, and a value for neither table gives 0.
TEST(FloorTables, Positions) {
  EXPECT_EQ(Kai_No(" 1", kVertical), 11);
  EXPECT_EQ(Kai_No("1", kVertical), 0);
  EXPECT_EQ(Kai_No("R ", kVertical), 0);
  EXPECT_EQ(Kai_No("R ", kHorizontal), 91);
  EXPECT_EQ(Kai_No("PR", kHorizontal), 96);
  EXPECT_EQ(Kai_No("F ", 2), 0);
  EXPECT_EQ(KaiTbl_V().size(), 95u);
  EXPECT_EQ(KaiTbl_H().size(), 96u);
}

// The ranges 1 to 3 and B1 to 1 meet on storey 1. This is reported when both walls are 200 thick,
// but not for 200 against 250. Each pass has its own project, so the rows of the two cases do not
// mix.
TEST(WallClash, SameMarkAndThicknessOverlapping) {
  for (const char* thick : {" 200", " 250"}) {
    tests::ExportProject p;
    p.storey(1, "F ", "  ", " 1500");
    p.storey(2, "B1", "  ", " 3500");
    p.storey(3, " 1", "  ", " 3500");
    p.storey(4, " 2", "  ", " 3500");
    p.storey(5, " 3", "  ", " 3500");
    p.storey(6, "  ", "R ", "     ");
    p.row("壁リスト", {{"記号", "W1"}, {"階１", " 1"}, {"階２", " 3"}, {"厚", " 200"}});
    p.row("地下壁リスト", {{"記号", "W1"}, {"階１", "B1"}, {"階２", " 1"}, {"厚", thick}});
    const auto rows = shell::lookups::readStoreys(p.conn(), {shell::lookups::StoreyOrder::Key, true});
    const auto lines = Kabe_Check(p.conn(), rows);
    if (std::string(thick) == " 200") {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("　記号： W1"), std::string::npos);
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST(Composition, MoreStoreysNow) {
  tests::TempDir set;
  std::vector<StoreyRow> before{S("F ", "  ", " 1500"), S(" 1", "  ", " 3500"), S(" 2", "  ", " 3500"), roof()};
  EXPECT_EQ(Kai_Compare(set.path(), before).result, 0);  // no earlier export
  {
    std::ofstream f(set.path() / "階情報.csv");
    f << "F\tF\t1500\r\n1\t2\t3500\r\n2\tR\t3500\r\n";
  }
  EXPECT_EQ(Kai_Compare(set.path(), before).result, 0);
  auto now = before;
  // The new storey goes in before the last row, because the roof has to stay last.
  now.insert(now.end() - 1, S(" 3", "  ", " 3500"));
  const auto c = Kai_Compare(set.path(), now);
  EXPECT_EQ(c.result, 1);
  // The left column is the previous export and the right one the current table. Storey 3 has no
  // earlier partner, so eight blanks fill the left side of its line.
  EXPECT_EQ(c.text, "前回の階構成 ／ 現在の階構成\rF      F \r 1      1\r 2      2\r" + std::string(8, ' ') + "3");
  std::vector<StoreyRow> renamed{S("F ", "  ", " 1500"), S(" 1", "  ", " 3500"), S(" 2", "  ", " 3500"), S("  ", "PR", "")};
  // The number of storeys is the same here, but the top is PR instead of R, which gives 3 rather
  // than 1.
  EXPECT_EQ(Kai_Compare(set.path(), renamed).result, 3);
}

// A storey file of the set that cannot be read is said with what is in the way, in the user's
// words, and nothing is compared.
TEST(Composition, AStoreyFileThatCannotBeReadIsSaidWithItsCause) {
  tests::TempDir set;
  std::filesystem::create_directories(set.path() / "階情報.csv");
  const std::vector<StoreyRow> rows{S("F ", "  ", " 1500"), S(" 1", "  ", " 3500"), roof()};
  try {
    (void)Kai_Compare(set.path(), rows);
    // Without this line the test would pass if nothing were thrown.
    ADD_FAILURE() << "a folder at the storey file's name was compared";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "「階情報.csv」はフォルダです。");
  }
}

TEST(EditorProgram, MustExistAndRun) {
  tests::TempDir d;
  const auto exe = d.path() / "dozedod";
  EXPECT_EQ(OcxVer_Check(exe), kEditorMissingText);
  { std::ofstream(exe) << "#!/bin/sh\n"; }
  // The file exists now but has no execute permission, and that gives the same text as a missing
  // file.
  EXPECT_EQ(OcxVer_Check(exe), kEditorMissingText);
  std::filesystem::permissions(exe, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  EXPECT_EQ(OcxVer_Check(exe), "");
}

}  // namespace
}  // namespace estimator::plan_link::plan_export
