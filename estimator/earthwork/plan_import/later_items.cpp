// The underfloor rows, the blinding formwork and the below-GL concrete frame.
#include <cmath>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::earthwork::plan_import {

using platform::db::asDouble;
using platform::db::asText;

namespace {

// The flags are read as they stand at the call, so the rows that set them must be written first.
// With A and C written and B not, the result is "A+C"; with none written it is empty.
std::string joinWritten(const EarthworkImport& run, std::initializer_list<std::pair<Written, const char*>> symbols) {
  std::string f;
  for (const auto& [w, name] : symbols)
    if (run.written(w)) f += (f.empty() ? "" : "+") + std::string(name);
  return f;
}

// The cut comes before the trim, so the result can be shorter than n even when the text is longer.
std::string firstChars(const std::string& s, std::size_t n) { return shell::trimSpaces(leadingChars(s, n)); }

// Characters are counted by skipping UTF-8 continuation bytes, so a full-width letter counts once
// though it takes three bytes. A five-character text gets seven spaces; one of 12 characters or
// more comes back whole.
std::string padded12(std::string s) {
  std::size_t chars = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++chars;
  if (chars < 12) s.append(12 - chars, ' ');
  return s;
}

double r2(double v) { return shell::Marume(v, 2, 0); }
// Keeps four decimals: 1.23456 becomes 1.2346.
double c4(double v) { return std::llround(v * 10000) / 10000.0; }

}  // namespace

void EarthworkImport::underfloorRows() {
  struct Block {
    const char* heading;
    const char* memo;
  };
  for (const Block& b : {Block{"床下防湿", "    ﾎﾟﾘｴﾁﾚﾝﾌｨﾙﾑ 厚0.15"}, Block{"床下断熱", "    ｽﾀｲﾛﾌｫｰﾑ 厚30"}}) {
    blankRow();
    headingRow(b.heading);
    SheetRow r;
    r.memo = b.memo;
    // The row refers to E just when the flag is set; otherwise its formula stays empty. The steps
    // that set A to E therefore have to come before this method.
    r.formula = written(Written::E) ? "E" : "";
    r.unit = "㎡";
    r.element = 5;
    r.account = 30;
    write(std::move(r));
  }
  blankRow();
  headingRow("床付け");
  SheetRow r;
  r.memo = "    基礎下の地業面積より";
  r.formula = joinWritten(*this, {{Written::A, "A"}, {Written::AR, "AR"}, {Written::B, "B"}, {Written::C, "C"}, {Written::D, "D"}});
  r.unit = "㎡";
  r.element = 6;
  r.account = 20;
  write(std::move(r));
}

std::string EarthworkImport::footingPerimeter(const std::string& shapeCode, double a, double b, double c, double d,
                                              double p) {
  const std::string shape = shell::trimSpaces(shapeCode);
  double x = 0;
  if (shape.empty()) {
    x = a + 2 * p;
  } else if (shape == "A") {
    x = c4(a / 2) + 2 * p;
  } else if (shape.size() == 1 && shape[0] >= 'B' && shape[0] <= 'F') {
    // Each product is rounded to four decimals before it enters the sum. Merging or reordering the
    // terms can change the last digits and so the rounded width.
    double s = 0;
    switch (shape[0]) {
      case 'B': s = c4(a * b) - c4(c4(c / 2) * d); break;
      case 'C': s = c4(a * b) - c4(c4(c * (b - d)) / 2); break;
      case 'D': s = c4(a * b) + c4(c * d) - c4((c4(a * d) + c4(c * b)) / 2); break;
      case 'E': s = c4(c4(a / 2) * (b + d)); break;
      default: s = c4(a * b) + c4(a * d) + c4((c4(c * b) - c4(c * d)) / 2); break;
    }
    // A footing of no depth has no shape to spread: its X stays 0.
    x = b == 0 ? 0 : r2(s / b) + 2 * p;
  } else {
    // A code outside blank and A to F gives asterisks in place of a formula, so the row still
    // appears and shows that no perimeter was worked out.
    return std::string(40, '*');
  }
  const double y = b + 2 * p;
  return "(" + threeDecimals(r2(x)) + "+" + threeDecimals(r2(y)) + ")*2";
}

