#pragma once
// What one check run builds and every check of it reads: the settings from the project's
// header tables and standards, the storey lists of the storey table, the mark tables, and the
// storey heights and girder depths the storey-table check leaves for the column and wall
// take-off checks. Rebuilt at every run.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/checks/mark_tables.h"
#include "estimator/checks/validators.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::checks {

struct CheckSettings {
  int concreteMeasured = 0;  // 物件概要２.コンクリート計測: 1 concrete is measured
  int formworkMeasured = 0;  // 型枠計測
  int rebarMeasured = 0;     // 鉄筋計測
  TextSet materials;         // selected 材種コード of 物件概要３鉄筋
  TextSet concretes;         // selected コンクリート強度 of 物件概要３コンクリート
  TextSet formworks;         // selected 型枠種別 of 物件概要３型枠
  TextSet weldings;          // every 溶接コード of 物件概要３溶接
  TextSet wires;             // every ワイヤーコード of 物件概要３ワイヤー
  // 物件概要５: (concrete strength + diameter right-aligned in two characters, 材種コード).
  std::vector<std::pair<std::string, std::string>> materialList;
  TextSet structureDivisions;  // selected 躯体区分コード, right-aligned in two characters
  int columnMainBarType = 0;   // 柱基準.主筋タイプ
  int floorCalculation = 3;    // 計算情報.床計算 (Null: 3)
  TextSet diameters;           // valid bar diameters, two characters each (" 6", "10" ...)
  TextSet verticalOrder;       // the 95 vertical storey names in height order
  TextSet horizontalOrder;     // the 96 horizontal storey names in height order
};

struct StoreyLists {
  TextSet vertical;            // 階垂直 of the rows that have one (at least one entry)
  TextSet horizontal;          // 階水平, else 階垂直, of every row
  TextSet verticalConcrete;    // コンクリート垂直 of every row
  TextSet horizontalConcrete;  // コンクリート水平 of every row
};

struct CheckState {
  CheckSettings settings;
  StoreyLists storeys;
  MarkTables marks;
  // Per storey row (entry n - 1 for the n-th row of 階基準): the storey height, 99999 when it is
  // not a number; the girder depth, 9999 when none is known.
  std::vector<std::int32_t> KaiDaka_Tbl;
  std::vector<std::int16_t> HariSei_Tbl;

  // M_WideUse.Get_ZaisyuCode: the bar material of a concrete strength and a two-character
  // diameter field, "0" when 物件概要５ has none.
  std::string Get_ZaisyuCode(std::string_view concrete, std::string_view diameter) const;
  // M_WideUse.Get_KaiConcrete: the concrete strength of a storey name, kind "V" or "H"; "0"
  // when none.
  std::string Get_KaiConcrete(std::string_view storey, std::string_view kind) const;
};

// The fixed value sets of the settings.
TextSet barDiameters(bool internationalRebar);
TextSet verticalStoreyOrder();
TextSet horizontalStoreyOrder();

// The project's 部位名称 in code order, as the list checks compare summary elements against it
// (a Null code, order or indicator reads as 0).
shell::element_names::ElementNames projectElementNames(platform::db::Connection& db);

}  // namespace estimator::checks
