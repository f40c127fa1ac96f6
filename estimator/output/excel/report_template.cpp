#include "estimator/output/excel/report_template.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/faults/kill_point.h"
#include "platform/office/book.h"
#include "platform/office/leftovers.h"

namespace estimator::output::excel {

namespace xl = platform::office;

namespace fs = std::filesystem;

namespace {

HeadCells head(int pageRows, int dateCol, int pageCol, int centreCol) {
  HeadCells h;
  h.dateCol = dateCol;
  h.fileNameRow = pageRows;
  h.topRightCol = pageCol;
  h.bottomRightRow = pageRows;
  h.bottomRightCol = pageCol;
  h.bottomCentreRow = pageRows;
  h.bottomCentreCol = centreCol;
  return h;
}

void box(xl::Sheet& s, const xl::Range& r) {
  for (xl::Edge e : {xl::Edge::Top, xl::Edge::Bottom, xl::Edge::Left, xl::Edge::Right}) s.setBorder(r, e, xl::Line::Thin);
}

// The page of the element totals: the heading rows 1 to 4, the kind, material and size captions
// in rows 5 to 7, fifteen element rows, 計, ロス率％ and 所要, the footer in row 27; ten material
// columns B to K and a narrow margin column L.
void elementTotalsPage(xl::Sheet& s) {
  s.setColumnWidth(1, 14);
  for (int c = 2; c <= 11; ++c) s.setColumnWidth(c, 10.5);
  s.setColumnWidth(12, 1.5);
  s.setFontSize(xl::Range::parse("A2"), 14);
  s.setText(5, 1, "部位名称");
  s.setText(23, 1, "計");
  s.setText(24, 1, "ロス率％");
  s.setText(25, 1, "所要");
  s.setAlignment(xl::Range::parse("B5:K7"), xl::Align::Center);
  s.setNumberFormat(xl::Range::parse("B8:K25"), "0.00_ ");
  box(s, xl::Range::parse("A5:K25"));
  s.setBorder(xl::Range::parse("B5:B25"), xl::Edge::Left, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A7:K7"), xl::Edge::Bottom, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A23:K23"), xl::Edge::Top, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A23:K23"), xl::Edge::Bottom, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A8:K22"), xl::Edge::InsideHorizontal, xl::Line::Dotted);
  s.setBorder(xl::Range::parse("A24:K25"), xl::Edge::InsideHorizontal, xl::Line::Dotted);
}

// The page of the storey totals: headings as the element totals', storey, subtotal and total
// lines in rows 8 to 41 (row 42 free), the footer in row 43; eleven material columns B to L and
// a narrow margin column M. Every row has one height, so taller rows keep the printed page.
void floorTotalsPage(xl::Sheet& s) {
  s.setColumnWidth(1, 12);
  for (int c = 2; c <= 12; ++c) s.setColumnWidth(c, 9.5);
  s.setColumnWidth(13, 1.5);
  for (int r = 1; r <= 43; ++r) s.setRowHeight(r, 13.5);
  s.setFontSize(xl::Range::parse("A2"), 14);
  s.setText(5, 1, "階");
  s.setAlignment(xl::Range::parse("B5:L7"), xl::Align::Center);
  s.setNumberFormat(xl::Range::parse("B8:L41"), "0.00_ ");
  const xl::Range table = xl::Range::parse("A5:L41");
  s.setBorder(table, xl::Edge::Top, xl::Line::Thin);
  s.setBorder(table, xl::Edge::Left, xl::Line::Thin);
  s.setBorder(table, xl::Edge::Right, xl::Line::Thin);
  s.setBorder(xl::Range::parse("B5:B41"), xl::Edge::Left, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A7:L7"), xl::Edge::Bottom, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A8:L41"), xl::Edge::InsideHorizontal, xl::Line::Dotted);
}

