/*
 * Writes projects or masters into an exchange file: a CP932 text of all tables, packed as the
 * single member of an LHA archive and then copied to the target. exportMasters opens the chosen
 * masters and hands them to exportExchange, which writes, packs and places; repackText does only
 * the last two steps for a text that already exists. The target is not touched until the archive
 * is complete, so a failure before that leaves an older exchange file as it was.
 * projectExportChecks is a separate step that the caller of a project export runs beforehand.
 */
#include "estimator/project/exchange/exchange_export.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/private_folder.h"
#include "estimator/project/exchange/sql_names.h"
#include "estimator/project/project_name.h"
#include "estimator/project/operations/intl_flag.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp932.h"
#include "platform/text/sjis.h"
#include "platform/text/utf8.h"
#include "platform/text/utf8_path.h"
#include "platform/text/width.h"

namespace estimator::project::exchange {

namespace fs = std::filesystem;
using platform::db::Connection;
using shell::Prompt;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {


// Compares with full-width ASCII folded to half-width on both sides, so "Ｈ22梁定着フラグ" also finds a
// column spelt "H22梁定着フラグ". It returns the table's own spelling, which is the one to quote in SQL,
// or nothing when no column matches.
std::optional<std::string> actualColumn(Connection& db, const std::string& table, std::string_view column) {
  const std::string f = platform::text::fullAsciiToHalf(column);
  for (const std::string& c : db.columnNames(table))
    if (platform::text::fullAsciiToHalf(c) == f) return c;
  return std::nullopt;
}


// Local time with two blanks before an hour that has no leading zero, such as "2020/09/30
// 9:05:03". If the time cannot be read the text is empty, and the overwrite question is asked
// without it.
std::string fileTimeText(const fs::path& file) {
  std::error_code ec;
  const auto t = fs::last_write_time(file, ec);
  if (ec) return "";
  const auto sys = std::chrono::file_clock::to_sys(t);
  const std::time_t tt = std::chrono::system_clock::to_time_t(sys);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d  %d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                tm.tm_min, tm.tm_sec);
  return buf;
}

// The checks of an exchange name before anything is written: false after the refusal.
bool acceptedName(const std::string& name, shell::UserPrompt& prompt) {
  if (const std::string why = nameRefusal(name); !why.empty()) {
    prompt.refuse(why);
    return false;
  }
  return true;
}

// An existing exchange file is replaced only when the user says so.
bool mayReplace(const fs::path& target, bool ask, shell::UserPrompt& prompt) {
  std::error_code ec;
  if (!ask || !fs::exists(target, ec)) return true;
  const std::string text = platform::text::utf8Text(target) + "が既に存在しています。\r      作成日時 " + fileTimeText(target) +
                           "\r 上書きしてもよろしいですか？";
  // Cancel is the preset answer, so confirming without reading does not replace the file.
  return prompt.show({"確認", text, PromptIcon::None, PromptButtons::OkCancel, PromptAnswer::Cancel}) == PromptAnswer::Ok;
}

// The archive copied whole over the target: an old exchange file stays until the new one is
// whole. A file error of a known kind (the folder gone, the medium not ready, written-protected)
// asks whether to try again, a person after every retry; unattended, a retry that fails as the
// one before did is not asked about again, so an answer that repeats itself never asks for ever.
// False after the messages.
bool placeArchive(const fs::path& lzh, const fs::path& target, shell::UserPrompt& prompt) {
  // The error of the previous attempt. It is empty in the first round, so the first failure never
  // counts as a repeated one.
  std::optional<std::error_code> asked;
  for (;;) {
    // A new writer in each round, so a retry starts from an empty output and not from what the
    // failed copy had written.
    platform::files::WholeFileWriter out(target);
    std::string error;
    std::error_code code;
    bool placed = platform::files::copyInto(lzh, out, &error, &code);
    if (placed) {
      // Between the full copy and the commit: the new content is written, but the target has not
      // been replaced yet.
      platform::faults::killPoint("exchange_export.copied");
      placed = out.commit();
      if (!placed) {
        error = out.errorText();
        code = out.error();
      }
    }
    if (placed) return true;
    // The question is left empty when the same error comes twice in a row with nobody attending.
    // That is what ends the loop there; a person is asked each time.
    const std::string question =
        asked == code && !prompt.attended() ? std::string() : archives::fileErrorQuestion(code, false);
    asked = code;
    // Reached for an error that has no retry question or that repeated itself unattended. The
    // error number and text are shown, then the general message after the loop follows.
    if (question.empty()) {
      prompt.show({"エラーメッセージ",
                   "エラー番号 " + std::to_string(code.value()) + " " + platform::text::utf8Text(target.filename()) +
                       " でエラーが発生しました。 \n" + error,
                   PromptIcon::Critical});
      break;
    }
    if (prompt.show({"確認", question, PromptIcon::Information, PromptButtons::OkCancel, PromptAnswer::Ok}) != PromptAnswer::Ok)
      break;
  }
  prompt.show({"確認", "保存処理中に異常が発生しました。最初からやり直してください", PromptIcon::Critical});
  return false;
}

// The text packed as the one member memberName; false after the messages.
bool packText(const fs::path& csv, const std::string& memberName, const fs::path& lzh, shell::UserPrompt& prompt) {
  // The member name is given separately from the path, so the archive does not carry the work
  // folder's path.
  try {
    platform::archive::lhaCreate(lzh, {{csv, memberName}});
    return true;
  } catch (const std::exception& e) {
    prompt.show({"エラーメッセージ", std::string("ファイルの圧縮中にエラーが発生しました。\n") + e.what(), PromptIcon::Critical});
    prompt.show({"確認", "圧縮処理に異常が発生しました。最初からやり直してください", PromptIcon::Critical});
    return false;
  }
}

}  // namespace