// Groups are 1 to 3, since slot 0 of formworkFirst_ holds the first key of the whole block. A key
// of 0 in a slot means that no row has been written there yet.
void EarthworkImport::formworkRow(int group, const std::string& grid, const std::string& mark, const std::string& formula) {
  SheetRow r;
  r.memo = "    " + padded12(grid) + "  " + mark;
  r.formula = formula;
  const int key = write(std::move(r));
  setWritten(group == 1 ? Written::KA : group == 2 ? Written::KB : Written::KC);
  if (formworkFirst_[0] == 0) formworkFirst_[0] = key;
  if (formworkFirst_[static_cast<std::size_t>(group)] == 0) formworkFirst_[static_cast<std::size_t>(group)] = key;
}

void EarthworkImport::blindingFormwork() {
  // The ranges below start from these keys, so keys left from an earlier run would pull foreign
  // rows into the sums.
  formworkFirst_.fill(0);
  blankRow();
  headingRow("捨コン止め型枠");
  auto subtotal = [this](int group, Written w, const char* symbol) {
    // The range runs from the group's first row to the last row written, so this must be called
    // before the next group's heading or rows. Nothing is written for a group without rows or when
    // the option is off.
    if (!written(w) || options_.beddingByPart != 1) return;
    SheetRow r;
    r.memo = std::string(18, ' ') + "（計）";
    r.symbol = std::string("=") + symbol;
    r.unit = "ｍ";
    r.from = std::to_string(formworkFirst_[static_cast<std::size_t>(group)]);
    r.to = std::to_string(lastKey());
    r.element = group;
    write(std::move(r));
  };
  auto listMissing = [this](const std::string& storey, const std::string& mark) {
    tellNoFootingList(storey, mark);
  };
  // Both kinds of footing share this heading, group 1 and the one subtotal KA.
  if (stdConcrete_[1] > 0 || stdConcrete_[6] > 0) {
    headingRow("  基礎");
    if (stdConcrete_[1] > 0) {
      const auto rows = db_.query("SELECT * FROM 土工事基礎ＣＳＶ WHERE データ区分 = 0 ORDER BY キー");
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto rec = rows[i];
        // The storey is trimmed on both ends but the mark just on the right, so leading spaces in
        // a mark count in the lookup.
        const auto pos = findFooting(floorIndex(shell::trimSpaces(rec.text("階"))), shell::trimRight(rec.text("記号")));
        if (!pos) {
          listMissing(rec.text("階"), rec.text("記号"));
          continue;
        }
        const auto e = footings_->rows()[*pos];
        std::string f = footingPerimeter(e.text("形状コード"), asDouble(e["断面短辺１"]), asDouble(e["断面長辺１"]),
                                         asDouble(e["断面短辺２"]), asDouble(e["断面長辺２"]), asDouble(rec["出幅"]));
        // Without blinding and gravel there is no edge to form. The row is still written, with 0,
        // so the footing stays visible in the list.
        if (asDouble(rec["捨コンクリート厚"]) == 0 && asDouble(rec["砂利地業厚"]) == 0) f = "0";
        formworkRow(1, firstChars(rec.text("Ｘ方向通り名"), 6) + " " + firstChars(rec.text("Ｙ方向通り名"), 6),
                    "F" + rec.text("記号"), f);
      }
      // The hook runs before the subtotal so that rows it adds fall inside the KA range.
      if (hooks_.formworkFootingDeductions) hooks_.formworkFootingDeductions(*this);
    }
    if (stdConcrete_[6] > 0) {
      const auto rows = db_.query("SELECT * FROM 土工事連続基礎ＣＳＶ WHERE データ区分 = 0 ORDER BY キー");
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto rec = rows[i];
        // Here the list entry is just a condition for the row; the sizes come from the record
        // itself. A width of 1.2, a length of 6 and a projection of 0.1 give (1.4+6.2)*2.
        if (!findFooting(floorIndex(shell::trimSpaces(rec.text("階"))), shell::trimRight(rec.text("記号")))) {
          listMissing(rec.text("階"), rec.text("記号"));
          continue;
        }
        const double p = asDouble(rec["出幅"]);
        std::string f = "(" + threeDecimals(r2(asDouble(rec["連続基礎巾"]) + 2 * p)) + "+" +
                        threeDecimals(r2(asDouble(rec["連続基礎長さ"]) + 2 * p)) + ")*2";
        if (asDouble(rec["捨コンクリート厚"]) == 0 && asDouble(rec["砂利地業厚"]) == 0) f = "0";
        formworkRow(1, firstChars(rec.text("場所Ｘ"), 6) + " " + firstChars(rec.text("場所Ｙ"), 6), "F" + rec.text("記号"), f);
      }
      if (hooks_.formworkContinuousDeductions) hooks_.formworkContinuousDeductions(*this);
    }
    subtotal(1, Written::KA, "KA");
  }
  if (stdConcrete_[2] > 0) {
    headingRow("  基礎大梁");
    if (hooks_.formworkBeams) hooks_.formworkBeams(*this, "FG");
    subtotal(2, Written::KB, "KB");
  }
  if (stdConcrete_[3] > 0) {
    headingRow("  基礎小梁");
    if (hooks_.formworkBeams) hooks_.formworkBeams(*this, "FB");
    subtotal(3, Written::KC, "KC");
  }
  SheetRow total;
  total.memo = std::string(9, ' ') + "（止め型枠合計）";
  total.unit = "ｍ";
  total.account = 30;
  // With subtotals the total adds their symbols, such as KA+KC. Without them those symbols have no
  // defining row, so the total spans the rows directly, or stays without a range when none was
  // written.
  if (options_.beddingByPart == 1) {
    total.formula = joinWritten(*this, {{Written::KA, "KA"}, {Written::KB, "KB"}, {Written::KC, "KC"}});
  } else if (formworkFirst_[0]) {
    total.from = std::to_string(formworkFirst_[0]);
    total.to = std::to_string(lastKey());
  }
  write(std::move(total));
}

