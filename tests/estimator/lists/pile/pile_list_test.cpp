// The pile list's rows (load, save in one transaction) and its panel as data: the Enter ring by
// shape, the cells the fields write, the key filters.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "estimator/lists/pile/pile_list.h"
#include "tests/estimator/earthwork/pile_fixture.h"

namespace pile = estimator::lists::pile;

TEST(PileList, LoadAndSave) {
  tests::PileDb p;
  // An empty table still gives 50 rows to type into. The three piles stored below give 52, so the
  // blank rows are not a fixed 50 added after the data.
  EXPECT_EQ(pile::readPileRows(p.db).size(), 50u);
  p.pile(1, {{"記号", "P'1"}, {"直径１", " 800"}});
  p.pile(2, {{"記号", "P2"}});
  p.pile(3, {{"記号", "P3"}});
  auto rows = pile::readPileRows(p.db);
  ASSERT_EQ(rows.size(), 52u);
  // Cell 0 is the row number counted from 1, so index 51 reads "52", even on a row with nothing
  // stored.
  EXPECT_EQ(rows[51][0], "52");
  EXPECT_EQ(rows[0][50], "0");  // Null 行色属性
  EXPECT_EQ(rows[0][6], " 800");
  // Rows 1, 2 and 5 hold data; 4 holds only a SEQ.
  rows[4] = rows[2];
  // This leaves a gap: P3 now stands at index 4, with a blank row and a SEQ-only row before it.
  rows[2] = {};
  rows[3][2] = "9";
  pile::writePileRows(p.db, rows);
  const auto stored = p.db.query("SELECT キー, 記号, 直径１, 行色属性, 区分Ｐ１ FROM 杭リスト ORDER BY キー");
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].text("記号"), "P'1");
  EXPECT_EQ(stored[0].text("直径１"), " 800");
  // The Null read as "0" is written back as "0", so a load and save does not keep the Null.
  EXPECT_EQ(stored[0].text("行色属性"), "0");
  // Saving closes the gap. P3 came from the fifth row but gets キー 3, because neither the blank row
  // nor the one with only a SEQ is stored.
  EXPECT_EQ(stored[2].text("キー"), "3");
  EXPECT_EQ(stored[2].text("記号"), "P3");
  EXPECT_EQ(stored[2].text("区分Ｐ１"), "P1");
  // A failing save leaves the table as it was.
  p.db.exec("CREATE TRIGGER refuse BEFORE INSERT ON 杭リスト WHEN NEW.キー = 2 BEGIN SELECT RAISE(ABORT, 'no'); END");
  // The trigger refuses key 2, the middle of three, so the save breaks off partway. Finding three
  // rows afterwards shows that its earlier steps were undone.
  EXPECT_THROW(pile::writePileRows(p.db, pile::readPileRows(p.db)), std::exception);
  EXPECT_EQ(p.db.query("SELECT * FROM 杭リスト").size(), 3u);
}

TEST(PileList, EnterRingByShape) {
  const struct {
    const char* shape;
    const char* from;
    bool back;
    const char* to;
  } cases[] = {
      {"B", "imTxt_Keijou", false, "imTxt_Tyokei2"}, {"B", "imTxt_Takasa4", false, "imTxt_Ue_Tei"},
      {"B", "imTxt_Shu_Hon2", false, "Cmb_Zaishu(3)"}, {"", "imTxt_Tyokei1", false, "imTxt_Takasa4"},
      {"", "Cmb_Zaishu(3)", true, "imTxt_Shu_Hon2"},  {"A", "imTxt_Tyokei2", false, "imTxt_Takasa1"},
      {"A", "imTxt_Takasa1", false, "imTxt_Takasa4"},  {"C", "Cmb_CON", false, "imTxt_Kigou"},
      {"C", "imTxt_Kigou", true, "Cmb_CON"},           {"C", "nothing", false, ""},
  };
  // A name outside the ring gives an empty string. The ring wraps both ways: for shape C, Enter on
  // Cmb_CON leads to imTxt_Kigou, and going back returns.
  for (const auto& c : cases) EXPECT_EQ(pile::nextPileField(c.from, c.back, c.shape), c.to) << c.shape << " " << c.from;
  // Shape C visits all 46.
  std::string at = "imTxt_Kigou";
  int steps = 0;
  // The step comes before the test because the walk starts on the field it ends at.
  do {
    at = pile::nextPileField(at, false, "C");
    ++steps;
  } while (at != "imTxt_Kigou");
  EXPECT_EQ(steps, 46);
}

