#pragma once
// What the project operations share in their messages: the repair hints, the prompt that keeps
// the refusals of a run's takes for its closing summary, and the summary's lists.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/connection_state.h"
#include "estimator/project/project_files.h"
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
// Files of a set without its data file (a journal alone) are no project: neither the check nor
// the repair takes them back, and a data file that comes beside them would have them played into
// it. Only the user can say whose they are, so the message asks him to take them away.
inline constexpr std::string_view kFileWithoutDataHint =
    "データファイルの無いこのファイルは物件に戻せません。フォルダから削除するか別の場所へ移してから、再度実行してください。";
// A link or a folder at a data file's name is none either (isFileItself): the check and the repair
// never take it back, and only the user can take it away.
inline bool isDataFile(const std::filesystem::path& file) {
  return !databaseOfDataFile(file.filename().string()).empty() && isFileItself(file);
}
// The file that names what files of a set (not empty) left in a folder keep: the data file where
// it is among them.
inline const std::filesystem::path& keepingFile(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& f : files)
    if (isDataFile(f)) return f;
  return files.front();
}
// The refusal of a name kept by files of its set left in the folder (files not empty): the data
// file named and how to take it back, or, without a data file, the file and how to free the name.
inline std::string leftOverFileText(const std::string& name, const std::vector<std::filesystem::path>& files) {
  const std::filesystem::path& file = keepingFile(files);
  const std::string left = "物件「" + name + "」のファイル「" + file.filename().string() + "」がフォルダに残っています。\n";
  if (!isDataFile(file)) return left + std::string(kFileWithoutDataHint);
  return std::string(kInvalidDatabase) + "\n" + left + std::string(kLeftOverFileHint);
}
inline std::string leftOverSchemaText(const std::string& name, const std::string& db) {
  return std::string(kInvalidDatabase) + "\n物件「" + name + "」のデータベース「" + db + "」がサーバーに残っています。\n" +
         std::string(kLeftOverSchemaHint);
}

// The refusal of a name whose register row names another folder than the one a command would
// register the project in (registeredElsewhere, project_copy.h): the project as the register
// spells it and the folder its row names.
inline std::string registeredInText(const std::string& name, const std::string& folder) {
  return "物件「" + name + "」は「" + withoutPathSep(folder) + "」の物件一覧に登録済みです。";
}

// What a rename killed half-way that a settling finished under its new name is said as (the list
// then offers the project under that name).
inline std::string renameFinishedText(const std::string& from, const std::string& to) {
  return "物件「" + from + "」から「" + to + "」への名前の変更を終えました。";
}

// "物件「name」を元に戻せませんでした。" and what mends it.
inline std::string undoFailedText(const std::string& name, std::string_view hint) {
  return "物件「" + name + "」を元に戻せませんでした。\n" + std::string(hint);
}

}  // namespace estimator::project::operations
