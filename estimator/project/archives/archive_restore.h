#pragma once
// The restore of compressed master and plan-data saves (the restore screen's work, without the
// screen).
//
// Nothing is destroyed before its replacement is whole: the parts are joined (as far as the
// archive's own headers reach), the archive extracted into the emptied local archive work folder
// (an incomplete or hostile archive refused before anything is written), every database checked
// to be the master its name says, and only then each item put in place by a swap:
//
//   master: new file copied beside the old one under a temporary name and flushed --> the master
//           detached (refused, and named, while another connection holds it) --> old file set
//           aside --> new file under the master's name --> attached --> old file removed
//           (a master not there before: a mark beside it from just before it takes the name until
//           it is attached, so that a killed run's file is attached by the next recovery)
//   set:    the set's files copied into its work folder beside the old set ("<set>.restoring",
//           under its owner record, shell/plan_sets/set_work.h) --> old folder set aside
//           ("<set>.replaced") --> new folder under the set's name --> old folder removed -->
//           the record
//
// A failed step puts the old back. A process killed at any step leaves the old data whole (in
// place, or set aside) or the new whole under its name; the next restore (recover) first
// finishes or takes back what a killed one left, and the project list settles the plan data
// root in the same way before a user looks for the set (settlePlanDataRoot). For ＲＣ基本情報 the register, users, basic
// information and locks are copied from the live database into the restored file in one
// transaction just before its swap (the restore holds 215 meanwhile, and the manager's own
// connection is closed for the swap and opened again after it), so they come through as they
// were. Every step passes a kill point ("archive_restore.<step>").
//
// On the server engine a master is a schema: the file goes into a schema of its own, and once no
// other session works in the master one transaction copies the kept tables into it, sets the
// live schema aside and gives the new one its name (ServerCatalogue::swapIn); the old schema is
// dropped after the commit. A master another session holds is not replaced, and named; a failure
// leaves the old master.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/archives/project_archive_restore.h"

namespace estimator::project::archives {

inline constexpr int kMasterRestoreNumber = 215;

enum class RestoreKind { Masters = 1, PlanData = 2 };

// The 13 master databases a master save may bring back (database names): the saved masters and
// ＲＣ基本情報.
const std::vector<std::string>& restorableMasters();

// The tables of ＲＣ基本情報 a restore keeps as they are, in their order.
const std::vector<std::string>& keptBasicTables();

// The first parts of the kind's saves in a folder ("*101" or "*F01"), newest first, then by
// name. Throws on a folder that cannot be listed.
std::vector<SaveEntry> listFirstParts(const std::filesystem::path& folder, RestoreKind kind);

// What a file error while a master is put into the master folder says (db: its database name):
// a folder that may not be written to, else a master file that is not where it should be.
std::string masterCopyFailureText(const std::exception& e, const std::string& db);

class ArchiveRestore {
 public:
  ArchiveRestore(operations::OperationServices services, RestoreKind kind);

  RestoreKind kind() const { return kind_; }
  // Before the screen opens: masters take 215 (false after the refusal when a conflicting
  // activity runs); plan data takes nothing.
  bool open();
  // The screen's close: the user's lock row back to 0.
  void close();

  // "読込" of a first part: ".101" restores masters, ".F01" a plan data set; anything else is
  // refused ("拡張子が<.001> <.101> <.F01>のファイルを選択してください.") and false is returned
  // (the screen stays). True when a restore ran, whatever its outcome (the end message has said
  // what came back).
  bool read(const std::filesystem::path& firstPart);
  const RestoreSummary& summary() const { return summary_; }

  // Finishes or takes back the swaps a killed restore left in the master and plan data folders.
  void recover();

  operations::StepFailure failAt;
  // The copy-progress window: told the master's name (without "Q80_") + " 複写中" while its file
  // is copied into the master folder.
  CopyingNote onCopying;
  // How long a swap waits for other connections to let go of a master.
  std::chrono::milliseconds lockWait{20000};

 private:
  void restoreMasters(const std::filesystem::path& firstPart);
  void restorePlanData(const std::filesystem::path& firstPart);
  // Stopped: a master that could not be detached (another connection holds it; the restore asks
  // for a restart) or not put into the master folder (a file error): the restore ends there.
  enum class One { Restored, Declined, Failed, Stopped };
  One placeMaster(const std::filesystem::path& file, const std::string& db);
  // The server engine's placing: the master's schema swapped for the file's in one transaction.
  One swapOnServer(const std::filesystem::path& file, const std::string& db);
  // The set's files (named after it) in place of the set of that name, spelled as found.
  One placeSet(const std::filesystem::path& files, const std::string& set);
  // A kill point, and a step a test may make fail.
  bool fails(std::string_view step);
  void passed(std::string_view step);
  void reopenBasicInfo();
  // "圧縮ﾌｧｲﾙ読み込みが終了しました。" when something was restored.
  void endMessage();

  operations::OperationServices s_;
  RestoreKind kind_;
  bool held_ = false;
  RestoreSummary summary_;
};

}  // namespace estimator::project::archives
