// The older versions' layouts and their empty templates: what each template holds, the widths
// the cuts give, the blank place of 梁リスト, the columns the later releases added kept out, and
// the builder making them (again only when their layout differs) and refusing a file of their
// name that is no empty template.
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "estimator/data/builder.h"
#include "estimator/data/migrations.h"
#include "estimator/data/old_layouts.h"
#include "estimator/data/schema.h"
#include "platform/db/error.h"
#include "tests/estimator/data/data_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace ol = estimator::data::old_layout;
using estimator::data::nameKey;

const ol::OldColumn* column(int version, const char* table, const char* name) {
  const ol::OldTable* t = ol::table(version, table);
  if (!t) return nullptr;
  for (const ol::OldColumn& c : t->columns)
    if (nameKey(c.name) == nameKey(name)) return &c;
  return nullptr;
}

TEST(OldLayouts, EachTemplateHoldsItsVersionsTables) {
  for (int version : ol::versions()) {
    SCOPED_TRACE(version);
    const auto& tables = ol::tables(version);
    // 52 of the main list less 雑基準 outside 4.0; the further 52 for 3.5 and 4.0.
    EXPECT_EQ(tables.size(), (version == 40 ? 52u : 51u) + (version == 30 ? 0u : 52u));
    EXPECT_EQ(ol::table(version, "雑基準") != nullptr, version == 40);
    EXPECT_EQ(ol::table(version, "梁フカシ基準") != nullptr, version != 30);
    EXPECT_TRUE(ol::table(version, "パラペットリスト"));
  }
}

struct Width {
  const char* table;
  const char* column;
  const char* declType;
};
// The cuts declare the old widths, in Shift-JIS bytes as every width (a cut to n characters
// takes up to 2n); every other width is today's, as the old layouts name none.
const Width kWidths[] = {
    {"基礎拾い", "通り名", "varchar(12)"},         {"柱拾い", "通り名２", "varchar(4)"},
    {"梁拾い", "記号", "varchar(8)"},              {"床１本拾い", "場所名", "varchar(12)"},
    {"雑拾いＡ", "場所名", "varchar(12)"},         {"物件概要３鉄筋", "変更名称", "varchar(8)"},
    {"物件概要３ワイヤー", "変更名称", "varchar(10)"}, {"物件概要３鉄筋", "標準名称", "varchar(32)"},
    {"柱リスト", "記号", "varchar(8)"},            {"梁リスト", "空白１", "varchar(2)"},
};

TEST(OldLayouts, CutColumnsDeclareTheirOldWidthAndTheRestKeepTodays) {
  for (const Width& w : kWidths) {
    SCOPED_TRACE(std::string(w.table) + "." + w.column);
    const ol::OldColumn* c = column(40, w.table, w.column);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->def.declType, w.declType);
  }
}

TEST(OldLayouts, TheBeamListKeepsTheBlankCellsOfItsSecondLineInPlace) {
  const ol::OldTable* t = ol::table(30, "梁リスト");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->columns.size(), 75u);
  const auto& c = t->columns;
  EXPECT_EQ(c[72].name, "二段受径");
  EXPECT_EQ(c[73].name, "空白１");
  EXPECT_TRUE(c[73].from.empty());
  EXPECT_EQ(c[73].blank, "  ");
  EXPECT_EQ(c[74].name, "二段受ピッチ");
  EXPECT_EQ(c[1].name, "ＳＥＱ");  // the old order, not today's
}

// The tables without a list of their own: today's columns less every one the upgrade adds to an
// older project, in today's order.
TEST(OldLayouts, TodaysTablesLeaveOutWhatTheUpgradeAdds) {
  for (const char* name : {"物件概要１", "梁基準２", "計算書鉄筋名称", "拾い入力画面選択2"}) {
    SCOPED_TRACE(name);
    const auto today = estimator::data::tableDefinition(estimator::data::templateName(), name);
    const ol::OldTable* t = ol::table(35, name);
    ASSERT_TRUE(today && t);
    EXPECT_FALSE(t->listed);
    std::set<std::string> added;
    for (const auto& step : estimator::data::upgradeSteps(estimator::data::templateName()))
      for (const auto& a : estimator::data::addedColumns(step))
        if (nameKey(a.table) == nameKey(name)) added.insert(nameKey(a.column));
    std::vector<std::string> want;
    for (const auto& c : today->columns)
      if (!added.contains(nameKey(c.name))) want.push_back(c.name);
    std::vector<std::string> got;
    for (const auto& c : t->columns) got.push_back(c.name);
    EXPECT_EQ(got, want);
  }
  EXPECT_FALSE(column(30, "物件概要１", "国際鉄筋フラグ"));
  EXPECT_FALSE(column(30, "計算情報", "基礎梁ハンチ長フラグ"));
}

