#pragma once
// What the project operations share in their messages: the repair hints, the prompt that keeps
// the refusals of a run's takes for its closing summary, and the summary's lists.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/db_objects.h"
#include "estimator/shell/user_prompt.h"

namespace estimator::project::operations {

using shell::kInvalidDatabase;
using shell::kListCheckHint;
using shell::kRepairHint;

class CollectingPrompt : public shell::UserPrompt {
 public:
  shell::PromptAnswer show(const shell::Prompt& p) override {
    texts.push_back(p.text);
    return shell::PromptAnswer::Ok;
  }
  std::string first() const { return texts.empty() ? std::string() : texts.front(); }
  std::vector<std::string> texts;
};

// Appends head and one line per name (nothing for no names), a line break between parts.
inline void appendList(std::string& text, std::string_view head, const std::vector<std::string>& names) {
  if (names.empty()) return;
  text += std::string(text.empty() ? "" : "\n") + std::string(head);
  for (const std::string& n : names) text += "\n" + n;
}

// The refusal of a name that a project left of itself without its catalogue and register rows
// keeps: its data file in the folder or, on the server engine, its schema. No project is there
// to replace, and nothing is made over it. The project list does not show it: the data-list
// check of a folder lists it there (a file in its own folder, a schema in the folder checked),
// and the repair then takes it back.
inline constexpr std::string_view kLeftOverFileHint =
    "物件一覧に無い時は、このフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、物件管理の修復を実行してください。";
inline constexpr std::string_view kLeftOverSchemaHint =
    "物件一覧に無い時は、物件を置くフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、物件管理の修復を実行してください。";
inline std::string leftOverFileText(const std::string& name, const std::string& file) {
  return std::string(kInvalidDatabase) + "\n物件「" + name + "」のファイル「" + file + "」がフォルダに残っています。\n" +
         std::string(kLeftOverFileHint);
}
inline std::string leftOverSchemaText(const std::string& name, const std::string& db) {
  return std::string(kInvalidDatabase) + "\n物件「" + name + "」のデータベース「" + db + "」がサーバーに残っています。\n" +
         std::string(kLeftOverSchemaHint);
}

// "物件「name」を元に戻せませんでした。" and what mends it.
inline std::string undoFailedText(const std::string& name, std::string_view hint) {
  return "物件「" + name + "」を元に戻せませんでした。\n" + std::string(hint);
}

}  // namespace estimator::project::operations
