/*
 * Checks UserSettings on real files in a temporary folder, then the default folders taken from the
 * environment. An application name such as DID8\VIZ0 selects an INI file, and section and key
 * select a value inside it. The tests write through set and read back through get, find, keys and
 * entries, looking at the folder itself where the effect on disk matters. The folder tests alter
 * process-wide variables, so a guard restores them afterwards.
 */
#include "platform/config/user_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

using platform::config::UserSettings;
namespace fs = std::filesystem;

class UserSettingsTest : public ::testing::Test {
 protected:
  // Must stay above settings_: members are initialised in declaration order, and settings_ takes
  // its base from dir_.path(). GoogleTest builds a new fixture for each test, so no stored value
  // carries over.
  tests::TempDir dir_;
  UserSettings settings_{dir_.path()};
};

TEST_F(UserSettingsTest, EachApplicationIsAFileBelowTheBase) {
  // A backslash separates folders and the last part gets .ini, so DID8 can be both a folder and,
  // as DID8.ini, a file beside it.
  EXPECT_EQ(settings_.fileOf("DID8\\VIZ0"), dir_.path() / "DID8" / "VIZ0.ini");
  EXPECT_EQ(settings_.fileOf("DID8"), dir_.path() / "DID8.ini");
  EXPECT_EQ(settings_.fileOf("TZRBIM"), dir_.path() / "TZRBIM.ini");

  settings_.set("DID8\\VIZ0", "login", "user", "山田");
  settings_.set("DID8", "login", "user", "other");
  EXPECT_TRUE(fs::is_regular_file(dir_.path() / "DID8" / "VIZ0.ini"));
  EXPECT_EQ(settings_.get("DID8\\VIZ0", "login", "user"), "山田");
  EXPECT_EQ(settings_.get("DID8", "login", "user"), "other");
}

TEST_F(UserSettingsTest, NamesThatWouldLeaveTheBaseAreRefused) {
  // Empty parts (leading, trailing or doubled backslash), dot names, a slash and a drive colon all
  // throw instead of being cleaned up.
  for (const char* app : {"", "\\", "DID8\\", "\\DID8", "DID8\\\\VIZ0", "..", "DID8\\..\\..\\x", ".", "a/b", "C:"})
    EXPECT_THROW(settings_.fileOf(app), std::invalid_argument) << app;
}

TEST_F(UserSettingsTest, GetGivesDefaultOnlyWhenNotStored) {
  EXPECT_EQ(settings_.get("DID8\\VIZ0", "login", "user", "none"), "none");
  EXPECT_FALSE(settings_.find("DID8\\VIZ0", "login", "user").has_value());
  // An empty string counts as stored, so the default no longer applies; find tells the two states
  // apart by its optional.
  settings_.set("DID8\\VIZ0", "login", "user", "");
  EXPECT_EQ(settings_.get("DID8\\VIZ0", "login", "user", "none"), "");
  EXPECT_EQ(settings_.find("DID8\\VIZ0", "login", "user"), std::optional<std::string>(""));
}

