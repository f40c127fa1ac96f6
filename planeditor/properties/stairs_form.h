#pragma once
// The stairs screen's form: the four step-slab rows and the four landing rows as the grids show
// them (connections and dimensions), OK's row checks, 集計階 and 躯体区分; alone and for an area.
#include <array>
#include <optional>
#include <string>

#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

inline constexpr std::array<const char*, 3> kStairsConnects = {" :二辺固定", "1:一辺固定", "2:接続なし"};
inline constexpr const char* kNoStairsConnect = "[接続指示]が1つも設定されていません。設定してください";
inline constexpr int kStairsRows = 4;

class StairsForm : public PropertyForm {
 public:
  explicit StairsForm(FormContext& c);

  // The cells as shown: a connection column's choice (-1 none) or a dimension column's text.
  // Step columns: 0 接続指示, 1 水平長さ, 2 高さ, 3 巾, 4 個所; landing columns: 0 短辺接続,
  // 1 短辺長さ, 2 長辺接続, 3 長辺長さ, 4 止型枠長さ, 5 個所.
  static bool isConnectColumn(bool landing, int col) { return col == 0 || (landing && col == 2); }
  int choice(bool landing, int row, int col) const;
  std::string text(bool landing, int row, int col) const;
  // A connection chosen (a position of kStairsConnects).
  void choose(bool landing, int row, int col, int position);
  // A dimension cell edited: kept when a number, else emptied; the text the cell then shows.
  std::string edit(bool landing, int row, int col, const std::string& typed);
  // OK's checks in single mode: the rows in turn, the take-off entry, a connection at all.
  std::optional<FormRefusal> confirmChecks();

  model::member::SpStairsInf& stairs() { return working.StairsEdit; }

 protected:
  bool setUp() override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;

 private:
  void showRows();
  // Per grid, row and column what the cell shows: a choice (connection columns) or a text.
  std::array<std::array<std::array<std::string, 6>, kStairsRows>, 2> cells_;
  std::array<std::array<std::array<int, 6>, kStairsRows>, 2> choices_{};
};

}  // namespace planeditor::properties
