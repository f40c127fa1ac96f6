/*
 * Moves one mark between its two sheet rows and the texts of a dialog, and holds the dialog's
 * rules for typing, lists, Enter order and defaults. readMarkForm and writeMarkForm both walk
 * markFormFields and find each field's cells by column name in the record layout, so that table
 * decides what the dialog carries. The reference, the print mark and ＳＥＱ are outside the table and
 * handled separately. writeMarkForm cuts overlong texts silently; overlongField is the check that
 * finds them beforehand. List entries begin with their stored code, and cutting a text to the
 * field's width is what turns an entry back into that code.
 */
#include "estimator/lists/column/mark_form.h"

#include <initializer_list>

#include "estimator/lists/column/column_list.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::column {

namespace {

namespace rec = shell::records;
using L = FormList;

struct Place {
  int line;
  int first;
  int width;
};

// Searches both lines by exact name. A name found in neither gives width 0, for which masked
// returns an empty text, so nothing is written for it.
Place placeOf(std::string_view column) {
  const rec::RecordLayout& layout = columnRecordLayout();
  for (std::size_t l = 0; l < layout.lines.size(); ++l)
    for (const rec::RecordField& f : layout.lines[l].fields)
      if (f.column == column) return {int(l), f.first, f.width};
  return {0, 0, 0};
}

using common::markCells;

// The text in `width` characters: cut to its first characters, an empty one a blank, then
// aligned left or right.
std::string masked(std::string_view text, int width, bool right) {
  // Works in code points, since one character fills one cell whatever its length in UTF-8.
  std::u32string t = rec::codePoints(text);
  // Padding blanks give way to a value that fits without them.
  if (int(t.size()) > width) {
    // " 600 " has five characters for a width of 4, but "600" fits and is used. If the trimmed
    // text is still too long, the untrimmed one is kept, and that matters for list entries: "  矩形"
    // in one cell must be cut to its leading blank, not to 矩.
    const std::u32string bare = rec::codePoints(shell::trimSpaces(text));
    if (int(bare.size()) <= width) t = bare;
  }
  if (t.empty()) t = U" ";
  // Cutting keeps the start: "3 ハーフPC" in one cell leaves the code 3.
  if (int(t.size()) > width) t.resize(std::size_t(width));
  std::u32string out(std::size_t(width), U' ');
  // The result has exactly width characters: "600" in 4 starts at position 1 when right-aligned,
  // giving " 600", and at 0 otherwise, giving "600 ".
  out.replace(right ? out.size() - t.size() : 0, t.size(), t);
  return rec::utf8Text(out);
}

// Does not grow the line: the cells must already exist, which writeMarkForm ensures by resizing
// both lines first.
void overwriteCells(std::u32string& line, int first, std::string_view text) {
  const std::u32string t = rec::codePoints(text);
  for (std::size_t i = 0; i < t.size(); ++i) line[std::size_t(first - 1) + i] = t[i];
}

}  // namespace