TEST_F(UserSettingsTest, ReadsCreateNothing) {
  settings_.get("DID8\\VIZ0", "login", "user");
  settings_.keys("DID8\\VIZ0", "ServerGroup");
  settings_.deleteKey("DID8\\VIZ0", "login", "user");
  settings_.deleteSection("DID8\\VIZ0", "ServerGroup");
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

TEST_F(UserSettingsTest, ValuesReadBackExactly) {
  // Outer spaces, quotes, semicolons and brackets can carry meaning in INI text, so each must
  // survive the trip through the file.
  const char* values[] = {" 前後に空白 ", "\"quoted\"", "'x'", "C:\\Program Files\\TZRBIM\\", "a=b;c", "[x]", ""};
  int n = 0;
  for (const char* v : values) settings_.set("DID8\\VIZ0", "Recent Files", "File" + std::to_string(++n), v);
  n = 0;
  // The default "?" keeps a lost entry from passing as the stored empty value of File7.
  for (const char* v : values) EXPECT_EQ(settings_.get("DID8\\VIZ0", "Recent Files", "File" + std::to_string(++n), "?"), v);
}

TEST_F(UserSettingsTest, ServerListSaveAndLoadKeepOrder) {
  // The login stores its server list by removing the section and writing it again.
  const std::string app = "DID8\\VIZ0";
  settings_.set(app, "login", "user", "u1");
  settings_.set(app, "ServerGroup", "SelectServer", "OLD");
  settings_.set(app, "ServerGroup", "ServerName1", "GONE");
  settings_.deleteSection(app, "ServerGroup");
  settings_.set(app, "ServerGroup", "SelectServer", "SRV2");
  settings_.set(app, "ServerGroup", "ServerName1", "(local)");
  settings_.set(app, "ServerGroup", "ServerName2", "SRV3\\INST");
  const auto entries = settings_.entries(app, "servergroup");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "SelectServer");
  EXPECT_EQ(entries[0].value, "SRV2");
  EXPECT_EQ(entries[2].value, "SRV3\\INST");
  EXPECT_EQ(settings_.keys(app, "ServerGroup"),
            (std::vector<std::string>{"SelectServer", "ServerName1", "ServerName2"}));
  // Removing ServerGroup left the login section alone, and section and key are found whatever
  // their case.
  EXPECT_EQ(settings_.get(app, "LOGIN", "USER"), "u1");

  settings_.deleteKey(app, "ServerGroup", "servername1");
  EXPECT_EQ(settings_.keys(app, "ServerGroup"), (std::vector<std::string>{"SelectServer", "ServerName2"}));
}

TEST_F(UserSettingsTest, LineEndsCannotBeStored) {
  // An entry takes one line, so "a\nb" would spill into a second; set throws and leaves nothing
  // stored.
  EXPECT_THROW(settings_.set("DID8\\VIZ0", "login", "user", "a\nb"), platform::config::IniError);
  EXPECT_FALSE(settings_.find("DID8\\VIZ0", "login", "user").has_value());
}

TEST_F(UserSettingsTest, UnreadableFileIsNotReplaced) {
  fs::create_directories(dir_.path() / "DID8" / "VIZ0.ini");  // a folder where the file should be
  EXPECT_EQ(settings_.get("DID8\\VIZ0", "login", "user", "none"), "none");
  // Reading falls back to the default, but writing must fail, or it would replace content it could
  // not read.
  EXPECT_THROW(settings_.set("DID8\\VIZ0", "login", "user", "x"), platform::config::IniError);
  EXPECT_TRUE(fs::is_directory(dir_.path() / "DID8" / "VIZ0.ini"));
}

// The process environment is changed and put back.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // Copied because a later setenv may invalidate the pointer from getenv. old_ stays empty for
    // an unset variable, which differs from one set to "".
    if (const char* v = getenv(name)) old_ = v;
  }
  ~EnvGuard() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  void set(const char* v) { v ? setenv(name_, v, 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserFolders, FollowXdgVariablesAndFallBackToHome) {
  EnvGuard config("XDG_CONFIG_HOME"), data("XDG_DATA_HOME"), home("HOME");
  home.set("/home/tester");
  config.set("/xdg/config");
  data.set("/xdg/data");
  EXPECT_EQ(platform::config::defaultConfigFolder(), fs::path("/xdg/config/vudadi"));
  EXPECT_EQ(platform::config::defaultDataFolder(), fs::path("/xdg/data/vudadi"));
  config.set(nullptr);
  // The XDG rules have relative paths ignored, so this falls back to HOME just as the unset
  // variable does.
  data.set("relative/ignored");
  EXPECT_EQ(platform::config::defaultConfigFolder(), fs::path("/home/tester/.config/vudadi"));
  EXPECT_EQ(platform::config::defaultDataFolder(), fs::path("/home/tester/.local/share/vudadi"));
}

}  // namespace
