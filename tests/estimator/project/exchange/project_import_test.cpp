// The version import of a project: a file of the next version (and, converted, of 7.0) made into
// a new registered project equal to the exported one but for the tables the file leaves out and
// the results; and every bad file refused with a message naming where, leaving nothing behind.
#include <fstream>

#include <algorithm>
#include <gtest/gtest.h>

#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/old_version_conversion.h"
#include "estimator/project/exchange/project_import.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/project_register.h"
#include "platform/archive/lha.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "platform/text/width.h"
#include "tests/support/kill_run.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ex = estimator::project::exchange;
namespace fs = std::filesystem;
namespace np = estimator::project::new_project;
using platform::db::asText;
using platform::db::Connection;

class ProjectImport : public ::testing::Test {
 protected:
  ProjectImport() : state(f.state("admin")) {
    state.ProjectDbName.clear();
    Connection p = f.project();
    p.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, '鈴木邸 \"新築\", 2期')");
    p.exec("INSERT INTO 計算情報 (キー) VALUES (1)");
    p.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (1, 'C1')");
    p.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (2, 'C2')");
    p.exec("INSERT INTO 柱基準 (キー, ガス機械径1, ガス機械径2, ガス機械タイプ12, ガス機械径3, ガス機械径4, ガス機械タイプ34, "
           "ガス機械径5, ガス機械径6, ガス機械タイプ56, 定着タイプ, 定着記号, 定着径倍, 定着長さ) "
           "VALUES (1, 13, 25, 2, 19, 22, 1, 35, 51, 0, 1, '2', 40, 0)");
    p.exec("INSERT INTO 梁基準 (キー, 大上継手タイプ, 大上継手記号, 大上継手径倍, 大上継手長さ, 小上継手タイプ, 小上継手記号, "
           "小上継手径倍, 小上継手長さ) VALUES (1, 2, ' ', 40, 0, 3, ' ', 0, 0.5)");
    p.exec("INSERT INTO 梁基準２ (キー) VALUES (1)");
  }

  // A text made into an exchange file named fileName (its member by the name rule unless told).
  fs::path exchangeFile(const std::string& fileName, const std::vector<std::string>& lines, std::string member = "") {
    const std::string stem = fileName.substr(0, fileName.size() - 4);
    if (member.empty()) member = stem + ".CSV";
    const fs::path csv = dir.path() / platform::text::utf8Path(member);
    platform::text::writeCp932Lines(csv, lines);
    const fs::path file = dir.path() / platform::text::utf8Path(fileName);
    platform::archive::lhaCreate(file, {{csv, member}});
    fs::remove(csv);
    return file;
  }
  // This project exported in the mode, its tag line replaced by what the other version writes.
  std::vector<std::string> exported(int mode, const std::string& tag) {
    ex::ExportRequest r;
    r.mode = mode;
    r.name = "out";
    r.targetFolder = dir.path();
    r.workFolder = dir.path() / "TEMP2";
    r.askOverwrite = false;
    Connection p = f.project();
    platform::progress::NullProgress progress;
    EXPECT_EQ(ex::exportExchange(r, {{&p, ""}}, prompt, progress), ex::ExportEnd::Written);
    const fs::path x = dir.path() / "x";
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(dir.path() / ("out" + std::string(ex::modeInfo(mode).extension)), x);
    std::vector<std::string> lines = platform::text::readCp932Lines(x / "out.CSV");
    fs::remove_all(x);
    lines.at(0) = tag;
    prompt.shown.clear();
    return lines;
  }
  int import(const fs::path& file, int mode = 8) {
    np::NewProjectEnvironment env{state, f.catalogue(), prompt, progress};
    return ex::importProject({mode, file, dir.path() / "TEMP2", ""}, env);
  }
  void expectNoProject(const std::string& name) {
    EXPECT_FALSE(f.catalogue().find("Q80_" + name)) << name;
    Connection basic = f.basicInfo();
    EXPECT_FALSE(estimator::project::DataTbl_Find(basic, name));
    for (const auto& e : fs::directory_iterator(state.serverPath(state.CurrentFolder)))
      EXPECT_EQ(platform::text::utf8Text(e.path().filename()).find("Q80_" + name), std::string::npos) << e.path();
    if (fs::exists(dir.path() / "TEMP2")) {
      EXPECT_EQ(fs::directory_iterator(dir.path() / "TEMP2"), fs::directory_iterator());
    }
  }
  std::string messages() const {
    std::string all;
    for (const auto& p : prompt.shown) all += p.text + "\n";
    return all;
  }
  static std::vector<std::string> rowsOf(Connection& db, const std::string& table) {
    std::vector<std::string> out;
    for (const auto& r : db.query("SELECT * FROM \"" + table + "\"")) {
      std::string line;
      // A text the file carried as Null comes back as blanks of its width.
      for (std::size_t i = 0; i < r.size(); ++i) {
        std::string v = asText(r[i]);
        while (!v.empty() && v.back() == ' ') v.pop_back();
        line += v + "|";
      }
      out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  tests::ServerFixture f;
  estimator::project::ConnectionState state;
  tests::ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  tests::TempDir dir;
};

TEST_F(ProjectImport, ANextVersionFileBecomesARegisteredProjectEqualToTheExportedOne) {
  const fs::path file = exchangeFile("Q80_複写.Q80", exported(8, "[To8.0Down]"));
  ASSERT_EQ(import(file), 0) << messages();
  EXPECT_EQ(prompt.shown.back().text, "物件データ変換処理が終了しました。再計算してください");
  Connection basic = f.basicInfo();
  EXPECT_TRUE(estimator::project::DataTbl_Find(basic, "複写"));
  Connection made = f.catalogue().open("Q80_複写");
  Connection source = f.project();
  for (const std::string& t : ex::exportedTables(source, 8)) {
    if (t == "柱基準" || t == "梁基準2") continue;  // written with the fixed column lists
    EXPECT_EQ(rowsOf(made, t), rowsOf(source, t)) << t;
  }
  EXPECT_EQ(asText(made.query("SELECT 工事名称 FROM 物件概要１")[0][0]).rfind("鈴木邸 \"新築\", 2期", 0), 0u);
  for (const char* results : {"計算", "部位別集計", "階別集計"}) EXPECT_TRUE(rowsOf(made, results).empty()) << results;
  expectNoProject("not-there");  // and no work files left
  // The same file again: the name is taken.
  prompt.shown.clear();
  EXPECT_EQ(import(file), ex::kImportRefused);
  EXPECT_NE(messages().find("」は既に存在するため上書き変換できません。別の名前で変換してください"), std::string::npos);
  // The screen has no box for another name: the message says how to give one.
  EXPECT_NE(messages().find("ファイル名の「Q80_」と「.Q80」の間を新しい物件名に変えてから読み込んでください。"), std::string::npos)
      << messages();
}

TEST_F(ProjectImport, BadFilesAreRefusedNamingWhereAndLeaveNothing) {
  const std::vector<std::string> good = exported(8, "[To8.0Down]");
  auto with = [&](const std::string& table, const std::vector<std::string>& section) {
    std::vector<std::string> lines = good;
    lines.push_back("[" + table + "]");
    lines.insert(lines.end(), section.begin(), section.end());
    return lines;
  };
  using estimator::shell::PromptIcon;
  const auto tagged = [&](const char* tag) {
    auto l = good;
    l[0] = tag;
    return l;
  };
  // The first message as the user sees it: a wrong first line under the mode's title with the
  // stop icon, whatever file it is; a wrong field count and other errors without an icon; a row
  // refused with the stop icon under "ｴﾗｰﾒｯｾｰｼﾞ".
  const struct Case {
    const char* label;
    std::vector<std::string> lines;
    std::string message;
    std::string title = "";
    PromptIcon icon = PromptIcon::None;
    int mode = 8;
  } cases[] = {
      {"own 9.0 output", tagged("[From8.0Up]"), "物件データではありません", "エラーメッセージ", PromptIcon::Critical},
      {"another item's file", tagged("[From7.0Up]"), "物件データではありません", "エラーメッセージ", PromptIcon::Critical},
      {"no tag", tagged("[Other]"), "物件データではありません", "エラーメッセージ", PromptIcon::Critical},
      {"own 7.0 output", tagged("[To7.0Down]"), "物件データではありません", "エラーメッセージ", PromptIcon::Critical, 6},
      {"6.5 masters", tagged("[From6.5MUp]"), "物件データではありません", "ｴﾗｰﾒｯｾｰｼﾞ", PromptIcon::Critical, 4},
      {"field count", with("柱リスト", {"\"キー\",\"記号\"", "3,200", "1,\"C1\"", "2"}), "行目ﾃﾞｰﾀが不正です．"},
      {"empty row line", with("柱リスト", {"\"キー\",\"記号\"", "3,200", "1,\"C1\"", ""}), "行目ﾃﾞｰﾀが不正です．"},
      {"number", with("柱リスト", {"\"キー\",\"記号\"", "3,200", "x1,\"C1\""}), "[柱リスト] キー=x1 記号=\"C1\" キー「x1」は数値ではありません。",
       "ｴﾗｰﾒｯｾｰｼﾞ", PromptIcon::Critical},
      {"range", with("物件概要３外構", {"\"外構コード\",\"名称\"", "17,200", "300,\"a\""}), "外構コード「300」は列の範囲を超えています。",
       "ｴﾗｰﾒｯｾｰｼﾞ", PromptIcon::Critical},
      {"duplicated key", with("物件概要３外構", {"\"外構コード\",\"名称\"", "17,200", "80,\"a\"", "80,\"b\""}), "外構コード=80 行を追加できません。",
       "ｴﾗｰﾒｯｾｰｼﾞ", PromptIcon::Critical},
      {"missing table", with("無いテーブル", {}), "[無いテーブル] はこの物件にないテーブルです。"},
      {"truncated", with("柱リスト", {"\"キー\",\"記号\""}), "[柱リスト] の型の行がありません"},
      {"bad type line", with("柱リスト", {"\"キー\",\"記号\"", "3,x", "1,\"C1\""}), "の型の行が不正です"},
      {"empty text", {}, "データがありません。", "確認", PromptIcon::Exclamation},
  };
  for (const Case& c : cases) {
    prompt.shown.clear();
    const std::string extension(ex::modeInfo(c.mode).extension);
    const fs::path file = exchangeFile("Q80_不良" + extension, c.lines);
    EXPECT_EQ(import(file, c.mode), ex::kImportFailed) << c.label;
    EXPECT_NE(messages().find(c.message), std::string::npos) << c.label << ": " << messages();
    ASSERT_FALSE(prompt.shown.empty()) << c.label;
    EXPECT_NE(prompt.shown[0].text.find(c.message), std::string::npos) << c.label << ": " << prompt.shown[0].text;
    EXPECT_EQ(prompt.shown[0].title, c.title) << c.label;
    EXPECT_EQ(prompt.shown[0].icon, c.icon) << c.label;
    EXPECT_EQ(messages().find("物件データ変換処理が終了しました"), std::string::npos) << c.label;
    expectNoProject("不良");
  }
}

// The second line is passed over whatever it holds, also bytes that are no Shift-JIS.
TEST_F(ProjectImport, TheSecondLineIsIgnoredWhateverItHolds) {
  const fs::path csv = dir.path() / "Q80_二行.CSV";
  platform::text::writeCp932Lines(csv, exported(8, "[To8.0Down]"));
  std::string bytes;
  {
    std::ifstream in(csv, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::size_t end = bytes.find("\r\n");
  ASSERT_NE(end, std::string::npos);
  bytes.insert(end + 2, "\x80\xff\xa0");
  std::ofstream(csv, std::ios::binary | std::ios::trunc) << bytes;
  const fs::path file = dir.path() / platform::text::utf8Path("Q80_二行.Q80");
  platform::archive::lhaCreate(file, {{csv, "Q80_二行.CSV"}});
  EXPECT_EQ(import(file), ex::kImportLoaded) << messages();
}

// The progress counts the data rows of the whole file against its lines: "0 / lines" first,
// then "n / lines" after each row.
TEST_F(ProjectImport, TheProgressCountsTheRowsAgainstTheLines) {
  struct Recording : platform::progress::NullProgress {
    std::vector<std::string> items;
    int steps = 0, max = -1;
    void begin(const std::string& t, int m, bool c) override {
      NullProgress::begin(t, m, c);
      max = m;
    }
    void item(const std::string& text) override { items.push_back(text); }
    void step() override { ++steps; }
  } shown;
  const std::vector<std::string> lines = exported(8, "[To8.0Down]");
  const fs::path file = exchangeFile("Q80_進捗.Q80", lines);
  // The file's lines as written (the text ends with a line end after its last line).
  const std::string of = " / " + std::to_string(lines.size());
  std::uint64_t rows = 0;
  bool header = false;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (ex::lineKind(lines[i]) == ex::LineKind::Table) {
      header = true;
      continue;
    }
    if (header) {
      ++i;  // the type codes
      header = false;
      continue;
    }
    ++rows;
  }
  ASSERT_GT(rows, 0u);
  np::NewProjectEnvironment env{state, f.catalogue(), prompt, shown};
  ASSERT_EQ(ex::importProject({8, file, dir.path() / "TEMP2", ""}, env), ex::kImportLoaded) << messages();
  const auto first = std::find(shown.items.begin(), shown.items.end(), "0" + of);
  ASSERT_NE(first, shown.items.end());
  std::vector<std::string> expected;
  for (std::uint64_t n = 1; n <= rows; ++n) expected.push_back(std::to_string(n) + of);
  EXPECT_EQ(std::vector<std::string>(first + 1, first + 1 + static_cast<std::ptrdiff_t>(rows)), expected);
  EXPECT_EQ(shown.max, static_cast<int>(lines.size()));
}

// A project file of the name left in the folder, attached or not, refuses the import before
// anything is made: the file stays as it was.
TEST_F(ProjectImport, AFileOfTheNameLeftInTheFolderRefusesTheImport) {
  const fs::path file = exchangeFile("Q80_残り.Q80", exported(8, "[To8.0Down]"));
  const fs::path folder = state.serverPath(state.CurrentFolder);
  for (const char* left : {"Q80_残り.mdf", "Q80_残り.ldf", "Q80_残り.MDF"}) {
    const fs::path stray = folder / platform::text::utf8Path(left);
    std::ofstream(stray) << "theirs";
    prompt.shown.clear();
    EXPECT_EQ(import(file), ex::kImportRefused) << left;
    ASSERT_EQ(prompt.shown.size(), 1u) << left << ": " << messages();
    EXPECT_EQ(prompt.shown[0].text.rfind("「Q80_残り.Q80」は既に存在するため上書き変換できません。別の名前で変換してください", 0), 0u)
        << left << ": " << messages();
    EXPECT_EQ(prompt.shown[0].title, "確認");
    EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::Exclamation);
    EXPECT_FALSE(f.catalogue().find("Q80_残り")) << left;
    std::ifstream in(stray);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "theirs") << left;
    fs::remove(stray);
  }
  prompt.shown.clear();
  EXPECT_EQ(import(file), ex::kImportLoaded) << messages();
}

