/*
 * Prints material tables that can be both wider and longer than a page. Opening a block fills
 * columns_ and lines_; detail then places one line per call and decides whether the page ends
 * there. pageFooter picks the column page that follows and either rewinds line_ to bandStart_, to
 * print the same rows under further columns, or starts a new band at line_. Since these steps
 * share the block's state, the next block is opened only after the current one's last line is
 * placed. The free functions turn query rows into columns and floor values into lines.
 */
#include "estimator/output/reports/column_table.h"

#include "estimator/output/print/page_frame.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// The material code column and the name table of a kind.
struct KindMaterial {
  const char* codeColumn;
  const char* table;
};

// Kinds 3, 7 and 9 look their names up in the same rebar table but take the code from different
// columns. A kind not listed gets null pointers, which columnOfRow takes as having neither code
// nor label.
KindMaterial kindMaterial(int kind) {
  switch (kind) {
    case 1:
      return {"コンクリート強度", "コンクリート"};
    case 2:
      return {"型枠種別", "型枠"};
    case 3:
      return {"材種コード", "鉄筋"};
    case 5:
      return {"溶接コード", "溶接"};
    case 6:
      return {"ワイヤーコード", "ワイヤー"};
    case 7:
      return {"機械式材種コード", "鉄筋"};
    case 9:
      return {"溶接継手材種コード", "鉄筋"};
    default:
      return {nullptr, nullptr};
  }
}

// The first character of a UTF-8 text.
std::string firstCharacter(const std::string& s) {
  if (s.empty()) return {};
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a three-byte character such as 計 is
  // returned whole, while "D13" gives "D".
  std::size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return s.substr(0, n);
}

std::string numbered(const char* name, int k) { return name + std::to_string(k); }

}  // namespace

// The value rows go through this same function as the material rows, so both build identical keys
// for findColumn. A change here shifts the columns and the lookups together.
MaterialColumn columnOfRow(const platform::db::Rows::Row& r, const queries::MaterialNames& names, bool international) {
  MaterialColumn c;
  c.kind = static_cast<int>(NullToVal(r["部材コード"]));
  c.group = c.kind;
  const KindMaterial m = kindMaterial(c.kind);
  if (m.codeColumn) {
    c.code = NullToStr(r[m.codeColumn]);
    const std::string name = names.Zaisyu_Name(m.table, r[m.codeColumn]);
    if (!name.empty()) c.materialLabel = "(" + name + ")";
  }
  queries::SizeFields f{r["部材コード"],  r["鉄筋タイプ"],       r["鉄筋径"],       r["ガス圧径小"],
                        r["ガス圧径大"],  r["溶接径"],           r["機械式鉄筋タイプ"], r["機械式径小"],
                        r["機械式径大"],  r["溶接継手鉄筋タイプ"], r["溶接継手径小"],  r["溶接継手径大"]};
  c.size = queries::Tugite_Name(f, international);
  return c;
}

std::vector<MaterialColumn> columnsWithSubtotals(const platform::db::Rows& materials, const queries::MaterialNames& names,
                                                 bool international) {
  std::vector<MaterialColumn> out;
  for (std::size_t i = 0; i < materials.size(); ++i) {
    out.push_back(columnOfRow(materials[i], names, international));
    const int kind = out.back().kind;
    // Rows must arrive grouped by kind, as a group ends where the next row's kind differs or the
    // rows run out.
    const bool groupEnds = i + 1 == materials.size() || static_cast<int>(NullToVal(materials[i + 1]["部材コード"])) != kind;
    // The entry before the last having the same kind proves the group has at least two columns.
    // Kinds 1, 3, 3 give 1, 3, 3, subtotal; the lone 1 gets none.
    if (groupEnds && out.size() >= 2 && out[out.size() - 2].kind == kind) {
      MaterialColumn sub;
      sub.kind = kSubtotalKind;
      sub.group = kind;
      sub.size = "計";
      out.push_back(std::move(sub));
    }
  }
  return out;
}

