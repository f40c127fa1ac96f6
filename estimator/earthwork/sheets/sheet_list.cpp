/*
 * Manages the project's sheets as a fixed set of rows in 手拾い一覧: allocating claims a row whose 使用
 * is not 1, and freeing clears that row and empties the sheet's two tables. Copy and paste go
 * through a buffer kept per login: copyToBuffer fills it, bufferCount tells how many sheets it
 * holds, and insertBufferedSheets writes them into free sheets. Changes that affect the order end
 * in renumberOutputOrder, which runs inside the caller's transaction. The maintenance functions at
 * the end run through Recreation and return the failures as texts.
 */
#include "estimator/earthwork/sheets/sheet_list.h"

#include <map>

#include "estimator/data/schema.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "platform/db/error.h"
#include "platform/db/transaction_scope.h"

namespace estimator::earthwork::sheets {

using platform::db::Value;

namespace {

Value num(int v) { return static_cast<std::int64_t>(v); }

std::vector<int> freeKeys(platform::db::Connection& db) {
  std::vector<int> keys;
  // NULL needs its own test, as NULL <> 1 is not true in SQL. The order makes the first key the
  // lowest free one.
  for (auto r : db.query("SELECT キー FROM 手拾い一覧 WHERE 使用 IS NULL OR 使用 <> 1 ORDER BY キー")) {
    const int k = static_cast<int>(r.integer("キー"));
    // Keys outside 1 to 20 are left out, so callers can build a SheetKey from any result without a
    // throw.
    if (SheetKey::valid(k)) keys.push_back(k);
  }
  return keys;
}

// The template's CREATE statement of a table, under the given name.
std::string createStatement(const std::string& table) {
  // The template's definitions are read once, at the first call, and kept for the life of the
  // process.
  static const auto statements = [] {
    std::map<std::string, std::string> m;
    for (auto& def : data::tableDefinitions(data::templateName())) m[def.name] = def.statement;
    return m;
  }();
  auto it = statements.find(table);
  // create() calls this before step's try begins, so a table unknown to the template ends the
  // whole run instead of being noted as a failure.
  if (it == statements.end()) throw std::runtime_error("the project template has no table " + table);
  return it->second;
}

// Runs each statement, noting the failures instead of stopping at them. Each statement is a
// savepoint of its own: on the server engine a failed statement would otherwise spoil the
// transaction, and every statement after it with it. A CREATE or DROP that fails because its
// table already is as it wants it (there, or gone) is what a maintenance run meets as a matter
// of course: it is passed over without a word.
class Recreation {
 public:
  // The outer transaction opens with the object and is committed only by done(), so each run has
  // to end there to keep its work.
  explicit Recreation(platform::db::Connection& db) : db_(db), tx_(db) {}
  void run(const std::string& sql, const std::vector<Value>& args = {}) { step(sql, args, {}, false); }
  void create(const std::string& table) { step(createStatement(table), {}, table, true); }
  void drop(const std::string& table) { step("DROP TABLE " + table, {}, table, false); }
  std::vector<std::string> done() {
    tx_.commit();
    // The list is moved out, so done() is for one call at the end.
    return std::move(failures_);
  }

