// Reading a workbook package and writing it back: the sheets streamed as text into files of
// their own, handed to the archive by name, so the archive never buffers a sheet.
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "platform/faults/kill_point.h"
#include "platform/files/disk/shared_rights.h"
#include "platform/office/book_parts.h"
#include "platform/office/leftovers.h"

namespace platform::office {

namespace fs = std::filesystem;

namespace {

// Relationship types decide where a workbook part goes in Book::open: sheets and strings are
// parsed and get new relationships at save, the calculation chain is dropped, and other types pass
// through workbookRels. The comparison is exact text.
const char* const kSheetType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char* const kStringsType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
const char* const kStylesType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char* const kCalcChainType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain";
const char* const kSheetContent = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

// Owns the archive handle. Unless z has been set to null, leaving the scope discards the archive,
// so a save that throws midway writes no package. Book::save clears z after a successful
// zip_close, which has already freed the handle.
struct Zip {
  zip_t* z = nullptr;
  ~Zip() {
    if (z) zip_discard(z);
  }
};

// What the parts of one package may unpack to. An entry's sizes come from the archive's own
// directory, which a damaged or hostile file can set to anything: an entry is read only when its
// packed size fits in the file, its unpacked size is no more than deflate can make of that (a
// little over 1,000 to 1), and the parts together stay under a ceiling no report workbook comes
// near. What is read never grows past the size checked, whatever the entry then holds.
struct EntryBudget {
  // Slightly above deflate's real limit, so honest data passes. With the 4096 spare bytes that
  // take adds for tiny entries, an entry packed to 1,000 bytes may claim at most 1,104,096
  // unpacked.
  static constexpr std::uint64_t kMostPerPackedByte = 1100;
  static constexpr std::uint64_t kCeiling = std::uint64_t{1} << 30;  // 1 GiB unpacked, all parts

  // Held by reference, so the path given to the constructor must outlive the budget.
  const fs::path& file;
  std::uint64_t archiveSize = 0;
  std::uint64_t used = 0;

  // When the file's size can't be read, archiveSize stays 0 and every entry with a packed size
  // above zero is refused.
  explicit EntryBudget(const fs::path& f) : file(f) {
    std::error_code ec;
    const auto n = fs::file_size(f, ec);
    archiveSize = ec ? 0 : static_cast<std::uint64_t>(n);
  }
  // Takes the entry's unpacked size from the budget; Error naming the file and the part when it
  // does not fit.
  void take(const std::string& name, const zip_stat_t& st) {
    // libzip marks which stat fields it filled in; an entry lacking either size is refused rather
    // than judged on an unset number.
    const bool sized = (st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE);
    // The packed size is checked against the file before it is multiplied, which keeps the product
    // in range for real file sizes. used never passes kCeiling, so the subtraction can't wrap:
    // with 1,000,000,000 bytes used, 73,741,824 are left.
    const bool fits = sized && st.comp_size <= archiveSize && st.size <= st.comp_size * kMostPerPackedByte + 4096 &&
                      st.size <= kCeiling - used;
    if (!fits)
      throw Error(file.string() + " の " + name + " は大きさが不正です（壊れたファイルか、ブックではありません）。");
    used += st.size;
  }
};

// Returns one entry unpacked. A missing optional entry gives an empty string, the same as an entry
// that is present but empty, so callers can't tell the two apart.
std::string readEntry(zip_t* z, const std::string& name, bool required, EntryBudget& budget) {
  const fs::path& file = budget.file;
  zip_stat_t st;
  if (zip_stat(z, name.c_str(), 0, &st) != 0) {
    if (required) throw Error(file.string() + " に " + name + " がありません。");
    return {};
  }
  // Must come before the string is allocated, because st.size is still just a claim of the
  // archive's directory.
  budget.take(name, st);
  zip_file_t* f = zip_fopen(z, name.c_str(), 0);
  if (!f) throw Error(file.string() + " の " + name + " を読めません: " + zip_strerror(z));
  std::string data(static_cast<std::size_t>(st.size), '\0');
  // Reads at most the size checked. A short read or an error is refused below, after the entry is
  // closed, so the throw leaks no handle.
  const zip_int64_t n = zip_fread(f, data.data(), st.size);
  zip_fclose(f);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) throw Error(file.string() + " の " + name + " を読めません。");
  return data;
}

// The extra flag keeps white space that is the whole content of an element: a cell text of one
// blank stays a blank instead of vanishing. load_buffer copies the text, so a temporary string may
// be passed.
pugi::xml_document parse(const std::string& text, const std::string& name, const fs::path& file) {
  pugi::xml_document d;
  const auto r = d.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!r) throw Error(file.string() + " の " + name + " が読めません: " + r.description());
  return d;
}

