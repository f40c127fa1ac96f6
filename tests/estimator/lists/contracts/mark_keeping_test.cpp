// Every list's save keeps each mark it is given or refuses: a mark whose only text lies in a
// cell no column holds was stored blank and gone at the next save. One row a list table.
#include <gtest/gtest.h>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/column/column_list.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/lists/common/list_table.h"
#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/foundation/slab_haunch_list.h"
#include "estimator/lists/misc_data/misc_data_list.h"
#include "estimator/lists/opening/opening_list.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/lists/wall/wall_list.h"

namespace {

namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

struct Cell {
  std::size_t line = 0;
  int col = 0;
};

// The first content cell of the record that no stored field covers (false when there is none),
// and the first that one does.
bool cells(const common::ListTable& t, Cell& spare, Cell& stored) {
  bool haveSpare = false, haveStored = false;
  for (std::size_t l = 0; l < t.layout->lines.size() && l < 2; ++l)
    for (const common::CellRange& r : t.content[l])
      for (int c = r.first; c <= r.last; ++c) {
        const rec::RecordField* f = t.layout->lines[l].fieldAt(c);
        const bool isStored = f && f->stored() && f->column != "SEQ" && f->column != "ＳＥＱ";
        if (isStored && !haveStored) stored = {l, c}, haveStored = true;
        if (!f || !f->stored()) {
          if (!haveSpare) spare = {l, c}, haveSpare = true;
        }
      }
  EXPECT_TRUE(haveStored);
  return haveSpare;
}

std::vector<std::u32string> record(const common::ListTable& t, std::initializer_list<Cell> marked) {
  std::vector<std::u32string> lines;
  for (const rec::RecordLine& line : t.layout->lines) {
    std::u32string text = rec::codePoints(line.codeLetters);
    text.resize(std::size_t(t.layout->cells), U' ');
    lines.push_back(text);
  }
  for (const Cell& c : marked) lines[c.line][std::size_t(c.col - 1)] = U'7';
  return lines;
}

struct ListCase {
  const char* name;
  const common::ListTable& (*table)();
  bool spareCells;  // whether some content cell lies outside every stored field
};

class MarkKeeping : public ::testing::TestWithParam<ListCase> {};

TEST_P(MarkKeeping, ATextOnlyInSpareCellsRefusesTheSaveNamingItsRow) {
  const common::ListTable& t = GetParam().table();
  Cell spare, stored;
  ASSERT_EQ(cells(t, spare, stored), GetParam().spareCells) << "line " << spare.line << " cell " << spare.col;
  if (!GetParam().spareCells) return;  // every content cell is stored: nothing typed can be lost
  std::vector<std::u32string> rows;
  for (const auto& r : {record(t, {stored}), record(t, {stored, spare}), record(t, {}), record(t, {spare})})
    rows.insert(rows.end(), r.begin(), r.end());
  const int perRecord = t.layout->rowsPerRecord();
  try {
    common::listMarksFromRows(t, rows, {});
    FAIL() << "saved a mark it could not keep";
  } catch (const common::UnstorableMark& e) {
    EXPECT_EQ(e.row(), 3 * perRecord + 1);
    EXPECT_EQ(std::string(e.what()).rfind(std::to_string(3 * perRecord + 1) + " 行目", 0), 0u) << e.what();
  }
  // Without it, the marks with stored text are kept, the blank one dropped, as before.
  rows.resize(std::size_t(3 * perRecord));
  EXPECT_EQ(common::listMarksFromRows(t, rows, {}).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Lists, MarkKeeping,
                         ::testing::Values(ListCase{"Column", &estimator::lists::column::columnTable, true},
                                           ListCase{"Beam", &estimator::lists::beam::beamTable, false},
                                           ListCase{"Foundation", &estimator::lists::foundation::foundationTable, true},
                                           ListCase{"SlabHaunch", &estimator::lists::foundation::haunchTable, false},
                                           ListCase{"Wall", &estimator::lists::wall::wallTable, true},
                                           ListCase{"BasementWall", &estimator::lists::wall::basementWallTable, true},
                                           ListCase{"Opening", &estimator::lists::opening::openingTable, true},
                                           ListCase{"Floor", &estimator::lists::floor::floorTable, false},
                                           ListCase{"Stairs", &estimator::lists::stairs::stairTable, true},
                                           ListCase{"Parapet", &estimator::lists::parapet::parapetTable, true},
                                           ListCase{"MiscData", &estimator::lists::misc_data::miscDataTable, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