TEST_F(ProjectImport, FileNamesArchivesAndMembers) {
  const std::vector<std::string> good = exported(8, "[To8.0Down]");
  // The name's shape and the mode's extension.
  for (const char* name : {"abc.Q80", "Q80_x.Q70", "Q80_.Q80"}) {
    prompt.shown.clear();
    EXPECT_EQ(import(exchangeFile(name, good)), ex::kImportRefused) << name;
    EXPECT_NE(messages().find("ファイル名が不正です。"), std::string::npos) << name;
  }
  // A renamed file whose one .CSV member keeps its old name is still read.
  ASSERT_EQ(import(exchangeFile("Q80_改名.Q80", good, "Q80_元の名前.CSV")), 0) << messages();
  // Two members, neither by the rule: refused.
  const fs::path a = dir.path() / "a.CSV", b = dir.path() / "b.CSV";
  platform::text::writeCp932Lines(a, good);
  platform::text::writeCp932Lines(b, good);
  const fs::path two = dir.path() / "Q80_二つ.Q80";
  platform::archive::lhaCreate(two, {{a, "a.CSV"}, {b, "b.CSV"}});
  prompt.shown.clear();
  EXPECT_EQ(import(two), ex::kImportRefused);
  EXPECT_NE(messages().find("Q80_二つ.CSV」が見つかりません。"), std::string::npos) << messages();
  expectNoProject("二つ");
  // Damaged and cut-short archives, a member climbing out of the folder.
  std::string bytes;
  {
    std::ifstream in(exchangeFile("Q80_元.Q80", good), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ofstream(dir.path() / "Q80_切断.Q80", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::string damaged = bytes;
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
  std::ofstream(dir.path() / "Q80_破損.Q80", std::ios::binary) << damaged;
  std::ofstream(dir.path() / "Q80_別物.Q80", std::ios::binary) << "not an archive";
  for (const char* name : {"切断", "破損", "別物"}) {
    prompt.shown.clear();
    EXPECT_EQ(import(dir.path() / platform::text::utf8Path(std::string("Q80_") + name + ".Q80")), ex::kImportRefused) << name;
    EXPECT_NE(messages().find("処理に異常が発生しました。最初からやり直してください"), std::string::npos) << name << messages();
    expectNoProject(name);
  }
  prompt.shown.clear();
  EXPECT_EQ(import(dir.path() / "Q80_none.Q80"), ex::kImportRefused);
  EXPECT_EQ(messages(), "ファイルを選択して下さい。\n");
}

TEST_F(ProjectImport, TextValuesAreCutToTheirColumnAndBlankFilled) {
  std::vector<std::string> lines = exported(8, "[To8.0Down]");
  lines.push_back("[物件概要３外構]");
  lines.push_back("\"外構コード\",\"名称\"");
  lines.push_back("17,200");
  lines.push_back("1,\"ＡＢＣＤＥ\"");  // 10 bytes into varchar(8)
  lines.push_back("2,\"aＢＣＤＥ\"");   // the 8th byte would split Ｅ
  lines.push_back("3,Null");
  lines.push_back("4,\"\"");
  ASSERT_EQ(import(exchangeFile("Q80_切詰.Q80", lines)), 0) << messages();
  Connection made = f.catalogue().open("Q80_切詰");
  const auto rows = made.query("SELECT 名称 FROM 物件概要３外構 ORDER BY 外構コード");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(asText(rows[0][0]), "ＡＢＣＤ");
  EXPECT_EQ(asText(rows[1][0]), "aＢＣＤ");
  EXPECT_EQ(asText(rows[2][0]), "        ");
  EXPECT_EQ(asText(rows[3][0]), "        ");
}

TEST_F(ProjectImport, ASevenFileIsConvertedToTheCurrentLayout) {
  const fs::path file = exchangeFile("Q80_七.Q70", exported(6, "[From7.0Up]"));
  ASSERT_EQ(import(file, 6), 0) << messages();
  Connection made = f.catalogue().open("Q80_七");
  // The file carries the joint settings in the default range form: 6–16 type 0, 19–32 type 1,
  // 35–51 type 2, made into one row per standard diameter.
  auto joints = [](Connection& db) {
    std::vector<std::string> got;
    for (const auto& r : db.query("SELECT 径, 継手タイプ FROM 部位径別継手設定 WHERE 部位コード = 6 ORDER BY 径"))
      got.push_back(asText(r[0]) + ":" + asText(r[1]));
    return got;
  };
  EXPECT_EQ(joints(made), (std::vector<std::string>{"6:0", "9:0", "10:0", "13:0", "16:0", "19:1", "22:1", "25:1", "28:1",
                                                    "29:1", "32:1", "35:2", "38:2", "41:2", "51:2"}));
  EXPECT_EQ(platform::db::asInt(made.query("SELECT COUNT(*) FROM 部位径別継手設定 WHERE 部位コード = 7")[0][0]), 15);
  // The source's own ranges: 13–25 type 2; 19–22 adds nothing (not above 25); 35–51 type 0.
  Connection source = f.project();
  source.exec("DELETE FROM 部位径別継手設定");
  ex::jointsFromColumnRanges(source, "キー", false);
  EXPECT_EQ(joints(source), (std::vector<std::string>{"13:2", "16:2", "19:2", "22:2", "25:2", "35:0", "38:0", "41:0", "51:0"}));
  EXPECT_EQ(platform::db::asInt(made.query("SELECT COUNT(*) FROM 物件概要３外構 WHERE 外構コード BETWEEN 80 AND 99")[0][0]), 20);
  EXPECT_EQ(asText(made.query("SELECT 名称 FROM 物件概要３外構 WHERE 外構コード = 99")[0][0]).substr(0, 8), "外構20");
  EXPECT_EQ(asText(made.query("SELECT 最下階一般定着 FROM 柱基準")[0][0]).substr(0, 2), "S2");
  EXPECT_EQ(asText(made.query("SELECT 拘束筋長さ FROM 柱リスト WHERE キー = 1")[0][0]), "    ");
}

// 6.0 and 6.5 files: the marks of 4 characters made 8 again, as mark or dimension by their
// companion column, and the columns 6.x lacked filled.
TEST_F(ProjectImport, SixFilesAreConvertedToTheCurrentLayout) {
  Connection p = f.project();
  p.exec("INSERT INTO 階基準 (キー, 大梁部位, 大梁記号寸法, 小梁部位, 小梁記号寸法, スラブ記号) VALUES (1, '  ', '     450', 'G ', 'B1', '       0')");
  // Full-width marks: a width counts characters, one for a full-width one.
  p.exec("INSERT INTO 階基準 (キー, 大梁部位, 大梁記号寸法, 小梁部位, 小梁記号寸法, スラブ記号) VALUES (2, 'G ', 'Ｇ１', '  ', '     700', '       0')");
  p.exec("INSERT INTO 梁リスト (キー, 記号) VALUES (1, 'ＧＡ      ')");
  // As the sheet stores them: the dimension right-aligned, the other end blank (the 6.x cut reads
  // every such field and refuses a Null).
  p.exec("INSERT INTO 基礎拾い (キー, 記号, 左端部タイプ, 左端部記号寸法, 右端部タイプ, 右端部記号寸法) "
         "VALUES (1, 'F1', 'F', '     300', ' ', '        ')");
  for (int mode : {2, 4}) {
    const std::string name = mode == 2 ? "六" : "六五";
    const std::string ext = mode == 2 ? ".Q60" : ".Q65";
    const fs::path file = exchangeFile("Q80_" + name + ext, exported(mode, std::string(ex::modeInfo(mode).importTag)));
    ASSERT_EQ(import(file, mode), 0) << messages();
    Connection made = f.catalogue().open("Q80_" + name);
    const auto storey = made.query("SELECT 大梁記号寸法, 小梁記号寸法, スラブ記号 FROM 階基準 ORDER BY キー");
    ASSERT_EQ(storey.size(), 2u);
    EXPECT_EQ(asText(storey[0][0]), "     450");
    EXPECT_EQ(asText(storey[0][1]), "B1      ");
    EXPECT_EQ(asText(storey[0][2]), "       0");
    EXPECT_EQ(asText(storey[1][0]), "Ｇ１      ");
    EXPECT_EQ(asText(storey[1][1]), "     700");
    const auto beams = made.query("SELECT 記号 FROM 梁リスト");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(asText(beams[0][0]), "ＧＡ      ");
    const auto footing = made.query("SELECT 記号, 左端部記号寸法, ＩＤ FROM 基礎拾い");
    ASSERT_EQ(footing.size(), 1u);
    EXPECT_EQ(asText(footing[0][0]).substr(0, 2), "F1");
    EXPECT_EQ(asText(footing[0][1]), "     300");
    EXPECT_EQ(asText(footing[0][2]), "     ");
    EXPECT_EQ(platform::db::asInt(made.query("SELECT COUNT(*) FROM 計算書鉄筋名称 WHERE 部位コード = 7 AND 番号 BETWEEN 33 AND 38")[0][0]), 6);
  }
}

// Every table whose 6.0 or 6.5 layout lacks columns, one row holding a value in every column,
// exported for that version and read back by the project's own import: the file is read whole,
// and every column it carries comes back in its own column as it was (a column a value rule cuts
// is left to the tests above). The misc take-off sheets go through 7.0 as well: their import
// spreads only the rows of the old layout over the current one.
TEST_F(ProjectImport, EveryOlderLayoutReadsBackWhole) {
  const std::vector<std::string> tables{
      "床１本拾い", "物件概要４", "雑資料拾い", "雑拾い", "雑拾いＡ", "手拾い０１", "手拾い編集", "スラブ拾い", "パラペット拾い",
      "印刷情報", "階段拾い", "基礎拾い", "礎版拾い", "柱拾い", "壁式拾い", "建具開口リスト", "拾い入力画面選択", "壁リスト",
      "計算情報", "壁拾い", "梁拾い"};
  {
    Connection p = f.project();
    for (const std::string& t : tables) {
      const std::vector<std::string> columns = p.columnNames(t);
      std::string names, marks;
      std::vector<platform::db::Value> values;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string declared = p.declaredType(t, columns[i]);
        const int code = ex::typeCodeOf(declared).value_or(ex::kVarChar);
        platform::db::Value v;
        if (i == 0) {
          v = std::int64_t{1};
        } else if (code == ex::kDateTime) {
          v = std::string("2020/09/30");
        } else if (ex::textType(code)) {
          // As wide as the column, no blank in it, and no two neighbours alike.
          const int width = std::max(1, ex::declaredWidth(declared));
          std::string text;
          for (int k = 0; k < width; ++k) text += static_cast<char>('A' + (i + static_cast<std::size_t>(k)) % 26);
          v = text;
        } else {
          v = static_cast<std::int64_t>(i % 100 + 1);
        }
        names += (i ? ", " : "") + std::string("\"") + columns[i] + "\"";
        values.push_back(v);
        marks += (i ? ", ?" : "?") + std::to_string(values.size());
      }
      p.exec("DELETE FROM \"" + t + "\"");
      p.exec("INSERT INTO \"" + t + "\" (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  // What the file carries of a slab row and of the calculation settings (the columns the older
  // layouts lack are not kept last).
  using platform::text::fullAsciiToHalf;
  auto carries = [](const std::vector<std::string>& lines, const std::string& table, const std::string& column) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i] == "[" + table + "]")
        return fullAsciiToHalf(lines[i + 1]).find(fullAsciiToHalf("\"" + column + "\"")) != std::string::npos;
    return false;
  };
  struct Trip {
    int mode;
    std::vector<std::string> tables;
  };
  for (const Trip& trip : {Trip{2, tables}, Trip{4, tables}, Trip{6, {"雑拾い", "雑拾いＡ"}}}) {
    const int mode = trip.mode;
    SCOPED_TRACE("mode " + std::to_string(mode));
    const std::string name = "戻" + std::to_string(mode);
    const std::vector<std::string> lines = exported(mode, std::string(ex::modeInfo(mode).importTag));
    if (mode != 6) {
      for (const char* c : {"躯体区分", "行色属性"}) EXPECT_TRUE(carries(lines, "スラブ拾い", c)) << c;
      for (const char* c : {"集計階", "ＩＤ"}) EXPECT_FALSE(carries(lines, "スラブ拾い", c)) << c;
      EXPECT_TRUE(carries(lines, "計算情報", "基礎梁ハンチ長フラグ"));
      for (const char* c : {"スリット厚自動計算フラグ", "スリット固定厚", "柱プレート材種置換", "梁プレート材種置換"})
        EXPECT_FALSE(carries(lines, "計算情報", c)) << c;
    }
    const fs::path file = exchangeFile("Q80_" + name + std::string(ex::modeInfo(mode).extension), lines);
    ASSERT_EQ(import(file, mode), 0) << messages();
    Connection made = f.catalogue().open("Q80_" + name);
    Connection source = f.project();
    for (const std::string& t : trip.tables) {
      SCOPED_TRACE(t);
      // The columns the file carries: its section's column line (names as stored, some in half width).
      std::vector<std::string> carried;
      for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (fullAsciiToHalf(lines[i]) == fullAsciiToHalf("[" + t + "]"))
          for (const std::string& q : ex::splitRow(lines[i + 1])) carried.push_back(fullAsciiToHalf(q.substr(1, q.size() - 2)));
      ASSERT_FALSE(carried.empty());
      const std::vector<std::string> columns = source.columnNames(t);
      // As many left out as the layout lacks (this schema keeps none of the screen choices of
      // the sleeve and pile lists that 6.x lacks).
      EXPECT_EQ(columns.size() - carried.size(), t == "拾い入力画面選択" ? 0u : static_cast<std::size_t>(ex::droppedColumns(mode, t)));
      const auto want = source.query("SELECT * FROM \"" + t + "\"");
      const auto got = made.query("SELECT * FROM \"" + t + "\"");
      ASSERT_EQ(got.size(), 1u);
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string& c = columns[i];
        if (std::find(carried.begin(), carried.end(), fullAsciiToHalf(c)) == carried.end() || ex::hasValueRule(mode, t, c)) continue;
        // The 6.0 import clears the flags its layout means otherwise.
        if (mode == 2 && fullAsciiToHalf(c).rfind("H22", 0) == 0) continue;
        std::string a = asText(want[0][i]), b = asText(got[0][i]);
        // The import widens a mark with blanks.
        while (!b.empty() && b.back() == ' ') b.pop_back();
        EXPECT_EQ(ex::dateTimeText(b), ex::dateTimeText(a)) << c;
      }
    }
  }
}

// A kill at any step of the import leaves no project listed or registered, and the next import
// of the name makes it whole; a kill during an export leaves the old exchange file as it was.
TEST_F(ProjectImport, AKillAtAnyStepLeavesNothingListed) {
  const fs::path file = exchangeFile("Q80_途中.Q70", exported(6, "[From7.0Up]"));
  for (const char* point : {"exchange_import.loaded", "exchange_import.converted", "exchange_import.cleared"}) {
    EXPECT_EQ(tests::runKilledAt(point, [&] { import(file, 6); }), tests::ChildEnd::Killed) << point;
    EXPECT_FALSE(f.catalogue().find("Q80_途中")) << point;
    Connection basic = f.basicInfo();
    EXPECT_FALSE(estimator::project::DataTbl_Find(basic, "途中")) << point;
    // The user's next login clears what the killed program held.
    basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = ?1", {std::string("admin")});
  }
  ASSERT_EQ(import(file, 6), 0) << messages();
  EXPECT_TRUE(f.catalogue().find("Q80_途中"));

  ex::ExportRequest r;
  r.mode = 8;
  r.name = "kept";
  r.targetFolder = dir.path();
  r.workFolder = dir.path() / "TEMP2";
  r.askOverwrite = false;
  std::ofstream(dir.path() / "kept.Q80") << "old";
  for (const char* point : {"exchange_export.written", "exchange_export.packed", "exchange_export.copied"}) {
    EXPECT_EQ(tests::runKilledAt(point,
                                 [&] {
                                   Connection p = f.project();
                                   platform::progress::NullProgress progress;
                                   ex::exportExchange(r, {{&p, ""}}, prompt, progress);
                                 }),
              tests::ChildEnd::Killed)
        << point;
    std::ifstream in(dir.path() / "kept.Q80");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "old") << point;
  }
  // The next export of the name leaves nothing beside the exchange file but the whole file.
  Connection p = f.project();
  ASSERT_EQ(ex::exportExchange(r, {{&p, ""}}, prompt, progress), ex::ExportEnd::Written) << messages();
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(e.path().filename().string().starts_with("kept.Q80.")) << e.path();
  EXPECT_TRUE(fs::is_empty(r.workFolder));
}