// The dialog's fields with the list each one offers and the flags for trimming, alignment and type
// boxes. The names must match the record layout letter for letter, because placeOf finds the cells
// by them. The order here is also the order in which overlongField reports.
const std::vector<FormField>& markFormFields() {
  static const std::vector<FormField> fields = {
      {"記号", L::None, false, false},
      {"階１", L::Storey, false, false},
      {"階２", L::Storey, false, false},
      {"コンクリート強度", L::Concrete, false, false},
      {"型枠種別", L::Formwork, false, false},
      {"形状コード", L::Shape, false, false},
      {"断面短辺", L::None, true, true},
      {"断面長辺", L::None, true, true},
      {"柱種別", L::ColumnKind, false, false},
      {"主筋１材種", L::Grade, false, false}, {"主筋１径", L::Diameter, false, true}, {"主筋１本数", L::Count, false, true},
      {"主筋２材種", L::Grade, false, false}, {"主筋２径", L::Diameter, false, true}, {"主筋２本数", L::Count, false, true},
      {"主筋３材種", L::Grade, false, false}, {"主筋３径", L::Diameter, false, true}, {"主筋３本数", L::Count, false, true},
      {"径違い１下材種", L::Grade, false, false}, {"径違い１下径", L::Diameter, false, true},
      {"径違い１上材種", L::Grade, false, false}, {"径違い１上径", L::Diameter, false, true},
      {"径違い１本数", L::Count, false, true},
      {"径違い２下材種", L::Grade, false, false}, {"径違い２下径", L::Diameter, false, true},
      {"径違い２上材種", L::Grade, false, false}, {"径違い２上径", L::Diameter, false, true},
      {"径違い２本数", L::Count, false, true},
      {"補強１指示", L::Instruction, false, false}, {"補強１材種", L::Grade, false, false},
      {"補強１径", L::Diameter, false, true}, {"補強１長さ", L::None, true, true}, {"補強１本数", L::Count, false, true},
      {"補強２指示", L::Instruction, false, false}, {"補強２材種", L::Grade, false, false},
      {"補強２径", L::Diameter, false, true}, {"補強２長さ", L::None, true, true}, {"補強２本数", L::Count, false, true},
      {"フープ一般タイプ", L::None, false, false, true}, {"フープ一般材種", L::Grade, false, false},
      {"フープ一般径", L::Diameter, false, true}, {"フープ一般ピッチ", L::None, true, true},
      {"フープ一般長さ", L::None, true, true}, {"フープ一般溶接", L::Welding, false, false},
      {"フープ一般材種_中子", L::Grade, false, false}, {"フープ一般径_中子", L::Diameter, false, true},
      {"フープ一般長さ_中子", L::None, true, true},
      {"フープ仕口タイプ", L::None, false, false, true}, {"フープ仕口材種", L::Grade, false, false},
      {"フープ仕口径", L::Diameter, false, true}, {"フープ仕口ピッチ", L::None, true, true},
      {"フープ仕口長さ", L::None, true, true}, {"フープ仕口溶接", L::Welding, false, false},
      {"フープ仕口材種_中子", L::Grade, false, false}, {"フープ仕口径_中子", L::Diameter, false, true},
      {"フープ仕口長さ_中子", L::None, true, true},
      {"ダイヤタイプ", L::None, false, false, true}, {"ダイヤ材種", L::Grade, false, false},
      {"ダイヤ径", L::Diameter, false, true}, {"ダイヤピッチ", L::None, true, true}, {"ダイヤ長さ", L::None, true, true},
      {"Ｓサブタイプ", L::None, false, false, true}, {"Ｓサブ材種", L::Grade, false, false},
      {"Ｓサブ径", L::Diameter, false, true}, {"Ｓサブピッチ", L::None, true, true}, {"Ｓサブ長さ", L::None, true, true},
      {"拘束筋材種", L::Grade, false, false}, {"拘束筋径", L::Diameter, false, true},
      {"拘束筋ピッチ", L::None, true, true}, {"拘束筋長さ", L::None, true, true}, {"拘束筋本数", L::Count, false, true},
      {"集計部位", L::Element, false, false},
  };
  return fields;
}

// The result holds a text for each field of the table, blank ones included.
MarkForm readMarkForm(const std::u32string& c1, const std::u32string& c2) {
  MarkForm f;
  const std::u32string* lines[] = {&c1, &c2};
  for (const FormField& field : markFormFields()) {
    const Place p = placeOf(field.column);
    std::string text = markCells(*lines[p.line], p.first, p.width);
    // Leading blanks of the mark are kept, since they are part of what is stored.
    if (field.column == "記号") text = shell::trimRight(text);
    else if (field.trimmed || field.list == L::Element || field.list == L::ColumnKind) text = shell::trimSpaces(text);
    f.texts.emplace(std::string(field.column), std::move(text));
  }
  // A fixed shape of 12 characters: the mark in 8, two blanks, the storey in 2. writeMarkForm cuts
  // it apart at these positions and referenceList builds its entries alike, so the three must
  // change together.
  f.reference = masked(shell::trimSpaces(markCells(c2, 3, 8)).empty() ? "" : markCells(c2, 3, 8), 8, false) + "  " +
                masked(markCells(c2, 11, 2), 2, true);
  // Anything but "1" in the cell reads as not set.
  f.printMark = markCells(c2, 104, 1) == "1";
  f.seq = shell::trimSpaces(markCells(c1, 106, 4));
  return f;
}

