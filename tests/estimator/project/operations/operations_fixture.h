#pragma once
// A project manager's server root for the project operations: projects in folders, the
// operations' services over it, and the check that the register, the catalogue and the files
// agree after whatever an operation did.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/operations/project_copy.h"
#include "tests/estimator/project/folders/manager_server.h"

namespace tests {

class OperationsFixture : public ::testing::Test {
 protected:
  OperationsFixture() { server.state().CurrentFolder = server.dataFolder("a"); }

  estimator::project::operations::OperationServices services() {
    return {server.state(), server.catalogue(), basic, prompt};
  }
  std::filesystem::path native(const std::string& below) { return server.state().serverPath(server.dataFolder(below)); }
  std::filesystem::path trash() { return server.state().serverPath(server.state().TrashDir); }
  bool shown(const std::string& part) const { return shownTexts(prompt).find(part) != std::string::npos; }
  void answer(std::initializer_list<estimator::shell::PromptAnswer> a) {
    prompt.answers.insert(prompt.answers.end(), a);
  }
  // The 工事名称 stored in a project: tells whose data a database file holds.
  std::string titleOf(const std::string& name) {
    auto p = server.catalogue().open("Q80_" + name);
    return p.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称");
  }
  // For each name: registered, attached and its data file in the registered folder, or none of
  // these; and nothing half-made (temporary or set-aside files) in the folders.
  void expectAgreement(std::initializer_list<std::string> names) {
    for (const std::string& name : names) {
      const auto folder = server.registeredFolder(name);
      const bool attached = server.attached(name);
      EXPECT_EQ(folder.has_value(), attached) << name << "\n" << shownTexts(prompt);
      if (folder) {
        EXPECT_TRUE(std::filesystem::exists(server.fileOf(name, *folder))) << name;
        EXPECT_EQ(server.catalogue().find("Q80_" + name)->folder, *folder) << name;
        EXPECT_NO_THROW(server.catalogue().open("Q80_" + name)) << name;
      }
    }
    for (const char* below : {"a", "b"}) {
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(native(below), ec)) {
        const std::string f = e.path().filename().string();
        EXPECT_FALSE(f.ends_with(".new") || f.ends_with(".replaced") || f.ends_with(".copying")) << f;
      }
    }
  }

  ManagerServer server;
  ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();
};

}  // namespace tests
