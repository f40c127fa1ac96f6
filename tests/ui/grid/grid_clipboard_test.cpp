// Copy and paste of blocks as tab-separated text.
#include <QClipboard>
#include <QGuiApplication>

#include "tests/ui/grid/grid_fixture.h"
#include "ui/grid/clipboard_text.h"

namespace ui::test {
namespace {

class GridClipboard : public GridFixture {
 protected:
  void SetUp() override {
    makeGrid(4, 4);
    // Column 4 gets a text style because the tests put longer strings there, such as 柱リスト and 梁
    // G1; the other columns keep the default style and hold at most one character.
    CellStyle text;
    text.kind = CellKind::Text;
    text.maxLength = 0;
    grid->setColumnStyle(4, text);
  }
};

TEST_F(GridClipboard, CopyGivesTabsAndCrLfAfterEveryRow) {
  grid->setBlock(1, 1, {{QStringLiteral("C"), QStringLiteral("9"), QString(), QStringLiteral("柱リスト")},
                        {QStringLiteral(" "), QString(), QStringLiteral("x"), QString()}});
  // Empty cells keep their tab, so four cells give three tabs, and the last row ends with CrLf as
  // well.
  EXPECT_EQ(grid->copyText(Block{1, 1, 2, 4}),
            QStringLiteral("C\t9\t\t柱リスト\r\n \t\tx\t\r\n"));
  EXPECT_EQ(grid->copyText(Block::rows(2, 2)), QStringLiteral(" \t\tx\t\r\n"));
  // Column 2 holds 9 in row 1 and nothing below, so three bare line ends follow: empty rows at the
  // bottom are not trimmed.
  EXPECT_EQ(grid->copyText(Block::columns(2, 2)), QStringLiteral("9\r\n\r\n\r\n\r\n"));
}

TEST_F(GridClipboard, ABlockComesBackThroughTheClipboardUnchanged) {
  const std::vector<QStringList> block{{QStringLiteral("A"), QString(), QStringLiteral(" "), QStringLiteral("梁 G1")},
                                       {QString(), QStringLiteral("ｱ"), QStringLiteral("\\"), QString()}};
  grid->setBlock(1, 1, block);
  grid->copyToClipboard(Block{1, 1, 2, 4});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), grid->copyText(Block{1, 1, 2, 4}));
  grid->paste(Block::cell(3, 1));
  EXPECT_EQ(grid->blockTexts(Block{3, 1, 4, 4}), block);
}

TEST_F(GridClipboard, PasteStopsAtTheSheetsEdgeAndLeavesLockedCellsUntouched) {
  grid->setText(1, 3, QStringLiteral("L"));
  grid->setLocked(Block::cell(1, 3), true);
  grid->setText(4, 4, QStringLiteral("keep"));
  // From column 2, a, b and c aim at columns 2 to 4, while d and e fall past the edge. The locked
  // column 3 swallows b without shifting c. In row 2 that column is open and keeps only the g of
  // gh.
  grid->pasteText(Block::cell(1, 2), QStringLiteral("a\tb\tc\td\te\r\nf\tgh\ti\tj\r\n"));
  EXPECT_EQ(grid->blockTexts(Block{1, 1, 2, 4}),
            (std::vector<QStringList>{{QString(), QStringLiteral("a"), QStringLiteral("L"), QStringLiteral("c")},
                                      {QString(), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("i")}}));
  // More rows than the sheet has: the rows past the last one are dropped.
  grid->pasteText(Block::cell(4, 1), QStringLiteral("p\r\nq\r\n"));
  EXPECT_EQ(grid->text(4, 1), QStringLiteral("p"));
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->text(4, 4), QStringLiteral("keep"));
}

TEST_F(GridClipboard, WholeRowsPasteFromColumnOne) {
  grid->pasteText(Block::rows(2, 3), QStringLiteral("1\t2\r\n"));
  EXPECT_EQ(grid->text(2, 1), QStringLiteral("1"));
  EXPECT_EQ(grid->text(2, 2), QStringLiteral("2"));
}

struct ParseCase {
  const char* name;
  const char* text;
  std::vector<QStringList> rows;
};

// GoogleTest prints parameters with this operator, so a failure shows the case name.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.name; }

class ClipboardText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ClipboardText, ReadsRowsAndCells) {
  EXPECT_EQ(fromClipboardText(QString::fromUtf8(GetParam().text)), GetParam().rows);
}

// A line end closes a row and does not open another: CrLf alone is one row with one empty cell,
// while the empty text has no rows.
const ParseCase kParseCases[] = {
    {"Empty", "", {}},
    {"OneCellNoLineEnd", "a", {{"a"}}},
    {"OneEmptyCellCopied", "\r\n", {{""}}},
    {"CrLfRows", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
    {"LfRows", "a\nb\n", {{"a"}, {"b"}}},
    {"LastRowWithoutLineEnd", "a\r\nb", {{"a"}, {"b"}}},
    {"EmptyRowInside", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
    {"TrailingTabKeepsEmptyCell", "a\t\r\n", {{"a", ""}}},
};

// GoogleTest takes only letters, digits and underscores in these names, and no duplicates.
INSTANTIATE_TEST_SUITE_P(Cases, ClipboardText, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui::test
