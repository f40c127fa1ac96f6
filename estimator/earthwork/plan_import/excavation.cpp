// The excavation rows of skimmings (under footing slabs and elsewhere) and of rubble, and the
// skimming total.
#include <cmath>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::earthwork::plan_import {

using platform::db::asDouble;
using platform::db::asInt;
using platform::db::asText;

namespace {


// Counts characters, not bytes: the continuation bytes of UTF-8 are passed over, so a full-width
// letter counts once. Text of 12 or more characters is returned whole, not cut.
std::string padTo12(std::string s) {
  std::size_t chars = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++chars;
  if (chars < 12) s.append(12 - chars, ' ');
  return s;
}

std::string bracketed(const std::string& t) { return !t.empty() && t[0] == '-' ? "(" + t + ")" : t; }

// Rounds to four decimals, halves away from zero, so that the area's text is made from the
// currency value and not from the raw product of doubles.
double currency4(double v) { return std::llround(v * 10000) / 10000.0; }

SheetRow subtotalRow(const std::string& symbol, int from, int to, int element) {
  SheetRow r;
  r.memo = std::string(18, ' ') + "（計）";
  r.symbol = "=" + symbol;
  r.unit = "m3";
  r.from = std::to_string(from);
  r.to = std::to_string(to);
  r.element = element;
  return r;
}

}  // namespace

// One table serves two passes: with slabs set, the records that carry a slab mark go to the NF
// block; otherwise those without one go to ND. skimmingTotal relies on the ND pass for its written
// flag and first key.
void EarthworkImport::skimmingRows(bool slabs) {
  const auto records = db_.query("SELECT * FROM 土工事すきとりＣＳＶ ORDER BY キー");
  if (records.empty()) return;
  headingRow(slabs ? "  礎版" : "すきとり");
  const Written flag = slabs ? Written::NF : Written::ND;
  const bool byDepth = slabs && options_.byDepth == 1;
  int first = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto rec = records[i];
    const std::string slabMark = shell::trimSpaces(rec.text("礎版記号"));
    if (slabMark.empty() == slabs) continue;
    auto grid3 = [&](const char* c) { return shell::trimSpaces(leadingChars(rec.text(c), 3)); };
    const std::string grid = padTo12(grid3("Ｘ左通り名") + "-" + grid3("Ｘ右通り名") + " " + grid3("Ｙ下通り名") + "-" + grid3("Ｙ上通り名"));
    std::string mark;
    if (slabs)
      mark = "FS" + shell::trimRight(rec.text("礎版記号"));
    else
      mark = shell::trimSpaces(rec.text("記号")).empty() ? "S?" : "S" + rec.text("記号");
    auto num = [&](const char* c) { return asDouble(rec[c]); };
    double x = num("すきとり長さＸ"), y = num("すきとり長さＹ");
    // The floor top's level over ground comes off the summed layers: 0.15 + 0.03 + 0.05 + 0.10
    // with the top at 0.10 digs 0.23. A footing slab adds its own thickness.
    double h = num("床厚") + num("仕上厚") + num("捨コンクリート厚") + num("砂利地業厚") - num("ＧＬ床天端") + num("礎版厚");
    if (options_.rounding != 0) {
      x = shell::Marume(x, 2, 0);
      y = shell::Marume(y, 2, 0);
      h = shell::Marume(h, 2, 0);
    }
    SheetRow r;
    r.memo = "    " + grid + "  " + mark;
    const int shape = static_cast<int>(asInt(rec["根切り形状"]));
    std::vector<std::string> deductions;
    // Shapes 0 and 1 carry the area as one factor: 2.5 by 3.2 goes in as 8 times 1 times the
    // height. Shape 2 is left to the hook when one is set; the texts it returns become the
    // deduction rows below.
    if (shape == 0 || shape == 1)
      r.formula = threeDecimals(currency4(x * y)) + "*" + threeDecimals(1) + "*" + threeDecimals(h);
    else if (shape == 2 && hooks_.skimmingCorner)
      deductions = hooks_.skimmingCorner(*this, rec, threeDecimals(x), threeDecimals(y), threeDecimals(h), r.formula);
    if (byDepth) {
      r.attribute = "H" + threeDecimals(h);
      addDepth(h);
    }
    r.unit = "m3";
    // Copied before r is moved into write, since the deduction rows carry the same attribute.
    const std::string attribute = r.attribute;
    const int key = write(std::move(r));
    setWritten(flag);
    // Key 0 stands for "no row yet". nekiriFirst_ may already hold the first key of an earlier
    // block and is then kept; sukitoriFirst_ opens the range that skimmingTotal sums.
    if (first == 0) {
      first = key;
      if (slabs && nekiriFirst_ == 0) nekiriFirst_ = key;
      if (!slabs) sukitoriFirst_ = key;
    }
    // A deduction has the height of the row it belongs to, whose depth is already entered, so
    // addDepth is not called again.
    for (const std::string& d : deductions) {
      if (d.empty()) continue;
      SheetRow dr;
      dr.formula = "-(" + d + ")*" + threeDecimals(h);
      dr.attribute = attribute;
      dr.unit = "m3";
      write(std::move(dr));
    }
    for (int n = 1; n <= 5; ++n) {
      static const char* const digits[] = {"１", "２", "３", "４", "５"};
      const std::string base = std::string("調整") + digits[n - 1];
      const double ax = num((base + "Ｘ").c_str()), ay = num((base + "Ｙ").c_str()), az = num((base + "Ｚ").c_str());
      // A set is passed over when all three values are zero; a single zero still gives a row.
      if (ax == 0 && ay == 0 && az == 0) continue;
      SheetRow ar;
      ar.formula = threeDecimals(ax) + "*" + bracketed(threeDecimals(ay)) + "*" + bracketed(threeDecimals(az));
      ar.unit = "m3";
      if (byDepth) {
        // The sign belongs to the volume, not to the depth: az = -0.5 is bracketed in the formula
        // but listed under depth 0.5.
        ar.attribute = "H" + threeDecimals(std::fabs(az));
        addDepth(std::fabs(az));
      }
      write(std::move(ar));
    }
  }
  // lastKey() is read before the subtotal itself is written, so the range ends on the last detail
  // row.
  if (written(flag) && options_.byPart == 1)
    write(subtotalRow(slabs ? "NF" : "ND", first, lastKey(), slabs ? 4 : 5));
}

