/*
 * Prints one matrix per element and floor, with marks down and materials and sizes across, spread
 * over as many pages as it needs. prepare() lists the elements and floors as sources, and
 * nextMatrix() turns one source at a time into a matrix and its grid of pages. pageHeader() and
 * detail() both read the page at page_; detail() counts line_ through that page, then moves to the
 * next page or matrix. The header of a page must be filled before its detail lines, because
 * rules() copies the column rules from it.
 */
#include "estimator/output/reports/floor_symbol.h"

#include <algorithm>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/catalogue.h"
#include "estimator/output/queries/mark_queries.h"
#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/shell/rounding.h"
#include "platform/text/sjis.h"

namespace estimator::output::reports {

using platform::db::Value;
using queries::NullToStr;
using queries::NullToVal;

namespace {

// The layout text, built once; the columns across repeat at a fixed step.
const std::string& floorSymbolText() {
  // Column rule n stands at 2458 + 1304 * (n - 1), so rule 11 falls at 15498, the right edge of
  // the horizontal rules. pageHeader() and rules() compute with the same two numbers, so a change
  // here must be made there too.
  static const std::string text = R"(# 階記号別集計表: the marks of one element and floor down, materials and sizes across
layout 階記号別集計表
paper A4 landscape
width 15648
lines 33
margin bottom 411
margin left 907
margin right 283
margin top 1134
)" +
    pageHeaderSection(1960, 13600) +
    R"(text PH_fld区分_分類 30 540 8000 225 size=9
text F_部位名 30 780 3000 225 size=9
text F_階 3100 780 3000 225 size=9
line PH_YLine_1 0 1027 15498 1027 style=solid weight=1
line PH_YLine_2 0 1932 15498 1932 style=solid weight=1
line Line1 0 1027 0 1932 style=solid weight=1
text Label1 50 1370 880 225 size=9 text=記号
text Label7 980 1370 1000 225 size=9 text=通り名
text Label8 2010 1370 440 225 size=9 text=個所
)" +
    repeatColumns(R"(text PH_部材名称_{n} {+2488} 1080 1244 240 size=9 align=center
text PH_規格名称_{n} {+2488} 1360 1244 240 size=9 align=center
text PH_径_{n} {+2488} 1640 1244 240 size=9 align=center
line PH_TLine_{n} {+2458} 1027 {+2458} 1932 style=solid weight=1
)", 10, 1304) +
    R"(line PH_TLine_11 15498 1027 15498 1932 style=solid weight=1
section Detail 1300
text DT_記号 30 10 920 205 size=9
text DT_通り名 980 10 1100 205 size=9
text F_個所 2100 10 330 205 size=9 align=right
text DT_合計Label 30 84 920 205 size=9 hidden text=合　計
text DT_F合計個所 2000 84 430 205 size=9 align=right
text DT_単重Label 30 311 920 205 size=9 hidden text=単　重
text DT_NETLabel 30 538 1300 205 size=9 hidden text=ＮＥＴ(kg)
text DT_鉄筋数量計Label 30 860 2000 205 size=9 hidden text=( 鉄筋数量　計 )
text DT_F鉄筋数量計 2100 860 1500 205 size=9 align=right
text Label9 3650 860 300 205 size=9 hidden text=m
text DT_鉄筋NET計Label 30 1087 2000 205 size=9 hidden text=( 鉄筋ＮＥＴ計 )
text DT_F鉄筋NET計 2100 1087 1500 205 size=9 align=right
text Label10 3650 1087 300 205 size=9 hidden text=㎏
line DT_TLine_0 0 0 0 226 style=solid weight=1
)" +
    repeatColumns(R"(text DT_Field_{n} {+2558} 10 1060 205 size=9 align=right
text DT_F合計_{n} {+2558} 84 1060 205 size=9 align=right
text DT_F単重_{n} {+2558} 311 1060 205 size=9 align=right
text DT_FNET_{n} {+2558} 538 1060 205 size=9 align=right
line DT_TLine_{n} {+2458} 0 {+2458} 226 style=solid weight=1
)", 10, 1304) +
    R"(line DT_TLine_11 15498 0 15498 226 style=solid weight=1