// Turns a relationship target into an entry name, which has no leading slash: "/xl/styles.xml" and
// "styles.xml" both become "xl/styles.xml", since relative targets start from the workbook's
// folder.
std::string partPath(const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

std::string folderOf(const std::string& p) {
  const auto s = p.rfind('/');
  return s == std::string::npos ? std::string() : p.substr(0, s + 1);
}

// "xl/worksheets/sheet1.xml" gives "xl/worksheets/_rels/sheet1.xml.rels". Without a slash, npos +
// 1 wraps to 0, so "a.xml" gives "_rels/a.xml.rels".
std::string relsOf(const std::string& p) {
  const auto s = p.rfind('/');
  return p.substr(0, s + 1) + "_rels/" + p.substr(s + 1) + ".rels";
}

// A plain text has one t child; rich text is a list of r runs, whose texts are joined and whose
// fonts are lost. Phonetic readings sit in other children and are left out.
std::string textOf(const pugi::xml_node& si) {
  std::string s;
  if (auto t = si.child("t")) return t.text().get();
  for (auto r : si.children("r")) s += r.child("t").text().get();
  return s;
}

// Reads one c element. nextCol carries the position between cells of a row, because a cell may
// omit its reference: after "C7" the next unnamed cell lands in column 4. The row comes from
// rowNo, not from the reference.
void readCell(Book::Data& book, Sheet::Data& sheet, const pugi::xml_node& c, int rowNo, int& nextCol,
              const std::vector<std::uint32_t>& shared) {
  int col = nextCol;
  if (auto r = c.attribute("r")) col = Range::parse(r.value()).col1;
  nextCol = col + 1;
  Cell& x = sheet.cell(rowNo, col, 0);
  x.xf = c.attribute("s").as_uint();
  const std::string t = c.attribute("t").value();
  pugi::xml_node v = c.child("v");
  if (t == "s") {
    // The file's string index is translated through shared into the book's own. An index past the
    // table sets neither type nor text, and the cell keeps its format.
    const auto i = v.text().as_uint();
    if (i < shared.size()) {
      x.type = Cell::Text;
      x.str = shared[i];
    }
  } else if (t == "inlineStr") {
    x.type = Cell::Text;
    x.str = book.string(textOf(c.child("is")));
  } else if (t == "str" || t == "e") {
    // Text results of formulas and error values such as "#N/A" are taken as plain text. The
    // formula itself is not read, so a save writes the last stored result.
    x.type = Cell::Text;
    x.str = book.string(v.text().get());
  } else if (t == "b") {
    x.type = Cell::Bool;
    x.num = v.text().as_int();
  } else if (v) {
    // A cell without a v element falls through every branch here and holds just its format.
    x.type = Cell::Number;
    x.num = v.text().as_double();
  }
}

// Splits a worksheet into what the book edits (columns, rows, breaks) and what it carries as raw
// XML. The raw elements are divided into those before sheetData and those after, because the
// format fixes their order and writeSheet must put the edited pieces back between them.
std::unique_ptr<Sheet::Data> readSheet(Book::Data& book, const std::string& text, const std::string& name,
                                       const fs::path& file, const std::vector<std::uint32_t>& shared) {
  auto d = std::make_unique<Sheet::Data>();
  pugi::xml_document doc = parse(text, name, file);
  pugi::xml_node ws = doc.document_element();
  // The root's attributes include the namespace declarations, which the raw parts kept below still
  // need for prefixes such as r:.
  for (auto a : ws.attributes())
    d->rootAttributes += std::string(" ") + a.name() + "=\"" + xmlEscape(a.value(), true) + "\"";
  bool after = false;
  for (auto n : ws.children()) {
    const std::string tag = n.name();
    // The stored extent would go stale as soon as cells are written or deleted; the element is
    // optional and writeSheet leaves it out.
    if (tag == "dimension") continue;
    if (tag == "cols") {
      for (auto c : n.children("col")) {
        ColumnSpan s;
        s.min = c.attribute("min").as_int();
        s.max = c.attribute("max").as_int();
        s.width = c.attribute("width").as_double();
        s.customWidth = c.attribute("customWidth").as_bool();
        s.hidden = c.attribute("hidden").as_bool();
        // Tells an explicit style 0 from no style at all, so that writeSheet adds the attribute
        // just where it was present.
        s.hasStyle = static_cast<bool>(c.attribute("style"));
        s.style = c.attribute("style").as_uint();
        d->cols.push_back(s);
      }
      continue;
    }
    if (tag == "sheetData") {
      after = true;
      int nextRow = 1;
      for (auto r : n.children("row")) {
        // A row may omit its number and then follows the one before it: after row 5 comes row 6.
        const int rowNo = r.attribute("r") ? r.attribute("r").as_int() : nextRow;
        nextRow = rowNo + 1;
        Row& row = d->row(rowNo);
        // A height of 0 stands for the default. One that was stored without customHeight is kept
        // too, and writeRows marks it as custom.
        if (r.attribute("customHeight").as_bool() || r.attribute("ht")) row.height = r.attribute("ht").as_float();
        row.customFormat = r.attribute("customFormat").as_bool();
        row.style = r.attribute("s").as_uint();
        int nextCol = 1;
        for (auto c : r.children("c")) readCell(book, *d, c, rowNo, nextCol, shared);
      }
      continue;
    }
    if (tag == "rowBreaks") {
      // Just the row number is kept; writeSheet writes the break back as a manual one across the
      // full width.
      for (auto b : n.children("brk")) d->breaks.push_back(b.attribute("id").as_int());
      continue;
    }
    (after ? d->tail : d->head).push_back({tag, nodeXml(n)});
  }
  return d;
}

}  // namespace

