#pragma once
// The shared lock table 排他共通 of a server's ＲＣ基本情報: one row per logged-in user, telling
// which activity (処理番号) the user is doing now and on which project. Every running copy of the
// program writes its own row and reads all rows; the rows guard what reaches beyond one project
// window (creating, copying, moving, deleting and saving projects, master maintenance, options).
//
// States of a user's row:
//   absent           --login (Chk_User)-->                 0, no project
//   0, no project    --HaitaCommon_Take / _Set-->           n (the activity), project columns per n
//   n                --HaitaCommon_Reset-->                 0, no project
//   any              --Logout_User / lock clearing-->       absent
//
// A check and the take that follows it are one step: HaitaCommon_Take runs the conflict test,
// the project-in-use test and the write in one BEGIN IMMEDIATE transaction, so two users can
// never both pass and both record conflicting activities. HaitaCommon_Check and
// Bukken_InUseCheck stay for callers that only ask. A test that meets a database error shows the
// error and refuses; it never answers "free".
//
// A row of a user whose session has ended (his program crashed) refuses nothing: the tests of
// the takes and checks pass over it, inside the take's transaction. Without a liveness (tests,
// tools) every row counts.
//
// The routines work on a connection to ＲＣ基本情報 that the caller opened for the routine (or the
// connection of another server, for docking) and show their messages through the prompt:
// refusals with the exclamation icon and the program's title, database errors with the critical
// icon and "エラーメッセージ".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/session_liveness.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::project {

// The activity name of a processing number ("" for numbers without one).
std::string HaitaCommon_ShoriName(int number);

// The processing numbers that refuse a request for `number`; empty when the number has no
// conflict set (it is then never refused by HaitaCommon_Check).
std::vector<int> HaitaCommon_ConflictSet(int number);
bool HaitaCommon_Conflicts(int requested, int held);

// Which project column a setting routine fills with its file-name argument.
enum class ProjectColumn { None, Project /* 物件ファイル名 */, Reference /* 参照ファイル名 */ };
ProjectColumn HaitaCommon_SetColumn(int number);
ProjectColumn HaitaCommon_SetShoriColumn(int number);

// "ユーザー名： ｢" + user + "｣ が ｢" + activity name + "｣ です。"
std::string HaitaCommon_RefusalText(std::string_view user, int number);
// "物件「" + project + "」は" + the refusal text above.
std::string Bukken_InUseText(std::string_view projectDbName, std::string_view user, int number);

class SharedLockTable {
 public:
  // basicInfo: a connection to ＲＣ基本情報; loginUser: LoginUser of the program; live: whether
  // another user still works (Sessions_Liveness of the server).
  SharedLockTable(platform::db::Connection& basicInfo, std::string loginUser, shell::UserPrompt& prompt,
                  SessionLiveness live = {});

  // Records `number` (and the file name in the column the number's table gives) in the user's
  // row. A user without a row (cleared meanwhile) changes nothing. False after a database
  // error, which has been shown.
  bool HaitaCommon_Set(int number, std::string_view fileName);
  bool HaitaCommon_SetShori(int number, std::string_view fileName);
  // Back to 0 with no project. The error box carries the title "排他共通".
  bool HaitaCommon_Reset();
  // Deletes the user's row and stores the user's folder in ログイン.物件フォルダ, in one step.
  bool Logout_User(std::string_view currentFolder);

  // True when an activity `number` may start: no row of any user carries a number of its
  // conflict set. False with `message` set for the first conflicting row; false with `message`
  // untouched after a database error (shown here).
  bool HaitaCommon_Check(int number, std::string& message);
  // True when no row names the project in 物件ファイル名 or 参照ファイル名; otherwise the refusal
  // is shown and the answer is false. False after a database error (shown).
  bool Bukken_InUseCheck(std::string_view projectDbName);

  // The check-and-take of an activity, atomically: refused while a row carries a conflicting
  // number (the HaitaCommon_Check message is shown) or while a row names one of inUseProjects
  // (the Bukken_InUseCheck message is shown); else the activity is recorded as HaitaCommon_Set
  // records it. A user whose row is missing (cleared by the lock clearing while he worked) gets
  // it back, so the activity is guarded again. False after a database error (shown).
  bool HaitaCommon_Take(int number, std::string_view fileName,
                        const std::vector<std::string>& inUseProjects = {});
  // The same, recording the file name where HaitaCommon_SetShori does (the reference file of a
  // copy or rename): the new name is checked free and held in one step.
  bool HaitaCommon_TakeShori(int number, std::string_view fileName,
                             const std::vector<std::string>& inUseProjects = {});

  // The check-and-take of HaitaCommon_Take refused only by a row carrying one of `conflicting`
  // (or naming one of inUseProjects), for a command that records `number` to keep one activity
  // out without being that activity: a folder command records 2 so that no project is created
  // meanwhile, and only another creation keeps it out, not the master work that keeps a
  // creation out.
  bool HaitaCommon_TakeAgainst(int number, std::string_view fileName, const std::vector<int>& conflicting,
                               const std::vector<std::string>& inUseProjects = {});

  // The check-and-take of HaitaCommon_Take for a project activity, inside an IMMEDIATE
  // transaction the caller has open, so that it commits with the caller's other writes: the
  // project goes in 物件ファイル名 and `reference` (a project the activity still holds) in
  // 参照ファイル名. "" when taken; otherwise the refusal, not shown, and nothing written.
  // Database errors reach the caller, whose transaction then takes nothing.
  std::string takeInStep(int number, std::string_view project, std::string_view reference,
                         const std::vector<std::string>& inUseProjects);

  // HaitaCommon_Reset inside a transaction the caller has open, so that the activity ends in
  // the same commit as the caller's last write. Database errors reach the caller.
  void resetInStep();

  // The processing number of the user's own row (nothing without a row, 0 for a Null), read in
  // the caller's transaction. A database error reaches the caller.
  std::optional<int> ownNumber();

  // True when the user (trimmed) has a row. A database error reaches the caller.
  bool User_IsLoggedIn(std::string_view user);
  // True when no user other than the current one has a row; otherwise
  // "「" + user + "」がログインしているため、修復できません。" is shown. False after a database
  // error (shown).
  bool OtherUser_Check();

  const std::string& loginUser() const { return user_; }

 private:
  struct Row {
    std::string user, project, reference;
    bool hasNumber;
    int number;
  };
  // The rows that count: every row but those of other users whose sessions have ended.
  std::vector<Row> readRows();
  // The refusal of a request, or "" when free; the rows are read in the caller's transaction.
  std::string conflictMessage(const std::vector<Row>& rows, int number) const;
  std::string inUseMessage(const std::vector<Row>& rows, std::string_view projectDbName) const;
  void writeOwnRow(int number, ProjectColumn column, std::string_view fileName);
  // conflicting: the numbers that refuse; none: the conflict set of `number`.
  bool take(int number, ProjectColumn column, std::string_view fileName, const std::vector<std::string>& inUseProjects,
            const std::vector<int>* conflicting = nullptr);

  platform::db::Connection& conn_;
  std::string user_;
  shell::UserPrompt& prompt_;
  SessionLiveness live_;
};

}  // namespace estimator::project