// True for a whole number of 99 or more, with blanks, tabs, one plus sign and leading zeros
// allowed: " +099 " is cut to "99" and gives true, "98" gives false.
bool keepsWorkFiles(const std::optional<std::string>& level) {
  if (!level) return false;
  const std::string& t = *level;
  const auto first = t.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  std::string_view v(t.data() + first, t.find_last_not_of(" \t") - first + 1);
  if (v.front() == '+') v.remove_prefix(1);
  // A negative number or anything that is not a whole number counts as 0.
  if (v.empty() || v.find_first_not_of("0123456789") != std::string_view::npos) return false;
  while (v.size() > 1 && v.front() == '0') v.remove_prefix(1);
  // With the leading zeros gone, three or more digits are at least 100, so only one or two digits
  // reach stoi and a very long number cannot overflow it.
  return v.size() > 2 || std::stoi(std::string(v)) >= 99;
}

// Returns the message of the first rule the name breaks, or "" when it is acceptable. Blank
// includes the full-width space.
std::string nameRefusal(const std::string& name) {
  // A name of dots alone is no name: it would make a hidden file ("..Q80").
  if (name.find_first_not_of(" \t　") == std::string::npos || name.find_first_not_of('.') == std::string::npos)
    return "保存物件名を入力してください";
  if (nameHasForbidden(name)) return forbiddenNameMessage();
  // The import refuses such a name; the file would carry it, or lose it unseen.
  if (holdsControl(name)) return "保存物件名に制御文字（タブ、改行など）は使えません";
  // The limit is in bytes and not in characters, so a name in Japanese characters reaches it
  // sooner than one in ASCII.
  if (platform::text::byteLength(name) > static_cast<std::size_t>(kNameBytes)) return "保存物件名は84バイト以内で入力してください";
  // The converted text is thrown away; only whether the conversion succeeds matters, because the
  // exchange text is written in CP932.
  try {
    (void)platform::text::utf8ToCp932(name);
  } catch (const platform::text::TextEncodingError&) {
    return "保存物件名にShift-JISで表せない文字があります";
  }
  return "";
}

bool version70Allowed(Connection& project, shell::UserPrompt& prompt) {
  bool international = false;
  // Here -1 is the value for a successful read. With any other result the flag is unknown and the
  // conversion is not allowed.
  if (operations::Bukken_IntlFlagRead(project, true, international, prompt) != -1) return false;
  if (international) prompt.refuse("国際鉄筋を使用している物件は、計算できないため7.0には変換できません。");
  return !international;
}