// Raw format adds no indentation or line breaks, so the element's text content is not altered on
// its way through.
std::string nodeXml(const pugi::xml_node& n) {
  std::ostringstream o;
  n.print(o, "", pugi::format_raw | pugi::format_no_declaration);
  return o.str();
}

// Quotes are escaped for attribute values alone; in element text they may stand. Bytes are
// compared as unsigned, otherwise the bytes of UTF-8 characters beyond ASCII could count as
// negative and be dropped as control characters.
std::string xmlEscape(std::string_view s, bool attribute) {
  std::string o;
  o.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': o += "&amp;"; break;
      case '<': o += "&lt;"; break;
      case '>': o += "&gt;"; break;
      case '"':
        if (attribute) o += "&quot;";
        else o += c;
        break;
      default:
        // characters XML cannot hold are left out; tab, line feed and return stay
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
        o += c;
    }
  }
  return o;
}

// to_chars without a precision gives the fewest digits that read back as the same double, with a
// point whatever the locale: 0.1 stays "0.1". It writes no terminator, so r.ptr marks the end.
std::string shortest(double v) {
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

// The order matters: relationships name the styles, strings and sheets; the strings must be loaded
// before any sheet, whose cells refer to them by index; names tied to a sheet need the sheets in
// place; and the remaining parts can be told apart only once handled is complete.
std::unique_ptr<Book> Book::open(const fs::path& file) {
  int err = 0;
  Zip zip;
  zip.z = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!zip.z) {
    zip_error_t e;
    zip_error_init_with_code(&e, err);
    const std::string why = zip_error_strerror(&e);
    zip_error_fini(&e);
    throw Error(file.string() + " を開けません: " + why);
  }
  zip_t* z = zip.z;
  EntryBudget budget(file);
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<Book> book(new Book());
  Data& b = *book->d_;

  const std::string types = readEntry(z, "[Content_Types].xml", true, budget);
  pugi::xml_document td = parse(types, "[Content_Types].xml", file);
  for (auto n : td.document_element().children("Default"))
    b.contentDefaults.push_back({n.attribute("Extension").value(), n.attribute("ContentType").value()});
  // Held back until handled is filled, since the choice of which to keep depends on it.
  std::vector<std::pair<std::string, std::string>> overrides;
  for (auto n : td.document_element().children("Override"))
    overrides.push_back({n.attribute("PartName").value(), n.attribute("ContentType").value()});

  const std::string wbText = readEntry(z, "xl/workbook.xml", true, budget);
  // Loaded straight into the book, not into a local document: save edits this tree and writes it
  // out again, so elements it doesn't touch survive.
  const auto r = b.workbook.load_buffer(wbText.data(), wbText.size());
  if (!r) throw Error(file.string() + " の xl/workbook.xml が読めません: " + r.description());
  pugi::xml_document rels = parse(readEntry(z, "xl/_rels/workbook.xml.rels", true, budget), "workbook.xml.rels", file);

  std::map<std::string, std::string> sheetTargets;
  // Entries that save writes anew or that are dropped. Whatever is not in here is carried over
  // unchanged in otherParts.
  std::set<std::string> handled{"[Content_Types].xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels"};
  std::string stylesPath = "xl/styles.xml", stringsPath;
  for (auto rel : rels.document_element().children("Relationship")) {
    const std::string type = rel.attribute("Type").value();
    const std::string target = partPath(rel.attribute("Target").value());
    if (type == kSheetType) {
      sheetTargets[rel.attribute("Id").value()] = target;
    } else if (type == kStringsType) {
      stringsPath = target;
    } else if (type == kCalcChainType) {
      handled.insert(target);  // the book has no formulas to chain
    } else {
      // The styles relationship is kept as well as followed, so save writes the styles back to the
      // same path. Sheet and string relationships are not kept, because save numbers them afresh.
      if (type == kStylesType) stylesPath = target;
      b.workbookRels.push_back({type, rel.attribute("Target").value()});
    }
  }
  handled.insert(stylesPath);
  pugi::xml_document sd = parse(readEntry(z, stylesPath, true, budget), stylesPath, file);
  b.styles.read(sd.document_element());

  std::vector<std::uint32_t> shared;
  if (!stringsPath.empty()) {
    handled.insert(stringsPath);
    pugi::xml_document ss = parse(readEntry(z, stringsPath, true, budget), stringsPath, file);
    // The position in shared is the file's index and the value is the book's, which is the
    // translation readCell relies on.
    for (auto si : ss.document_element().children("si")) shared.push_back(b.string(textOf(si)));
  }

  pugi::xml_node wb = b.workbook.document_element();
  // Sheets in workbook order, the order localSheetId counts in. The pointers stay good while
  // b.sheets grows, as it holds the sheets through unique_ptr.
  std::vector<Sheet*> byIndex;
  for (auto s : wb.child("sheets").children("sheet")) {
    const std::string id = s.attribute("r:id").value();
    auto t = sheetTargets.find(id);
    if (t == sheetTargets.end()) throw Error(file.string() + " のシート「" + std::string(s.attribute("name").value()) + "」がありません。");
    handled.insert(t->second);
    auto d = readSheet(b, readEntry(z, t->second, true, budget), t->second, file, shared);
    d->name = s.attribute("name").value();
    const std::string relsPath = relsOf(t->second);
    d->rels = readEntry(z, relsPath, false, budget);
    handled.insert(relsPath);
    // Targets in a sheet's relationships are relative to its folder, and save puts every sheet in
    // xl/worksheets/. A sheet with relationships read from another folder would lose what they
    // point to, so it is refused; one without them may lie anywhere.
    if (!d->rels.empty() && folderOf(t->second) != "xl/worksheets/")
      throw Error(file.string() + " のシートの置き場所 " + t->second + " は扱えません。");
    b.sheets.push_back(std::make_unique<Sheet>(*book, std::move(d)));
    byIndex.push_back(b.sheets.back().get());
  }
  for (auto n : wb.child("definedNames").children("definedName")) {
    if (auto local = n.attribute("localSheetId")) {
      // The index is read before its attribute is removed. It is stored on the sheet without a
      // number, and save adds the sheet's position at that time, so the name follows its sheet
      // through moves and deletions. Names with an index past the last sheet are dropped.
      const auto i = local.as_uint();
      n.remove_attribute("localSheetId");
      if (i < byIndex.size()) byIndex[i]->data().localNames.push_back({"definedName", nodeXml(n)});
    } else {
      b.globalNames.push_back({"definedName", nodeXml(n)});
    }
  }
  for (const auto& [part, type] : overrides) {
    // Part names start with a slash here and entry names don't: "/xl/theme/theme1.xml" is looked
    // up as "xl/theme/theme1.xml". Styles and workbook are handled parts but keep their declared
    // type; types of sheets and strings are written anew by save.
    const std::string p = part.size() > 1 ? part.substr(1) : part;
    if (!handled.count(p) || p == stylesPath || p == "xl/workbook.xml") b.contentOverrides.push_back({part, type});
  }

  const zip_int64_t entries = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    const char* n = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    if (!n || handled.count(n) || std::string(n).back() == '/') continue;
    b.otherParts.push_back({n, readEntry(z, n, true, budget)});
  }
  return book;
}

