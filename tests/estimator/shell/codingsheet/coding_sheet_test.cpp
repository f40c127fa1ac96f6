// The shared typing rules of the coding sheets.
#include <QSignalSpy>

#include "estimator/project/header/storey_table.h"
#include "estimator/shell/codingsheet/cell_helpers.h"
#include "tests/estimator/shell/codingsheet/sheet_fixture.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace estimator::shell::codingsheet::test {
namespace {

using ui::Cell;

TEST(RightJustify, MovesTheCharactersToTheEndInTheirOrder) {
  EXPECT_EQ(rightJustified({"1", " ", "2", " ", " "}), (QStringList{"", "", "", "1", "2"}));
  EXPECT_EQ(rightJustified({"1", "", "2"}), (QStringList{"", "1", "2"}));
  EXPECT_EQ(rightJustified({" ", " "}), (QStringList{"", ""}));
  EXPECT_EQ(rightJustified({"A", "B"}), (QStringList{"A", "B"}));
  EXPECT_EQ(rightJustified({"AB", " "}), (QStringList{"", "A"}));  // a cell counts by its first character
}

TEST(RecordImage, GivesEachCellOneCharacterOrABlank) {
  EXPECT_EQ(imageCharacter(QString()), QLatin1Char(' '));
  EXPECT_EQ(imageCharacter(QStringLiteral("   ")), QLatin1Char(' '));
  EXPECT_EQ(imageCharacter(QStringLiteral("柱")), QLatin1Char(' '));
  EXPECT_EQ(imageCharacter(QStringLiteral("柱a")), QLatin1Char(' '));  // never shifts the fields after it
  EXPECT_EQ(imageCharacter(QStringLiteral("ｱ")), QChar(0xFF71));
  EXPECT_EQ(imageCharacter(QStringLiteral("AB")), QLatin1Char('A'));
}

class Typing : public SheetFixture {
 protected:
  void type(const QString& text) { ui::typeText(text, view()); }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(k, m, view()); }
};

