// The generated template's mark: a template of an older build that nobody changed is written
// anew (beside, then renamed), anything a user made or changed is left byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "estimator/output/excel/report_template.h"
#include "platform/office/book.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xlsx_readback.h"

namespace xl = platform::office;

namespace {

namespace excel = estimator::output::excel;
namespace fs = std::filesystem;

#define READ_BACK(var, file)                                                               \
  const auto var = ::tests::readXlsx(file);                                                \
  if (!var.available) GTEST_SKIP() << "python3-openpyxl is not installed (scripts/setup.sh)"; \
  ASSERT_TRUE(var.failure.empty()) << var.failure

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A template as an older generator wrote it: one plain sheet, marked with the version.
void writeMarked(const fs::path& file, int version) {
  auto b = xl::Book::create();
  b->addSheet("部位別集計表").setText(2, 1, "古い");
  b->addSheet("Dummy");
  b->save(file);
  b->setDefinedName(excel::kTemplateMark,
                    "\"" + std::to_string(version) + " " + xl::partsDigest(file, "xl/workbook.xml") + "\"");
  b->save(file);
}

// Saved again by a program that keeps the book's names: the mark stays, a part changes.
void restyle(const fs::path& file) {
  auto b = xl::Book::open(file);
  b->sheet(b->sheetNames().front()).setFontSize(xl::Range::parse("A1"), 20);
  b->save(file);
}

struct Case {
  const char* name;
  std::function<void(const fs::path&)> make;
  bool replaced;
};

class TemplateMark : public ::testing::TestWithParam<Case> {};

TEST_P(TemplateMark, OnlyAnUnchangedOlderTemplateIsReplaced) {
  const ::tests::TempDir dir;
  const fs::path target = dir / excel::kTemplateFileName;
  GetParam().make(target);
  const std::string before = slurp(target);
  EXPECT_EQ(excel::ensureTemplate(dir.path()), target);
  if (!GetParam().replaced) {
    EXPECT_EQ(slurp(target), before);
    return;
  }
  EXPECT_EQ(excel::templateState(target), excel::TemplateState::Current);
  EXPECT_EQ(xl::Book::open(target)->sheetNames().size(), excel::templateSheets().size());
  int leftovers = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) leftovers += e.path().filename().string()[0] == '.';
  EXPECT_EQ(leftovers, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateMark,
    ::testing::Values(Case{"Older", [](const fs::path& f) { writeMarked(f, excel::kTemplateVersion - 1); }, true},
                      Case{"OlderRestyled",
                           [](const fs::path& f) {
                             writeMarked(f, excel::kTemplateVersion - 1);
                             restyle(f);
                           },
                           false},
                      Case{"Current",
                           [](const fs::path& f) {
                             fs::rename(excel::writeTemplateBeside(f), f);
                           },
                           false},
                      Case{"CurrentRestyled",
                           [](const fs::path& f) {
                             fs::rename(excel::writeTemplateBeside(f), f);
                             restyle(f);
                           },
                           false},
                      Case{"Newer", [](const fs::path& f) { writeMarked(f, excel::kTemplateVersion + 1); }, false},
                      Case{"NoMark",
                           [](const fs::path& f) {
                             auto b = xl::Book::create();
                             b->addSheet("部位別集計表");
                             b->save(f);
                           },
                           false},
                      Case{"MarkRetyped",
                           [](const fs::path& f) {
                             writeMarked(f, excel::kTemplateVersion - 1);
                             auto b = xl::Book::open(f);
                             b->setDefinedName(excel::kTemplateMark, "\"0 mine\"");
                             b->save(f);
                           },
                           false},
                      Case{"NotAPackage", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "user's own"; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Template, AGeneratedOneIsMarkedCurrentAndReadsBack) {
  const ::tests::TempDir dir;
  const fs::path target = excel::ensureTemplate(dir.path());
  EXPECT_EQ(excel::templateState(target), excel::TemplateState::Current);
  const std::string mark = xl::Book::open(target)->definedName(excel::kTemplateMark);
  EXPECT_EQ(mark.substr(0, 3), "\"" + std::to_string(excel::kTemplateVersion) + " ");
  // The description's digest: when this fails the template's description changed, so raise
  // kTemplateVersion (templates of this build are then replaced) and set the new digest here.
  EXPECT_EQ(mark.substr(3), "ba182151ccc1d393\"");
  READ_BACK(r, target);
  EXPECT_EQ(r.sheets.size(), excel::templateSheets().size());
}

// Writing the template killed at each of its writes: the next export's template leaves the data
// folder holding the template alone, never a hidden piece, and never a partial template.
TEST(ReportTemplate, AKilledWriteLeavesNothingTheNextOneDoesNotSweep) {
  // The template is saved twice: the last sheet of the second save is pass 2n of its sheets.
  const std::string lastSheet = "book.save.sheet#" + std::to_string(2 * excel::buildTemplate()->sheetNames().size());
  for (const std::string& point : {std::string("book.save.parts"), std::string("book.save.sheet#3"), std::string("book.save.packed"),
                                   std::string("excel.template.saved"), lastSheet, std::string("excel.template.marked")}) {
    SCOPED_TRACE(point);
    const tests::TempDir dir;
    ASSERT_EQ(tests::runKilledAt(point, [&] { excel::ensureTemplate(dir.path()); }), tests::ChildEnd::Killed);
    const fs::path t = excel::ensureTemplate(dir.path());
    EXPECT_EQ(excel::templateState(t), excel::TemplateState::Current);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{t.filename().string()});
  }
}

}  // namespace
