#pragma once
// One column mark as the one-mark dialog shows it: every field of the mark's two sheet rows as
// the text of its control, and back. Text boxes show their field trimmed (記号 right-trimmed),
// combo boxes as stored (a code combo picks the entry that begins with the code, or shows the
// code bare); written, a combo gives the first characters of its text as wide as the field, an
// empty control a blank, numbers right-aligned and codes, marks and storeys left-aligned. Cells
// the record has no field in are written as blanks; the code letters and SEQ are not written.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_defaults.h"

namespace estimator::lists::column {

// The entries a combo offers (filled from the project by the dialog).
enum class FormList { None, Storey, Concrete, Formwork, Grade, Shape, Count, Diameter, Instruction, Welding, Element, ColumnKind };

struct FormField {
  std::string_view column;
  FormList list;          // None: a text box
  bool trimmed;           // a text box shown trimmed (else as stored; 記号 right-trimmed)
  bool right;             // written right-aligned
  bool typeBox = false;   // a hoop type, chosen in a picker
};

// The fields in the dialog's order (the reference and 記号印刷 apart).
const std::vector<FormField>& markFormFields();
// The cells a field takes in the mark's rows (0 for a column the record has not).
int fieldWidth(std::string_view column);

struct MarkForm {
  std::map<std::string, std::string, std::less<>> texts;  // by column
  std::string reference;  // 参照記号 (8), two blanks, 参照階 (2)
  bool printMark = false; // 記号印刷 "1"
  std::string seq;        // trimmed, shown only
};

MarkForm readMarkForm(const std::u32string& c1, const std::u32string& c2);
// A field the form cannot hold: the first text box or number list whose text, even without its
// padding blanks, is longer than its cells (the column and the cells). writeMarkForm would cut it.
struct OverlongField {
  std::string column;
  int width = 0;
};
std::optional<OverlongField> overlongField(const MarkForm& form);
// Writes the form into C1 cells 3-105 and C2 cells 3-104 (the lines grow to 109 cells).
void writeMarkForm(const MarkForm& form, std::u32string& c1, std::u32string& c2);

// The marks a reference may name: every record with 記号 and 階１ and no reference of its own,
// as 記号 (8), two blanks, 階１ right-aligned in 2; entry 0 blank.
std::vector<std::string> referenceList(const std::vector<std::u32string>& rows);

// "基準値表示": the defaults that apply to the form's blank fields, by column (a field with a
// default that is not blank, or whose default does not apply, has none). The storey's concrete
// (kind "C"), formwork kind 1, column kind 1, the hoop types, diameters and pitches of the
// column standards (the diamond's unless the diamond type in force is "X"), sub-hoop type "A"
// when its diameter is given, the default grade of each bar whose diameter is known, and the
// totalling element "C    柱   ".
std::map<std::string, std::string, std::less<>> markDefaults(const MarkForm& form, const common::List_DefDisp& tables,
                                                             const common::ColumnStandardDefaults& standards);

// The character a dialog box of `column` takes for a typed one, or none: the mark and the
// reference ("参照") any single-byte character as typed; in every other box a-z become A-Z,
// then the storeys take digits, B, F, P and a blank, the diameters, counts and welding places
// digits and a blank, the grades, concrete and formwork digits, A-Z and a blank, the shape R and
// a blank, the column kind digits and a blank, the instructions H, L and a blank, 集計部位 A-Z
// and a blank, a hoop type a blank alone (its letter comes from the picker), the sizes, pitches
// and lengths digits.
std::optional<char32_t> dialogKey(std::string_view column, char32_t typed);
inline constexpr std::string_view kReferenceControl = "参照";
inline constexpr std::string_view kPrintMarkControl = "記号印刷";
// The order Enter goes round the dialog's boxes (Shift+Enter backwards): the mark, storeys and
// section, the main bars, the hoops (outer then inner, general, joint, diamond, spiral), the
// concrete, formwork, shape and column kind, the different diameters, the reinforcing and
// confinement bars, then the reference, 集計部位 and 記号印刷.
const std::vector<std::string>& dialogEnterOrder();
// The column kind box when it is left: a number 1-5 becomes its entry ("3" → "3 ハーフPC");
// anything else stays.
std::string columnKindText(std::string_view text);

// The one-character type entries of the column kind, the shape and the instructions.
const std::vector<std::string>& columnKindEntries();  // "", "1 RC" ... "5 S"
const std::vector<std::string>& shapeEntries();       // "  矩形", "R 円形"
// The entry the shape box shows for a stored code: "R 円形" for "R" in either case, else "  矩形".
std::string shapeEntryOf(std::string_view code);
// The instruction box's entries: blank, then each letter with the end of the column it names.
const std::vector<std::string>& instructionEntries();  // "", "L 柱脚", "H 柱頭"

}  // namespace estimator::lists::column
