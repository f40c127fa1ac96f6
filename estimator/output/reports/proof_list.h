#pragma once
// プルーフリスト: the input tables as they stand on the coding sheets, 26 tables in a fixed order
// (or one table within a SEQ range): a sheet row a line, its fields side by side each padded to
// its width; a section-list mark, two sheet rows, two lines. Code letters, the table's name and
// the SEQ stand in front of a line where they change and on a page's first line. 35 lines a page
// and a closing row with the column scale.
#include <string>
#include <vector>

#include "estimator/output/reports/slot_pages_report.h"

namespace estimator::output::reports {

struct ProofSlot {
  bool used = false;
  bool closing = false;  // the page's closing row: the rule and the scale
  std::string kubun, name, seq, data;
};

class ProofListReport : public SlotPagesReport<ProofSlot> {
 public:
  ProofListReport();
  static constexpr int kLines = 35;
  bool prepare(print::PrintJob& job) override;

 private:
  void show(core::ReportRun& run, const ProofSlot& slot) override;
};

namespace proof {
// The column scale over the line: n/10's last digit at every tenth, "*" at every other fifth, else "･".
std::string scale(int columns = 129);
// The width of a result column: the catalogue's when it gives one, else the n of a declared
// char(n) / varchar(n); 0 when neither.
int columnWidth(const std::string& declaredType, int catalogueWidth);
// A text padded with blanks to width characters; a longer text whole.
std::string padded(const std::string& text, int width);
}  // namespace proof

}  // namespace estimator::output::reports
