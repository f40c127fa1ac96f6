#pragma once
// Compressed saves are one LHA archive cut into numbered part files: plain slices of the
// archive's bytes, concatenated in number order to get it back. The number goes into the
// extension by a picture: a project's parts are ".001", ".002" … (".1000" past 999), a plan data
// set's ".F01" … (".F100"), the masters' ".101" … (".1100").
//
// The split checks the free space and the names already taken once (the parts a killed split
// left behind a first part it never placed are its own: swept first, unasked), asks one question
// for all parts it would replace, writes every part under a temporary name and gives the parts their
// names only when all are whole: a failed or stopped split leaves the folder as it was. The join
// walks the archive's headers after each part, so it knows when the archive is complete: it asks
// only for a part that is missing, and never joins a stale part an older, longer save left.
// Where a person answers (UserPrompt::attended) a question whose answer changed nothing is asked
// again; an unattended answer ends the step there.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "estimator/project/project_files.h"
#include "estimator/shell/user_prompt.h"

namespace estimator::project::archives {

enum class PartPicture { Project, PlanData, Masters };  // "000", "F00", "100"

// The part number in the picture: (Project, 12) → "012", (PlanData, 100) → "F100".
std::string partExtension(PartPicture picture, int number);
// folder / (base + "." + partExtension(picture, number)).
std::filesystem::path partPath(const std::filesystem::path& folder, const std::string& base, PartPicture picture,
                               int number);

// How the screens differ: the master save titles its questions with nothing and words its
// shortage for the last part otherwise; the bulk save shows no completion message.
struct SplitStyle {
  std::string title = "確認";
  bool completionMessage = true;
  bool mastersShortage = false;
};

enum class SplitOutcome { Written, Stopped, Failed };  // Stopped: the user said no at a question

struct SplitResult {
  SplitOutcome outcome = SplitOutcome::Failed;
  int parts = 0;
};

// The free bytes where the parts go; the split asks this (tests give their own).
// Told the line naming what is copied as each copy of a database starts, and "" once the copying
// has ended (either way): the screens show their copy-progress window ("複写中・・・") meanwhile.
using CopyingNote = std::function<void(const std::string& line)>;

using FreeSpace = std::function<std::uint64_t(const std::filesystem::path& folder)>;
std::uint64_t freeSpaceOf(const std::filesystem::path& folder);

// Cuts `archive` into parts base.<picture> of partSize bytes in `folder`.
SplitResult splitArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                         const std::string& base, std::uint64_t partSize, PartPicture picture,
                         shell::UserPrompt& prompt, const SplitStyle& style = {},
                         const FreeSpace& freeSpace = freeSpaceOf);

// Missing: a part still not there after an unattended yes to the question (cause names it); a
// person is asked again until the part is there or he says no.
enum class JoinOutcome { Joined, Abandoned, Failed, Missing };

struct JoinResult {
  JoinOutcome outcome = JoinOutcome::Failed;
  std::filesystem::path archive;  // the joined archive in the work folder
  int parts = 0;
  std::string cause;  // for Failed: what was wrong, for the caller's message
};

// Joins the save whose first part is `firstPart` into workFolder / (base + ".lzh"), base being
// the first part's name less its last four characters.
JoinResult joinParts(const std::filesystem::path& firstPart, const std::filesystem::path& workFolder,
                     PartPicture picture, shell::UserPrompt& prompt);

// The kind of a file error as the floppy-era questions name it, and its lines; empty for an
// error of no such kind. join: the join's wording (its "not found" line differs by a character).
std::string fileErrorQuestion(const std::error_code& ec, bool join);

}  // namespace estimator::project::archives