// The page of the element-by-storey totals: headings in rows 1 to 6 (division, class, the table's
// caption, kind heading and unit in row 6), the element names in row 7 of B to P and 合計 in Q, 35
// storey and subtotal rows 8 to 42, the footer in row 45; a narrow margin column R. Every row has
// one height, so a subtotal row of double height keeps the printed page once its spare row goes.
void partFloorTotalsPage(xl::Sheet& s) {
  s.setColumnWidth(1, 8);
  for (int c = 2; c <= 16; ++c) s.setColumnWidth(c, 8.5);
  s.setColumnWidth(17, 10);
  s.setColumnWidth(18, 1.5);
  for (int r = 1; r <= 45; ++r) s.setRowHeight(r, 11.25);
  s.setFontSize(xl::Range::parse("A2"), 14);
  s.setText(7, 1, "階");
  s.setText(7, 17, "合計");
  s.setFontSize(xl::Range::parse("B7:Q7"), 8);
  s.setAlignment(xl::Range::parse("A7:Q7"), xl::Align::Center);
  s.setNumberFormat(xl::Range::parse("B8:Q42"), "0.00_ ");
  box(s, xl::Range::parse("A7:Q42"));
  s.setBorder(xl::Range::parse("B7:B42"), xl::Edge::Left, xl::Line::Thin);
  s.setBorder(xl::Range::parse("Q7:Q42"), xl::Edge::Left, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A7:Q7"), xl::Edge::Bottom, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A8:Q42"), xl::Edge::InsideHorizontal, xl::Line::Dotted);
}