line DT_YLine_1 0 210 15498 210 style=solid weight=1 hidden
line DT_YLine_2 0 810 15498 810 style=solid weight=1 hidden
)" +
    pageFooterSection(480);
  return text;
}

// A text cut or padded with blanks to n characters.
std::string fixedWidth(const std::string& s, std::size_t n) {
  // Counts UTF-8 characters by their lead byte, not bytes, so a multi-byte character is never cut
  // in half and a full-width one counts as one. The loop ends at n at the latest, so n - chars
  // cannot wrap below zero. With n = 12, "X1" gets ten blanks.
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size() && chars < n; ++chars) {
    std::size_t len = 1;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    out += s.substr(i, len);
    i += len;
  }
  return out + std::string(n - chars, ' ');
}

// The eight column queries and their kinds, in the order the columns stand on the page.
struct KindQuery {
  const char* query;
  int kind;
  std::vector<const char*> key;
};
// The number in a query's name is not the kind: 計算列_8 belongs to kind 9. The key columns are read
// from the column queries and again from the row query, and a quantity finds its column only when
// both give the same key.
const KindQuery kKinds[] = {
    {"計算列_1", 1, {"コンクリート強度"}},
    {"計算列_2", 2, {"型枠種別"}},
    {"計算列_3", 3, {"鉄筋タイプ", "材種コード", "鉄筋径"}},
    {"計算列_4", 4, {"ガス圧径小", "ガス圧径大"}},
    {"計算列_7", 7, {"機械式径小", "機械式径大", "機械式鉄筋タイプ", "機械式材種コード"}},
    {"計算列_8", 9, {"溶接継手径小", "溶接継手径大", "溶接継手鉄筋タイプ", "溶接継手材種コード"}},
    {"計算列_5", 5, {"溶接コード", "溶接径"}},
    {"計算列_6", 6, {"ワイヤーコード"}}};

// The material and class codes are texts; the diameters and bar types are small numbers, a
// missing one counting as 0 (so it shares a column with 0 and prints as 0).
bool textKey(const char* column) {
  // Made a std::string so that == compares the characters and not the addresses.
  const std::string c = column;
  return c == "コンクリート強度" || c == "型枠種別" || c == "材種コード" || c == "機械式材種コード" || c == "溶接継手材種コード" ||
         c == "溶接コード" || c == "ワイヤーコード";
}
Value numberOf(const Value& v) { return platform::db::isNull(v) ? platform::db::val(0) : v; }

