#include "platform/db/postgres/server_catalogue.h"

#include <chrono>
#include <thread>

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/postgres/transfer.h"

namespace platform::db::postgres {

ServerCatalogue::ServerCatalogue(const ServerAddress& address, const Credentials& login)
    : address_(address), login_(login), server_(PostgresDatabase::connect(address, login, "public")) {
  prepareServer(*server_);
}

std::optional<CatalogueEntry> ServerCatalogue::find(std::string_view name) {
  const Result r = server_->query("SELECT name, folder, kind, host FROM public.vudadi_databases WHERE name = ?1",
                                  {serverSchemaName(name)});
  if (r.empty()) return std::nullopt;
  const auto& row = r.rows[0];
  return CatalogueEntry{asText(row[0]), asText(row[1]), static_cast<FolderKind>(asInt(row[2])), asText(row[3])};
}

std::vector<CatalogueEntry> ServerCatalogue::list() {
  std::vector<CatalogueEntry> out;
  for (const auto& row : server_->query("SELECT name, folder, kind, host FROM public.vudadi_databases ORDER BY name").rows)
    out.push_back({asText(row[0]), asText(row[1]), static_cast<FolderKind>(asInt(row[2])), asText(row[3])});
  return out;
}

AttachResult ServerCatalogue::attach(std::string_view name, FolderKind kind, std::string_view folder,
                                     const std::filesystem::path& file, std::string_view host) {
  if (const auto e = find(name)) {
    if (e->folder == folder) return AttachResult::AlreadyAttached;
    throw Error(ErrorKind::AlreadyExists, std::string(name) + " は別のフォルダからアタッチされています");
  }
  importFile(*server_, file, name, [&] {
    server_->exec("INSERT INTO public.vudadi_databases (name, folder, kind, host) VALUES (?1, ?2, ?3, ?4)",
                  {serverSchemaName(name), std::string(folder), val(static_cast<int>(kind)), std::string(host)});
  });
  return AttachResult::Attached;
}

DetachResult ServerCatalogue::detach(std::string_view name, const std::filesystem::path& file, int waitMs) {
  if (!find(name)) return DetachResult::NotAttached;
  const std::string schema = serverSchemaName(name);
  auto othersIn = [&] {
    return asInt(server_->query("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                "AND application_name = ?1 AND pid <> pg_backend_pid()",
                                {sessionName(name)})
                     .rows[0][0]) > 0;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (othersIn()) {
    if (std::chrono::steady_clock::now() >= deadline) return DetachResult::InUse;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  exportSchema(*server_, name, file);
  try {
    inTransaction(*server_, TxMode::Exclusive, [&] {
      // A session that came in meanwhile keeps the database: the file just written goes again.
      if (othersIn()) throw Error(ErrorKind::Busy, "in use");
      server_->exec("DELETE FROM public.vudadi_databases WHERE name = ?1", {schema});
      server_->exec("DELETE FROM public.vudadi_statements WHERE db = ?1", {schema});
      server_->exec("DELETE FROM public.vudadi_marks WHERE db = ?1", {schema});
      dropSchema(*server_, name);
    }, 1);
  } catch (const Error& e) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (e.kind() == ErrorKind::Busy) return DetachResult::InUse;
    throw;
  }
  return DetachResult::Detached;
}

std::unique_ptr<PostgresDatabase> ServerCatalogue::open(std::string_view name) {
  if (!find(name)) throw Error(ErrorKind::DbUnavailable, std::string(name) + " はアタッチされていません");
  return PostgresDatabase::connect(address_, login_, name);
}

}  // namespace platform::db::postgres