// A kill in the new-project path's placing, attaching or registering: the same import run again
// ends as an import that was never killed (the project whole, catalogued and registered), or,
// killed after its register commit, the project is whole already and the import refuses the name.
TEST_F(ProjectImport, TheSameImportAfterAKilledPlacingEndsAsAnUnkilledOne) {
  int n = 0;
  for (const char* point : {"new_project.before_placing", "new_project.before_attach", "new_project.before_register",
                            "new_project.before_unlinking_building"}) {
    const std::string name = "途中" + std::to_string(++n);
    const fs::path file = exchangeFile("Q80_" + name + ".Q70", exported(6, "[From7.0Up]"));
    EXPECT_EQ(tests::runKilledAt(point, [&] { import(file, 6); }), tests::ChildEnd::Killed) << point;
    Connection basic = f.basicInfo();
    const bool registered = estimator::project::DataTbl_Find(basic, name).has_value();
    basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = ?1", {std::string("admin")});
    prompt.shown.clear();
    EXPECT_EQ(import(file, 6), registered ? ex::kImportRefused : ex::kImportLoaded) << point << "\n" << messages();
    EXPECT_TRUE(f.catalogue().find("Q80_" + name)) << point;
    EXPECT_TRUE(estimator::project::DataTbl_Find(basic, name)) << point;
    EXPECT_NO_THROW(f.catalogue().open("Q80_" + name).query("SELECT count(*) FROM 物件概要１")) << point;
    for (const auto& e : fs::directory_iterator(state.serverPath(state.CurrentFolder)))
      EXPECT_FALSE(e.path().filename().string().ends_with(".new")) << point << " " << e.path();
  }
}