// Used both by finishRows and by writeSheet, so rows written early and rows written at save have
// the same form. Row i of the array is numbered firstRow + i: with firstRow 41, index 2 is row 43.
// Empty rows are skipped but still count.
void writeRows(std::ostream& o, const Row* rows, std::size_t count, int firstRow) {
  std::string ref;
  for (std::size_t i = 0; i < count; ++i) {
    const Row& r = rows[i];
    if (r.empty()) continue;
    const std::string rowNo = std::to_string(static_cast<std::size_t>(firstRow) + i);
    o << "<row r=\"" << rowNo << "\"";
    if (r.height > 0) o << " ht=\"" << shortest(r.height) << "\" customHeight=\"1\"";
    if (r.customFormat) o << " s=\"" << r.style << "\" customFormat=\"1\"";
    o << ">";
    for (const Cell& c : r.cells) {
      ref = columnName(c.col);
      ref += rowNo;
      o << "<c r=\"" << ref << "\"";
      if (c.xf) o << " s=\"" << c.xf << "\"";
      switch (c.type) {
        case Cell::Number: o << "><v>" << shortest(c.num) << "</v></c>"; break;
        // The cell holds an index into the book's strings, as xf does into its formats. Rows
        // written out by finishRows keep these numbers as text, so neither table may be renumbered
        // afterwards.
        case Cell::Text: o << " t=\"s\"><v>" << c.str << "</v></c>"; break;
        case Cell::Bool: o << " t=\"b\"><v>" << (c.num != 0 ? 1 : 0) << "</v></c>"; break;
        default: o << "/>";
      }
    }
    o << "</row>";
  }
}

