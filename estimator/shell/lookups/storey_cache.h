#pragma once
// The storey lookups of the calculation and of the figure take-off screens.
//
// StoreyCache: storey names and concrete codes of 階基準 by storey index (the position of the
// row in キー order, 1 to 99), loaded by the calculation run before its steps and freed at its
// end. Outside a run it is empty, so every name gives index 0.
//
// KaiDetail: the storey rows as the figure take-off screens show them (names, heights, girder
// and beam marks), re-read whenever such a screen loads or refreshes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

class StoreyCache {
 public:
  static constexpr int kMaxStoreys = 99;

  // Reads 階基準 in キー order: entry i from the i-th row (階垂直, 階水平 as two characters,
  // コンクリート垂直, コンクリート水平 as one, cut or padded with spaces). An empty table gives
  // a count of 0. Throws LookupError for a 100th row or a Null name or code (naming the row),
  // leaving the cache empty.
  void KaiKijun_Load(platform::db::Connection& conn);
  // Clears the entries; the count keeps its value, so lookups still scan and match nothing.
  void KaiKijun_Free();

  // The first storey index whose trimmed vertical or horizontal name equals the trimmed name;
  // 0 for a blank name or when none matches.
  int Kai_No(std::string_view name) const;
  // The vertical (kind 0) or horizontal (kind 1) concrete code of storey i; "" for any other
  // kind. Throws std::out_of_range for an index outside 1 to 99.
  std::string Kai_ConCode(int i, int kind) const;

  int count() const { return count_; }

 private:
  struct Entry {
    std::string vertical, horizontal, concreteVertical, concreteHorizontal;
  };
  std::array<Entry, kMaxStoreys + 1> entries_{};  // [0] unused: storeys count from 1
  int count_ = 0;
};

// One entry per row of 階基準 in キー order, indexed from 0.
struct KaiDetail {
  std::vector<std::string> vertical;    // 階垂直
  std::vector<std::string> horizontal;  // 階水平, or 階垂直 when 階水平 is blank
  std::vector<std::string> height;      // 階高
  std::vector<std::string> girderElement, girderMark, beamElement, beamMark, slabMark;
  int lastIndex = 0;  // rows - 1; 0 with one empty entry when 階基準 is empty
};

// The open screens whose grids may hold rows not yet written to the project; the main frame's
// form registry answers for the figure take-off screens.
class OpenGrids {
 public:
  virtual ~OpenGrids() = default;
  // When a form of that name is loaded, it writes its grid to its table (Data_Output).
  virtual void saveIfLoaded(std::string_view formName) = 0;
};

// What a figure take-off screen calls when it loads or refreshes (kind: 0 column, 1 beam,
// 2 wall, 3 stairs, 4 foundation; other values save no list): the storey table screen, when
// the table form is the one in use, and the element's list screen first write their grids, then
// the storey rows are read. Throws LookupError for a Null in any of the eight columns.
KaiDetail Kai_ReLoad(platform::db::Connection& conn, int kind, OpenGrids& grids);

// The reading part alone: 階基準 as the figure screens show it.
KaiDetail readKaiDetail(platform::db::Connection& conn);

}  // namespace estimator::shell::lookups