// Subtotal columns are skipped, so a value row cannot land in a column that is computed from
// others.
int findColumn(const std::vector<MaterialColumn>& columns, const MaterialColumn& key) {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].kind != kSubtotalKind && columns[i].sameMaterial(key)) return static_cast<int>(i);
  return -1;
}

ColumnTableReport::ColumnTableReport(int code, int variant, const char* layoutText, Geometry g)
    : BuilderBase(core::parseLayout(layoutText, print::reportName(code))), code_(code), variant_(variant), geometry_(g) {}

std::string ColumnTableReport::name() const { return print::reportName(code_); }

// The last column page may be partly filled: with 25 columns at 10 a page, page 3 has 25 - 20 = 5.
// The lower bound of 0 keeps the loops over columns empty when the block has no columns.
int ColumnTableReport::pageColumnCount() const {
  const int left = columnCount() - pageFirstColumn();
  return std::max(0, std::min(geometry_.perPage, left));
}

bool ColumnTableReport::openBlock(const queries::ReportFilter& f) {
  columns_.clear();
  lines_.clear();
  return loadBlock(f);
}

// The division rounds up: 20 columns at 10 a page give 19 / 10 + 1 = 2 pages, 21 give 3. A block
// without columns still counts one page, which also keeps the divisor in pageFooter from being 0.
void ColumnTableReport::blockOpened() {
  const int n = columnCount();
  columnPages_ = n == 0 ? 1 : (n - 1) / geometry_.perPage + 1;
}

bool ColumnTableReport::openFirst() {
  std::vector<Division> divisions = loadDivisions(job_->project, job_->state.settings);
  if (divisions.empty()) return false;
  blocks_.reset(std::move(divisions));
  return blocks_.open([this](const queries::ReportFilter& f) { return openBlock(f); });
}

bool ColumnTableReport::openNext() {
  return blocks_.next([this](const queries::ReportFilter& f) { return openBlock(f); });
}

// Names, units and decimals are loaded before openFirst, because that call already loads a block.
// The block stays open for the first reportStart, which fresh_ tells not to open it again.
bool ColumnTableReport::prepare(print::PrintJob& job) {
  job_ = &job;
  settings_ = querySettings(job.state.settings);
  loadMaterialNames(job.project, materialNames_);
  international_ = internationalRebar(job.project);
  rebarUnit_ = rebarTotalUnit(job.project);
  rebarDecimals_ = rebarDecimals(job.project);
  threeDecimals_ = rebarDecimals_ == 1;
  if (!openFirst()) return false;
  blockOpened();
  fresh_ = true;
  return true;
}

void ColumnTableReport::reportStart(core::ReportRun&) {
  // a second run (a preview, then the print) begins at the first block again: the last run left
  // the blocks behind their end
  if (!fresh_) {
    columns_.clear();
    lines_.clear();
    // the header would read a block that is not there
    if (!openFirst()) rowsGoneSinceFirstRun(name());
    blockOpened();
  }
  fresh_ = false;
  counters_.start();
  line_ = bandStart_ = 0;
  columnPage_ = 1;
  pageBeforeBlock_ = 0;
  usedHeight_ = 0;
  ended_ = false;
}

void ColumnTableReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  print::Set_Header(run, state, name(), counters_.shown(state));
  fillHeader(run);
}