// Returns false only for settings that would change the calculated result in the older version.
// Marks that will be cut and settings replaced by defaults are shown as warnings, and the export
// may go on.
bool projectExportChecks(Connection& project, int mode, shell::UserPrompt& prompt) {
  auto exclaim = [&](const std::string& text, const std::string& title = "") {
    prompt.show({title, text, PromptIcon::Exclamation});
  };
  if (mode == 6 && !version70Allowed(project, prompt)) return false;
  if (mode == 2 || mode == 4) {
    // A project without this column, without a row or with a null in it has no setting that could
    // conflict, so it passes.
    if (const auto c = actualColumn(project, "計算情報", "Ｈ22梁定着フラグ")) {
      const auto rows = project.query("SELECT " + names::quoted(*c) + " FROM 計算情報 LIMIT 1");
      if (!rows.empty() && !platform::db::isNull(rows[0][0])) {
        const std::int64_t flag = platform::db::asInt(rows[0][0]);
        // Version 6.5 refuses only the value 3, while 6.0 below refuses everything but 0. A flag
        // of 1 therefore passes for mode 4 and is refused for mode 2.
        if (mode == 4 && flag == 3) {
          exclaim("梁引張り鉄筋定着の設定値が (L2、柱巾3/4+余長、La+余長 の最大) の場合、計算結果が異なるため6.5には変換できません。"
                  "計算条件設定画面で変更してください。");
          return false;
        }
        if (mode == 2 && flag != 0) {
          exclaim("梁引張り鉄筋定着の設定値が (L2) 以外の場合、計算結果が異なるため6.0には変換できません。"
                  "計算条件設定画面で変更してください。");
          return false;
        }
      }
    }
    // Each table with the longest mark, in characters, that passes without a warning. Only 建具開口リスト
    // allows six.
    const std::vector<std::pair<std::string, int>> lists{
        {"基礎リスト", 4}, {"柱リスト", 4}, {"梁リスト", 4},   {"床一般リスト", 4},     {"床汎用リスト", 4},   {"ボイドリスト", 4},
        {"壁リスト", 4},   {"地下壁リスト", 4}, {"階段リスト", 4}, {"パラペットリスト", 4}, {"雑資料リスト", 4}, {"建具開口リスト", 6}};
    for (const auto& [table, most] : lists) {
      // Tables or mark columns that this project does not have are passed over, as they hold
      // nothing that could be cut.
      if (!project.tableExists(table) || !actualColumn(project, table, "記号")) continue;
      bool longMark = false;
      project.each("SELECT " + names::quoted(*actualColumn(project, table, "記号")) + " FROM " + names::quoted(table), {},
                   [&](const platform::db::RowView& r) {
                     std::string v = platform::db::asText(r[0]);
                     while (!v.empty() && v.back() == ' ') v.pop_back();
                     // Counts characters and not bytes, after trailing blanks have been removed:
                     // "Ｃ１２３" is 4 and passes although it takes 12 bytes in UTF-8.
                     std::size_t n = 0;
                     for (std::size_t p = 0; p < v.size();) {
                       platform::text::nextCodePoint(v, p);
                       ++n;
                     }
                     // Overwritten for each row, so reading has to stop at the first long mark; a
                     // short mark in the next row would set it back to false.
                     longMark = n > static_cast<std::size_t>(most);
                     return !longMark;
                   });
      if (longMark) {
        exclaim("リスト記号が５文字以上あるデータが存在します。変換時に４文字にカットされます。");
        // The warning names no table, so one is enough for all lists and the remaining ones are
        // not read.
        break;
      }
    }
  }
  if (mode == 6 || mode == 7) {
    if (project.tableExists("部位径別継手設定")) {
      const auto d = actualColumn(project, "部位径別継手設定", "径");
      const auto t = actualColumn(project, "部位径別継手設定", "継手タイプ");
      if (d && t) {
        const std::string dq = names::quoted(*d), tq = names::quoted(*t);
        // Counts rows that differ from the default joint type of their diameter: 0 for 6 to 16, 1
        // for 19 to 32, 2 for 35 to 51. Diameter 22 with type 1 is the default; with type 2 it is
        // counted and brings the warning.
        const auto rows = project.query("SELECT COUNT(*) FROM 部位径別継手設定 WHERE (" + dq + " BETWEEN 6 AND 16 AND " + tq +
                                        " <> 0) OR (" + dq + " BETWEEN 19 AND 32 AND " + tq + " <> 1) OR (" + dq +
                                        " BETWEEN 35 AND 51 AND " + tq + " <> 2)");
        if (platform::db::asInt(rows[0][0]) > 0)
          exclaim("柱基準・梁基準の主筋継手タイプが個別設定されています。バージョン７では未対応のため、デフォルト設定を出力します。");
      }
    }
    if (project.tableExists("梁基準２"))
      if (const auto p = actualColumn(project, "梁基準２", "縦補強１ピッチ")) {
        // A null or zero pitch does not satisfy the comparison and counts as not set.
        const auto rows = project.query("SELECT COUNT(*) FROM 梁基準２ WHERE " + names::quoted(*p) + " > 0");
        if (platform::db::asInt(rows[0][0]) > 0)
          exclaim("梁基準基礎取合設定の縦補強①ピッチが設定されています。バージョン７では未対応のため、デフォルト設定を出力します。");
      }
  }
  return true;
}

