/*
 * Prints the floor and rough data lists as two halves side by side, with the data lines on the
 * left and the rebar lines on the right. makeBlock walks two row streams in step, matching them by
 * the same sort key, and fills a HalfBlock whose halves grow independently. fillAhead keeps up to
 * two finished blocks in ahead_, so detail knows the length of the next block when it decides on a
 * page break. prepare must read the settings and material names before it opens the rows, because
 * the first blocks are built right then.
 */
#include "estimator/output/reports/data_lists.h"

#include <cmath>

#include "estimator/output/calcsheet/calc_sheet.h"
#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/list_queries.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::output::reports {

using platform::db::Value;
using queries::Fmt_Val;
using queries::NullToStr;
using queries::NullToVal;
using Row = platform::db::Rows::Row;

// Compares names by content and returns the text of the first match. A control that was not set
// gives an empty string, the same as one set to empty.
std::string DataLine::text(const char* control) const {
  for (const auto& [c, t] : cells)
    if (std::string_view(c) == control) return t;
  return "";
}

// Lines that are skipped come into being as blank ones. The reference is good only until the next
// call that lengthens the block, since growing may move the lines.
DataLine& HalfBlock::line(std::size_t n) {
  if (n >= lines_.size()) lines_.resize(n + 1);
  return lines_[n];
}

DataLine& HalfBlock::place(Half half) {
  // n is a reference, so moving it on affects this half alone; the other half keeps its own
  // position and the block becomes as long as the longer one.
  std::size_t& n = next_[half];
  if (n >= lines_.size()) lines_.resize(n + 1);
  // the last line of a page and the first of the next stay blank, as a block's first and last
  if ((n + 1) % static_cast<std::size_t>(linesPerPage_) == 0) {
    // Line numbers count from the block's start, so this relies on a block longer than a page
    // starting at the top of one, which detail sees to. With 40 lines a page, index 39 is the 40th
    // line: n jumps to 41, leaving 39 and 40 blank.
    n += 2;
    if (n >= lines_.size()) lines_.resize(n + 1);
  }
  return lines_[n++];
}

std::vector<DataLine> HalfBlock::close() && {
  // Adds the closing blank line and hands the lines over, so the block must not be used
  // afterwards. That is why the method can be called only on an rvalue.
  lines_.emplace_back();
  return std::move(lines_);
}

std::string rightBytes(const std::string& s, int n) {
  // Width is counted with Len_B and not with s.size(), as the columns are laid out in its byte
  // count. A text of n bytes or more comes back whole and is never cut; "D13" in 5 becomes two
  // blanks and "D13".
  const int w = shell::Len_B(s);
  return w >= n ? s : std::string(static_cast<std::size_t>(n - w), ' ') + s;
}

std::string barFormula(const Row& r) {
  const auto part = [](double v) { return Fmt_Val(Value{shell::Marume(v, 2, shell::kRoundHalfUp)}, "0.00"); };
  std::string t;
  // Each part that is not zero is followed by a plus, and a plus left at the end is removed.
  // Length 4, left anchorage 0.5, right 0 and two laps of 0.4 give "4.00+0.50+0.80"; without laps
  // it is "4.00+0.50". If all parts are zero the result is empty.
  const double length = NullToVal(r["鉄筋長さ"]), left = NullToVal(r["定着長さ左"]), right = NullToVal(r["定着長さ右"]);
  const double laps = NullToVal(r["継手長さ"]) * NullToVal(r["継手箇所"]);
  if (length != 0) t += part(std::fabs(length)) + "+";
  if (left != 0) t += part(left) + "+";
  if (right != 0) t += part(right) + "+";
  if (laps != 0) t += part(laps);
  if (!t.empty() && t.back() == '+') t.pop_back();
  return t;
}

