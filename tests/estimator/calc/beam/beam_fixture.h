#pragma once
// A small project for the beam calculation tests: storeys F, 1, 2, 3, 4, 5 (codes 1 to 6; the
// horizontal name of 3 left blank, so it is found by its vertical name), element names with
// girders counted one storey lower (indicator 0) and columns not, measurement switches on.
// Take-off and index rows are written directly, field by field.
#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "estimator/calc/calculation_steps.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace tests {

using BeamFields = std::vector<std::pair<std::string, platform::db::Value>>;

class BeamProject {
 public:
  BeamProject() {
    const char* names[][2] = {{"F", "F"}, {"1", "1"}, {"2", "2"}, {"3", ""}, {"4", "4"}, {"5", "5"}};
    int key = 0;
    for (const auto& n : names) {
      ++key;
      conn().exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, スラブ記号) VALUES (?1, ?2, ?3, ?4, 'S1')",
                  {std::int64_t{key}, "   " + std::to_string(key), std::string(n[0]), std::string(n[1])});
    }
    conn().exec("DELETE FROM 物件概要２");
    conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
    conn().exec("DELETE FROM 計算情報");
    conn().exec("INSERT INTO 計算情報 (キー, 床計算, 鉄筋架台自動計算, かんざし筋自動計算) VALUES (1, 2, 1, 1)");
    conn().exec("DELETE FROM 部位名称");
    for (int code = 1; code <= 15; ++code)
      conn().exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
                  {std::int64_t{code}, "E" + std::to_string(code), std::int64_t{code == 6 ? 1 : 0}});
  }

  platform::db::Connection& conn() { return project_.conn(); }

  // A field named twice takes its last value, so that a test's fields override the defaults.
  void insert(const std::string& table, const BeamFields& given) {
    BeamFields fields;
    for (const auto& f : given) {
      auto it = std::find_if(fields.begin(), fields.end(), [&f](const auto& g) { return g.first == f.first; });
      if (it != fields.end()) it->second = f.second;
      else fields.push_back(f);
    }
    std::string cols, params;
    std::vector<platform::db::Value> args;
    for (const auto& [name, value] : fields) {
      cols += (cols.empty() ? "" : ", ") + name;
      args.push_back(value);
      params += (params.empty() ? "?" : ", ?") + std::to_string(args.size());
    }
    conn().exec("INSERT INTO " + table + " (" + cols + ") VALUES (" + params + ")", args);
  }

  // A header row of 梁拾い.
  void header(const std::string& storey1, const std::string& storey2, const BeamFields& extra = {}) {
    BeamFields f{{"キー", std::int64_t{++key_}}, {"Ｔ", std::string("T")}, {"部位", std::string("X")},
                 {"記号", std::string("1")}, {"階１", storey1}, {"階２", storey2}};
    f.insert(f.end(), extra.begin(), extra.end());
    insert("梁拾い", f);
  }
  // A span row of 梁拾い.
  void span(const std::string& kind, const std::string& mark, const BeamFields& extra = {}) {
    BeamFields f{{"キー", std::int64_t{++key_}}, {"ＳＥＱ", std::to_string(key_)}, {"部位", kind}, {"記号", mark}};
    f.insert(f.end(), extra.begin(), extra.end());
    insert("梁拾い", f);
  }
  // A 梁リスト索引 row.
  void beamIndex(int element, int storey, const std::string& mark, const BeamFields& extra = {}) {
    BeamFields f{{"部位コード", std::int64_t{element}}, {"階コード", std::int64_t{storey}}, {"記号", mark}};
    f.insert(f.end(), extra.begin(), extra.end());
    insert("梁リスト索引", f);
  }

 private:
  ProjectCopy project_;
  int key_ = 0;
};

// Fields of `base` with those of `over` put over them (added when `base` has none of the name).
inline BeamFields merged(BeamFields base, const BeamFields& over) {
  for (const auto& f : over) {
    auto it = std::find_if(base.begin(), base.end(), [&f](const auto& b) { return b.first == f.first; });
    if (it != base.end()) it->second = f.second;
    else base.push_back(f);
  }
  return base;
}

// The rows of a query as lines of "|"-separated cells: NULL for Null, a REAL as the amount it
// holds (four decimals), anything else as its text.
inline std::vector<std::string> queryLines(BeamProject& p, const std::string& sql) {
  std::vector<std::string> out;
  for (const auto r : p.conn().query(sql)) {
    std::string line;
    for (std::size_t i = 0; i < r.size(); ++i) {
      const auto& v = r[i];
      line += (i ? "|" : "") + (platform::db::isNull(v)                ? std::string("NULL")
                                : std::holds_alternative<double>(v) ? platform::numeric::Currency::fromDouble(std::get<double>(v)).toString()
                                                                    : platform::db::asText(v));
    }
    out.push_back(line);
  }
  return out;
}

// Runs the program's beam step on the project, answering no question.
inline void runStep(BeamProject& p) {
  tests::Log log;
  tests::RecordingProgress progress(log);
  tests::ScriptedPrompt prompt;
  estimator::calc::runBeamStep(p.conn(), progress, prompt);
}

}  // namespace tests