 private:
  // wanted is the state the statement aims at: true when the table should exist afterwards, false
  // when it should be gone. An empty table name means there is no such state, and a failure is
  // always noted.
  void step(const std::string& sql, const std::vector<Value>& args, const std::string& table, bool wanted) {
    try {
      platform::db::TransactionScope one(db_, platform::db::TxMode::Immediate, platform::db::Nesting::Savepoint);
      db_.exec(sql, args);
      one.commit();
    } catch (const platform::db::Error& e) {
      if (!table.empty() && db_.tableExists(table) == wanted) return;
      // The note keeps the statement up to its first parenthesis, so an INSERT shows its table but
      // not its columns; a DROP has none and is kept whole.
      failures_.push_back(sql.substr(0, sql.find('(')) + ": " + e.what());
    }
  }
  platform::db::Connection& db_;
  platform::db::TransactionScope tx_;
  std::vector<std::string> failures_;
};

}  // namespace

std::vector<SheetEntry> usedSheets(platform::db::Connection& db) {
  std::vector<SheetEntry> list;
  // The inner join leaves out a used sheet that has no row in 手拾い排他. The fields below are read by
  // position, so they change together with this column list.
  for (auto r : db.query("SELECT 手拾い一覧.キー, 出力順, 名称, 更新日, 拾い印刷タイトル, 手拾い排他.ユーザー名"
                         " FROM 手拾い一覧 INNER JOIN 手拾い排他 ON 手拾い一覧.キー = 手拾い排他.キー"
                         " WHERE 使用 = 1 ORDER BY 出力順, 手拾い一覧.キー")) {
    SheetEntry e;
    e.key = static_cast<int>(platform::db::asInt(r[0]));
    e.order = static_cast<int>(platform::db::asInt(r[1]));
    e.name = platform::db::asText(r[2]);
    e.updated = platform::db::asText(r[3]);
    e.printTitle = platform::db::asText(r[4]);
    e.holder = platform::db::asText(r[5]);
    list.push_back(std::move(e));
  }
  return list;
}

int freeSheetCount(platform::db::Connection& db) { return static_cast<int>(freeKeys(db).size()); }

int allocateSheet(platform::db::Connection& db, const std::string& name, shell::UserPrompt& prompt, int orderBase) {
  platform::db::TransactionScope tx(db);
  // Read inside the transaction that also claims the key.
  const auto free = freeKeys(db);
  if (free.empty()) {
    // Ended before the prompt, so no transaction stays open while the message waits for the user.
    tx.commit();
    prompt.refuse(kTwentySheetsText);
    return 0;
  }
  // The fewer sheets are free, the higher the order: with an orderBase of 100, five free sheets
  // give 95, and the next call, with four free, gives 96. A new sheet thus sorts after the one
  // allocated before it.
  db.exec("UPDATE 手拾い一覧 SET 使用 = 1, 出力順 = ?1, 名称 = ?2, 拾い印刷タイトル = ?3, 更新日 = ?4 WHERE キー = ?5",
          {num(orderBase - static_cast<int>(free.size())), Value(name), Value(std::string(kNewSheetTitle)),
           Value(nowStamp()), num(free.front())});
  tx.commit();
  return free.front();
}

void renameSheet(platform::db::Connection& db, SheetKey key, const std::string& name) {
  platform::db::TransactionScope tx(db);
  db.exec("UPDATE 手拾い一覧 SET 名称 = ?1, 更新日 = ?2 WHERE キー = ?3", {Value(name), Value(nowStamp()), num(key.value())});
  tx.commit();
}

std::string sheetPrintTitle(platform::db::Connection& db, int key) {
  const auto rows = db.query("SELECT 拾い印刷タイトル FROM 手拾い一覧 WHERE キー = ?1", {num(key)});
  // Takes a plain int, so a key without a row, such as 0, gives an empty title rather than an
  // exception.
  return rows.empty() ? std::string() : rows[0].text("拾い印刷タイトル");
}

void setSheetPrintTitle(platform::db::Connection& db, SheetKey key, const std::string& title) {
  platform::db::TransactionScope tx(db);
  // Unlike a rename, this leaves 更新日 as it was.
  db.exec("UPDATE 手拾い一覧 SET 拾い印刷タイトル = ?1 WHERE キー = ?2", {Value(title), num(key.value())});
  tx.commit();
}

// Numbers the used sheets 1, 2, 3 … without gaps. The new numbers are gathered in 出力順新 first, then
// one statement moves them to 出力順 and gives unused rows 0. 出力順２ decides between equal orders and
// is reset at the end, so that the next paste starts from zeros.
void renumberOutputOrder(platform::db::Connection& db) {
  platform::db::TransactionScope tx(db);
  int n = 0;
  auto set = db.prepare("UPDATE 手拾い一覧 SET 出力順新 = ?1 WHERE キー = ?2");
  for (auto r : db.query("SELECT キー FROM 手拾い一覧 WHERE 使用 = 1 ORDER BY 出力順, 出力順２, キー"))
    set.executeWith({num(++n), Value(r.integer("キー"))});
  db.exec("UPDATE 手拾い一覧 SET 出力順 = CASE WHEN 使用 = 1 THEN 出力順新 ELSE 0 END");
  db.exec("UPDATE 手拾い一覧 SET 出力順２ = 0, 出力順新 = 0");
  tx.commit();
}

void freeSheet(platform::db::Connection& db, SheetKey key) {
  platform::db::TransactionScope tx(db);
  db.exec("UPDATE 手拾い一覧 SET 使用 = 0, 出力順 = 0, 名称 = '', 更新日 = ?1, 拾い印刷タイトル = '' WHERE キー = ?2",
          {Value(nowStamp()), num(key.value())});
  db.exec("DELETE FROM " + sheetTable(key));
  db.exec("DELETE FROM " + accountTable(key));
  // Runs after 使用 has become 0, so the freed sheet no longer counts: freeing the second of three
  // leaves orders 1 and 2.
  renumberOutputOrder(db);
  db.exec("UPDATE 手拾い排他 SET ユーザー名 = '' WHERE キー = ?1", {num(key.value())});
  tx.commit();
}

void copyToBuffer(platform::db::Connection& db, const std::string& login, const std::vector<SheetKey>& keys) {
  platform::db::TransactionScope tx(db);
  // A copy replaces what this login copied before; the buffers of other logins stay.
  db.exec("DELETE FROM 手拾い編集 WHERE LOGIN = ?1", {Value(login)});
  db.exec("DELETE FROM 手拾い編集科目 WHERE LOGIN = ?1", {Value(login)});
  const std::string now = nowStamp();
  // キー１ is the sheet's place in this copy, from 1, and not its key; the paste reads the sheets
  // back by that place.
  int k = 0;
  for (SheetKey key : keys) {
    ++k;
    std::string name, title;
    for (auto r : db.query("SELECT 名称, 拾い印刷タイトル FROM 手拾い一覧 WHERE キー = ?1", {num(key.value())})) {
      name = r.text("名称");
      title = r.text("拾い印刷タイトル");
    }
    const std::vector<Value> head{Value(login), num(k), Value(name), Value(now)};
    // Row キー２ = 0 is the sheet's header. It is written even for a sheet without rows, so that
    // bufferCount still counts it and the paste finds its name. Its title stays blank; the title
    // travels on the data rows below.
    db.exec("INSERT INTO 手拾い編集 (LOGIN, キー１, キー２, 名称, メモ, 属性, 計算式, メモリ記号, 単位, 拾い印刷タイトル,"
            " 計算結果, 行計, 改頁指示, 合計指示Ｓ, 合計指示Ｅ, 部位コード, 科目コード, 更新日)"
            " VALUES (?1, ?2, 0, ?3, '', '', '', '', '', '', 0, 0, 0, 0, 0, 0, 0, ?4)",
            head);
    db.exec("INSERT INTO 手拾い編集 (LOGIN, キー１, キー２, 名称, メモ, 属性, 計算式, メモリ記号, 計算結果, 単位, 行計,"
            " 改頁指示, 更新日, 合計指示Ｓ, 合計指示Ｅ, 部位コード, 科目コード, 拾い印刷タイトル, 下罫線指示)"
            " SELECT ?1, ?2, キー, ?3, メモ, 属性, 計算式, メモリ記号, 計算結果, 単位, 行計, 改頁指示, ?4, 合計指示Ｓ,"
            " 合計指示Ｅ, 部位コード, 科目コード, ?5, 下罫線指示 FROM " + sheetTable(key),
            {Value(login), num(k), Value(name), Value(now), Value(title)});
    // The account lines get a header too, with 連番 0, which the paste skips.
    db.exec("INSERT INTO 手拾い編集科目 (LOGIN, キー１, 名称, 科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考,"
            " 拾い印刷タイトル, 更新日) VALUES (?1, ?2, ?3, 0, 0, '', '', 0, '', '', '', ?4)",
            head);
    db.exec("INSERT INTO 手拾い編集科目 (LOGIN, キー１, 名称, 科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考,"
            " 拾い印刷タイトル, 更新日) SELECT ?1, ?2, ?3, 科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考, ?5, ?4"
            " FROM " + accountTable(key),
            {Value(login), num(k), Value(name), Value(now), Value(title)});
  }
  tx.commit();
}

int bufferCount(platform::db::Connection& db, const std::string& login) {
  // Places run from 1 without gaps, so the highest header is the count: three sheets copied give
  // 3.
  auto r = db.query("SELECT MAX(キー１) FROM 手拾い編集 WHERE LOGIN = ?1 AND キー２ = 0", {Value(login)});
  return r.empty() ? 0 : static_cast<int>(platform::db::asInt(r[0][0]));
}

bool insertBufferedSheets(platform::db::Connection& db, const std::string& login, int position, int count,
                          shell::UserPrompt& prompt) {
  if (count <= 0) return true;
  platform::db::TransactionScope tx(db);
  const auto free = freeKeys(db);
  // Room for all is checked before anything is written: three sheets pasted with two free insert
  // none.
  if (static_cast<int>(free.size()) < count) {
    tx.commit();
    prompt.refuse(kTwentySheetsPasteText);
    return false;
  }
  const std::string now = nowStamp();
  for (int i = 1; i <= count; ++i) {
    const SheetKey key(free[static_cast<std::size_t>(i - 1)]);
    std::string name, title;
    bool titled = false;
    // Ordered by キー２, the two rows are the header, which gives the name, and the first data row,
    // which gives the title.
    for (auto r : db.query("SELECT キー２, 名称, 拾い印刷タイトル FROM 手拾い編集 WHERE LOGIN = ?1 AND キー１ = ?2"
                           " ORDER BY キー２ LIMIT 2",
                           {Value(login), num(i)})) {
      if (r.integer("キー２") == 0) {
        name = r.text("名称");
      } else {
        title = r.text("拾い印刷タイトル");
        titled = true;
      }
    }
    // A sheet copied without rows carries its title on nothing: it gets the new-sheet title.
    if (!titled) title = kNewSheetTitle;
    // キー２ becomes the row key again and the header stays behind. The target tables are not emptied
    // here; the paste relies on a free sheet having no rows, as freeSheet leaves it.
    db.exec("INSERT INTO " + sheetTable(key) +
                " (キー, メモ, 属性, 計算式, メモリ記号, 計算結果, 単位, 行計, 改頁指示, 合計指示Ｓ, 合計指示Ｅ, 部位コード,"
                " 科目コード, 下罫線指示) SELECT キー２, COALESCE(メモ, ''), COALESCE(属性, ''), COALESCE(計算式, ''),"
                " COALESCE(メモリ記号, ''), 計算結果, COALESCE(単位, ''), 行計, 改頁指示, 合計指示Ｓ, 合計指示Ｅ, 部位コード,"
                " 科目コード, 下罫線指示 FROM 手拾い編集 WHERE LOGIN = ?1 AND キー１ = ?2 AND キー２ <> 0 ORDER BY キー２",
            {Value(login), num(i)});
    db.exec("INSERT INTO " + accountTable(key) +
                " (科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考) SELECT 科目コード, 連番, COALESCE(材料名称, ''),"
                " COALESCE(規格名称, ''), 数量, COALESCE(単位名称, ''), COALESCE(備考, '') FROM 手拾い編集科目"
                " WHERE LOGIN = ?1 AND キー１ = ?2 AND 連番 <> 0 ORDER BY 科目コード, 連番",
            {Value(login), num(i)});
    // Every pasted sheet gets the same 出力順 and its place in 出力順２. With orders 1, 2, 3 and two
    // sheets pasted at position 2, the renumbering puts them after the old second sheet, as 3 and
    // 4, and the old third becomes 5.
    db.exec("UPDATE 手拾い一覧 SET 使用 = 1, 出力順 = ?1, 出力順２ = ?2, 名称 = ?3, 更新日 = ?4, 拾い印刷タイトル = ?5"
            " WHERE キー = ?6",
            {num(position), num(i), Value(name), Value(now), Value(title), num(key.value())});
  }
  renumberOutputOrder(db);
  tx.commit();
  return true;
}

std::vector<std::string> createSheetTables(platform::db::Connection& db) {
  Recreation r(db);
  for (int n = 1; n <= kSheetCount; ++n) {
    const SheetKey key(n);
    // A table that is already there keeps its rows, as its failed CREATE is passed over.
    r.create(sheetTable(key));
    r.create(accountTable(key));
  }
  return r.done();
}

std::vector<std::string> dropSheetTables(platform::db::Connection& db) {
  Recreation r(db);
  for (int n = 1; n <= kSheetCount; ++n) {
    const SheetKey key(n);
    r.drop(sheetTable(key));
    r.drop(accountTable(key));
  }
  return r.done();
}

std::vector<std::string> rebuildListTable(platform::db::Connection& db) {
  Recreation r(db);
  // The drop has to come first: with the old table in place the CREATE would be passed over and
  // the old rows would remain under the inserts below.
  r.drop("手拾い一覧");
  r.create("手拾い一覧");
  const std::string now = nowStamp();
  for (int n = 1; n <= kSheetCount; ++n) {
    // All twenty rows start as free, whatever the sheets' own tables hold; those are not touched
    // here.
    r.run("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 出力順２, 出力順新, 名称, 更新日, 拾い印刷タイトル)"
          " VALUES (?1, 0, 0, 0, 0, '', ?2, '')",
          {num(n), Value(now)});
  }
  return r.done();
}

std::vector<std::string> rebuildBufferTable(platform::db::Connection& db) {
  Recreation r(db);
  // Empties the copied sheets of every login. 手拾い編集科目 is left alone; a login's lines there go at
  // its next copy.
  r.drop("手拾い編集");
  r.create("手拾い編集");
  return r.done();
}

}  // namespace estimator::earthwork::sheets
