#include "estimator/shell/run/result_reset.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::shell::run {

using platform::db::Connection;
using platform::db::Value;

namespace {

std::string fourWide(std::int64_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%4lld", static_cast<long long>(n));
  return buf;
}

// Table names below come from the fixed lists of this file, never from input.
std::string quoted(std::string_view table) { return "\"" + std::string(table) + "\""; }

void stop(UserPrompt& prompt, platform::progress::ProgressSink& progress, const std::string& text) {
  prompt.show({"", text, PromptIcon::Exclamation, PromptButtons::Ok});
  progress.setCancelFlag(1);
}

void renumberZatuHiroiA(Connection& project, UserPrompt& prompt, platform::progress::ProgressSink& progress) {
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);

  std::int64_t counter = 0;
  const auto max = project.query("SELECT MAX(ＳＥＱ) AS Expr1 FROM 雑拾い");
  if (!max.empty()) {
    const std::string top = trimSpaces(platform::db::asText(max[0][0]));
    if (!top.empty()) {
      const auto v = parseNumericText(top);
      if (!v) throw std::runtime_error("雑拾い の ＳＥＱ「" + top + "」が番号ではありません。");
      counter = static_cast<std::int64_t>(*v);
    }
  }

  auto update = project.prepare("UPDATE 雑拾いＡ SET ＳＥＱ = ?1 WHERE キー = ?2");
  bool overflow = false;
  for (const auto row : project.query("SELECT キー FROM 雑拾いＡ ORDER BY キー")) {
    if (++counter > kLastSeqKey) {
      overflow = true;
      break;
    }
    update.bindAll({Value(fourWide(counter)), row[0]});
    update.execute();
  }
  // The rows numbered before the limit keep their numbers, as the renumbering of the other
  // tables keeps its numbers; the run that called us ends as cancelled either way.
  tx.commit();
  if (overflow) stop(prompt, progress, "雑拾いデータが9999を超えています。");
}

}  // namespace

void Seq_Renumber(Connection& project, int number, UserPrompt& prompt, platform::progress::ProgressSink& progress) {
  if (number < 1 || number > static_cast<int>(kSeqTables.size()))
    throw std::out_of_range("input table number " + std::to_string(number));
  if (number == kSeqZatuHiroiA) {
    renumberZatuHiroiA(project, prompt, progress);
    return;
  }
  const std::string_view table = kSeqTables[number - 1];
  // ＳＥＱ has four characters: a key that needs more would be stored as "****" and the checks
  // would point the user at no row, so such a table is refused before anything is written.
  const auto range = project.query("SELECT MAX(キー), MIN(キー) FROM " + quoted(table));
  if (!range.empty() && !platform::db::isNull(range[0][0])) {
    if (platform::db::asInt(range[0][0]) > kLastSeqKey) {
      stop(prompt, progress, std::string(table) + "データが9999を超えています。");
      return;
    }
    if (platform::db::asInt(range[0][1]) < -999) {
      stop(prompt, progress, std::string(table) + "データのキーが-999より小さいため、番号を付けられません。");
      return;
    }
  }
  // Only the rows whose number changes are written, compared byte for byte: a table numbered by
  // the run before is left as it is, its commit writes nothing, and the server keeps no dead rows
  // of it. (The server compares the column as plain text: its own text type's comparison under
  // the byte collation would do the same a row at a time in a function call.)
  const std::string changed = project.onServer() ? "CAST(ＳＥＱ AS TEXT) IS NOT printf('%4d', キー)"
                                                 : "ＳＥＱ IS NOT (printf('%4d', キー) COLLATE BINARY)";
  project.exec("UPDATE " + quoted(table) + " SET ＳＥＱ = printf('%4d', キー) WHERE " + changed);
}

void emptyTables(Connection& project, const std::string_view* tables, std::size_t count) {
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  const bool sequences = project.tableExists("sqlite_sequence");
  for (std::size_t i = 0; i < count; ++i) {
    project.exec("DELETE FROM " + quoted(tables[i]));
    if (sequences) project.exec("DELETE FROM sqlite_sequence WHERE name = ?1", {std::string(tables[i])});
  }
  tx.commit();
}

void Keisan_Clear(Connection& project) { emptyTables(project, kResultTables.data(), kResultTables.size()); }

LocalStamp LocalStamp::now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

std::string unfinishedResultsRefusal(Connection& project) {
  const auto rows = project.query("SELECT チェック計算フラグ FROM バージョン ORDER BY キー LIMIT 1");
  if (rows.empty() || platform::db::isNull(rows[0][0])) return {};
  if (platform::db::asInt(rows[0][0]) != static_cast<int>(RunCode::Cancelled)) return {};
  return "計算処理の状態が「計算時キャンセル。」のため、計算結果を出力できません。\n計算をやり直してください。";
}

void Version_Set(Connection& project, RunCode code, const ProgramVersion& version, const LocalStamp& at) {
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  const auto first = project.query("SELECT キー FROM バージョン ORDER BY キー LIMIT 1");
  Value key;
  if (first.empty()) {
    key = std::int64_t{1};
    project.exec("INSERT INTO バージョン (キー, 作成メジャー, 作成マイナ, 作成リビジョン) VALUES (?1, ?2, ?3, ?4)",
                 {key, std::int64_t{version.major}, std::int64_t{version.minor}, std::int64_t{version.revision}});
  } else {
    key = first[0][0];
  }
  project.exec(
      "UPDATE バージョン SET 運用メジャー = ?1, 運用マイナ = ?2, 運用リビジョン = ?3, 計算終了年 = ?4, 計算終了月 = ?5, "
      "計算終了日 = ?6, 計算終了時 = ?7, 計算終了分 = ?8, チェック計算フラグ = ?9 WHERE キー = ?10",
      {std::int64_t{version.major}, std::int64_t{version.minor}, std::int64_t{version.revision},
       std::int64_t{at.year}, std::int64_t{at.month}, std::int64_t{at.day}, std::int64_t{at.hour},
       std::int64_t{at.minute}, std::int64_t{static_cast<int>(code)}, key});
  tx.commit();
}

}  // namespace estimator::shell::run