// The group, 0 to 6 for GA to GG, indexes both the flag table and the first-key slots and is not
// checked here.
void EarthworkImport::belowGlRow(int group, SheetRow r) {
  static constexpr Written flags[] = {Written::GA, Written::GB, Written::GC, Written::GD, Written::GE, Written::GF, Written::GG};
  const int key = write(std::move(r));
  setWritten(flags[group]);
  if (glFirst_[static_cast<std::size_t>(group)] == 0) glFirst_[static_cast<std::size_t>(group)] = key;
}

void EarthworkImport::belowGlConcrete() {
  static constexpr std::pair<Written, const char*> groups[] = {{Written::GA, "GA"}, {Written::GB, "GB"}, {Written::GC, "GC"},
                                                               {Written::GD, "GD"}, {Written::GE, "GE"}, {Written::GF, "GF"},
                                                               {Written::GG, "GG"}};
  // The total at the end reads these flags, so one left from an earlier run would put a symbol
  // without rows into its formula.
  for (const auto& g : groups) setWritten(g.first, false);
  blankRow();
  headingRow("ＧＬ下コンクリート");
  glFirst_.fill(0);
  // Unlike the formwork subtotals, these depend on no option, just on the group having rows.
  auto subtotal = [this](int g) {
    if (!written(groups[g].first)) return;
    SheetRow r;
    r.memo = std::string(18, ' ') + "（計）";
    r.symbol = std::string("=") + groups[g].second;
    r.unit = "m3";
    r.from = std::to_string(glFirst_[static_cast<std::size_t>(g)]);
    r.to = std::to_string(lastKey());
    write(std::move(r));
  };
  auto step = [this](const Hooks::Step& h) {
    if (h) h(*this);
  };
  // Each group's rows are followed at once by its subtotal, because the range ends at the last
  // key. A new step must keep that pairing and the group number its rows are written under.
  step(hooks_.belowGlFootings);
  subtotal(0);
  clearDoneIds();
  step(hooks_.belowGlColumns);
  subtotal(1);
  if (hooks_.belowGlBeams) hooks_.belowGlBeams(*this, "FG");
  subtotal(2);
  if (hooks_.belowGlBeams) hooks_.belowGlBeams(*this, "FB");
  subtotal(3);
  step(hooks_.belowGlFootingSlabs);
  subtotal(4);
  step(hooks_.belowGlSlabs);
  subtotal(5);
  step(hooks_.belowGlWalls);
  subtotal(6);
  SheetRow total;
  total.memo = std::string(17, ' ') + "（合計）";
  total.symbol = "=GZ";
  total.unit = "m3";
  // Groups without rows are left out: with GA and GC written the formula is GA+GC.
  for (const auto& g : groups)
    if (written(g.first)) total.formula += (total.formula.empty() ? "" : "+") + std::string(g.second);
  write(std::move(total));
}

}  // namespace estimator::earthwork::plan_import
