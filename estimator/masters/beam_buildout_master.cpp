/*
 * Keeps the beam build-out standard in one row of 梁フカシ基準. The column list drives the save: its
 * order gives the placeholder numbers, and each column's name serves both to fetch the value from
 * the setting and to address the table. Reading goes through the take-off's own loader with the
 * master's key.
 */
#include "estimator/masters/beam_buildout_master.h"

namespace estimator::masters {

namespace db = platform::db;
using takeoff::buildout::HukashiSetting;
using takeoff::buildout::SettingColumn;
using K = takeoff::buildout::SettingKind;

const std::vector<SettingColumn>& masterBuildOutColumns() {
  // A name here must match both the table's column and the name the setting answers to. The list
  // is built once, on the first call, so the returned reference stays valid.
  static const std::vector<SettingColumn> v = {
      {"主筋名称", K::Text, 0, ""},         {"主筋径タイプ", K::Option, 0, ""},     {"主筋固定径", K::Aligned, 2, ""},
      {"主筋定着", K::Aligned, 3, ""},      {"主筋継手フラグ", K::Option, 0, ""},   {"主筋継手径", K::Fixed, 0, "19"},
      {"主筋真数タイプ", K::Option, 0, ""}, {"主筋真数固定本数", K::Aligned, 2, ""}, {"主筋真数梁巾", K::Aligned, 4, ""},
      {"主筋真数小本数", K::Aligned, 2, ""}, {"主筋真数大本数", K::Aligned, 2, ""},  {"主筋真数ピッチ", K::Aligned, 3, ""},
      {"ＳＴ名称", K::Text, 0, ""},         {"ＳＴ径タイプ", K::Option, 0, ""},     {"ＳＴ固定径", K::Aligned, 2, ""},
      {"ＳＴ長さタイプ", K::Option, 0, ""}, {"ＳＴ定着", K::Aligned, 3, ""},        {"ＳＴ継手フラグ", K::Option, 0, ""},
      {"ＳＴ継手径", K::Fixed, 0, "19"},    {"ＳＴ真数タイプ", K::Option, 0, ""},   {"ＳＴ真数ピッチ", K::Aligned, 3, ""},
      {"腹筋名称", K::Text, 0, ""},         {"腹筋径タイプ", K::Option, 0, ""},     {"腹筋固定径", K::Aligned, 2, ""},
      {"腹筋定着", K::Aligned, 3, ""},      {"腹筋継手", K::Aligned, 3, ""},        {"腹筋継手フラグ", K::Option, 0, ""},
      {"腹筋継手径", K::Fixed, 0, ""},      {"腹筋真数タイプ", K::Option, 0, ""},   {"腹筋真数固定本数", K::Aligned, 2, ""},
      {"腹筋真数ピッチ", K::Aligned, 3, ""}, {"最小フカシ厚", K::Aligned, 4, ""},
  };
  return v;
}

std::optional<HukashiSetting> readMasterBuildOut(db::Connection& standards) {
  return takeoff::buildout::Load_Settei(standards, kMasterBuildOutKey);
}

void saveMasterBuildOut(db::Connection& standards, const HukashiSetting& setting) {
  std::string sets, names, marks;
  std::vector<db::Value> args;
  for (const SettingColumn& c : masterBuildOutColumns()) {
    // Numbered from the arguments collected so far, so mark and value stay paired: the first
    // column is ?1, the last of the 32 is ?32, and the key becomes ?33.
    const std::string mark = "?" + std::to_string(args.size() + 1);
    const std::string name = std::string("\"") + c.name + "\"";
    sets += (sets.empty() ? "" : ", ") + name + " = " + mark;
    names += ", " + name;
    marks += ", " + mark;
    args.push_back(takeoff::buildout::storedSettingValue(c, setting.value(c.name)));
  }
  const std::string key = "?" + std::to_string(args.size() + 1);
  args.emplace_back(std::int64_t(kMasterBuildOutKey));
  auto tx = standards.begin(db::TxMode::Immediate);
  standards.exec("UPDATE 梁フカシ基準 SET " + sets + " WHERE キー = " + key, args);
  // The UPDATE counts the rows it matched, even when their values do not change, so 0 means that
  // the key's row is missing. The numbered placeholders let the INSERT reuse the same arguments,
  // and substr(2) drops the leading comma and blank.
  if (standards.changes() == 0) standards.exec("INSERT INTO 梁フカシ基準 (" + names.substr(2) + ", キー) VALUES (" + marks.substr(2) + ", " + key + ")", args);
  tx.commit();
}

}  // namespace estimator::masters
