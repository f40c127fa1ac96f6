/*
 * Holds the table of the 25 input screens and moves their figure-form flags between the database
 * and an array. Screen number, キー and array position are tied together: キー k lives at index k - 1
 * in both the flags and the box table. The fixed boxes are forced off on reading and again on
 * writing.
 */
#include "estimator/project/manager/screen_choice_master.h"
#include "platform/db/transaction_scope.h"

#include <optional>

namespace estimator::project::manager {

// The entries must stay in number order without gaps, because the other functions find a box by
// position and not by its number field.
const std::array<ScreenChoiceBox, kScreenChoiceCount>& screenChoiceBoxes() {
  static const std::array<ScreenChoiceBox, kScreenChoiceCount> boxes = {{
      {1, "基礎拾い", false},       {2, "柱拾い", false},          {3, "梁拾い", false},
      {4, "床1本拾い", false},      {5, "礎版資料リスト", true},   {6, "ｽﾗﾌﾞ資料拾い", true},
      {7, "壁拾い", false},         {8, "壁式拾い", true},         {9, "階段拾い", false},
      {10, "雑資料拾い", true},     {11, "雑拾い", true},          {12, "階基準", false},
      {13, "基礎リスト", false},    {14, "柱リスト", false},       {15, "梁リスト", false},
      {16, "床（一般）リスト", false}, {17, "床(汎用)リスト", true}, {18, "礎版ハンチリスト", false},
      {19, "壁リスト", false},      {20, "地下壁リスト", false},   {21, "建具開口リスト", true},
      {22, "階段リスト", false},    {23, "雑資料リスト", true},    {24, "ﾊﾟﾗﾍﾟｯﾄﾘｽﾄ", false},
      {25, "ﾊﾟﾗﾍﾟｯﾄ拾い", false},
  }};
  return boxes;
}

ScreenChoiceFlags readScreenChoiceMaster(platform::db::Connection& basicInfo) {
  // Starts with every flag off, so a missing row or a Null needs no handling of its own.
  ScreenChoiceFlags flags{};
  const platform::db::Rows rows =
      basicInfo.query("SELECT キー, フラグ FROM 拾い入力画面選択2 WHERE キー BETWEEN 1 AND ?1 ORDER BY キー",
                      {std::int64_t{kScreenChoiceCount}});
  for (const platform::db::Rows::Row r : rows) {
    const int key = int(r.integer("キー"));
    const platform::db::Value& flag = r["フラグ"];
    if (key < 1 || key > kScreenChoiceCount || platform::db::isNull(flag)) continue;
    flags[std::size_t(key - 1)] = platform::db::asInt(flag) == 1 && !screenChoiceBoxes()[std::size_t(key - 1)].fixed;
  }
  return flags;
}

void writeScreenChoiceMaster(platform::db::Connection& basicInfo, const ScreenChoiceFlags& flags) {
  platform::db::TransactionScope tx(basicInfo, platform::db::TxMode::Immediate);
  platform::db::Statement update = basicInfo.prepare("UPDATE 拾い入力画面選択2 SET フラグ = ?1 WHERE キー = ?2");
  // The placeholders are numbered so that ?1 is the flag and ?2 the key in both statements, which
  // lets them share one argument order.
  platform::db::Statement insert = basicInfo.prepare("INSERT INTO 拾い入力画面選択2 (キー, フラグ) VALUES (?2, ?1)");
  for (int i = 0; i < kScreenChoiceCount; ++i) {
    const std::int64_t flag = flags[std::size_t(i)] && !screenChoiceBoxes()[std::size_t(i)].fixed ? 1 : 0;
    update.bindAll({flag, std::int64_t{i + 1}});
    update.execute();
    // No row was touched, so the master lacks this key and the row is added.
    if (basicInfo.changes() == 0) {
      insert.bindAll({flag, std::int64_t{i + 1}});
      insert.execute();
    }
  }
  // Reached after the last flag has been written; an error in any statement leaves the function
  // before the commit.
  tx.commit();
}

}  // namespace estimator::project::manager
