/*
 * Runs a plan data import from one table of elements, whose order fixes both reading and
 * conversion. The outer checks and the question about missing files come before any change to the
 * project. Within one transaction the shared ImportRun is then prepared, the files of the ticked
 * elements are read into it, old rows are cleared, and each ticked element converts and appends
 * its own. Messages raised meanwhile are held back, because the whole pass may be thrown away and
 * repeated when the set changes underneath it.
 */
#include "estimator/plan_link/import/import_driver.h"

#include "estimator/plan_link/import/beam_import.h"
#include "estimator/plan_link/import/column_import.h"
#include "estimator/plan_link/import/floor_import.h"
#include "estimator/plan_link/import/foundation_import.h"
#include "estimator/plan_link/import/misc_import.h"
#include "estimator/plan_link/import/stair_parapet_import.h"
#include "estimator/plan_link/import/thickening_run.h"
#include "estimator/plan_link/import/wall_import.h"
#include "platform/db/transaction_scope.h"
#include "platform/files/file_error.h"
#include "platform/faults/kill_point.h"
#include "platform/files/set_reading.h"

namespace estimator::plan_link::import {

namespace {

void readColumns(ImportRun& run, shell::UserPrompt& prompt) { run.columns = Read_CSV_Hashira(run, prompt); }

void importColumns(platform::db::Connection& conn, ImportRun& run, bool thickening, shell::UserPrompt& prompt) {
  // An error text does not stop the step: it is told, and the rows the conversion did produce are
  // appended all the same. importWalls works the same way.
  const C9Result c9 = Conv_CSV_C9(run, thickening);
  if (!c9.error.empty()) prompt.show({"", c9.error, shell::PromptIcon::Critical});
  Ins_C9(conn, c9.rows);
}

void readWalls(ImportRun& run, shell::UserPrompt& prompt) { run.walls = Read_CSV_Kabe(run, prompt); }

void importWalls(platform::db::Connection& conn, ImportRun& run, bool thickening, shell::UserPrompt& prompt) {
  const W9Result w9 = Conv_CSV_W9(run, thickening);
  if (!w9.error.empty()) prompt.show({"", w9.error, shell::PromptIcon::Critical});
  Ins_W9(conn, w9.rows);
}

void readStairs(ImportRun& run, shell::UserPrompt& prompt) { run.stairs = Read_CSV_Kaidan(run, prompt); }

void importStairs(platform::db::Connection& conn, ImportRun& run, bool, shell::UserPrompt&) { Ins_X9(conn, Conv_CSV_X9(run)); }

void readParapets(ImportRun& run, shell::UserPrompt& prompt) { run.parapets = Read_CSV_Parapet(run, prompt); }

void importParapets(platform::db::Connection& conn, ImportRun& run, bool, shell::UserPrompt&) { Ins_R9(conn, Conv_CSV_R9(run)); }

void importMashiuchi(platform::db::Connection& conn, ImportRun& run, bool, shell::UserPrompt& prompt) {
  // A build-out that stopped is an error; the uncounted joints alone are only a warning.
  if (const std::string notes = thickeningNotes(run); !notes.empty())
    prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", notes, run.thickening.errors.empty() ? shell::PromptIcon::Exclamation : shell::PromptIcon::Critical});
  // The run's gathered rows are written here, so this step has to stay behind the elements whose
  // converters add to run.za.
  Ins_ZA(conn, run);
  // These rows are now in the table; left in the run, a later append would write them a second
  // time.
  run.za.clear();
  // Caught here because an exception leaving this step would reach CadData_In and roll back the
  // whole import.
  try {
    Ins_ZatsuCSV(conn, run, prompt);
  } catch (const ResultFileError& bad) {
    // the build-out rows stand; only the typed lines are left out
    prompt.show({"", std::string("伏図ﾃﾞｰﾀﾌｧｲﾙのデータが不正です。\r") + bad.what(), shell::PromptIcon::Critical});
  }
}

}  // namespace

const std::vector<ImportElement>& importElements() {
  // An element with several files needs all of them: if "_連続基礎.CSV" alone is missing, the isolated
  // footings are left out too. The last entry has no files and no reader, so neither the
  // missing-file check nor the reading loop can switch it off.
  static const std::vector<ImportElement> kElements = {
      {kFlagKiso, "基礎データ取込み中", 20, {"_基礎.CSV", "_連続基礎.CSV"}, readFoundations, importFoundations},
      {kFlagHashira, "柱データ取込み中", 30, {"_柱.CSV"}, readColumns, importColumns},
      {kFlagHari, "梁データ取込み中", 40, {"_梁.CSV"}, readBeams, importBeams},
      {kFlagYuka, "床データ取込み中", 60, {"_床.CSV", "_礎版.CSV"}, readFloors, importFloors},
      {kFlagKabe, "壁データ取込み中", 70, {"_壁.CSV"}, readWalls, importWalls},
      {kFlagKaidan, "階段データ取込み中", 80, {"_階段.CSV"}, readStairs, importStairs},
      {kFlagParapet, "ﾊﾟﾗﾍﾟｯﾄﾃﾞｰﾀ取込み中", 90, {"_ﾊﾟﾗﾍﾟｯﾄ.CSV"}, readParapets, importParapets},
      {kFlagMashiuchi, "増打ﾃﾞｰﾀ取込み中", 0, {}, nullptr, importMashiuchi},
  };
  return kElements;
}

bool flagOn(const std::string& flags, int flag) {
  // Flags count from 1 while the text counts from 0: flag 2 in "01000000" looks at index 1 and is
  // on. A text too short for the flag reads as off.
  return flag >= 1 && static_cast<std::size_t>(flag) <= flags.size() && flags[static_cast<std::size_t>(flag - 1)] == '1';
}

namespace {

void setFlag(std::string& flags, int flag, bool on) {
  // The text is padded first, so that the index below exists for flags 1 to 8.
  if (flags.size() < 8) flags.resize(8, '0');
  flags[static_cast<std::size_t>(flag - 1)] = on ? '1' : '0';
}

}  // namespace

std::vector<std::string> missingResultFiles(const std::filesystem::path& setFolder, const std::string& setName, const std::string& flags) {
  std::vector<std::string> missing;
  for (const auto& e : importElements()) {
    if (!flagOn(flags, e.flag)) continue;
    for (const char* suffix : e.files)
      if (resultFile(setFolder, setName, suffix).empty()) missing.push_back(setName + suffix);
  }
  return missing;
}

ImportOutcome CadData_In(platform::db::Connection& conn, const ImportRequest& request, shell::UserPrompt& prompt,
                         ImportProgress& progress) {
  ImportOutcome out;
  std::string flags = request.flags;
  // Brings the text to exactly eight characters: a shorter one gains "0", a longer one is cut.
  flags.resize(8, '0');

  // One save of the set is read whole, its own files alone (platform/files/set_reading.h): what a
  // killed output or calculation left in it finished first; a set its writer is still putting in
  // place, or one with a link in it, is not read at all.
  auto refused = [&](const platform::files::SetReadEnd& end) {
    prompt.show({"", platform::files::setRefusalText(end, request.setFolder, "伏図データ「" + request.setName + "」は", "取込めません"),
                 end.read == platform::files::SetRead::AtWork ? shell::PromptIcon::Exclamation : shell::PromptIcon::Critical});
    return out;
  };
  auto unreadable = [&](const std::filesystem::filesystem_error& e) {
    prompt.show({"", std::string("伏図データを取込めませんでした。\r") + platform::files::fileErrorText(e.code(), e.path1()),
                 shell::PromptIcon::Critical});
    return out;
  };
  // A set that is not there is read as one without files: each is asked about as missing.
  platform::files::SetReading reading;
  reading.absent = platform::files::SetReading::Absent::NoFiles;
  try {
    if (const auto begun = platform::files::checkSetForReading(request.setFolder, reading); !begun.whole()) return refused(begun);
  } catch (const std::filesystem::filesystem_error& e) {
    return unreadable(e);
  }

  // Looked up only after the check above, which may first finish what a killed writer left in the
  // set.
  const auto missing = missingResultFiles(request.setFolder, request.setName, flags);
  if (!missing.empty()) {
    std::string text;
    for (const auto& m : missing) text += "伏図ﾃﾞｰﾀﾌｧｲﾙ [" + m + "] が見つかりません．\r";
    text += "\rこのファイルの部位は取込まずに続けますか？";
    // On any answer but Ok the outcome goes back with done false and empty flags, nothing having
    // been changed.
    if (prompt.show({"確認", text, shell::PromptIcon::Question, shell::PromptButtons::OkCancel, shell::PromptAnswer::Cancel}) !=
        shell::PromptAnswer::Ok)
      return out;
    // Unticks the owner of each missing file by comparing full names, set name plus suffix. An
    // element missing two files is simply unticked twice.
    for (const auto& e : importElements())
      for (const char* suffix : e.files)
        for (const auto& m : missing)
          if (m == request.setName + suffix) setFlag(flags, e.flag, false);
  }
  out.flags = flags;

  // The files are read through the folder as held, and the set confirmed as read just before
  // the commit: an import another save of the set came into as it was read is rolled back and
  // made again, what it would have said never said.
  shell::HeldMessages held(prompt);
  platform::files::SetReadEnd read;
  try {
    read = platform::files::readSetWhole(request.setFolder, [&](platform::files::SetFiles& set) {
      // This body can run more than once, so messages, outcome and flags start afresh on each
      // pass; nothing may carry over from a pass that was rolled back.
      held.hold();
      out = {false, flags};
      // A copy for this pass alone. An element dropped for an unreadable file is tried again on
      // the next pass, as flags itself stays untouched.
      std::string reading = flags;
      progress.status("伏図データ取込み準備中");
      try {
        platform::db::TransactionScope tx(conn);
        ImportRun run = prepareImport(conn, set.folder(), request.setName, held, flagOn(reading, kFlagMashiuchi));
        if (flagOn(reading, kFlagMashiuchi)) prepareThickening(conn, run);
        // Reading is finished for all elements before the first row is cleared, so a bad file is
        // known while its element's old rows can still be kept.
        for (const auto& e : importElements()) {
          if (!flagOn(reading, e.flag) || !e.read) continue;
          try {
            e.read(run, held);
          } catch (const ResultFileError& bad) {
            held.show({"", std::string("伏図ﾃﾞｰﾀﾌｧｲﾙのデータが不正です。\r") + bad.what(), shell::PromptIcon::Critical});
            // With its flag off, the element is left out of the clearing and of the conversion
            // below, which is how its present rows survive.
            setFlag(reading, e.flag, false);
          }
          platform::faults::killPoint("plan_import.element");
        }
        out.flags = reading;
        // Gets the reduced flags, not the requested ones; clearing by the request would delete
        // rows that nothing replaces.
        if (request.clearRows) request.clearRows(conn, reading);
        const bool thickening = flagOn(reading, kFlagMashiuchi);
        for (const auto& e : importElements()) {
          if (flagOn(reading, e.flag)) {
            progress.status(e.status);
            e.run(conn, run, thickening, held);
          }
          // Moves on for skipped elements too, so the bar reaches the same marks whatever is
          // ticked. The build-out's 0 leaves it where it is.
          if (e.progress > 0) progress.progress(e.progress);
        }
        // Has to be the last step before the commit: a change of the set noticed after it could no
        // longer be rolled back.
        set.confirmUnchanged();
        tx.commit();
        // Set after the commit returns, so an exception from the commit itself still leaves done
        // false.
        out.done = true;
      } catch (const std::exception& e) {
        held.show({"ｴﾗｰﾒｯｾｰｼﾞ", std::string("伏図データの取込みに失敗しました。取込み前の状態に戻しました。\r") + e.what(),
                   shell::PromptIcon::Critical});
      }
    }, reading);
  } catch (const std::filesystem::filesystem_error& e) {
    // The held messages belong to a pass that does not count. They are dropped, and the refusal
    // goes straight to the real prompt.
    held.drop();
    out.done = false;
    return unreadable(e);
  }
  if (!read.whole()) {
    held.drop();
    out = {false, flags};
    return refused(read);
  }
  // The pass stands, so its messages are told now, including that of a database error that rolled
  // it back.
  held.say();
  // Reached after a rolled-back import as well; whether rows were written is told by out.done, not
  // by the progress.
  progress.progress(100);
  return out;
}

}  // namespace estimator::plan_link::import
