#pragma once
// vudadi-setup pointed at a server of the server engine: the masters and the empty template are
// built as files in a private scratch root, exactly as for a folder root, then each is attached
// to the server (imported into its schema and catalogued in one transaction). The template and
// the older versions' templates are catalogued as masters of the template's folder, so no
// project list shows them.
//
// A database the server holds already is exported into the scratch root first, so the builder
// upgrades it there by the same steps as in a folder root (and makes the template again when its
// steps leave it short); one that had steps to run replaces its schema on the server in one
// transaction, its catalogue row kept. The writers of those databases wait from their export
// until the run ends, so nothing written meanwhile is lost. A current server is not written.
#include <string>
#include <vector>

#include "estimator/data/builder.h"
#include "platform/db/server_address.h"

namespace estimator::data::server {

struct ServerSetupReport {
  std::vector<std::string> created;  // databases put onto the server
  std::vector<std::string> present;  // databases the server held already, current: left as they are
  std::vector<std::string> upgraded; // databases the server held already, brought up to date
  std::vector<std::string> stepsRun; // "Q80_...: add 梁基準２.縦補強１ピッチ smallint"
  bool loginCreated = false;         // the administrator's login came with the new basic master
  bool loginExists = false;          // the server's basic master holds the administrator
  int logins = 0;                    // logins of the server after the run
};

// Throws platform::db::Error when the server cannot be reached or refuses the login.
ServerSetupReport setupServer(const platform::db::ServerAddress& address, const platform::db::Credentials& login,
                              const BuildOptions& options);

}  // namespace estimator::data::server
