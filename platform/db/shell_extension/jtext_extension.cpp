// The entry point of the loadable extension. SQLite derives the name sqlite3_vudadijtext_init
// from the file name vudadi_jtext.so, so ".load vudadi_jtext" needs no entry-point argument.
#include <sqlite3ext.h>

#include <string>

#include "platform/db/collation/collation.h"

SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int sqlite3_vudadijtext_init(sqlite3* db, char** errorMessage,
                                                                                const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  const std::string name(platform::db::collation::kTextCollation);
  const int rc = sqlite3_create_collation(db, name.c_str(), SQLITE_UTF8, nullptr, platform::db::collation::jtextCompare);
  if (rc != SQLITE_OK && errorMessage) *errorMessage = sqlite3_mprintf("cannot register the collation %s", name.c_str());
  return rc;
}