// The order matters: exportMasters writes the masters in this order, and exportExchange takes the
// place shown in the progress from it.
const std::vector<std::string>& exportedMasters() {
  static const std::vector<std::string> masters{"ＲＣ部位別基準マスター", "ＲＣ定着マスター", "ＲＣ単重マスター", "ＲＣフックマスター",
                                                "ＲＣロス率マスター",     "ＲＣ名称マスター", "ＲＣ定尺マスター", "ＲＣ用途マスター",
                                                "ＲＣ構造マスター",       "ＲＣ単位マスター", "ＲＣ土工事マスター", "ＲＣ基準値マスター"};
  return masters;
}

// Opens the chosen masters, pairs each connection with its name and leaves the writing to
// exportExchange. If one cannot be opened, nothing is written.
ExportEnd exportMasters(const ExportRequest& request, const std::vector<std::string>& masters,
                        const std::function<Connection(const std::string& dbName)>& open, shell::UserPrompt& prompt,
                        platform::progress::ProgressSink& progress) {
  if (masters.empty()) {
    prompt.refuse("出力するマスターを選択してください");
    return ExportEnd::Refused;
  }
  // Filled completely before the sources are built, because these hold pointers to its elements
  // and a growing vector would move them.
  std::vector<Connection> connections;
  std::vector<ExportSource> sources;
  try {
    // In the fixed order, whatever order they were ticked in.
    for (const std::string& m : exportedMasters())
      if (std::find(masters.begin(), masters.end(), m) != masters.end()) connections.push_back(open("Q80_" + m));
  } catch (const std::exception& e) {
    prompt.show({"エラーメッセージ", e.what(), PromptIcon::Critical});
    return ExportEnd::Failed;
  }
  // Counts only the chosen masters, so it stays in step with connections, which was filled by the
  // same walk and the same test.
  std::size_t i = 0;
  for (const std::string& m : exportedMasters()) {
    if (std::find(masters.begin(), masters.end(), m) == masters.end()) continue;
    // The return value is not needed: for mode 7 the checks can only warn, as their refusals
    // belong to modes 2, 4 and 6.
    if (request.mode == 7 && m == "ＲＣ部位別基準マスター") projectExportChecks(connections[i], 7, prompt);
    sources.push_back({&connections[i++], m});
  }
  return exportExchange(request, sources, prompt, progress);
}

// The extension is appended as text and does not replace anything, so a dot inside the name is
// kept.
fs::path exchangePath(const ExportRequest& r) {
  return r.targetFolder / platform::text::utf8Path(r.name + std::string(modeInfo(r.mode).extension));
}

