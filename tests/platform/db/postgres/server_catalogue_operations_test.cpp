// The project operations of the server catalogue on schemas: copy, rename, move, remove, trash,
// restore, repair and replace, their refusals (a name taken, a source not there, a database in
// use) and a failure at each of their steps, which must leave the server as it was. Each case in
// a server database of its own.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/db/postgres/transfer.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"

namespace {

using namespace platform::db;
using Outcome = postgres::ServerCatalogue::Outcome;
using Overwrite = postgres::ServerCatalogue::Overwrite;

// The error an operation was refused with; none when it went through.
std::optional<Error> refusal(const std::function<void()>& run) {
  try {
    run();
  } catch (const Error& e) {
    return e;
  }
  return std::nullopt;
}

const std::string kData = "DID8SVRC\\VIZ0\\DATA\\";
const std::string kOther = "DID8SVRC\\VIZ0\\DATA\\別\\";

class ServerCatalogueOperations : public testing::Test {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    database_ = std::make_unique<tests::ServerDatabase>(*server_, "vudadi_operations_");
    address_ = database_->address();
    catalogue_ = std::make_unique<postgres::ServerCatalogue>(address_, server_->login);
    admin_ = postgres::PostgresDatabase::connect(address_, server_->login, "public");
    attach("Q80_甲", kData, {"3:c", "1:a", "2:b"});
  }

  // A project file with table t (its rows in the order given, "k:s") and an index, attached.
  void attach(const std::string& name, const std::string& folder, const std::vector<std::string>& rows) {
    const auto file = dir_.path() / (name + "." + std::to_string(++files_) + ".mdf");
    {
      Connection c = Connection::openFile(file, false);
      c.execScript("CREATE TABLE t (k INTEGER, s TEXT); CREATE INDEX t_k ON t (k); PRAGMA application_id = 77; "
                   "PRAGMA user_version = 5;");
      for (const auto& r : rows)
        c.exec("INSERT INTO t (k, s) VALUES (?1, ?2)", {std::stoll(r.substr(0, r.find(':'))), r.substr(r.find(':') + 1)});
    }
    ASSERT_EQ(catalogue_->attach(name, FolderKind::Current, folder, file), AttachResult::Attached);
  }

  // The rows of t in a schema as "k:s,…", in the order they were written.
  std::string rowsOf(const std::string& schema) {
    std::string out;
    for (const auto& r : admin_->query("SELECT k, s FROM \"" + schema + "\".t ORDER BY rowid").rows)
      out += (out.empty() ? "" : ",") + std::to_string(asInt(r[0])) + ":" + asText(r[1]);
    return out;
  }

  // Everything the operations touch: the schemas with their rows, the catalogue, the records
  // and the trash.
  std::string state() {
    std::string out;
    for (const auto& r : admin_->query("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'q80%' OR nspname LIKE "
                                       "'vudadi_trash%' ORDER BY nspname")
                             .rows)
      out += "schema " + asText(r[0]) + " " + rowsOf(asText(r[0])) + "\n";
    auto add = [&](const char* what, const std::string& sql) {
      for (const auto& r : admin_->query(sql).rows) {
        out += what;
        for (const auto& v : r) out += " " + asText(v);
        out += "\n";
      }
    };
    add("row", "SELECT name, folder, CAST(kind AS TEXT), host FROM public.vudadi_databases ORDER BY name");
    add("statement", "SELECT db, CAST(seq AS TEXT), name FROM public.vudadi_statements ORDER BY db, seq");
    add("marks", "SELECT db, CAST(application_id AS TEXT), CAST(user_version AS TEXT) FROM public.vudadi_marks ORDER BY db");
    add("trash", "SELECT name, display FROM public.vudadi_trash ORDER BY name");
    return out;
  }

  std::optional<tests::TestServer> server_;
  std::unique_ptr<tests::ServerDatabase> database_;
  ServerAddress address_;
  tests::TempDir dir_;
  int files_ = 0;
  std::unique_ptr<postgres::ServerCatalogue> catalogue_;
  std::unique_ptr<postgres::PostgresDatabase> admin_;
};

