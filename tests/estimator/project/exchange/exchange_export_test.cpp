// The version export of a project: what the exchange file holds (one CP932 member with CR LF
// lines, sections in order, the mode's tables and columns), the refusal of values the format
// cannot carry, and that an old exchange file is replaced only by a whole new one.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "estimator/data/schema.h"
#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/exchange_format.h"
#include "platform/archive/lha.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "platform/text/width.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ex = estimator::project::exchange;
namespace fs = std::filesystem;
using platform::db::Connection;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t fieldCount(const std::string& line) { return ex::splitRow(line).size(); }

class ExchangeExport : public ::testing::Test {
 protected:
  ExchangeExport() : project(f.project()) {
    project.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, 'テスト')");
    project.exec("INSERT INTO 計算情報 (キー) VALUES (1)");
    project.exec("INSERT INTO 柱基準 (キー) VALUES (1)");
  }

  ex::ExportEnd run(int mode, const std::string& name = "Q80_テスト物件") {
    ex::ExportRequest r;
    r.mode = mode;
    r.name = name;
    r.targetFolder = out.path();
    r.workFolder = dir.path() / "TEMP2";
    platform::progress::NullProgress progress;
    return ex::exportExchange(r, {{&project, ""}}, prompt, progress);
  }
  // The member's lines, and its raw bytes in raw.
  std::vector<std::string> member(const fs::path& file, const std::string& name, std::string* raw = nullptr) {
    const auto entries = platform::archive::lhaEntries(file).entries;
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at(0).name, name);
    const fs::path x = dir.path() / "x";
    fs::remove_all(x);
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(file, x);
    const fs::path csv = x / platform::text::utf8Path(name);
    if (raw) *raw = bytesOf(csv);
    return platform::text::readCp932Lines(csv);
  }
  // The lines of one section, from its section line to the next one.
  static std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& table) {
    std::vector<std::string> out;
    bool in = false;
    for (std::size_t i = 2; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (ex::lineKind(l) == ex::LineKind::Table) in = l == "[" + table + "]";
      if (in) out.push_back(l);
    }
    return out;
  }

  tests::ServerFixture f;
  tests::TempDir dir, out;
  tests::ScriptedPrompt prompt;
  Connection project;
};

