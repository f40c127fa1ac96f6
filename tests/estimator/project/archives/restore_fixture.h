#pragma once
// A server with master and plan-data saves to restore: saves of the masters' own files (a unit
// name changed in the saved copy tells which data a master holds), hand-made saves for foreign
// members, and the check that nothing of a swap is left beside the masters.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/connection_state.h"
#include "platform/archive/lha.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/operations/operations_fixture.h"

namespace tests {

class RestoreFixture : public OperationsFixture {
 protected:
  RestoreFixture() {
    std::filesystem::create_directories(saves);
    std::filesystem::create_directories(scratch);
  }
  std::filesystem::path mstFile(const std::string& db) {
    return server.state().serverPath(server.state().MstDir) / platform::text::utf8Path(db + ".mdf");
  }
  static void setUnit(const std::filesystem::path& file, const std::string& unit) {
    auto c = platform::db::Connection::openFile(file);
    c.exec("UPDATE 単位ﾏｽﾀｰ SET 単位名称 = ?1 WHERE キー = 1", {platform::db::Value(unit)});
  }
  std::string liveUnit() {
    auto c = server.catalogue().open(estimator::project::kUnitMaster);
    return c.query("SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 1")[0].text("単位名称");
  }
  // A master save `name`: copies of the masters' files (the unit master's unit set when given)
  // and the extra members.
  void saveMasters(const std::string& name, const std::vector<std::pair<std::string, std::string>>& masters,
                   const std::vector<platform::archive::LhaSource>& extra = {}) {
    std::vector<platform::archive::LhaSource> members;
    for (const auto& [db, unit] : masters) {
      const std::filesystem::path copy = scratch / platform::text::utf8Path(name + db + ".mdf");
      std::filesystem::copy_file(mstFile(db), copy, std::filesystem::copy_options::overwrite_existing);
      if (!unit.empty()) setUnit(copy, unit);
      members.push_back({copy, db + ".mdf"});
    }
    members.insert(members.end(), extra.begin(), extra.end());
    writeSave(name, members);
  }
  void writeSave(const std::string& name, const std::vector<platform::archive::LhaSource>& members) {
    const std::filesystem::path archive = scratch / platform::text::utf8Path(name + ".LZH");
    platform::archive::lhaCreate(archive, members);
    ScriptedPrompt quiet;
    using namespace estimator::project::archives;
    ASSERT_EQ(splitArchive(archive, saves, name, 1000, PartPicture::Masters, quiet, {}, freeSpaceOf).outcome,
              SplitOutcome::Written);
  }
  // A plan data set saved under the name `as` holding the files named (each a line of its own).
  void savePlan(const std::string& as, const std::vector<std::string>& files) {
    std::vector<platform::archive::LhaSource> members;
    for (const std::string& f : files) {
      const std::filesystem::path p = scratch / platform::text::utf8Path(f);
      std::ofstream(p, std::ios::binary) << "data of " << f;
      members.push_back({p, f});
    }
    const std::filesystem::path archive = scratch / platform::text::utf8Path(as + ".lzh");
    platform::archive::lhaCreate(archive, members);
    ScriptedPrompt quiet;
    using namespace estimator::project::archives;
    ASSERT_EQ(splitArchive(archive, saves, as, 200, PartPicture::PlanData, quiet, {}, freeSpaceOf).outcome,
              SplitOutcome::Written);
  }
  static long long count(platform::db::Connection& c, const std::string& table) {
    return platform::db::asInt(c.query("SELECT count(*) FROM " + table)[0][0]);
  }
  // Every row of a table as text, in a fixed order.
  static std::string tableText(platform::db::Connection& c, const std::string& table) {
    std::vector<std::string> rows;
    for (const auto& r : c.query("SELECT * FROM " + table)) {
      std::string row;
      for (std::size_t i = 0; i < r.size(); ++i) row += (platform::db::isNull(r[i]) ? "~" : platform::db::asText(r[i])) + "|";
      rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    std::string all;
    for (const auto& r : rows) all += r + "\n";
    return all;
  }
  // No file of a swap beside the masters, and (unless a killed run left it for the next restore
  // to empty) the archive work folder empty.
  void expectNothingBeside(bool workFolderEmpty = true) {
    for (const auto& e : std::filesystem::directory_iterator(server.state().serverPath(server.state().MstDir))) {
      const std::string n = e.path().filename().string();
      EXPECT_FALSE(n.ends_with(".restoring") || n.ends_with(".replaced") || n.ends_with(".attaching")) << n;
    }
    if (!workFolderEmpty) return;
    const auto lzh = server.state().localPath(server.state().Temp2LzhDir);
    std::error_code ec;
    EXPECT_TRUE(!std::filesystem::exists(lzh, ec) || std::filesystem::is_empty(lzh, ec));
    for (const auto& e : std::filesystem::directory_iterator(server.state().localPath(server.state().Temp2Dir), ec))
      EXPECT_TRUE(e.is_directory()) << e.path();
  }

  TempDir place;
  std::filesystem::path saves = place.path() / "saves";
  std::filesystem::path scratch = place.path() / "scratch";
};

}  // namespace tests