// The page of the storey-by-element totals: headings in rows 1 to 5 (division, class, storey),
// the column headings in row 6, lines in rows 7 to 43, the footer in row 45; element, PC label,
// concrete, formwork, rebar (name, size, length, weight) and joints (kind, name, size, quantity)
// in A to N, each list ruled on its right; a narrow margin column O.
void floorPartTotalsPage(xl::Sheet& s) {
  const double widths[] = {12, 4, 10, 8, 10, 8, 10, 7, 8, 8, 5, 10, 8, 7, 1.5};
  for (int c = 1; c <= 15; ++c) s.setColumnWidth(c, widths[c - 1]);
  for (int r = 1; r <= 45; ++r) s.setRowHeight(r, 11.25);
  s.setFontSize(xl::Range::parse("A2"), 14);
  s.setAlignment(xl::Range::parse("A6:N6"), xl::Align::Center);
  for (const char* c : {"D7:D43", "F7:F43", "I7:I43", "J7:J43"}) s.setNumberFormat(xl::Range::parse(c), "0.00_ ");
  s.setNumberFormat(xl::Range::parse("N7:N43"), "0.0_ ");
  box(s, xl::Range::parse("A6:N6"));
  s.setBorder(xl::Range::parse("A6:A43"), xl::Edge::Left, xl::Line::Thin);
  for (const char* c : {"B6:B43", "D6:D43", "F6:F43", "J6:J43", "N6:N43"}) s.setBorder(xl::Range::parse(c), xl::Edge::Right, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A43:N43"), xl::Edge::Bottom, xl::Line::Thin);
}

// The page of the PC totals: headings in rows 1 to 4 (division, element), the column captions in
// row 5, lines in rows 6 to 42, the footer in row 47; storey, mark and count, then concrete,
// formwork, rebar (name, size, length, weight) and joints (kind, name, size, quantity) in A to O,
// each group ruled on its right; a narrow margin column P.
void pcTotalsPage(xl::Sheet& s) {
  const double widths[] = {6, 8, 5, 10, 8, 10, 8, 10, 7, 8, 8, 5, 10, 7, 7, 1.5};
  for (int c = 1; c <= 16; ++c) s.setColumnWidth(c, widths[c - 1]);
  for (int r = 1; r <= 47; ++r) s.setRowHeight(r, 11.25);
  s.setFontSize(xl::Range::parse("A2"), 14);
  s.setAlignment(xl::Range::parse("A5:O5"), xl::Align::Center);
  for (const char* c : {"E6:E42", "G6:G42", "J6:J42", "K6:K42"}) s.setNumberFormat(xl::Range::parse(c), "0.00_ ");
  s.setNumberFormat(xl::Range::parse("O6:O42"), "0.0_ ");
  box(s, xl::Range::parse("A5:O5"));
  s.setBorder(xl::Range::parse("A5:A42"), xl::Edge::Left, xl::Line::Thin);
  for (const char* c : {"C5:C42", "E5:E42", "G5:G42", "K5:K42", "O5:O42"}) s.setBorder(xl::Range::parse(c), xl::Edge::Right, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A42:O42"), xl::Edge::Bottom, xl::Line::Thin);
}

// The page of a calculation sheet: headings in rows 1 to 4 (division, element), the column
// captions in row 5, 38 lines in rows 6 to 43, each column ruled, the footer in rows 44 and 45;
// storey, mark, the concrete, formwork and rebar formulas with their results in A to K, the bar
// length formula in L on the formula form; a narrow margin column after the last.
void calcSheetPage(xl::Sheet& s, bool formula) {
  const double widths[] = {5, 9, 26, 4, 8, 22, 8, 14, 8, 26, 8, 30};
  const int last = formula ? 12 : 11;
  for (int c = 1; c <= last; ++c) s.setColumnWidth(c, widths[c - 1]);
  s.setColumnWidth(last + 1, 1.5);
  for (int r = 1; r <= 45; ++r) s.setRowHeight(r, 11.25);
  s.setFontSize(xl::Range::parse("A2"), 14);
  const char* captions[] = {"階", "記号", "コンクリート", "連", "数量", "型枠", "数量", "径", "長さ", "鉄筋", "数量", "鉄筋計算式"};
  for (int c = 1; c <= last; ++c) s.setText(5, c, captions[c - 1]);
  s.setAlignment({5, 1, 5, last}, xl::Align::Center);
  box(s, {5, 1, 5, last});
  for (int c = 1; c <= last; ++c) s.setBorder({5, c, 43, c}, xl::Edge::Left, xl::Line::Thin);
  s.setBorder({5, last, 43, last}, xl::Edge::Right, xl::Line::Thin);
  s.setBorder({43, 1, 43, last}, xl::Edge::Bottom, xl::Line::Thin);
}

// The page of the structure ratios: headings in rows 1 to 3 (division), the column captions in
// rows 4 and 5, lines in rows 6 to 42, the footer in row 45; the storey group (and on the
// by-storey form the storey), the element, five ratios, the three quantities and the area in A to
// K (L), the lead, the ratios per area and the ratios per concrete ruled on their right; a narrow
// margin column after the last.
void structureRatioPage(xl::Sheet& s, bool byFloor) {
  const int lead = byFloor ? 3 : 2, last = lead + 9;
  s.setColumnWidth(1, 8);
  if (byFloor) s.setColumnWidth(2, 6);
  s.setColumnWidth(lead, 14);
  for (int c = lead + 1; c <= last; ++c) s.setColumnWidth(c, 10);
  s.setColumnWidth(last + 1, 1.5);
  for (int r = 1; r <= 45; ++r) s.setRowHeight(r, 11.25);
  s.setFontSize(xl::Range::parse("A2"), 14);
  const char* top[] = {"ｺﾝｸﾘｰﾄ", "型枠", "鉄筋", "型枠ｺﾝ", "鉄筋ｺﾝ", "＜ 数  量 ＞"};
  const char* bottom[] = {"100*m3/㎡", "㎡/㎡", "t/㎡", "㎡/m3", "t/m3", "ｺﾝｸﾘｰﾄ m3", "型枠 ㎡", "鉄筋 t", "対象面積 ㎡"};
  for (int i = 0; i < 6; ++i) s.setText(4, lead + 1 + i, top[i]);
  for (int i = 0; i < 9; ++i) s.setText(5, lead + 1 + i, bottom[i]);
  s.setText(5, 1, "層名");
  if (byFloor) s.setText(5, 2, "階");
  s.setText(5, lead, "部位");
  s.setAlignment({4, 1, 5, last}, xl::Align::Center);
  box(s, {4, 1, 5, last});
  s.setBorder({4, 1, 42, 1}, xl::Edge::Left, xl::Line::Thin);
  for (int c : {lead, lead + 3, lead + 5, last}) s.setBorder({4, c, 42, c}, xl::Edge::Right, xl::Line::Thin);
  s.setBorder({42, 1, 42, last}, xl::Edge::Bottom, xl::Line::Thin);
}

// The page of the PC ratios: headings in rows 1 to 3 (division), the captions (written with the
// sheet) in row 4, lines in rows 5 to 40, the footer in row 43; element, material, unit, the whole
// quantity and its ratio to the floor area, the RC part and its share, the full and half PC parts,
// their sum and its share in A to K, ruled at both sides; a narrow margin column L.
void structurePcRatioPage(xl::Sheet& s) {
  const double widths[] = {14, 8, 5, 11, 10, 11, 8, 11, 11, 11, 8, 1.5};
  for (int c = 1; c <= 12; ++c) s.setColumnWidth(c, widths[c - 1]);
  for (int r = 1; r <= 43; ++r) s.setRowHeight(r, 11.25);
  s.setFontSize(xl::Range::parse("A2"), 14);
  s.setAlignment(xl::Range::parse("A4:K4"), xl::Align::Center);
  box(s, xl::Range::parse("A4:K4"));
  s.setBorder(xl::Range::parse("A4:A40"), xl::Edge::Left, xl::Line::Thin);
  s.setBorder(xl::Range::parse("K4:K40"), xl::Edge::Right, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A40:K40"), xl::Edge::Bottom, xl::Line::Thin);
}

// The page of the structure-material totals: headings in rows 1 and 2, the column captions in row
// 4, 38 lines in rows 5 to 42, the footer in row 45; division, layer, material, class,
// designation, unit and quantity in A to G, boxed; a narrow margin column H.
void kutaiMaterialPage(xl::Sheet& s) {
  const double widths[] = {30, 6, 12, 16, 22, 6, 12, 1.5};
  for (int c = 1; c <= 8; ++c) s.setColumnWidth(c, widths[c - 1]);
  for (int r = 1; r <= 45; ++r) s.setRowHeight(r, 11.25);
  s.setFontSize(xl::Range::parse("A2"), 14);
  s.setAlignment(xl::Range::parse("A4:G4"), xl::Align::Center);
  box(s, xl::Range::parse("A4:G4"));
  box(s, xl::Range::parse("A5:G42"));
}

// The page of the exterior-works totals: headings in rows 1 to 3 (division), the column headings
// in row 6, lines in rows 7 to 43, the footer in row 45; item, storey, PC label or the sum's label,
// concrete, formwork, rebar (name, size, length, weight) and joints (kind, name, size, quantity) in
// A to O, the lead and each list ruled on its right; a narrow margin column P.
void exteriorTotalsPage(xl::Sheet& s) {
  const double widths[] = {12, 5, 6, 10, 8, 10, 8, 10, 7, 8, 8, 5, 10, 7, 7, 1.5};
  for (int c = 1; c <= 16; ++c) s.setColumnWidth(c, widths[c - 1]);
  for (int r = 1; r <= 45; ++r) s.setRowHeight(r, 11.25);
  s.setFontSize(xl::Range::parse("A2"), 14);
  s.setAlignment(xl::Range::parse("A6:O6"), xl::Align::Center);
  for (const char* c : {"E7:E43", "G7:G43", "J7:J43", "K7:K43"}) s.setNumberFormat(xl::Range::parse(c), "0.00_ ");
  s.setNumberFormat(xl::Range::parse("O7:O43"), "0.0_ ");
  box(s, xl::Range::parse("A6:O6"));
  s.setBorder(xl::Range::parse("A6:A43"), xl::Edge::Left, xl::Line::Thin);
  for (const char* c : {"C6:C43", "E6:E43", "G6:G43", "K6:K43", "O6:O43"}) s.setBorder(xl::Range::parse(c), xl::Edge::Right, xl::Line::Thin);
  s.setBorder(xl::Range::parse("A43:O43"), xl::Edge::Bottom, xl::Line::Thin);
}

}  // namespace

const std::vector<TemplateSheet>& templateSheets() {
  static const std::vector<TemplateSheet> sheets{
      {"部位別集計表", 27, 12, head(27, 9, 11, 6)},
      {"階別集計表", 43, 12, head(43, 10, 12, 7)},
      {"部位階別集計表", 45, 18, head(45, 14, 17, 9)},
      {"部位別集計表（定尺）", 27, 12, head(27, 9, 11, 6)},
      {"階別集計表（定尺）", 43, 12, head(43, 10, 12, 7)},
      {"部位階別集計表（定尺）", 45, 18, head(45, 14, 17, 9)},
      {"階別部位別集計表", 45, 15, head(45, 11, 14, 7)},
      {"ＰＣ集計表", 47, 16, head(47, 12, 15, 8)},
      {"計算書", 45, 11, head(45, 9, 11, 6)},
      {"計算書（鉄筋計算式印刷）", 45, 12, head(45, 10, 12, 7)},
      {"総合構造比率表（総合）", 45, 12, head(45, 10, 11, 6)},
      {"総合構造比率表（階別）", 45, 13, head(45, 11, 12, 7)},
      {"総合構造比率表（PC歩掛）", 43, 11, head(43, 10, 11, 6)},
      {"躯体材料別集計表", 45, 8, head(45, 5, 7, 3)},
      {"外構集計表", 45, 16, head(45, 12, 15, 8)},
      {"外構計算書", 45, 11, head(45, 9, 11, 6)},
      {"外構計算書（鉄筋計算式印刷）", 45, 12, head(45, 10, 12, 7)},
      {kDummySheet, 0, 1, {}},
  };
  return sheets;
}

const TemplateSheet* templateSheet(const std::string& name) {
  for (const TemplateSheet& t : templateSheets())
    if (t.name == name) return &t;
  return nullptr;
}

std::unique_ptr<xl::Book> buildTemplate() {
  auto book = xl::Book::create();
  for (const TemplateSheet& t : templateSheets()) {
    xl::Sheet& s = book->addSheet(t.name);
    s.setPageSetup({});  // A4 landscape
    if (t.name == kDummySheet) continue;
    if (t.pageRows == 27) elementTotalsPage(s);
    else if (t.name.starts_with("階別集計表")) floorTotalsPage(s);
    else if (t.name.starts_with("部位階別集計表")) partFloorTotalsPage(s);
    else if (t.name == "階別部位別集計表") floorPartTotalsPage(s);
    else if (t.name == "ＰＣ集計表") pcTotalsPage(s);
    else if (t.name == "総合構造比率表（総合）" || t.name == "総合構造比率表（階別）") structureRatioPage(s, t.name.find("階別") != std::string::npos);
    else if (t.name == "総合構造比率表（PC歩掛）") structurePcRatioPage(s);
    else if (t.name == "躯体材料別集計表") kutaiMaterialPage(s);
    else if (t.name == "外構集計表") exteriorTotalsPage(s);
    else calcSheetPage(s, t.name.find("鉄筋計算式") != std::string::npos);  // 計算書 and 外構計算書
  }
  return book;
}

namespace {

constexpr const char* kWorkbookPart = "xl/workbook.xml";  // holds the mark itself

}  // namespace

TemplateState templateState(const fs::path& file) {
  std::string mark;
  try {
    mark = xl::Book::open(file)->definedName(kTemplateMark);
  } catch (const std::exception&) {
    return TemplateState::Users;  // not a package we can read: nothing of ours
  }
  // "\"<version> <digest>\""
  int version = 0;
  char digest[17] = {};
  char end = 0;
  if (std::sscanf(mark.c_str(), "\"%d %16[0-9a-f]%c", &version, digest, &end) != 3 || end != '"' || version < 0 ||
      std::strlen(digest) != 16 || mark.size() != mark.find('"', 1) + 1)
    return TemplateState::Users;
  try {
    if (xl::partsDigest(file, kWorkbookPart) != digest) return TemplateState::Users;
  } catch (const std::exception&) {
    return TemplateState::Users;
  }
  return version < kTemplateVersion ? TemplateState::Older : TemplateState::Current;
}

fs::path writeTemplateBeside(const fs::path& target) {
  // Tagged as the book's own pieces are, so that a later save here sweeps it when this process
  // was killed before it was put in place.
  const fs::path temp = target.parent_path() / (".template-" + xl::leftoverTag() + ".xlsx");
  try {
    auto book = buildTemplate();
    book->save(temp);
    platform::faults::killPoint("excel.template.saved");
    // the second save writes the same parts, only the workbook part gains the mark
    const std::string digest = xl::partsDigest(temp, kWorkbookPart);
    book->setDefinedName(kTemplateMark, "\"" + std::to_string(kTemplateVersion) + " " + digest + "\"");
    book->save(temp);
    platform::faults::killPoint("excel.template.marked");
  } catch (...) {
    std::error_code ec;
    fs::remove(temp, ec);
    throw;
  }
  return temp;
}

fs::path ensureTemplate(const fs::path& folder) {
  const fs::path target = folder / fs::path(reinterpret_cast<const char8_t*>(kTemplateFileName));
  std::error_code ec;
  if (fs::exists(target)) {
    if (templateState(target) != TemplateState::Older) return target;
    const fs::path temp = writeTemplateBeside(target);
    fs::rename(temp, target, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw std::runtime_error(target.string() + " を作成できません。");
    }
    return target;
  }
  fs::create_directories(folder, ec);
  const fs::path temp = writeTemplateBeside(target);
  // a link, not a rename: a copy that appeared meanwhile is left as it is
  const int linked = ::link(temp.c_str(), target.c_str());
  fs::remove(temp, ec);
  if (linked != 0 && !fs::exists(target))
    throw std::runtime_error(target.string() + " を作成できません。");
  return target;
}

}  // namespace estimator::output::excel