TEST_F(ExchangeExport, WritesOneMemberOfTaggedSectionsInCp932WithCrLf) {
  project.exec("UPDATE 物件概要１ SET 工事名称 = ?1", {std::string("鈴木邸 \"新築\"")});
  project.exec("DELETE FROM 梁基準２");
  project.exec("INSERT INTO 梁基準２ (キー, 縦補強1本数, 縦補強1ピッチ) VALUES (1, 0, 150)");
  ASSERT_EQ(run(8), ex::ExportEnd::Written);
  const fs::path file = out.path() / platform::text::utf8Path("Q80_テスト物件.Q80");
  ASSERT_TRUE(fs::exists(file));
  std::string raw;
  const std::vector<std::string> lines = member(file, "Q80_テスト物件.CSV", &raw);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(raw.rfind("[From8.0Up]\r\n\r\n[", 0), 0u);
  std::size_t lf = 0, crlf = 0;
  for (std::size_t i = 0; i < raw.size(); ++i)
    if (raw[i] == '\n') ++lf, crlf += i > 0 && raw[i - 1] == '\r';
  EXPECT_EQ(lf, crlf);
  EXPECT_EQ(lf, lines.size());
  EXPECT_TRUE(prompt.showedText("データ保存が終了しました。"));

  // Sections in the collation's order, none excluded, each of the three line kinds equal in count.
  std::vector<std::string> tables;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::string name;
    if (ex::lineKind(lines[i], &name) == ex::LineKind::Table) tables.push_back(name);
  }
  EXPECT_EQ(tables, ex::exportedTables(project, 8));
  for (const std::string& t : tables) EXPECT_FALSE(ex::excludedTable(8, t)) << t;
  EXPECT_EQ(std::count(tables.begin(), tables.end(), "印刷用部材コード"), 0);
  for (const std::string& t : tables) {
    const auto s = section(lines, t);
    if (s.size() == 1) continue;  // an empty table: its section line alone
    ASSERT_GE(s.size(), 4u) << t;
    for (std::size_t i = 2; i < s.size(); ++i) EXPECT_EQ(fieldCount(s[i]), fieldCount(s[1])) << t << " line " << i;
  }
  const auto header = section(lines, "物件概要1");
  ASSERT_EQ(header.size(), 4u);
  EXPECT_NE(header[3].find("\"鈴木邸 `新築`"), std::string::npos);
  const auto beam = section(lines, "梁基準2");
  ASSERT_EQ(beam.size(), 4u);
  EXPECT_EQ(fieldCount(beam[1]), 219u);
  const auto names = ex::splitRow(beam[1]);
  const auto values = ex::splitRow(beam[3]);
  const auto at = std::find(names.begin(), names.end(), "\"縦補強１本数\"") - names.begin();
  EXPECT_EQ(ex::valueText(values.at(static_cast<std::size_t>(at)), ex::splitTypes(beam[2])->at(static_cast<std::size_t>(at))), "3");
  EXPECT_EQ(std::count(names.begin(), names.end(), "\"縦補強１ピッチ\""), 0);
  const auto column = section(lines, "柱基準");
  ASSERT_GE(column.size(), 3u);
  EXPECT_EQ(fieldCount(column[1]), 87u);
  const auto columnNames = ex::splitRow(column[1]);
  const auto gas = std::find(columnNames.begin(), columnNames.end(), "\"ガス機械径１\"") - columnNames.begin();
  EXPECT_EQ(ex::splitTypes(column[2])->at(static_cast<std::size_t>(gas)), ex::kInt);
  EXPECT_EQ(ex::splitRow(column[3]).at(static_cast<std::size_t>(gas)), "6");
}

TEST_F(ExchangeExport, ModesChooseTablesAndColumns) {
  ASSERT_EQ(run(2, "six"), ex::ExportEnd::Written);
  const auto six = member(out.path() / "six.Q60", "six.CSV");
  EXPECT_EQ(six.at(0), "[To6.0Down]");
  EXPECT_EQ(section(six, "印刷用部材コード").size() >= 1, project.tableExists("印刷用部材コード"));
  EXPECT_TRUE(section(six, "スリーブリスト").empty());
  ASSERT_EQ(run(6, "seven"), ex::ExportEnd::Written);
  const auto seven = member(out.path() / "seven.Q70", "seven.CSV");
  EXPECT_EQ(seven.at(0), "[To7.0Down]");
  EXPECT_TRUE(section(seven, "印刷用部材コード").empty());
  EXPECT_TRUE(section(seven, "床フカシ基準").empty());
  const auto beam = section(seven, "梁基準2");
  if (beam.size() > 1) {
    EXPECT_EQ(fieldCount(beam[1]), 181u);
  }
  // 計算情報 without its last 46 columns.
  const auto calc = section(seven, "計算情報");
  ASSERT_GE(calc.size(), 3u);
  EXPECT_EQ(fieldCount(calc[1]) + 46, project.columnNames("計算情報").size());
}

TEST_F(ExchangeExport, RefusesValuesTheFormatCannotCarryAndKeepsTheOldFile) {
  ASSERT_EQ(run(8, "keep"), ex::ExportEnd::Written);
  const fs::path file = out.path() / "keep.Q80";
  const std::string before = bytesOf(file);
  project.exec("UPDATE 物件概要１ SET 工事名称 = ?1", {std::string("一行目\n二行目")});
  prompt.answers = {tests::ScriptedPrompt::Answer::Ok};  // overwrite
  EXPECT_EQ(run(8, "keep"), ex::ExportEnd::Refused);
  EXPECT_TRUE(prompt.showedText("物件概要1 キー=1 工事名称: 改行を含む値"));
  EXPECT_EQ(bytesOf(file), before);
  EXPECT_EQ(fs::directory_iterator(dir.path() / "TEMP2"), fs::directory_iterator());
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(out.path())) ++files;
  EXPECT_EQ(files, 1u);
}

