#include "platform/office/book.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/office/book_parts.h"

namespace platform::office {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// The number a text reads as, the way the spreadsheet takes typed text: an optional sign, digits
// (thousands separators allowed between groups of three), an optional decimal part.
bool numberOf(std::string_view t, double& out) {
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  if (t.empty()) return false;
  std::string digits;
  std::size_t i = 0;
  if (t[0] == '-' || t[0] == '+') {
    if (t[0] == '-') digits += '-';
    ++i;
  }
  int group = 0, groups = 0, intDigits = 0;
  bool separators = false;
  for (; i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == ','); ++i) {
    if (t[i] == ',') {
      if (group == 0 || (groups > 0 && group != 3) || (groups == 0 && group > 3)) return false;
      separators = true;
      ++groups;
      group = 0;
      continue;
    }
    digits += t[i];
    ++group;
    ++intDigits;
  }
  if (separators && group != 3) return false;
  int fraction = 0;
  if (i < t.size() && t[i] == '.') {
    digits += '.';
    for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, ++fraction) digits += t[i];
  }
  if (i != t.size() || intDigits + fraction == 0) return false;
  const char* b = digits.data();
  const auto r = std::from_chars(b, b + digits.size(), out);
  return r.ec == std::errc() && r.ptr == b + digits.size();
}

// Sheet names count UTF-16 units; at most 31, none of []:*?/\.
std::size_t utf16Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
    if ((c & 0xF8) == 0xF0) ++n;
  }
  return n;
}

void checkSheetName(const std::string& name) {
  if (name.empty() || utf16Length(name) > 31 || name.find_first_of("[]:*?/\\") != std::string::npos ||
      name.front() == '\'' || name.back() == '\'')
    throw Error("シート名「" + name + "」は使えません。");
}

std::string quotedRef(const std::string& name) { return "'" + name + "'!"; }

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
}

}  // namespace

// ---------------------------------------------------------------- Range

