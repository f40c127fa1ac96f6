#pragma once
// The queries of the special items the element calculations keep beside 計算: wall slits,
// anchor plates, hairpin bars, rebar stands (sheet and total of each), and the CSV-only grout,
// relay-joint and PC column anchorage rows. The printed ones take the division filter of a
// report printed a division at a time; with 躯体区分合計 1 their rows come once more under 999
// "総合計" (not summed) when more than one division lies in the print range.
//
// Row types (columns in order):
//   壁スリット計算書      every column of 壁スリット, 階垂直, 階水平, 躯体区分名称
//   壁スリット集計表      every column of 壁スリット, 階垂直, 階水平; "階情報" 階コード, 階垂直, 階水平;
//                        "壁厚情報" 垂直水平, 壁厚
//   定着プレート計算-1    連番, 部位コード, 階コード, 垂直水平指示, 記号, プルーフＳＥＱ, 通り名称, 部材コード,
//                        材種コード, 鉄筋径, 個所, 倍数, 合計個数, 鉄筋タイプ, 階垂直, 階水平, 材種名称,
//                        躯体区分コード, 躯体区分名称, PC区分コード (PC totals 9 of divisions with RC and PC)
//   定着プレート集計-1    部位コード, 階コード, 部材コード, 地下地上区分, 鉄筋タイプ, 鉄筋径, ガス圧径小, ガス圧径大,
//                        機械式鉄筋タイプ, 機械式材種コード, 機械式径小, 機械式径大, 溶接径, コンクリート強度, 型枠種別,
//                        材種コード, 溶接コード, ワイヤーコード, 計 (money()), 階垂直, 階水平
//   かんざし筋 / 鉄筋架台  躯体区分コード, 躯体区分名称, 階コード, 階垂直, 部位コード, 記号, (通り名,) (梁巾,) 梁成, 個数
//   グラウト, リレージョイント, ＰＣ柱内定着筋   their columns
#include <optional>
#include <string>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

using DivisionFilter = std::optional<ReportFilter>;

// `toRange`: without a filter, every block (the grand-total copy too) keeps to the divisions
// 躯体区分Ｓ to 躯体区分Ｅ, as a report printed over the print range asks (a reversed range: none).
Query SQL_WallSlit(const std::string& name, const PrintSettings& s, const DivisionFilter& f, bool toRange = false);
Query SQL_WallSlitTotal(const std::string& name, const PrintSettings& s, const DivisionFilter& f);
Query SQL_TeichakuPlate(const std::string& name, const PrintSettings& s, const DivisionFilter& f, bool toRange = false);
Query SQL_TeichakuPlateTotal(const std::string& name, const PrintSettings& s, const DivisionFilter& f);
// The hairpin and rebar-stand builders have one query each, whatever the name.
Query SQL_HairpinCalc(const PrintSettings& s, const DivisionFilter& f, bool toRange = false);
Query SQL_HairpinTotal(const PrintSettings& s, const DivisionFilter& f, bool toRange = false);
Query SQL_TrestleCalc(const PrintSettings& s, const DivisionFilter& f, bool toRange = false);
Query SQL_TrestleTotal(const PrintSettings& s, const DivisionFilter& f, bool toRange = false);
Query SQL_Grout();
Query SQL_Wjoint();
Query SQL_PcHashiraTeichaku();

}  // namespace estimator::output::queries