namespace {

// One end of a storey range, right-aligned in two places.
std::string storeyName(const shell::element_names::ElementNames& names, const Value& vertical, const Value& horizontal, int element) {
  std::string name;
  // The element decides which storey name counts. With result 1 the horizontal name is used unless
  // it is empty or all blanks, and then the vertical one steps in; any result other than 0 or 1
  // prints "**".
  switch (names.Bui_VHByCode(static_cast<std::int16_t>(element))) {
    case 0:
      name = NullToStr(vertical);
      break;
    case 1:
      name = NullToStr(horizontal).find_first_not_of(' ') == std::string::npos ? NullToStr(vertical) : NullToStr(horizontal);
      break;
    default:
      name = "**";
  }
  return queries::Str_Pad(Value{name}, 2, 1);
}

std::string storeyRange(const shell::element_names::ElementNames& names, const Row& r) {
  const int element = static_cast<int>(NullToVal(r["部位コード"]));
  return storeyName(names, r["階垂直1"], r["階水平1"], element) + "-" + storeyName(names, r["階垂直2"], r["階水平2"], element);
}

// Data rows and bar rows must both be keyed by this function, since makeBlock compares the two
// results directly. The key also decides where one block ends and the next begins.
std::string keyOf(const Row& r) { return queries::Sort_Key(r["部位コード"], r["記号"], r["階コード１"], r["階コード２"]); }

}  // namespace

DataListReport::DataListReport(Kind kind)
    : BuilderBase(core::parseLayout(kind == Kind::Floor ? layouts::floorData() : layouts::roughData(), nameOf(kind))),
      kind_(kind),
      formulaLayout_(core::parseLayout(kind == Kind::Floor ? layouts::floorFormulaData() : layouts::roughFormulaData(), nameOf(kind))) {}

void DataListReport::barLine(const Row& r, DataLine& l) const {
  l.set("DT_fld名称", NullToStr(r["鉄筋名称"]));
  const std::string changed = NullToStr(r["変更名称"]);
  const std::string material = changed.empty() ? "" : "(" + changed + ")";
  l.set("DT_fld材種", material);
  const int bytes = shell::Len_B(material);
  // The longer the text, the smaller the type, with the brackets included in the count. A name of
  // 10 bytes becomes 12 and gets size 7; at 18 bytes the size is 5 with the formula column and 5.5
  // without it.
  l.materialSize = formula_ && bytes > 17 ? 5 : bytes > 13 ? 5.5 : bytes > 11 ? 7 : 9;
  l.set("DT_fld径", rightBytes(queries::Tekkin_Name(r["鉄筋タイプ"], r["鉄筋径"], international_), 5));
  // With 0 there is one length. With 1 the plain total moves to its own field and the length
  // converted to stock bars takes its place. With any other value, such as the -1 for a missing
  // 計算情報 row, no length is printed.
  if (stockLength_ == 0) {
    l.set("DT_fld長さ", Fmt_Val(r["鉄筋合計長さ"], "0.00"));
  } else if (stockLength_ == 1) {
    l.set("DT_fld合計長", Fmt_Val(r["鉄筋合計長さ"], "0.00"));
    l.set("DT_fld長さ", Fmt_Val(r["定尺換算長さ"], "0.00"));
  }
  l.set("DT_fld鉄筋x", "x");
  l.set("DT_fld本数", calcsheet::text::plain(r["鉄筋本数"]));
  l.set("DT_fld鉄筋eq", "=");
  l.set("DT_fld数量", Fmt_Val(r["鉄筋合計数量"], "0.00"));
  if (formula_) l.set("DT_fld明細式", barFormula(r));
}