std::string columnName(int col) {
  std::string s;
  for (; col > 0; col = (col - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
  return s;
}

Range Range::parse(std::string_view a) {
  auto one = [&](std::string_view p, int& row, int& col) {
    std::size_t i = 0;
    col = 0;
    for (; i < p.size() && std::isupper(static_cast<unsigned char>(p[i])); ++i) col = col * 26 + (p[i] - 'A' + 1);
    row = 0;
    const auto r = std::from_chars(p.data() + i, p.data() + p.size(), row);
    if (col == 0 || col > 16384 || i == p.size() || r.ptr != p.data() + p.size() || row < 1 || row > 1048576)
      throw Error("セル番地「" + std::string(a) + "」は正しくありません。");
  };
  Range r;
  const auto colon = a.find(':');
  one(a.substr(0, colon), r.row1, r.col1);
  if (colon == std::string_view::npos) {
    r.row2 = r.row1;
    r.col2 = r.col1;
  } else {
    one(a.substr(colon + 1), r.row2, r.col2);
  }
  if (r.row2 < r.row1) std::swap(r.row1, r.row2);
  if (r.col2 < r.col1) std::swap(r.col1, r.col2);
  return r;
}

// ---------------------------------------------------------------- Sheet data

namespace {
void refuseWritten(const Sheet::Data& d, int r) {
  if (r <= d.writtenRows()) throw Error("シート「" + d.name + "」の行 " + std::to_string(r) + " は書き出し済みです。");
}
}  // namespace

Row& Sheet::Data::row(int r) {
  if (r < 1 || r > 1048576) throw Error("行番号 " + std::to_string(r) + " は範囲外です。");
  refuseWritten(*this, r);
  const auto at = static_cast<std::size_t>(r - writtenRows());
  if (rows.size() < at) rows.resize(at);
  return rows[at - 1];
}

const Row* Sheet::Data::findRow(int r) const {
  if (r < 1) return nullptr;
  refuseWritten(*this, r);
  const auto at = static_cast<std::size_t>(r - writtenRows());
  if (at > rows.size()) return nullptr;
  return &rows[at - 1];
}

std::uint32_t Sheet::Data::defaultXf(int r, int c) const {
  if (const Row* x = findRow(r); x && x->customFormat) return x->style;
  for (const ColumnSpan& s : cols)
    if (c >= s.min && c <= s.max && s.hasStyle) return s.style;
  return 0;
}

Cell& Sheet::Data::cell(int r, int c, std::uint32_t) {
  if (c < 1 || c > 16384) throw Error("列番号 " + std::to_string(c) + " は範囲外です。");
  const std::uint32_t dflt = defaultXf(r, c);
  Row& x = row(r);
  auto& v = x.cells;
  if (v.empty() || v.back().col < c) {
    Cell n;
    n.col = static_cast<std::uint16_t>(c);
    n.xf = dflt;
    v.push_back(n);
    return v.back();
  }
  auto it = std::lower_bound(v.begin(), v.end(), c, [](const Cell& a, int col) { return a.col < col; });
  if (it != v.end() && it->col == c) return *it;
  Cell n;
  n.col = static_cast<std::uint16_t>(c);
  n.xf = dflt;
  return *v.insert(it, n);
}

const Cell* Sheet::Data::findCell(int r, int c) const {
  const Row* x = findRow(r);
  if (!x) return nullptr;
  auto it = std::lower_bound(x->cells.begin(), x->cells.end(), c, [](const Cell& a, int col) { return a.col < col; });
  return it != x->cells.end() && it->col == c ? &*it : nullptr;
}

// ---------------------------------------------------------------- Sheet

Sheet::Sheet(Book& book, std::unique_ptr<Data> d) : book_(book), d_(std::move(d)) {}
Sheet::~Sheet() = default;

const std::string& Sheet::name() const { return d_->name; }

void Sheet::setText(int row, int col, std::string_view text) {
  double v = 0;
  if (numberOf(text, v)) return setNumber(row, col, v);
  Cell& c = d_->cell(row, col, 0);
  c.type = Cell::Text;
  c.str = book_.data().string(text);
}

void Sheet::setNumber(int row, int col, double value) {
  Cell& c = d_->cell(row, col, 0);
  c.type = Cell::Number;
  c.num = value;
}

std::string Sheet::value(int row, int col) const {
  const Cell* c = d_->findCell(row, col);
  if (!c) return {};
  switch (c->type) {
    case Cell::Number: return shortest(c->num);
    case Cell::Text: return book_.data().strings[c->str];
    case Cell::Bool: return c->num != 0 ? "TRUE" : "FALSE";
    default: return {};
  }
}

namespace {
template <class F>
void eachCell(Sheet::Data& d, const Range& r, F f) {
  for (int row = r.row1; row <= r.row2; ++row)
    for (int col = r.col1; col <= r.col2; ++col) {
      Cell& c = d.cell(row, col, 0);
      c.xf = f(c.xf);
    }
}
}  // namespace

void Sheet::setFontSize(const Range& r, double points) {
  auto& s = book_.data().styles;
  eachCell(*d_, r, [&](std::uint32_t xf) { return s.withFontSize(xf, points); });
}

void Sheet::setAlignment(const Range& r, Align a) {
  auto& s = book_.data().styles;
  eachCell(*d_, r, [&](std::uint32_t xf) { return s.withAlign(xf, a); });
}

void Sheet::setNumberFormat(const Range& r, const std::string& format) {
  auto& s = book_.data().styles;
  eachCell(*d_, r, [&](std::uint32_t xf) { return s.withNumFmt(xf, format); });
}

std::string Sheet::numberFormat(int row, int col) const {
  const Cell* c = d_->findCell(row, col);
  const std::uint32_t xf = c ? c->xf : d_->defaultXf(row, col);
  const auto& s = book_.data().styles;
  return s.numFmtCode(s.xfs.at(xf).numFmt);
}

void Sheet::setBorder(const Range& r, Edge e, Line l) {
  auto& s = book_.data().styles;
  enum { L, R, T, B };
  auto edge = [&](const Range& cells, int which) {
    eachCell(*d_, cells, [&](std::uint32_t xf) { return s.withEdge(xf, which, l); });
  };
  // An edge shows from either of the two cells that share it: taking one away clears both.
  switch (e) {
    case Edge::Left:
      edge({r.row1, r.col1, r.row2, r.col1}, L);
      if (l == Line::None && r.col1 > 1) edge({r.row1, r.col1 - 1, r.row2, r.col1 - 1}, R);
      break;
    case Edge::Right:
      edge({r.row1, r.col2, r.row2, r.col2}, R);
      if (l == Line::None) edge({r.row1, r.col2 + 1, r.row2, r.col2 + 1}, L);
      break;
    case Edge::Top:
      edge({r.row1, r.col1, r.row1, r.col2}, T);
      if (l == Line::None && r.row1 > 1) edge({r.row1 - 1, r.col1, r.row1 - 1, r.col2}, B);
      break;
    case Edge::Bottom:
      edge({r.row2, r.col1, r.row2, r.col2}, B);
      if (l == Line::None) edge({r.row2 + 1, r.col1, r.row2 + 1, r.col2}, T);
      break;
    case Edge::InsideHorizontal:
      if (r.row2 > r.row1) {
        edge({r.row1, r.col1, r.row2 - 1, r.col2}, B);
        edge({r.row1 + 1, r.col1, r.row2, r.col2}, T);
      }
      break;
  }
}

void Sheet::copyRows(int first, int last, int dest) { copyRowsFrom(*this, first, last, dest); }

void Sheet::copyRowsFrom(const Sheet& from, int first, int last, int dest) {
  if (first < 1 || last < first || dest < 1) throw Error("行のコピーの範囲が正しくありません。");
  std::vector<Row> copy;
  copy.reserve(static_cast<std::size_t>(last - first + 1));
  for (int r = first; r <= last; ++r) {
    const Row* x = from.d_->findRow(r);
    copy.push_back(x ? *x : Row{});
  }
  for (std::size_t i = 0; i < copy.size(); ++i) {
    const int target = dest + static_cast<int>(i);
    if (copy[i].empty() && !d_->findRow(target)) continue;
    d_->row(target) = std::move(copy[i]);
  }
}

void Sheet::deleteRows(int first, int last) {
  if (first < 1 || last < first) throw Error("行の削除の範囲が正しくありません。");
  refuseWritten(*d_, first);
  auto& rows = d_->rows;
  const auto from = static_cast<std::size_t>(first - d_->writtenRows()), to = static_cast<std::size_t>(last - d_->writtenRows());
  if (from <= rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(from - 1), rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), to)));
  const int n = last - first + 1;
  std::vector<int> kept;
  for (int b : d_->breaks) {
    if (b >= first && b <= last) continue;
    kept.push_back(b > last ? b - n : b);
  }
  d_->breaks = std::move(kept);
}

