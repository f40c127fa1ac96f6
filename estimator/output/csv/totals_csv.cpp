/*
 * Writes the element or storey totals as CSV lines. writeTotalsCsv has eachTotalBlock load the
 * blocks and passes each to a TotalsWriter, which writes the heading, the rows and the three
 * closing lines. The total line is held back from the rows, because the closing derives the
 * required quantities from it and the loss rates. Rounding differs by place: some sums add figures
 * already rounded, others the raw values.
 */
#include "estimator/output/csv/totals_csv.h"

#include "estimator/shell/rounding.h"

namespace estimator::output::csv {

using reports::kLossFormat;
using reports::kSubtotalKind;
using reports::MaterialColumn;
using reports::TableLine;

namespace {

// The sections are for positive, negative and zero values: a zero subtotal shows as a blank.
constexpr const char* kSubtotalFormat = "0.00;-0.00; ";

std::string trimmedName(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class TotalsWriter {
 public:
  TotalsWriter(TotalsRun& run, CsvFile& out) : run_(run), out_(out) {}

  void block(const TotalBlock& b) {
    const auto& cols = b.columns;
    heading(b);
    for (const TableLine& line : b.lines) {
      // The total must be the last line: the rows stop here and closing takes it from the back of
      // the list.
      if (line.kind == TableLine::Kind::Total) break;
      std::vector<std::string> f{storeys() ? line.caption : withoutBlanks(line.caption)};
      for (std::size_t i = 0; i < cols.size(); ++i) {
        if (cols[i].kind != kSubtotalKind) {
          f.push_back(value(cols[i], line.values[i]));
        } else if (line.kind == TableLine::Kind::Subtotal) {
          // the sum of the numbers the row shows in its group's columns
          double sum = 0;
          // Walks left from the subtotal over its group's columns, rounding each first so the sum
          // matches the figures shown. At two decimals 1.234 and 2.344 give 1.23 + 2.34 = 3.57,
          // where the raw sum would show 3.58.
          for (std::size_t j = i; j-- > 0 && cols[j].kind == cols[i].group;)
            sum += shell::Marume(line.values[j], kindDigits(cols[j].group, run_.threeDecimals()), shell::kRoundHalfUp);
          f.push_back(reports::fmt(sum, kSubtotalFormat));
        } else {
          // Ordinary rows show the sum that came with the block, added before rounding.
          f.push_back(reports::fmt(line.values[i], kSubtotalFormat));
        }
      }
      out_.line(f);
    }
    closing(b);
  }

 private:
  bool storeys() const { return run_.of == TotalsOf::Storeys; }
  std::string value(const MaterialColumn& c, double v) const {
    // The format goes by group, not kind, so that a subtotal column passed in by closing gets the
    // decimals of the columns it sums.
    return reports::fmt(v, reports::kindFormat(c.group, run_.threeDecimals()));
  }

  void heading(const TotalBlock& b) {
    const std::string name = trimmedName(b.division.name);
    if (storeys())
      out_.line({name.empty() ? std::string() : "区分:" + name});
    else
      out_.line({queries::Kbn_Title(b.division.name, -1, run_.divisionCount)});
    if (b.hasPcRows) out_.line({"分類:" + queries::PcKbn_Name(b.pc, -1)});
    std::vector<std::string> kinds{storeys() ? "階" : "部位名称"}, labels{" "}, sizes{" "};
    // The last column whose material label was considered new; subtotal columns do not change it.
    const MaterialColumn* shown = nullptr;
    for (std::size_t i = 0; i < b.columns.size(); ++i) {
      const MaterialColumn& c = b.columns[i];
      kinds.push_back(i == 0 || c.kind != b.columns[i - 1].kind ? reports::kindCaption(c.kind, run_.rebarUnit) : " ");
      if (c.kind == kSubtotalKind) {
        // A material label is printed again when the kind, the material or the first letter of the
        // size changes. For one material with sizes D10, D13 and H16 the label stands over D10 and
        // H16, and D13 gets a blank.
        labels.emplace_back();
      } else if (!shown || c.kind != shown->kind || c.materialLabel != shown->materialLabel ||
                 firstCharacter(c.size) != firstCharacter(shown->size)) {
        labels.push_back(c.materialLabel);
        shown = &c;
      } else {
        labels.emplace_back(" ");
      }
      sizes.push_back(c.size);
    }
    out_.line(kinds);
    out_.line(labels);
    out_.line(sizes);
  }

  void closing(const TotalBlock& b) {
    const auto& cols = b.columns;
    const TableLine& total = b.lines.back();
    const int digits = run_.threeDecimals() ? 3 : 2;
    std::vector<std::string> sum{storeys() ? "合計" : "計"}, loss{"ロス率％"}, required{"所要"};
    // Collects the required quantities since the last subtotal column and is reset after each one,
    // so one group never runs into the next.
    double requiredRun = 0;
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const MaterialColumn& c = cols[i];
      if (c.kind == kSubtotalKind) {
        sum.push_back(plainNumber(total.values[i]));
        loss.emplace_back(" ");
        // Kind 3 is the one with a loss rate, so other groups get a blank under their subtotal.
        if (c.group == 3)
          required.push_back(storeys() ? plainNumber(requiredRun) : value(c, requiredRun));
        else
          required.emplace_back(" ");
        requiredRun = 0;
        continue;
      }
      sum.push_back(value(c, total.values[i]));
      if (c.kind != 3) {
        loss.emplace_back(" ");
        required.emplace_back(" ");
        continue;
      }
      loss.push_back(reports::fmt(c.loss, kLossFormat));
      // The loss is a percentage on top of the total: 10 with a loss of 4 gives 10 * 104 * 0.01 =
      // 10.4.
      const double need = total.values[i] * (100 + c.loss) * 0.01;
      // With three decimals a need of 1.2346 prints as 1.235; the element form adds that 1.235 to
      // the group's sum, the storey form adds 1.23.
      const double rounded = shell::Marume(need, digits, shell::kRoundHalfUp);
      required.push_back(value(c, rounded));
      // the storey form sums the requireds each at two decimals
      requiredRun += storeys() ? shell::Marume(need, 2, shell::kRoundHalfUp) : rounded;
    }
    out_.line(sum);
    out_.line(loss);
    out_.line(required);
  }

  TotalsRun& run_;
  CsvFile& out_;
};

}  // namespace

bool writeTotalsCsv(TotalsRun& run, CsvFile& out) {
  TotalsWriter w(run, out);
  bool first = true;
  return eachTotalBlock(run, [&](const TotalBlock& b) {
    // The empty line goes before each block but the first, so the output neither starts nor ends
    // with one.
    if (!first) out.emptyLine();
    first = false;
    w.block(b);
  });
}

}  // namespace estimator::output::csv
