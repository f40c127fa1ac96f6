/*
 * Merges the rows of an exchange file into the installed masters, driven by a reader that calls
 * back for database, table, header and row. importMasters extracts the text, compares its tag with
 * the mode and feeds it to two Merger objects in turn: one converts and checks the values, the
 * other also writes. In Merger, database() sets the open master, table() its keys and stored name,
 * header() the column pairing, and row() relies on all three. A cleared master_ or table_ makes
 * the later callbacks return at once. A master is committed when the next database line arrives,
 * so the last one needs an explicit endMaster(true).
 */
#include "estimator/project/exchange/master_merge.h"

#include <algorithm>
#include <functional>
#include <map>

#include "estimator/project/exchange/column_values.h"
#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/exchange_reader.h"
#include "estimator/project/exchange/old_version_conversion.h"
#include "estimator/project/exchange/private_folder.h"
#include "estimator/project/exchange/project_import.h"
#include "estimator/project/exchange/sql_names.h"

namespace estimator::project::exchange {

namespace fs = std::filesystem;
using platform::db::Connection;
using platform::db::Value;
using shell::PromptIcon;

namespace {

struct MergeTable {
  const char* master;
  std::vector<std::string> tables;
  std::vector<std::string> keys;
};
// This list decides what can be written: a table found in no entry gets no keys, and table() then
// leaves its rows out. ＲＣ名称マスター takes several entries because its tables have different keys.
const std::vector<MergeTable> kMergeTables{
    {"ＲＣ部位別基準マスター", {"柱基準", "壁基準", "梁基準", "梁基準２", "ボイド基準", "階段基準", "基礎基準", "雑基準", "床基準"}, {"計算基準"}},
    {"ＲＣ定着マスター", {"定着"}, {"計算基準", "コンクリート強度", "材種コード"}},
    {"ＲＣ単重マスター", {"単重"}, {"計算基準", "材種コード", "径"}},
    {"ＲＣフックマスター", {"１８０"}, {"計算基準", "材種コード", "径"}},
    {"ＲＣロス率マスター", {"ロス率"}, {"材種コード", "径"}},
    {"ＲＣ名称マスター", {"コンクリート名称"}, {"コンクリート強度"}},
    {"ＲＣ名称マスター", {"ワイヤー名称"}, {"ワイヤーコード"}},
    {"ＲＣ名称マスター", {"型枠名称"}, {"型枠種別"}},
    {"ＲＣ名称マスター", {"計算基準名称"}, {"コード"}},
    {"ＲＣ名称マスター", {"計算書鉄筋名称"}, {"部位コード", "番号"}},
    {"ＲＣ名称マスター", {"計算書鉄筋名称２"}, {"コード"}},
    {"ＲＣ名称マスター", {"鉄筋名称"}, {"材種コード"}},
    {"ＲＣ名称マスター", {"溶接名称"}, {"溶接コード"}},
    {"ＲＣ定尺マスター", {"定尺"}, {"キー"}},
    {"ＲＣ用途マスター", {"用途ﾏｽﾀｰ"}, {"用途ｺｰﾄﾞ"}},
    {"ＲＣ構造マスター", {"構造ﾏｽﾀｰ"}, {"構造ｺｰﾄﾞ"}},
    {"ＲＣ単位マスター", {"単位ﾏｽﾀｰ"}, {"キー"}},
    {"ＲＣ土工事マスター", {"地業基準", "追加明細マスター", "土工事規格名称マスター", "土工事材料名称マスター"}, {"キー"}},
    {"ＲＣ基準値マスター", {"スリット基準", "柱フカシ基準", "梁フカシ基準"}, {"キー"}},
};

// Columns the other versions' masters hold with meanings of their own: never taken over.
const std::vector<std::string> kNeverMerged{"Ｈ22梁定着フラグ", "Ｈ22礎版下定着フラグ", "Ｈ22片持スラブ上定着フラグ",
                                            "Ｈ22礎版下定着フラグ床資料", "Ｈ22片持スラブ上定着フラグ床資料", "Ｈ22梁余長"};
const std::vector<std::string> kSixAnchorage{"L1h径倍", "L2h径倍", "L3h径倍", "La径倍", "Lb径倍"};

bool listedFolded(const std::vector<std::string>& names, const std::string& name) {
  const std::string f = names::folded(name);
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return names::folded(n) == f; });
}