void Sheet::setRowHeight(int row, double points) { d_->row(row).height = static_cast<float>(points); }

double Sheet::rowHeight(int row) const {
  const Row* x = d_->findRow(row);
  return x ? x->height : 0;
}

void Sheet::clear(const Range& r) {
  for (int row = r.row1; row <= r.row2; ++row) {
    const Row* x = d_->findRow(row);
    if (!x) continue;
    auto& v = d_->row(row).cells;
    std::erase_if(v, [&](const Cell& c) { return c.col >= r.col1 && c.col <= r.col2; });
  }
}

void Sheet::setPageBreaks(std::vector<int> rowsAbove) {
  std::sort(rowsAbove.begin(), rowsAbove.end());
  rowsAbove.erase(std::unique(rowsAbove.begin(), rowsAbove.end()), rowsAbove.end());
  d_->breaks = std::move(rowsAbove);
  d_->breaksSet = true;
}

int Sheet::lastRow() const {
  for (std::size_t i = d_->rows.size(); i > 0; --i)
    if (!d_->rows[i - 1].empty()) return static_cast<int>(i) + d_->writtenRows();
  return d_->written ? d_->written->last : 0;
}

std::size_t Sheet::cellCount() const {
  std::size_t n = d_->written ? d_->written->cells : 0;
  for (const Row& r : d_->rows) n += r.cells.size();
  return n;
}

