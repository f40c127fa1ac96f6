#pragma once
// The checks before a plan data set is written: the storey table can make the storey file, no
// wall and basement wall share mark, thickness and storeys (both reach the editor as walls), the
// storey composition against the set's last export, and the editor program being there.
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/shell/lookups/storey_cache.h"
#include "platform/db/connection.h"

namespace estimator::plan_link::plan_export {

using StoreyRows = std::vector<shell::lookups::StoreyRow>;

// The storey table's messages, in the order they are shown; none when the table is fit.
std::vector<std::string> KaiKijun_Check(const StoreyRows& rows);

// One line per wall row and basement-wall row of the same mark and thickness whose storeys
// overlap.
std::vector<std::string> Kabe_Check(platform::db::Connection& conn, const StoreyRows& rows);

struct Composition {
  int result = 0;    // 0 same (or no earlier export), 1 more storeys now, 2 fewer, 3 a name differs
  std::string text;  // the comparison shown in the question, when result is not 0
};
// Against the set's 階情報.csv (heights are not compared).
Composition Kai_Compare(const std::filesystem::path& setFolder, const StoreyRows& rows);

// The editor is compiled with its drawing control, so the check is that the program exists and
// can be run. "" when it can, else the refusal.
std::string OcxVer_Check(const std::filesystem::path& editorProgram);

inline constexpr const char* kEditorMissingText = "<警告>\r伏図編集プログラムが見つからないため伏図が起動できません。";

}  // namespace estimator::plan_link::plan_export