namespace {

// A stream's bytes onto the end of a work file, which gathers them itself before it writes.
class ScratchBuffer : public std::streambuf {
 public:
  // Sets up no put area, so single characters arrive through overflow and longer pieces through
  // xsputn, both going directly to the file.
  explicit ScratchBuffer(files::disk::ScratchFile& file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return file_.append(std::string_view(&ch, 1)) ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // All or nothing: returning 0 makes the stream set its bad bit, which finishRows checks after
    // flushing.
    return file_.append(std::string_view(s, static_cast<std::size_t>(n))) ? n : 0;
  }

 private:
  files::disk::ScratchFile& file_;
};

// The work file's failure after the message, on a line of its own.
std::string withCause(std::string message, const files::disk::ScratchFile& file) {
  if (!file.errorText().empty()) message += "\n" + file.errorText();
  return message;
}

}  // namespace

// d.rows starts at the first row not yet written, so index 0 is row writtenRows() + 1. With 40
// rows written, 55 in memory and last = 80, rows 41 to 80 go out and 15 stay, index 0 now being
// row 81.
void Sheet::finishRows(int last) {
  Data& d = *d_;
  const int from = d.writtenRows();
  // Rows already finished need nothing, and the count computed below can't become negative.
  if (last <= from) return;
  if (!d.written) {
    // The work file is made at the first call and attached after its check, so a failure here
    // leaves the sheet as it was.
    auto w = std::make_shared<WrittenRows>();
    if (!w->file.ok()) throw Error(withCause(w->file.folder().string() + " に書き込めません。", w->file));
    d.written = std::move(w);
  }
  WrittenRows& w = *d.written;
  // There may be fewer rows in memory than asked for: with 10 rows held after row 40 and last =
  // 80, ten are written.
  const std::size_t n = std::min(d.rows.size(), static_cast<std::size_t>(last - from));
  {
    ScratchBuffer buffer(w.file);
    std::ostream out(&buffer);
    writeRows(out, d.rows.data(), n, from + 1);
    // Flushed and checked before any row is erased, so rows that could not be written are still in
    // memory when the Error is thrown.
    out.flush();
    if (!out || !w.file.ok()) throw Error(withCause("シート「" + d.name + "」の行を書き出せません。", w.file));
  }
  for (std::size_t i = 0; i < n; ++i)
    if (!d.rows[i].empty()) {
      // Counted now, because the rows are about to leave memory; empty rows don't move w.last.
      w.cells += d.rows[i].cells.size();
      w.last = from + 1 + static_cast<int>(i);
    }
  d.rows.erase(d.rows.begin(), d.rows.begin() + static_cast<std::ptrdiff_t>(n));
  // Set to last even when fewer rows existed, so the next row in memory is last + 1.
  w.rows = last;
}