void Sheet::setColumnWidth(int col, double width) {
  auto& cols = d_->cols;
  for (ColumnSpan& s : cols)
    if (s.min == col && s.max == col) {
      s.width = width;
      s.customWidth = true;
      return;
    }
  ColumnSpan s;
  s.min = s.max = col;
  s.width = width;
  s.customWidth = true;
  cols.push_back(s);
  std::sort(cols.begin(), cols.end(), [](const ColumnSpan& a, const ColumnSpan& b) { return a.min < b.min; });
}

namespace {
// The order sheet-level elements take after the cells.
int tailRank(const std::string& n) {
  static const char* const order[] = {"sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios", "autoFilter",
                                      "sortState", "dataConsolidate", "customSheetViews", "mergeCells", "phoneticPr",
                                      "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions",
                                      "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks",
                                      "customProperties", "cellWatches", "ignoredErrors", "smartTags", "drawing",
                                      "legacyDrawing", "legacyDrawingHF", "picture", "oleObjects", "controls",
                                      "webPublishItems", "tableParts", "extLst"};
  for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
    if (n == order[i]) return i;
  return 100;
}
}  // namespace

void putTail(std::vector<XmlPart>& tail, XmlPart p) {
  for (XmlPart& x : tail)
    if (x.name == p.name) {
      x = std::move(p);
      return;
    }
  const int rank = tailRank(p.name);
  auto it = std::find_if(tail.begin(), tail.end(), [&](const XmlPart& x) { return tailRank(x.name) > rank; });
  tail.insert(it, std::move(p));
}

void Sheet::setPageSetup(const PageSetup& p) {
  putTail(d_->tail, {"pageMargins", "<pageMargins left=\"" + shortest(p.marginLeft) + "\" right=\"" + shortest(p.marginRight) +
                                        "\" top=\"" + shortest(p.marginTop) + "\" bottom=\"" + shortest(p.marginBottom) +
                                        "\" header=\"0.3\" footer=\"0.3\"/>"});
  putTail(d_->tail, {"pageSetup", "<pageSetup paperSize=\"" + std::to_string(p.paperSize) + "\" orientation=\"" +
                                      (p.landscape ? "landscape" : "portrait") + "\"/>"});
}

// ---------------------------------------------------------------- Book

std::uint32_t Book::Data::string(std::string_view s) {
  auto it = stringIndex.find(std::string(s));
  if (it != stringIndex.end()) return it->second;
  const auto id = static_cast<std::uint32_t>(strings.size());
  strings.emplace_back(s);
  stringIndex.emplace(strings.back(), id);
  return id;
}

Sheet* Book::Data::find(std::string_view name) {
  for (auto& s : sheets)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::size_t Book::Data::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < sheets.size(); ++i)
    if (sheets[i]->name() == name) return i;
  throw Error("シート「" + std::string(name) + "」がありません。");
}

Book::Book() : d_(std::make_unique<Data>()) {}
Book::~Book() = default;

std::unique_ptr<Book> Book::create() {
  std::unique_ptr<Book> b(new Book());
  b->d_->styles.makeDefault();
  b->d_->workbook.load_string(
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets/></workbook>");
  b->d_->contentDefaults = {{"rels", "application/vnd.openxmlformats-package.relationships+xml"},
                            {"xml", "application/xml"}};
  return b;
}

std::vector<std::string> Book::sheetNames() const {
  std::vector<std::string> v;
  for (const auto& s : d_->sheets) v.push_back(s->name());
  return v;
}

bool Book::hasSheet(std::string_view name) const { return d_->find(name) != nullptr; }

Sheet& Book::sheet(std::string_view name) {
  Sheet* s = d_->find(name);
  if (!s) throw Error("シート「" + std::string(name) + "」がありません。");
  return *s;
}

Sheet& Book::addSheet(const std::string& name) {
  checkSheetName(name);
  if (hasSheet(name)) throw Error("シート「" + name + "」は既にあります。");
  auto d = std::make_unique<Sheet::Data>();
  d->name = name;
  d->rootAttributes =
      " xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  d->head = {{"sheetViews", "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"},
             {"sheetFormatPr", "<sheetFormatPr defaultRowHeight=\"13.5\"/>"}};
  d_->sheets.push_back(std::make_unique<Sheet>(*this, std::move(d)));
  return *d_->sheets.back();
}

