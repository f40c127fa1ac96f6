#pragma once
// The server engine behind a Connection (engine.h): statements keep their text and bound values
// and run when first stepped (or fetched, or handed to forEach); their rows come from the server
// in pieces as they are read (PostgresDatabase::queryInPieces); an insert of one row of values
// goes through PostgresDatabase::insertRow, so inside a transaction it may be sent with the rows
// after it. Several engines may share one session (the catalogue's connection).
#include <memory>

#include "platform/db/engine.h"
#include "platform/db/postgres/postgres_database.h"

namespace platform::db::postgres {

std::unique_ptr<Engine> serverEngine(std::shared_ptr<PostgresDatabase> db);

}  // namespace platform::db::postgres
