// The manual of the screen in front: which file, and what a missing one or one that cannot be
// opened says.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

#include "estimator/shell/help/help_open.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace estimator::shell::help {
namespace {

std::filesystem::path utf8(const std::string& s) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

TEST(HelpOpen, ManualOfEachScreen) {
  struct {
    const char* form;
    const char* file;
  } cases[] = {
      {"Frm_G", "物件概要.pdf"},           {"Frm_G7_Sub222", "階基準.pdf"},      {"Frm_L1_H222", "基礎リスト.pdf"},
      {"Frm_L2_H222", "柱リスト.pdf"},      {"Frm_L3_H222", "梁リスト.pdf"},      {"Frm_L4_H222", "床一般リスト.pdf"},
      {"Frm_L7_H222", "壁リスト.pdf"},      {"Frm_L9_H222", "建具リスト.pdf"},    {"Frm_L10_H222", "階段リスト.pdf"},
      {"Frm_L14_H222", "パラリスト.pdf"},   {"Frm_H10_222", "雑資料拾い.pdf"},    {"Frm_H10A_222", "雑資料拾い.pdf"},
      {"Frm_L15_H222", "操作マニュアル.pdf"}, {"", "操作マニュアル.pdf"},         {"frm_l1_h222", "操作マニュアル.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(manualFileOf(c.form), c.file) << c.form;
}

TEST(HelpOpen, OpensThePresentFileAndSaysWhenItIsMissing) {
  tests::TempDir dir;
  std::ofstream(dir.path() / utf8("雑資料拾い.pdf")) << "%PDF";
  tests::ScriptedPrompt prompt;
  std::vector<std::filesystem::path> opened;
  auto open = [&](const std::filesystem::path& p) {
    opened.push_back(p);
    return true;
  };
  EXPECT_TRUE(Help_Open(dir.path(), "Frm_H10A_222", open, prompt));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], dir.path() / utf8("雑資料拾い.pdf"));
  EXPECT_TRUE(prompt.shown.empty());

  EXPECT_FALSE(Help_Open(dir.path(), "", open, prompt));
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "マニュアル「操作マニュアル.pdf」が見つかりません。");

  // The desktop could not open it (no program to open a PDF): said, with where the manual is.
  EXPECT_FALSE(Help_Open(dir.path(), "Frm_H10_222", [](const std::filesystem::path&) { return false; }, prompt));
  ASSERT_EQ(prompt.shown.size(), 2u);
  const std::u8string where = (dir.path() / utf8("雑資料拾い.pdf")).u8string();
  EXPECT_EQ(prompt.shown[1].title, "確認");
  EXPECT_EQ(prompt.shown[1].text, "マニュアル「雑資料拾い.pdf」を開けませんでした。PDF を表示するプログラムで次のファイルを開いてください。\n" +
                                      std::string(where.begin(), where.end()));
  EXPECT_EQ(prompt.shown[1].icon, PromptIcon::Exclamation);
}

// The manuals the program comes with go where the help looks: put when missing or older there,
// an office's newer copy kept, a link at the name replaced without writing through it, anything
// but a PDF left alone.
TEST(HelpOpen, ShippedManualsAreInstalledWhereTheHelpLooks) {
  namespace fs = std::filesystem;
  tests::TempDir shipped, elsewhere;
  const fs::path manual = shipped / utf8("操作マニュアル.pdf");
  std::ofstream(manual) << "%PDF shipped";
  std::ofstream(shipped / "notes.txt") << "not a manual";
  const auto now = fs::last_write_time(manual);
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> before;  // what the system folder holds at the name
    std::string after;
    bool put;
  } cases[] = {
      {"missing", [](const fs::path&) {}, "%PDF shipped", true},
      {"an older copy",
       [&](const fs::path& t) {
         std::ofstream(t) << "%PDF old";
         fs::last_write_time(t, now - std::chrono::hours(24));
       },
       "%PDF shipped", true},
      {"the office's newer copy",
       [&](const fs::path& t) {
         std::ofstream(t) << "%PDF office";
         fs::last_write_time(t, now + std::chrono::hours(24));
       },
       "%PDF office", false},
      {"a link to a file elsewhere",
       [&](const fs::path& t) {
         std::ofstream(elsewhere / "x.pdf") << "outside";
         fs::last_write_time(elsewhere / "x.pdf", now + std::chrono::hours(24));
         fs::create_symlink(elsewhere / "x.pdf", t);
       },
       "%PDF shipped", true},
  };
  for (const Case& c : cases) {
    tests::TempDir system;
    const fs::path target = system / utf8("操作マニュアル.pdf");
    c.before(target);
    std::string error;
    EXPECT_EQ(installManuals(shipped.path(), system.path(), &error), c.put ? 1 : 0) << c.what;
    EXPECT_EQ(error, "") << c.what;
    EXPECT_FALSE(fs::is_symlink(target)) << c.what;
    EXPECT_EQ(read(target), c.after) << c.what;
    EXPECT_FALSE(fs::exists(system / "notes.txt")) << c.what;
  }
  EXPECT_EQ(read(elsewhere / "x.pdf"), "outside");
  EXPECT_EQ(installManuals(shipped / "none", elsewhere.path()), 0) << "no manuals shipped";
}

}  // namespace
}  // namespace estimator::shell::help