TEST(PileList, CellsAndKeys) {
  // Diameters are right-aligned to four characters, and an empty one becomes four blanks. Marks
  // are left-aligned to eight.
  EXPECT_EQ(pile::cellFromField(*pile::pileColumnOfField("imTxt_Tyokei1"), "800"), " 800");
  EXPECT_EQ(pile::cellFromField(*pile::pileColumnOfField("imTxt_Tyokei1"), ""), "    ");
  EXPECT_EQ(pile::cellFromField(*pile::pileColumnOfField("imTxt_Kigou"), "P1"), "P1      ");
  EXPECT_EQ(pile::cellFromField(*pile::pileColumnOfField("Cmb_Zaishu(0)"), "          "), " ");
  // Only the code of a list entry reaches the cell: "S:SD345" is stored as "S", and ten blanks as
  // one.
  EXPECT_EQ(pile::cellFromField(*pile::pileColumnOfField("Cmb_Zaishu(0)"), "S:SD345"), "S");
  EXPECT_EQ(pile::pileKey("imTxt_Keijou", U'b'), U'B');
  EXPECT_EQ(pile::pileKey("imTxt_Keijou", U'1'), std::nullopt);
  // Grades take the digit codes the project's grades have; strengths the letters A to T.
  const std::tuple<const char*, char32_t, std::optional<char32_t>> keys[] = {
      {"Cmb_Zaishu(0)", U'3', U'3'},  {"Cmb_Zaishu(8)", U's', U'S'}, {"Cmb_Zaishu(1)", U'-', std::nullopt},
      {"Cmb_Zaishu(1)", U' ', std::nullopt}, {"Cmb_CON", U'3', std::nullopt}, {"Cmb_CON", U'a', U'A'},
      {"Cmb_CON", U'T', U'T'},        {"Cmb_CON", U'U', std::nullopt}, {"Cmb_CON", U'*', std::nullopt}};
  for (const auto& [field, typed, taken] : keys)
    EXPECT_EQ(pile::pileKey(field, typed), taken) << field << " " << static_cast<char>(typed);
  // Control codes such as Escape (27) pass unchanged, though this field otherwise takes only
  // letters.
  EXPECT_EQ(pile::pileKey("Cmb_CON", 27), char32_t(27));
  EXPECT_EQ(pile::pileKey("imTxt_Ue_Tei", U'd'), U'D');
  EXPECT_EQ(pile::pileKey("imTxt_Tyokei1", U'x'), std::nullopt);
  EXPECT_EQ(pile::pileKey("imTxt_Kigou", U'杭'), std::nullopt);
  EXPECT_TRUE(pile::unusedForShape("imTxt_Tyokei1", "B"));
  // The blank shape uses imTxt_Tyokei1 and leaves out imTxt_Tyokei2; shape B is the reverse,
  // matching the ring's skips.
  EXPECT_FALSE(pile::unusedForShape("imTxt_Tyokei1", " "));
  EXPECT_TRUE(pile::unusedForShape("imTxt_Tyokei2", " "));
}

TEST(PileList, OldLayoutIsToldByItsColumns) {
  tests::PileDb p;
  EXPECT_FALSE(pile::oldPileLayout(p.db));
  // A project brought from an older version: the pile list named by 杭名, with 杭径１.
  p.db.exec("DROP TABLE 杭リスト");
  // The table keeps its name and holds no rows, so only its columns can give the layout away.
  p.db.exec("CREATE TABLE 杭リスト (キー int, 杭名 varchar(4), ＳＥＱ varchar(4), 杭径１ varchar(4), ＧＬ下 varchar(4), 基礎深さ varchar(4))");
  EXPECT_TRUE(pile::oldPileLayout(p.db));
}