namespace {

// The rows a sheet has written out, onto the end of its part; they stay for another save.
void copyWritten(const std::string& sheet, WrittenRows& w, std::ostream& o) {
  std::string piece;
  // Copied in pieces of at most 64 KiB to keep memory flat: 150,000 bytes go as 65,536, 65,536 and
  // 18,928. The position advances by what was read.
  for (std::uint64_t at = 0; at < w.file.size(); at += piece.size()) {
    if (!w.file.read(at, static_cast<std::size_t>(std::min<std::uint64_t>(1 << 16, w.file.size() - at)), piece))
      throw Error(withCause("シート「" + sheet + "」の書き出した行を読めません。", w.file));
    o.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  }
  if (!o) throw Error("シート「" + sheet + "」の書き出した行を読めません。");
}

// The cells of one sheet as text, straight into a file.
void writeSheet(const Sheet::Data& d, bool first, const fs::path& to) {
  std::ofstream o(to, std::ios::binary);
  if (!o) throw Error(to.string() + " に書き込めません。");
  std::vector<char> buffer(1 << 16);
  o.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  // Each root attribute was stored with a leading space, so the text joins the tag name directly.
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet" << d.rootAttributes << ">";
  for (const XmlPart& p : d.head) {
    if (p.name != "sheetViews") {
      o << p.xml;
      continue;
    }
    // only the first sheet is the selected one
    std::string v = p.xml;
    // Copied sheets bring their views along, so the mark is removed from all of them first; it is
    // 16 characters long with its leading space.
    for (std::size_t at; (at = v.find(" tabSelected=\"1\"")) != std::string::npos;) v.erase(at, 16);
    // The search text also matches the enclosing "<sheetViews", recognised by the "s" at offset
    // 10. The mark goes into the first real view and the loop ends there.
    if (first)
      for (std::size_t at = 0; (at = v.find("<sheetView", at)) != std::string::npos; at += 10)
        if (at + 10 < v.size() && v[at + 10] != 's') {
          v.insert(at + 10, " tabSelected=\"1\"");
          break;
        }
    o << v;
  }
  // The format wants the columns directly before sheetData, hence after all of head.
  if (!d.cols.empty()) {
    o << "<cols>";
    for (const ColumnSpan& c : d.cols) {
      o << "<col min=\"" << c.min << "\" max=\"" << c.max << "\"";
      o << " width=\"" << shortest(c.width > 0 ? c.width : 9) << "\"";
      if (c.hasStyle) o << " style=\"" << c.style << "\"";
      if (c.hidden) o << " hidden=\"1\"";
      if (c.customWidth) o << " customWidth=\"1\"";
      o << "/>";
    }
    o << "</cols>";
  }
  o << "<sheetData>";
  // Rows must appear in ascending order: the finished ones first, then those in memory, numbered
  // on from them.
  if (d.written) copyWritten(d.name, *d.written, o);
  writeRows(o, d.rows.data(), d.rows.size(), d.writtenRows() + 1);
  o << "</sheetData>";
  // A copy, since the sheet is const here and a later save has to start from the same parts.
  std::vector<XmlPart> tail = d.tail;
  std::erase_if(tail, [](const XmlPart& p) { return p.name == "rowBreaks"; });
  if (!d.breaks.empty()) {
    // Break columns count from 0, so 16383 is the last of a sheet's 16,384 columns.
    std::string b = "<rowBreaks count=\"" + std::to_string(d.breaks.size()) + "\" manualBreakCount=\"" +
                    std::to_string(d.breaks.size()) + "\">";
    for (int id : d.breaks) b += "<brk id=\"" + std::to_string(id) + "\" max=\"16383\" man=\"1\"/>";
    b += "</rowBreaks>";
    putTail(tail, {"rowBreaks", b});
  }
  for (const XmlPart& p : tail) o << p.xml;
  o << "</worksheet>";
  // Without this check a full disk could go unnoticed, because the stream's destructor reports no
  // error.
  o.flush();
  if (!o) throw Error(to.string() + " に書き込めません。");
}

std::string stringsXml(const std::vector<std::string>& strings) {
  std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                  "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                  std::to_string(strings.size()) + "\" uniqueCount=\"" + std::to_string(strings.size()) + "\">";
  for (const std::string& s : strings) {
    // Spreadsheet readers may trim blanks at the edges of a text unless it is marked to preserve
    // them; " 12" is marked, "1 2" is not.
    const bool keep = !s.empty() && (s.front() == ' ' || s.back() == ' ' || s.find('\n') != std::string::npos);
    o += keep ? "<si><t xml:space=\"preserve\">" : "<si><t>";
    o += xmlEscape(s);
    o += "</t></si>";
  }
  return o + "</sst>";
}

// Removes the folder with all sheet files on every way out. Errors are swallowed, as a destructor
// must not throw.
struct TempFolder {
  fs::path path;
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};


}  // namespace