const KindQuery* kindQuery(int kind) {
  // Gives a pointer into the constant table, or null for a kind without columns, which
  // buildMatrix() tests before using it.
  for (const auto& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

const char* symbolQuantityColumn(int kind) {
  switch (kind) {
    case 1: return "コンクリート数量";
    case 2: return "型枠数量";
    case 3: return "鉄筋数量";
    case 4: return "ガス圧数量";
    case 5: return "溶接数量";
    case 6: return "ワイヤー数量";
    case 7: return "機械式数量";
    case 9: return "溶接継手数量";
    default: return nullptr;
  }
}

// Concrete, formwork, bars and mesh show two decimals, the counted joints and welds one. The third
// section shows a blank for zero, so a column total of zero prints no figure.
const char* kindFormatOf(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 6 ? "0.00;-0.00; " : "0.0;-0.0; "; }

}  // namespace

const char* floorSymbolLayout() { return floorSymbolText().c_str(); }

FloorSymbolReport::FloorSymbolReport() : BuilderBase(core::parseLayout(floorSymbolText(), "階記号別集計表")) {}

bool FloorSymbolReport::prepare(print::PrintJob& job) {
  job_ = &job;
  sources_.clear();
  loadMaterialNames(job.project, materials_);
  international_ = internationalRebar(job.project);
  const auto& s = job.state.settings;
  // The chosen first page number counts only with range 1; otherwise numbering starts at 1.
  firstPage_ = s.floorSymbol.range == 1 ? s.floorSymbol.firstPage : 1;
  BlockCursor cursor;
  cursor.reset(loadDivisions(job.project, s));
  const auto load = [&](const queries::ReportFilter& f) { return loadBlock(f, cursor.division()); };
  // The body is empty because the work is done by the calls themselves: each load appends its
  // entries to sources_ through loadBlock().
  for (bool found = cursor.open(load); found; found = cursor.next(load)) {
  }
  nextSource_ = 0;
  // The first matrix is built here to learn whether there is anything to print, and fresh_ saves
  // reportStart() from building it twice.
  fresh_ = nextMatrix();
  return fresh_;
}

bool FloorSymbolReport::nextMatrix() {
  pages_.clear();
  matrix_ = Matrix{};
  while (nextSource_ < sources_.size()) {
    const Source& src = sources_[nextSource_++];
    // Emptied for every source, so the columns of one that was passed over do not run into the
    // next.
    matrix_ = Matrix{};
    matrix_.division = src.division;
    matrix_.element = src.element;
    matrix_.floor = src.floor;
    matrix_.divisionName = src.divisionName;
    matrix_.pc = src.filter.pc;
    // An element and floor without columns is not printed.
    if (buildMatrix(matrix_, src.filter, src.elementCode, src.storey)) break;
  }
  // buildMatrix() succeeds only with at least one row, so no rows here means that the sources are
  // used up.
  if (matrix_.rows.empty()) return false;
  // The page grid of the matrix: across first, then down; the totals below the last rows when
  // they fit there, else on pages of their own.
  const Matrix& m = matrix_;
  const std::size_t rows = m.rows.size(), columns = m.columns.size();
  // Both divisions round up: at ten columns a page, 23 columns need three pages across, the last
  // with three columns. At least one row and one column exist here, so neither count is zero and
  // down - 1 cannot wrap.
  const std::size_t down = (rows + kRowsPerPage - 1) / kRowsPerPage, across = (columns + kColumnsPerPage - 1) / kColumnsPerPage;
  const std::size_t lastRows = rows - (down - 1) * kRowsPerPage;
  const bool totalsBelow = lastRows <= static_cast<std::size_t>(kRowsUnderTotals);
  for (std::size_t rp = 0; rp < down; ++rp)
    for (std::size_t cp = 0; cp < across; ++cp) {
      PageAt at{rp * kRowsPerPage, std::min<std::size_t>(kRowsPerPage, rows - rp * kRowsPerPage), cp * kColumnsPerPage,
                std::min<std::size_t>(kColumnsPerPage, columns - cp * kColumnsPerPage), false, false};
      // Each page of the bottom strip carries the totals of its own columns; the bar summary
      // stands on the rightmost page only.
      if (rp + 1 == down && totalsBelow) {
        at.totals = true;
        at.barSummary = cp + 1 == across;
      }
      pages_.push_back(at);
    }
  // A row count of 0 marks a page of totals alone, for which detail() leaves out the opening, mark
  // and closing lines.
  if (!totalsBelow)
    for (std::size_t cp = 0; cp < across; ++cp)
      pages_.push_back({0, 0, cp * kColumnsPerPage, std::min<std::size_t>(kColumnsPerPage, columns - cp * kColumnsPerPage), true, cp + 1 == across});
  // The bar summary covers every bar column of the matrix.
  barLength_ = barWeight_ = 0;
  for (const Column& c : m.columns)
    if (c.kind == 3) {
      barLength_ += c.total;
      // Each column is rounded before it is added, as detail() does for the printed net weight, so
      // the summary equals the sum of the printed figures. For example 10.5 m at 0.995 is 10.4475
      // and counts as 10.45.
      barWeight_ += shell::Marume(c.total * c.unitWeight, 2, shell::kRoundHalfUp);
    }
  return true;
}

bool FloorSymbolReport::loadBlock(const queries::ReportFilter& f, const Division& d) {
  auto& db = job_->project;
  const auto settings = querySettings(job_->state.settings);
  const auto entries = queries::open(db, queries::SQL_FloorSymbol("部位階", settings, f, std::nullopt));
  if (entries.empty()) return false;
  // -1 replaces the PC division in the caption when the division has no PC rows.
  const int pc = pcRowCount(*job_, "計算", d.code) != 0 ? f.pc : -1;
  const std::string caption = queries::Kbn_Title(d.name, pc, job_->state.divisionCount);
  for (const auto e : entries) {
    Source src;
    src.filter = f;
    src.division = caption;
    src.divisionName = d.name;
    src.elementCode = static_cast<int>(NullToVal(e["部位コード"]));
    src.storey = static_cast<int>(NullToVal(e["階コード"]));
    src.element = job_->names.Bui_NameByCode(static_cast<std::int16_t>(src.elementCode));
    const std::string vertical = NullToStr(e["階垂直"]), horizontal = NullToStr(e["階水平"]);
    // 0 takes the vertical floor name, 1 the horizontal one or, if that is blank, the vertical
    // one; any other value prints "**".
    switch (job_->names.Bui_VHByCode(static_cast<std::int16_t>(src.elementCode))) {
      case 0: src.floor = vertical; break;
      case 1: src.floor = trimmed(horizontal).empty() ? vertical : horizontal; break;
      default: src.floor = "**"; break;
    }
    sources_.push_back(std::move(src));
  }
  return true;
}

bool FloorSymbolReport::buildMatrix(Matrix& m, const queries::ReportFilter& f, int element, int storey) {
  auto& db = job_->project;
  const auto settings = querySettings(job_->state.settings);
  const queries::ElementStorey pair{element, storey};
  const std::string letter = international_ ? "T" : "D";
  // Columns and rows build their keys through this one function, so a missing diameter becomes "0"
  // on both sides and still matches.
  const auto keyOf = [](const platform::db::Rows::Row& r, const KindQuery& k) {
    std::vector<std::string> key;
    for (const char* c : k.key) key.push_back(NullToStr(textKey(c) ? r[c] : numberOf(r[c])));
    return key;
  };
  // All columns must be known before the rows are read, because every row reserves one value per
  // column.
  for (const KindQuery& k : kKinds) {
    const auto rows = queries::open(db, queries::SQL_FloorSymbol(k.query, settings, f, pair));
    bool first = true;
    for (const auto r : rows) {
      std::vector<std::string> key = keyOf(r, k);
      // Only the column before is compared, so equal keys must arrive next to each other to share
      // a column. The first row of a kind skips the test: a concrete code and a formwork code may
      // have the same text and must still get separate columns.
      if (!first && key == m.columns.back().key) continue;
      Column c;
      c.kind = k.kind;
      c.firstOfKind = first;
      c.key = std::move(key);
      switch (k.kind) {
        case 1:
          c.caption = " ｺﾝｸﾘｰﾄ (m3)";
          c.material = bracketed(materials_.Zaisyu_Name("コンクリート", r["コンクリート強度"]));
          break;
        case 2:
          c.caption = " 型枠 (㎡)";
          c.material = bracketed(materials_.Zaisyu_Name("型枠", r["型枠種別"]));
          break;
        case 3:
          c.caption = " 鉄筋 (ｍ)";
          c.material = bracketed(materials_.Zaisyu_Name("鉄筋", r["材種コード"]));
          c.size = queries::Tekkin_Name(numberOf(r["鉄筋タイプ"]), numberOf(r["鉄筋径"]), international_);
          c.barType = static_cast<int>(NullToVal(r["鉄筋タイプ"]));
          c.unitWeight = queries::Get_Tanjyu(db, NullToStr(r["材種コード"]), NullToStr(numberOf(r["鉄筋径"])), settings);
          break;
        case 4:
          c.caption = " 圧接 (か所)";
          // Small before large: diameters 19 and 22 give "D19-D22", or "T19-T22" with
          // international bar names.
          c.size = letter + NullToStr(numberOf(r["ガス圧径小"])) + "-" + letter + NullToStr(numberOf(r["ガス圧径大"]));
          break;
        case 7:
        case 9: {
          const bool mech = k.kind == 7;
          c.caption = mech ? " 機械式 (か所)" : "溶接継手(か所)";
          c.material = "(" + materials_.Zaisyu_Name("鉄筋", r[mech ? "機械式材種コード" : "溶接継手材種コード"]) + ")";
          c.barType = static_cast<int>(NullToVal(r[mech ? "機械式鉄筋タイプ" : "溶接継手鉄筋タイプ"]));
          // Bar type 3 puts "N-" in front, as in "N-D19-D22".
          c.size = std::string(c.barType == 3 ? "N-" : "") + letter + NullToStr(numberOf(r[mech ? "機械式径小" : "溶接継手径小"])) + "-" +
                   letter + NullToStr(numberOf(r[mech ? "機械式径大" : "溶接継手径大"]));
          break;
        }
        case 5:
          c.caption = " 溶接 (か所)";
          c.material = bracketed(materials_.Zaisyu_Name("溶接", r["溶接コード"]));
          c.size = letter + NullToStr(numberOf(r["溶接径"]));
          break;
        case 6:
          c.caption = "ﾒｯｼｭ(か所,㎡)";
          c.material = bracketed(materials_.Zaisyu_Name("ワイヤー", r["ワイヤーコード"]));
          break;
        default:
          break;
      }
      m.columns.push_back(std::move(c));
      first = false;
    }
  }
  if (m.columns.empty()) return false;
  const bool oneRowPerMark = job_->state.settings.floorSymbolType == 1;
  const std::string letters = trimmed(job_->names.Bui_MojiByCode(static_cast<std::int16_t>(element)));
  const auto rows = queries::open(db, queries::SQL_FloorSymbol("計算行", settings, f, pair));
  std::string lastMark, lastGrid, lastProof, lastData;
  bool any = false;
  for (const auto r : rows) {
    const int kind = static_cast<int>(NullToVal(r["部材コード"]));
    // Passed over before a row is opened, so a mark with nothing but such concrete does not appear
    // and adds no places.
    if (kind == 1 && NullToVal(r["コンクリート識別"]) == 1) continue;
    const std::string mark = NullToStr(r["記号"]), grid = NullToStr(r["通り名称"]), proof = NullToStr(r["プルーフＳＥＱ"]),
                      data = NullToStr(r["資料拾い"]);
    const long places = static_cast<long>(NullToVal(r["通り倍数"]));
    // Several query rows feed one printed row, so they must arrive grouped by mark. With one row
    // per mark only the mark counts; otherwise a new grid name, proof number or data text also
    // opens a row. The test of any covers a first mark that is empty.
    const bool newRow = !any || mark != lastMark || (!oneRowPerMark && (grid != lastGrid || proof != lastProof || data != lastData));
    if (newRow) {
      Row row;
      if (oneRowPerMark)
        row.label = letters + " " + mark;
      else
        row.label = NullToStr(r["記号印刷"]) == "1" ? mark : letters + mark;
      row.grid = fixedWidth(grid, 12);
      row.places = places;
      row.values.assign(m.columns.size(), 0.0);
      m.places += places;
      m.rows.push_back(std::move(row));
    } else if (oneRowPerMark && (proof != lastProof || data != lastData)) {
      m.rows.back().places += places;
      m.places += places;
    }
    // Remembered before the kind is tested, so a row whose kind has no column still counts in the
    // next comparison.
    any = true;
    lastMark = mark;
    lastGrid = grid;
    lastProof = proof;
    lastData = data;
    const KindQuery* k = kindQuery(kind);
    const char* quantity = symbolQuantityColumn(kind);
    if (!k || !quantity) continue;
    const std::vector<std::string> key = keyOf(r, *k);
    for (std::size_t c = 0; c < m.columns.size(); ++c)
      if (m.columns[c].kind == kind && m.columns[c].key == key) {
        const double v = queries::money(r[quantity]).toDouble();
        // The same value goes to the cell and to the column total, unrounded, so rounding happens
        // only when a figure is printed or weighed.
        m.rows.back().values[c] += v;
        m.columns[c].total += v;
        break;
      }
  }
  return !m.rows.empty();
}

void FloorSymbolReport::reportStart(core::ReportRun&) {
  counters_.start();
  page_ = line_ = 0;
  // a second run of the report (a preview, then the print) makes its matrices again
  if (!fresh_) {
    nextSource_ = 0;
    nextMatrix();
  }
  fresh_ = false;
}

void FloorSymbolReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || page_ >= pages_.size()) return;
  // With firstPage_ at 5 and the page counter at 3 the page shows 7. In a batch the running number
  // across reports is used in place of the report's own.
  const long shown = firstPage_ + (state.batch == 1 ? state.runningPageNo : counters_.pageNo) - 1;
  print::Set_Header(run, state, "階記号別集計表", shown);
  const PageAt& at = pages_[page_];
  const Matrix& m = matrix_;
  run.text("F_部位名").text = m.element;
  run.text("F_階").text = "( " + m.floor + "  階 )";
  run.text("PH_fld区分_分類").text = m.division;
  const bool oneRowPerMark = state.settings.floorSymbolType == 1;
  run.text("Label7").visible = !oneRowPerMark;
  run.text("Label8").visible = !oneRowPerMark;
  // Starting at null on every page makes the first column repeat its caption and material, even
  // when its kind began on the page before.
  const Column* previous = nullptr;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(kColumnsPerPage); ++i) {
    const std::string n = std::to_string(i);
    auto& caption = run.text("PH_部材名称_" + n);
    auto& material = run.text("PH_規格名称_" + n);
    auto& size = run.text("PH_径_" + n);
    auto& rule = run.line("PH_TLine_" + n);
    caption.text = material.text = size.text = "";
    if (i > at.columnCount) {
      run.line("PH_TLine_" + std::to_string(i + 1)).visible = false;
      continue;
    }
    const Column& c = m.columns[at.firstColumn + i - 1];
    const bool otherKind = !previous || previous->kind != c.kind;
    if (otherKind) caption.text = c.caption;
    // Bars of another type name their material again even if it is the same.
    if (otherKind || previous->material != c.material || (c.kind == 3 && previous->barType != c.barType)) {
      material.text = c.material;
      // long names in smaller type, as their byte width asks
      const std::size_t bytes = platform::text::byteLength(c.material);
      // 14 and 15 bytes take size 8, longer names 6.5. The size is set for short names as well,
      // since the field may still have a smaller one from an earlier page.
      material.size = bytes > 15 ? 6.5 : bytes >= 14 ? 8 : 9;
    }
    size.text = c.size;
    rule.visible = c.firstOfKind || i == 1;
    previous = &c;
  }
  // The right edge of the columns in use: three columns give 2458 + 3912 = 6370, which is where
  // rule 4 stands.
  const int right = 2458 + 1304 * static_cast<int>(at.columnCount);
  run.line("PH_YLine_1").x2 = right;
  run.line("PH_YLine_2").x2 = right;
  // Switched on after the loop, because an earlier, wider page may have left this rule hidden
  // between two columns of one kind.
  run.line("PH_TLine_" + std::to_string(at.columnCount + 1)).visible = true;
  run.line("PH_TLine_" + std::to_string(at.columnCount + 1)).x1 = right;
  run.line("PH_TLine_" + std::to_string(at.columnCount + 1)).x2 = right;
  counters_.lineNo = 0;
}

