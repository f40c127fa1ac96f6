/*
 * Lists the chosen input tables as padded text lines and lays those lines out in page slots.
 * prepare() runs one or two queries per table, has openProof() find a width for each column, joins
 * the cells into lines, and then spreads the lines over pages of 35 with a closing slot after
 * them. show() later puts one slot at a time into the controls. The helpers in proof supply the
 * widths, the padding and the scale.
 */
#include "estimator/output/reports/proof_list.h"

#include <cctype>
#include <stdexcept>

#include "estimator/output/queries/catalogue.h"
#include "estimator/output/queries/proof_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::output::reports {

using platform::db::Rows;
using queries::NullToStr;

namespace proof {

// The tens digit wraps: column 10 gives 1, column 100 gives 0 and column 120 gives 2. The dot
// takes several bytes in UTF-8, so the string has more bytes than columns.
std::string scale(int columns) {
  std::string out;
  for (int n = 1; n <= columns; ++n) {
    if (n % 10 == 0)
      out += static_cast<char>('0' + n / 10 % 10);
    else if (n % 5 == 0)
      out += '*';
    else
      out += "･";
  }
  return out;
}

// A catalogue width above 0 wins. Otherwise VARCHAR(12) gives 12, while decimal(8,2), varchar(max)
// or a type without brackets gives 0, which leaves the column unpadded.
int columnWidth(const std::string& declaredType, int catalogueWidth) {
  if (catalogueWidth > 0) return catalogueWidth;
  std::string t;
  for (char c : declaredType) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto open = t.find('(');
  if (open == std::string::npos || t.back() != ')') return 0;
  const std::string kind = t.substr(0, open);
  if (kind != "char" && kind != "varchar" && kind != "nchar" && kind != "nvarchar") return 0;
  try {
    return std::stoi(t.substr(open + 1));
  } catch (const std::exception&) {
    return 0;
  }
}

std::string padded(const std::string& text, int width) {
  int chars = 0;
  // UTF-8 continuation bytes are not counted, so 壁 with its three bytes is one character and gets
  // 3 blanks at width 4.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++chars;
  return chars >= width ? text : text + std::string(static_cast<std::size_t>(width - chars), ' ');
}

}  // namespace proof

namespace {

constexpr int kWallTypeTable = 17;

// These tables have two queries, named with -1 and -2, one for each sheet row of a mark.
bool twoLines(int table) {
  for (int t : {1, 3, 5, 7, 13, 14, 18, 23})
    if (t == table) return true;
  return false;
}

// The rows of one query with the printed width of every column.
struct ProofRows {
  Rows rows;
  std::vector<int> widths;
  std::string cell(std::size_t row, std::size_t col) const { return proof::padded(NullToStr(rows[row][col]), widths[col]); }
};

ProofRows openProof(print::PrintJob& job, const std::string& name) {
  const auto settings = querySettings(job.state.settings);
  const auto q = queries::Get_SQL("プルーフリスト", name, settings);
  if (q.sql.empty()) throw std::logic_error("プルーフリスト: no query " + name);
  ProofRows out{queries::open(job.project, q), {}};
  const auto catalogue = queries::SQL_ProofWidths(name);
  const auto types = queries::declaredTypesOf(job.project, out.rows, queries::SQL_ProofTable(name));
  // A column beyond the end of either list falls back to an empty type or a catalogue width of 0.
  for (std::size_t c = 0; c < out.rows.columns().size(); ++c)
    out.widths.push_back(proof::columnWidth(c < types.size() ? types[c] : "", c < catalogue.size() ? catalogue[c] : 0));
  return out;
}

// キー２ only orders the rows (the database may report it with a half-width digit)
bool orderOnly(const std::string& column) { return column == "キー２" || column == "キー2"; }

// A sheet row's line: its columns from `from` on, each padded to its width.
std::string lineOf(const ProofRows& p, std::size_t row, std::size_t from) {
  std::string out;
  for (std::size_t c = from; c < p.rows.columns().size(); ++c)
    if (!orderOnly(p.rows.columns()[c])) out += p.cell(row, c);
  return out;
}

// 壁式拾い: a line row shows its line's name and storeys, a member row its marks and counts.
std::string wallTypeLine(const ProofRows& p, std::size_t row) {
  // The last eight columns hold two alternative sets of four, and the row's type decides which is
  // printed ahead of the common fields. With 20 columns the sets are 12 to 15 and 16 to 19, and
  // the loop adds 4 to 11.
  const std::size_t n = p.rows.columns().size();
  const std::string t = NullToStr(p.rows[row][3]);
  const std::string line = NullToStr(p.rows[row][n - 8]);
  std::string out = p.cell(row, 2) + p.cell(row, 3);
  if (t == "T" || (t == "*" && line.rfind('*', 0) == 0))
    out += p.cell(row, n - 8) + p.cell(row, n - 7) + p.cell(row, n - 6) + p.cell(row, n - 5);
  else
    out += p.cell(row, n - 4) + p.cell(row, n - 3) + "  " + p.cell(row, n - 2) + p.cell(row, n - 1) + "   ";
  for (std::size_t c = 4; c + 9 <= n; ++c) out += p.cell(row, c);
  return out;
}

struct Line {
  std::string kubun, table, name, seq, data;
};

}  // namespace