// An import killed late leaves its project placed but not attached, or attached but not
// registered, where another user's calculation could run on a project the list does not show.
// Reading the project list settles it as it settles a killed restore: taken back and named in
// the list's message; killed after its register commit, the project is whole and stays. An
// import killed before its placing leaves only its building file (and the journal of the load
// it was writing): no project, so nothing is named, but the settling removes them too.
TEST_F(ProjectImport, TheProjectListSettlesAnImportKilledLate) {
  const struct {
    const char* point;
    bool takenBack;
    bool kept;
  } cases[] = {{"new_project.after_copy", false, false},          {"exchange_import.loaded", false, false},
               {"new_project.before_placing", false, false},      {"new_project.before_attach", true, false},
               {"new_project.before_register", true, false},      {"new_project.before_unlinking_building", false, true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    const std::string name = "遅れ" + std::to_string(++n);
    const fs::path file = exchangeFile("Q80_" + name + ".Q70", exported(6, "[From7.0Up]"));
    ASSERT_EQ(tests::runKilledAt(c.point, [&] { import(file, 6); }), tests::ChildEnd::Killed);
    Connection basic = f.basicInfo();
    basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = ?1", {std::string("admin")});
    estimator::project::operations::OperationServices services{state, f.catalogue(), basic, prompt};
    const std::vector<std::string> settled = estimator::project::operations::settleStandingPlacings(services);
    EXPECT_EQ(settled, c.takenBack ? std::vector<std::string>{name} : std::vector<std::string>{});
    EXPECT_EQ(f.catalogue().find("Q80_" + name).has_value(), c.kept);
    EXPECT_EQ(estimator::project::DataTbl_Find(basic, name).has_value(), c.kept);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(state.serverPath(state.CurrentFolder)))
      if (e.path().filename().string().starts_with("Q80_" + name)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, c.kept ? std::vector<std::string>{"Q80_" + name + ".mdf"} : std::vector<std::string>{});
    EXPECT_TRUE(basic.query("SELECT * FROM 排他共通 WHERE 処理番号 <> 0").empty());
    if (!c.kept) {
      prompt.shown.clear();
      EXPECT_EQ(import(file, 6), ex::kImportLoaded) << messages();
    }
  }
}

