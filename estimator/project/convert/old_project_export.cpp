#include "estimator/project/convert/old_project_export.h"

#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <system_error>

#include "estimator/data/ddl.h"
#include "estimator/data/old_layouts.h"
#include "estimator/data/schema.h"
#include "estimator/project/convert/copy_steps.h"
#include "estimator/project/owned_folder.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_name.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/shared_rights.h"
#include "platform/text/sjis.h"
#include "platform/text/utf8.h"
#include "platform/text/utf8_path.h"
#include "estimator/shell/db_objects.h"

namespace estimator::project::convert {

namespace {

namespace fs = std::filesystem;
namespace ol = data::old_layout;
using data::nameKey;
using platform::db::Connection;
using platform::db::Value;
using steps::forTable;
using steps::placeholders;

constexpr int kMiscKeyLimit = 9999;
constexpr const char* kWorkPrefix = "oldexport-";
constexpr const char* kWorkOwner = "oldexport.pid";

std::string firstCharacters(std::string_view s, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < s.size(); ++i) platform::text::nextCodePoint(s, pos);
  return std::string(s.substr(0, pos));
}

const std::string* textOf(const Value& v) { return std::get_if<std::string>(&v); }

bool isLetterCode(const Value& v) {
  const std::string* s = textOf(v);
  return s && s->size() == 1 && (*s)[0] >= 'A' && (*s)[0] <= 'K';
}

bool isDigitCode(const Value& v) {
  const std::string* s = textOf(v);
  return s && s->size() == 1 && (*s)[0] >= '1' && (*s)[0] <= '9';
}

std::size_t columnAt(const ol::OldTable& t, std::string_view name) {
  for (std::size_t i = 0; i < t.columns.size(); ++i)
    if (nameKey(t.columns[i].name) == nameKey(name)) return i;
  throw std::logic_error("old table " + t.name + " has no " + std::string(name));
}

// How the messages name a row: its キー, else its key columns.
std::string keyText(const ol::OldTable& t, const std::vector<Value>& row) {
  std::vector<std::string> key;
  for (std::size_t i = 0; i < t.columns.size(); ++i)
    if (nameKey(t.columns[i].name) == nameKey("キー")) key = {t.columns[i].name};
  if (key.empty()) key = t.primaryKey;
  std::string s;
  for (const std::string& k : key) {
    const Value& v = row[columnAt(t, k)];
    s += (s.empty() ? "" : "、") + k + " " + (platform::db::isNull(v) ? std::string("Null") : platform::db::asText(v));
  }
  return s;
}

// What the copy could not carry, counted as it goes; no counting when nobody asked.
struct Tally {
  OldExportLeftOut& out;
  ValueThatDoesNotGo doesNotGo;
};

// How the messages name a row of today's table: its キー, else its key columns.
std::vector<std::string> todaysKey(std::string_view table) {
  const std::optional<data::TableDef> d = data::tableDefinition(data::templateName(), table);
  if (!d) return {};
  for (const data::ColumnDef& c : d->columns)
    if (nameKey(c.name) == nameKey("キー")) return {c.name};
  return d->primaryKey;
}

// A table of the project the old version has no place for: its rows, the first with their keys.
void tallyTable(Connection& source, const std::string& table, Tally* tally) {
  if (!tally || !source.tableExists(table)) return;
  const platform::db::Rows n = source.query("SELECT COUNT(*) FROM " + quotedName(table));
  const std::size_t rows = n.empty() ? 0 : std::size_t(platform::db::asInt(n[0][0]));
  if (rows == 0) return;
  const std::vector<std::string> key = todaysKey(table);
  std::vector<std::string> keys;
  if (!key.empty()) {
    std::string cols;
    for (const std::string& k : key) cols += (cols.empty() ? "" : ", ") + quotedName(k);
    for (const auto& r : source.query("SELECT " + cols + " FROM " + quotedName(table) + " ORDER BY " + cols + " LIMIT " +
                                      std::to_string(OldExportLeftOut::kKeysShown))) {
      std::string text;
      for (std::size_t i = 0; i < key.size(); ++i)
        text += (text.empty() ? "" : "、") + key[i] + " " + (platform::db::isNull(r[i]) ? std::string("Null") : platform::db::asText(r[i]));
      keys.push_back(text);
    }
  }
  tally->out.addRows(table, rows, keys);
}

enum class Verdict { Write, Skip, Stop };
// Sees each converted row before it is written (may change it).
using RowRule = std::function<Verdict(std::vector<Value>& row)>;

// The rows of today's table sourceTable written into the old table: each old column from
// today's column of its name, recoded and cut as the layout says, then checked against the old
// widths.
void copyRows(Connection& target, Connection& source, const ol::OldTable& t, int version, const std::string& sourceTable,
              Tally* tally, const RowRule& rule = {}, std::string_view orderBy = {}) {
  std::map<std::string, std::string> present;
  const std::vector<std::string> todays = source.columnNames(sourceTable);
  for (const std::string& c : todays) present.emplace(nameKey(c), c);
  if (present.empty()) throw std::runtime_error("物件に表「" + sourceTable + "」がありません。");
  std::string select, into;
  std::set<std::string> carried;
  for (const ol::OldColumn& c : t.columns) {
    into += (into.empty() ? "" : ", ") + quotedName(c.name);
    if (c.from.empty()) continue;
    const auto it = present.find(nameKey(c.from));
    if (it == present.end())
      throw std::runtime_error("物件の表「" + sourceTable + "」に列「" + c.from + "」がありません（物件を開いて最新の形式にしてください）。");
    select += (select.empty() ? "" : ", ") + quotedName(it->second);
    carried.insert(nameKey(c.from));
  }
  // Today's columns the old table has no place for are read too when the loss is counted.
  std::vector<std::string> lacking;
  if (tally)
    for (const std::string& c : todays)
      if (!carried.contains(nameKey(c))) {
        lacking.push_back(c);
        select += ", " + quotedName(c);
      }
  const std::size_t carriedCount = carried.size();
  std::string sql = "SELECT " + select + " FROM " + quotedName(sourceTable);
  if (!orderBy.empty()) sql += " ORDER BY " + quotedName(orderBy);
  platform::db::Statement insert =
      target.prepare("INSERT INTO " + quotedName(t.name) + " (" + into + ") VALUES (" + placeholders(t.columns.size()) + ")");
  std::vector<int> widths;
  for (const ol::OldColumn& c : t.columns) widths.push_back(ol::textWidth(c.def));
  std::vector<Value> row(t.columns.size());
  std::vector<std::size_t> lost;  // of lacking, in this row
  source.each(sql, {}, [&](const platform::db::RowView& r) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      const ol::OldColumn& c = t.columns[i];
      if (c.from.empty()) {
        row[i] = Value(c.blank);
        continue;
      }
      Value v = r[from++];
      if (c.letterRule && isLetterCode(v)) v = Value(std::string("0"));
      if (const std::string* s = textOf(v)) {
        if (c.cutCharacters) v = Value(firstCharacters(*s, std::size_t(c.cutCharacters)));
        else if (c.cutBytes) v = Value(platform::text::leftBytes(*s, c.cutBytes));
      }
      row[i] = std::move(v);
    }
    lost.clear();
    for (std::size_t j = 0; j < lacking.size(); ++j)
      if (tally->doesNotGo(sourceTable, lacking[j], r[carriedCount + j])) lost.push_back(j);
    // The row as the project names it (a rule may renumber it).
    const std::string key = lost.empty() ? std::string() : keyText(t, row);
    if (rule) {
      const Verdict verdict = rule(row);
      if (verdict == Verdict::Stop) return false;
      // A row the layout's rule leaves out (a letter code, a later screen choice, the parapet's
      // names for 3.5) the import makes again as a new project has it: not counted.
      if (verdict == Verdict::Skip) return true;
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
      const std::string* s = textOf(row[i]);
      if (!s || !widths[i]) continue;
      // The old column holds Shift-JIS bytes, not characters.
      const std::size_t n = platform::text::byteLength(*s);
      if (n > std::size_t(widths[i]))
        throw OldColumnError(t.name, keyText(t, row), t.columns[i].name,
                             versionLabel(version) + " の列は " + std::to_string(widths[i]) + " バイトまでです（" +
                                 std::to_string(n) + " バイト「" + *s + "」）");
    }
    insert.executeWith(row);
    for (std::size_t j : lost) tally->out.add(sourceTable, lacking[j], key);
    return true;
  });
}