void ColumnTableReport::fillHeader(core::ReportRun& run) {
  const print::PrintState& state = job_->state;
  const int n = pageColumnCount();
  for (int k = 1; k <= geometry_.perPage; ++k) {
    run.line(numbered("PH_LV", k)).visible = k <= n;
    run.line(numbered("DT_LV", k)).visible = k <= n;
    // Position and font size are restored from the layout on each page, since the code below
    // changes them. Without this the 410 shift of a subtotal's size text would add up from page to
    // page.
    const auto& designed = layout_.section(core::SectionKind::PageHeader);
    for (const char* f : {"PH_fldBz", "PH_fldNm", "PH_fldRad"}) {
      core::TextControl& t = run.text(numbered(f, k));
      for (const auto& d : designed.texts)
        if (d.name == t.name) {
          t.left = d.left;
          t.size = d.size;
        }
      t.text.clear();
    }
  }
  for (const char* rule : {"PH_LH_Top", "PH_LH_Bttm"}) run.line(rule).x2 = tableRight();
  run.text("PH_fld区分_分類").text =
      divisionCaption(*job_, captionTable(), blocks_.division(), blocks_.pc(), state.divisionCount);

  // These start afresh on each page, so a kind continued from the previous column page shows its
  // caption and material name again.
  int previousKind = 0;
  std::string shownLabel, previousInitial;
  const int first = pageFirstColumn();
  for (int k = 1; k <= n; ++k) {
    const MaterialColumn& c = columns_[static_cast<std::size_t>(first + k - 1)];
    // The rule left of column k is the one numbered k - 1. It is hidden between columns of one
    // kind and before a subtotal, so that a group reads as one block.
    const auto hideLeftRule = [&] {
      if (k < 2) return;
      run.line(numbered("PH_LV", k - 1)).visible = false;
      run.line(numbered("DT_LV", k - 1)).visible = false;
    };
    if (c.kind == previousKind) {
      hideLeftRule();
    } else {
      previousKind = c.kind;
      if (c.kind == kSubtotalKind)
        hideLeftRule();
      else
        run.text(numbered("PH_fldBz", k)).text = kindCaption(c.kind, rebarUnit_);
      // a new kind shows its material name again
      shownLabel.clear();
      previousInitial.clear();
    }
    const std::string initial = firstCharacter(c.size);
    // The name is shown once for a run of equal labels, and again when the first character of the
    // size changes: after D10 and D13 under one label, a size beginning with another letter
    // repeats it.
    if (c.materialLabel != shownLabel || initial != previousInitial) {
      shownLabel = c.materialLabel;
      core::TextControl& nm = run.text(numbered("PH_fldNm", k));
      nm.text = c.materialLabel;
      const int bytes = shell::Len_B(c.materialLabel);
      // The font shrinks with the label's byte length: up to 13 bytes use 9, 14 or 15 use 8, and
      // 16 or more use 6.5.
      nm.size = bytes > 15 ? 6.5 : bytes > 13 ? 8 : 9;
    }
    previousInitial = initial;
    core::TextControl& rad = run.text(numbered("PH_fldRad", k));
    rad.text = c.size;
    if (c.kind == kSubtotalKind) rad.left -= 410;
  }
}

void ColumnTableReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  for (const auto& t : section.section().texts)
    if (t.name.rfind("DT_", 0) == 0) section.text(t.name).text.clear();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || line_ >= lines_.size()) return;

  const bool firstOnPage = usedHeight_ == 0;
  // Both counters take in the current line before nextFits is asked, since its answer is about
  // what remains after this line.
  counters_.lineNo += lines_[line_].counted;
  usedHeight_ += lineHeight(line_);
  const bool endOfLines = line_ + 1 == lines_.size();
  const bool lastOnPage = endOfLines || !nextFits(line_ + 1);
  // A layout need not have all of these rules; those it has are cut to the width of the page's
  // columns.
  for (const char* rule : {"DT_LH_Bttm", "DT_LH_Mdl", "DT_LH_Mdl2"})
    if (section.hasControl(rule)) run.line(rule).x2 = tableRight();
  layoutLine(run, line_, firstOnPage, lastOnPage);
  run.placeLine();
  ++line_;
  if (endOfLines) {
    // All rows are done but columns remain: only a new page is asked for, and pageFooter moves to
    // the next column page and rewinds the rows.
    if (columnPage_ < columnPages_) {
      section.newPage = core::kNewPageAfter;
    } else if (openNext()) {
      blockOpened();
      // The current page is the last one before the new block. In its footer the formula then
      // gives 1 % columnPages_, which leads to column page 1 whatever the new block's width.
      pageBeforeBlock_ = counters_.pageNo;
      line_ = bandStart_ = 0;
      section.newPage = core::kNewPageAfter;
    } else {
      counters_.end();
    }
  } else if (lastOnPage) {
    section.newPage = core::kNewPageAfter;
  }
}

