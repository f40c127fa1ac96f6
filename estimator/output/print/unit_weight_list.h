#pragma once
// The unit-weight mismatch list (単重アンマッチリスト): the bars the totals pass found without a
// unit weight, page by page in key order, as the texts of each line at their character columns.
// The screen draws them; a page never goes back.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::output::print {

inline constexpr const char* kNoMismatch = "単重アンマッチなし";
inline constexpr const char* kMismatchConflict = "単重アンマッチデータと階基準データとの間に矛盾があります";

// A text at a character column of a line (columns relative to the list's left offset).
struct ListText {
  int column;
  std::string text;
};
using ListLine = std::vector<ListText>;

// Frm_Tanjyu_Print.Bui_Name: the list's own element names; 80 to 99 the exterior names.
std::string mismatchElementName(int code, const std::map<int, std::string>& exteriorNames);
std::string barTypeName(int type);
// 数量 as "#0.00" (half up on its decimal value) right-aligned in 10 positions.
std::string mismatchQuantity(const platform::db::Value& quantity);

class UnitWeightList {
 public:
  // firstLine: the line of the first row (8); lineLimit: the line where a page stops.
  UnitWeightList(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                 int lineLimit)
      : project_(project), names_(names), lineLimit_(lineLimit) {}

  // Whether 単重アンマッチ has a row (the menu says "単重アンマッチなし" otherwise).
  static bool hasRows(platform::db::Connection& project);

  // The next page's lines; sets lastPageReached() when the rows ran out. A storey code beyond
  // the storey table stops the page at that row with conflict() set (the lines before it stay).
  std::vector<ListLine> nextPage();
  bool lastPageReached() const { return lastPage_; }
  bool conflict() const { return conflict_; }
  int pageNumber() const { return page_; }
  int rowsPerPage() const { return lineLimit_ - kFirstLine; }

  static constexpr int kFirstLine = 8;

 private:
  platform::db::Connection& project_;
  const shell::element_names::ElementNames& names_;
  int lineLimit_;
  std::int64_t lastKey_ = 0;
  bool lastPage_ = false;
  bool conflict_ = false;
  int page_ = 0;
};

}  // namespace estimator::output::print