RowRule digitCodesOnly(const ol::OldTable& t, std::string_view column) {
  const std::size_t at = columnAt(t, column);
  return [at](std::vector<Value>& row) { return isDigitCode(row[at]) ? Verdict::Write : Verdict::Skip; };
}

// The rows of 雑拾いＡ after the highest key of 雑拾い, up to key 9999: the versions without
// 雑拾いＡ read them there.
void appendMiscA(Connection& target, Connection& source, int version, shell::UserPrompt& prompt, Tally* tally) {
  const ol::OldTable& misc = *ol::table(version, "雑拾い");
  const platform::db::Rows top = source.query("SELECT MAX(キー) FROM 雑拾い");
  std::int64_t key = top.empty() || platform::db::isNull(top[0][0]) ? 0 : platform::db::asInt(top[0][0]);
  const std::size_t at = columnAt(misc, "キー");
  std::size_t appended = 0;
  bool stopped = false;
  copyRows(target, source, misc, version, "雑拾いＡ", tally, [&](std::vector<Value>& row) {
    if (++key > kMiscKeyLimit) {
      prompt.show({"警告", "雑拾いデータが 9999件以上あります.\n9999件までしか変換されません", shell::PromptIcon::Exclamation});
      stopped = true;
      return Verdict::Stop;
    }
    row[at] = Value(key);
    ++appended;
    return Verdict::Write;
  });
  if (tally && stopped) {
    const platform::db::Rows all = source.query("SELECT COUNT(*) FROM 雑拾いＡ");
    const std::size_t rows = all.empty() ? 0 : std::size_t(platform::db::asInt(all[0][0]));
    tally->out.addRows("雑拾いＡ", rows > appended ? rows - appended : 0);
  }
}