void Book::save(const fs::path& file) {
  Data& b = *d_;
  if (b.sheets.empty()) throw Error("シートのないブックは保存できません。");
  // The pieces are made in the target's own folder, which keeps the final rename within one file
  // system.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // What a killed save left here; this save's own pieces go on every way out of it.
  sweepLeftovers(folder);
  const std::string tag = leftoverTag();
  TempFolder parts;
  // For "report.xlsx" and a tag T this is ".report.xlsx.T.parts", beside ".report.xlsx.T.tmp" for
  // the package.
  parts.path = folder / ("." + file.filename().string() + "." + tag + ".parts");
  std::error_code ec;
  fs::create_directory(parts.path, ec);
  if (ec) throw Error(folder.string() + " に書き込めません: " + ec.message());
  platform::faults::killPoint("book.save.parts");
  const fs::path temp = folder / ("." + file.filename().string() + "." + tag + ".tmp");

  // every text part the archive takes by pointer lives here, unmoved, until it is closed
  std::deque<std::string> texts;
  int err = 0;
  // Declared after parts and texts, so it is destroyed before them: the archive refers to their
  // files and bytes until it is closed or discarded.
  Zip zip;
  zip.z = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!zip.z) throw Error(temp.string() + " を作れません。");
  auto addText = [&](const std::string& name, std::string text) {
    // Adding to a deque's end leaves its existing strings where they are; a vector could move them
    // and leave the archive with dangling pointers.
    texts.push_back(std::move(text));
    zip_source_t* s = zip_source_buffer(zip.z, texts.back().data(), texts.back().size(), 0);
    if (!s || zip_file_add(zip.z, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // The archive takes over the source once it is added; until then, and when adding fails, it
      // must be freed here.
      if (s) zip_source_free(s);
      throw Error(name + " を書けません: " + zip_strerror(zip.z));
    }
  };

  // workbook, its relationships and the content types
  pugi::xml_node wb = b.workbook.document_element();
  // The names are rebuilt from the sheets and the book. Left in place, the old element would
  // repeat them, without their sheet numbers.
  wb.remove_child("definedNames");
  pugi::xml_node sheets = wb.child("sheets");
  if (!sheets) sheets = wb.append_child("sheets");
  while (sheets.first_child()) sheets.remove_child(sheets.first_child());
  std::string names;
  for (std::size_t i = 0; i < b.sheets.size(); ++i) {
    pugi::xml_node s = sheets.append_child("sheet");
    // Ids come from the position: the third sheet gets sheetId 3, "rIdSheet3" and
    // "worksheets/sheet3.xml". The relationships, content types and entry names further down count
    // the same way and must stay in step.
    s.append_attribute("name").set_value(b.sheets[i]->name().c_str());
    s.append_attribute("sheetId").set_value(static_cast<unsigned>(i + 1));
    s.append_attribute("r:id").set_value(("rIdSheet" + std::to_string(i + 1)).c_str());
    for (const XmlPart& p : b.sheets[i]->data().localNames) {
      std::string x = p.xml;
      // Puts the current position right after the tag name: for the third sheet the text then
      // begins <definedName localSheetId="2". It relies on the stored XML starting with exactly
      // that tag.
      x.insert(std::string("<definedName").size(), " localSheetId=\"" + std::to_string(i) + "\"");
      names += x;
    }
  }
  for (const XmlPart& p : b.globalNames) names += p.xml;
  if (!names.empty()) {
    pugi::xml_document nd;
    nd.load_string(("<definedNames>" + names + "</definedNames>").c_str());
    // Copied, because nd goes out of scope, and placed directly behind sheets, where the format's
    // element order allows it.
    wb.insert_copy_after(nd.document_element(), sheets);
  }
  // The first tab is made active, matching the view writeSheet marks as selected. A stored
  // firstSheet could point to a tab that has since moved or gone.
  if (auto view = wb.child("bookViews").child("workbookView")) {
    if (!view.attribute("activeTab")) view.append_attribute("activeTab");
    view.attribute("activeTab").set_value(0);
    view.remove_attribute("firstSheet");
  }
  std::ostringstream wbx;
  b.workbook.save(wbx, "", pugi::format_raw);
  addText("xl/workbook.xml", wbx.str());

  std::string rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  int relNo = 0;
  bool styles = false;
  for (const auto& [type, target] : b.workbookRels) {
    rels += "<Relationship Id=\"rIdPart" + std::to_string(++relNo) + "\" Type=\"" + type + "\" Target=\"" +
            xmlEscape(target, true) + "\"/>";
    styles = styles || type == kStylesType;
  }
  std::string stylesPath = "xl/styles.xml";
  for (const auto& [type, target] : b.workbookRels)
    if (type == kStylesType) stylesPath = partPath(target);
  // Needed by a book whose relationships include no styles; the target matches the default
  // stylesPath above.
  if (!styles) rels += std::string("<Relationship Id=\"rIdStyles\" Type=\"") + kStylesType + "\" Target=\"styles.xml\"/>";
  rels += std::string("<Relationship Id=\"rIdStrings\" Type=\"") + kStringsType + "\" Target=\"sharedStrings.xml\"/>";
  for (std::size_t i = 0; i < b.sheets.size(); ++i)
    rels += "<Relationship Id=\"rIdSheet" + std::to_string(i + 1) + "\" Type=\"" + kSheetType +
            "\" Target=\"worksheets/sheet" + std::to_string(i + 1) + ".xml\"/>";
  addText("xl/_rels/workbook.xml.rels", rels + "</Relationships>");

  std::string ct = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  for (const auto& [ext, type] : b.contentDefaults)
    ct += "<Default Extension=\"" + xmlEscape(ext, true) + "\" ContentType=\"" + xmlEscape(type, true) + "\"/>";
  // A part may have just one Override, so workbook and styles get a default type only when the
  // kept ones don't name them.
  bool wbType = false, stylesType = false;
  for (const auto& [part, type] : b.contentOverrides) {
    ct += "<Override PartName=\"" + xmlEscape(part, true) + "\" ContentType=\"" + xmlEscape(type, true) + "\"/>";
    wbType = wbType || part == "/xl/workbook.xml";
    stylesType = stylesType || part == "/" + stylesPath;
  }
  if (!wbType)
    ct += "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  if (!stylesType)
    ct += "<Override PartName=\"/" + stylesPath + "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  ct += "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
  for (std::size_t i = 0; i < b.sheets.size(); ++i)
    ct += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) + ".xml\" ContentType=\"" + kSheetContent + "\"/>";
  addText("[Content_Types].xml", ct + "</Types>");

  bool packageRels = false;
  for (const auto& [name, data] : b.otherParts) {
    packageRels = packageRels || name == "_rels/.rels";
    // The bytes are lent from the book, not copied, so otherParts must stay unchanged until the
    // archive is closed.
    zip_source_t* s = zip_source_buffer(zip.z, data.data(), data.size(), 0);
    if (!s || zip_file_add(zip.z, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (s) zip_source_free(s);
      throw Error(name + " を書けません: " + zip_strerror(zip.z));
    }
  }
  if (!packageRels)
    addText("_rels/.rels",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"xl/workbook.xml\"/></Relationships>");
  addText(stylesPath, b.styles.xml());
  addText("xl/sharedStrings.xml", stringsXml(b.strings));

  for (std::size_t i = 0; i < b.sheets.size(); ++i) {
    const Sheet::Data& d = b.sheets[i]->data();
    const std::string n = "sheet" + std::to_string(i + 1) + ".xml";
    const fs::path part = parts.path / n;
    writeSheet(d, i == 0, part);
    platform::faults::killPoint("book.save.sheet");
    // This registers the file by name; its bytes are read at zip_close, so the sheet file has to
    // stay in place until then.
    zip_source_t* s = zip_source_file(zip.z, part.c_str(), 0, -1);
    const zip_int64_t at = s ? zip_file_add(zip.z, ("xl/worksheets/" + n).c_str(), s, ZIP_FL_OVERWRITE) : -1;
    if (at < 0) {
      if (s) zip_source_free(s);
      throw Error(n + " を書けません: " + zip_strerror(zip.z));
    }
    // the sheets are most of the package: the fastest packing keeps the save near a bare stream
    zip_set_file_compression(zip.z, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 1);
    // Relationships are stored under the sheet's new number, so they still belong to it after
    // sheets were moved or deleted.
    if (!d.rels.empty()) addText("xl/worksheets/_rels/" + n + ".rels", d.rels);
  }

  // The package is actually packed and written here, so most disk errors surface at this call. On
  // failure the handle stays open and Zip discards it.
  if (zip_close(zip.z) != 0) {
    const std::string why = zip_strerror(zip.z);
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw Error(file.string() + " を保存できません: " + why);
  }
  zip.z = nullptr;
  // The packer made it as the umask leaves a file: in a folder of the server root, the group's.
  platform::files::disk::shareAsPlacedIn(temp, folder);
  platform::faults::killPoint("book.save.packed");
  // The last step, on a finished package: until it succeeds, the old file is still there under its
  // name.
  fs::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw Error(file.string() + " を保存できません: " + ec.message());
  }
  platform::faults::killPoint("book.save.renamed");
}

