#pragma once
// Mends of the seeded contents of masters and projects that older releases built. Each mend has
// a done-test that holds on a database built from the current seeds and once the mend has run,
// and it changes only what still holds the value an older seed wrote (or adds a row that is
// missing), so that whatever the company edited stays as it is.
//
//   bar names       every item of 計算書鉄筋名称 that the seed holds and the table lacks is
//                   added with the seed's name; rows already there are never rewritten. A
//                   project whose table is empty is left alone (it takes its names from the
//                   names master when it is made); the upgrade of an older layout fills it. Names an older seed gave a slab item of
//                   another role (15 and 16) and the wall slit's axial bar (wall item 20) and the
//                   parapet's top and bottom bars (5 and 6) are rewritten where a row still holds them.
//   standards       seeded standards values that their own screens refuse (a diamond hoop
//                   without diameter and pitch, width-stop pitches in the wrong unit or too
//                   wide for their box, spiral joint weights too wide for theirs, corner corrections that differ from the screen's
//                   defaults) are replaced where a row still holds the old seed value.
//   print order     the rows of 印刷用部材コード (print order and comparison column of each kind
//                   of quantity), which older templates left empty; kinds already there stay.
//   wall warnings   W10400 and W10420 (a wall's outer first diameters missing) are warnings;
//                   where the definitions master still holds them at E they become W.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/data/migrations.h"
#include "platform/db/connection.h"

namespace estimator::data {

struct SeedMend {
  std::string name;
  std::function<bool(platform::db::Connection&)> done;
  std::function<void(platform::db::Connection&)> run;
};

// The mends of a database kind (a master's name or templateName()), in order.
std::vector<SeedMend> seedMends(std::string_view kind);

// The names of 計算書鉄筋名称's seed written into the table when it is empty (a project of an
// older layout whose list is empty would print blank bar names); a table with rows is left alone.
void addBarNamesToAnEmptyTable(platform::db::Connection& db);

// Adds the rows of 印刷用部材コード that the table lacks (the template is built with them).
void seedPrintKinds(platform::db::Connection& db);

// The lock row (手拾い排他, holder '') of every sheet of 手拾い一覧 that has none: the sheet list
// shows only sheets with a lock row, and a lock is taken by updating that row. Older new
// projects were made without them.
void addSheetLockRows(platform::db::Connection& db);
// True when every sheet of 手拾い一覧 has its lock row (or a project lacks either table).
bool sheetLockRowsComplete(platform::db::Connection& db);

// Appends the kind's mends to its upgrade steps; each step does its work only while its
// done-test fails, so it writes nothing on a database that needs no mend.
void appendSeedMends(std::string_view kind, std::vector<Step>& steps);

}  // namespace estimator::data