// What a table of the main list needs beyond the plain copy: its filter and order.
void copyMainTable(Connection& target, Connection& source, const ol::OldTable& t, int version, Tally* tally) {
  const std::string& n = t.name;
  if (n == "物件概要３型枠") return copyRows(target, source, t, version, n, tally, digitCodesOnly(t, "型枠種別"), "型枠種別");
  if (n == "物件概要３鉄筋") return copyRows(target, source, t, version, n, tally, digitCodesOnly(t, "材種コード"), "材種コード");
  if (n == "物件概要３コンクリート") return copyRows(target, source, t, version, n, tally, {}, "コンクリート強度");
  if (n == "物件概要３溶接") return copyRows(target, source, t, version, n, tally, {}, "溶接コード");
  if (n == "物件概要３ワイヤー") return copyRows(target, source, t, version, n, tally, {}, "ワイヤーコード");
  if (n == "物件概要４" || n == "物件単重" || n == "物件フック１８０" || n == "物件ロス率")
    return copyRows(target, source, t, version, n, tally, digitCodesOnly(t, "材種コード"));
  if (n == "拾い入力画面選択2") {
    const std::size_t at = columnAt(t, "キー");
    return copyRows(target, source, t, version, n, tally, [at](std::vector<Value>& row) {
      return !platform::db::isNull(row[at]) && platform::db::asInt(row[at]) < 24 ? Verdict::Write : Verdict::Skip;
    });
  }
  copyRows(target, source, t, version, n, tally);
}

}  // namespace

OldColumnError::OldColumnError(std::string table, std::string key, std::string column, const std::string& why)
    : std::runtime_error("「" + table + "」（" + key + "）の「" + column + "」を書けません: " + why),
      table_(std::move(table)),
      key_(std::move(key)),
      column_(std::move(column)) {}

std::optional<int> versionOfWorkName(std::string_view workDb) {
  for (int v : ol::versions())
    if (workDb == workNameOf(v)) return v;
  return std::nullopt;
}

std::string workNameOf(int version) {
  if (version == 30) return "Q40_TEMPV3CONV";
  if (version == 35) return "Q40_TEMPV35CONV";
  if (version == 40) return "Q50_TEMPV40CONV";
  throw std::invalid_argument("no old version " + std::to_string(version));
}

std::string versionLabel(int version) { return "Ver." + std::to_string(version / 10) + "." + std::to_string(version % 10); }

