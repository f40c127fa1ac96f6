#pragma once
// The server-root builder: creates (or brings up to date) a server root with its folders, its
// catalogue, the fourteen masters (catalogued as masters in MST\), the empty project template
// and the older versions' empty templates of the export to them (DB\, not catalogued: they are
// only copied; old_layouts.h), all from the schema and seed files compiled into the program.
//
// Per database: missing → built under a temporary name in its folder, in one transaction,
// then renamed into place; present → upgraded by its steps (migrations.h), never rebuilt, so
// whatever the company changed stays. The template, which holds no company data, is made
// again when its steps leave it short of the schema files, and an older version's template when
// it is not the layout the export writes (it carries no mark: it is that version's file). Every
// database that exists is checked first (file_mark.h; an older version's template: an unmarked
// database without rows): a file that is not the database its name says stops the run
// (WrongDatabase) before anything in the root is written. Running the builder on an up-to-date
// root writes nothing: its files stay byte-identical. Files it creates are mode 0660 and
// folders 0770 (owner and group only).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/server_root.h"

namespace estimator::data {

struct BuildOptions {
  // The first administrator (both rights). The password is asked for only when the login
  // does not exist yet, outside any transaction; no answer (nullopt) creates no login row. It
  // is stored in the form the login compares (platform::crypto::passwordAsStored).
  std::string adminUser = "admin";
  std::function<std::optional<std::string>()> adminPassword;
};

struct BuildReport {
  std::vector<std::string> created;   // databases built new ("Q80_...")
  std::vector<std::string> upgraded;  // databases that existed and had steps to run
  std::vector<std::string> current;   // databases that existed and were current
  std::vector<std::string> stepsRun;  // "Q80_...: add 梁基準２.縦補強１ピッチ smallint"
  bool loginCreated = false;
  bool loginExists = false;           // the administrator's login was there already
  int logins = 0;                     // logins of the root after the run
};

BuildReport buildServerRoot(const std::filesystem::path& root, const BuildOptions& options = {});

// The file of a master or of the template in a root.
std::filesystem::path masterFile(const std::filesystem::path& root, std::string_view masterName);
std::filesystem::path templateFile(const std::filesystem::path& root);

// A new project database "Q80_" + name made from the root's template in folder (backslash
// form below the root, default DATA\), catalogued there as the user's current folder.
// Returns the database name. Refuses (std::invalid_argument) a name that could leave its
// folder, and (platform::db::Error AlreadyExists) a project whose file or catalogue entry
// already exists.
std::string createProjectFromTemplate(const std::filesystem::path& root, std::string_view name,
                                      std::string_view folder = "");

// The value of 基本情報.ServerDrive for a root: its absolute path ending in a separator.
std::string serverDriveOf(const std::filesystem::path& root);

}  // namespace estimator::data
