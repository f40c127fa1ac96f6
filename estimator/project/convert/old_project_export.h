#pragma once
// The export of a project to version 3.0, 3.5 or 4.0: a database file "Q30_", "Q35_" or "Q40_" +
// name + ".mdf" in a folder of the user's choice, made from that version's empty template
// (estimator/data/old_layouts.h) and read back by the import of that version
// (old_project_import.h).
//
// The run: the version from the work name, compared exactly; the template written into a
// private folder of this run inside the output folder (removed however the run ends; one a
// killed run left is removed by the next export there); the copy from one read snapshot of the
// project into it in one transaction; the file placed under the output's name only when all of
// that went through, replacing an old one of the name only when the caller agreed. A kill at
// any point leaves no file under the output's name but the whole one, and the project is only
// read.
//
// The copy, table by table in the main list's order and then, for 3.5 and 4.0, the further list:
// the letter rule (a bar material or formwork code "A" to "K" becomes "0"), the digit filter of
// the code tables (only the codes "1" to "9"), the cuts of names to the old widths (characters,
// or Shift-JIS bytes never splitting a character), one fresh row of バージョン and of 物件排他,
// 拾い入力画面選択2 below key 24, 計算書鉄筋名称 without the parapet's element code 14 for 3.5
// (whose import adds those rows itself). What each version's import reads back decides the
// rest: 3.0 and 3.5 read no parapet tables and no 雑拾いＡ, so those stay empty and the rows of
// 雑拾いＡ are appended to 雑拾い after its highest key, up to key 9999 (a warning tells of the
// rest); 4.0 reads 雑拾いＡ and the parapet tables, which are copied, and nothing is appended.
// A value an old column cannot hold after its cut (a text longer than its width, in Shift-JIS
// bytes as the old columns count it) stops the export, naming the table, the row's key and the
// column; nothing is written shortened. What the layout has no place for is counted for the
// caller's end message (old_export_left_out.h).
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "estimator/project/convert/old_export_left_out.h"
#include "estimator/project/convert/old_project_import.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::project::convert {

// The version of a work database name, compared exactly: "Q40_TEMPV3CONV" 30, "Q40_TEMPV35CONV"
// 35, "Q50_TEMPV40CONV" 40; nothing for any other name.
std::optional<int> versionOfWorkName(std::string_view workDb);
// The work name of a version (30, 35 or 40).
std::string workNameOf(int version);
// "Ver.3.0" ….
std::string versionLabel(int version);

// A value the old layout cannot hold: the table, the row's key and the column.
class OldColumnError : public std::runtime_error {
 public:
  OldColumnError(std::string table, std::string key, std::string column, const std::string& why);
  const std::string& table() const { return table_; }
  const std::string& key() const { return key_; }
  const std::string& column() const { return column_; }

 private:
  std::string table_, key_, column_;
};

// The copy into target (a copy of the version's empty template, inside the caller's
// transaction) from source (a current project, read inside the caller's snapshot). The warning
// of the 9999-key limit goes to prompt; leftOut, when given, gets what the old layout had no
// place for. Throws ConvertError naming the table that failed (OldColumnError for a value that
// does not fit).
void Bukken_ConvOutCopy(platform::db::Connection& target, platform::db::Connection& source, int version,
                        const header::ProgramVersion& programVersion, shell::UserPrompt& prompt, const Gauge& gauge = {},
                        OldExportLeftOut* leftOut = nullptr);

struct ExportRequest {
  std::string workDb;                  // the work name: gives the version
  std::string projectName;             // what the messages call the project
  std::filesystem::path outputFolder;  // the folder the file goes to
  std::string outputName;              // the file is the version's prefix + this + ".mdf"
  bool askBeforeReplacing = true;      // false: a file of the name is replaced without a question
};

struct ExportEnvironment {
  platform::db::Connection& project;  // the project exported, only read
  // Writes the version's empty template into a new file: a copy of the root's DB folder's file,
  // or the server's template exported to this workstation.
  std::function<void(int version, const std::filesystem::path& file)> writeTemplate;
  shell::UserPrompt& prompt;
  platform::progress::ProgressSink& progress;
  header::ProgramVersion version = {};
};

// The most Shift-JIS bytes of an output name, as Frm_BKCNV takes and proposes one.
inline constexpr int kOutputNameBytes = 40;

// The output name proposed for a file or project name: its half-width and full-width spaces
// removed, cut to its first 40 Shift-JIS bytes (Frm_BKCNV's proposal, the batch's name).
std::string proposedOutputName(std::string_view name);

// An output name as typed (the batch's --name): a ".mdf" typed after it (in any case) dropped, as
// the exchange export drops the extension of a typed name; the file gets its own.
std::string typedOutputName(std::string_view typed);

// The output file of a request ("" when the work name gives no version).
std::filesystem::path exportFile(const ExportRequest& request);

// The export run: 0 when the file is made and placed; 1 when it was refused or failed (the user
// has been told why; no file of the output's name was made or changed). leftOut, when given, gets
// what the file could not carry, for the caller's end message.
int Bukken_ConvOut(const ExportRequest& request, ExportEnvironment& env, OldExportLeftOut* leftOut = nullptr);

// The root's template of a version copied to a new file (the folder engine's writeTemplate).
void copyRootTemplate(const std::filesystem::path& root, int version, const std::filesystem::path& file);

}  // namespace estimator::project::convert