void Bukken_ConvOutCopy(Connection& target, Connection& source, int version, const header::ProgramVersion& programVersion,
                        shell::UserPrompt& prompt, const Gauge& gauge, OldExportLeftOut* leftOut) {
  std::optional<Tally> counting;
  if (leftOut) counting.emplace(Tally{*leftOut, ValueThatDoesNotGo(source)});
  Tally* tally = counting ? &*counting : nullptr;
  const std::vector<std::string> main = ol::mainTables(version);
  for (std::size_t i = 0; i < main.size(); ++i) {
    for (const steps::GroupStart& g : steps::kOldVersionGroups)
      if (g.index == i && gauge) gauge(g.caption, g.percent);
    const std::string& name = main[i];
    if (name.empty()) continue;
    forTable(name, [&] {
      if (name == "バージョン") {
        header::writeNewVersionRow(target, programVersion);
      } else if (name == "物件排他") {
        target.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
      } else if (i >= 49 && version != 40) {
        // 3.0 and 3.5 read no parapet tables and no 雑拾いＡ: its rows join 雑拾い.
        if (name == "雑拾いＡ") appendMiscA(target, source, version, prompt, tally);
        else tallyTable(source, name, tally);
      } else {
        copyMainTable(target, source, *ol::table(version, name), version, tally);
      }
    });
    platform::faults::killPoint("old_export.table");
  }
  // The lists of the later releases, which no old version has.
  for (const char* later : {"スリーブリスト", "ボイドリスト", "杭リスト", "杭拾い"}) tallyTable(source, later, tally);
  const std::vector<std::string> further = ol::furtherTables();
  if (version == 30) {
    // 3.0 has none of the further tables: its import gives the standards and names again as a new
    // project has them, but not the hand take-off sheets.
    for (std::size_t i = 3; i <= 42; ++i) tallyTable(source, further[i], tally);
    return;
  }
  for (std::size_t i = 0; i < further.size(); ++i) {
    if (i >= 44 && i <= 46) continue;  // the hand take-off locks and edit tables are the program's own
    const std::string& name = further[i];
    forTable(name, [&] {
      const ol::OldTable& t = *ol::table(version, name);
      if (name == "計算書鉄筋名称" && version == 35) {
        // The parapet's names: the 3.5 import adds its own.
        const std::size_t at = columnAt(t, "部位コード");
        copyRows(target, source, t, version, name, tally, [at](std::vector<Value>& row) {
          return !platform::db::isNull(row[at]) && platform::db::asInt(row[at]) == 14 ? Verdict::Skip : Verdict::Write;
        });
      } else {
        copyRows(target, source, t, version, name, tally);
      }
    });
    platform::faults::killPoint("old_export.table");
  }
}

std::string proposedOutputName(std::string_view name) {
  std::string s;
  for (std::size_t pos = 0; pos < name.size();) {
    const std::size_t at = pos;
    const char32_t c = platform::text::nextCodePoint(name, pos);
    if (c != U' ' && c != U'\u3000') s += name.substr(at, pos - at);
  }
  return platform::text::leftBytes(s, kOutputNameBytes);
}

std::string typedOutputName(std::string_view typed) {
  constexpr std::string_view kExtension = ".mdf";
  if (typed.size() >= kExtension.size()) {
    std::string tail(typed.substr(typed.size() - kExtension.size()));
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == kExtension) typed.remove_suffix(kExtension.size());
  }
  return std::string(typed);
}

fs::path exportFile(const ExportRequest& request) {
  const std::optional<int> version = versionOfWorkName(request.workDb);
  if (!version) return {};
  return request.outputFolder / platform::text::utf8Path(ol::prefix(*version) + request.outputName + ".mdf");
}

void copyRootTemplate(const fs::path& root, int version, const fs::path& file) {
  const fs::path from = ol::templateFile(root, version);
  std::error_code ec;
  if (!fs::is_regular_file(from, ec))
    throw std::runtime_error("空の物件データベース「" + ol::templateDatabase(version) + "」がありません（vudadi-setup でサーバーを更新してください）。");
  fs::copy_file(from, file);
}

