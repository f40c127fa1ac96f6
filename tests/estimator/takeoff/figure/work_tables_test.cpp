// The work tables of the figure screens over the floor take-off: split and rebuild, the line
// commands, marks and line order, each one transaction.
#include <gtest/gtest.h>

#include "estimator/takeoff/floor_figure/floor_sheet.h"
#include "tests/support/server_fixture.h"

namespace {

namespace fg = estimator::takeoff::figure;
using estimator::takeoff::floor_figure::floorSheet;

const fg::FigureTables& T() { return floorSheet().tables; }

// A record of the take-off table: fields given by column, the rest blank at their widths.
fg::FigureRecord rec(std::vector<std::pair<std::string, std::string>> at, std::optional<std::int64_t> colour = {}) {
  // Starting from the blank record keeps the fields not named at their full widths, as the work
  // tables store them; otherwise a round trip could not compare equal.
  fg::FigureRecord r = T().blankRecord();
  for (const auto& [column, text] : at) {
    const int i = T().indexOf(column);
    EXPECT_GE(i, 0) << column;
    std::string v = text;
    // Pads or cuts to the column's width, so "S1" gets six blanks at width 8. The length is
    // counted in bytes, so the texts given here must be plain ASCII.
    v.resize(std::size_t(T().columns[std::size_t(i)].width), ' ');
    r.values[std::size_t(i)] = v;
  }
  r.colour = colour;
  return r;
}

class WorkTables : public ::testing::Test {
 protected:
  WorkTables() : project(f.project()) {}