// A link planted where the export once put the file before its rename ("<name>.part") is never
// written through; the exchange file is placed beside it whole.
TEST_F(ExchangeExport, APlantedLinkIsNotWrittenThrough) {
  const fs::path outside = dir.path() / "outside";
  std::ofstream(outside) << "theirs";
  fs::create_symlink(outside, out.path() / "link.Q80.part");
  ASSERT_EQ(run(8, "link"), ex::ExportEnd::Written);
  EXPECT_EQ(bytesOf(outside), "theirs");
  EXPECT_GE(member(out.path() / "link.Q80", "link.CSV").size(), 3u);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(out.path())) ++files;
  EXPECT_EQ(files, 2u);  // the file and the link
}

TEST_F(ExchangeExport, AsksBeforeReplacingAndRefusesBadNames) {
  ASSERT_EQ(run(8, "x"), ex::ExportEnd::Written);
  prompt.shown.clear();
  EXPECT_EQ(run(8, "x"), ex::ExportEnd::Stopped);  // Cancel is preselected
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("が既に存在しています。"), std::string::npos);
  EXPECT_EQ(prompt.shown[0].title, "確認");
  EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::None);
  EXPECT_EQ(prompt.shown[0].buttons, estimator::shell::PromptButtons::OkCancel);
  EXPECT_EQ(prompt.shown[0].defaultAnswer, estimator::shell::PromptAnswer::Cancel);
  EXPECT_EQ(run(8, "  "), ex::ExportEnd::Refused);
  EXPECT_TRUE(prompt.showedText("保存物件名を入力してください"));
  EXPECT_EQ(run(8, "a|b"), ex::ExportEnd::Refused);
  EXPECT_EQ(run(8, "a😀b"), ex::ExportEnd::Refused);
  EXPECT_FALSE(fs::exists(out.path() / "a|b.Q80"));
}

// A table that cannot be read ends the export with the writer's own words: half-width katakana
// in the 6.x layouts and in every master file, full width in the 7.0 and 9.0 project files.
TEST_F(ExchangeExport, ATableThatCannotBeReadIsSaidInTheWordsOfItsMode) {
  project.exec("CREATE TABLE 検査表 (キー INTEGER, \"値\U0001F600\" INTEGER)");
  project.exec("INSERT INTO 検査表 (キー) VALUES (1)");
  const struct {
    int mode;
    std::string master;
    const char* text;
  } cases[] = {{2, "", "ﾃｰﾌﾞﾙｵｰﾌﾟﾝに失敗しました．"},         {4, "", "ﾃｰﾌﾞﾙｵｰﾌﾟﾝに失敗しました．"},
               {6, "", "テーブルオープンに失敗しました．"},      {8, "", "テーブルオープンに失敗しました．"},
               {3, "ＲＣ単位マスター", "ﾃｰﾌﾞﾙｵｰﾌﾟﾝに失敗しました．"}, {5, "ＲＣ単位マスター", "ﾃｰﾌﾞﾙｵｰﾌﾟﾝに失敗しました．"},
               {7, "ＲＣ単位マスター", "ﾃｰﾌﾞﾙｵｰﾌﾟﾝに失敗しました．"}, {9, "ＲＣ単位マスター", "ﾃｰﾌﾞﾙｵｰﾌﾟﾝに失敗しました．"}};
  for (const auto& c : cases) {
    prompt.shown.clear();
    ex::ExportRequest r;
    r.mode = c.mode;
    r.name = "t" + std::to_string(c.mode);
    r.targetFolder = out.path();
    r.workFolder = dir.path() / "TEMP2";
    platform::progress::NullProgress progress;
    EXPECT_EQ(ex::exportExchange(r, {{&project, c.master}}, prompt, progress), ex::ExportEnd::Failed) << c.mode;
    ASSERT_EQ(prompt.shown.size(), 1u) << c.mode;
    EXPECT_EQ(prompt.shown[0].text.rfind(c.text, 0), 0u) << c.mode << ": " << prompt.shown[0].text;
    EXPECT_NE(prompt.shown[0].text.find("検査表"), std::string::npos) << c.mode;
    EXPECT_EQ(prompt.shown[0].title, "") << c.mode;  // the program's title
    EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::Critical) << c.mode;
    EXPECT_FALSE(fs::exists(ex::exchangePath(r))) << c.mode;
  }
}

