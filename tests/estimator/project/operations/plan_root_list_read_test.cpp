// What the project list's read says of the plan data root's settling: a rename of a set killed in a
// root copied since (restored from a backup, moved to another disk), whose set in its work name
// holds no names the rename's note lists, is left as it is and said, with where the set is, at
// every list read until the user gives the folder a name.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/file_identity.h"
#include "platform/files/owner_record.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;

class PlanRootListRead : public tests::OperationsFixture {};

TEST_F(PlanRootListRead, SaysWhereASetIsThatAKilledRenameLeftInItsWorkName) {
  SKIP_ON_SERVER_ENGINE("the plan data root is a server root's folder");
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  fs::create_directories(cad / "新.renaming");
  std::ofstream(cad / "新.renaming" / "現場.dav") << "drawing";
  // The note and the record name the folder the rename held, which the copied root holds no more.
  const tests::TempDir gone;
  const std::string named = platform::files::fileIdentity(gone.path());
  std::string note = "rename\n" + named + "\n現場";
  note.push_back('\0');
  std::ofstream(cad / "新.renaming.from", std::ios::binary) << note;
  std::ofstream(cad / "新.renaming.pid", std::ios::binary)
      << platform::files::ownerText({tests::endedProcessId(), platform::files::thisOwner().computer}) << named << "\n";
  const std::string where = "伏図データ「現場」から「新」への名前の変更が途中で終わっていたため、フォルダ「新.renaming」にそのままにしてあります。"
                            "中を確かめてから、フォルダの名前を「新」か「現場」に変えてください。";
  for (int read = 0; read < 2; ++read) {
    SCOPED_TRACE(read == 0 ? "the first list read" : "the next");
    prompt.shown.clear();
    settleKilledPlacings(services());
    ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
    EXPECT_EQ(prompt.shown[0].text, where);
    EXPECT_EQ(tests::listedEntries(cad), "[新.renaming][新.renaming.from][新.renaming.pid]");
    EXPECT_EQ(tests::listedEntries(cad / "新.renaming"), "[現場.dav]");
  }
}

}  // namespace
}  // namespace estimator::project::operations
