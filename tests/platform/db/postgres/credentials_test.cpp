// The server login of the setup and the batch: the password only from a file its owner alone may
// read, and never in a message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/db/postgres/credentials.h"
#include "tests/support/temp_dir.h"

using namespace platform::db::postgres;

namespace {

// The last letter is outside ASCII, so the comparison also covers a password of several bytes per
// character.
constexpr const char* kSecret = "s3cret-Ü";

std::filesystem::path passFile(const std::filesystem::path& dir, mode_t mode, const std::string& text) {
  const auto file = dir / "password";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // mode changes and the file is read.
  std::ofstream(file) << text;
  ::chmod(file.c_str(), mode);
  return file;
}

// An empty result means that nothing was thrown; exceptions not derived from std::runtime_error
// pass through and fail the test.
std::string failureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(Credentials, ThePasswordIsTheFirstLineOfAnOwnersFile) {
  tests::TempDir dir;
  // Neither the carriage return nor the second line may end up in the password.
  const auto c = credentialsFromFile("estimator", passFile(dir.path(), 0600, std::string(kSecret) + "\r\nnext\n"));
  EXPECT_EQ(c.role, "estimator");
  EXPECT_EQ(c.password, kSecret);
}

struct Refusal {
  const char* name;
  mode_t mode;
};

class CredentialsRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(CredentialsRefused, AFileOthersMayReadOrWriteNamesTheFileNotTheSecret) {
  tests::TempDir dir;
  const auto file = passFile(dir.path(), GetParam().mode, kSecret);
  const std::string why = failureOf([&] { credentialsFromFile("estimator", file); });
  // An empty reason fails here, so the search for the secret below cannot pass merely because
  // nothing was refused.
  EXPECT_NE(why.find(file.string()), std::string::npos) << why;
  EXPECT_NE(why.find("600"), std::string::npos) << why;
  EXPECT_EQ(why.find(kSecret), std::string::npos) << why;
}

// Each mode adds one bit to the accepted 0600, for example 0640 = 0600 + 040, so each case tests a
// single permission.
INSTANTIATE_TEST_SUITE_P(Modes, CredentialsRefused,
                         ::testing::Values(Refusal{"GroupReads", 0640}, Refusal{"OthersRead", 0604}, Refusal{"GroupWrites", 0620}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Credentials, MissingPiecesAreNamed) {
  tests::TempDir dir;
  EXPECT_NE(failureOf([&] { credentialsFromFile("estimator", dir.path() / "none"); }).find("none"), std::string::npos);
  // The file is acceptable here, which leaves the empty role as the cause.
  EXPECT_NE(failureOf([&] { credentialsFromFile("", passFile(dir.path(), 0600, kSecret)); }), "");
  const char* role = std::getenv(kRoleVariable);
  const bool hadRole = role != nullptr;
  // Copied before unsetenv, which may invalidate the pointer getenv returned.
  const std::string savedRole = hadRole ? role : "";
  ::unsetenv(kRoleVariable);
  EXPECT_NE(failureOf([] { credentialsFromEnvironment(); }).find(kRoleVariable), std::string::npos);
  // Restored only if it was set, so later tests see an unset variable as unset, not as empty.
  if (hadRole) ::setenv(kRoleVariable, savedRole.c_str(), 1);
}

}  // namespace
