#pragma once
// The material tables of the element and floor total reports: one column per material of the
// block (a subtotal column "計" after every kind that has two or more), cut into column pages of
// a fixed width; rows down the page in bands, every column page of a band printing the same rows,
// the last band ending with the total line. Each block (division × PC division) starts on a new
// page at column page 1; all blocks make one report with continuous page numbers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

inline constexpr int kSubtotalKind = 13;

struct MaterialColumn {
  int kind = 0;      // 部材コード, or kSubtotalKind
  std::string materialLabel;  // "(" + the material's changed name + ")", or ""
  std::string size;  // the bar or joint size; "計" for a subtotal column
  std::string code;  // the material's code as text
  int group = 0;     // the kind whose format the column takes (a subtotal: the kind it closes)
  double loss = 0;   // rebar: the largest loss rate, percent
  bool hasRequired = false;
  double required = 0;

  bool sameMaterial(const MaterialColumn& o) const {
    return kind == o.kind && materialLabel == o.materialLabel && code == o.code && size == o.size;
  }
};

// The column of a total row (the columns of the 部材情報 and value queries).
MaterialColumn columnOfRow(const platform::db::Rows::Row& row, const queries::MaterialNames& names, bool international);

// The columns of the material rows in order, a subtotal column after each kind with two or more.
std::vector<MaterialColumn> columnsWithSubtotals(const platform::db::Rows& materials, const queries::MaterialNames& names,
                                                 bool international);

// The first column of that material; -1 when none.
int findColumn(const std::vector<MaterialColumn>& columns, const MaterialColumn& key);

// values[column][slot] with every subtotal column's slots made the sums of its group's columns.
std::vector<std::vector<double>> groupSums(const std::vector<MaterialColumn>& columns,
                                           const std::vector<std::vector<double>>& values);

struct TableLine;
// The lines of a floor table: per floor its row, "Ｂ階計" (the floors below ground other than the
// foundation "F"; left out when the last floor below ground is "F") and "地下計" after the floors
// below ground, "地上計" after those above ground, and the closing "合　計". Floors come in storey
// order, those below ground first; values[column][floor].
struct FloorOfTable {
  std::string name;  // as printed
  bool below = false;
  bool foundation = false;
};
std::vector<TableLine> floorLines(const std::vector<FloorOfTable>& floors, const std::vector<std::vector<double>>& values);

struct TableLine {
  enum class Kind { Row, Subtotal, Total };
  Kind kind = Kind::Row;
  std::string caption;
  std::vector<double> values;  // one per column
  int counted = 0;             // lines it adds to the page's line count
  bool ruleBelow = false;      // closed by a rule whatever the ruled-lines option
};

// A column-table report: the common run, header and page cycle; the report fills the block.
class ColumnTableReport : public BuilderBase {
 public:
  struct Geometry {
    int perPage;      // columns a page
    int tableLeft;    // x of the rule right of the row captions
    int columnWidth;  // from one column's rule to the next
  };
  ColumnTableReport(int code, int variant, const char* layoutText, Geometry g);

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;
  void pageFooter(core::ReportRun& run) override;
  void reportEnd(core::ReportRun& run) override;

  // What the tests read.
  const std::vector<MaterialColumn>& columns() const { return columns_; }
  const std::vector<TableLine>& lines() const { return lines_; }
  int columnPages() const { return columnPages_; }

 protected:
  // The report's name in the heading and messages ("…定尺" for the stock-length form).
  std::string name() const;
  // The total table PC rows are counted in for the division caption.
  virtual std::string captionTable() const = 0;
  // Loads the block: columns_ and lines_; false when it has no rows. The reports whose blocks
  // are the divisions' (the default openFirst and openNext) implement it.
  virtual bool loadBlock(const queries::ReportFilter&) { return false; }
  // The first block with rows, loaded; false when there is none. Default: the divisions' blocks.
  virtual bool openFirst();
  // After a complete block: the next one, loaded; false when none is left.
  virtual bool openNext();
  // The columns of the block (column pages are cut from them).
  virtual int columnCount() const { return static_cast<int>(columns_.size()); }
  // Decimals of the required rebar quantities.
  virtual int requiredDecimals() const { return rebarDecimals_ == 1 ? 3 : 2; }
  // The report's own header fields of the page (after the heading, title, date and page number):
  // by default the material columns' captions and rules.
  virtual void fillHeader(core::ReportRun& run);
  // Lays out and fills the detail section for line `index` of the block.
  virtual void layoutLine(core::ReportRun& run, std::size_t index, bool firstOnPage, bool lastOnPage) = 0;
  // The detail height of line `index`.
  virtual int lineHeight(std::size_t index) const = 0;
  // Whether line `next` still goes on the page the current line is on (the counters hold the
  // current line).
  virtual bool nextFits(std::size_t next) const = 0;

  // The columns of the current column page: first index and count.
  int pageFirstColumn() const { return (columnPage_ - 1) * geometry_.perPage; }
  int pageColumnCount() const;
  // Fills the value fields (DT_fldDat, and on the total line DT_fldLoss, DT_fldShoyo) of the page's
  // columns from the line.
  void fillValues(core::ReportRun& run, const TableLine& line);
  // Reads the block's value rows one at a time into values[column][line] (`line` gives a row's
  // line, -1 for none), and the rebar columns' loss rates: the rows are not held, only the numbers.
  void readValues(queries::RowStream& rows, const std::function<int(const platform::db::Rows::Row&)>& line,
                  std::vector<std::vector<double>>& values);
  // Sets the rebar loss and required quantities of the columns from the block's totals.
  void computeRequired(const TableLine& total);
  std::string valueText(const MaterialColumn& c, double v) const { return fmt(v, kindFormat(c.group, threeDecimals_)); }
  int tableRight() const { return geometry_.tableLeft + geometry_.columnWidth * pageColumnCount(); }

  int code_, variant_;
  Geometry geometry_;
  queries::PrintSettings settings_;
  queries::MaterialNames materialNames_;
  bool international_ = false;
  bool threeDecimals_ = false;
  int rebarDecimals_ = 0;
  int rebarUnit_ = 0;
  BlockCursor blocks_;
  std::vector<MaterialColumn> columns_;
  std::vector<TableLine> lines_;
  int columnPages_ = 1;
  int usedHeight_ = 0;  // detail height placed on the page
  int columnPage_ = 1;
  long pageBeforeBlock_ = 0;
  std::size_t line_ = 0, bandStart_ = 0;

 private:
  bool openBlock(const queries::ReportFilter& f);
  void blockOpened();
  bool ended_ = false;
  bool fresh_ = false;  // the first block opened by prepare, not printed yet
};

}  // namespace estimator::output::reports
