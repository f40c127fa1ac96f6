#pragma once
// What the report builders share: the structure divisions a report prints and its blocks (a
// division in its RC part, its PC part and both together), the division caption, the page and
// line counters every builder keeps, the number formats and the settings read from the project.
#include <functional>
#include <string>
#include <vector>

#include "estimator/output/print/print_run.h"
#include "estimator/output/queries/print_settings.h"
#include "estimator/output/queries/value_helpers.h"
#include "platform/db/connection.h"
#include "platform/report/core/engine.h"

namespace estimator::output::reports {

namespace core = platform::report::core;

// The division settings of the run in the form the report queries take.
queries::PrintSettings querySettings(const print::PrintSettings& s);

struct Division {
  int code = 0;
  std::string name;
  double area = 0, volume = 0;
  bool nameNull = false;  // 躯体区分名称 holds no name at all
};

// The divisions to print: the selected rows of 物件概要３躯体区分 in code order (within the range
// when the range applies), and the grand total 999 "総合計" after them when it is asked for.
std::vector<Division> loadDivisions(platform::db::Connection& project, const print::PrintSettings& s);

// Walks the blocks of the divisions: per division its RC part (PC division 0), its PC part (1),
// and both together (9) only when the RC and the PC part both had rows. load opens a block and
// answers whether it has rows; a failure is an exception and reaches the run.
class BlockCursor {
 public:
  using Load = std::function<bool(const queries::ReportFilter&)>;
  void reset(std::vector<Division> divisions);
  // From the current block on, the first block with rows, loaded; false when none is left.
  bool open(const Load& load);
  // After a complete block: the next block with rows; false when none is left.
  bool next(const Load& load);
  const Division& division() const { return divisions_[at_]; }
  int pc() const { return pc_; }
  queries::ReportFilter filter() const { return {division().code, pc_}; }

 private:
  std::vector<Division> divisions_;
  std::size_t at_ = 0;
  int pc_ = 0;
  bool rcHadRows_ = false;
};

// The rows of a total table with PC区分コード 1, within the division (999: the whole table).
long pcRowCount(platform::db::Connection& project, const std::string& table, int division);
// The same, asked once per run: page headers ask it on every page, and each asking is a scan.
long pcRowCount(print::PrintJob& job, const std::string& table, int division);

// PH_fld区分_分類: the division's name, with the PC label when the table has PC rows there.
std::string divisionCaption(print::PrintJob& job, const std::string& table, const Division& d, int pc,
                            int divisionCount);

// The page and line counters of a report, as every builder keeps them.
struct PageCounters {
  long pageNo = 1;
  int lineNo = 0;
  bool dataEnd = false;
  int lineState = 0;  // 0 while lines remain, 99 once the data has ended

  void start() { *this = PageCounters{}; }
  // The number the page shows: the running number of a batch, else the report's own.
  long shown(const print::PrintState& state) const { return state.batch == 1 ? state.runningPageNo : pageNo; }
  // A page ended where the builder asked.
  void pageEnd(print::PrintState& state) {
    if (state.batch == 1) ++state.runningPageNo;
    ++pageNo;
    lineNo = 0;
  }
  void end() {
    dataEnd = true;
    lineState = 99;
  }
};

// The printer's cancel was pressed while the report formats (the preview formats to the end).
inline bool printerCancelled(const print::PrintState& state) {
  return state.output == print::OutputKind::Printer && state.cancel;
}

// A number in a three-section format ("0.00;-0.00; ": a zero prints blank).
std::string fmt(double value, const char* format);
// The value format of a material kind (1 concrete … 9 welded joint); rebar with three decimals
// when threeDecimals.
const char* kindFormat(int kind, bool threeDecimals);
inline constexpr const char* kLossFormat = "0.00;-0.00; ";

// 計算情報.鉄筋小数区分 (0 without a row), 計算情報.鉄筋集計単位 and 物件概要１.国際鉄筋フラグ = 1.
int rebarDecimals(platform::db::Connection& project);
int rebarTotalUnit(platform::db::Connection& project);
bool internationalRebar(platform::db::Connection& project);

// The column caption of a material kind: "ｺﾝｸﾘｰﾄ (m3)", "鉄筋 (ｔ)" / "(㎏)" / "(ｍ)" by the rebar
// unit, … ; "" for a subtotal column.
std::string kindCaption(int kind, int rebarUnit);

// The five material-name tables of the run.
void loadMaterialNames(platform::db::Connection& project, queries::MaterialNames& names);

// The elements in display order (SEQ), so that a report has a row for every element of the
// table; index of an element code in it, -1 when the table lacks it.
struct ElementRows {
  explicit ElementRows(const shell::element_names::ElementNames& names);
  int indexOf(int code) const;
  int count() const { return static_cast<int>(names.size()); }
  std::vector<int> codes;
  std::vector<std::string> names;
};

}  // namespace estimator::output::reports