// A killed export leaves its work folder with the project's whole exchange text, readable by
// the user alone; the next export removes it.
TEST_F(ProjectImport, TheNextExportSweepsWhatAKilledOneLeft) {
  ex::ExportRequest r;
  r.mode = 8;
  r.name = "swept";
  r.targetFolder = dir.path();
  r.workFolder = dir.path() / "TEMP2";
  r.askOverwrite = false;
  auto runs = [&] {
    std::vector<fs::path> v;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(r.workFolder, ec))
      if (e.path().filename().string().starts_with("exchange-")) v.push_back(e.path());
    return v;
  };
  ASSERT_EQ(tests::runKilledAt("exchange_export.written",
                               [&] {
                                 Connection p = f.project();
                                 platform::progress::NullProgress progress;
                                 ex::exportExchange(r, {{&p, ""}}, prompt, progress);
                               }),
            tests::ChildEnd::Killed);
  const std::vector<fs::path> left = runs();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(fs::status(left[0]).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  Connection p = f.project();
  ASSERT_EQ(ex::exportExchange(r, {{&p, ""}}, prompt, progress), ex::ExportEnd::Written) << messages();
  EXPECT_TRUE(runs().empty());
}

TEST(OldVersionConversion, SpreadsAnOldCommentRowAndExpandsRanges) {
  std::vector<std::string> columns(37, "c"), fields(37, "\"\"");
  std::vector<int> codes(37, 200);
  fields[3] = "\"**\"";
  std::string comment;
  for (int i = 0; i < 74; ++i) comment += static_cast<char>('A' + i % 26);
  // The old layout holds the comment in fields 9 to 33 and 37.
  fields[8] = "\"" + comment.substr(0, 69) + "\"";
  fields[36] = "\"" + comment.substr(69) + "\"";
  ex::convertMiscRow(37, columns, codes, fields);
  ASSERT_EQ(columns.size(), 39u);
  EXPECT_EQ(columns[37], "躯体区分");
  EXPECT_EQ(columns[38], "PC区分");
  ASSERT_EQ(fields.size(), 39u);
  EXPECT_EQ(fields[37], "\"" + comment.substr(0, 2) + "\"");
  EXPECT_EQ(fields[38], "\"" + comment.substr(2, 1) + "\"");
  EXPECT_EQ(fields[8], "\"" + comment.substr(3, 2) + "\"");
  EXPECT_EQ(fields[32], "\"" + comment.substr(67, 2) + "\"");
  EXPECT_EQ(fields[36], "\"" + comment.substr(69, 5) + "   \"");
  std::vector<std::string> plain(37, "\"x\"");
  ex::convertMiscRow(37, columns, codes, plain);
  EXPECT_EQ(columns.size(), 39u);  // extended once
  EXPECT_EQ(plain[37], "\"  \"");
  EXPECT_EQ(plain[38], "\" \"");
  // A section of the current layout (this system's 6.x export, 39 columns; its 7.0 export, 40)
  // keeps its rows as they are, comment rows too.
  for (const std::size_t width : {39u, 40u}) {
    std::vector<std::string> current(width, "c"), row(width, "\"x\"");
    std::vector<int> types(width, 200);
    row[3] = "\"**\"";
    const std::vector<std::string> before = row;
    ex::convertMiscRow(width, current, types, row);
    EXPECT_EQ(current.size(), width);
    EXPECT_EQ(row, before);
  }
  EXPECT_EQ(ex::standardDiametersIn(13, 25), (std::vector<int>{13, 16, 19, 22, 25}));
  EXPECT_EQ(ex::standardDiametersIn(19, 10), (std::vector<int>{19}));
  EXPECT_EQ(ex::anchorageText(1, "2", 0, 0), "S2");
  EXPECT_EQ(ex::anchorageText(2, "", 40, 0), "40D");
  EXPECT_EQ(ex::anchorageText(3, "", 0, 0.5), "500");
  EXPECT_EQ(ex::anchorageText(0, "", 0, 0), "S1");
}

}  // namespace