  // Writes the records under キー 1, 2, 3 and so on. Names, marks and values must stay in step: 区分Ｓ７
  // is written as a literal, so only the key and the colour are bound ahead of the columns.
  void store(const std::vector<fg::FigureRecord>& records) {
    int k = 0;
    for (fg::FigureRecord r : records) {
      std::string names = "キー, 区分Ｓ７, 行色属性", marks = "?, 'S7', ?";
      std::vector<platform::db::Value> values{platform::db::val(++k)};
      // No colour is stored as Null, which is not the same as colour 0.
      values.push_back(r.colour ? platform::db::Value(*r.colour) : platform::db::Value(platform::db::Null{}));
      for (std::size_t i = 0; i < T().columns.size(); ++i) {
        names += ", \"" + T().columns[i].name + "\"";
        marks += ", ?";
        values.push_back(r.values[i]);
      }
      project.exec("INSERT INTO 床１本拾い (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  // The whole take-off table as text in キー order, key and colour included, so that one comparison
  // shows a lost, moved or altered record.
  std::vector<std::vector<std::string>> table() {
    std::vector<std::vector<std::string>> out;
    for (const auto r : project.query("SELECT * FROM 床１本拾い ORDER BY キー")) {
      std::vector<std::string> row{r.text("キー"), r.text("区分Ｓ７"), r.text("行色属性")};
      for (const fg::FigureColumn& c : T().columns) row.push_back(r.text(c.name));
      out.push_back(row);
    }
    return out;
  }
  // The record is counted from 0 in キー order and is not the キー itself: at(1, ...) reads the second
  // record.
  std::string at(std::size_t record, const std::string& column) {
    return project.query("SELECT \"" + column + "\" AS v FROM 床１本拾い ORDER BY キー")[record].text("v");
  }
  // The text is put straight after FROM, so it may carry a WHERE clause, as the last test's does.
  int count(const std::string& t) { return int(project.query("SELECT count(*) AS n FROM " + t)[0].integer("n")); }

  // Must be declared before project: members are built in this order, and project connects to the
  // database that f provides.
  tests::ServerFixture f;
  platform::db::Connection project;
};

// Only the first record has a mark, so the other two belong to its line: one header and three
// rows. After the rebuild the header's fields are blank in records two and three, and both work
// tables are empty.
TEST_F(WorkTables, ThreeRowsComeBackAsThreeRecordsOnlyTheFirstWithTheHeader) {
  store({rec({{"記号", "S1"}, {"階１", " 1"}, {"場所名", "X1"}, {"Ｘ方向", "  3000"}, {"集計階", " 1"}}),
         rec({{"Ｘ方向", "  2000"}}), rec({{"個所", " 2"}})});
  fg::split(project, T(), false);
  EXPECT_EQ(count("床１本拾い1"), 1);
  EXPECT_EQ(count("床１本拾い2"), 3);
  const auto before = table();
  fg::rebuild(project, T());
  EXPECT_EQ(table(), before);
  EXPECT_EQ(at(1, "記号"), "        ");
  EXPECT_EQ(at(2, "集計階"), "  ");
  EXPECT_EQ(count("床１本拾い1") + count("床１本拾い2"), 0);
}

TEST_F(WorkTables, ANoEditRoundTripKeepsWhatHasNoLineAndWhatHasOnlyAttributes) {
  // Rows before the first mark, a mark with only attributes, a row with only an ID, and a
  // protected line: a split and a rebuild give the same table.
  store({rec({{"個所", " 3"}}), rec({{"型枠底", "2"}}), rec({{"記号", "S2"}, {"型枠上", "0"}, {"躯体区分", " 1"}}),
         rec({{"ＩＤ", "12345"}}), rec({{"記号", "S3"}, {"Ｘ方向", "   100"}}, 255), rec({{"Ｙ方向", "   200"}}, 255),
         rec({{"記号", "S4"}})});
  // Taken ahead of the split, so a change made by either step would show.
  const auto before = table();
  fg::split(project, T(), false);
  fg::rebuild(project, T());
  EXPECT_EQ(table(), before);
}

TEST_F(WorkTables, LinesComeBackInListOrderNumberedAfreshUnlistedLast) {
  store({rec({{"記号", "A"}}), rec({{"記号", "B"}, {"Ｘ方向", "     1"}}), rec({{"個所", " 1"}}), rec({{"記号", "C"}})});
  // Spreads the keys to 10, 20, 30 and 40, so that the 1 to 4 found at the end can only come from
  // the rebuild's own numbering.
  project.exec("UPDATE 床１本拾い SET キー = キー * 10");
  fg::split(project, T(), false);
  std::vector<int> progress;
  // The lines are A = 1, B = 2 with two rows, and C = 3. The 0 matches no line but still counts as
  // a progress step. The rebuild then gives C, B, B's second row, and last A, which the order
  // leaves out.
  fg::writeLineOrder(project, T(), {3, 0, 2}, [&](int p) { progress.push_back(p); });
  EXPECT_EQ(progress, (std::vector<int>{20, 50, 85}));
  fg::rebuild(project, T());
  std::vector<std::string> marks, keys;
  for (std::size_t i = 0; i < 4; ++i) {
    marks.push_back(at(i, "記号"));
    keys.push_back(at(i, "キー"));
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"C       ", "B       ", "        ", "A       "}));
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(WorkTables, LeftoverWorkTablesAreKeptUnlessTheSplitIsForced) {
  store({rec({{"記号", "A"}})});
  fg::split(project, T(), false);
  // The edit exists only in the work table, so the mark read later tells whether a split kept that
  // table or filled it again from 床１本拾い.
  project.exec("UPDATE 床１本拾い1 SET 記号 = 'CHANGED '");
  EXPECT_TRUE(fg::hasLeftover(project, T()));
  fg::split(project, T(), false);
  EXPECT_EQ(fg::readHeaders(project, T()).at(0).values[std::size_t(T().indexOf("記号"))], "CHANGED ");
  fg::split(project, T(), true);
  EXPECT_EQ(fg::readHeaders(project, T()).at(0).values[std::size_t(T().indexOf("記号"))], "A       ");
}

TEST_F(WorkTables, ARebuildThatFailsChangesNeitherTheTableNorTheWorkTables) {
  store({rec({{"記号", "A"}}), rec({{"記号", "B"}})});
  fg::split(project, T(), false);
  // With the order reversed, a rebuild that got through would swap A and B, so an unchanged table
  // proves that nothing of it stayed.
  fg::writeLineOrder(project, T(), {2, 1});
  const auto before = table();
  project.exec("CREATE TRIGGER ro BEFORE INSERT ON 床１本拾い BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  EXPECT_ANY_THROW(fg::rebuild(project, T()));
  EXPECT_EQ(table(), before);
  EXPECT_EQ(count("床１本拾い1"), 2);
}

TEST_F(WorkTables, LineCommandsAndMarksAreEachAllOrNothing) {
  store({rec({{"記号", "A"}, {"Ｘ方向", "     1"}}), rec({{"Ｘ方向", "     2"}}), rec({{"記号", "B"}})});
  fg::split(project, T(), false);
  // Store replaces the line's header and rows.
  fg::FigureLine a = *fg::readLine(project, T(), 1);
  ASSERT_EQ(a.rows.size(), 2u);
  a.rows.pop_back();
  // The line now has one row fewer than the table; reading back one row shows that the old ones
  // are replaced, not added to.
  fg::storeLine(project, T(), a);
  EXPECT_EQ(fg::readLine(project, T(), 1)->rows.size(), 1u);
  // A copy under a new key.
  fg::FigureLine copy = a;
  // Keys 1 and 2 are taken, which gives 3. Only the header's key is changed, yet the copied row is
  // found under 3 afterwards.
  copy.header.key1 = fg::freeKey(fg::lineKeys(project, T()));
  EXPECT_EQ(copy.header.key1, 3);
  fg::insertLines(project, T(), {copy});
  EXPECT_EQ(fg::readLine(project, T(), 3)->rows.size(), 1u);
  // Marks on both tables; a failing one leaves all as they were.
  fg::writeMarks(project, T(), {{1, true}, {3, true}});
  EXPECT_EQ(fg::readLine(project, T(), 1)->rows.at(0).colour, 255);
  project.exec("CREATE TRIGGER ro BEFORE UPDATE ON 床１本拾い2 WHEN NEW.Key1 = 3 BEGIN SELECT RAISE(ABORT, 'ro'); END");
  EXPECT_ANY_THROW(fg::writeMarks(project, T(), {{1, false}, {3, false}}));
  EXPECT_EQ(fg::readLine(project, T(), 1)->header.colour, 255);
  // The trigger has to go before the next one, which uses the same name.
  project.exec("DROP TRIGGER ro");
  // Delete takes header and rows; a failing delete takes nothing.
  project.exec("CREATE TRIGGER ro BEFORE DELETE ON 床１本拾い2 WHEN OLD.Key1 = 3 BEGIN SELECT RAISE(ABORT, 'ro'); END");
  EXPECT_ANY_THROW(fg::deleteLines(project, T(), {1, 3}));
  EXPECT_TRUE(fg::readLine(project, T(), 1));
  project.exec("DROP TRIGGER ro");
  fg::deleteLines(project, T(), {1, 3});
  EXPECT_FALSE(fg::readLine(project, T(), 1));
  // Rows left behind without their header would not show through readLine, so the row table is
  // counted directly.
  EXPECT_EQ(count("床１本拾い2 WHERE Key1 IN (1, 3)"), 0);
}

}  // namespace
