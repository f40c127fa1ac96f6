#pragma once
// The twenty hand take-off sheets of a project: a sheet is known by its key 1 to 20, which also
// names its two tables. Table names are made only from a checked key, never from input.
#include <string>

namespace estimator::earthwork::sheets {

inline constexpr int kSheetCount = 20;

class SheetKey {
 public:
  // Throws std::out_of_range for a key outside 1..20.
  explicit SheetKey(int n);
  int value() const { return n_; }
  static bool valid(int n) { return n >= 1 && n <= kSheetCount; }
  friend bool operator==(SheetKey a, SheetKey b) { return a.n_ == b.n_; }

 private:
  int n_;
};

// "手拾い" + the key in two full-width digits: key 7 → 手拾い０７.
std::string sheetTable(SheetKey key);
// The sheet's account lines: 手拾い０７科目.
std::string accountTable(SheetKey key);

}  // namespace estimator::earthwork::sheets
