#pragma once
// A project manager's server for the project operations, on the engine the test program is built
// for (a server root, or a server database of the test server: ManagerCatalogue): projects in
// folders, the operations' services over it, and the check that the register, the catalogue and
// where the data lies agree after whatever an operation did.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/operations/project_copy.h"
#include "tests/estimator/project/folders/manager_catalogue.h"

// A case about a server root's files themselves (a stray file, a folder standing where a file
// goes, a run killed between its files): the server engine has no such files.
#define SKIP_ON_SERVER_ENGINE(why)                                       \
  do {                                                                   \
    if (tests::ManagerCatalogue::onServer()) GTEST_SKIP() << (why);      \
  } while (false)

namespace tests {

// A placing record as an earlier version wrote it: without the identity of the data file it acts
// on (its "file" lines).
inline void makeRecordOlder(const std::filesystem::path& record) {
  std::ifstream in(record, std::ios::binary);
  std::string text, line;
  while (std::getline(in, line))
    if (!line.starts_with("file ")) text += line + "\n";
  in.close();
  std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
}

class OperationsFixture : public ::testing::Test {
 protected:
  OperationsFixture() { server.state().CurrentFolder = server.dataFolder("a"); }

  estimator::project::operations::OperationServices services() {
    estimator::project::operations::OperationServices s{server.state(), server.catalogue(), basic, prompt};
    s.server = server.projects();
    return s;
  }
  std::filesystem::path native(const std::string& below) { return server.state().serverPath(server.dataFolder(below)); }
  std::filesystem::path trash() { return server.state().serverPath(server.state().TrashDir); }
  bool shown(const std::string& part) const { return shownTexts(prompt).find(part) != std::string::npos; }
  void answer(std::initializer_list<estimator::shell::PromptAnswer> a) {
    prompt.answers.insert(prompt.answers.end(), a);
  }
  // The 工事名称 stored in a project: tells whose data a database holds.
  std::string titleOf(const std::string& name) {
    auto p = server.catalogue().open("Q80_" + name);
    return p.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称");
  }
  // For each name: registered, catalogued and its data in the registered folder, or none of
  // these; and nothing half-made (temporary or set-aside databases) left.
  void expectAgreement(std::initializer_list<std::string> names) {
    for (const std::string& name : names) {
      const auto folder = server.registeredFolder(name);
      const bool attached = server.attached(name);
      EXPECT_EQ(folder.has_value(), attached) << name << "\n" << shownTexts(prompt);
      if (folder) {
        EXPECT_TRUE(server.storedIn(name, *folder)) << name;
        EXPECT_EQ(server.catalogue().find("Q80_" + name)->folder, *folder) << name;
        EXPECT_NO_THROW(server.catalogue().open("Q80_" + name)) << name;
      }
    }
    for (const char* below : {"a", "b"}) EXPECT_EQ(server.halfMade(server.dataFolder(below)), std::vector<std::string>{}) << below;
  }

  ManagerCatalogue server;
  ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();
};

}  // namespace tests