void DataListReport::floorLines(const Row& r, HalfBlock& block, std::size_t& k) {
  static const char* const kKinds[] = {"", "RC", "F-ﾃﾞｯｷ", "ﾄﾗｽ筋ﾃﾞｯｷ", "合成ﾃﾞｯｷ", "ｵﾑﾆｱ板", "ﾌﾙPC", "置ｽﾗﾌﾞ"};
  static const char* const kDigits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  const auto bar = [&](std::size_t n, const char* what) { return r[std::string("鉄筋") + kDigits[n] + what]; };
  // Counts the bar columns in use, up to the first whose diameter is 0 and at most 9; a bar after
  // such a gap is not listed. The caller's value of k is overwritten.
  k = 0;
  while (k < 9 && NullToVal(bar(k, "径")) != 0) ++k;
  const auto f3 = [&](const char* c) { return Fmt_Val(r[c], "0.000"); };
  const auto blankZero = [&](const char* c) { return Fmt_Val(r[c], "0.000;-0.000; "); };
  // Absolute values are summed so that opposite signs cannot cancel out. Only when all seven
  // dimensions are zero are the dimension fields left empty.
  double dims = 0;
  for (const char* c : {"内法短辺", "内法長辺", "短辺連続", "長辺連続", "芯短辺", "芯長辺", "芯面積"}) dims += std::fabs(NullToVal(r[c]));
  const int element = static_cast<int>(NullToVal(r["部位コード"]));
  // Eight fixed lines, 0 to 7, and then one per bar: k = 3 gives 11 lines. place runs on every
  // pass, even if nothing is set afterwards, so a blank line still takes up its row and the lines
  // below stay where they belong.
  for (std::size_t i = 0; i <= k + 7; ++i) {
    DataLine& l = block.place(HalfBlock::kLeft);
    const auto spans = [&](const char* shortSide, const char* longSide) {
      l.set("DT_fld内法短辺", f3(shortSide));
      l.set("DT_fld内法x1", "x");
      l.set("DT_fld内法長辺", f3(longSide));
      l.set("DT_fld内法x2", "x");
      l.set("DT_fld短辺連続", calcsheet::text::plain(r["短辺連続"]));
      l.set("DT_fld内法x3", "x");
      l.set("DT_fld長辺連続", calcsheet::text::plain(r["長辺連続"]));
      l.set("DT_fld内法eq", "=");
    };
    switch (i) {
      case 0: {
        // The prefix depends on the element code and is added unless 記号印刷 is "1", in which case
        // the mark prints alone.
        const std::string prefix = element == 2 ? "FS " : element == 9 ? "S " : " ";
        l.set("DT_fld記号", NullToStr(r["記号印刷"]) == "1" ? NullToStr(r["記号"]) : prefix + NullToStr(r["記号"]));
        l.set("DT_fld階", storeyRange(job_->names, r));
        l.set("DT_fld見出し", "資料面積　(内　法)");
        l.set("DT_fld内法面積", blankZero("内法面積"));
        if (dims != 0) spans("内法短辺", "内法長辺");
        break;
      }
      case 1:
        l.set("DT_fld見出し", "　　　　　(　芯　)");
        if (dims != 0) {
          spans("芯短辺", "芯長辺");
          l.set("DT_fld内法面積", f3("芯面積"));
        }
        break;
      case 2: {
        const int kind = static_cast<int>(NullToVal(r["床種別コード"]));
        if (kind < 0 || kind > 7) break;  // no kind name: the line stays blank
        l.set("DT_fld見出し", std::string("床種別:") + kKinds[kind]);
        if (kind >= 2 && kind <= 5) {
          l.set("DT_fldかかり代見出し", "かかり代:");
          l.set("DT_fldかかり代", f3("かかり代"));
        }
        if (kind == 5) {
          l.set("DT_fldオムニア厚見出し", "ｵﾑﾆｱ厚:");
          l.set("DT_fldオムニア厚", f3("オムニア厚"));
        }
        if (kind == 3 || kind == 4) {
          l.set("DT_fld減厚分見出し", "減厚分:");
          l.set("DT_fld減厚分", f3("減厚分"));
        }
        l.set("DT_fld短辺ハンチ有無", NullToVal(r["短辺ハンチ成"]) != 0 ? "短辺ハンチ有" : "");
        l.set("DT_fld長辺ハンチ有無", NullToVal(r["長辺ハンチ成"]) != 0 ? "長辺ハンチ有" : "");
        break;
      }
      case 3: {
        const std::string caption = "コンクリート厚 =";
        // Caption and number together fill 23 bytes, so the number ends in the same column
        // whatever its length. The strength below uses 23 - 4 because its two-character label
        // already takes 4 bytes.
        l.set("DT_fld見出し", caption + rightBytes(blankZero("コンクリート厚"), 23 - shell::Len_B(caption)));
        const std::string grade = materials_.Zaisyu_Name("コンクリート", r["コンクリート強度"]);
        l.set("DT_fld強度", "強度" + rightBytes(grade.empty() ? "" : "(" + grade + ")", 23 - 4));
        l.set("DT_fld面積比", "面積比");
        l.set("DT_fld内法面積", blankZero("コンクリート面積比"));
        break;
      }
      case 4: {
        const double with = NullToVal(r["床型枠有無"]);
        l.set("DT_fld見出し", std::string("床　型　枠　") + (with == 0 ? "(無し)" : with == 1 ? "(有り)" : "(　　)"));
        l.set("DT_fld強度", "種別" + rightBytes("(" + materials_.Zaisyu_Name("型枠", r["型枠種別"]) + ")", 23 - 4));
        l.set("DT_fld面積比", "面積比");
        l.set("DT_fld内法面積", blankZero("床型枠面積比"));
        break;
      }
      case 5:
        l.set("DT_fld見出し", "梁　型　枠　減　分");
        l.set("DT_fld面積比", "面積比");
        l.set("DT_fld内法面積", blankZero("梁型枠減分面積比"));
        break;
      case 6: {
        std::string t;
        const double mesh = NullToVal(r["メッシュ材種"]);
        if (mesh >= 4 && mesh <= 6) t = "メッシュ:" + materials_.Zaisyu_Name("ワイヤー", r["メッシュ材種"]);
        std::string ends = NullToStr(r["端部範囲"]);
        const auto first = ends.find_first_not_of(' ');
        // Fit_B brings the text to 28 bytes, and below to 44, before the next item is added. Each
        // item thus starts at its fixed column even when the ones before it are absent.
        if (first != std::string::npos) t = shell::Fit_B(t, 28) + "端部範囲:" + ends.substr(first, ends.find_last_not_of(' ') - first + 1);
        if (NullToVal(r["構造土間"]) != 0) t = shell::Fit_B(t, 44) + "構造土間";
        if (!t.empty()) l.set("DT_fld見出し", t);
        break;
      }
      case 7:
        l.set("DT_fld見出し", "鉄　筋　材　種");
        l.set("DT_fld資料径", "径");
        l.set("DT_fld長さ計", "長 さ 計");
        l.set("DT_fld面積", "面 積");
        l.set("DT_fld内法面積", "資 料");
        break;
      default: {
        const std::size_t n = i - 8;
        l.set("DT_fld見出し", rightBytes("(" + materials_.Zaisyu_Name("鉄筋", bar(n, "材種コード")) + ")", 16));
        l.set("DT_fld資料径", (international_ ? "T" : "D") + NullToStr(bar(n, "径")));
        l.set("DT_fld長さ計", Fmt_Val(bar(n, "長さ計"), "0.000"));
        l.set("DT_fld資料sl", "/");
        l.set("DT_fld面積", f3("内法面積"));
        l.set("DT_fld内法eq", "=");
        l.set("DT_fld内法面積", Fmt_Val(bar(n, "資料面積"), "0.000"));
      }
    }
  }
}

