#pragma once
// The files of a plan data set as lines: the storey file, the master lists, the project file and
// the section-list file, and their bytes as the set holds them.
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/plan_link/export/floor_tables.h"
#include "estimator/plan_link/export/section_records.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "platform/db/connection.h"

namespace estimator::plan_link::plan_export {

inline constexpr const char* kStoreyFile = "階情報.csv";
inline constexpr const char* kSectionFile = "断面リスト.csv";
inline constexpr const char* kAddedMarksFile = "追加リスト.csv";

struct StoreyLine {
  std::string vertical, plan, height;
};
// One line per storey: its vertical floor, the floor its top lies on, its height (no spaces).
std::vector<StoreyLine> storeyLines(const std::vector<shell::lookups::StoreyRow>& rows);
std::vector<std::string> storeyFile(const std::vector<shell::lookups::StoreyRow>& rows);

// The master lists in their write order, each a file name and its lines.
struct SetFile {
  std::string name;
  std::vector<std::string> lines;
};
std::vector<SetFile> masterFiles(platform::db::Connection& conn);

// 入力ﾃﾞｰﾀ.csv: the set's name, the construction number and the project's database name.
std::vector<std::string> projectFile(platform::db::Connection& conn, const std::string& setName, const std::string& projectDbName);

// 断面リスト.csv: each kind's records, then its placeholder sections ("無") per floor.
std::vector<std::string> Write_CSV_Danmen(const SectionRecords& records, const FloorLists& floors);

// The lines as the set's file of that name holds them: CP932, each followed by CR LF; throws
// naming the file when a line has a character CP932 cannot hold.
std::string setFileBytes(const std::string& name, const std::vector<std::string>& lines);

using shell::plan_sets::findNoCase;

}  // namespace estimator::plan_link::plan_export
