#pragma once
// Small databases for the lock, register and login tests: the tables of ＲＣ基本情報 (from the
// builder's schema) and the two lock tables of a project, and a prompt that records every box.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/data/schema.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace tests {

// Records every box; answers from a queue, else the box's default answer.
class RecordingPrompt : public estimator::shell::UserPrompt {
 public:
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
    shown.push_back(p);
    if (!answers.empty()) {
      auto a = answers.front();
      answers.pop_front();
      return a;
    }
    return p.defaultAnswer;
  }
  std::string texts() const {
    std::string all;
    for (const auto& p : shown) all += "[" + p.title + "] " + p.text + "\n";
    return all;
  }
  std::vector<estimator::shell::Prompt> shown;
  std::deque<estimator::shell::PromptAnswer> answers;
};

// The tables of ＲＣ基本情報 as the server-root builder creates them.
inline void createBasicInfoTables(platform::db::Connection& c) { c.execScript(estimator::data::masterScript("ＲＣ基本情報")); }

inline const std::vector<std::string>& projectLockColumns() {
  static const std::vector<std::string> cols = {
      "概要１", "概要２", "概要３", "概要４", "概要５", "概要６", "階基準", "基礎基準", "柱基準", "梁基準", "床基準",
      "壁基準", "階段基準", "基礎リスト", "柱リスト", "梁リスト", "床一般リスト", "床汎用リスト", "礎版ハンチリスト",
      "壁リスト", "地下壁リスト", "建具リスト", "階段リスト", "雑資料リスト", "基礎拾い", "柱拾い", "梁拾い",
      "床１本拾い", "礎版資料拾い", "スラブ資料拾い", "壁拾い", "壁式拾い", "階段拾い", "雑資料拾い", "雑拾い", "計算",
      "条件設定", "印刷", "ドッキング", "仕上建具取込", "伏図入力", "伏図出力", "伏図編集", "ボイドリスト",
      "パラペットリスト", "パラペット拾い", "雑基準", "雑拾いＡ", "スリーブリスト", "杭リスト", "杭拾い", "計算基準変更",
      "Quorbell取込"};
  return cols;
}

// 物件排他 with its one row (キー 1, every lock free) and an empty エラー排他.
inline void createProjectLockTables(platform::db::Connection& c) {
  std::string ddl = "CREATE TABLE 物件排他 (キー int NOT NULL PRIMARY KEY";
  for (const std::string& col : projectLockColumns()) ddl += ", \"" + col + "\" varchar(40) COLLATE jtext";
  ddl += ");\nCREATE TABLE エラー排他 (ユーザー名 varchar(40) COLLATE jtext);\nINSERT INTO 物件排他 (キー) VALUES (1);";
  c.execScript(ddl);
}

}  // namespace tests
