#pragma once
// The storey table 階基準 as typed rows, and the storey lookups of the calculation and of the
// figure take-off screens.
//
// readStoreys: the one reading of 階基準; every other reader works on its rows.
//
// StoreyCache: storey names and concrete codes of 階基準 by storey index (the position of the
// row in キー order, 1 to 99), loaded by the calculation run before its steps and freed at its
// end. Outside a run it is empty, so every name gives index 0.
//
// KaiDetail: the storey rows as the figure take-off screens show them (names, heights, girder
// and beam marks), re-read whenever such a screen loads or refreshes.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

// --- the rows of 階基準 ---------------------------------------------------------------------

// The sixteen value columns in table order (StoreyRow::values by the same index).
enum class StoreyColumn : std::uint8_t {
  Vertical, Horizontal, Height, Area, ConcreteVertical, ConcreteHorizontal, Foundations, Columns,
  GirderElement, GirderMark, GirderLength, BeamElement, BeamMark, BeamLength, SlabMark, WallLength
};
inline constexpr std::size_t kStoreyColumnCount = 16;
inline constexpr int kStoreySeqWidth = 4;
inline constexpr int kStoreyCategoryWidth = 2;

struct StoreyColumnName {
  const char* column;
  int width;  // the stored width, in characters
};
const std::array<StoreyColumnName, kStoreyColumnCount>& storeyColumns();

struct StoreyRow {
  int key = 0;                                         // キー; 0 for Null
  std::string seq;                                     // SEQ; "" for Null
  std::array<std::string, kStoreyColumnCount> values;  // "" for Null
  std::string category;                                // 区分Ａ５; "" for Null
  std::bitset<kStoreyColumnCount> nulls;               // the values that are Null in the table

  const std::string& text(StoreyColumn c) const { return values[static_cast<std::size_t>(c)]; }
  bool isNull(StoreyColumn c) const { return nulls[static_cast<std::size_t>(c)]; }
  // The value; LookupError naming the row's キー and the column when it is Null.
  const std::string& required(StoreyColumn c) const;

  const std::string& vertical() const { return values[0]; }          // 階垂直
  const std::string& horizontalColumn() const { return values[1]; }  // 階水平
  // The name the horizontal members of the row use: 階水平 unless it is blank (only spaces,
  // empty or Null), else 階垂直.
  std::string horizontalName() const;
};

enum class StoreyOrder {
  Key,          // キー order, every row
  SeqDistinct,  // SEQ then キー, identical rows once (the storey composition's reading)
};

struct StoreyReadOptions {
  StoreyOrder order = StoreyOrder::Key;
  // Each text cut or padded with blanks to its stored width (SEQ to 4); Null gives blanks and
  // stays marked Null. Off: texts as stored.
  bool fitWidths = false;
};

// The rows of 階基準 (a column the table lacks reads as Null). A missing table throws the
// database's error.
std::vector<StoreyRow> readStoreys(platform::db::Connection& conn, const StoreyReadOptions& options = {});

// --- the calculation's cache ---------------------------------------------------------------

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

// The writing part alone: the storey table screen (table form in use) and the element's list
// screen write their grids, for a screen that reads 階基準 its own way.
void saveOpenStoreyGrids(platform::db::Connection& conn, int kind, OpenGrids& grids);

// The reading part alone: 階基準 as the figure screens show it.
KaiDetail readKaiDetail(platform::db::Connection& conn);

}  // namespace estimator::shell::lookups
