#pragma once
// The import of a project file of version 1.1 (.QDB) or 2.0 (.QD2) into a new project of the
// current schema, through OldDatabase (the Jet reader, or a twin in the tests).
//
// The 48 tables are handled by the rules of each version as data: most by the positional copy
// (the old table's fields into the leading columns of the current one, a text cut to its
// column's width), the standards' first rows with the values the old versions lacked, a few
// tables built anew, and the routines that rewrite double-layer wall pitches and the
// miscellaneous take-off's multipliers (rows they cannot convert are warned of and the run goes
// on). Then, as for every converted project, the letter-coded material rows, 雑基準 from the
// company master and the seeding of a new project. The target is the new-project path's: built
// under a temporary name in ONE transaction, catalogued and registered only when it all went
// through; a failure names the table and leaves no project.
#include <functional>
#include <string>
#include <vector>

#include "estimator/project/convert/old_database.h"
#include "estimator/project/convert/old_project_import.h"

namespace estimator::project::convert {

// The 48 tables of the versions 1.1 and 2.0, in copying order.
const std::vector<std::string>& jetTables();

enum class JetVersion { V11 = 11, V20 = 20 };

// What a run tells on its way: the warnings of rows the rules cannot convert (shown, the run goes on).
using Warn = std::function<void(const std::string& text)>;

// The copy into target (a project just made from the template, inside the caller's
// transaction). Throws ConvertError naming the table that failed.
void Jet_ConvInCopy(platform::db::Connection& target, OldDatabase& source, JetVersion version,
                    standards_copy::MasterSource& masters, const header::ProgramVersion& programVersion,
                    const Warn& warn, const Gauge& gauge = {});

// The strength name of a concrete letter (A to N), eight characters; eight spaces otherwise.
std::string strengthName(std::string_view letter);
// A double-layer wall's pitch in the version-2 sense: twice the old one, three characters
// right-aligned, three spaces when it does not fit.
std::string doubledPitch(std::string_view pitch);

// The whole run: the format test ("ZAV/RC Ver1の形式ではありません。" / "ZAV/RC Ver2の形式では
// ありません。"), then the new project made. 0 when made, catalogued and registered; kNameRefused
// when the new name was not taken; 1 when refused or failed (the user has been told why, nothing
// of the new project is left).
int Jet_ConvIn(JetVersion version, OldDatabase& source, const std::string& newName, new_project::NewProjectEnvironment& env);

}  // namespace estimator::project::convert