// Reads the text and, with write set, merges the rows of the selected masters; without it only
// checks them. Every master's connection is opened once and kept.
class Merger : public ExchangeHandler {
 public:
  // The list of masters and the opener are kept by reference, so both must outlive the Merger.
  Merger(int mode, const std::vector<std::string>& masters, const std::function<Connection(const std::string&)>& open, bool write)
      : mode_(mode), chosen_(masters), open_(open), write_(write) {}

  // A map keeps its elements in place as it grows, so db_ stays valid when further masters are
  // opened. It is declared ahead of tx_ so that an open transaction is destroyed before its
  // connection.
  std::map<std::string, Connection> connections;
  std::vector<std::string> merged;  // in file order, each once
  // Names the master whose transaction is open; it is emptied only after the commit, so after an
  // exception it tells which master was rolled back.
  std::string failedMaster;

  bool database(const std::string& name) override {
    // The previous master is finished first, because its follow-ups and its entry in merged go by
    // master_, which is changed below.
    endMaster(true);
    std::string n = name;
    while (!n.empty() && n.back() == ' ') n.pop_back();
    while (!n.empty() && n.front() == ' ') n.erase(n.begin());
    master_.clear();
    table_.clear();
    // A master not ticked (or none of the twelve): its lines are passed over unread.
    if (std::find(chosen_.begin(), chosen_.end(), n) == chosen_.end()) return false;
    master_ = n;
    auto it = connections.find(n);
    if (it == connections.end()) it = connections.emplace(n, open_("Q80_" + n)).first;
    db_ = &it->second;
    if (write_) {
      // Set before begin(), so that a failure to start the transaction is also reported under this
      // master.
      failedMaster = n;
      tx_.emplace(db_->begin(platform::db::TxMode::Immediate));
    }
    return true;
  }

  void table(const std::string& name) override {
    table_.clear();
    keys_.clear();
    if (master_.empty()) return;
    for (const MergeTable& m : kMergeTables)
      if (master_ == m.master && listedFolded(m.tables, name)) keys_ = m.keys;
    if (keys_.empty()) return;  // read and skipped
    if (!db_->tableExists(name)) throw ExchangeReadError("「" + master_ + "」に [" + name + "] がありません。");
    // The file's spelling may differ from the stored one, so table_ takes the master's own name
    // for the SQL, while fileTable_ keeps the file's for messages.
    for (const std::string& t : db_->tableNames())
      if (names::folded(t) == names::folded(name)) table_ = t;
    fileTable_ = name;
  }

