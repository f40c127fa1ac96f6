#pragma once
// The version import of a project: an exchange file of version 6.0, 6.5 or 7.0 (modes 2, 4, 6)
// or of the next version (mode 8) made into a NEW project of the current schema; the rows of
// 雑拾い and 雑拾いＡ of the older files are spread over the current layout as they are read.
//
//   the file's name (prefix, project name, extension) and the project name checked; the archive
//   checked and its members extracted into a private folder (no folder parts, "..", sizes
//   beyond the free space); the member found by the name rule; its tag line checked
//   -> the new project by the new-project path: the template's copy under its building name,
//      brought up to date, then in ONE transaction the sections loaded, the older layouts
//      converted, the results emptied; only then linked, attached and registered
//   -> "物件データ変換処理が終了しました。再計算してください"
//
// Any failure (a wrong field count, a value that does not parse, a key the file repeats, a table
// the project lacks, a failing conversion) rolls everything back: no project, file or register
// row is left, and the message names the row, table, column and key.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "estimator/project/new_project/new_project.h"
#include "platform/progress/progress_sink.h"

namespace estimator::project::exchange {

struct ProjectImportRequest {
  int mode = 8;                       // 2, 4, 6 or 8
  std::filesystem::path file;         // the exchange file
  std::filesystem::path workFolder;   // a private folder is made below it
  std::string name;                   // the new project's name; empty: the one of the file's name
  bool keepWorkFiles = false;         // the extracted text stays in the work folder
};

// The project name of an exchange file name: without its first four characters and its
// extension; "" when the name has no such shape or the extension is not the mode's.
std::string projectNameOfFile(const std::string& fileName, int mode);

// How a failure of the loading is told: a row of the wrong field count and any other error
// without an icon; a row refused (a value that does not fit, a row the database will not take)
// with the stop icon under "ｴﾗｰﾒｯｾｰｼﾞ". text is what to say.
shell::Prompt loadFailurePrompt(const std::exception& e, std::string text);

// The progress of a loading: "0 / lines" at its start, then "n / lines" after each data row
// n, the bar one step a row up to its limit.
class LoadProgress {
 public:
  LoadProgress(platform::progress::ProgressSink& sink, const std::filesystem::path& text);
  void operator()(std::uint64_t rows);

 private:
  platform::progress::ProgressSink& sink_;
  std::string of_;
};

// kImportLoaded; kImportRefused before anything was made (no file, the file's name not of the
// shape or its project there already, a register row of it naming another folder, the archive not
// read); kImportFailed once the loading began.
// Whatever fails, the user has been told why and nothing of the new project is left.
int importProject(const ProjectImportRequest& request, new_project::NewProjectEnvironment& env);

// The loading and conversion on the open new project, inside the caller's transaction (exposed
// for the tests): throws with the message to show.
void loadProject(platform::db::Connection& project, const std::filesystem::path& text, int mode,
                 const std::function<void(std::uint64_t rows)>& rowRead = {});

// The exchange file checked as an archive and its member extracted into folder (which must be
// empty): the member named like the file with ".CSV", else the one .CSV member. Nothing after
// the message.
std::optional<std::filesystem::path> extractMember(const std::filesystem::path& file, const std::filesystem::path& folder,
                                                   shell::UserPrompt& prompt);

// The result tables emptied (inside the caller's transaction); a failure throws.
void clearResultTables(platform::db::Connection& project);

}  // namespace estimator::project::exchange