TEST_F(ServerCatalogueOperations, CopyIsAWholeDatabaseInTheSourcesFolder) {
  ASSERT_EQ(catalogue_->copy("Q80_甲", "Q80_乙"), Outcome::Done);
  const auto entry = catalogue_->find("Q80_乙");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->folder, kData);
  EXPECT_EQ(rowsOf("q80_乙"), "3:c,1:a,2:b") << "rows in the order they were written";
  EXPECT_EQ(rowsOf("q80_甲"), "3:c,1:a,2:b") << "the source stays";
  {
    // The copy's own rowids go on after the copied ones.
    auto copy = catalogue_->open("Q80_乙");
    copy->exec("INSERT INTO t (k, s) VALUES (4, 'd')");
  }
  EXPECT_EQ(rowsOf("q80_乙"), "3:c,1:a,2:b,4:d");
  EXPECT_EQ(rowsOf("q80_甲"), "3:c,1:a,2:b");
  // Its records are its own: it detaches to a whole file with the source's marks and index.
  const auto file = dir_.path() / "乙.mdf";
  ASSERT_EQ(catalogue_->detach("Q80_乙", file), DetachResult::Detached);
  Connection c = Connection::openReader(file);
  EXPECT_EQ(asInt(c.query("PRAGMA application_id")[0][0]), 77);
  EXPECT_EQ(asInt(c.query("PRAGMA user_version")[0][0]), 5);
  EXPECT_EQ(asInt(c.query("SELECT count(*) FROM sqlite_schema WHERE name = 't_k'")[0][0]), 1);
  EXPECT_EQ(asInt(c.query("SELECT count(*) FROM t")[0][0]), 4);
}

TEST_F(ServerCatalogueOperations, CopyOverwritesATargetOfTheSameFolderOnlyWhenAsked) {
  attach("Q80_乙", kData, {"9:z"});
  EXPECT_THROW(catalogue_->copy("Q80_甲", "Q80_乙"), Error);
  EXPECT_EQ(rowsOf("q80_乙"), "9:z");
  ASSERT_EQ(catalogue_->copy("Q80_甲", "Q80_乙", Overwrite::SameFolder), Outcome::Done);
  EXPECT_EQ(rowsOf("q80_乙"), "3:c,1:a,2:b");
  attach("Q80_丙", kOther, {"8:y"});
  const auto e = refusal([&] { catalogue_->copy("Q80_甲", "Q80_丙", Overwrite::SameFolder); });
  ASSERT_TRUE(e) << "a target of another folder is taken";
  EXPECT_EQ(e->kind(), ErrorKind::AlreadyExists);
  EXPECT_NE(std::string(e->what()).find(kOther), std::string::npos) << "names the folder: " << e->what();
}

TEST_F(ServerCatalogueOperations, RenameMoveAndRemove) {
  ASSERT_EQ(catalogue_->rename("Q80_甲", "Q80_丙"), Outcome::Done);
  EXPECT_FALSE(catalogue_->find("Q80_甲"));
  ASSERT_TRUE(catalogue_->find("Q80_丙"));
  EXPECT_EQ(rowsOf("q80_丙"), "3:c,1:a,2:b");
  EXPECT_EQ(catalogue_->open("Q80_丙")->query("SELECT count(*) FROM t").rows[0][0], Value(std::int64_t{3}));

  ASSERT_EQ(catalogue_->move("Q80_丙", kOther), Outcome::Done);
  EXPECT_EQ(catalogue_->find("Q80_丙")->folder, kOther);
  EXPECT_EQ(rowsOf("q80_丙"), "3:c,1:a,2:b");

  ASSERT_EQ(catalogue_->remove("Q80_丙"), Outcome::Done);
  EXPECT_EQ(state(), "") << "schema, row and records gone";
}