// The copy into the chosen folder asks again on a file error of a known kind (here the folder is
// gone): OK tries again, Cancel gives up with the failure message. A person at the screen is
// asked again after every retry that fails alike; an unattended OK (the batch's) is asked once
// and the error ends the export, never asking for ever.
TEST_F(ExchangeExport, ACopyThatFailsAsksWhetherToTryAgain) {
  struct Medium : tests::ScriptedPrompt {
    std::function<void()> onQuestion;
    int questions = 0;
    Answer show(const estimator::shell::Prompt& p) override {
      if (p.buttons == estimator::shell::PromptButtons::OkCancel) {
        ++questions;
        if (onQuestion) onQuestion();
      }
      return tests::ScriptedPrompt::show(p);
    }
  };
  const fs::path folder = out.path() / "later";
  const auto exportInto = [&](tests::ScriptedPrompt& answers) {
    ex::ExportRequest r;
    r.mode = 8;
    r.name = "c";
    r.targetFolder = folder;
    r.workFolder = dir.path() / "TEMP2";
    platform::progress::NullProgress progress;
    return ex::exportExchange(r, {{&project, ""}}, answers, progress);
  };
  const std::string question =
      "対象ファイルがありません内容を確認して下さい\n続ける時は､フロッピーをセットし<OK>(Enter)を選んで下さい\n"
      "処理を中止する時は、<ｷｬﾝｾﾙ>(Esc)を選んで下さい";
  // Cancel: given up.
  Medium cancel;
  cancel.answers = {tests::ScriptedPrompt::Answer::Cancel};
  EXPECT_EQ(exportInto(cancel), ex::ExportEnd::Failed);
  ASSERT_EQ(cancel.shown.size(), 2u) << cancel.shown.size();
  EXPECT_EQ(cancel.shown[0].text, question);
  EXPECT_EQ(cancel.shown[0].title, "確認");
  EXPECT_EQ(cancel.shown[0].icon, estimator::shell::PromptIcon::Information);
  EXPECT_EQ(cancel.shown[1].text, "保存処理中に異常が発生しました。最初からやり直してください");
  // OK once the folder is there: written.
  Medium ok;
  ok.onQuestion = [&] { fs::create_directories(folder); };
  ok.answers = {tests::ScriptedPrompt::Answer::Ok};
  EXPECT_EQ(exportInto(ok), ex::ExportEnd::Written);
  EXPECT_EQ(ok.shown.size(), 2u);  // the question, then the end
  EXPECT_TRUE(ok.showedText("データ保存が終了しました。"));
  EXPECT_EQ(member(folder / "c.Q80", "c.CSV").at(0), "[From8.0Up]");
  fs::remove_all(folder);
  // Unattended OK while the folder stays gone: asked once, then the error.
  Medium unattended;
  unattended.answers = {tests::ScriptedPrompt::Answer::Ok, tests::ScriptedPrompt::Answer::Ok, tests::ScriptedPrompt::Answer::Ok};
  EXPECT_EQ(exportInto(unattended), ex::ExportEnd::Failed);
  EXPECT_EQ(unattended.questions, 1);
  EXPECT_TRUE(unattended.showedText("でエラーが発生しました。"));
  // A person: OK twice before the folder is there, each asked again; the folder made while the
  // third question is open, OK: written.
  Medium person;
  person.atScreen = true;
  person.onQuestion = [&] {
    if (person.questions == 3) fs::create_directories(folder);
  };
  person.answers = {tests::ScriptedPrompt::Answer::Ok, tests::ScriptedPrompt::Answer::Ok, tests::ScriptedPrompt::Answer::Ok};
  EXPECT_EQ(exportInto(person), ex::ExportEnd::Written);
  EXPECT_EQ(person.questions, 3);
  EXPECT_FALSE(person.showedText("でエラーが発生しました。"));
  EXPECT_EQ(member(folder / "c.Q80", "c.CSV").at(0), "[From8.0Up]");
}

