/*
 * Checks how a typed server name becomes the folder root or server-engine login that a
 * ConnectionState then works with, and the settings, ini and path helpers around it. Most
 * connection tests start from one made-up directory of hosts, choose a server through
 * Set_ConnStrings, and only then ask for server paths or a catalogue, because a server path has no
 * meaning before that choice. Tables of cases drive the name rules, the server-engine entries and
 * the ini lookups. Nothing reaches a real server: the opener given to the state records its
 * arguments and throws, and files are made only in temporary folders.
 */
#include "estimator/project/connection_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <set>

#include "platform/db/error.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace estimator::project;
namespace fs = std::filesystem;

// This computer is also a stored host, under another spelling and with a root other than
// localRoot. The root a test gets back therefore tells which route was taken: /mnt/thispc-share
// through the stored hosts, /srv/local-root through the local server.
ServerDirectory offices() {
  ServerDirectory d;
  d.localRoot = "/srv/local-root";
  d.hostRoots = {{"SRV1", "/mnt/srv1"}, {"thispc", "/mnt/thispc-share"}, {"BUILD01", "/mnt/build01"}};
  d.computerName = "ThisPC";
  return d;
}

struct ServerCase {
  const char* typed;
  const char* serverName;  // ServerName afterwards
  const char* root;        // ServerRoot afterwards ("" = none)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ServerCase. Without it a failing case is printed as the raw bytes of three pointers.
void PrintTo(const ServerCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.typed)); }

class SetConnStringsTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(SetConnStringsTest, ChoosesTheServerRoot) {
  const ServerCase& c = GetParam();
  ConnectionState state(offices(), "/home/u/.local/share/vudadi");
  state.Set_ConnStrings(c.typed);
  EXPECT_EQ(state.ServerName, c.serverName) << c.typed;
  EXPECT_EQ(state.ServerRoot, fs::path(c.root)) << c.typed;
  // Choosing a server sets ConnServer and ServerRoot alike; they part only when the server is
  // forgotten.
  EXPECT_EQ(state.ConnServer, fs::path(c.root)) << c.typed;
}

// The host of an instance is what stands before the first backslash. " ThisPc \INST" gives "
// ThisPc ", which trimmed and compared without case is ThisPC, so the root is the local one;
// "BUILD01\A\B" gives BUILD01 and its stored root. "\INST" has an empty host, which matches
// nothing. ServerName keeps the text as typed, except that every spelling of the local server
// becomes "(local)".
INSTANTIATE_TEST_SUITE_P(
    Rules, SetConnStringsTest,
    ::testing::Values(
        // The local server, in any case and in full-width letters.
        ServerCase{"(local)", "(local)", "/srv/local-root"}, ServerCase{"(LOCAL)", "(local)", "/srv/local-root"},
        ServerCase{"（ｌｏｃａｌ）", "(local)", "/srv/local-root"},
        ServerCase{"（ＬＯＣＡＬ）", "(local)", "/srv/local-root"},
        ServerCase{"(Ｌocal）", "(local)", "/srv/local-root"},
        // Blanks are not trimmed here; the name is then just a host nobody stored.
        ServerCase{" (local)", " (local)", ""},
        // A plain name: the server root stored for that host, in any case.
        ServerCase{"SRV1", "SRV1", "/mnt/srv1"}, ServerCase{"srv1", "srv1", "/mnt/srv1"},
        ServerCase{"UNKNOWN", "UNKNOWN", ""}, ServerCase{"", "", ""},
        // This computer's name alone is not compared: it goes through its stored share.
        ServerCase{"THISPC", "THISPC", "/mnt/thispc-share"},
        // A named instance: its host decides; on this computer (any case, blanks trimmed) it is local.
        ServerCase{"SRV1\\SQLEXPRESS", "SRV1\\SQLEXPRESS", "/mnt/srv1"},
        ServerCase{"THISPC\\SQLEXPRESS", "THISPC\\SQLEXPRESS", "/srv/local-root"},
        ServerCase{"thispc\\INST", "thispc\\INST", "/srv/local-root"},
        ServerCase{" ThisPc \\INST", " ThisPc \\INST", "/srv/local-root"},
        ServerCase{"OTHER\\INST", "OTHER\\INST", ""}, ServerCase{"\\INST", "\\INST", ""},
        ServerCase{"BUILD01\\A\\B", "BUILD01\\A\\B", "/mnt/build01"}));