TEST_F(ServerCatalogueOperations, TrashKeepsTheLatestOfANameUntilRestoredOrRemoved) {
  ASSERT_EQ(catalogue_->trash("Q80_甲"), Outcome::Done);
  EXPECT_FALSE(catalogue_->find("Q80_甲"));
  ASSERT_EQ(catalogue_->trashEntries().size(), 1u);
  EXPECT_EQ(catalogue_->trashEntries()[0].name, "Q80_甲");
  EXPECT_EQ(catalogue_->trashEntries()[0].date.size(), 10u);
  // A new database of the name while the old one lies in the trash: the restore is refused;
  // trashed in turn, it replaces the earlier one.
  attach("Q80_甲", kData, {"7:x"});
  EXPECT_THROW(catalogue_->restore("Q80_甲", kOther), Error);
  ASSERT_EQ(catalogue_->trash("Q80_甲"), Outcome::Done);
  ASSERT_EQ(catalogue_->trashEntries().size(), 1u);
  catalogue_->restore("Q80_甲", kOther);
  EXPECT_EQ(catalogue_->find("Q80_甲")->folder, kOther);
  EXPECT_EQ(rowsOf("q80_甲"), "7:x");
  EXPECT_TRUE(catalogue_->trashEntries().empty());

  ASSERT_EQ(catalogue_->trash("Q80_甲"), Outcome::Done);
  catalogue_->removeFromTrash("Q80_甲");
  EXPECT_EQ(state(), "");
}

// The removal of a copy the caller listed takes that copy alone: once a later trash of the name
// has replaced it, it is refused and the later copy stays whole.
TEST_F(ServerCatalogueOperations, TheRemovalOfAListedTrashCopyLeavesALaterOne) {
  ASSERT_EQ(catalogue_->trash("Q80_甲"), Outcome::Done);
  const std::int64_t listed = catalogue_->trashEntries().at(0).copy;
  attach("Q80_甲", kData, {"7:x"});
  ASSERT_EQ(catalogue_->trash("Q80_甲"), Outcome::Done);
  ASSERT_EQ(catalogue_->trashEntries().size(), 1u);
  const std::int64_t later = catalogue_->trashEntries()[0].copy;
  EXPECT_NE(later, listed);
  const std::string before = state();
  EXPECT_FALSE(catalogue_->removeFromTrash("Q80_甲", listed));
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(catalogue_->removeFromTrash("Q80_甲", later));
  EXPECT_EQ(state(), "");
  // Taken already (by another list's delete): the copy listed is gone, which is what was asked.
  EXPECT_TRUE(catalogue_->removeFromTrash("Q80_甲", later));
  EXPECT_EQ(state(), "");
}

TEST_F(ServerCatalogueOperations, RepairCataloguesASchemaThatLostItsRow) {
  admin_->exec("DELETE FROM public.vudadi_databases");
  EXPECT_EQ(catalogue_->repair("Q80_甲", kOther), AttachResult::Attached);
  EXPECT_EQ(catalogue_->find("Q80_甲")->folder, kOther);
  EXPECT_EQ(catalogue_->repair("Q80_甲", kData), AttachResult::AlreadyAttached);
  EXPECT_EQ(catalogue_->find("Q80_甲")->folder, kOther);
  EXPECT_EQ(rowsOf("q80_甲"), "3:c,1:a,2:b");
}

TEST_F(ServerCatalogueOperations, RefusalsChangeNothing) {
  attach("Q80_乙", kOther, {"9:z"});
  const auto file = dir_.path() / "spare.mdf";
  {
    Connection c = Connection::openFile(file, false);
    c.exec("CREATE TABLE t (k INTEGER, s TEXT)");
  }
  struct Case {
    const char* what;
    std::function<void()> run;
    ErrorKind kind;
  };
  auto& cat = *catalogue_;
  const std::vector<Case> cases = {
      {"copy onto a name taken", [&] { cat.copy("Q80_甲", "Q80_乙"); }, ErrorKind::AlreadyExists},
      {"copy onto itself in another case", [&] { cat.copy("Q80_甲", "q80_甲", Overwrite::SameFolder); }, ErrorKind::AlreadyExists},
      {"copy of a missing source", [&] { cat.copy("Q80_無", "Q80_丁"); }, ErrorKind::DbUnavailable},
      {"rename onto a name taken", [&] { cat.rename("Q80_甲", "Q80_乙"); }, ErrorKind::AlreadyExists},
      {"rename of a missing source", [&] { cat.rename("Q80_無", "Q80_丁"); }, ErrorKind::DbUnavailable},
      {"move of a missing source", [&] { cat.move("Q80_無", kOther); }, ErrorKind::DbUnavailable},
      {"remove of a missing source", [&] { cat.remove("Q80_無"); }, ErrorKind::DbUnavailable},
      {"trash of a missing source", [&] { cat.trash("Q80_無"); }, ErrorKind::DbUnavailable},
      {"restore of what is not in the trash", [&] { cat.restore("Q80_甲", kData); }, ErrorKind::DbUnavailable},
      {"removal from the trash of what is not there", [&] { cat.removeFromTrash("Q80_無"); }, ErrorKind::DbUnavailable},
      {"repair of a schema not there", [&] { cat.repair("Q80_無", kData); }, ErrorKind::DbUnavailable},
      {"replace of a database not catalogued", [&] { cat.replace("Q80_無", file); }, ErrorKind::DbUnavailable},
      {"a name that cannot be quoted", [&] { cat.rename("Q80_甲", "Q80_\"; DROP SCHEMA public"); }, ErrorKind::Sql},
  };
  const std::string before = state();
  ASSERT_NE(before.find("schema q80_甲 3:c,1:a,2:b\n"), std::string::npos) << before;
  ASSERT_NE(before.find("row q80_乙 " + kOther), std::string::npos) << before;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto e = refusal(c.run);
    ASSERT_TRUE(e) << "not refused";
    EXPECT_EQ(e->kind(), c.kind) << e->what();
    EXPECT_EQ(state(), before);
  }
}