ProofListReport::ProofListReport() : SlotPagesReport("プルーフリスト", layouts::proofList(), Frame{kLines + 1, "Line_Bottom", false}) {}

bool ProofListReport::prepare(print::PrintJob& job) {
  job_ = &job;
  blocks_.clear();
  const auto& s = job.state.settings;
  std::vector<Line> lines;
  for (int table = 0; table <= 25; ++table) {
    // proofKind counts from 1: with proofRange 1, kind 5 picks table 4.
    if (!(s.proofRange == 0 || (s.proofRange == 1 && s.proofKind == table + 1))) continue;
    const std::string name = queries::Tbl_Name(table);
    const bool two = twoLines(table);
    const ProofRows first = openProof(job, two ? name + "-1" : name);
    ProofRows second;
    if (two) second = openProof(job, name + "-2");
    for (std::size_t r = 0; r < first.rows.size(); ++r) {
      Line l;
      l.kubun = NullToStr(first.rows[r][2]);
      l.table = std::to_string(table);
      l.name = shell::element_names::List_TableName(l.kubun);
      l.seq = NullToStr(first.rows[r][1]);
      l.data = table == kWallTypeTable ? wallTypeLine(first, r) : lineOf(first, r, 2);
      lines.push_back(l);
      if (!two) continue;
      // the second sheet row of the mark, in the same order as the first
      if (r >= second.rows.size()) throw std::runtime_error("プルーフリスト: " + name + " has a mark without its second row");
      // The two results are paired by position alone. l keeps its code letters, name and SEQ, so
      // the second line repeats none of them unless it opens a page.
      l.data = lineOf(second, r, 1);
      lines.push_back(std::move(l));
    }
  }
  if (lines.empty()) return false;
  Block block;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t onPage = i % kLines;
    if (onPage == 0) {
      block.slots.resize(block.slots.size() + kLines + 1);
      block.slots.back().used = block.slots.back().closing = true;
    }
    ProofSlot& slot = block.slots[i / kLines * (kLines + 1) + onPage];
    slot.used = true;
    slot.data = lines[i].data;
    // The table number is compared too, so a new table gets its heading even when the code letters
    // stay the same.
    const bool same = i > 0 && onPage != 0 && lines[i].kubun == lines[i - 1].kubun && lines[i].table == lines[i - 1].table;
    if (!same) {
      slot.kubun = lines[i].kubun;
      slot.name = lines[i].name;
      slot.seq = lines[i].seq;
    } else if (lines[i].seq != lines[i - 1].seq) {
      slot.seq = lines[i].seq;
    }
  }
  blocks_.push_back(std::move(block));
  return true;
}

void ProofListReport::show(core::ReportRun& run, const ProofSlot& slot) {
  run.detail().height() = slot.closing ? 500 : 227;
  core::TextControl& scale = run.text("Lbl_Scale");
  scale.visible = slot.closing;
  if (slot.closing) {
    // Built once and shared by the closing rows; proof:: is needed because the local control is
    // also called scale.
    static const std::string columns = proof::scale();
    scale.text = columns;
    return;
  }
  run.text("fld区分").text = slot.kubun;
  run.text("fld区分名").text = slot.name;
  run.text("fldSEQ").text = slot.seq;
  run.text("fldData").text = slot.data;
}

}  // namespace estimator::output::reports