// A press leaves edit mode; the release looks at the selection, wherever the button came up:
// one cell enters edit mode, whole lines become whole (two-line) records, a block of several
// cells inside a line or across lines stays as it is, out of edit mode.
struct ReleaseCase {
  const char* name;
  ui::Block selected;
  Cell releasedAt;  // (0, 0): off the grid
  bool editMode;
  ui::Block after;
};
class MouseRelease : public SheetFixture, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MouseRelease, TheSelectionDecides) {
  const ReleaseCase& c = GetParam();
  grid->setEditMode(true);
  emit grid->mousePressed(c.selected.top, c.selected.left);
  EXPECT_FALSE(grid->editMode());
  grid->setActiveCell({c.selected.top < 1 ? 1 : c.selected.top, c.selected.left < 1 ? 3 : c.selected.left});
  grid->select(c.selected);
  emit grid->mouseReleased(c.releasedAt.row, c.releasedAt.col);
  EXPECT_EQ(grid->editMode(), c.editMode);
  ASSERT_FALSE(grid->selections().empty());
  EXPECT_EQ(grid->selections().back(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseRelease,
    ::testing::Values(ReleaseCase{"OneCell", ui::Block::cell(1, 5), {1, 5}, true, ui::Block::cell(1, 5)},
                      ReleaseCase{"OneCellOffTheGrid", ui::Block::cell(3, 4), {0, 0}, true, ui::Block::cell(3, 4)},
                      ReleaseCase{"InsideALine", ui::Block{1, 3, 1, 6}, {1, 6}, false, ui::Block{1, 3, 1, 6}},
                      ReleaseCase{"AcrossLines", ui::Block{1, 3, 3, 6}, {3, 6}, false, ui::Block{1, 3, 3, 6}},
                      ReleaseCase{"AcrossLinesOffTheGrid", ui::Block{2, 4, 4, 5}, {0, 0}, false, ui::Block{2, 4, 4, 5}},
                      ReleaseCase{"SecondLineOfARecord", ui::Block::rows(2, 2), {2, 0}, false, ui::Block::rows(1, 2)},
                      ReleaseCase{"WholeLinesAcrossRecords", ui::Block::rows(2, 3), {3, 0}, false, ui::Block::rows(1, 4)},
                      ReleaseCase{"WholeLinesOffTheGrid", ui::Block::rows(3, 4), {0, 0}, false, ui::Block::rows(3, 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Typing, LoadingPreparesEveryRowAndStartsAtTheFirstInputCell) {
  EXPECT_EQ(grid->rowCount(), 8);
  EXPECT_EQ(image(1), QStringLiteral("T1BMC01 3    "));
  EXPECT_EQ(image(2), QStringLiteral("T2 1         "));
  EXPECT_EQ(image(7), QStringLiteral("T1           "));
  EXPECT_EQ(grid->text(7, 13), QStringLiteral(" "));
  EXPECT_TRUE(grid->isLocked(4, 5));
  EXPECT_FALSE(grid->isLocked(3, 5));
  EXPECT_EQ(grid->activeCell(), (Cell{1, 3}));
  EXPECT_EQ(sheet->rowImages().size(), 8u);
}

TEST_F(Typing, AnAcceptedCharacterLandsWhereTypedAndTheCursorMovesOn) {
  grid->setActiveCell({5, 3});
  type(QStringLiteral("gx"));  // element code: letters, upper-cased
  EXPECT_EQ(grid->text(5, 3), QStringLiteral("G"));
  EXPECT_EQ(grid->text(5, 4), QStringLiteral("X"));
  EXPECT_EQ(grid->activeCell(), (Cell{5, 5}));
  type(QStringLiteral("c1a"));  // the mark keeps lower case
  EXPECT_EQ(image(5).mid(4, 3), QStringLiteral("c1a"));
  EXPECT_EQ(grid->activeCell(), (Cell{5, 8}));
}

// A refused character changes nothing and is said, with what its field takes, so the key typed
// next does not go into the wrong field unseen.
TEST_F(Typing, ARefusedCharacterLeavesTheCellAndTheCursorAloneAndSaysWhatToType) {
  ui::ScriptedMessages boxes;
  for (const char* refused : {"a", "-", "３", "柱", "梁"})
    boxes.expect({"確認", QStringLiteral("「%1」は入力できません。\n本数には数字・空白を入力して下さい。").arg(QString::fromUtf8(refused)),
                  ui::Icon::Exclamation, ui::Buttons::Ok});
  grid->setActiveCell({1, 8});
  const int steps = sheet->undoHistory().counter();
  for (const QString& refused : {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("３"), QStringLiteral("柱")})
    type(refused);
  ui::commitText(QStringLiteral("梁"), view());
  EXPECT_EQ(grid->text(1, 8), QStringLiteral(" "));
  EXPECT_EQ(grid->activeCell(), (Cell{1, 8}));
  EXPECT_EQ(sheet->undoHistory().counter(), steps);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The field the cursor is in is unfinished while a key refused in it stands or while it is typed
// and not ended where Enter would justify it; leaving it or ending it finishes it.
TEST_F(Typing, AFieldTypedButNotEndedIsUnfinished) {
  grid->setActiveCell({5, 8});  // a blank record's count, right-justified by Enter
  EXPECT_FALSE(sheet->unfinishedField());
  type(QStringLiteral("1"));
  ASSERT_TRUE(sheet->unfinishedField());
  EXPECT_EQ(sheet->unfinishedField()->field->column, "本数");
  EXPECT_EQ(sheet->fieldText(*sheet->unfinishedField()), QStringLiteral("1 "));
  sheet->finishField(*sheet->unfinishedField());
  EXPECT_EQ(image(5).mid(7, 2), QStringLiteral(" 1"));
  EXPECT_FALSE(sheet->unfinishedField());
  // A refused key in a field that needs no justifying: nothing half-typed while the field is as
  // it was; after typing in it, the refusal leaves it unfinished until the user types on.
  grid->setActiveCell({5, 5});
  {
    ui::ScriptedMessages boxes;
    boxes.expect({"確認", QStringLiteral("「柱」は入力できません。")});
    boxes.expect({"確認", QStringLiteral("「梁」は入力できません。")});
    type(QStringLiteral("柱"));
    EXPECT_FALSE(sheet->unfinishedField()) << "the field is as it was";
    type(QStringLiteral("C梁"));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  ASSERT_TRUE(sheet->unfinishedField());
  EXPECT_EQ(sheet->unfinishedField()->field->column, "記号");
  type(QStringLiteral("1"));
  EXPECT_FALSE(sheet->unfinishedField()) << "typed on, and the mark is not justified";
  // Typed, then left for another field: finished as it stands.
  grid->setActiveCell({7, 8});
  type(QStringLiteral("2"));
  ASSERT_TRUE(sheet->unfinishedField());
  grid->setActiveCell({6, 3});
  EXPECT_FALSE(sheet->unfinishedField());
}

// A "." a number field refuses says how its decimals are typed, and nothing else changes.
TEST_F(Typing, ARefusedDecimalPointSaysHowDecimalsAreTyped) {
  ui::ScriptedMessages boxes;
  boxes.expect({"確認", QStringLiteral("小数点を入力せずに小数部の桁まで続けて入力します")});
  grid->setActiveCell({1, 8});
  type(QStringLiteral("."));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(grid->text(1, 8), QStringLiteral(" "));
  EXPECT_EQ(grid->activeCell(), (Cell{1, 8}));
}

// Only the Enter straight after the auto-advance stays: with a move between, Enter moves on.
TEST_F(Typing, AnArrowBetweenTheAdvanceAndEnterLetsEnterMove) {
  grid->setActiveCell({5, 3});
  type(QStringLiteral("BX"));
  key(Qt::Key_Right);
  key(Qt::Key_Left);
  EXPECT_EQ(grid->activeCell(), (Cell{5, 5}));
  key(Qt::Key_Return);
  EXPECT_EQ(grid->activeCell(), (Cell{5, 8}));
}

TEST_F(Typing, LockedCellsAreSkippedAndNeverWritten) {
  grid->setActiveCell({4, 4});
  type(QStringLiteral("1"));
  EXPECT_EQ(grid->activeCell(), (Cell{4, 6}));  // over the locked cell 5
  type(QStringLiteral("ab"));
  EXPECT_EQ(grid->activeCell(), (Cell{5, 3}));  // past the last input cell of a second row
  EXPECT_EQ(grid->text(4, 5), QString());
}

TEST_F(Typing, TypingPastTheLastRowKeepsTheCursor) {
  grid->setActiveCell({8, 7});
  type(QStringLiteral("A"));
  EXPECT_EQ(grid->activeCell(), (Cell{8, 7}));
  EXPECT_EQ(grid->text(8, 7), QStringLiteral("A"));
}

struct EnterCase {
  const char* name;
  Cell from;
  const char* typed;  // typed into the field from `from` before Enter
  bool shift;
  Cell to;
  int field;  // first cell of the field to read back
  const char* fieldAfter;
};

std::ostream& operator<<(std::ostream& os, const EnterCase& c) { return os << c.name; }

class EnterMoves : public Typing, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterMoves, JustifyAndMoveByField) {
  const EnterCase& c = GetParam();
  grid->setActiveCell(c.from);
  type(QString::fromUtf8(c.typed));
  key(Qt::Key_Return, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
  EXPECT_EQ(grid->activeCell(), c.to);
  const RecordField* f = sheet->layout().lineOf(c.from.row).fieldAt(c.field);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(image(c.from.row).mid(c.field - 1, f->width), QString::fromUtf8(c.fieldAfter));
}

const EnterCase kEnterCases[] = {
    {"CountIsRightJustified", {5, 8}, "4", false, {6, 3}, 8, " 4"},
    {"CountShiftEnterJustifiesAndGoesBack", {5, 8}, "7", true, {5, 5}, 8, " 7"},
    {"ElementCodeToMark", {5, 3}, "B", false, {5, 5}, 3, "B "},
    {"MarkToCount", {1, 5}, "", false, {1, 8}, 5, "C01"},
    {"StoreyNumberIsRightJustified", {6, 3}, "1", false, {6, 6}, 3, " 1"},
    {"StoreyNameStaysLeft", {6, 3}, "R", false, {6, 6}, 3, "R "},
    {"LastFieldOfASecondRowToTheNextRecord", {6, 6}, "S", false, {7, 3}, 6, "S "},
    {"FirstFieldShiftEnterToTheRowAbove", {3, 3}, "", true, {2, 6}, 3, "G "},
    {"ShiftEnterInRowOneStays", {1, 3}, "", true, {1, 3}, 3, "BM"},
    {"EnterInTheLastRowStays", {8, 6}, "", false, {8, 6}, 6, "  "},
    // A field typed full moved the cursor on by itself: the Enter after it is the Enter of the
    // field the cursor went to, which it leaves for the one after.
    {"AFullFieldsEnterIsTheNextFields", {5, 3}, "BX", false, {5, 8}, 3, "BX"},
    {"AFullLastFieldsEnterIsTheNextLinesFirstFields", {5, 8}, "12", false, {6, 6}, 8, "12"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EnterMoves, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A one-line record whose last field is a count: typed full, it sends the cursor to the next
// line, and the Enter straight after it is that line's: it justifies the next line's count and
// moves on from it, leaving the line typed as it is.
TEST(EnterAfterAnAdvance, IsTheEnterOfTheLineTheCursorWentTo) {
  records::RecordLayout record;
  record.cells = 8;
  record.lines.push_back(records::RecordLine{"X9",
                                             {{"本数", 3, 2, 1, Justify::Always, {}, {}},
                                              {"SEQ", 5, 4, 0, Justify::Never, {0, 3}, {0, 3}}},
                                             {},
                                             4});
  SheetLayout layout{record};
  layout.blankRowsAfterLoad = 2;
  QWidget window;
  window.resize(300, 200);
  auto* grid = new ui::Grid(&window);
  grid->setGeometry(0, 0, 300, 200);
  CodingSheet sheet(*grid, layout);
  // The second line's count was left as typed, by an arrow key.
  sheet.load({QStringLiteral("X9"), QStringLiteral("X97 ")});
  window.show();
  QApplication::setActiveWindow(&window);
  sheet.display();
  grid->setActiveCell({1, 3});
  ui::typeText(QStringLiteral("12"), grid->view());
  ASSERT_EQ(grid->activeCell(), (Cell{2, 3}));
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, grid->view());
  EXPECT_EQ(sheet.layout().rowImage(*grid, 1).mid(2, 2), QStringLiteral("12"));
  EXPECT_EQ(sheet.layout().rowImage(*grid, 2).mid(2, 2), QStringLiteral(" 7"));
  EXPECT_EQ(grid->activeCell(), (Cell{3, 3}));
}

TEST_F(Typing, EnterStoresNoUndoStepButTypingDoes) {
  QSignalSpy changed(sheet.get(), &CodingSheet::changed);
  grid->setActiveCell({5, 8});
  type(QStringLiteral("5"));
  EXPECT_EQ(changed.count(), 1);
  key(Qt::Key_Return);
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(Typing, ShiftEnterBackARowRaisesTheMovedBackFlagUntilTheNextKey) {
  grid->setActiveCell({3, 3});
  key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(sheet->movedBack());
  key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_FALSE(sheet->movedBack());
}

// Shift+Up straight after a Shift+Enter that went back a row only re-enters edit mode: the
// cursor stays on the row it went back to and no block starts. Any other Shift+Up (the second
// one, one after a Shift+Enter inside the row, one after another key) grows the block.
struct ShiftUpCase {
  const char* name;
  Cell from;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> before;  // the keys before the Shift+Up
  int rowsMovedBefore;  // rows the cursor went up before the Shift+Up
  bool block;           // whether the Shift+Up grew a block of two rows
};
std::ostream& operator<<(std::ostream& os, const ShiftUpCase& c) { return os << c.name; }
class ShiftUp : public Typing, public ::testing::WithParamInterface<ShiftUpCase> {};

TEST_P(ShiftUp, AfterAWrapBackOnlyEntersEditMode) {
  const ShiftUpCase& c = GetParam();
  grid->setActiveCell(c.from);
  for (const auto& [k, m] : c.before) key(k, m);
  const Cell before = grid->activeCell();
  ASSERT_EQ(before.row, c.from.row - c.rowsMovedBefore);
  grid->setEditMode(false);
  grid->clearSelection();
  key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(grid->activeCell(), before);
  if (c.block) {
    ASSERT_EQ(grid->selections().size(), 1u);
    EXPECT_EQ(grid->selections().back(), (ui::Block{before.row - 1, before.col, before.row, before.col}));
  } else {
    EXPECT_TRUE(grid->editMode());
    for (const ui::Block& b : grid->selections()) EXPECT_TRUE(b.top == b.bottom && b.left == b.right) << b.top;
  }
}

const Qt::KeyboardModifiers kShift = Qt::ShiftModifier, kNone = Qt::NoModifier;
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftUp,
    ::testing::Values(ShiftUpCase{"WrapFromLine1", {3, 3}, {{Qt::Key_Return, kShift}}, 1, false},
                      ShiftUpCase{"WrapFromTheLastRecord", {7, 3}, {{Qt::Key_Return, kShift}}, 1, false},
                      ShiftUpCase{"WrapFromLine2", {4, 3}, {{Qt::Key_Return, kShift}}, 1, false},
                      ShiftUpCase{"SecondShiftUpAfterAWrap", {3, 3}, {{Qt::Key_Return, kShift}, {Qt::Key_Up, kShift}}, 1, true},
                      ShiftUpCase{"ShiftEnterInsideTheRow", {3, 8}, {{Qt::Key_Return, kShift}}, 0, true},
                      ShiftUpCase{"AnotherKeyAfterTheWrap", {3, 3}, {{Qt::Key_Return, kShift}, {Qt::Key_Left, kNone}}, 1, true},
                      ShiftUpCase{"NoShiftEnter", {3, 5}, {}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Typing, BackspaceBlanksAndStepsLeftButStaysInTheFirstInputCell) {
  grid->setActiveCell({1, 6});
  key(Qt::Key_Backspace);
  EXPECT_EQ(grid->text(1, 6), QStringLiteral(" "));
  EXPECT_EQ(grid->activeCell(), (Cell{1, 5}));
  grid->setActiveCell({1, 3});
  key(Qt::Key_Backspace);
  EXPECT_EQ(grid->text(1, 3), QStringLiteral(" "));
  EXPECT_EQ(grid->activeCell(), (Cell{1, 3}));
  grid->setActiveCell({1, 2});
  key(Qt::Key_Backspace);
  EXPECT_EQ(grid->text(1, 2), QStringLiteral("1"));  // code letters are not input
}

struct ArrowCase {
  const char* name;
  Cell from;
  Qt::Key key;
  Cell to;
};

std::ostream& operator<<(std::ostream& os, const ArrowCase& c) { return os << c.name; }

class ArrowMoves : public Typing, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowMoves, WrapBetweenRowsAtTheInputEdges) {
  grid->setActiveCell(GetParam().from);
  key(GetParam().key);
  EXPECT_EQ(grid->activeCell(), GetParam().to);
}

const ArrowCase kArrows[] = {
    {"LeftFromTheFirstInputCellToTheRowAbove", {3, 3}, Qt::Key_Left, {2, 7}},
    {"LeftFromASecondRowToItsFirstRow", {2, 3}, Qt::Key_Left, {1, 9}},
    {"LeftInRowOneIsAPlainMove", {1, 3}, Qt::Key_Left, {1, 2}},
    {"RightFromTheLastInputCellToTheNextRow", {1, 9}, Qt::Key_Right, {2, 3}},
    {"RightFromASequenceCell", {2, 11}, Qt::Key_Right, {3, 3}},
    {"RightInTheLastRowDoesNotWrap", {8, 7}, Qt::Key_Right, {8, 8}},
    {"HomeToTheFirstInputCell", {1, 7}, Qt::Key_Home, {1, 3}},
    {"EndToTheLastInputCellOfTheRow", {2, 3}, Qt::Key_End, {2, 7}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArrowMoves, ::testing::ValuesIn(kArrows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Typing, DeleteEmptiesInputCellsOnly) {
  grid->setActiveCell({1, 5});
  key(Qt::Key_Delete);
  EXPECT_EQ(grid->text(1, 5), QString());
  grid->setActiveCell({1, 1});
  key(Qt::Key_Delete);
  EXPECT_EQ(grid->text(1, 1), QStringLiteral("T"));
}

TEST_F(Typing, TheSheetsMovesAskTheLeaveCellHook) {
  grid->onLeaveCell = [](Cell from, Cell) { return from != Cell{5, 8}; };
  grid->setActiveCell({5, 8});
  type(QStringLiteral("4"));
  EXPECT_EQ(grid->activeCell(), (Cell{5, 8}));  // the character lands, the move is refused
  EXPECT_EQ(grid->text(5, 8), QStringLiteral("4"));
  key(Qt::Key_Return);
  EXPECT_EQ(grid->activeCell(), (Cell{5, 8}));
}

TEST_F(Typing, ClearEmptiesTheInputCellsOfTheSelectionOnly) {
  grid->select(ui::Block::rows(1, 2));
  sheet->clear();
  EXPECT_EQ(image(1), QStringLiteral("T1           "));
  EXPECT_EQ(image(2), QStringLiteral("T2           "));
  EXPECT_TRUE(grid->isLocked(2, 5));
}

TEST_F(Typing, CopyAndPasteABlockOfCells) {
  grid->select(ui::Block{1, 3, 1, 9});
  sheet->copy();
  grid->setActiveCell({5, 3});
  sheet->paste();
  EXPECT_EQ(image(5), image(1));
  grid->setActiveCell({6, 3});
  sheet->paste();  // onto a second row: its locked cells stay empty
  EXPECT_EQ(image(6), QStringLiteral("T2BM 01      "));
}

}  // namespace
}  // namespace estimator::shell::codingsheet::test

namespace estimator::shell::codingsheet::test {
namespace {

// One field map makes both the codec and the sheet: what the codec writes, the sheet shows a
// character a cell and gives back as the same values.
struct MapCase {
  const char* name;
  const records::RecordLayout& (*layout)();
  std::vector<std::string> values;
};

std::ostream& operator<<(std::ostream& os, const MapCase& c) { return os << c.name; }

class SheetAndCodec : public ::testing::TestWithParam<MapCase> {};

TEST_P(SheetAndCodec, TheSheetGivesBackWhatTheCodecWrote) {
  const records::RecordLayout& record = GetParam().layout();
  ui::Grid grid;
  CodingSheet sheet(grid, SheetLayout{record});
  std::vector<QString> images;
  for (const std::u32string& line : records::encodeRecord(record, GetParam().values))
    images.push_back(QString::fromStdU32String(line));
  sheet.load(images);
  std::vector<std::u32string> lines;
  for (const QString& image : sheet.rowImages()) lines.push_back(image.toStdU32String());
  lines.resize(std::size_t(record.rowsPerRecord()));
  EXPECT_EQ(records::decodeRecord(record, lines), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SheetAndCodec,
    ::testing::Values(MapCase{"List", records::test::twoRowRecordLayout, {"BM", "c1a", " 3", "  12", "R ", "SD"}},
                      MapCase{"Storey", project::header::storeyRecordLayout,
                              {"B1", "  ", " 3500", "  400", "2", "4", "  6", " 10", "G ", "G1      ", "  80", "B ",
                               "ｹﾞｰﾄ1   ", "  40", "S1      ", " 120", "  12"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace estimator::shell::codingsheet::test
