#pragma once
// The import of an older version's masters (3.0, 3.5, 4.0) into the company masters.
//
// The old masters stand as database files in the masters' folder, named by the version's prefix
// and the master's name ("Q30_ＲＣ単重マスター.mdf"), read only. A selection of ten "0"/"1"
// characters (Frm_V3MstIn) names the masters; each chosen master is replaced in ONE transaction
// of its own: its tables emptied, the old rows copied by position, then the letter-coded rows the
// old versions lack added (loss rates, hooks, unit weights, anchorage). A master whose old file
// is missing is passed over with a message; a failure rolls that master back whole, stops the
// run and is reported, and the masters imported before it stay imported.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/convert/old_project_import.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project::convert {

// The masters of the ten places of the selection, their tables by version, the progress of each.
// The tenth place holds three masters (build-out standards, units, earthwork), taken from the
// versions 3.5 and 4.0 only: 3.0 had none of them.
struct MasterPlace {
  std::string master;                // the master's name without prefix
  std::vector<std::string> tables;   // in copying order
  int percent;                       // 0: no progress step
  std::size_t place = 0;             // the selection's character, 0-based
};
std::vector<MasterPlace> masterPlaces(int version);

// The old master's file: folder / (prefix + name + ".mdf").
std::filesystem::path oldMasterFile(const std::filesystem::path& folder, int version, std::string_view master);

// The letter rows of the loss-rate, hook and unit-weight masters (A to Z, the fifteen
// diameters); another master gets none.
void Mst_LetterRowsAdd(platform::db::Connection& master, std::string_view masterName);
// The letter rows of the anchorage master: standards 0 to 4, strengths A to T, materials A to K.
void Teichaku_RowsAdd(platform::db::Connection& master, std::string_view masterName);

struct MasterImportResult {
  std::vector<std::string> imported;  // the masters replaced
  std::vector<std::string> skipped;   // old file missing
  std::string failed;                 // the master whose import failed, when one did
};

// The run; selection: ten "0"/"1" characters. Messages go to prompt.
MasterImportResult Master_ConvIn(const std::string& selection, int version, const std::filesystem::path& oldFolder,
                                 platform::db::Catalogue& catalogue, shell::UserPrompt& prompt, const Gauge& gauge = {});

// The master files of the versions 1.1 and 2.0 (Jet, read through OldDatabase): one master at a
// time by its kind code (1 to 9 version 1, 21 to 27 version 2.0, 33 to 39 the later
// generations' files), in ONE transaction on the master: whole tables replaced by the positional
// copy (texts cut to their columns), the standards overwritten row by row in stored order, the
// stock lengths' first row patched, then the letter rows. An unlisted code changes nothing.
// Returns the master's name ("" for an unlisted code); a failure throws ConvertError naming the
// table, and the master keeps what it held.
std::string Jet_MasterConvIn(OldDatabase& source, int kindCode, platform::db::Catalogue& catalogue);

}  // namespace estimator::project::convert