// Chooses what the next page shows, after detail has asked for the break. When no break was asked
// and lineState is 0, the table position stays as it is.
void ColumnTableReport::pageFooter(core::ReportRun& run) {
  print::Set_Footer(run, job_->state);
  usedHeight_ = 0;
  if (!run.pageBreakAsked() && counters_.lineState == 0) return;
  const long ended = counters_.pageNo;
  counters_.pageEnd(job_->state);
  // Gives the next page's place in the cycle. With three column pages, the first page of a block
  // leads to 2 % 3 = 2, the second to 3 % 3 = 0, taken as 3, and the third to 4 % 3 = 1.
  columnPage_ = static_cast<int>((ended - pageBeforeBlock_ + 1) % columnPages_);
  if (columnPage_ == 0) columnPage_ = columnPages_;
  // Column page 1 opens a new band where the rows stopped; any other column page goes back and
  // prints the band's rows again.
  if (columnPage_ == 1)
    bandStart_ = line_;
  else
    line_ = bandStart_;
}

void ColumnTableReport::reportEnd(core::ReportRun&) {
  if (ended_) return;
  ended_ = true;
  columns_.clear();
  lines_.clear();
}

// Loss and required quantity are filled on the total line alone, and just for columns
// computeRequired has marked. A rebar subtotal shows a required quantity but no loss rate.
void ColumnTableReport::fillValues(core::ReportRun& run, const TableLine& line) {
  const int first = pageFirstColumn();
  const int digits = requiredDecimals();
  for (int k = 1; k <= pageColumnCount(); ++k) {
    const std::size_t i = static_cast<std::size_t>(first + k - 1);
    const MaterialColumn& c = columns_[i];
    run.text(numbered("DT_fldDat", k)).text = valueText(c, line.values[i]);
    if (line.kind != TableLine::Kind::Total || !c.hasRequired) continue;
    if (c.kind == 3) run.text(numbered("DT_fldLoss", k)).text = fmt(c.loss, kLossFormat);
    run.text(numbered("DT_fldShoyo", k)).text =
        fmt(shell::Marume(c.required, digits, shell::kRoundHalfUp), kindFormat(3, threeDecimals_));
  }
}

// The caller sizes values beforehand, by column and then line. A cell is assigned, not added to,
// so a second row for the same material and line replaces the first. Rows with no matching column
// or line are dropped, and subtotal columns are left for groupSums.
void ColumnTableReport::readValues(queries::RowStream& rows, const std::function<int(const platform::db::Rows::Row&)>& line,
                                   std::vector<std::vector<double>>& values) {
  for (; rows.atRow(); rows.advance()) {
    const auto r = rows.row();
    const int column = findColumn(columns_, columnOfRow(r, materialNames_, international_));
    const int at = line(r);
    if (column < 0 || at < 0) continue;
    values[static_cast<std::size_t>(column)][static_cast<std::size_t>(at)] = queries::money(r["計"]).toDouble();
    if (columns_[static_cast<std::size_t>(column)].kind == 3) columns_[static_cast<std::size_t>(column)].loss = NullToVal(r["CCC"]);
  }
}