// Works on unpacked contents, so repacking with another compression or entry order gives the same
// digest. Folder entries and the part left out take no part in it.
std::string partsDigest(const fs::path& file, std::string_view leaveOut) {
  int err = 0;
  Zip zip;
  zip.z = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!zip.z) throw Error(file.string() + " を開けません。");
  std::vector<std::string> names;
  const zip_int64_t entries = zip_get_num_entries(zip.z, 0);
  for (zip_int64_t i = 0; i < entries; ++i)
    if (const char* n = zip_get_name(zip.z, static_cast<zip_uint64_t>(i), 0); n && n != leaveOut && std::string_view(n).back() != '/')
      names.emplace_back(n);
  // Makes the result independent of the order of entries in the archive.
  std::sort(names.begin(), names.end());
  EntryBudget budget(file);
  // FNV-1a: a mark of sameness, not of secrecy
  std::uint64_t h = 14695981039346656037ull;
  auto feed = [&h](std::string_view bytes) {
    // Unsigned, so bytes of 0x80 and above are not sign-extended before the exclusive or. The
    // product wraps modulo 2^64, as the hash intends.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  };
  for (const std::string& n : names) {
    const std::string data = readEntry(zip.z, n, true, budget);
    feed(n);
    // The zero byte ends the name and the size fixes where the data ends. Without them, part "a"
    // holding "bc" and part "ab" holding "c" would both feed "abc". The length is given because a
    // plain "\0" would count as empty.
    feed(std::string_view("\0", 1));
    feed(std::to_string(data.size()));
    feed(data);
  }
  // Sixteen digits and the terminator; leading zeros keep the length the same for every digest.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace platform::office