  void header(const std::vector<std::string>& columns, const std::vector<int>& codes) override {
    if (table_.empty()) return;
    fileCodes_ = codes;
    targets_.clear();
    std::map<std::string, std::string> own;
    for (const std::string& c : db_->columnNames(table_)) own.emplace(names::folded(c), c);
    // Only columns that both sides have become targets. With file columns A, B, C and a master
    // that has A and C, the targets are A with field 0 and C with field 2.
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto it = own.find(names::folded(columns[i]));
      if (it == own.end()) continue;
      if (listedFolded(kNeverMerged, columns[i])) continue;
      if (mode_ == 3 && master_ == "ＲＣ定着マスター" && listedFolded(kSixAnchorage, columns[i])) continue;
      TargetColumn t;
      t.name = it->second;
      const std::string declared = db_->declaredType(table_, t.name);
      t.code = typeCodeOf(declared).value_or(kVarChar);
      t.width = declaredWidth(declared);
      t.field = static_cast<int>(i);
      targets_.push_back(std::move(t));
    }
    // The keys by name, the first column of each name.
    keyTargets_.clear();
    // A key column absent from the file gives no entry here; its rows are then matched by the
    // remaining keys.
    for (const std::string& k : keys_)
      for (std::size_t i = 0; i < targets_.size(); ++i)
        if (names::folded(targets_[i].name) == names::folded(k)) {
          keyTargets_.push_back(i);
          break;
        }
  }

  void row(std::vector<std::string>& fields, std::uint64_t n) override {
    if (table_.empty()) return;
    const std::string where = std::to_string(n) + "行目 「" + master_ + "」[" + fileTable_ + "] ";
    std::vector<std::pair<const TargetColumn*, Value>> values;
    std::vector<std::pair<const TargetColumn*, Value>> keys;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      const TargetColumn& t = targets_[i];
      const std::string& field = fields[static_cast<std::size_t>(t.field)];
      if (field == "Null") continue;  // the row keeps its value
      Value v = columnValue(t, valueText(field, fileCodes_[static_cast<std::size_t>(t.field)]), false, where);
      // A key goes into both lists: it selects the row, and an INSERT needs it among the values.
      if (std::find(keyTargets_.begin(), keyTargets_.end(), i) != keyTargets_.end()) keys.emplace_back(&t, v);
      values.emplace_back(&t, std::move(v));
    }
    // Without this, a row whose keys are all Null would leave the WHERE clause empty. It also
    // guarantees that values is not empty below.
    if (keys.empty()) throw ExchangeReadError(where + "キーがありません。").as(ReadFailure::RowRefused);
    // The checking pass ends here, after the conversions that can refuse a value.
    if (!write_) return;
    std::string cond;
    std::vector<Value> keyArgs;
    for (const auto& [t, v] : keys) {
      cond += (cond.empty() ? "" : " AND ") + names::quoted(t->name) + " = ?";
      keyArgs.push_back(v);
    }
    try {
      // Of the rows matching the keys given (a Null key matches any), only the first in the
      // table's order is written.
      const auto first =
          db_->query("SELECT rowid FROM " + names::quoted(table_) + " WHERE " + cond + " ORDER BY rowid LIMIT 1", keyArgs);
      std::vector<Value> args;
      std::string sql;
      // The arguments follow the order of the question marks: the values first, the rowid last.
      if (!first.empty()) {
        for (const auto& [t, v] : values) {
          sql += (sql.empty() ? "" : ", ") + names::quoted(t->name) + " = ?";
          args.push_back(v);
        }
        args.push_back(first[0][0]);
        db_->exec("UPDATE " + names::quoted(table_) + " SET " + sql + " WHERE rowid = ?", args);
      } else {
        // Null fields are not named in the INSERT, so the new row takes the column defaults there.
        std::string marks;
        for (const auto& [t, v] : values) {
          sql += (sql.empty() ? "" : ", ") + names::quoted(t->name);
          marks += marks.empty() ? "?" : ", ?";
          args.push_back(v);
        }
        db_->exec("INSERT INTO " + names::quoted(table_) + " (" + sql + ") VALUES (" + marks + ")", args);
      }
    } catch (const ExchangeReadError&) {
      throw;
    } catch (const std::exception& e) {
      throw ExchangeReadError(where + "行を書き込めません。\n" + e.what()).as(ReadFailure::RowRefused);
    }
  }

  // The master's follow-ups and its commit (write), or nothing.
  void endMaster(bool commit) {
    if (!write_ || !tx_) return;
    if (commit) {
      if (mode_ == 7 && master_ == "ＲＣ部位別基準マスター") {
        // The old joint rows go first; the new ones are derived from the ranges as just merged,
        // inside the same transaction.
        db_->exec("DELETE FROM 部位径別継手設定");
        jointsFromColumnRanges(*db_, "計算基準", true);
        jointsFromBeamRanges(*db_, "計算基準", true, 3, "FG");
        jointsFromBeamRanges(*db_, "計算基準", true, 4, "FB");
        jointsFromBeamRanges(*db_, "計算基準", true, 7, "G");
        jointsFromBeamRanges(*db_, "計算基準", true, 8, "B");
        copyBeamJoints(*db_);
      }
      if (mode_ == 7 && master_ == "ＲＣ名称マスター") {
        db_->exec("DELETE FROM 躯体区分名称");
        platform::db::Statement insert = db_->prepare("INSERT INTO 躯体区分名称 (躯体区分コード) VALUES (?1)");
        for (int code = 1; code <= 99; ++code) insert.executeWith({Value(std::int64_t{code})});
      }
      tx_->commit();
      // Recorded only once the commit has succeeded, since the failure message lists these as read
      // in.
      if (std::find(merged.begin(), merged.end(), master_) == merged.end()) merged.push_back(master_);
      failedMaster.clear();
    }
    // Destroying an uncommitted transaction rolls it back; this is how endMaster(false) undoes the
    // master.
    tx_.reset();
  }

 private:
  int mode_;
  const std::vector<std::string>& chosen_;
  const std::function<Connection(const std::string&)>& open_;
  bool write_;
  std::string master_, table_, fileTable_;
  Connection* db_ = nullptr;
  std::optional<platform::db::Transaction> tx_;
  std::vector<std::string> keys_;
  std::vector<TargetColumn> targets_;
  std::vector<std::size_t> keyTargets_;
  std::vector<int> fileCodes_;
};

}  // namespace

