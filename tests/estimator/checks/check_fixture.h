#pragma once
// A project for the check tests: an empty project from the template's schema with a few
// concrete strengths and bar materials chosen, rows added field by field, the definitions of
// the shipped seed, and the findings read back as "区分|SEQ|code" in the order written.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "estimator/checks/check_context.h"
#include "estimator/checks/error_list.h"
#include "estimator/data/seed.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace tests {

using Fields = std::vector<std::pair<std::string, std::string>>;
using Findings = std::vector<std::string>;

// Overrides (or adds) fields; a value "NULL" removes the field so that it stays Null.
inline Fields with(Fields base, const Fields& changes) {
  for (const auto& [name, value] : changes) {
    bool found = false;
    for (auto& f : base)
      if (f.first == name) f.second = value, found = true;
    if (!found) base.emplace_back(name, value);
  }
  std::erase_if(base, [](const auto& f) { return f.second == "NULL"; });
  return base;
}

// The definitions of the seed file, as a run reads them from the master.
inline const estimator::checks::ErrorDefinitions& seedDefinitions() {
  static const estimator::checks::ErrorDefinitions defs = [] {
    std::vector<estimator::checks::ErrorDefinition> rows;
    const auto seed = estimator::data::seedOf("ＲＣエラーファイル", "エラーＦ");
    for (const auto& r : seed->rows)
      rows.push_back({r[0].value_or(""), r[1].value_or(""), r[2].value_or(""), r[3].value_or(""), r[4].value_or(""),
                      r[5].value_or("")});
    return estimator::checks::ErrorDefinitions(rows);
  }();
  return defs;
}

// A progress that records the captions and can cancel when a caption is first shown.
class CheckProgress : public platform::progress::NullProgress {
 public:
  void detail(const std::string& text) override {
    if (captions.empty() || captions.back() != text) captions.push_back(text);
    if (!cancelAt.empty() && text == cancelAt) setCancelFlag(1);
  }
  std::vector<std::string> captions;
  std::string cancelAt;
};

class CheckProject {
 public:
  CheckProject() {
    for (const char* c : {"A", "B", "C"})
      conn().exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES (?1, 1)", {std::string(c)});
    conn().exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('D', 0)");
    for (const char* m : {"1", "2"})
      conn().exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分) VALUES (?1, 1)", {std::string(m)});
    conn().exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分) VALUES ('3', 0)");
  }

  platform::db::Connection& conn() { return project_.conn(); }

  // Adds a row with the next キー (and the same number as ＳＥＱ, right-aligned, unless given).
  void add(const std::string& table, const Fields& fields, bool withSeq = true) {
    const int key = ++keys_[table];
    std::string cols = "キー", params = "?1";
    std::vector<platform::db::Value> args{std::int64_t{key}};
    bool seq = false;
    for (const auto& [name, value] : fields) {
      cols += ", " + name;
      args.push_back(value);
      params += ", ?" + std::to_string(args.size());
      seq = seq || name == "ＳＥＱ" || name == "SEQ";
    }
    if (withSeq && !seq) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%4d", key);
      cols += ", ＳＥＱ";
      args.emplace_back(std::string(buf));
      params += ", ?" + std::to_string(args.size());
    }
    conn().exec("INSERT INTO " + table + " (" + cols + ") VALUES (" + params + ")", args);
  }

  // One storey row: vertical name, horizontal name, and further fields.
  // Fields not given are blanks of their width, as the storey screen stores them.
  void storey(const std::string& vertical, const std::string& horizontal = "  ", Fields more = {}) {
    Fields f{{"区分Ａ５", "A5"}, {"階垂直", vertical}, {"階水平", horizontal}};
    const std::pair<const char*, int> widths[] = {{"階高", 5}, {"面積", 5}, {"コンクリート垂直", 1}, {"コンクリート水平", 1},
                                                  {"基礎台数", 3}, {"柱台数", 3}, {"大梁部位", 2}, {"大梁記号寸法", 8},
                                                  {"大梁延長", 4}, {"小梁部位", 2}, {"小梁記号寸法", 8}, {"小梁延長", 4},
                                                  {"スラブ記号", 8}, {"壁延長", 4}};
    for (const auto& [name, width] : widths) {
      std::string value(static_cast<std::size_t>(width), ' ');
      for (const auto& m : more)
        if (m.first == name) value = m.second;
      f.emplace_back(name, value);
    }
    add("階基準", f);
  }
  // The storeys F, 1 ... n with a roof row, each with what a clean table holds.
  void cleanStoreys(int n) {
    storey("F ", "  ", {{"階高", "  500"}, {"面積", "  100"}, {"コンクリート垂直", "A"}, {"コンクリート水平", "A"},
                        {"大梁記号寸法", "       0"}, {"小梁記号寸法", "       0"}, {"スラブ記号", "       0"}});
    for (int i = 1; i <= n; ++i)
      storey(" " + std::to_string(i), "  ",
             {{"階高", " 3500"}, {"面積", "  100"}, {"コンクリート垂直", "A"}, {"コンクリート水平", "A"},
              {"大梁記号寸法", "     700"}, {"小梁記号寸法", "       0"}, {"スラブ記号", "       0"}});
    storey("  ", "R ", {{"コンクリート水平", "A"}});
  }

  Findings findings() {
    Findings out;
    for (auto r : conn().query("SELECT 区分, SEQ, エラーNO FROM エラーリスト ORDER BY rowid"))
      out.push_back(r.text("区分") + "|" + r.text("SEQ") + "|" + r.text("エラーNO"));
    return out;
  }
  // Only the codes, in the order written.
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    for (auto r : conn().query("SELECT エラーNO FROM エラーリスト ORDER BY rowid")) out.push_back(r.text("エラーNO"));
    return out;
  }

 private:
  ProjectCopy project_;
  std::map<std::string, int> keys_;
};

// A check context over a project, writing with the seed's definitions.
class CheckRunner {
 public:
  explicit CheckRunner(CheckProject& p, int mode = 0)
      : writer(p.conn(), seedDefinitions(), false), ctx{p.conn(), progress, state, writer, mode} {}
  CheckProgress progress;
  estimator::checks::CheckState state;
  estimator::checks::ErrorListWriter writer;
  estimator::checks::CheckContext ctx;
};

}  // namespace tests