// Gives the first field, in table order, whose text would be cut on writing, or nothing if they
// fit. The reference is not examined.
std::optional<OverlongField> overlongField(const MarkForm& form) {
  for (const FormField& field : markFormFields()) {
    // The other lists show a code with its name ("3 ハーフPC"): the field takes the code.
    if (field.list != FormList::None && field.list != FormList::Count && field.list != FormList::Diameter) continue;
    const auto it = form.texts.find(field.column);
    if (it == form.texts.end()) continue;
    const Place p = placeOf(field.column);
    // Measured without outer blanks, because masked drops those itself when the rest fits: "12345"
    // in 断面短辺 is reported with width 4, " 600 " is not.
    if (int(rec::codePoints(shell::trimSpaces(it->second)).size()) > p.width) return OverlongField{std::string(field.column), p.width};
  }
  return std::nullopt;
}

void writeMarkForm(const MarkForm& f, std::u32string& c1, std::u32string& c2) {
  // A short row is filled with blanks and a long one cut to 109 cells, so the indexed writes below
  // stay inside. The 区分 cells and ＳＥＱ of an existing row keep their content.
  c1.resize(std::size_t(kColumnCells), U' ');
  c2.resize(std::size_t(kColumnCells), U' ');
  // Every C1 cell 3-105 and C2 cell 3-104 is written: the fields, and blanks between them.
  for (int c = 3; c <= 105; ++c) c1[std::size_t(c - 1)] = U' ';
  // Cell 105 of C2 is locked and is left as it was.
  for (int c = 3; c <= 104; ++c) c2[std::size_t(c - 1)] = U' ';
  std::u32string* lines[] = {&c1, &c2};
  for (const FormField& field : markFormFields()) {
    const Place p = placeOf(field.column);
    // A field missing from the form is written as blanks, the same as an empty one.
    const auto it = f.texts.find(field.column);
    const std::string text = it == f.texts.end() ? std::string() : it->second;
    overwriteCells(*lines[p.line], p.first, masked(text, p.width, field.right));
  }
  const std::u32string ref = rec::codePoints(f.reference);
  // Taking a substring from beyond the end would throw, so an empty or short reference gives an
  // empty part, which is then written as blanks.
  const auto part = [&](std::size_t from, std::size_t n) {
    return from < ref.size() ? rec::utf8Text(ref.substr(from, n)) : std::string();
  };
  overwriteCells(c2, 3, masked(part(0, 8), 8, false));
  // From position 10, past the 8 of the mark and the two blanks. The storey was already aligned
  // when the text was built: " 1" fills its two cells and stays as it is.
  overwriteCells(c2, 11, masked(part(10, 2), 2, false));
  overwriteCells(c2, 104, f.printMark ? "1" : " ");
}

// Offers the marks another mark may refer to, in sheet order.
std::vector<std::string> referenceList(const std::vector<std::u32string>& rows) {
  // The first entry is empty, so that a reference can be taken away again.
  std::vector<std::string> out{""};
  // A last row without its partner is skipped.
  for (std::size_t r = 0; r + 1 < rows.size(); r += 2) {
    const std::string mark = markCells(rows[r], 3, 8), from = markCells(rows[r], 11, 2);
    const std::string ref = markCells(rows[r + 1], 3, 8), refFrom = markCells(rows[r + 1], 11, 2);
    const auto blank = [](const std::string& s) { return shell::trimSpaces(s).empty(); };
    // A mark needs both its name and its first storey, and must not refer to another mark itself,
    // so a reference picked from this list does not lead on to a further one.
    if (!blank(mark) && !blank(from) && blank(ref) && blank(refFrom))
      out.push_back(masked(shell::trimSpaces(mark).empty() ? "" : mark, 8, false) + "  " + masked(from, 2, true));
  }
  return out;
}