int Bukken_ConvOut(const ExportRequest& request, ExportEnvironment& env, OldExportLeftOut* leftOut) {
  shell::UserPrompt& prompt = env.prompt;
  if (leftOut) *leftOut = {};
  const std::optional<int> version = versionOfWorkName(request.workDb);
  if (!version) {
    prompt.show({"", "ZAV/RC Ver5.0の形式ではありません。"});
    return 1;
  }
  // Any control character (C1 as well: U+0085 is a line end of its own), as the exchange export
  // refuses it; the name is not shown back with it.
  if (holdsControl(request.outputName)) {
    prompt.refuse("出力ファイル名に制御文字（タブ、改行など）は使えません。");
    return 1;
  }
  if (!safeDatabaseName(request.outputName) || request.outputName.find_first_not_of(' ') == std::string::npos) {
    prompt.refuse("出力ファイル名「" + request.outputName + "」は使えません。");
    return 1;
  }
  if (platform::text::byteLength(request.outputName) > std::size_t(kOutputNameBytes)) {
    prompt.refuse("ファイル名を４０バイト以内で入力し直してください。");
    return 1;
  }
  const std::string folder = platform::text::utf8Text(request.outputFolder);
  std::error_code ec;
  if (!fs::is_directory(request.outputFolder, ec)) {
    prompt.refuse(fs::exists(request.outputFolder, ec) ? "出力先「" + folder + "」はフォルダではありません。"
                                                       : "出力先のフォルダ「" + folder + "」がありません。");
    return 1;
  }
  // The run's folder is made there: a folder the user cannot write in is said as such, not as a
  // failure of a temporary folder.
  if (::access(request.outputFolder.c_str(), W_OK | X_OK) != 0) {
    prompt.refuse("出力先のフォルダ「" + folder + "」に書き込めません（" + std::generic_category().message(errno) + "）。");
    return 1;
  }
  const fs::path out = exportFile(request);
  const std::string shown = platform::text::utf8Text(out.filename());
  const bool replacing = fs::exists(fs::symlink_status(out, ec));
  if (replacing && request.askBeforeReplacing &&
      !prompt.askYesNo("「" + shown + "」は既にあります。置き換えますか？", shell::PromptAnswer::No))
    return 1;
  try {
    // The file is made in a folder of this run's own inside the output folder and takes the
    // output's name only when whole.
    std::optional<OwnedFolder> owned;
    try {
      owned.emplace(request.outputFolder, kWorkPrefix, kWorkOwner);
    } catch (const std::system_error& e) {
      prompt.dbError("出力先のフォルダ「" + folder + "」に作業フォルダを作れません（" + e.code().message() + "）。");
      return 1;
    }
    OwnedFolder& work = *owned;
    const fs::path made = work.path() / out.filename();
    env.progress.detail("ＤＢ複写中");
    env.progress.setPercent(5);
    env.writeTemplate(*version, made);
    platform::faults::killPoint("old_export.template");
    {
      Connection target = Connection::openFile(made, true);
      if (!ol::matchesTemplate(target, *version))
        throw std::runtime_error("空の物件データベース「" + ol::templateDatabase(*version) + "」が " + versionLabel(*version) +
                                 " の形式ではありません（vudadi-setup でサーバーを更新してください）。");
      platform::db::Transaction snapshot = env.project.begin(platform::db::TxMode::Deferred);
      platform::db::Transaction tx = target.begin(platform::db::TxMode::Exclusive);
      Bukken_ConvOutCopy(
          target, env.project, *version, env.version, prompt,
          [&](const std::string& caption, int percent) {
            env.progress.detail(caption);
            env.progress.setPercent(percent);
          },
          leftOut);
      tx.commit();
      snapshot.rollback();
    }
    // The group's rights of the folder it goes to (a folder of the server root's), which the
    // run's own folder, private, does not give.
    platform::files::disk::shareAsPlacedIn(made, request.outputFolder);
    platform::faults::killPoint("old_export.before_placing");
    if (replacing) fs::rename(made, out);  // in one step: the old file until the new one is whole
    else placeWithoutReplacing(made, out, false);
    platform::faults::killPoint("old_export.placed");
  } catch (const fs::filesystem_error& e) {
    if (e.code() == std::errc::file_exists) {
      prompt.refuse("「" + shown + "」は既にあります。");
      return 1;
    }
    prompt.dbError("「" + shown + "」を作成できませんでした。\n" + shell::errorText(e));
    return 1;
  } catch (const std::exception& e) {
    prompt.dbError("物件「" + request.projectName + "」を" + versionLabel(*version) + "の形式に変換できませんでした。\n" + e.what());
    return 1;
  }
  return 0;
}

}  // namespace estimator::project::convert
