#pragma once
// The switch of a project to the international bar sizes of one country: 物件概要１ gets
// 国際鉄筋フラグ 1 and the country, and the unit weights, hook lengths, loss rates, joint settings
// by element and diameter and the bar-material matrix are replaced by the international masters'
// rows (per country where the master has countries). One way: an international project can only
// be given its country's tables again, or another country's.
//
// Everything is written in one transaction with bound values; a country whose per-country
// masters have no rows is refused by name and nothing is written.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::header {

struct Country {
  int code = 0;
  std::string name;
};
// 国名称 of the name master in code order.
std::vector<Country> readCountries(platform::db::Connection& nameMaster);

struct InternationalSetting {
  bool international = false;   // 国際鉄筋フラグ 1
  std::optional<int> country;   // 国コード of a country the name master knows
};
InternationalSetting readInternationalSetting(platform::db::Connection& project, const std::vector<Country>& countries);

// HaitaChk: the first user other than loginUser registered in 排他共通 on the project, named there
// as every opener records it: its database name ("Q80_" + the file name); "" when there is none.
std::string otherUserOnProject(platform::db::Connection& basicInfo, const std::string& projectDbName,
                               const std::string& loginUser);
// "ユーザー名： ｢user｣ が ｢物件データ： ｢file｣ データを編集中です。"
std::string otherUserOnProjectText(const std::string& user, const std::string& projectFileName);

// The masters the switch copies from.
struct InternationalMasters {
  platform::db::Connection* unitWeight = nullptr;      // 国際単重 (ＲＣ単重マスター)
  platform::db::Connection* hook = nullptr;            // 国際１８０ (ＲＣフックマスター)
  platform::db::Connection* lossRate = nullptr;        // 国際ロス率 (ＲＣロス率マスター)
  platform::db::Connection* partStandard = nullptr;    // 国際部位径別継手設定 (ＲＣ部位別基準マスター)
  platform::db::Connection* standardValues = nullptr;  // 国際物件概要５ (ＲＣ基準値マスター)
};

// Kokusai_Update. Throws std::runtime_error (nothing written) when a per-country master has no
// row for the country, naming the country and the master table, or when a write fails.
void switchToInternational(platform::db::Connection& project, const InternationalMasters& masters, const Country& country);

}  // namespace estimator::project::header