// Decides on one typed character: the result is the character to enter, possibly changed to a
// capital, or nothing when the field refuses it.
std::optional<char32_t> dialogKey(std::string_view column, char32_t typed) {
  // The second range is the half-width katakana, which take a single byte in Shift-JIS.
  const bool singleByte = typed <= 0x7e || (typed >= 0xff61 && typed <= 0xff9f);
  // Marks are answered before the change to capitals below, so "a" stays "a" in 記号.
  if (column == "記号" || column == kReferenceControl) return singleByte ? std::optional<char32_t>(typed) : std::nullopt;
  const char32_t c = typed >= U'a' && typed <= U'z' ? typed - 32 : typed;
  const bool digit = c >= U'0' && c <= U'9', letter = c >= U'A' && c <= U'Z', blank = c == U' ';
  const FormField* field = nullptr;
  for (const FormField& f : markFormFields())
    if (f.column == column) field = &f;
  // A control that is not in the table, such as the print mark, takes the character unchanged.
  if (!field) return typed;
  bool taken = false;
  switch (field->list) {
    // Storeys accept the letters B, F and P beside digits; a small "b" has become B by now.
    case L::Storey: taken = digit || blank || c == U'B' || c == U'F' || c == U'P'; break;
    case L::Diameter: case L::Count: case L::Welding: case L::ColumnKind: taken = digit || blank; break;
    case L::Grade: case L::Concrete: case L::Formwork: taken = digit || letter || blank; break;
    case L::Shape: taken = c == U'R' || blank; break;
    // The two letters are the codes of instructionEntries.
    case L::Instruction: taken = c == U'H' || c == U'L' || blank; break;
    case L::Element: taken = letter || blank; break;
    // A type box accepts nothing but a blank from the keyboard; the other fields without a list
    // take digits and no blank.
    case L::None: taken = field->typeBox ? blank : digit; break;
  }
  return taken ? std::optional<char32_t>(c) : std::nullopt;
}

// The order in which Enter moves through the dialog. It follows groups of related fields, not the
// sheet's cells, so C1 and C2 fields alternate. Names are put together from parts and must come
// out as the column names: "主筋" + "１" + "材種" gives 主筋１材種, followed by its 径 and 本数 before bar 2
// begins.
const std::vector<std::string>& dialogEnterOrder() {
  static const std::vector<std::string> order = [] {
    std::vector<std::string> o = {"記号", "階１", "階２", "断面短辺", "断面長辺"};
    const auto add = [&o](std::initializer_list<const char*> columns) { o.insert(o.end(), columns.begin(), columns.end()); };
    for (const char* n : {"１", "２", "３"})
      for (const char* what : {"材種", "径", "本数"}) o.push_back(std::string("主筋") + n + what);
    for (const char* hoop : {"一般", "仕口"}) {
      const std::string h = std::string("フープ") + hoop;
      for (const char* what : {"タイプ", "材種", "径", "ピッチ", "長さ", "溶接"}) o.push_back(h + what);
      // The inner ties follow their outer hoop directly, although they are stored on the C2 line.
      for (const char* what : {"材種", "径", "長さ"}) o.push_back(h + what + "_中子");
    }
    for (const char* hoop : {"ダイヤ", "Ｓサブ"})
      for (const char* what : {"タイプ", "材種", "径", "ピッチ", "長さ"}) o.push_back(std::string(hoop) + what);
    add({"コンクリート強度", "型枠種別", "形状コード", "柱種別"});
    for (const char* n : {"１", "２"})
      for (const char* what : {"下材種", "下径", "上材種", "上径", "本数"}) o.push_back(std::string("径違い") + n + what);
    for (const char* n : {"１", "２"})
      for (const char* what : {"指示", "材種", "径", "長さ", "本数"}) o.push_back(std::string("補強") + n + what);
    for (const char* what : {"材種", "径", "ピッチ", "長さ", "本数"}) o.push_back(std::string("拘束筋") + what);
    // The reference and the print mark go by control names, since neither is a field of
    // markFormFields.
    o.emplace_back(kReferenceControl);
    o.emplace_back("集計部位");
    o.emplace_back(kPrintMarkControl);
    return o;
  }();
  return order;
}

std::string columnKindText(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  // The digit is also the position in the list: "3" gives "3 ハーフPC". Other texts, an entry with
  // its name among them, come back unchanged.
  if (t.size() == 1 && t[0] >= '1' && t[0] <= '5') return columnKindEntries().at(std::size_t(t[0] - '0'));
  return std::string(text);
}

const std::vector<std::string>& columnKindEntries() {
  // Each entry must stay at the position of its digit; columnKindText and markDefaults pick them
  // by index.
  static const std::vector<std::string> e = {"", "1 RC", "2 フルPC", "3 ハーフPC", "4 SRC", "5 S"};
  return e;
}

const std::vector<std::string>& shapeEntries() {
  // The blank at the start of 矩形 is its stored code, so it must not be trimmed away.
  static const std::vector<std::string> e = {"  矩形", "R 円形"};
  return e;
}