bool DataListReport::prepare(print::PrintJob& job) {
  job_ = &job;
  auto& db = job.project;
  formula_ = job.state.settings.rebarFormula != 0;
  international_ = internationalRebar(db);
  loadMaterialNames(db, materials_);
  const auto info = queries::open(db, queries::SQL_ACT("計算情報", querySettings(job.state.settings)));
  // -1 stands for a missing row and is different from 0, so barLine then prints no length.
  stockLength_ = info.empty() ? -1 : static_cast<int>(NullToVal(info[0]["定尺計算有無"]));
  // Comes last because it already builds blocks, which use formula_, international_, stockLength_
  // and materials_. Setting one of these later would leave the first blocks with old values.
  openRows();
  fresh_ = true;
  return !ahead_.empty();
}

void DataListReport::openRows() {
  const bool floor = kind_ == Kind::Floor;
  ahead_.clear();
  data_ = std::make_unique<queries::RowStream>(job_->project, queries::SQL_FloorData(floor ? "床資料計算" : "雑資料計算"));
  bars_.reset();
  // Without data rows there is nothing for bars to belong to, so their query is not opened and
  // ahead_ stays empty. prepare reports that as false.
  if (!data_->atRow()) return;
  bars_ = std::make_unique<queries::RowStream>(job_->project, queries::SQL_FloorData(floor ? "床資料鉄筋詳細" : "雑資料鉄筋詳細"));
  fillAhead();
}