TEST_F(ExchangeExport, OldLayoutChecksBeforeTheExport) {
  const auto flag = [&](int v) { project.exec("UPDATE 計算情報 SET \"Ｈ22梁定着フラグ\" = ?1", {std::int64_t{v}}); };
  if (!project.columnExists("計算情報", "Ｈ22梁定着フラグ")) GTEST_SKIP() << "no beam anchorage flag";
  flag(1);
  EXPECT_TRUE(ex::projectExportChecks(project, 4, prompt));
  EXPECT_FALSE(ex::projectExportChecks(project, 2, prompt));
  flag(3);
  EXPECT_FALSE(ex::projectExportChecks(project, 4, prompt));
  flag(0);
  prompt.shown.clear();
  EXPECT_TRUE(ex::projectExportChecks(project, 2, prompt));
  EXPECT_TRUE(prompt.shown.empty());
  project.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (901, 'C12345')");
  project.exec("INSERT INTO 梁リスト (キー, 記号) VALUES (901, 'G12345')");
  EXPECT_TRUE(ex::projectExportChecks(project, 2, prompt));
  EXPECT_EQ(prompt.shown.size(), 1u);
  EXPECT_TRUE(prompt.showedText("リスト記号が５文字以上あるデータが存在します。"));
}

// The 6.0 and 6.5 layouts cut every column a value rule names, in every row, each by its own
// rule (the flag before it, its own first character, the row's 記号); 9.0 keeps them whole.
TEST_F(ExchangeExport, OldLayoutsCutEveryNamedColumnOfEveryRow) {
  using Values = std::vector<std::pair<std::string, std::optional<std::string>>>;
  struct Case {
    const char* table;
    int key;
    Values stored;
    std::vector<std::pair<std::string, std::string>> written;  // in modes 2 and 4
  };
  const std::vector<Case> cases{
      {"柱拾い", 1, {{"記号", "ABCDEFGH"}, {"通り名２", "X1  "}, {"梁成記号寸法", "G1234567"}, {"床記号", "S1234567"}},
       {{"記号", "ABCD"}, {"通り名２", "EFGHX1  "}, {"梁成記号寸法", "G123"}, {"床記号", "S123"}}},
      {"柱拾い", 2, {{"記号", "C1      "}, {"通り名２", "Y2  "}, {"梁成記号寸法", "    0600"}, {"床記号", "S1      "}},
       {{"記号", "C1  "}, {"通り名２", "    Y2  "}, {"梁成記号寸法", "0600"}, {"床記号", "S1  "}}},
      {"梁拾い", 1,
       {{"左端部指示", " "}, {"左端部記号寸法", "    0450"}, {"梁間柱巾指示", "C"}, {"梁間柱巾記号寸法", "C1234567"},
        {"右端部指示", " "}, {"右端部記号寸法", "ABCDEFGH"}, {"スラブ記号厚", "S1234567"}, {"礎版記号厚", "     150"}},
       {{"左端部記号寸法", "0450"}, {"梁間柱巾記号寸法", "C123"}, {"右端部記号寸法", "EFGH"}, {"スラブ記号厚", "S123"},
        {"礎版記号厚", " 150"}}},
      {"梁拾い", 2,
       {{"左端部指示", "L"}, {"左端部記号寸法", "ABCDEFGH"}, {"梁間柱巾指示", " "}, {"梁間柱巾記号寸法", "    0600"},
        {"右端部指示", std::nullopt}, {"右端部記号寸法", "ABCDEFGH"}, {"スラブ記号厚", "     120"}, {"礎版記号厚", "F1234567"}},
       {{"左端部記号寸法", "ABCD"}, {"梁間柱巾記号寸法", "0600"}, {"右端部記号寸法", "EFGH"}, {"スラブ記号厚", " 120"},
        {"礎版記号厚", "F123"}}},
      {"階基準", 1,
       {{"大梁部位", "G "}, {"大梁記号寸法", "G1234567"}, {"小梁部位", "  "}, {"小梁記号寸法", "     700"}, {"スラブ記号", "       0"}},
       {{"大梁記号寸法", "G123"}, {"小梁記号寸法", " 700"}, {"スラブ記号", "   0"}}},
      {"階基準", 2,
       {{"大梁部位", "  "}, {"大梁記号寸法", "     600"}, {"小梁部位", "B "}, {"小梁記号寸法", "B1234567"}, {"スラブ記号", "S1234567"}},
       {{"大梁記号寸法", " 600"}, {"小梁記号寸法", "B123"}, {"スラブ記号", "S123"}}},
  };
  for (const Case& c : cases) {
    std::string columns = "キー", marks = "?1";
    std::vector<platform::db::Value> values{std::int64_t{c.key}};
    for (const auto& [column, value] : c.stored) {
      columns += ", " + column;
      values.push_back(value ? platform::db::Value(*value) : platform::db::Value());
      marks += ", ?" + std::to_string(values.size());
    }
    project.exec(std::string("INSERT INTO ") + c.table + " (" + columns + ") VALUES (" + marks + ")", values);
  }
  // The value a section's row of key holds in column.
  auto written = [](const std::vector<std::string>& s, int key, const std::string& column) -> std::optional<std::string> {
    if (s.size() < 3) return std::nullopt;
    const auto names = ex::splitRow(s[1]);
    const auto types = *ex::splitTypes(s[2]);
    // Names as stored: some spell their digits in half width.
    const auto at = static_cast<std::size_t>(
        std::find_if(names.begin(), names.end(),
                     [&](const std::string& n) { return platform::text::fullAsciiToHalf(n) == "\"" + platform::text::fullAsciiToHalf(column) + "\""; }) -
        names.begin());
    if (at == names.size()) return std::nullopt;
    for (std::size_t i = 3; i < s.size(); ++i) {
      const auto row = ex::splitRow(s[i]);
      if (row.at(0) == std::to_string(key)) return ex::valueText(row.at(at), types.at(at));
    }
    return std::nullopt;
  };
  for (const int mode : {2, 4, 8}) {
    const std::string name = "cut" + std::to_string(mode);
    ASSERT_EQ(run(mode, name), ex::ExportEnd::Written) << mode;
    const auto lines = member(out.path() / (name + std::string(ex::modeInfo(mode).extension)), name + ".CSV");
    for (const Case& c : cases)
      for (const auto& [column, cut] : c.written) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.key) + " " + column + " mode " + std::to_string(mode));
        std::string whole;
        for (const auto& [col, value] : c.stored)
          if (col == column) whole = value.value_or("");
        EXPECT_EQ(written(section(lines, c.table), c.key, column), mode == 8 ? whole : cut);
      }
  }
}

// Every column type the schemas declare has a type code.
TEST(ExchangeSchema, EveryDeclaredTypeHasACode) {
  tests::ServerFixture f;
  std::vector<Connection> dbs;
  dbs.push_back(f.project());
  for (const char* m : {"ＲＣ単重マスター", "ＲＣ定着マスター", "ＲＣ部位別基準マスター", "ＲＣ名称マスター"})
    dbs.push_back(Connection::openFile(estimator::data::masterFile(f.root(), m), true));
  for (Connection& db : dbs)
    for (const std::string& t : db.tableNames())
      for (const std::string& c : db.columnNames(t))
        EXPECT_TRUE(ex::typeCodeOf(db.declaredType(t, c))) << t << "." << c << " " << db.declaredType(t, c);
}

}  // namespace