// The master must match exactly, the table by its folded name. ＲＣロス率マスター with ロス率 gives 材種コード and
// 径.
std::vector<std::string> mergeKeys(const std::string& master, const std::string& table) {
  for (const MergeTable& m : kMergeTables)
    if (master == m.master && listedFolded(m.tables, table)) return m.keys;
  return {};
}

int importMasters(const MasterImportRequest& request, const std::function<Connection(const std::string&)>& open,
                  shell::UserPrompt& prompt, platform::progress::ProgressSink& progress) {
  std::error_code ec;
  // Import modes are the odd ones; an even or unknown mode fails without a prompt.
  if (!validMode(request.mode) || request.mode % 2 == 0) return kImportFailed;
  if (request.file.empty() || !fs::is_regular_file(request.file, ec)) {
    prompt.show({"", "ファイルを選択して下さい。", PromptIcon::Exclamation});
    return kImportRefused;
  }
  if (request.masters.empty()) {
    prompt.refuse("読込みするマスターを選択してください");
    return kImportRefused;
  }
  std::vector<std::string> done;
  std::string failed;
  try {
    PrivateFolder work(request.workFolder, request.keepWorkFiles);
    const std::optional<fs::path> text = extractMember(request.file, work.path(), prompt);
    if (!text) return kImportRefused;
    // With an error code, file_size returns the largest value rather than 0, so a failed size
    // query is not taken for an empty file.
    if (fs::file_size(*text, ec) == 0) {
      prompt.show({"確認", "データがありません。", PromptIcon::Exclamation});
      return kImportFailed;
    }
    if (exchangeTag(*text) != modeInfo(request.mode).importTag) {
      prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "マスタデータではありません", PromptIcon::Critical});
      return kImportFailed;
    }
    // Pass 1: the whole text checked; nothing written.
    {
      // The block closes the checking pass's connections before the writing pass opens its own.
      Merger check(request.mode, request.masters, open, false);
      readExchange(*text, check);
    }
    // Pass 2: each master in a transaction of its own.
    Merger merge(request.mode, request.masters, open, true);
    try {
      LoadProgress shown(progress, *text);
      readExchange(*text, merge, nullptr, std::ref(shown));
      // No database line follows the last master, so its commit is made here.
      merge.endMaster(true);
    } catch (...) {
      // merge is gone once the exception reaches the outer handler, so the names are copied out
      // first.
      failed = merge.failedMaster;
      merge.endMaster(false);
      done = merge.merged;
      throw;
    }
    prompt.show({"確認", "マスターデータ変換処理が終了しました。", PromptIcon::Information});
    return kImportLoaded;
  } catch (const std::exception& e) {
    std::string text = e.what();
    if (!failed.empty()) {
      text = "「" + failed + "」を読み込めませんでした（変更していません）。\n" + text;
      if (!done.empty()) {
        std::string list;
        for (const std::string& m : done) list += (list.empty() ? "" : "、") + m;
        text += "\n読み込み済みのマスター: " + list;
      }
    }
    prompt.show(loadFailurePrompt(e, text));
    return kImportFailed;
  }
}

}  // namespace estimator::project::exchange