namespace {

// The columns a 7.0 export leaves out of a table are the ones a 7.0 import fills, as many as the
// 7.0 layout lacks, each a column of this schema (which does not keep them last).
TEST(OldVersionConversion, SevenDropsAreTheColumnsTheImportFills) {
  tests::ServerFixture f;
  Connection p = f.project();
  for (const char* table : {"スラブ拾い", "階段拾い", "雑資料拾い", "礎版拾い", "基礎基準", "梁フカシ基準", "柱拾い", "壁式拾い",
                            "壁基準", "柱リスト", "基礎拾い", "床基準", "基礎リスト", "床１本拾い", "梁リスト", "壁拾い",
                            "壁リスト", "梁拾い", "印刷情報", "床一般リスト", "計算情報"}) {
    const std::vector<std::string> added = ex::columnsAddedAfter70(table);
    EXPECT_EQ(static_cast<int>(added.size()), ex::droppedColumns(6, table)) << table;
    for (const std::string& c : added) EXPECT_TRUE(p.columnExists(table, c)) << table << "." << c;
  }
}

// So are a 6.0 or 6.5 export's: by name the ones that version's import fills, as many as its
// layout lacks, for every table of that layout that lacks any; each a column of this schema but
// the screen choices of the sleeve and pile lists, which it keeps no column of.
TEST(OldVersionConversion, SixDropsAreTheColumnsTheImportFills) {
  tests::ServerFixture f;
  Connection p = f.project();
  for (const int mode : {2, 4})
    for (const char* table : {"床１本拾い", "物件概要４", "雑資料拾い", "雑拾い", "雑拾いＡ", "手拾い０１", "手拾い０２", "手拾い編集",
                              "スラブ拾い", "パラペット拾い", "印刷情報", "階段拾い", "基礎拾い", "礎版拾い", "柱拾い", "壁式拾い",
                              "建具開口リスト", "拾い入力画面選択", "物件排他", "壁リスト", "計算情報", "壁拾い", "梁拾い", "柱リスト"}) {
      SCOPED_TRACE(std::string(table) + " mode " + std::to_string(mode));
      const std::vector<std::string> added = ex::columnsAddedAfter65(table, mode);
      EXPECT_EQ(static_cast<int>(added.size()), ex::droppedColumns(mode, table));
      for (const std::string& c : added)
        EXPECT_EQ(p.columnExists(table, c), std::string(table) != "拾い入力画面選択") << c;
    }
}

}  // namespace