void DataListReport::fillAhead() {
  std::vector<DataLine> lines;
  while (ahead_.size() < 2 && makeBlock(lines)) ahead_.push_back(std::move(lines));
  // Fewer than two blocks means that makeBlock found no more. With data_ reset, later calls return
  // false at its first test, so fillAhead can be called again without harm.
  if (ahead_.size() < 2) {  // the rows have ended: their statements are closed
    data_.reset();
    bars_.reset();
  }
}

bool DataListReport::makeBlock(std::vector<DataLine>& lines) {
  if (!data_) return false;
  const auto& job = *job_;
  const bool floor = kind_ == Kind::Floor;
  queries::RowStream& data = *data_;
  queries::RowStream& bars = *bars_;
  while (data.atRow()) {
    HalfBlock block(linesPerPage());
    // The key is copied before the stream moves on, because it is still needed to find the end of
    // the block and the matching bars.
    const std::string key = keyOf(data.row());
    if (floor) {
      std::size_t k = 0;
      floorLines(data.row(), block, k);
      data.advance();
    } else {
      // A row with 枝番 1 supplies the block's heading and is then passed, so the loop below starts
      // at the row after it. If the first row has another number, the block has no heading.
      if (NullToVal(data.row()["枝番"]) == 1) {
        const Row r = data.row();
        DataLine& l = block.line(1);
        const int element = static_cast<int>(NullToVal(r["部位コード"]));
        // the element's letters without their blanks, then one blank before the mark
        l.set("DT_fld記号", shell::trimSpaces(job.names.Bui_MojiByCode(static_cast<std::int16_t>(element))) + " " + NullToStr(r["記号"]));
        l.set("DT_fld階", storeyRange(job.names, r));
        static const char* const kUnits[] = {"面積当り", "長さ当り", "長さX長さ", "個所当り"};
        const double unit = NullToVal(r["単位指示"]);
        const bool known = !platform::db::isNull(r["単位指示"]) && unit >= 0 && unit <= 3;
        l.set("DT_fld単位", known ? kUnits[static_cast<int>(unit)] : "");
        const std::string u = NullToStr(r["単位指示"]);
        // Kinds 0 and 1 have one length, 2 has two, such as "1.500 x  2.000" with the second
        // padded to 6, and 3 has none. Anything else, an empty value included, prints "Error.".
        const std::string size = u == "0" || u == "1" ? Fmt_Val(r["長さ１"], "0.000")
                                 : u == "2" ? Fmt_Val(r["長さ１"], "0.000") + " x " + queries::Str_Pad(Value{Fmt_Val(r["長さ２"], "0.000")}, 6, 1)
                                 : u == "3" ? ""
                                            : "Error.";
        l.set("DT_fld寸法", size);
        data.advance();
      }
      for (; data.atRow() && keyOf(data.row()) == key; data.advance()) {
        const Row r = data.row();
        DataLine& l = block.place(HalfBlock::kLeft);
        const int kind = static_cast<int>(NullToVal(r["部材コード"]));
        std::string name;
        switch (kind) {
          case 1: name = materials_.Zaisyu_Name("コンクリート", r["コンクリート強度"]); break;
          case 2: name = materials_.Zaisyu_Name("型枠", r["型枠種別"]); break;
          case 3: name = materials_.Zaisyu_Name("鉄筋", r["材種コード"]); break;
          case 4: name = "圧接"; break;
          case 5: name = materials_.Zaisyu_Name("溶接", r["溶接コード"]); break;
          case 6: name = materials_.Zaisyu_Name("ワイヤー", r["ワイヤーコード"]); break;
          default: break;
        }
        std::string label = name.empty() ? "" : "(" + name + ")";
        const std::string size = queries::Tugite_Name({r["部材コード"], r["鉄筋タイプ"], r["鉄筋径"], r["ガス圧径小"], r["ガス圧径大"], r["溶接径"],
                                                       {}, {}, {}, {}, {}, {}},
                                                      international_);
        static const char* const kColumns[][2] = {{"溶接数量", "溶接資料"},     {"コンクリート数量", "コンクリート資料"},
                                                  {"型枠数量", "型枠資料"},     {"鉄筋数量", "鉄筋資料"},
                                                  {"ガス圧数量", "ガス圧資料"}, {"溶接数量", "溶接資料"},
                                                  {"ワイヤー数量", "ワイヤー資料"}};
        const bool known = kind >= 1 && kind <= 6;
        // Name and size share 18 bytes: a size of 7 leaves 11 for the name, so the sizes all end
        // in the same column. An unknown kind gets 12 blanks and the 6 letters of "Error.", again
        // 18.
        if (kind == 3 || kind == 5) label = shell::Fit_B(label, 18 - shell::Len_B(size)) + size;
        if (kind == 4) label = shell::Fit_B("圧接" + std::string(18, ' '), 18 - shell::Len_B(size)) + size;
        if (!known) label = shell::Fit_B(std::string(18, ' '), 12) + "Error.";
        l.set("DT_fld単位種別", label);
        // The table is indexed by material kind. Entry 0 is there for unknown kinds, so that the
        // index stays inside the table.
        const auto& cols = kColumns[known ? kind : 0];
        l.set("DT_fld単位数量", Fmt_Val(Value{NullToVal(r[cols[0]])}, "0.00"));
        l.set("DT_fld単位資料", Fmt_Val(Value{NullToVal(r[cols[1]])}, "0.000"));
      }
    }
    // the bar lines of the block; bar lines of no data row are passed over
    while (bars.atRow() && queries::Key_Comp(key, keyOf(bars.row())) == 0) bars.advance();
    // The loop takes only rows with exactly this key, so bars of a later key stay in the stream
    // for their own block. They start at the top of the right half, beside the data lines and not
    // below them.
    if (bars.atRow() && queries::Key_Comp(key, keyOf(bars.row())) == 1)
      for (; bars.atRow() && keyOf(bars.row()) == key; bars.advance()) barLine(bars.row(), block.place(HalfBlock::kRight));
    lines = std::move(block).close();
    // A block of fewer than three lines is dropped, and the search goes on with the next key.
    if (lines.size() >= 3) return true;
  }
  return false;
}