Sheet& Book::copySheet(std::string_view name) {
  const std::size_t at = d_->indexOf(name);
  const Sheet::Data& from = d_->sheets[at]->data();
  std::string copyName;
  for (int n = 2;; ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    std::string base = from.name;
    // a long name is shortened as the spreadsheet does, keeping the number
    while (utf16Length(base) + utf16Length(suffix) > 31) {
      base.pop_back();
      while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
      if (!base.empty() && (static_cast<unsigned char>(base.back()) & 0x80)) base.pop_back();
    }
    copyName = base + suffix;
    if (!hasSheet(copyName)) break;
  }
  if (from.written) throw Error("シート「" + from.name + "」は行を書き出したため複製できません。");
  auto d = std::make_unique<Sheet::Data>(from);
  d->name = copyName;
  for (XmlPart& p : d->localNames) replaceAll(p.xml, quotedRef(from.name), quotedRef(copyName));
  auto it = d_->sheets.insert(d_->sheets.begin() + static_cast<std::ptrdiff_t>(at + 1),
                              std::make_unique<Sheet>(*this, std::move(d)));
  return **it;
}

void Book::renameSheet(std::string_view from, const std::string& to) {
  Sheet& s = sheet(from);
  if (from == to) return;
  checkSheetName(to);
  if (hasSheet(to)) throw Error("シート「" + to + "」は既にあります。");
  const std::string old = s.name();
  s.data().name = to;
  for (auto& x : d_->sheets)
    for (XmlPart& p : x->data().localNames) replaceAll(p.xml, quotedRef(old), quotedRef(to));
  for (XmlPart& p : d_->globalNames) replaceAll(p.xml, quotedRef(old), quotedRef(to));
}

void Book::moveSheetAfter(std::string_view name, std::string_view after) {
  const std::size_t at = d_->indexOf(name);
  if (!after.empty()) d_->indexOf(after);  // must exist
  auto s = std::move(d_->sheets[at]);
  d_->sheets.erase(d_->sheets.begin() + static_cast<std::ptrdiff_t>(at));
  const std::size_t to = after.empty() ? 0 : d_->indexOf(after) + 1;
  d_->sheets.insert(d_->sheets.begin() + static_cast<std::ptrdiff_t>(to), std::move(s));
}

void Book::moveSheetToEnd(std::string_view name) {
  const std::size_t at = d_->indexOf(name);
  auto s = std::move(d_->sheets[at]);
  d_->sheets.erase(d_->sheets.begin() + static_cast<std::ptrdiff_t>(at));
  d_->sheets.push_back(std::move(s));
}

void Book::deleteSheet(std::string_view name) {
  const std::size_t at = d_->indexOf(name);
  if (d_->sheets.size() == 1) throw Error("最後のシートは削除できません。");
  d_->sheets.erase(d_->sheets.begin() + static_cast<std::ptrdiff_t>(at));
}

namespace {

std::string nameOf(const XmlPart& p) {
  pugi::xml_document d;
  d.load_string(p.xml.c_str());
  return d.document_element().attribute("name").value();
}

}  // namespace

std::string Book::definedName(std::string_view name) const {
  for (const XmlPart& p : d_->globalNames) {
    if (nameOf(p) != name) continue;
    pugi::xml_document d;
    d.load_string(p.xml.c_str());
    return d.document_element().text().get();
  }
  return {};
}

void Book::setDefinedName(const std::string& name, const std::string& formula) {
  auto& names = d_->globalNames;
  names.erase(std::remove_if(names.begin(), names.end(), [&](const XmlPart& p) { return nameOf(p) == name; }), names.end());
  if (formula.empty()) return;
  names.push_back({"definedName", "<definedName name=\"" + xmlEscape(name, true) + "\">" + xmlEscape(formula) + "</definedName>"});
}

}  // namespace platform::office
