// Copying and moving a 200 MB project against a bare copy and move of its files, and deleting
// 100 small projects to the trash against moving their files bare (and 100 for good against
// deleting their files bare): the operations' own steps (locks, catalogue, register) should cost
// little beside the file work.
// Usage: bench_project_operations [megabytes] [projects]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_server.h"
#include "estimator/data/builder.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "platform/db/catalogue.h"
#include "platform/db/server_root.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace estimator;

namespace {

// Answers every question with its first button.
class Yes : public shell::UserPrompt {
 public:
  shell::PromptAnswer show(const shell::Prompt& p) override {
    switch (p.buttons) {
      case shell::PromptButtons::YesNo:
      case shell::PromptButtons::YesNoCancel: return shell::PromptAnswer::Yes;
      default: return shell::PromptAnswer::Ok;
    }
  }
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each timed step starts with nothing of an earlier step still to be written: otherwise the
// kernel writes the earlier step's files back meanwhile and the step's commits wait for it.
Clock::time_point start() {
  ::sync();
  return Clock::now();
}

void addProject(const fs::path& root, platform::db::Catalogue& catalogue, platform::db::Connection& basic,
                const std::string& name, const std::string& folder, long megabytes) {
  const std::string db = data::createProjectFromTemplate(root, name, folder);
  if (megabytes > 0) {
    auto p = catalogue.open(db);
    p.exec("CREATE TABLE ballast (b blob)");
    auto tx = p.begin(platform::db::TxMode::Immediate);
    for (long i = 0; i < megabytes; ++i) p.exec("INSERT INTO ballast VALUES (randomblob(1048576))");
    tx.commit();
  }
  basic.exec("INSERT INTO DATATBL VALUES (?1, '2024/01/01', ?2, '', '', NULL)",
             {platform::db::Value(name), platform::db::Value(folder)});
}

}  // namespace

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 200;
  const int projects = argc > 2 ? std::atoi(argv[2]) : 100;
  const fs::path base = fs::temp_directory_path() / ("bench_project_operations_" + std::to_string(::getpid()));
  bench::BenchServer server(base);
  const fs::path& root = server.root;
  project::ConnectionState& state = server.state;
  platform::db::Catalogue& catalogue = server.catalogue;
  platform::db::Connection& basic = server.basic;
  const std::string a = server.folder, b = state.DataDir + "b\\";
  fs::create_directories(state.serverPath(b));
  Yes prompt;
  project::operations::OperationServices services{state, catalogue, basic, prompt};

  addProject(root, catalogue, basic, "big", a, megabytes);
  const fs::path bigFile = state.serverPath(a) / "Q80_big.mdf";
  const auto size = fs::file_size(bigFile);

  // Bare: the file copied, then moved.
  auto t0 = start();
  fs::copy_file(bigFile, base / "bare.mdf");
  const auto bareCopy = Clock::now() - t0;
  // The same copy made durable, as the operations make theirs before anything points at it.
  t0 = start();
  fs::copy_file(bigFile, base / "flushed.mdf");
  if (FILE* f = std::fopen((base / "flushed.mdf").c_str(), "rb+")) {
    ::fsync(fileno(f));
    std::fclose(f);
  }
  const auto flushedCopy = Clock::now() - t0;
  t0 = start();
  // The move renames the project's file into the other folder (one file system): so does the
  // bare move, and copies nothing.
  fs::rename(base / "bare.mdf", state.serverPath(b) / "bare.mdf");
  const auto bareMove = Clock::now() - t0;
  const bool bareMoved = fs::file_size(state.serverPath(b) / "bare.mdf") == size && !fs::exists(base / "bare.mdf");

  project::operations::ProjectCopy copy(services, false);
  t0 = start();
  copy.open("big");
  // The dialog is open: from here on what its OK does, up to its closing.
  const auto okPressed = Clock::now();
  const auto copied = copy.run("big", "big2");
  copy.close();
  const auto opCopy = Clock::now() - t0;
  const auto opCopyFromOk = Clock::now() - okPressed;
  // The copy reaches the disk on a worker thread; it is waited for here so that it neither
  // slows the steps measured next nor goes unmeasured.
  t0 = Clock::now();
  const int flushFailures = project::waitForLaterFlushes();
  const auto copyFlush = Clock::now() - t0;

  // The copy counts only when it is whole and in place beside its source: registered,
  // attached and as large as the source, the source as it was.
  auto registeredIn = [&](const std::string& name) -> std::string {
    const auto r = basic.query("SELECT 物件フォルダ FROM DATATBL WHERE 物件名 = ?1", {platform::db::Value(name)});
    return r.empty() ? std::string("-") : platform::db::asText(r[0][0]);
  };
  auto inPlace = [&](const std::string& name, const std::string& folder) {
    const std::string db = std::string(project::kDbPrefix) + name;
    const auto entry = catalogue.find(db);
    std::error_code ec;
    return registeredIn(name) == folder && entry && entry->folder == folder &&
           fs::file_size(state.serverPath(folder) / (db + ".mdf"), ec) == size;
  };
  const bool copyInPlace = inPlace("big", a) && inPlace("big2", a);

