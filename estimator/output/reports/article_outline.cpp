/*
 * Builds the outline report in two phases: prepare() reads the tables into a list of pages, then
 * the run callbacks print that list, one entry per detail call. A page is a kind number plus texts
 * and sizes keyed by layout control name. The controls of the six kinds share one detail section,
 * and detail() shows those of the current page's kind. The page builders append to one list, so
 * their call order is the print order. prepare() must come before reportStart(), and its job must
 * outlive the run, because the callbacks read job_.
 */
#include "estimator/output/reports/article_outline.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/list_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/shell/lookups/codes.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::output::reports {

using platform::db::Value;
using queries::Fmt_Val;
using queries::NullToStr;
using queries::NullToVal;

namespace outline {

double nameSize(const std::string& name) {
  const int bytes = shell::Len_B(name);
  return bytes < 11 ? 9 : bytes < 14 ? 7 : 5.5;
}

// Steps down earlier than nameSize: a 10-byte name gets 9 points there but 7 here, so the two are
// not interchangeable.
double baseNameSize(const std::string& name) {
  const int bytes = shell::Len_B(name);
  return bytes < 9 ? 9 : bytes < 11 ? 7 : bytes < 15 ? 5.5 : 5;
}

namespace {
// the shortest decimal form of a length of four decimals: 1.5, 2
std::string shortest(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  // The decimal point stops the stripping, so zeros of the whole part survive: 10 becomes
  // "10.0000", then "10.", then "10". The next line drops the bare point.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

// Types 2 and 3 print nothing for a zero, while type 4 keeps its frame and puts a blank in place
// of the number: 40 and 0 give "40dかつ m". Type 4 reads only the two "and" arguments; any type
// outside 2 to 4 gives an empty cell.
std::string anchorText(int type, int multiple, double length, int andMultiple, double andLength) {
  switch (type) {
    case 2:
      return multiple == 0 ? "" : std::to_string(multiple) + "d";
    case 3:
      return length == 0 ? "" : shortest(length) + "m";
    case 4:
      return (andMultiple == 0 ? " " : std::to_string(andMultiple)) + "dかつ" + (andLength == 0 ? " " : shortest(andLength)) + "m";
    default:
      return "";
  }
}

// Left padding lines up the decimal points of a column: 0.56 becomes " 0.560" beside "15.900", and
// a loss rate of 3 becomes " 3.0". Any kind other than 1 and 2 is formatted as a loss rate.
std::string weightText(int valueKind, const Value& v) {
  if (valueKind == 1) return queries::Str_Pad(Value{Fmt_Val(v, "0.000")}, 6, 1);
  if (valueKind == 2) return Fmt_Val(v, "0.00");
  return queries::Str_Pad(Value{Fmt_Val(v, "0.0")}, 4, 1);
}

}  // namespace outline

namespace {

// Names column positions inside the control names, not the printed diameters. International pages
// reuse the same controls, so T8, the second entry of kIntlLow, is written to the D9 controls.
const char* const kKeys[] = {"D6", "D9", "D10", "D13", "D16", "D19", "D22", "D25", "D28", "D29", "D32", "D35", "D38", "D41", "D51"};
const int kDomestic[] = {6, 9, 10, 13, 16, 19, 22, 25, 28, 29, 32, 35, 38, 41, 51};
const int kIntlLow[] = {6, 8, 9, 10, 12, 13, 14, 16, 18, 19, 20, 22, 25, 28, 29};
const int kIntlHigh[] = {30, 32, 35, 36, 38, 40, 41, 43, 50, 51, 57};

// The diameters of a page's columns: the domestic set, or the first or second international set.
std::vector<int> diameterColumns(bool intl, bool second) {
  // The second flag matters with international rebar only. The sets hold 15, 15 and 11 diameters,
  // so an index into one of them stays inside kKeys; a longer set would read past its end.
  if (!intl) return {std::begin(kDomestic), std::end(kDomestic)};
  if (!second) return {std::begin(kIntlLow), std::end(kIntlLow)};
  return {std::begin(kIntlHigh), std::end(kIntlHigh)};
}

std::string heading(bool intl, int d) { return (intl ? "T" : "D") + std::to_string(d); }

// A rows' column as a whole number ("" and Null 0).
int whole(const Value& v) { return static_cast<int>(NullToVal(v)); }

// Bundles what each page builder needs to run a query by name, so the print settings are applied
// the same way to all of them.
struct Source {
  platform::db::Connection& db;
  queries::PrintSettings settings;
  platform::db::Rows open(const char* name) { return queries::open(db, queries::SQL_ArticleOutline(name, settings)); }
};

// Merges the first rows of two tables into one page, which is added if either table has a row. A
// missing table leaves its own controls without an entry.
void headerPage(Source& src, std::vector<OutlinePage>& pages) {
  OutlinePage p{1, {}, {}};
  bool any = false;
  const auto one = src.open("物件概要１");
  if (!one.empty()) {
    any = true;
    const auto r = one[0];
    p.texts["fld_工事NO"] = NullToStr(r["工事ＮＯ年"]) + "年 " + NullToStr(r["工事ＮＯ月"]) + "月 " + NullToStr(r["工事ＮＯ日"]) + "日 " +
                            NullToStr(r["工事ＮＯ棟"]) + "棟";
    p.texts["fld_工事名称"] = NullToStr(r["工事名称"]);
    p.texts["fld_用途"] = NullToStr(r["用途名称"]);
    p.texts["fld_構造"] = NullToStr(r["構造名称"]);
    // A basement count of 1, 5 general storeys and 1 penthouse give "B1-5-P1". A Null count
    // formats as "", leaving just its letter or dash.
    p.texts["fld_階構成"] = "B" + Fmt_Val(r["階構成地下"], "#0") + "-" + Fmt_Val(r["階構成一般"], "#0") + "-P" + Fmt_Val(r["階構成ペント"], "#0");
    p.texts["fld_建築面積"] = Fmt_Val(r["建築面積"], "0.00") + " ㎡";
    p.texts["fld_床延面積"] = Fmt_Val(r["延床面積"], "0.00") + " ㎡";
    p.texts["fld_延容積"] = Fmt_Val(r["延容積"], "0.00") + " m3";
    // The column names end in full-width digits and the control names in ASCII ones, so タイトル１
    // fills fld_Comment1T.
    static const char* const digits[] = {"１", "２", "３", "４", "５"};
    for (int i = 0; i < 5; ++i) {
      p.texts["fld_Comment" + std::to_string(i + 1) + "T"] = NullToStr(r[std::string("タイトル") + digits[i]]);
      p.texts["fld_Comment" + std::to_string(i + 1) + "C"] = NullToStr(r[std::string("コメント") + digits[i]]);
    }
  }
  const auto two = src.open("物件概要２");
  if (!two.empty()) {
    any = true;
    std::map<int, std::string> standards;
    for (const auto row : src.db.query("SELECT コード, 名称 FROM 計算基準名称 ORDER BY コード")) {
      const int code = whole(row[0]);
      // A code outside the range, here or in the project's own row below, ends prepare() with an
      // exception instead of printing a wrong standard. Null reads as 0 and passes.
      if (code < 0 || code > 4) throw std::runtime_error("計算基準名称: code " + std::to_string(code) + " outside 0 to 4");
      standards[code] = NullToStr(row[1]);
    }
    const auto r = two[0];
    const int code = whole(r["計算基準コード"]);
    if (code < 0 || code > 4) throw std::runtime_error("物件概要２: 計算基準コード " + std::to_string(code) + " outside 0 to 4");
    // A code in range that has no row in the name table yields an empty text, since operator[]
    // inserts a blank entry.
    p.texts["fld_計算基準"] = standards[code];
    // Only 1 gives the double circle; 0, Null and any other number give the single one.
    const auto measured = [&](const char* column, const char* what) {
      return std::string(whole(r[column]) == 1 ? "◎" : "○") + what;
    };
    p.texts["fld_計測部材1"] = measured("コンクリート計測", " ｺﾝｸﾘｰﾄ");
    p.texts["fld_計測部材2"] = measured("型枠計測", " 型枠");
    p.texts["fld_計測部材3"] = measured("鉄筋計測", " 鉄筋");
  }
  if (any) pages.push_back(std::move(p));
}

// Five independent lists share this page, and one row in any of them is enough to print it. Rows
// beyond a block's line limit are dropped without a continuation page.
void materialPage(Source& src, std::vector<OutlinePage>& pages) {
  OutlinePage p{2, {}, {}};
  bool any = false;
  // prefix, query, lines, code column, whether ○ shows and how it reads
  const auto block = [&](const char* prefix, const char* query, std::size_t lines, const char* code, bool selectOnlyOne) {
    const auto rows = src.open(query);
    for (std::size_t i = 0; i < rows.size() && i < lines; ++i) {
      any = true;
      const auto r = rows[i];
      const std::string n = std::to_string(i + 1);
      const std::string pre = std::string("fld_") + prefix;
      // Welding and wire differ from the other three blocks: their code controls are named _コード
      // instead of _Code, and they have no selection circle, so the loop leaves them before 選択区分
      // is read.
      const bool codeField = std::string(prefix) == "溶接" || std::string(prefix) == "ワイヤ";
      p.texts[pre + (codeField ? "_コード" : "_Code") + n] = NullToStr(r[code]);
      p.texts[pre + "_標準名称" + n] = NullToStr(r["標準名称"]);
      const std::string changed = NullToStr(r["変更名称"]);
      p.texts[pre + "_変更名称" + n] = changed;
      p.sizes[pre + "_変更名称" + n] = outline::nameSize(changed);
      if (codeField) continue;
      const int chosen = whole(r["選択区分"]);
      // Rebar is circled for the value 1 alone, concrete and formwork for any value but 0. A 2
      // therefore shows a circle for concrete and none for rebar.
      p.texts[pre + "_丸" + n] = (selectOnlyOne ? chosen == 1 : chosen != 0) ? "○" : "";
      if (std::string(prefix) == "鉄") {
        const int kind = whole(r["鉄筋区分"]);
        // Null has to be tested first because whole() turns it into 0, which would print as 丸鋼.
        p.texts[pre + "_区分" + n] = platform::db::isNull(r["鉄筋区分"]) ? "" : kind == 0 ? "丸鋼" : kind == 1 ? "異形" : "";
      }
    }
  };
  block("鉄", "鉄筋", 35, "材種コード", true);
  block("コンク", "コンクリート", 35, "コンクリート強度", false);
  block("型枠", "型枠", 35, "型枠種別", false);
  block("溶接", "溶接", 4, "溶接コード", false);
  block("ワイヤ", "ワイヤー", 6, "ワイヤーコード", false);
  if (any) pages.push_back(std::move(p));
}

// Once the query returns a row, all 3 or 6 pages are added, even one whose PG number matches no
// row; that page then shows headings only.
void weightPages(Source& src, bool intl, const queries::MaterialNames& names, std::vector<OutlinePage>& pages) {
  const auto rows = src.open(intl ? "国際単重" : "単重");
  if (rows.empty()) return;
  const int count = intl ? 6 : 3;
  static const char* const titles[] = {"単位重量設定", "ﾌｯｸ設定　　180°曲", "ﾛｽ率設定"};
  static const char* const units[] = {"㎏/m", "m", "%"};
  for (int n = 1; n <= count; ++n) {
    OutlinePage p{3, {}, {}};
    // International pages come in pairs per value: pages 1 and 2 give kind 1, 3 and 4 kind 2, 5
    // and 6 kind 3. The even page of a pair carries the larger diameters.
    const int valueKind = intl ? (n + 1) / 2 : n;
    p.texts["fld_Title"] = titles[valueKind - 1];
    p.texts["fld_Tani"] = units[valueKind - 1];
    const auto columns = diameterColumns(intl, intl && n % 2 == 0);
    // Runs over all 15 headings rather than the set's size, so the four columns the second
    // international set does not fill get a blank heading.
    for (std::size_t j = 0; j < 15; ++j)
      p.texts["Label_単位_径" + std::to_string(j + 1)] = j < columns.size() ? heading(intl, columns[j]) : "";
    // a material a row, in code order, its values under their diameters
    std::vector<std::string> materials;
    std::map<std::pair<std::string, int>, Value> values;
    for (const auto r : rows) {
      if (whole(r["PG"]) != n) continue;
      const std::string m = NullToStr(r["材種コード"]);
      // Comparing with the last entry alone relies on the query returning a material's rows
      // together; a material that came back later would get a second line.
      if (materials.empty() || materials.back() != m) materials.push_back(m);
      // For a repeated material and diameter the later row wins. A diameter outside the page's
      // columns is stored but never looked up, so it does not print.
      values[{m, whole(r["径"])}] = r["重量"];
    }
    for (std::size_t i = 0; i < materials.size() && i < 35; ++i) {
      const std::string row = std::to_string(i + 1);
      const std::string name = names.Zaisyu_Name("鉄筋", Value{materials[i]});
      p.texts["fld_単位_材種_" + row] = name;
      p.sizes["fld_単位_材種_" + row] = outline::nameSize(name);
      for (std::size_t j = 0; j < columns.size(); ++j) {
        const auto v = values.find({materials[i], columns[j]});
        if (v != values.end()) p.texts[std::string("fld_単位_") + kKeys[j] + "_" + row] = outline::weightText(valueKind, v->second);
      }
    }
    pages.push_back(std::move(p));
  }
}

// Spreads a table of 35 materials by 35 strengths over 20 pages: four blocks of material codes,
// five pages a block, seven strengths a page. One row in the table is enough to add all 20.
void anchoragePages(Source& src, const queries::MaterialNames& names, std::vector<OutlinePage>& pages) {
  const auto rows = src.open("物件概要４");
  if (rows.empty()) return;
  // per block of material codes: its strengths in order and its rows by (strength, material)
  struct Block {
    std::vector<std::string> strengths;
    std::map<std::pair<std::string, std::string>, std::size_t> rows;
  };
  Block blocks[4];
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string m = NullToStr(rows[r]["材種コード"]);
    // Material codes here are a single character that Chr_Num turns into a number. Rows with
    // another length, an unconvertible character or a number outside 1 to 35 are skipped, which
    // also keeps the block index below within 0 to 3.
    if (m.size() != 1) continue;
    int number = 0;
    try {
      number = shell::lookups::Chr_Num(m);
    } catch (const std::invalid_argument&) {
      continue;
    }
    if (number < 1 || number > 35) continue;
    // Numbers 1 to 10 fall in block 0, 11 to 20 in block 1, 21 to 30 in block 2 and 31 to 35 in
    // block 3.
    Block& b = blocks[(number - 1) / 10];
    const std::string s = NullToStr(rows[r]["コンクリート強度"]);
    // Searches the whole list, so a block's strengths need not arrive grouped; they keep the order
    // of first appearance.
    if (std::find(b.strengths.begin(), b.strengths.end(), s) == b.strengths.end()) b.strengths.push_back(s);
    // Keeps the index into rows instead of a copy, so rows must live until the pages are filled. A
    // repeated pair takes the later row.
    b.rows[{s, m}] = r;
  }
  static const char* const parts[] = {"重ね", "一般", "小梁", "スラブ"};
  static const char* const columns[] = {"Ｓ１", "Ｓ２", "Ｓ３", "Ｓ４"};
  for (int c = 1; c <= 20; ++c) {
    OutlinePage p{4, {}, {}};
    // Page 8 gives block 1 and first = 14, so it shows the 15th to 21st strengths for materials 11
    // to 20. The last block has only five materials.
    const int k = (c - 1) / 5;
    const int width = k == 3 ? 5 : 10;
    const Block& b = blocks[k];
    std::vector<std::string> codes;
    for (int j = 1; j <= width; ++j) {
      codes.push_back(shell::lookups::Num_Chr(j + 10 * k));
      p.texts["fld_ZCd" + std::to_string(j)] = codes.back();
      // The name is looked up by the number in decimal digits, whereas the cells below are found
      // by the one-character code.
      const std::string name = names.Zaisyu_Name("鉄筋", Value{std::to_string(j + 10 * k)});
      p.texts["fld_名称_" + std::to_string(j)] = name;
      p.sizes["fld_名称_" + std::to_string(j)] = outline::nameSize(name);
    }
    const std::size_t first = static_cast<std::size_t>((c - 1) % 5) * 7;
    for (std::size_t i = 0; i < 7 && first + i < b.strengths.size(); ++i) {
      const std::string row = std::to_string(i + 1);
      const std::string& s = b.strengths[first + i];
      const std::string name = names.Zaisyu_Name("コンクリート", Value{s});
      p.texts["fld_コード_" + row] = s;
      p.texts["fld_変更名称_" + row] = name;
      p.sizes["fld_変更名称_" + row] = outline::nameSize(name);
      for (int j = 0; j < width; ++j) {
        const auto at = b.rows.find({s, codes[j]});
        if (at == b.rows.end()) continue;
        const auto r = rows[at->second];
        // Each strength and material cell has four parts, each read from its own group of columns:
        // Ｓ１ feeds 重ね and Ｓ４ feeds スラブ. The two arrays must keep the same order.
        for (int n = 0; n < 4; ++n) {
          const std::string col = columns[n];
          p.texts["fld_" + std::string(parts[n]) + "_" + row + "_" + std::to_string(j + 1)] =
              outline::anchorText(whole(r[col + "タイプ"]), whole(r[col + "径倍"]), NullToVal(r[col + "長さ"]), whole(r[col + "かつ径倍"]),
                                  NullToVal(r[col + "かつ長さ"]));
        }
      }
    }
    pages.push_back(std::move(p));
  }
}

// Follows the scheme of weightPages, but the cells hold material names. Only international rows
// are filtered by PG; the domestic table goes onto its one page whole.
void basePages(Source& src, bool intl, const queries::MaterialNames& names, std::vector<OutlinePage>& pages) {
  const auto rows = src.open(intl ? "国際物件概要５" : "物件概要５");
  if (rows.empty()) return;
  for (int m = 1; m <= (intl ? 2 : 1); ++m) {
    OutlinePage p{5, {}, {}};
    const auto columns = diameterColumns(intl, m == 2);
    for (std::size_t j = 0; j < 15; ++j) p.texts["Label_径" + std::to_string(j + 1)] = j < columns.size() ? heading(intl, columns[j]) : "";
    // a strength a row, its materials under their diameters
    std::vector<std::string> strengths;
    std::map<std::pair<std::string, int>, Value> materials;
    for (const auto r : rows) {
      if (intl && whole(r["PG"]) != m) continue;
      const std::string s = NullToStr(r["コンクリート強度"]);
      // As with the weights, rows of one strength must be adjacent in the result, or the strength
      // takes a second line.
      if (strengths.empty() || strengths.back() != s) strengths.push_back(s);
      materials[{s, whole(r["径"])}] = r["材種コード"];
    }
    for (std::size_t i = 0; i < strengths.size() && i < 35; ++i) {
      const std::string row = std::to_string(i + 1);
      const std::string concrete = names.Zaisyu_Name("コンクリート", Value{strengths[i]});
      p.texts["fld_強度_" + row] = strengths[i];
      p.texts["fld_コン_" + row] = concrete;
      p.sizes["fld_コン_" + row] = outline::nameSize(concrete);
      for (std::size_t j = 0; j < columns.size(); ++j) {
        const auto v = materials.find({strengths[i], columns[j]});
        if (v == materials.end()) continue;
        const std::string name = names.Zaisyu_Name("鉄筋", v->second);
        p.texts[std::string("fld_") + kKeys[j] + "_" + row] = name;
        p.sizes[std::string("fld_") + kKeys[j] + "_" + row] = outline::baseNameSize(name);
      }
    }
    pages.push_back(std::move(p));
  }
}

// Uses the first row only. Numbers are rounded to the format, so a limit of 0.25 prints as "0.3㎡",
// and a Null leaves the sentence without its number.
void rulesPage(Source& src, std::vector<OutlinePage>& pages) {
  const auto rows = src.open("物件概要６");
  if (rows.empty()) return;
  const auto r = rows[0];
  OutlinePage p{6, {}, {}};
  p.texts["fld_鉄筋継手"] = "計測した鉄筋の長さについて､径" + Fmt_Val(r["径小"], "0") + "㎜以下の鉄筋は" + Fmt_Val(r["鉄筋小"], "0.0") +
                            "ｍごとに､径" + Fmt_Val(r["径大"], "0") + "㎜以上の鉄筋は" + Fmt_Val(r["鉄筋大"], "0.0") +
                            "ｍごとに継手があるものとみなす｡";
  const auto area = [&](const char* what, const char* column) {
    return std::string(what) + Fmt_Val(r[column], "0.0") + "㎡以下の欠除はないものとみなす｡";
  };
  p.texts["fld_コンクリート"] = area("開口部面積", "減分コンクリート２");
  p.texts["fld_型枠_1"] = area("開口部面積", "減分型枠開口");
  p.texts["fld_型枠_2"] = area("接続部面積", "減分型枠接続");
  p.texts["fld_鉄筋"] = area("開口部面積", "減分鉄筋");
  pages.push_back(std::move(p));
}

}  // namespace

ArticleOutlineReport::ArticleOutlineReport() : BuilderBase(core::parseLayout(layouts::articleOutline(), "物件概要")) {
  // the controls after the marker PageN belong to kind N
  int kind = 0;
  for (const auto& t : layout_.section(core::SectionKind::Detail).texts) {
    // A marker counts as part of its own kind. Texts before the first marker keep kind 0, which no
    // page has, so they never show.
    if (t.name.size() == 5 && t.name.compare(0, 4, "Page") == 0) kind = t.name[4] - '0';
    kindOf_.push_back(kind);
  }
}

// Does all database reading for the report. The list is cleared first so that a repeated call does
// not append to old pages, and the names are loaded before the builders that look them up. False
// means no kind had data.
bool ArticleOutlineReport::prepare(print::PrintJob& job) {
  job_ = &job;
  pages_.clear();
  Source src{job.project, querySettings(job.state.settings)};
  const bool intl = internationalRebar(job.project);
  queries::MaterialNames names;
  loadMaterialNames(job.project, names);
  headerPage(src, pages_);
  materialPage(src, pages_);
  weightPages(src, intl, names, pages_);
  anchoragePages(src, names, pages_);
  basePages(src, intl, names, pages_);
  rulesPage(src, pages_);
  return !pages_.empty();
}

void ArticleOutlineReport::reportStart(core::ReportRun&) {
  counters_.start();
  // Rewinds to the first prepared page, so another run prints the same list without reading the
  // tables again.
  page_ = 0;
}

void ArticleOutlineReport::pageHeader(core::ReportRun& run) {
  if (cancelRun(run, job_->state)) return;
  print::Set_Header(run, job_->state, "物件概要", counters_.shown(job_->state));
}

void ArticleOutlineReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  // Reset before the early return, so that a cancelled run or one past the last page does not ask
  // for another page.
  section.newPage = core::kNewPageNone;
  if (cancelRun(run, job_->state) || page_ >= pages_.size()) return;
  const OutlinePage& p = pages_[page_];
  const auto& original = layout_.section(core::SectionKind::Detail).texts;
  for (std::size_t i = 0; i < original.size(); ++i) {
    core::TextControl& t = run.text(original[i].name);
    // Restores the layout's control before the page's values are applied. Without it, a text or
    // size set for the previous page would remain wherever this page has no entry.
    t = original[i];
    t.visible = kindOf_[i] == p.kind && original[i].visible;
  }
  for (const auto& [name, text] : p.texts) run.text(name).text = text;
  for (const auto& [name, size] : p.sizes) run.text(name).size = size;
  run.placeLine();
  // With three pages, the first two calls request a page break after the section and the third
  // ends the counting instead.
  if (++page_ >= pages_.size())
    counters_.end();
  else
    section.newPage = core::kNewPageAfter;
}

}  // namespace estimator::output::reports