void FloorSymbolReport::rules(core::ReportRun& run, LineKind kind, const PageAt& at) {
  const int right = 2458 + 1304 * static_cast<int>(at.columnCount);
  auto& line1 = run.line("DT_YLine_1");
  auto& line2 = run.line("DT_YLine_2");
  line1.x2 = line2.x2 = right;
  // On a mark line the column rules run the full height of 226 and so meet those of the next line;
  // on the totals they end at 810, on the lower horizontal rule.
  const int bottom = kind == LineKind::Totals ? 810 : kind == LineKind::Closing ? 223 : 226;
  for (int i = 0; i <= 11; ++i) {
    auto& v = run.line("DT_TLine_" + std::to_string(i));
    v.y2 = bottom;
    // the detail's column rules stand where the header's do
    if (i >= 1) v.visible = run.header().line("PH_TLine_" + std::to_string(i)).visible;
    if (i >= 1) v.x1 = v.x2 = run.header().line("PH_TLine_" + std::to_string(i)).x1;
  }
  line1.visible = kind == LineKind::Closing || (kind == LineKind::Mark && job_->state.ruledLines != 0);
  line2.visible = kind == LineKind::Totals;
}

void FloorSymbolReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.newPage = core::kNewPageNone;
  if (cancelRun(run, job_->state)) return;
  if (counters_.dataEnd || page_ >= pages_.size()) return;
  const PageAt& at = pages_[page_];
  const Matrix& m = matrix_;
  // the lines of the page: opening, marks, closing, then the totals (or the totals alone)
  const std::size_t gridLines = at.rowCount == 0 ? 0 : at.rowCount + 2;
  const std::size_t lineCount = gridLines + (at.totals ? 1 : 0);
  LineKind kind;
  if (line_ >= gridLines)
    kind = LineKind::Totals;
  else if (line_ == 0)
    kind = LineKind::Opening;
  else if (line_ == gridLines - 1)
    kind = LineKind::Closing;
  else
    kind = LineKind::Mark;
  // The same section serves every line, so whatever the last line wrote has to be cleared,
  // whichever kind comes next.
  for (const char* name : {"DT_記号", "DT_通り名", "F_個所", "DT_F合計個所", "DT_F鉄筋数量計", "DT_F鉄筋NET計"}) run.text(name).text.clear();
  for (int i = 1; i <= kColumnsPerPage; ++i)
    for (const char* name : {"DT_Field_", "DT_F合計_", "DT_F単重_", "DT_FNET_"}) run.text(name + std::to_string(i)).text.clear();
  const bool totals = kind == LineKind::Totals;
  const bool summary = totals && at.barSummary;
  run.text("DT_合計Label").visible = totals;
  run.text("DT_単重Label").visible = totals;
  run.text("DT_NETLabel").visible = totals;
  for (const char* name : {"DT_鉄筋数量計Label", "Label9", "DT_鉄筋NET計Label", "Label10"}) run.text(name).visible = summary;
  run.text("DT_通り名").visible = job_->state.settings.floorSymbolType != 1;
  // Set before the line is placed: 820 ends just below the net weights, 1300 makes room for the
  // bar summary under them.
  section.height() = totals ? (summary ? 1300 : 820) : 226;
  rules(run, kind, at);
  if (kind == LineKind::Mark) {
    const Row& row = m.rows[at.firstRow + line_ - 1];
    run.text("DT_記号").text = row.label;
    run.text("DT_通り名").text = row.grid;
    run.text("F_個所").text = row.places == 0 ? "" : std::to_string(row.places);
    for (std::size_t i = 0; i < at.columnCount; ++i) {
      // Values and columns are indexed across the whole matrix, the fields from 1 on each page.
      const std::size_t c = at.firstColumn + i;
      const double v = row.values[c];
      run.text("DT_Field_" + std::to_string(i + 1)).text = v == 0 ? "" : fmt(v, kindFormatOf(m.columns[c].kind));
    }
    // the last mark of a page has no rule of its own: the closing line draws it
    if (line_ == at.rowCount) run.line("DT_YLine_1").visible = false;
    ++counters_.lineNo;
  } else if (totals) {
    // The places are those of the whole matrix, repeated on every page with totals.
    run.text("DT_F合計個所").text = std::to_string(m.places);
    for (std::size_t i = 0; i < at.columnCount; ++i) {
      const Column& c = m.columns[at.firstColumn + i];
      const std::string n = std::to_string(i + 1);
      run.text("DT_F合計_" + n).text = fmt(c.total, kindFormatOf(c.kind));
      if (c.kind == 3) {
        run.text("DT_F単重_" + n).text = fmt(c.unitWeight, "0.000;-0.000");
        run.text("DT_FNET_" + n).text = fmt(shell::Marume(c.total * c.unitWeight, 2, shell::kRoundHalfUp), "0.00;-0.00");
      }
    }
    if (summary) {
      run.text("DT_F鉄筋数量計").text = fmt(barLength_, "0.00;-0.00");
      run.text("DT_F鉄筋NET計").text = fmt(barWeight_, "0.00;-0.00");
    }
  }
  run.placeLine();
  if (++line_ < lineCount) return;
  line_ = 0;
  // nextMatrix() clears pages_ and replaces matrix_, so at and m must not be used after this call.
  nextPageOrGroup(section, counters_, page_, pages_.size(), [this] { return nextMatrix(); });
}

// The reports:: prefix picks the free function; without it the name would find this member, which
// would call itself without end.
std::string FloorSymbolReport::fixedWidth(const std::string& s, std::size_t n) { return reports::fixedWidth(s, n); }

}  // namespace estimator::output::reports
