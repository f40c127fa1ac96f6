#pragma once
// Creating a project (the OK of the new-project dialog), as far as it is not the dialog's:
//
//   checks of the input (name: blanks, characters, control characters, the register's width,
//   the file-name limit, the template's name; the standard)
//   -> processing number 2 in the shared lock table, atomically, refused while anyone uses a
//      project of that name; every lookup below runs under it (master names, plan data of an
//      IFC project, leftovers of unfinished creations, a database of that name)
//   -> the name checked as every project command checks the names it touches: what a run on it
//      killed half-way left settled, another user's run still at work on it refusing the name
//      (operations::settleTouchedNames)
//   -> a database of that name attached in the current folder is replaced only when the user
//      agrees (by its stored spelling) and its register row names no other folder; a file or
//      register row of the name that is no attached project refuses the name with the repair to
//      run (a row naming another folder first, naming that folder)
//   -> the template is copied to the building name "Q80_x.new" and brought up to date
//   -> ONE transaction there: the starting rows, the standards of the chosen standard, the
//      seeding of the hand take-off, earthwork, build-out and name tables, the option row and
//      the lock row
//   -> (replacing: the old project detached, unregistered, its files deleted)
//   -> the data file linked to its name without replacing anything, attached, registered, the
//      building name removed
//   -> the project connection opens; processing number 3, the recent list.
//
// On a server of the server engine the same checks and questions; the server's empty project is
// written to a file of this workstation (in a folder of this creation's own, which the next
// creation removes when this one was killed), brought up to date and filled there, then (the project
// replaced removed first) imported as the project's schema in the current folder in one step and
// registered; a failed register removes the schema again. An IFC project needs the plan data
// folder of a server root and is refused there.
//
// A kill at any point leaves either nothing the project list shows or the whole project; the
// next creation removes what a killed one left. Any failure undoes only what this run made and
// gives up processing number 2; the message says what failed and, on its second line, why.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/project/operations/server_projects.h"
#include "estimator/project/session_liveness.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::project::new_project {

// How the dialog was opened: "新規作成", "新規作成(OCR入力)" (the new project is then filled from an
// OCR text file) or "IFC取込物件作成".
enum class Mode { New = 0, Ocr = 1, IfcImport = 2 };

struct NewProjectRequest {
  std::string typedName;         // the name box's text
  std::string managementNumber;  // may be empty
  int standard = -1;             // the list position of the chosen standard; -1 none chosen
  Mode mode = Mode::New;
  // A project made from another source (an old version's project): fills the template's copy,
  // brought up to date, in place of a new project's rows and standards (the standard is then
  // not asked for). True when everything was written and committed; false after the user was
  // told why, and the creation is undone. Empty: a new project's rows.
  std::function<bool(platform::db::Connection& project)> fill = {};
  // The progress step shown while the template is copied (a conversion's "ＤＢ複写中" at 5 %);
  // empty: the bar's title alone.
  std::string copyingStep = {};
  int copyingPercent = 0;
  // Whether the made project is opened (processing number 3, the recent list); a conversion
  // only makes it, catalogued and registered.
  bool openWhenMade = true;
};

struct NewProjectEnvironment {
  ConnectionState& state;
  platform::db::Catalogue& catalogue;
  shell::UserPrompt& prompt;
  platform::progress::ProgressSink& progress;
  // Adds the project to the recent list (AppSaveRecent); may be empty.
  std::function<void(const std::string& name)> addRecent = {};
  header::ProgramVersion version = {};
  // Whether another user still works (Sessions_Liveness of the server): a lock row of a user
  // whose program has ended refuses nothing. Empty: every row counts.
  SessionLiveness live = {};
  // On a server of the server engine, its catalogue of schemas: the project is made in a file
  // of this workstation from the server's empty project, then imported as the project's schema
  // in the current folder. Empty on a server root.
  operations::ServerProjectsOpener server = {};
};

enum class NewProjectStatus {
  Created,   // the project is open on `project`
  Refused,   // input refused; the dialog stays open with the focus on `focus`
  Closed,    // the creation stopped; the dialog closes
};
enum class NewProjectFocus { Dialog, Name, Standard };

struct NewProjectResult {
  NewProjectStatus status = NewProjectStatus::Refused;
  NewProjectFocus focus = NewProjectFocus::Dialog;
  std::string name;    // the project name
  std::string dbName;  // "Q80_" + name
  std::optional<platform::db::Connection> project;  // ProjectConn, when Created
};

// The workstation settings file the titles come from.
std::filesystem::path titleSettingsFile(const ConnectionState& state);

NewProjectResult createNewProject(const NewProjectRequest& request, NewProjectEnvironment& env);

// What creations killed before their end left in CurrentFolder taken back (or, registered,
// finished), and the name checked as the creation checks it (a run on it killed half-way settled),
// under processing number 2 as a creation does: for a caller that refuses a name already there
// before it creates (an exchange import), so that a killed run does not refuse it. False (the
// refusal shown) when another user holds the creation or another user's run is at work on the name.
bool removeKilledCreations(NewProjectEnvironment& env, std::string_view name);

// The project's rows and standards on an open, empty project (the transactional part of the
// creation): true when all were written and committed; false after the error was shown, with
// the project as it was.
bool fillNewProject(platform::db::Connection& project, platform::db::Catalogue& catalogue, int standard,
                    const std::filesystem::path& titleSettings, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                    const header::ProgramVersion& version = {});

}  // namespace estimator::project::new_project