void DataListReport::reportStart(core::ReportRun&) {
  counters_.start();
  line_ = 0;
  // a second run of the report (a preview, then the print) reads the rows again
  if (!fresh_) openRows();
  fresh_ = false;
}

void DataListReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  print::Set_Header(run, state, name(), counters_.shown(state));
}

void DataListReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || ahead_.empty()) return;
  // l refers into the front block, which pop_front destroys, so all its cells have to be copied to
  // the section before that.
  const DataLine& l = ahead_.front()[line_];
  for (const auto& [control, text] : l.cells) run.text(control).text = text;
  // Set for every line, with 8 where no bar set a size; otherwise a small size chosen for a long
  // material name would carry over to the following lines.
  run.text("DT_fld材種").size = l.materialSize > 0 ? l.materialSize : 8;
  ++counters_.lineNo;
  const bool blockEnd = ++line_ >= ahead_.front().size();
  const int lines = linesPerPage();
  // With 40 lines a page and 30 printed, a next block of 9 lines follows on the same page (39),
  // while one of 10 reaches 40 and starts a new page.
  bool breaks = false;
  if (blockEnd) {
    line_ = 0;
    ahead_.pop_front();
    fillAhead();
    // the next block begins on a new page unless it ends above the page's last line
    breaks = !ahead_.empty() && counters_.lineNo + static_cast<int>(ahead_.front().size()) >= lines;
  }
  const bool full = counters_.lineNo >= lines;
  // The table is closed at the end of a block and also where a full page cuts a block in two.
  run.line("DT_LH_Bttm").visible = blockEnd || full;
  run.placeLine();
  // ahead_ was refilled above, so if it is empty now this was the last line of the list. No page
  // break is asked for then, which avoids an empty page at the end.
  if (ahead_.empty())
    counters_.end();
  else if (breaks || full)
    section.newPage = core::kNewPageAfter;
}

}  // namespace estimator::output::reports
