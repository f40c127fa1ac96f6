#pragma once
// The side tables the element steps write beside 計算 (高所, グラウト, 派生, 定着プレート計算,
// 小口型枠, 止め型枠), each shaped like ResultWriter: a row of the table's columns, Null where a step names
// none; one prepared statement per writer; 連番 taken once when the writer is made and counted on.
//
//   result::HighPlaceWriter highPlace(project);
//   result::HighPlaceWriter::Row r;
//   r[result::kHighPlace.col("数量")] = quantity;
//   highPlace.write(r);   // 連番 given here
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "estimator/calc/result/result_row.h"
#include "platform/db/connection.h"

namespace estimator::calc::result {

template <std::size_t N>
struct SideTable {
  std::string_view name;
  std::array<std::string_view, N> columns;  // 連番 first where the table is numbered
  bool numbered;
  std::string_view numberColumn = "連番";  // the numbering column (壁スリット: ＮＯ)

  consteval std::size_t col(std::string_view column) const {
    for (std::size_t i = 0; i < N; ++i)
      if (columns[i] == column) return i;
    throw "not a column of the side table";
  }
  // The column's position, N when the table has none of that name.
  constexpr std::size_t find(std::string_view column) const {
    for (std::size_t i = 0; i < N; ++i)
      if (columns[i] == column) return i;
    return N;
  }
};

inline constexpr SideTable<9> kHighPlace{
    "高所", {"連番", "部位コード", "階コード", "記号", "通り名", "数量", "躯体区分コード", "型枠フラグ", "計算式"}, true};
inline constexpr SideTable<13> kGrout{"グラウト",
                                      {"連番", "躯体区分コード", "部位コード", "階コード", "記号", "通り名", "Ｘ寸法", "Ｙ寸法", "面積",
                                       "グラウト厚", "個所", "数量", "ＩＤコード"},
                                      true};
inline constexpr SideTable<6> kDerived{"派生", {"躯体区分コード", "PC区分コード", "派生コード", "階コード", "記号", "断面積"}, false};
inline constexpr SideTable<17> kAnchorPlate{"定着プレート計算",
                                            {"連番", "部位コード", "階コード", "垂直水平指示", "記号", "プルーフＳＥＱ", "通り名称",
                                             "部材コード", "鉄筋タイプ", "材種コード", "鉄筋径", "個所", "倍数", "合計個数",
                                             "躯体区分コード", "PC区分コード", "PC区分コードサブ"},
                                            true};
inline constexpr SideTable<15> kEndFormwork{"小口型枠",
                                            {"連番", "集計先部位コード", "階コード", "接続部位コード", "型枠種別", "通り名称",
                                             "プルーフＳＥＱ", "超面積", "個所", "倍数", "合計面積", "記号", "躯体区分コード",
                                             "PC区分コード", "PC区分コードサブ"},
                                            true};

inline constexpr SideTable<13> kStopFormwork{"止め型枠",
                                            {"連番", "躯体区分コード", "部位コード", "階コード", "記号", "通り名", "Ｘ寸法", "Ｙ寸法",
                                             "周長", "小口長さ", "個所", "床厚", "ＩＤコード"},
                                            true};
// The wall slits (the wall step's and the misc take-off's) and the exterior-works twins, same
// columns each, numbered by ＮＯ after the highest already there.
inline constexpr SideTable<15> kWallSlit{"壁スリット",
                                         {"ＮＯ", "部位コード", "階コード", "記号", "通り名", "垂直水平", "長さ", "個所", "壁厚",
                                          "記号印刷", "スリット厚", "ＩＤコード", "躯体区分コード", "PC区分コード", "PC区分コードサブ"},
                                         true,
                                         "ＮＯ"};
inline constexpr SideTable<15> kExteriorWallSlit{"外構壁スリット", kWallSlit.columns, true, "ＮＯ"};
inline constexpr SideTable<17> kExteriorAnchorPlate{"外構定着プレート計算", kAnchorPlate.columns, true};

// The wall's relay joints: one row per vertical or horizontal main-bar row.
inline constexpr SideTable<30> kRelayJoint{"リレージョイント",
                                           {"連番", "グループ連番", "躯体区分コード", "部位コード", "階コード", "記号", "通り名",
                                            "ＩＤコード", "縦主筋径", "縦主筋本数", "横主筋径", "横主筋本数", "壁巾", "壁高",
                                            "接続部位上", "接続部位下", "接続部位左", "接続部位右", "リレージョイント上",
                                            "リレージョイント左", "リレージョイント右", "建具記号", "建具寸法Ｗ", "建具寸法Ｈ",
                                            "建具寸法Ａ", "建具寸法Ｂ", "建具接続部位上", "建具接続部位下", "建具接続部位左",
                                            "建具接続部位右"},
                                           true};


template <const auto& Table>
class SideRow {
 public:
  static constexpr std::size_t kSize = Table.columns.size();
  Value& operator[](std::size_t column) { return values_[column]; }
  const Value& operator[](std::size_t column) const { return values_[column]; }

 private:
  std::array<Value, kSize> values_;  // Null
};

template <const auto& Table>
class SideWriter {
 public:
  using Row = SideRow<Table>;
  explicit SideWriter(platform::db::Connection& project)
      : insert_(project.prepare(statement())), next_(Table.numbered ? nextSequence(project, Table.name, Table.numberColumn) : 0) {
    insert_.labelRows([](const std::vector<Value>& row) {
      constexpr std::size_t mark = Table.find("記号"), storey = Table.find("階コード");
      if (row.size() != Row::kSize || mark == Row::kSize || storey == Row::kSize) return std::string(Table.name);
      return rowLabel(Table.name, row[mark], row[storey]);
    });
  }

  // The 連番 the next row will get (0 for a table without one).
  std::int64_t next() const { return next_; }
  // Gives the row the next 連番 (numbered tables), inserts it and counts on. A failing insert
  // throws and leaves the counter where it was.
  void write(Row& row) {
    if constexpr (Table.numbered) row[0] = next_;
    insert_.executeWith(&row[0], Row::kSize);
    if constexpr (Table.numbered) ++next_;
  }

 private:
  static std::string statement() {
    std::string cols, params;
    for (std::size_t i = 0; i < Row::kSize; ++i) {
      cols += (i ? ", " : "") + std::string(Table.columns[i]);
      params += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    return "INSERT INTO " + std::string(Table.name) + " (" + cols + ") VALUES (" + params + ")";
  }

  platform::db::Statement insert_;
  std::int64_t next_;
};

using HighPlaceWriter = SideWriter<kHighPlace>;
using GroutWriter = SideWriter<kGrout>;
using DerivedWriter = SideWriter<kDerived>;
using AnchorPlateWriter = SideWriter<kAnchorPlate>;
using EndFormworkWriter = SideWriter<kEndFormwork>;
using StopFormworkWriter = SideWriter<kStopFormwork>;
using RelayJointWriter = SideWriter<kRelayJoint>;
using WallSlitWriter = SideWriter<kWallSlit>;
using ExteriorWallSlitWriter = SideWriter<kExteriorWallSlit>;
using ExteriorAnchorPlateWriter = SideWriter<kExteriorAnchorPlate>;

}  // namespace estimator::calc::result
