/*
 * Reads another project's sheet register, lists the projects that can be docked, and copies chosen
 * sheets into free slots of the open project. The keys returned by readOtherSheets come back to
 * dockSheets as SheetCopy entries. A slot is a register row that exists already, so docking
 * updates that row and refills the slot's two tables. Failures reach the caller as a message or a
 * shorter list.
 */
#include "estimator/earthwork/docking/sheet_docking.h"

#include <algorithm>
#include <system_error>

#include "estimator/earthwork/sheets/sheet_key.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/project/imports/docking/project_docking.h"
#include "platform/db/transaction_scope.h"
#include "platform/text/width.h"

namespace estimator::earthwork::docking {

namespace db = platform::db;
namespace fs = std::filesystem;
using earthwork::sheets::SheetKey;

OtherSheets readOtherSheets(db::Connection& other) {
  OtherSheets out;
  try {
    if (!other.tableExists("手拾い一覧")) {
      out.message = kNoSheetListText;
      return out;
    }
    for (const auto& e : earthwork::sheets::usedSheets(other)) {
      if (e.order == 0) continue;
      // Keeps the date and drops the time: "2024-03-05 10:20:30" becomes "2024/03/05". A shorter
      // or empty text is kept whole.
      std::string day = e.updated.substr(0, std::min<std::size_t>(10, e.updated.size()));
      std::replace(day.begin(), day.end(), '-', '/');
      out.sheets.push_back({e.name, day, e.holder, e.key, e.order});
    }
  } catch (const std::exception&) {
    // The list keeps what was read.
  }
  return out;
}

std::vector<std::string> sheetDockingProjects(const fs::path& dataFolder, const std::string& dataDir,
                                              const std::vector<project::RegisterRow>& registerRows, const std::string& openDb) {
  std::vector<std::string> out;
  const std::string own = platform::text::collationKey(openDb);
  auto add = [&](const std::string& dbName) {
    // Four characters are cut from the front, so "Q80_Site" is offered as "Site". A name of four
    // or fewer would leave nothing to show and is skipped.
    if (platform::text::collationKey(dbName) == own || dbName.size() <= 4) return;
    out.push_back(dbName.substr(4));
  };
  if (!dataFolder.empty()) {
    std::error_code ec;
    // The error_code forms do not throw: a folder that cannot be opened gives an empty list.
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec) || platform::text::asciiUpper(it->path().extension().string()) != ".MDF") continue;
      add(it->path().stem().string());
    }
  } else {
    for (const project::RegisterRow& r : registerRows)
      if (project::sameFolder(r.folder, dataDir)) add("Q80_" + r.name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

SheetDockOutcome dockSheets(db::Connection& open, db::Connection& other, const std::vector<SheetCopy>& sheets,
                            const std::string& now) {
  SheetDockOutcome out;
  // ok stays false and message stays empty here.
  if (sheets.empty()) return out;
  try {
    db::TransactionScope tx(open, db::TxMode::Immediate);
    std::vector<int> free;
    // Ordered by key, so sheets fill the lowest free slots first.
    for (const auto& r : open.query("SELECT キー FROM 手拾い一覧 WHERE 使用 <> 1 ORDER BY キー")) {
      const int k = static_cast<int>(db::asInt(r[0]));
      // The key goes into table names, so one that SheetKey refuses is never used as a slot.
      if (SheetKey::valid(k)) free.push_back(k);
    }
    if (free.size() < sheets.size()) {
      out.message = kTooManySheetsText;
      return out;
    }
    // New sheets follow the last used one: with a highest order of 7 they get 8, 9 and so on. With
    // no used sheet the maximum is Null, read as 0, and numbering starts at 1.
    int order = static_cast<int>(db::asInt(open.query("SELECT MAX(出力順) FROM 手拾い一覧 WHERE 使用 = 1")[0][0], 0)) + 1;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      const SheetKey slot(free[i]);
      const SheetKey from(sheets[i].otherKey);
      // SheetCopy carries only key and name, so the print title is fetched here. A missing
      // register row gives an empty title.
      const auto title = other.query("SELECT 拾い印刷タイトル FROM 手拾い一覧 WHERE キー = ?1", {db::val(from.value())});
      const std::string printTitle = title.empty() ? std::string() : db::asText(title[0][0]);
      for (auto table : {&earthwork::sheets::sheetTable, &earthwork::sheets::accountTable}) {
        // A free slot's tables are empty; what a damaged one holds goes first.
        open.exec("DELETE FROM " + table(slot));
        project::imports::docking::copyRowsByName(open, table(slot), other.query("SELECT * FROM " + table(from) + " ORDER BY rowid"));
      }
      open.exec("UPDATE 手拾い一覧 SET 使用 = 1, 出力順 = ?1, 名称 = ?2, 拾い印刷タイトル = ?3, 更新日 = ?4 WHERE キー = ?5",
                {db::val(order), db::val(sheets[i].name), db::val(printTitle), db::val(now), db::val(slot.value())});
      ++order;
      out.takenSlots.push_back(slot.value());
    }
    tx.commit();
  } catch (const std::exception& e) {
    // Nothing was committed, so no slot may be reported as taken.
    out.takenSlots.clear();
    out.message = e.what();
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace estimator::earthwork::docking
