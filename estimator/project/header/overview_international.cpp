/*
 * Reads the country list and a project's current setting, finds another user registered on the
 * project, and replaces five project tables with rows from the international masters. The switch
 * runs in two phases: it first collects the rows of every master in memory, then opens one
 * transaction that sets the flag and refills the tables. The list of copies drives both phases, so
 * its order ties each collected row set to its target.
 */
#include "estimator/project/header/overview_international.h"

#include <stdexcept>

#include "estimator/shell/field_text.h"

namespace estimator::project::header {

namespace {

using platform::db::Value;
using platform::db::val;

// One table to replace. The same column text builds the SELECT and the INSERT, so the values line
// up by position and both tables must use these column names.
struct Copy {
  const char* target;
  const char* columns;  // the three columns, in both tables
  const char* source;
  bool perCountry;
  platform::db::Connection* InternationalMasters::*master;
};
constexpr Copy kCopies[] = {
    {"物件単重", "材種コード, 径, 重量", "国際単重", true, &InternationalMasters::unitWeight},
    {"物件フック１８０", "材種コード, 径, フック長さ", "国際１８０", true, &InternationalMasters::hook},
    {"物件ロス率", "材種コード, 径, ロス率", "国際ロス率", false, &InternationalMasters::lossRate},
    {"部位径別継手設定", "部位コード, 径, 継手タイプ", "国際部位径別継手設定", true, &InternationalMasters::partStandard},
    {"物件概要５", "コンクリート強度, 径, 材種コード", "国際物件概要５", false, &InternationalMasters::standardValues},
};

}  // namespace

std::vector<Country> readCountries(platform::db::Connection& names) {
  std::vector<Country> out;
  for (const auto r : names.query("SELECT 国コード, 国名称 FROM 国名称 ORDER BY 国コード"))
    out.push_back({int(platform::db::asInt(r[0])), platform::db::asText(r[1])});
  return out;
}

// Without a header row the defaults stand. A stored code missing from `countries` leaves `country`
// empty even when the international flag is set.
InternationalSetting readInternationalSetting(platform::db::Connection& project, const std::vector<Country>& countries) {
  InternationalSetting s;
  const auto rows = project.query("SELECT 国際鉄筋フラグ, 国コード FROM 物件概要１ LIMIT 1");
  if (rows.empty()) return s;
  s.international = platform::db::asInt(rows[0][0]) == 1;
  if (!platform::db::isNull(rows[0][1])) {
    const int code = int(platform::db::asInt(rows[0][1]));
    for (const Country& c : countries)
      if (c.code == code) s.country = code;
  }
  return s;
}

std::string otherUserOnProject(platform::db::Connection& basicInfo, const std::string& projectDbName,
                               const std::string& loginUser) {
  const auto rows = basicInfo.query("SELECT ユーザー名 FROM 排他共通 WHERE 物件ファイル名 = ?1 AND ユーザー名 <> ?2 ORDER BY rowid",
                                    {val(projectDbName), val(loginUser)});
  return rows.empty() ? std::string() : shell::trimSpaces(platform::db::asText(rows[0][0]));
}

std::string otherUserOnProjectText(const std::string& user, const std::string& projectFileName) {
  return "ユーザー名： ｢" + user + "｣ が ｢物件データ： ｢" + projectFileName + "｣ データを編集中です。";
}

void switchToInternational(platform::db::Connection& project, const InternationalMasters& masters, const Country& country) {
  // Every master is read before anything is written, so a missing country refuses cleanly.
  std::vector<platform::db::Rows> sources;
  for (const Copy& c : kCopies) {
    platform::db::Connection* master = masters.*c.master;
    if (!master) throw std::runtime_error(std::string("「") + c.source + "」を読めません。");
    std::string sql = std::string("SELECT ") + c.columns + " FROM " + c.source;
    sources.push_back(c.perCountry ? master->query(sql + " WHERE 国コード = ?1 ORDER BY " + c.columns, {val(country.code)})
                                   : master->query(sql + " ORDER BY " + c.columns));
    // This applies to the masters without countries too: an empty source would otherwise wipe the
    // target table and put nothing in its place.
    if (sources.back().empty())
      throw std::runtime_error("国「" + country.name + "」の「" + c.source + "」がマスターにありません。");
  }
  auto tx = project.begin(platform::db::TxMode::Immediate);
  project.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = 1, 国コード = ?1", {val(country.code)});
  // sources[i] was filled from kCopies[i], so both loops must walk the list in the same order.
  for (std::size_t i = 0; i < std::size(kCopies); ++i) {
    const Copy& c = kCopies[i];
    // The whole target goes, so no row of the standard sizes or of an earlier country survives
    // beside the new ones.
    project.exec(std::string("DELETE FROM ") + c.target);
    auto insert = project.prepare(std::string("INSERT INTO ") + c.target + " (" + c.columns + ") VALUES (?, ?, ?)");
    for (const auto r : sources[i]) {
      insert.bindAll({r[0], r[1], r[2]});
      insert.execute();
      insert.reset();
    }
  }
  tx.commit();
}

}  // namespace estimator::project::header
