#pragma once
// The tables one plan data import builds before it converts anything: storeys, floor names,
// the section-list type codes and the member index of the result files, and the lookups the
// converters share on them. They live in one ImportRun (import_run.h), never beyond it.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/plan_link/export/floor_tables.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "platform/files/bad_file.h"

namespace estimator::plan_link::import {

// One line of a result file: field k at [k - 1].
using TextRecord = std::vector<std::string>;

// A result file that cannot be read, holds bytes that are not CP932 (at their byte offset) or a
// line beyond any result line's length (at its line).
class ResultFileError : public platform::files::BadFileError {
 public:
  using platform::files::BadFileError::BadFileError;
};

inline constexpr std::size_t kMaxResultLineBytes = 64 * 1024;

// The lines of a result file as UTF-8. Throws ResultFileError naming the file.
std::vector<std::string> readResultLines(const std::filesystem::path& file);

// Every non-blank line split at its tabs and made exactly n fields long (missing fields empty,
// surplus ones dropped). Throws ResultFileError naming the file.
std::vector<TextRecord> readFields(const std::filesystem::path& file, std::size_t n);

// The result file of a kind in the set's folder ("<set>_柱.CSV"), found in any letter case;
// empty when there is none.
std::filesystem::path resultFile(const std::filesystem::path& setFolder, const std::string& setName, const std::string& suffix);

// A storey named by the plan floor at its top; the top row gives no storey of its own.
struct KaiInfoRec {
  int Key = 0;
  std::string KaiV, KaiName, KaiHigh;
};
std::vector<KaiInfoRec> Kai_InfoSet(const std::vector<shell::lookups::StoreyRow>& rows);

// Per storey row in キー order: the trimmed vertical name and the plan floor name.
struct KaiNameRec {
  std::string KaiV, KaiName;
};
std::vector<KaiNameRec> Kai_NameRead(const std::vector<shell::lookups::StoreyRow>& rows);

// One line of the section-list file of a kind that has a type code.
struct KubunRec {
  std::string Kind, Floor, Mark, TypeCode, SumBui;
};
// Nothing when the file is missing (its absence is told elsewhere).
std::vector<KubunRec> Read_DanmenKubun(const std::filesystem::path& sectionListFile);

struct MemberIdxRec {
  std::string Id, Kind, Mark, Floor, Blank, Kubun;
  std::vector<std::string> more;  // the fields some converters read back
};

// The member index: one list per result file, searched by member kind and ID.
struct MemberIndex {
  enum List { F1, F2, C, G, FS, S, W, kListCount };
  std::array<std::vector<MemberIdxRec>, kListCount> lists;
  // The list of a member kind (F1, F2, C, FG/FB/G/B, FS, S, W), nothing for any other kind.
  const std::vector<MemberIdxRec>* forKind(std::string_view kind) const;
};
// A missing file ends the reading: its list and those after it stay empty. A file that cannot be
// read is handed to `unreadable` and ends the reading the same way (without one it throws).
MemberIndex Read_CSV_Index(const std::filesystem::path& setFolder, const std::string& setName,
                           const std::function<void(const ResultFileError&)>& unreadable = {});

// --- the converters' lookups ------------------------------------------------------------

// The member's structure division, two blanks when it has none or is not indexed.
std::string Get_MemberKubun(const MemberIndex& index, std::string_view kind, std::string_view id);
// Whether the column of that ID in the column input stands on a footing (field 19 filled).
bool Hashira_HasKiso(const std::vector<TextRecord>& columns, std::string_view id);
// The section's type code, "1" when it has none, is "0" or is not listed.
std::string Kubun_TypeCode(const std::vector<KubunRec>& table, std::string_view kind, std::string_view mark, std::string_view floor);
// The same for the beams a member connects to; footing beams are always "1".
std::string Kubun_TypeCodeG(const std::vector<KubunRec>& table, std::string_view kind, std::string_view mark, std::string_view floor);
// The vertical storey below a plan floor ("F " or right-aligned in 2; blanks when unknown).
std::string Kai_SeekPrevV(const std::vector<KaiNameRec>& names, std::string_view floor);
// The plan floor above a vertical storey; empty when unknown or at the top.
std::string Kai_SeekNextH(const plan_export::FloorLists& floors, std::string_view storey);
// The vertical storey of a plan floor name as a 階１ text, two blanks when blank or unknown.
std::string Kai_SeekV(const std::vector<KaiNameRec>& names, std::string_view floor);

}  // namespace estimator::plan_link::import
