// A project exported to version 3.0, 3.5 or 4.0 and imported back by that version's import: the
// same rows as the original in every column the old layout keeps. The project holds what the old
// layouts can hold (no letter codes, names within the old widths) in every table the version
// reads, every field filled. Built again for the server engine (VUDADI_TEST_ON_SERVER): the
// project on a server database, its export a file of this workstation made from the server's
// template, the imported project made on the server.
#include <algorithm>

#include <gtest/gtest.h>

#include "bench/filled_rows.h"
#include "estimator/data/old_layouts.h"
#include "estimator/project/convert/old_project_export.h"
#include "platform/progress/progress_sink.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

#ifdef VUDADI_TEST_ON_SERVER
#include "estimator/project/operations/server_projects.h"
#include "tests/support/server_copy.h"
#endif

namespace old_round_trip_test {

namespace cv = estimator::project::convert;
namespace ol = estimator::data::old_layout;
namespace fs = std::filesystem;
using estimator::data::nameKey;
using platform::db::Connection;
using platform::db::Value;

constexpr int kRows = 3;

// The tables of the version whose rows the round trip keeps: not the fresh rows of バージョン and
// 物件排他, not the hand take-off's lock and edit tables (the program's own), nor what 3.0 and 3.5
// read none of. 雑基準 is carried by 4.0 (the project's own stays) and in no older version's file.
bool carried(const ol::OldTable& t, int version) {
  for (const char* own : {"バージョン", "物件排他", "手拾い排他", "手拾い編集", "手拾い編集科目"})
    if (t.name == own) return false;
  if (version != 40)
    for (const char* none : {"パラペットリスト", "パラペット拾い", "雑拾いＡ"})
      if (t.name == none) return false;
  return true;
}

// The import adds the masters' letter-coded materials and, for 3.5, the parapet's bar names: the
// round trip is compared on the rest.
std::string comparedRows(const ol::OldTable& t) {
  for (const char* coded : {"物件概要３鉄筋", "物件概要４", "物件単重", "物件フック１８０", "物件ロス率"})
    if (t.name == coded) return " WHERE 材種コード BETWEEN '1' AND '9'";
  if (t.name == "物件概要３型枠") return " WHERE 型枠種別 BETWEEN '1' AND '9'";
  if (t.name == "計算書鉄筋名称") return " WHERE 部位コード <> 14";
  return "";
}

// Rows 1 to kRows of today's table, every field filled with a value the old column holds whole:
// codes and keys distinct digits, texts within the old width.
void fillTable(Connection& db, const ol::OldTable& t) {
  const std::vector<std::string> columns = db.columnNames(t.name);
  std::vector<std::string> names;
  for (const std::string& c : columns) names.push_back("\"" + c + "\"");
  std::string list, marks;
  for (std::size_t i = 0; i < names.size(); ++i) {
    list += (i ? ", " : "") + names[i];
    marks += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  platform::db::Statement insert = db.prepare("INSERT INTO \"" + t.name + "\" (" + list + ") VALUES (" + marks + ")");
  std::set<std::string> distinct = {nameKey("キー"), nameKey("部位コード"), nameKey("番号")};
  for (const std::string& k : t.primaryKey) distinct.insert(nameKey(k));
  for (const char* code : {"材種コード", "型枠種別"}) distinct.insert(nameKey(code));
  for (int row = 1; row <= kRows; ++row) {
    std::vector<Value> values;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      std::string type = db.declaredType(t.name, columns[c]);
      // A column cut to n characters holds n whole.
      for (const ol::OldColumn& o : t.columns)
        if (!o.from.empty() && nameKey(o.from) == nameKey(columns[c]))
          type = o.cutCharacters ? "varchar(" + std::to_string(o.cutCharacters) + ")" : o.def.declType;
      const bool text = nameKey(type).find("char") != std::string::npos;
      if (distinct.contains(nameKey(columns[c])) && (t.name != "物件概要５" || nameKey(columns[c]) != nameKey("径")))
        values.push_back(text ? Value(std::to_string(row)) : Value(std::int64_t{row}));
      else
        values.push_back(bench::filledField(type, row, c));
    }
    insert.executeWith(values);
  }
}

std::vector<std::string> rowsOf(Connection& db, const ol::OldTable& t) {
  std::string list;
  for (const ol::OldColumn& c : t.columns)
    if (!c.from.empty()) list += (list.empty() ? "\"" : ", \"") + c.from + "\"";
  std::vector<std::string> out;
  for (const auto r : db.query("SELECT " + list + " FROM \"" + t.name + "\"" + comparedRows(t))) {
    std::string line;
    for (std::size_t i = 0; i < r.size(); ++i) line += (platform::db::isNull(r[i]) ? "\\N" : platform::db::asText(r[i])) + "\t";
    out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class OldRoundTrip : public ::testing::TestWithParam<int> {
 protected:
  OldRoundTrip() : state(f.state("admin")) {
    state.ProjectDbName.clear();
#ifdef VUDADI_TEST_ON_SERVER
    copy = std::make_unique<tests::ServerCopy>(f.catalogue(), "vudadi_roundtrip_", true);
    onServer = copy->catalogue("admin");
#endif
  }
  platform::db::Catalogue& catalogue() { return onServer ? *onServer : f.catalogue(); }

  tests::ServerFixture f;
  estimator::project::ConnectionState state;
  tests::ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  tests::TempDir out;
#ifdef VUDADI_TEST_ON_SERVER
  std::unique_ptr<tests::ServerCopy> copy;
#endif
  std::unique_ptr<platform::db::Catalogue> onServer;
};

TEST_P(OldRoundTrip, TheImportReadsBackEveryColumnTheOldLayoutKeeps) {
  const int version = GetParam();
  Connection project = catalogue().open(f.projectDbName());
  {
    platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
    for (const ol::OldTable& t : ol::tables(version))
      if (carried(t, version)) {
        project.exec("DELETE FROM \"" + t.name + "\"");
        fillTable(project, t);
      }
    project.exec("UPDATE 物件概要２ SET 計算基準コード = 2");
    tx.commit();
  }
  cv::ExportRequest request{cv::workNameOf(version), "テスト物件", out.path(), "往復"};
  cv::ExportEnvironment env{project,
                            [&](int v, const fs::path& file) {
#ifdef VUDADI_TEST_ON_SERVER
                              const auto server =
                                  estimator::project::operations::serverProjectsOpener(catalogue(), copy->address(), copy->login())();
                              const auto r = server->exportDatabase(ol::templateDatabase(v), file);
                              if (!r.done()) throw std::runtime_error(r.error);
#else
                              cv::copyRootTemplate(f.root(), v, file);
#endif
                            },
                            prompt, progress};
  ASSERT_EQ(cv::Bukken_ConvOut(request, env), 0) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  const fs::path file = cv::exportFile(request);
  ASSERT_TRUE(fs::is_regular_file(file));

  estimator::project::new_project::NewProjectEnvironment importEnv{state, catalogue(), prompt, progress};
#ifdef VUDADI_TEST_ON_SERVER
  importEnv.server = estimator::project::operations::serverProjectsOpener(catalogue(), copy->address(), copy->login());
#endif
  const std::string oldDb = file.stem().string();
  ASSERT_EQ(cv::Bukken_ConvIn({file, oldDb, "往復"}, importEnv), 0) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  Connection back = catalogue().open("Q80_往復");
  int compared = 0;
  for (const ol::OldTable& t : ol::tables(version)) {
    if (!carried(t, version)) continue;
    SCOPED_TRACE(t.name);
    const std::vector<std::string> want = rowsOf(project, t);
    EXPECT_EQ(want.size(), std::size_t(kRows));
    EXPECT_EQ(rowsOf(back, t), want);
    ++compared;
  }
  EXPECT_EQ(compared, version == 30 ? 46 : version == 35 ? 95 : 99);
}

INSTANTIATE_TEST_SUITE_P(Versions, OldRoundTrip, ::testing::Values(30, 35, 40),
                         [](const ::testing::TestParamInfo<int>& i) { return "v" + std::to_string(i.param); });

}  // namespace old_round_trip_test
