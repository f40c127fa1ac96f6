#include "estimator/earthwork/sheets/sheet_key.h"

#include <stdexcept>

namespace estimator::earthwork::sheets {

SheetKey::SheetKey(int n) : n_(n) {
  if (!valid(n)) throw std::out_of_range("hand take-off sheet key " + std::to_string(n) + " is not 1 to 20");
}

namespace {
// A digit 0-9 as its full-width form (U+FF10 + d, three bytes in UTF-8).
std::string fullWidthDigit(int d) {
  std::string s = "\xEF\xBC";
  s += static_cast<char>(0x90 + d);
  return s;
}
}  // namespace

std::string sheetTable(SheetKey key) {
  return "手拾い" + fullWidthDigit(key.value() / 10) + fullWidthDigit(key.value() % 10);
}

std::string accountTable(SheetKey key) { return sheetTable(key) + "科目"; }

}  // namespace estimator::earthwork::sheets