// Belongs directly after the ND rows: without part subtotals the range runs from sukitoriFirst_ to
// the last key, and a row written in between would be summed too. With them, the formula names ND
// instead.
void EarthworkImport::skimmingTotal() {
  if (!written(Written::ND)) return;
  SheetRow r;
  r.memo = std::string(10, ' ') + "(すきとり合計)";
  r.unit = "m3";
  r.account = 20;
  if (options_.byPart == 1) {
    r.formula = "ND";
  } else {
    r.symbol = "=ND";
    r.from = std::to_string(sukitoriFirst_);
    r.to = std::to_string(lastKey());
  }
  write(std::move(r));
  setTotalDone(Total::ND);
}

void EarthworkImport::rubbleExcavation() {
  const auto footings = db_.query("SELECT * FROM 土工事基礎ＣＳＶ WHERE ラップル計算 = 1 ORDER BY キー");
  const auto continuous = db_.query("SELECT * FROM 土工事連続基礎ＣＳＶ WHERE ラップル計算 = 1 ORDER BY キー");
  if (footings.empty() && continuous.empty()) return;
  headingRow("  ラップル");
  int first = 0;
  auto member = [&](const platform::db::Rows::Row& rec, const std::string& grid, double x, double y) {
    const double h = asDouble(rec["ラップル高さ"]);
    SheetRow r;
    r.memo = "    " + padTo12(grid) + "  F" + rec.text("記号");
    r.formula = threeDecimals(x) + "*" + bracketed(threeDecimals(y)) + "*" + bracketed(threeDecimals(h));
    if (options_.byDepth == 1) {
      r.attribute = "R" + threeDecimals(std::fabs(h));
      // Rubble heights share the depth list with digging depths and are told apart by the scale:
      // 0.8 is entered as 8000.
      addDepth(10000 * std::fabs(h));
    }
    r.unit = "m3";
    const int key = write(std::move(r));
    setWritten(Written::NR);
    if (first == 0) first = key;
    if (nekiriFirst_ == 0) nekiriFirst_ = key;
  };
  for (std::size_t i = 0; i < footings.size(); ++i) {
    const auto rec = footings[i];
    auto num = [&](const char* c) { return asDouble(rec[c]); };
    double x = num("Ｘ方向基礎断面寸法"), y = num("Ｙ方向基礎断面寸法");
    const int storey = floorIndex(shell::trimSpaces(rec.text("階")));
    // Shape D takes its width from the list entry's long side; without an entry the record's own
    // size stands.
    if (const auto pos = findFooting(storey, shell::trimRight(rec.text("記号")))) {
      const auto entry = footings_->rows()[*pos];
      if (entry.text("形状コード") == "D") x = asDouble(entry["断面長辺１"]);
    }
    // Projection and spare width lie on both sides: 0.10 and 0.05 widen a 1.5 footing to 1.8.
    const double margin = 2 * (num("ラップル出幅") + num("ラップル余幅"));
    x = shell::Marume(x + margin, 2, 0);
    y = shell::Marume(y + margin, 2, 0);
    // A rubble size given in the record replaces the derived one and already includes the
    // projection, so just the spare width is added: 2.0 with 0.05 becomes 2.1.
    if (num("ラップルＸ") > 0) x = num("ラップルＸ") + 2 * num("ラップル余幅");
    if (num("ラップルＹ") > 0) y = num("ラップルＹ") + 2 * num("ラップル余幅");
    auto grid6 = [&](const char* c) { return shell::trimSpaces(leadingChars(rec.text(c), 6)); };
    member(rec, grid6("Ｘ方向通り名") + " " + grid6("Ｙ方向通り名"), x, y);
  }
  for (std::size_t i = 0; i < continuous.size(); ++i) {
    const auto rec = continuous[i];
    auto num = [&](const char* c) { return asDouble(rec[c]); };
    const double margin = 2 * (num("ラップル出幅") + num("ラップル余幅"));
    auto grid6 = [&](const char* c) { return shell::trimSpaces(shell::Mid_B(rec.text(c), 1, 6)); };
    member(rec, grid6("場所Ｘ") + " " + grid6("場所Ｙ"), shell::Marume(num("連続基礎巾") + margin, 2, 0),
           shell::Marume(num("連続基礎長さ") + margin, 2, 0));
  }
  if (written(Written::NR) && options_.byPart == 1) write(subtotalRow("NR", first, lastKey(), 1));
}

}  // namespace estimator::earthwork::plan_import