  project::operations::ProjectMove move(services);
  t0 = start();
  const auto moved = move.run({a, {"big2"}}, b);
  const auto opMove = Clock::now() - t0;
  const bool moveInPlace = inPlace("big2", b) && !fs::exists(state.serverPath(a) / "Q80_big2.mdf") && inPlace("big", a);

  // Many small projects: deleted in bulk to the trash (a move of their files) against moving
  // their files bare, and as many deleted for good against deleting their files bare.
  std::vector<std::string> names, gone;
  for (int i = 0; i < projects; ++i) {
    names.push_back("s" + std::to_string(i));
    addProject(root, catalogue, basic, names.back(), a, 0);
    gone.push_back("d" + std::to_string(i));
    addProject(root, catalogue, basic, gone.back(), a, 0);
  }
  fs::create_directories(state.serverPath(state.TrashDir));
  t0 = start();
  for (const std::string& n : names) fs::copy_file(state.serverPath(a) / ("Q80_" + n + ".mdf"), base / (n + ".mdf"));
  for (const std::string& n : names) fs::rename(base / (n + ".mdf"), state.serverPath(b) / (n + ".bare"));
  const auto bareMoves = Clock::now() - t0;
  fs::create_directories(base / "gone");
  for (const std::string& n : gone) fs::copy_file(state.serverPath(a) / ("Q80_" + n + ".mdf"), base / "gone" / n);
  t0 = start();
  for (const std::string& n : gone) fs::remove(base / "gone" / n);
  const auto bareDeletes = Clock::now() - t0;
  // The move left CurrentFolder at its target; the small projects are in the first folder.
  state.CurrentFolder = a;
  project::operations::ProjectDelete del(services);
  t0 = start();
  const auto trashed = del.bulk(names, project::operations::DeleteWay::Trash);
  const auto opTrash = Clock::now() - t0;
  t0 = start();
  const auto deleted = del.bulk(gone, project::operations::DeleteWay::Delete);
  const auto opDelete = Clock::now() - t0;

  std::printf("project of %.1f MB: bare copy %.1f ms (flushed %.1f ms), copy %.1f ms (%.2fx, %.2fx of flushed)\n",
              size / 1048576.0, ms(bareCopy), ms(flushedCopy), ms(opCopy), ms(opCopy) / ms(bareCopy),
              ms(opCopy) / ms(flushedCopy));
  std::printf("  of which from the dialog's OK to its closing %.1f ms (%.2fx)\n", ms(opCopyFromOk),
              ms(opCopyFromOk) / ms(bareCopy));
  std::printf("the copy's flush ended %.1f ms after the copy (%d failed)\n", ms(copyFlush), flushFailures);
  std::printf("bare move (rename) %.1f ms, move %.1f ms (%.2fx)\n", ms(bareMove), ms(opMove),
              ms(opMove) / ms(bareMove));
  std::printf("%d small projects: bare moves %.1f ms, bulk delete to the trash %.1f ms (%.2fx)\n", projects,
              ms(bareMoves), ms(opTrash), ms(opTrash) / ms(bareMoves));
  std::printf("  for good: bare deletes %.1f ms, bulk delete %.1f ms (%.2fx of the bare moves, %.2fx of the bare deletes)\n",
              ms(bareDeletes), ms(opDelete), ms(opDelete) / ms(bareMoves), ms(opDelete) / ms(bareDeletes));
  std::printf("to the trash: deleted %zu, in use %zu, failed %zu; for good: deleted %zu, in use %zu, failed %zu\n",
              trashed.deleted.size(), trashed.inUse.size(), trashed.failed.size(), deleted.deleted.size(),
              deleted.inUse.size(), deleted.failed.size());
  // A delete counts only when the files, the register row and the catalogue entry are gone (and,
  // to the trash, the data file is there).
  std::size_t left = 0;
  auto goneFromA = [&](const std::string& n) {
    const std::string db = std::string(project::kDbPrefix) + n;
    return !fs::exists(state.serverPath(a) / (db + ".mdf")) && !catalogue.find(db) &&
           basic.query("SELECT 1 FROM DATATBL WHERE 物件名 = ?1", {platform::db::Value(n)}).empty();
  };
  for (const std::string& n : names)
    if (!goneFromA(n) || !fs::exists(state.serverPath(state.TrashDir) / ("Q80_" + n + ".mdf"))) ++left;
  for (const std::string& n : gone)
    if (!goneFromA(n)) ++left;
  std::printf("projects left behind by the bulk deletes: %zu\n", left);
  std::printf("copy in place: %s, move in place: %s\n", copyInPlace ? "yes" : "NO", moveInPlace ? "yes" : "NO");
  const bool ok = bareMoved && copied == project::operations::CopyEnd::Done && copyInPlace && flushFailures == 0 &&
                  moved.moved.size() == 1 && moveInPlace && trashed.deleted.size() == names.size() &&
                  deleted.deleted.size() == gone.size() && left == 0;
  fs::remove_all(base);
  return ok ? 0 : 1;
}