// A creation that loses the race for its name: another session makes the schema and its catalogue
// row after this attach looked and before it creates the schema. The attach is refused with the
// catalogue's own words for a name taken, naming where the winner lies, never the server's text.
TEST_F(ServerCatalogueOperations, AnAttachThatLosesTheRaceForItsNameIsRefusedAsTaken) {
  const auto file = dir_.path() / "late.mdf";
  {
    Connection c = Connection::openFile(file, false);
    c.exec("CREATE TABLE t (k INTEGER, s TEXT)");
  }
  auto winner = postgres::PostgresDatabase::connect(address_, server_->login, "public");
  winner->begin(TxMode::Immediate);
  winner->execNative("CREATE SCHEMA \"" + serverSchemaName("Q80_丙") + "\"");
  winner->exec("INSERT INTO public.vudadi_databases (name, folder, kind, host) VALUES (?1, ?2, 1, '')",
               {serverSchemaName("Q80_丙"), kOther});
  const auto winnerPid = asInt(winner->query("SELECT pg_backend_pid()").rows.at(0).at(0));
  std::optional<Error> e;
  std::thread loser([&] { e = refusal([&] { catalogue_->attach("Q80_丙", FolderKind::Current, kData, file); }); });
  // The winner commits once the attach waits on it: a lock of this server that the winner's
  // session holds back (other tests' waits on the same server are none of this one's).
  for (int i = 0; i < 30000; ++i) {  // a guard against a hang, not a timing
    if (!admin_->query("SELECT 1 FROM pg_locks WHERE NOT granted AND ?1 = ANY (pg_blocking_pids(pid))", {winnerPid}).empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  winner->commit();
  loser.join();
  ASSERT_TRUE(e) << "not refused";
  EXPECT_EQ(e->kind(), ErrorKind::AlreadyExists);
  EXPECT_EQ(std::string(e->what()), "Q80_丙 は「" + kOther + "」に既に存在します");
  // The winner's row stands as it made it.
  const auto rows = admin_->query("SELECT folder FROM public.vudadi_databases WHERE name = ?1", {serverSchemaName("Q80_丙")});
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(asText(rows.rows[0][0]), kOther);
}

TEST_F(ServerCatalogueOperations, ADatabaseInUseIsNotTakenAway) {
  attach("Q80_乙", kData, {"9:z"});
  const auto inUse = catalogue_->open("Q80_乙");
  inUse->query("SELECT count(*) FROM t");
  const std::string before = state();
  const int wait = 200;
  EXPECT_EQ(catalogue_->rename("Q80_乙", "Q80_丙", wait), Outcome::InUse);
  EXPECT_EQ(catalogue_->move("Q80_乙", kOther, wait), Outcome::InUse);
  EXPECT_EQ(catalogue_->remove("Q80_乙", wait), Outcome::InUse);
  EXPECT_EQ(catalogue_->trash("Q80_乙", wait), Outcome::InUse);
  EXPECT_EQ(catalogue_->copy("Q80_甲", "Q80_乙", Overwrite::SameFolder, wait), Outcome::InUse);
  EXPECT_EQ(state(), before);
  // Its readers do not keep it from being copied.
  EXPECT_EQ(catalogue_->copy("Q80_乙", "Q80_丙"), Outcome::Done);
  EXPECT_EQ(rowsOf("q80_丙"), "9:z");
}

TEST_F(ServerCatalogueOperations, AFailureAtAnyStepLeavesTheServerAsItWas) {
  attach("Q80_乙", kData, {"9:z"});
  attach("Q80_丁", kData, {"6:u"});
  ASSERT_EQ(catalogue_->trash("Q80_丁"), Outcome::Done);
  attach("Q80_丁", kData, {"5:t"});
  attach("Q80_戊", kData, {"4:s"});
  ASSERT_EQ(catalogue_->trash("Q80_戊"), Outcome::Done);
  admin_->exec("DELETE FROM public.vudadi_databases WHERE name = 'q80_乙'");
  const auto file = dir_.path() / "newer.mdf";
  {
    Connection c = Connection::openFile(file, false);
    c.execScript("CREATE TABLE t (k INTEGER, s TEXT, n TEXT); INSERT INTO t VALUES (1, 'n', 'new');");
  }
  struct Case {
    const char* step;
    std::function<void()> run;
  };
  auto& cat = *catalogue_;
  auto copyOver = [&] {
    admin_->exec("INSERT INTO public.vudadi_databases (name, folder, kind, host) VALUES ('q80_乙', ?1, 0, '')", {kData});
    try {
      cat.copy("Q80_甲", "Q80_乙", Overwrite::SameFolder);
    } catch (...) {
      admin_->exec("DELETE FROM public.vudadi_databases WHERE name = 'q80_乙'");
      throw;
    }
  };
  const std::vector<Case> cases = {
      {"copy.locked", [&] { cat.copy("Q80_甲", "Q80_己"); }},
      {"copy.copied", [&] { cat.copy("Q80_甲", "Q80_己"); }},
      {"copy.catalogued", [&] { cat.copy("Q80_甲", "Q80_己"); }},
      {"copy.targetDropped", copyOver},
      {"rename.schema", [&] { cat.rename("Q80_甲", "Q80_己"); }},
      {"rename.records", [&] { cat.rename("Q80_甲", "Q80_己"); }},
      {"rename.catalogued", [&] { cat.rename("Q80_甲", "Q80_己"); }},
      {"move.catalogued", [&] { cat.move("Q80_甲", kOther); }},
      {"remove.uncatalogued", [&] { cat.remove("Q80_甲"); }},
      {"remove.dropped", [&] { cat.remove("Q80_甲"); }},
      {"trash.earlierDropped", [&] { cat.trash("Q80_丁"); }},
      {"trash.schema", [&] { cat.trash("Q80_丁"); }},
      {"trash.uncatalogued", [&] { cat.trash("Q80_丁"); }},
      {"restore.schema", [&] { cat.restore("Q80_戊", kOther); }},
      {"restore.catalogued", [&] { cat.restore("Q80_戊", kOther); }},
      {"removeFromTrash.uncatalogued", [&] { cat.removeFromTrash("Q80_戊"); }},
      {"removeFromTrash.dropped", [&] { cat.removeFromTrash("Q80_戊"); }},
      {"repair.catalogued", [&] { cat.repair("Q80_乙", kData); }},
      {"replace.dropped", [&] { cat.replace("Q80_甲", file); }},
      {"replace.imported", [&] { cat.replace("Q80_甲", file); }},
      {"swap.imported", [&] { cat.swapIn("Q80_甲", file, {"t"}); }},
      {"swap.kept", [&] { cat.swapIn("Q80_甲", file, {"t"}); }},
      {"swap.setAside", [&] { cat.swapIn("Q80_甲", file, {"t"}); }},
      {"swap.placed", [&] { cat.swapIn("Q80_甲", file, {"t"}); }},
  };
  const std::string before = state();
  ASSERT_NE(before.find("trash q80_丁 Q80_丁\n"), std::string::npos) << before;
  ASSERT_NE(before.find("marks vudadi_trash_"), std::string::npos) << before;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    bool reached = false;
    catalogue_->stepHook = [&](std::string_view step) {
      if (step == c.step) {
        reached = true;
        throw Error(ErrorKind::Sql, "stopped at " + std::string(step));
      }
    };
    EXPECT_THROW(c.run(), Error);
    EXPECT_TRUE(reached);
    EXPECT_EQ(state(), before);
  }
  catalogue_->stepHook = {};
  // Unhindered, the same operations go through.
  catalogue_->replace("Q80_甲", file);
  EXPECT_EQ(catalogue_->open("Q80_甲")->query("SELECT n FROM t").rows.at(0).at(0), Value(std::string("new")));
  EXPECT_EQ(catalogue_->find("Q80_甲")->folder, kData) << "replace keeps the row";
}

// A swap brings the file's database in under the name, keeping the rows of the kept tables the
// live one holds (by the columns both have) and the catalogue row; while another session works
// in it nothing changes; an old schema a killed swap left is dropped by the next.
TEST_F(ServerCatalogueOperations, ASwapBringsTheFileInKeepingTheKeptTables) {
  auto swapSchemas = [&] {
    std::string out;
    for (const auto& r : admin_->query("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'vudadi_incoming%' OR "
                                       "nspname LIKE 'vudadi_replaced%' ORDER BY nspname")
                             .rows)
      out += asText(r[0]) + "\n";
    for (const auto& r : admin_->query("SELECT DISTINCT db FROM public.vudadi_statements WHERE db LIKE 'vudadi_%'").rows)
      out += "records " + asText(r[0]) + "\n";
    return out;
  };
  attach("Q80_乙", kOther, {"9:z", "8:y"});
  const auto file = dir_.path() / "saved.mdf";
  {
    Connection c = Connection::openFile(file, false);
    c.execScript("CREATE TABLE t (k INTEGER, s TEXT, n TEXT); INSERT INTO t VALUES (1, 'n', 'new');"
                 "CREATE TABLE w (x TEXT); INSERT INTO w VALUES ('saved'); PRAGMA user_version = 6;");
  }
  {
    const auto inUse = catalogue_->open("Q80_乙");
    inUse->query("SELECT count(*) FROM t");
    const std::string before = state();
    EXPECT_EQ(catalogue_->swapIn("Q80_乙", file, {"t"}, 200), Outcome::InUse);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(swapSchemas(), "");
  }
  // Killed once the new one was in, before the old was dropped: the next swap drops it.
  catalogue_->stepHook = [](std::string_view step) {
    if (step == "swap.committed") throw Error(ErrorKind::Sql, "stopped");
  };
  EXPECT_EQ(catalogue_->swapIn("Q80_乙", file, {"t"}), Outcome::Done);
  catalogue_->stepHook = {};
  EXPECT_NE(swapSchemas(), "");
  EXPECT_EQ(catalogue_->swapIn("Q80_乙", file, {"t", "absent"}), Outcome::Done);
  EXPECT_EQ(swapSchemas(), "");
  // The kept table's rows are the live ones, the other tables the file's.
  EXPECT_EQ(rowsOf("q80_乙"), "9:z,8:y");
  const auto db = catalogue_->open("Q80_乙");
  EXPECT_EQ(asText(db->query("SELECT x FROM w").rows.at(0).at(0)), "saved");
  EXPECT_TRUE(isNull(db->query("SELECT n FROM t").rows.at(0).at(0)));
  EXPECT_EQ(catalogue_->find("Q80_乙")->folder, kOther);
  const std::string after = state();
  EXPECT_NE(after.find("marks q80_乙 0 6\n"), std::string::npos) << after;
  EXPECT_NE(after.find("statement q80_乙 2 w\n"), std::string::npos) << after;
  EXPECT_THROW(catalogue_->swapIn("Q80_無", file), Error);
}

// A column or table made on the server that the database's records do not hold would be left
// out of a file or a copy: detach and copy refuse instead, and the server stays as it was.
TEST_F(ServerCatalogueOperations, WhatTheRecordsLackIsNeverLeftOut) {
  for (const std::string change : {"ALTER TABLE \"q80_甲\".t ADD COLUMN extra text",
                                   "CREATE TABLE \"q80_甲\".later (k bigint)"}) {
    SCOPED_TRACE(change);
    if (!catalogue_->find("Q80_甲")) attach("Q80_甲", kData, {"1:a"});
    admin_->execNative(change);
    const std::string before = state();
    const auto file = dir_.path() / "out.mdf";
    for (const auto& e : {refusal([&] { catalogue_->detach("Q80_甲", file); }),
                          refusal([&] { catalogue_->copy("Q80_甲", "Q80_乙"); })}) {
      ASSERT_TRUE(e) << "not refused";
      EXPECT_NE(std::string(e->what()).find("記録と一致しません"), std::string::npos) << e->what();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(state(), before);
    ASSERT_EQ(catalogue_->remove("Q80_甲"), Outcome::Done);
  }
}

// Everything a database file holds, as text: its objects with their statements, every table's
// rows in their order, its marks.
std::string fileDump(const std::filesystem::path& file) {
  Connection c = Connection::openReader(file);
  std::string out;
  std::vector<std::string> tables;
  for (const auto o : c.query("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name")) {
    out += o.text("type") + " " + o.text("name") + " " + o.text("tbl_name") + ": " + o.text("sql") + "\n";
    if (o.text("type") == "table") tables.push_back(o.text("name"));
  }
  for (const auto& t : tables)
    for (const auto r : c.query("SELECT * FROM \"" + t + "\" ORDER BY rowid")) {
      out += t;
      for (std::size_t i = 0; i < r.size(); ++i) out += " " + (isNull(r[i]) ? std::string("NULL") : asText(r[i]));
      out += "\n";
    }
  out += "marks " + asText(c.query("PRAGMA application_id")[0][0]) + " " + asText(c.query("PRAGMA user_version")[0][0]);
  return out;
}

// Tables and indexes made, changed and dropped through a connection on the server after the
// import are recorded with the change: export, copy and detach then write the file the embedded
// engine holds after the same statements, and a change rolled back leaves no record.
TEST_F(ServerCatalogueOperations, ChangesOfTablesOnTheServerGoWithTheDatabase) {
  const auto twinFile = dir_.path() / "twin.mdf";
  {
    Connection twin = Connection::openFile(twinFile, false);
    twin.execScript("CREATE TABLE t (k INTEGER, s TEXT); CREATE INDEX t_k ON t (k); PRAGMA application_id = 77; "
                    "PRAGMA user_version = 5;");
    for (const auto& [k, s] : std::vector<std::pair<int, std::string>>{{3, "c"}, {1, "a"}, {2, "b"}})
      twin.exec("INSERT INTO t (k, s) VALUES (?1, ?2)", {std::int64_t{k}, s});
  }
  struct Change {
    bool script;
    std::string sql;
  };
  const std::vector<Change> changes = {
      {false, "ALTER TABLE t ADD COLUMN extra TEXT DEFAULT 'x'"},
      {false, "UPDATE t SET extra = 'y' WHERE k = 1"},
      {true, "CREATE TABLE later (k INTEGER, n TEXT); CREATE UNIQUE INDEX IF NOT EXISTS later_k ON later (k);"},
      {false, "INSERT INTO later (k, n) VALUES (1, '一')"},
      {true, "CREATE TABLE gone (k INTEGER); INSERT INTO gone (k) VALUES (1); DROP TABLE gone;"},
      {false, "CREATE TABLE t_new (k INTEGER, s TEXT, extra TEXT)"},
      {false, "INSERT INTO t_new (k, s, extra) SELECT k, s, extra FROM t ORDER BY rowid"},
      {false, "DROP TABLE t"},
      {false, "ALTER TABLE t_new RENAME TO t"},
      {false, "CREATE INDEX t_k ON t (k)"},
      {false, "DROP INDEX IF EXISTS later_k"},
  };
  {
    Connection twin = Connection::openFile(twinFile, false);
    Connection onServer = postgres::openServerConnection(address_, server_->login, "Q80_甲");
    for (Connection* c : {&twin, &onServer}) {
      for (const Change& change : changes) {
        SCOPED_TRACE(change.sql);
        if (change.script) c->execScript(change.sql);
        else c->exec(change.sql);
      }
      // Inside a transaction the record goes with it: a change rolled back leaves none.
      auto tx = c->begin(TxMode::Immediate);
      c->exec("CREATE TABLE rolled (k INTEGER)");
      tx.rollback();
    }
    // A change qualified with the database, from a connection to another schema.
    twin.exec("CREATE TABLE qual (k INTEGER)");
    admin_->exec("CREATE TABLE \"Q80_甲\".qual (k INTEGER)");
  }
  const std::string expected = fileDump(twinFile);
  const auto exported = dir_.path() / "exported.mdf";
  catalogue_->exportTo("Q80_甲", exported);
  EXPECT_EQ(fileDump(exported), expected);
  ASSERT_EQ(catalogue_->copy("Q80_甲", "Q80_乙"), Outcome::Done);
  const auto copied = dir_.path() / "copied.mdf", detached = dir_.path() / "detached.mdf";
  ASSERT_EQ(catalogue_->detach("Q80_乙", copied), DetachResult::Detached);
  EXPECT_EQ(fileDump(copied), expected);
  ASSERT_EQ(catalogue_->detach("Q80_甲", detached), DetachResult::Detached);
  EXPECT_EQ(fileDump(detached), expected);
  // Attached again, the file is the same database on the server.
  ASSERT_EQ(catalogue_->attach("Q80_甲", FolderKind::Current, kData, detached), AttachResult::Attached);
  const auto again = dir_.path() / "again.mdf";
  catalogue_->exportTo("Q80_甲", again);
  EXPECT_EQ(fileDump(again), expected);
}

// A detach over the file the database came from keeps that file whole until the drop holds: a
// failure before the commit leaves the old file and the server as they were; then it replaces it.
TEST_F(ServerCatalogueOperations, ADetachOverItsFileReplacesItOnlyWhenItHolds) {
  const auto file = dir_.path() / "甲.mdf";
  {
    Connection old = Connection::openFile(file, false);
    old.exec("CREATE TABLE old (k INTEGER)");
  }
  const std::string before = state();
  catalogue_->stepHook = [](std::string_view step) {
    if (step == "detach.dropped") throw Error(ErrorKind::Sql, "stopped at " + std::string(step));
  };
  EXPECT_THROW(catalogue_->detach("Q80_甲", file, 20000, postgres::ServerCatalogue::ExistingFile::Replace), Error);
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(Connection::openReader(file).tableExists("old")) << "the old file is kept";
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".detaching"));
  catalogue_->stepHook = {};
  EXPECT_THROW(catalogue_->detach("Q80_甲", file), Error) << "without Replace a file there is refused";
  EXPECT_EQ(state(), before);
  ASSERT_EQ(catalogue_->detach("Q80_甲", file, 20000, postgres::ServerCatalogue::ExistingFile::Replace),
            DetachResult::Detached);
  Connection detached = Connection::openReader(file);
  EXPECT_FALSE(detached.tableExists("old"));
  EXPECT_EQ(asInt(detached.query("SELECT count(*) FROM t")[0][0]), 3);
  EXPECT_FALSE(catalogue_->find("Q80_甲"));
}

TEST_F(ServerCatalogueOperations, WritersWaitWhileTheirDatabaseIsHeld) {
  postgres::Options quick;
  quick.lockTimeoutMilliseconds = 300;
  auto writer = postgres::PostgresDatabase::connect(address_, server_->login, "Q80_甲", quick);
  {
    const auto hold = catalogue_->holdWriters({"Q80_甲"});
    try {
      writer->begin(TxMode::Immediate);
      ADD_FAILURE() << "a writer got in";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Busy);
    }
    // Readers go on.
    EXPECT_EQ(writer->query("SELECT count(*) FROM t").rows[0][0], Value(std::int64_t{3}));
  }
  writer->begin(TxMode::Immediate);
  writer->exec("INSERT INTO t (k, s) VALUES (4, 'd')");
  writer->commit();
  EXPECT_EQ(rowsOf("q80_甲"), "3:c,1:a,2:b,4:d");
}

}  // namespace