// Every bar material and formwork code of the lists is recoded by the letter rule, except the
// few the old version's copy carries unchanged.
TEST(OldLayouts, TheLetterRuleCoversTheCodeColumnsOfTheLists) {
  const std::set<std::string> unchanged = {
      "地下壁リスト.", "階段リスト.通し筋上材種", "階段リスト.イナズマ１材種", "パラペット拾い.材種"};
  for (const ol::OldTable& t : ol::tables(40)) {
    if (!t.listed || t.name.starts_with("物件概要") || t.name == "計算情報" || t.name == "梁フカシ基準") continue;
    for (const ol::OldColumn& c : t.columns) {
      const bool code = (c.name.find("材種") != std::string::npos && c.name != "部材種別") || c.name == "型枠種別" || c.name.starts_with("型枠上") ||
                        c.name.starts_with("型枠左") || c.name.starts_with("型枠右");
      const bool outerVertical = t.name == "地下壁リスト" && c.name.starts_with("縦筋外");
      const bool kept = unchanged.contains(t.name + ".") ? !outerVertical : unchanged.contains(t.name + "." + c.name);
      EXPECT_EQ(c.letterRule, code && !kept) << t.name << "." << c.name;
    }
  }
}

std::string replaceQuotes(const std::string& name) {
  std::string out;
  for (const char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out;
}

TEST(OldLayouts, ABuiltTemplateMatchesItsLayoutAndADifferentOneDoesNot) {
  tests::TempDir dir;
  platform::db::Connection db = platform::db::Connection::openFile(dir / "t.mdf", false);
  ol::populateTemplate(db, 35);
  EXPECT_TRUE(ol::matchesTemplate(db, 35));
  EXPECT_FALSE(ol::matchesTemplate(db, 40));
  db.exec("ALTER TABLE 基礎拾い ADD COLUMN 余分 int");
  EXPECT_FALSE(ol::matchesTemplate(db, 35));
}

TEST(OldTemplates, TheBuilderMakesThemOnceAndAgainOnlyWhenTheirLayoutDiffers) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  tests::data::copySharedRoot(root);
  for (int version : ol::versions()) {
    SCOPED_TRACE(version);
    const fs::path file = ol::templateFile(root, version);
    ASSERT_TRUE(fs::is_regular_file(file));
    platform::db::Connection db = platform::db::Connection::openReader(file);
    EXPECT_TRUE(ol::matchesTemplate(db, version));
    EXPECT_EQ(platform::db::asInt(db.query("PRAGMA application_id")[0][0]), 0);  // another version's file: no mark
  }
  const auto before = tests::data::snapshot(root);
  EXPECT_TRUE(estimator::data::buildServerRoot(root).upgraded.empty());
  EXPECT_TRUE(tests::data::snapshot(root) == before);
  {
    platform::db::Connection db = platform::db::Connection::openFile(ol::templateFile(root, 30), true);
    db.exec("DROP TABLE 梁リスト");
  }
  const auto report = estimator::data::buildServerRoot(root);
  EXPECT_EQ(report.upgraded, std::vector<std::string>{"Q30_ＲＣ空ＤＢ"});
  platform::db::Connection db = platform::db::Connection::openReader(ol::templateFile(root, 30));
  EXPECT_TRUE(ol::matchesTemplate(db, 30));
}

TEST(OldTemplates, AFileOfTheirNameThatIsNoEmptyTemplateStopsTheBuilder) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  tests::data::copySharedRoot(root);
  const fs::path file = ol::templateFile(root, 40);
  {
    platform::db::Connection db = platform::db::Connection::openFile(file, true);
    db.exec("INSERT INTO 柱リスト (キー) VALUES (1)");
  }
  const auto before = tests::data::snapshot(root);
  EXPECT_THROW(estimator::data::buildServerRoot(root), platform::db::Error);
  EXPECT_TRUE(tests::data::snapshot(root) == before);  // nothing of the root written
  fs::remove(file);
  { std::ofstream(file) << "not a database"; }
  EXPECT_THROW(estimator::data::buildServerRoot(root), platform::db::Error);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "not a database");
}

// The names of the tables come from the file: each is quoted as a name, so a name holding a
// quote is one table's name and never a part of the statement. A table of such a name that holds
// a row is found, beside an empty table of the name the quote would cut it to, and the file is
// left as it is.
TEST(OldTemplates, ATableWhoseNameHoldsAQuoteIsLookedIntoAsTheTableItIs) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  tests::data::copySharedRoot(root);
  const fs::path file = ol::templateFile(root, 40);
  for (const std::string& name : {std::string("柱リスト\" WHERE 0 --"), std::string("x\"\"y"), std::string("z\"")}) {
    SCOPED_TRACE(name);
    {
      platform::db::Connection db = platform::db::Connection::openFile(file, true);
      db.exec("CREATE TABLE \"" + replaceQuotes(name) + "\" (v int)");
      db.exec("INSERT INTO \"" + replaceQuotes(name) + "\" VALUES (1)");
    }
    const auto before = tests::data::snapshot(root);
    try {
      estimator::data::buildServerRoot(root);
      ADD_FAILURE() << "a template with a row was taken";
    } catch (const platform::db::Error& e) {
      EXPECT_NE(std::string(e.what()).find("に行があります"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(tests::data::snapshot(root) == before);
    platform::db::Connection db = platform::db::Connection::openFile(file, true);
    db.exec("DROP TABLE \"" + replaceQuotes(name) + "\"");
  }
}

}  // namespace
