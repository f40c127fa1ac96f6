// The saves of the list sheets and the take-off sheets on both engines: the project file, and
// the same file imported onto the server as an attach does, get the same run of saves through
// the functions the screens save with (a sheet's row images to its records, the table replaced
// in one transaction): new rows, edits of values and colours, deletes, a save that fails half-way
// (the table lacks a column the save writes, after its old rows were deleted), the table emptied.
// After each the stored rows of both engines are the same, the failed save's rows those of the
// save before it. Runs when VUDADI_PG_SERVER names a server (label server_engine).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>

#include "estimator/app/batch/result_dump.h"
#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/column/column_list.h"
#include "estimator/lists/common/list_table.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/lists/floor_general/floor_general_list.h"
#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/foundation/slab_haunch_list.h"
#include "estimator/lists/misc_data/misc_data_list.h"
#include "estimator/lists/opening/opening_list.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/lists/void_slab/void_slab_list.h"
#include "estimator/lists/wall/wall_list.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/misc/misc_takeoff.h"
#include "estimator/takeoff/takeoff_records.h"
#include "estimator/takeoff/wall_type/wz_record.h"
#include "tests/support/server_fixture.h"
#include "tests/support/server_schema.h"
#include "tests/support/test_server.h"

namespace {

namespace lists = estimator::lists;
namespace tk = estimator::takeoff;
namespace rec = estimator::shell::records;
using platform::db::Connection;
using Colour = std::optional<std::int32_t>;

// The text of field `field` (of `width` cells) of row `row` in version `version` of a save:
// right-justified numbers, letters in both cases, a half-width kana, partly blank fields.
std::string fieldText(int row, int field, int version, int width) {
  std::string t;
  switch ((row + field + version) % 5) {
    case 0: t = std::to_string(row * 37 + field * 3 + version * 11); break;
    case 1: t = version % 2 ? "AB" : "Ab"; break;  // letters kept in the case typed
    case 2: t = "ｱ1"; break;
    case 3: t = ""; break;
    default: t = "x" + std::to_string(version); break;
  }
  // right-justified in the field, cut to it
  const std::u32string cells = rec::codePoints(t);
  std::u32string out(std::size_t(width), U' ');
  for (std::size_t i = 0; i < cells.size() && i < out.size(); ++i) out[out.size() - std::min(cells.size(), out.size()) + i] = cells[i];
  return rec::utf8Text(out);
}

// The colours of a save's rows: white, none and two colours by turns.
Colour colourOf(int row, int version) {
  switch ((row + version) % 4) {
    case 0: return std::nullopt;
    case 1: return 255;
    case 2: return 16777215;
    default: return 65280 + version;
  }
}

// One save of a sheet: rows 1..rows, in their version (each row's own: an edit is a row in a
// new version).
struct Save {
  const char* name;
  std::vector<int> versions;  // one per row
  bool fails = false;         // the save runs against a table that lacks one of its columns
};

const Save kSaves[] = {
    {"new rows", {0, 0, 0, 0}},
    {"edits", {0, 1, 0, 2}},
    {"deletes", {1, 2}},
    {"a failing save", {3, 3, 3, 3, 3}, true},
    {"rows added again", {1, 2, 4}},
    {"emptied", {}},
};

// A save path the screens use: the table, the column a failing save misses, and the save of
// the rows in their versions.
struct SavePath {
  std::string name;
  std::string table;
  std::string column;
  std::function<void(Connection&, const std::vector<int>&)> save;
};

SavePath listPath(const lists::common::ListTable& t) {
  const auto fields = rec::storedFields(*t.layout);
  return {t.table, t.table, fields.back().field->column, [&t, fields](Connection& db, const std::vector<int>& versions) {
            std::vector<std::u32string> rows;
            std::vector<Colour> colours;
            for (std::size_t r = 0; r < versions.size(); ++r) {
              std::vector<std::string> values;
              for (std::size_t f = 0; f < fields.size(); ++f)
                values.push_back(fieldText(int(r) + 1, int(f), versions[r], fields[f].field->width));
              for (std::u32string& line : rec::encodeRecord(*t.layout, values)) rows.push_back(std::move(line));
              colours.push_back(colourOf(int(r), versions[r]));
            }
            lists::common::writeListTable(db, t, lists::common::listMarksFromRows(t, rows, colours));
          }};
}

SavePath takeoffPath(const tk::TakeoffSheet& s) {
  const auto fields = rec::storedFields(s.layout);
  return {s.code, s.table, fields.back().field->column, [&s, fields](Connection& db, const std::vector<int>& versions) {
            std::vector<std::u32string> lines;
            std::vector<Colour> colours;
            for (std::size_t r = 0; r < versions.size(); ++r) {
              tk::TakeoffRecord record;
              for (std::size_t f = 0; f < fields.size(); ++f)
                record.values.push_back(fieldText(int(r) + 1, int(f), versions[r], fields[f].field->width));
              lines.push_back(tk::takeoffLine(s, record));
              colours.push_back(colourOf(int(r), versions[r]));
            }
            if (s.id == tk::SheetId::WZ)
              tk::wall_type::writeWz(db, tk::wall_type::wzRecords(lines, colours));
            else
              tk::writeTakeoff(db, s, tk::takeoffRecords(s, lines, colours));
          }};
}

SavePath miscPath(tk::misc::MiscTable which) {
  const auto& kind = tk::misc::miscTable(which);
  return {kind.code, kind.table, tk::misc::miscColumnNames().back(), [which](Connection& db, const std::vector<int>& versions) {
            std::vector<tk::misc::MiscRow> rows;
            const auto& columns = tk::misc::miscGridColumns();
            for (std::size_t r = 0; r < versions.size(); ++r) {
              tk::misc::MiscRow row;
              row.cells.push_back(tk::misc::miscTable(which).code);
              for (std::size_t c = 1; c < columns.size(); ++c)
                row.cells.push_back(fieldText(int(r) + 1, int(c), versions[r], columns[c].width));
              row.colour = colourOf(int(r), versions[r]);
              rows.push_back(std::move(row));
            }
            tk::misc::writeMisc(db, which, tk::misc::miscRecords(which, rows));
          }};
}

std::vector<SavePath> savePaths() {
  std::vector<SavePath> out;
  for (const lists::common::ListTable* t :
       {&lists::foundation::foundationTable(), &lists::foundation::haunchTable(), &lists::column::columnTable(),
        &lists::beam::beamTable(), &lists::floor::floorTable(), &lists::floor_general::generalTable(),
        &lists::void_slab::voidTable(), &lists::opening::openingTable(), &lists::wall::wallTable(),
        &lists::wall::basementWallTable(), &lists::stairs::stairTable(), &lists::parapet::parapetTable(),
        &lists::misc_data::miscDataTable()})
    out.push_back(listPath(*t));
  for (const tk::TakeoffSheet* s : tk::takeoffSheets()) out.push_back(takeoffPath(*s));
  if (std::none_of(out.begin(), out.end(), [](const SavePath& p) { return p.name == "WZ"; }))
    out.push_back(takeoffPath(tk::wall_type::wzSheet()));
  out.push_back(miscPath(tk::misc::MiscTable::Z9));
  out.push_back(miscPath(tk::misc::MiscTable::ZA));
  return out;
}

std::string stored(Connection& db, const std::string& table) {
  std::ostringstream out;
  estimator::app::batch::writeTableDump(db, table, out);
  return out.str();
}

std::size_t rowCount(Connection& db, const std::string& table) {
  return std::size_t(platform::db::asInt(db.query("SELECT COUNT(*) FROM " + table)[0][0]));
}

// Runs a save; a failing one against the table without its column (renamed away for the save,
// back after it).
void runSave(Connection& db, const SavePath& path, const Save& save) {
  if (!save.fails) return path.save(db, save.versions);
  const std::string away = path.column + "_x";
  db.exec("ALTER TABLE " + path.table + " RENAME COLUMN " + path.column + " TO " + away);
  EXPECT_ANY_THROW(path.save(db, save.versions));
  EXPECT_FALSE(db.inTransaction());
  db.exec("ALTER TABLE " + path.table + " RENAME COLUMN " + away + " TO " + path.column);
}

class ServerSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    const auto entry = root_.catalogue().find(root_.projectDbName());
    ASSERT_TRUE(entry);
    schema_ = std::make_unique<tests::ImportedSchema>(*server_, root_.catalogue().fileOf(*entry), "Q80_saves");
  }
  std::optional<tests::TestServer> server_;
  tests::ServerFixture root_;
  std::unique_ptr<tests::ImportedSchema> schema_;
};

TEST_F(ServerSaves, EverySheetSavesTheSameRowsOnBothEngines) {
  Connection embedded = root_.project();
  Connection onServer = schema_->open();
  for (const SavePath& path : savePaths()) {
    SCOPED_TRACE(path.name);
    std::string before = stored(embedded, path.table);
    ASSERT_EQ(before, stored(onServer, path.table)) << "the imported table";
    for (const Save& save : kSaves) {
      SCOPED_TRACE(save.name);
      runSave(embedded, path, save);
      runSave(onServer, path, save);
      const std::string after = stored(embedded, path.table);
      EXPECT_EQ(after, stored(onServer, path.table));
      if (save.fails) EXPECT_EQ(after, before) << "the failed save kept the rows";
      else EXPECT_EQ(rowCount(embedded, path.table), save.versions.size());
      before = after;
    }
  }
}

}  // namespace
