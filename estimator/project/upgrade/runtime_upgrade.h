#pragma once
// The upgrades run while the program works, on top of the data library's upgrade steps (each
// step tests whether it is done, so a current database runs none).
//
// Masters: when the project manager loads, every master is brought to the current schema (when
// every one is current already, nothing is written, not even the lock row), but
// only while nobody restores masters or edits the calculation-condition defaults: the run holds
// processing number 215 in the user's row of the shared lock table and resets the row at the
// end. Every master is checked first (file_mark.h): when one is not the master its name says,
// none is upgraded and the refusal is reported. A master that cannot be opened or upgraded is
// passed over; the run never stops the load.
//
// A project: when the main frame opens it, its file is checked to be a project database, then
// brought to the template's schema, each due step in its transaction; an error (a file that is
// not a project: WrongDatabase) reaches the caller, and the project keeps the steps completed.
#include <string>
#include <vector>

#include "estimator/project/connection_state.h"
#include "platform/db/catalogue.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::project::upgrade {

struct MasterUpgradeReport {
  bool current = false;              // every master needed nothing: the lock was not taken
  bool ran = false;                  // the lock was free and the masters were looked at
  std::vector<std::string> failed;   // masters passed over after an error ("Q80_..." : what)
  std::vector<std::string> stepsRun; // "Q80_...: step"
};

// Mst_Upgrade with Mst_Upd_HariTeichakuFlag, Mst_Upd_ErrF_Hari2, Mst_Add_YukaFukashi and
// Mst_Add_L2IgaiFlag, whose work the masters' steps hold. basicInfo: a connection to ＲＣ基本情報
// for the lock row. errors: where a shared lock table that cannot be read or written is said (a
// refusal of the turn is not).
MasterUpgradeReport Mst_Upgrade(platform::db::Catalogue& catalogue, platform::db::Connection& basicInfo,
                                const std::string& loginUser, shell::UserPrompt& errors);

// Module2.Bukken_Upgrade and the five steps after it: the project's schema brought to the
// template's. Returns the steps that ran. platform::db::Error reaches the caller.
std::vector<std::string> Bukken_Upgrade(platform::db::Connection& project);

}  // namespace estimator::project::upgrade