std::string shapeEntryOf(std::string_view code) {
  const std::string c = shell::trimSpaces(code);
  // A blank or unknown code shows as 矩形.
  return shapeEntries()[c == "R" || c == "r" ? 1 : 0];
}

const std::vector<std::string>& instructionEntries() {
  static const std::vector<std::string> e = {"", "L 柱脚", "H 柱頭"};
  return e;
}

// Gives 0 for a name the record does not have.
int fieldWidth(std::string_view column) { return placeOf(column).width; }

// Collects proposals for blank fields and leaves the form itself alone. Later steps build on
// earlier ones: the strength and the diameters must be settled before the grades are looked up.
std::map<std::string, std::string, std::less<>> markDefaults(const MarkForm& form, const common::List_DefDisp& tables,
                                                             const common::ColumnStandardDefaults& st) {
  std::map<std::string, std::string, std::less<>> out;
  const auto text = [&form](std::string_view column) {
    const auto it = form.texts.find(column);
    return it == form.texts.end() ? std::string() : shell::trimSpaces(it->second);
  };
  const auto blankField = [&text](std::string_view column) { return text(column).empty(); };
  // 0 in the standards means no default, and offer then drops the empty text.
  const auto number = [](int n) { return n == 0 ? std::string() : std::to_string(n); };
  // What the user has entered takes precedence, and nothing is offered where the default is empty.
  const auto offer = [&](std::string_view column, const std::string& value) {
    if (blankField(column) && !value.empty()) out.emplace(std::string(column), value);
  };
  std::string strength = text("コンクリート強度");
  if (strength.empty()) {
    const std::string concrete = tables.Con_DefMeisyo("C", tables.Kai_Idx(text("階１")));
    // The default strength depends on the first storey, so that field is read here even though it
    // gets no default of its own.
    offer("コンクリート強度", concrete);
    strength = concrete;
  }
  // The grade lookup takes just the first character, the code, as the field on the sheet is one
  // cell wide.
  strength = strength.substr(0, 1);
  offer("型枠種別", tables.Kata_Meisyo("1"));
  offer("柱種別", columnKindEntries().at(1));
  offer("フープ一般タイプ", st.hoopType);
  offer("フープ仕口タイプ", st.jointHoopType);
  offer("ダイヤタイプ", st.diamondType);
  // Offered once a sub-hoop diameter is entered, so a column without sub-hoops does not get a
  // type.
  if (!blankField("Ｓサブ径")) offer("Ｓサブタイプ", "A");
  // The type that will apply, typed or default, decides whether a diameter and a pitch are
  // offered: with X neither is.
  const std::string diamond = blankField("ダイヤタイプ") ? st.diamondType : text("ダイヤタイプ");
  offer("フープ一般径", number(st.hoopDiameter));
  offer("フープ仕口径", number(st.jointHoopDiameter));
  offer("フープ一般ピッチ", number(st.hoopPitch));
  offer("フープ仕口ピッチ", number(st.jointHoopPitch));
  if (diamond != "X") {
    offer("ダイヤ径", number(st.diamondDiameter));
    offer("ダイヤピッチ", number(st.diamondPitch));
  }
  // The grade of a bar from the concrete and its diameter: as typed, else the default shown.
  for (const FormField& f : markFormFields()) {
    if (f.list != FormList::Grade) continue;
    std::string diameterColumn(f.column);
    // Names the diameter that belongs to a grade: フープ一般材種_中子 becomes フープ一般径_中子. This relies on 材種
    // occurring in the name of each field with the grade list; otherwise the replacement would
    // throw.
    diameterColumn.replace(diameterColumn.find("材種"), std::string("材種").size(), "径");
    std::string d = text(diameterColumn);
    // A blank diameter falls back to the one proposed above, so the loop has to come after those
    // offers.
    if (d.empty())
      if (const auto it = out.find(diameterColumn); it != out.end()) d = it->second;
    const auto n = shell::parseNumericText(d);
    // Without a number from 0 to 255 no grade is offered.
    if (n && *n >= 0 && *n <= 255) offer(f.column, tables.Zai_DefMeisyo(strength, int(*n)));
  }
  // Cut to the field's two cells on writing, this leaves "C ".
  offer("集計部位", "C    柱   ");
  return out;
}

}  // namespace estimator::lists::column