void ColumnTableReport::computeRequired(const TableLine& total) {
  const int digits = requiredDecimals();
  double rebarSum = 0;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    MaterialColumn& c = columns_[i];
    if (c.kind == 3) {
      c.hasRequired = true;
      // The loss is a percentage on top: a total of 10 with a loss of 4 requires 10 * 104 * 0.01 =
      // 10.4.
      c.required = total.values[i] * (100 + c.loss) * 0.01;
      // The subtotal adds the rounded quantities so that it agrees with the printed ones: at two
      // decimals, 1.004 twice gives 1.00 + 1.00 = 2.00, not 2.01.
      rebarSum += shell::Marume(c.required, digits, shell::kRoundHalfUp);
    } else if (c.kind == kSubtotalKind && c.group == 3) {
      c.hasRequired = true;
      c.required = rebarSum;
      // Relies on the subtotal standing directly after its group; the reset keeps one group's sum
      // out of another.
      rebarSum = 0;
    }
  }
}

std::vector<TableLine> floorLines(const std::vector<FloorOfTable>& floors, const std::vector<std::vector<double>>& values) {
  // Sums are taken from the floor values for each line anew, so subtotals are not counted again in
  // the total. Each column of values needs an entry for every floor.
  const auto sumOf = [&](auto take) {
    std::vector<double> out;
    for (const auto& v : values) {
      double s = 0;
      for (std::size_t i = 0; i < floors.size(); ++i)
        if (take(floors[i])) s += v[i];
      out.push_back(s);
    }
    return out;
  };
  std::vector<TableLine> lines;
  const std::size_t n = floors.size();
  std::size_t pos = 0;
  // Stages: 0 a floor, 1 "Ｂ階計", 2 "地下計", 3 "地上計", 4 the total. Floors F, B1, 1F run 0, 0, 1, 2, 0,
  // 3, 4; with no floors only the total line is made.
  int stage = n == 0 ? 4 : 0;
  while (true) {
    if (stage == 0) {
      const FloorOfTable& printed = floors[pos];
      TableLine row{TableLine::Kind::Row, printed.name, {}, 1, false};
      for (const auto& v : values) row.values.push_back(v[pos]);
      ++pos;
      if (pos == n)
        stage = !printed.below ? 3 : printed.foundation ? 2 : 1;
      else if (floors[pos].below == printed.below)
        stage = 0;
      else
        stage = printed.foundation ? 2 : 1;
      // the last floor before a subtotal row is ruled off, and so is the foundation from the
      // floors above it
      row.ruleBelow = stage != 0 || (printed.foundation && !floors[pos].foundation);
      lines.push_back(std::move(row));
    } else if (stage == 1) {
      lines.push_back({TableLine::Kind::Subtotal, "Ｂ階計",
                       sumOf([](const FloorOfTable& f) { return f.below && !f.foundation; }), 2, true});
      stage = 2;
    } else if (stage == 2) {
      lines.push_back({TableLine::Kind::Subtotal, "地下計", sumOf([](const FloorOfTable& f) { return f.below; }), 2, true});
      // A building with no floors above ground goes straight to the total, without a "地上計" line.
      stage = pos == n ? 4 : 0;
    } else if (stage == 3) {
      lines.push_back({TableLine::Kind::Subtotal, "地上計", sumOf([](const FloorOfTable& f) { return !f.below; }), 2, true});
      stage = 4;
    } else {
      lines.push_back({TableLine::Kind::Total, "合　計", sumOf([](const FloorOfTable&) { return true; }), 0, true});
      return lines;
    }
  }
}

std::vector<std::vector<double>> groupSums(const std::vector<MaterialColumn>& columns,
                                           const std::vector<std::vector<double>>& values) {
  std::vector<std::vector<double>> out = values;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].kind != kSubtotalKind) continue;
    std::vector<double>& sum = out[i];
    std::fill(sum.begin(), sum.end(), 0.0);
    // Walks back from the subtotal until the kind changes or the first column is reached. For
    // kinds 1, 3, 3, subtotal it adds the two columns of kind 3 and stops at kind 1.
    for (std::size_t j = i; j-- > 0 && columns[j].kind == columns[i].group;)
      for (std::size_t p = 0; p < sum.size(); ++p) sum[p] += values[j][p];
  }
  return out;
}

}  // namespace estimator::output::reports