// A match takes the whole domain name or its first label, in any case; "pc7.office" is neither, so
// a partial domain is refused. An empty name is never this computer, even when computerName is
// empty too, where a plain comparison would call them equal.
TEST(ServerDirectoryTest, ThisComputerByShortNameOfADomainName) {
  ServerDirectory d;
  d.computerName = "pc7.office.example";
  EXPECT_TRUE(d.isThisComputer("PC7"));
  EXPECT_TRUE(d.isThisComputer("pc7.office.example"));
  EXPECT_FALSE(d.isThisComputer("pc7.office"));
  EXPECT_FALSE(d.isThisComputer(""));
  d.computerName = "";
  EXPECT_FALSE(d.isThisComputer(""));
}

// The process environment is changed and put back.
class EnvGuard {
 public:
  // The old value is copied because the pointer from getenv may not survive a later setenv. An
  // empty optional means the variable was not set, which differs from set to "". The name itself
  // is only pointed to and must outlive the guard, as a literal does.
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = getenv(name)) old_ = v;
  }
  // Runs on leaving the scope, after an early return as well, so later tests in the process see
  // the environment they would have had.
  ~EnvGuard() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // A null value removes the variable rather than setting it to "".
  void set(const char* v) { v ? setenv(name_, v, 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Climbs the order of precedence from its lowest step: with neither a variable nor a setting the
// root falls under XDG_DATA_HOME, a stored ServerRoot beats that, and VUDADI_SERVER_ROOT beats
// both. The variable has to be cleared first, or one set on the machine running the test would
// hide the lower steps.
TEST(ServerDirectoryTest, FromSettingsLocalRootPrecedenceAndHostRoots) {
  tests::TempDir dir;
  platform::config::UserSettings settings(dir.path() / "config");
  EnvGuard root("VUDADI_SERVER_ROOT"), data("XDG_DATA_HOME");
  data.set("/xdg/data");
  root.set(nullptr);
  EXPECT_EQ(ServerDirectory::fromSettings(settings).localRoot, fs::path("/xdg/data/vudadi/server"));

  settings.set("DID8\\VIZ0", "LocalServer", "ServerRoot", "/from/settings");
  settings.set("DID8\\VIZ0", "ServerRoots", "SRV1", "/mnt/srv1");
  settings.set("DID8\\VIZ0", "ServerRoots", "EMPTY", "");
  ServerDirectory d = ServerDirectory::fromSettings(settings);
  EXPECT_EQ(d.localRoot, fs::path("/from/settings"));
  EXPECT_EQ(d.rootOfHost("srv1"), fs::path("/mnt/srv1"));
  // A host stored with an empty root reads as one without a root, the same empty path an unknown
  // host gives.
  EXPECT_EQ(d.rootOfHost("EMPTY"), fs::path());
  EXPECT_EQ(d.computerName, thisComputerName());

  root.set("/from/env");
  EXPECT_EQ(ServerDirectory::fromSettings(settings).localRoot, fs::path("/from/env"));
}

TEST(ConnectionStateTest, FoldersAndTheirNativePaths) {
  ConnectionState state(offices(), "/home/u/.local/share/vudadi");
  EXPECT_EQ(state.DataDir, "DID8SVRC\\VIZ0\\DATA\\");
  EXPECT_EQ(state.TempLzhDir, "DID8SVRC\\VIZ0\\TEMP\\LZH\\");
  EXPECT_EQ(state.CadDir, "DID8SVRC\\VIZ0\\CAD\\");
  EXPECT_EQ(state.LocalRoot, "DID8\\VIZ0");
  EXPECT_EQ(state.Temp3LzhDir, "DID8\\VIZ0\\TEMP3\\LZH\\");
  EXPECT_EQ(state.SystemDir, "DID8\\VIZ0\\SYSTEM\\");

  EXPECT_EQ(state.localPath(state.SystemDir + "ZOVEZIZAZ.ini"),
            fs::path("/home/u/.local/share/vudadi/DID8/VIZ0/SYSTEM/ZOVEZIZAZ.ini"));
  EXPECT_THROW(state.serverPath(state.DataDir), std::logic_error);  // no server chosen yet
  state.Set_ConnStrings("SRV1");
  // The native path turns backslashes into separators and drops the last one, while the form for
  // the screen below keeps a closing slash.
  EXPECT_EQ(state.serverPath(state.DataDir + "物件Ａ\\"), fs::path("/mnt/srv1/DID8SVRC/VIZ0/DATA/物件Ａ"));
  // Parent steps are refused, not resolved: under /mnt/srv1 this one would climb out of the server
  // root to /mnt/etc.
  EXPECT_THROW(state.serverPath("DID8SVRC\\..\\..\\etc\\"), std::invalid_argument);
  // On screen one native form, the stored form's backslashes included.
  EXPECT_EQ(state.shownServerPath(state.DataDir + "物件Ａ\\"), "/mnt/srv1/DID8SVRC/VIZ0/DATA/物件Ａ/");
  EXPECT_EQ(state.shownServerPath(state.DataDir), "/mnt/srv1/DID8SVRC/VIZ0/DATA/");
  EXPECT_EQ(state.DataDir, "DID8SVRC\\VIZ0\\DATA\\");  // the stored form stays
}

// Forgetting clears the name, root and drive of the choice but leaves ConnServer, so work on the
// connection already made can go on.
TEST(ConnectionStateTest, ForgettingTheServerKeepsTheConnection) {
  ConnectionState state(offices(), "/x");
  EXPECT_FALSE(state.hasConnection());
  state.ServerDrive = "D:\\";
  state.Set_ConnStrings("(local)");
  state.forgetServer();
  EXPECT_EQ(state.ServerName, "");
  EXPECT_EQ(state.ServerRoot, fs::path());
  EXPECT_EQ(state.ServerDrive, "");
  EXPECT_TRUE(state.hasConnection());
  EXPECT_EQ(state.ConnServer, fs::path("/srv/local-root"));
}

// A "pg:" entry is a server of the server engine: no folder (never a host's server root), its
// login looked up as it is chosen, its catalogue opened through the program's way with that login.
struct ServerEntryCase {
  const char* name;
  const char* entry;
  bool onServer;           // a well-formed server entry
  const char* shownPrefix;  // how the data folder's path begins on screen
};

class ConnectionStateServerEntry : public ::testing::TestWithParam<ServerEntryCase> {};

// Both callbacks only record what they are given, so the test can tell which server was looked up,
// which login reached the opener, and that a malformed entry reached neither the opener nor a
// folder.
TEST_P(ConnectionStateServerEntry, HasNoFolderAndOpensThroughTheServerEngine) {
  const ServerEntryCase& c = GetParam();
  ServerDirectory d = offices();
  d.hostRoots.emplace_back(c.entry, "/mnt/never");  // a host of that spelling is not its folder
  ConnectionState state(d, "/x");
  std::string looked;
  std::string openedWith;
  state.setServerEngine(
      [&](const platform::db::ServerAddress& a, const platform::db::Credentials& login,
          const std::string& user) -> std::unique_ptr<platform::db::Catalogue> {
        openedWith = platform::db::serverName(a) + " " + login.role + " " + user;
        throw platform::db::Error(platform::db::ErrorKind::Unreachable, "no server in this test");
      },
      [&](std::string_view server) {
        looked = std::string(server);
        return platform::db::Credentials{"estimator", "pw"};
      });
  state.Set_ConnStrings(c.entry);
  // The name stays as typed, blanks included, while the address looked up and opened is the
  // trimmed one.
  EXPECT_EQ(state.ServerName, c.entry);
  EXPECT_EQ(state.ServerRoot, fs::path());
  EXPECT_EQ(state.onServerEngine(), c.onServer);
  EXPECT_THROW(state.serverPath(state.DataDir), std::logic_error);
  EXPECT_TRUE(state.shownServerPath(state.DataDir).starts_with(c.shownPrefix)) << state.shownServerPath(state.DataDir);
  try {
    state.openCatalogue("一郎");
    ADD_FAILURE() << "opened";
  } catch (const platform::db::Error& e) {
    EXPECT_EQ(e.kind(), platform::db::ErrorKind::Unreachable);
    // The password goes to the opener but must not turn up in the error's text.
    EXPECT_EQ(std::string(e.what()).find("pw"), std::string::npos);
  }
  if (c.onServer) {
    EXPECT_EQ(looked, "pg:office-db:5432/vudadi");
    EXPECT_EQ(openedWith, "pg:office-db:5432/vudadi estimator 一郎");
  } else {
    EXPECT_EQ(openedWith, "") << "a malformed entry is not tried";
  }
}

// A port may be left out, as the test further down does with "pg:office-db/vudadi"; the malformed
// entry fails for want of a database name. Its path on screen then starts at the folder, with no
// server in front.
const ServerEntryCase kServerEntries[] = {
    {"WithPort", "pg:office-db:5432/vudadi", true, "pg:office-db:5432/vudadi DID8SVRC"},
    {"BlanksAround", " pg:office-db:5432/vudadi ", true, "pg:office-db:5432/vudadi DID8SVRC"},
    {"Malformed", "pg:office-db", false, "DID8SVRC"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, ConnectionStateServerEntry, ::testing::ValuesIn(kServerEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the program's way to the server engine, a server entry does not answer.
TEST(ConnectionStateTest, AServerEntryWithoutTheServerEngineDoesNotAnswer) {
  ConnectionState state(offices(), "/x");
  state.Set_ConnStrings("pg:office-db/vudadi");
  EXPECT_TRUE(state.onServerEngine());
  // hasConnection tells that a server was chosen, not that it answers; that shows only when the
  // catalogue is opened.
  EXPECT_TRUE(state.hasConnection());
  try {
    state.openCatalogue();
    ADD_FAILURE() << "opened";
  } catch (const platform::db::Error& e) {
    EXPECT_EQ(e.kind(), platform::db::ErrorKind::Unreachable);
  }
  // Choosing a folder server again forgets the server entry.
  state.Set_ConnStrings("SRV1");
  EXPECT_FALSE(state.onServerEngine());
}

TEST(ConnectionStateTest, MasterNamesAreDistinctAndNeverTheTemplate) {
  std::set<std::string_view> seen;
  for (std::string_view name : kMasterDatabases) {
    EXPECT_EQ(name.substr(0, kDbPrefix.size()), kDbPrefix) << name;
    EXPECT_NE(name, kEmptyProjectDb);
    // insert reports false in second for a name already seen, which is how a duplicate is caught.
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
}

// --- Read_Ini ------------------------------------------------------------------------------

class RecordingPrompt : public estimator::shell::UserPrompt {
 public:
  // Answers Ok at once and keeps a copy, so a test can count the messages and read them
  // afterwards.
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
    shown.push_back(p);
    return estimator::shell::PromptAnswer::Ok;
  }
  std::vector<estimator::shell::Prompt> shown;
};

class ReadIniTest : public ::testing::Test {
 protected:
  // One key with a value and one present but empty, written afresh for each test.
  void SetUp() override {
    std::ofstream(dir_ / "vudadi.ini") << "[Common]\nServerDrive=D:\\\nServerName=\n";
  }
  tests::TempDir dir_;
  RecordingPrompt prompt_;
};

struct ReadIniCase {
  const char* key;
  int result;
  const char* value;
};

void PrintTo(const ReadIniCase& c, std::ostream* os) { *os << c.key; }

class ReadIniCases : public ReadIniTest, public ::testing::WithParamInterface<ReadIniCase> {};

// A found value returns 0; a missing or empty one returns -1 and leaves the caller's string alone,
// so a default put there beforehand survives. Neither shows a message.
TEST_P(ReadIniCases, EmptyCountsAsMissing) {
  const ReadIniCase& c = GetParam();
  std::string value = "unchanged";
  EXPECT_EQ(Read_Ini("Common", c.key, dir_ / "vudadi.ini", value, prompt_), c.result);
  EXPECT_EQ(value, c.value);
  EXPECT_TRUE(prompt_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadIniCases,
                         ::testing::Values(ReadIniCase{"ServerDrive", 0, "D:\\"},
                                           ReadIniCase{"servername", -1, "unchanged"},
                                           ReadIniCase{"Missing", -1, "unchanged"}));

TEST_F(ReadIniTest, FileNameAloneIsLookedUpInTheProfileFolder) {
  std::string value;
  EXPECT_EQ(Read_Ini("Common", "ServerDrive", "vudadi.ini", value, prompt_, dir_.path()), 0);
  EXPECT_EQ(value, "D:\\");
}

TEST_F(ReadIniTest, MissingFileIsMissingWithoutMessage) {
  std::string value = "unchanged";
  EXPECT_EQ(Read_Ini("Common", "ServerDrive", dir_ / "absent.ini", value, prompt_), -1);
  EXPECT_EQ(value, "unchanged");
  EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(ReadIniTest, UnreadableFileShowsAnErrorNamingItAndFails) {
  // A folder under the ini's name exists but cannot be read as a file, even for root, whom
  // permission bits would not stop.
  const fs::path folder = dir_ / "folder.ini";
  fs::create_directory(folder);
  std::string value = "unchanged";
  EXPECT_EQ(Read_Ini("Common", "ServerDrive", folder, value, prompt_), -1);
  EXPECT_EQ(value, "unchanged");
  // Must be an ASSERT: going on with an empty list would index past its end.
  ASSERT_EQ(prompt_.shown.size(), 1u);
  EXPECT_EQ(prompt_.shown[0].title, "エラーメッセージ");
  EXPECT_EQ(prompt_.shown[0].icon, estimator::shell::PromptIcon::Critical);
  EXPECT_NE(prompt_.shown[0].text.find(folder.string()), std::string::npos);
}

// --- Small helpers -------------------------------------------------------------------------

TEST(AddPathSepTest, AppendsOneBackslash) {
  // Only a closing backslash counts as a separator, so a path ending in "/" still gets one, and an
  // empty path becomes a lone backslash.
  const std::pair<const char*, const char*> cases[] = {
      {"", "\\"},
      {"\\", "\\"},
      {"DID8SVRC\\VIZ0\\DATA", "DID8SVRC\\VIZ0\\DATA\\"},
      {"DID8SVRC\\VIZ0\\DATA\\", "DID8SVRC\\VIZ0\\DATA\\"},
      // 表 ends in the byte 0x5C in Shift-JIS; here it is one character, not a backslash.
      {"DATA\\表", "DATA\\表\\"},
      {"C:/TZRBIM/", "C:/TZRBIM/\\"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(AddPathSep(in), out) << in;
}

TEST(BimInstallPathTest, FromUserSettingsOrEmpty) {
  tests::TempDir dir;
  platform::config::UserSettings settings(dir.path());
  EXPECT_EQ(Get_BimInstallPath(settings), "");
  settings.set("TZRBIM", "InstallDirectory", "Path", "/opt/tzrbim/");
  EXPECT_EQ(Get_BimInstallPath(settings), "/opt/tzrbim/");
}

}  // namespace

// Stands outside the unnamed namespace and its using directive, hence the full names. No server is
// chosen here: the workstation's folders depend only on the local root passed in.
TEST(ConnectionStateTest, CreatesTheWorkstationFoldersOnce) {
  tests::TempDir dir;
  estimator::project::ConnectionState state(estimator::project::ServerDirectory{}, dir.path());
  state.createLocalFolders();
  state.createLocalFolders();  // again: nothing changes, nothing fails
  for (const std::string& f : {state.SystemDir, state.Temp2LzhDir, state.Temp3LzhDir, state.Temp4Dir})
    EXPECT_TRUE(std::filesystem::is_directory(state.localPath(f))) << f;
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "DID8" / "VIZ0" / "SYSTEM"));
}