// Questions about the name and an existing target come first, then text, archive and target follow
// in this order. Each step starts only when the one before it has succeeded.
ExportEnd exportExchange(const ExportRequest& request, const std::vector<ExportSource>& sources, shell::UserPrompt& prompt,
                         platform::progress::ProgressSink& progress) {
  const ModeInfo& info = modeInfo(request.mode);
  if (!acceptedName(request.name, prompt)) return ExportEnd::Refused;
  const fs::path target = exchangePath(request);
  if (!mayReplace(target, request.askOverwrite, prompt)) return ExportEnd::Stopped;

  try {
    // Text and archive are both made in this folder, away from the target. It lives inside the try
    // block, so it is destroyed on every return and exception; keepWorkFiles is passed for its
    // handling of the files.
    PrivateFolder work(request.workFolder, request.keepWorkFiles);
    const fs::path csv = work.path() / platform::text::utf8Path(request.name + ".CSV");
    const fs::path lzh = work.path() / platform::text::utf8Path(request.name + ".lzh");
    // Declared outside the inner block because they are needed after the text writer and the
    // exchange writer have been destroyed.
    std::size_t problems = 0;
    std::vector<ExportProblem> places;
    {
      platform::text::Cp932FileWriter out(csv);
      // The text begins with the mode's tag and an empty line. For masters, a line with the name
      // in angle brackets then stands before the tables of each.
      out.writeLine(info.exportTag);
      out.writeLine("");
      int tableTotal = 0;
      ExchangeWriter::Progress p;
      // A master's tables show its place among the masters a master export offers.
      std::string masterPlace;
      p.table = [&](std::size_t done, std::size_t tables, std::size_t rows) {
        // Shows done - 1, so a done of 3 with 10 tables reads "2 / 10". Within a master export the
        // master's place is shown instead.
        progress.item(!masterPlace.empty() ? masterPlace : std::to_string(done - 1) + " / " + std::to_string(tables));
        // The row total is capped at 32767 before it is narrowed to int; a table of 50000 rows is
        // announced with 32767.
        progress.begin(info.exportCaption.data(), static_cast<int>(std::min<std::size_t>(rows, 32767)), false);
        ++tableTotal;
      };
      p.row = [&] { progress.step(); };
      ExchangeWriter writer(request.mode, [&](const std::string& line) { out.writeLine(line); }, p);
      for (const ExportSource& s : sources) {
        // One read transaction per database: every table as it stood at its first read.
        masterPlace.clear();
        if (!s.masterName.empty()) {
          const auto& all = exportedMasters();
          if (const auto at = std::find(all.begin(), all.end(), s.masterName); at != all.end())
            masterPlace = std::to_string(at - all.begin() + 1) + " / " + std::to_string(all.size());
        }
        platform::db::Transaction snapshot = s.db->begin(platform::db::TxMode::Deferred);
        if (!s.masterName.empty()) out.writeLine("<" + s.masterName + ">");
        writer.writeDatabase(*s.db, !info.project);
        // Nothing was changed, so rolling back simply ends the read transaction.
        snapshot.rollback();
        platform::faults::killPoint("exchange_export.written");
      }
      progress.end();
      // Values that cannot be written are collected over all databases instead of stopping at the
      // first, so the user gets them in one message.
      problems = writer.problemCount();
      places = writer.problems();
      // With problems the text is left uncommitted, and the function returns before anything is
      // packed or the target is touched.
      if (problems == 0) out.commit();
    }
    if (problems > 0) {
      std::string text = "交換ファイルに書けない値が " + std::to_string(problems) + " 箇所あります。データを修正してください。";
      for (const ExportProblem& pr : places) text += "\n" + pr.text();
      // The count may be higher than the number of places listed; the dots then show that there
      // are more.
      if (problems > places.size()) text += "\n…";
      prompt.show({"確認", text, PromptIcon::Exclamation});
      return ExportEnd::Refused;
    }
    if (!packText(csv, request.name + ".CSV", lzh, prompt)) return ExportEnd::Failed;
    platform::faults::killPoint("exchange_export.packed");
    if (!placeArchive(lzh, target, prompt)) return ExportEnd::Failed;
    prompt.show({"確認", "データ保存が終了しました。", PromptIcon::None});
    return ExportEnd::Written;
  } catch (const ExchangeWriteError& e) {
    // The exception may have come while a table was being written, so the progress display is
    // closed before the message.
    progress.end();
    prompt.show({"", e.what(), PromptIcon::Critical});
    return ExportEnd::Failed;
  } catch (const std::exception& e) {
    progress.end();
    prompt.show({"エラーメッセージ", e.what(), PromptIcon::Critical});
    return ExportEnd::Failed;
  }
}

// Packs a CSV lying in the target folder, without reading any database or looking at its content.
// Success is reported only by the return value, with no end message as in exportExchange.
ExportEnd repackText(const ExportRequest& request, shell::UserPrompt& prompt) {
  if (!acceptedName(request.name, prompt)) return ExportEnd::Refused;
  const fs::path csv = request.targetFolder / platform::text::utf8Path(request.name + ".CSV");
  // Mode 8 gives ".Q80"; other modes give ".Q8M".
  const fs::path target = request.targetFolder / platform::text::utf8Path(request.name + (request.mode == 8 ? ".Q80" : ".Q8M"));
  std::error_code ec;
  // Checked before the overwrite question, so the user is not asked to give up a file when there
  // is no text to replace it with.
  if (!fs::is_regular_file(csv, ec)) {
    prompt.show({"エラーメッセージ", "ファイルの圧縮中にエラーが発生しました。\n" + platform::text::utf8Text(csv) + " がありません。",
                 PromptIcon::Critical});
    prompt.show({"確認", "圧縮処理に異常が発生しました。最初からやり直してください", PromptIcon::Critical});
    return ExportEnd::Failed;
  }
  if (!mayReplace(target, request.askOverwrite, prompt)) return ExportEnd::Refused;
  try {
    // Only the archive is made here; the CSV is read from the target folder, where it stays.
    PrivateFolder work(request.workFolder, request.keepWorkFiles);
    const fs::path lzh = work.path() / platform::text::utf8Path(request.name + ".lzh");
    if (!packText(csv, request.name + ".CSV", lzh, prompt)) return ExportEnd::Failed;
    return placeArchive(lzh, target, prompt) ? ExportEnd::Written : ExportEnd::Failed;
  } catch (const std::exception& e) {
    prompt.show({"エラーメッセージ", e.what(), PromptIcon::Critical});
    return ExportEnd::Failed;
  }
}

}  // namespace estimator::project::exchange
