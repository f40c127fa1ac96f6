/*
 * Carries one beam mark between its two row images and a map of control values, and supplies the
 * Enter orders and leave-time texts for the screens. One field table, built once by makeFields,
 * drives both directions: markFormValues cuts the cells out of the rows, writeMarkForm fits the
 * texts back into them. The reference key, the second-layer pitch and the sign-only mark lie
 * outside that table and are handled separately in both functions. Main-bar counts get their
 * control names from mainBarControls, which also sets their cell order and their place in the
 * Enter order.
 */
#include "estimator/lists/beam/beam_mark_form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "estimator/lists/beam/beam_section.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::beam {

namespace {

namespace rec = shell::records;
using A = FormAlign;

using common::indexedControl;

// Each entry gives control, line, first cell, width, alignment and whether loading trims it. Cells
// count from 1.
std::vector<MarkFormField> makeFields() {
  std::vector<MarkFormField> f = {
      {"Combo6", 0, 3, 2, A::Left, true},        {"Text6", 0, 5, 8, A::Left, false},
      {"Combo5(0)", 0, 13, 2, A::Left, false},   {"Combo5(1)", 0, 15, 2, A::Left, false},
      {"Combo7", 0, 17, 1, A::Left, true},       {"Combo8", 0, 18, 1, A::Left, true},
      {"Text1(0)", 0, 19, 4, A::Right, true},    {"Text1(1)", 0, 23, 4, A::Right, true},
      {"cmbBType", 0, 27, 1, A::Right, true},    {"txtTopcon", 0, 28, 4, A::Right, true},
      {"Combo1(4)", 0, 32, 1, A::Right, true},   {"Combo2(4)", 0, 33, 2, A::Right, false},
  };
  // First cell 0 is a placeholder that the loop at the end replaces; putCells subtracts one from
  // it, so no field may leave here with 0.
  for (const std::string& c : mainBarControls(0)) f.push_back({c, 0, 0, 2, A::Right, false});
  f.insert(f.end(), {{"Combo1(0)", 0, 71, 1, A::Right, true}, {"Combo2(0)", 0, 72, 2, A::Right, false},
                     {"Combo3(0)", 0, 74, 2, A::Right, false}, {"Combo1(2)", 0, 118, 1, A::Right, true},
                     {"Combo2(2)", 0, 119, 2, A::Right, false}, {"Combo3(2)", 0, 121, 2, A::Right, false},
                     {"Text4(0)", 0, 123, 3, A::Right, true},   {"Text5(3)", 0, 126, 4, A::Right, false},
                     {"txtCutOff(0)", 0, 130, 4, A::Right, false}, {"txtReinforce(0)", 0, 134, 4, A::Right, false},
                     {"txtSYotyo(0)", 0, 138, 4, A::Right, false}, {"txtReinforce2(0)", 0, 142, 4, A::Right, false},
                     {"Cmb_BUI", 0, 146, 2, A::Left, true},
                     {"Text5(0)", 1, 15, 4, A::Right, true},    {"Text5(1)", 1, 19, 4, A::Right, true},
                     {"Text5(2)", 1, 23, 4, A::Right, true},    {"cmbHaunch", 1, 27, 1, A::Right, true},
                     {"cmbHoriz", 1, 28, 1, A::Right, true},    {"Combo1(5)", 1, 32, 1, A::Right, true},
                     {"Combo2(5)", 1, 33, 2, A::Right, false}});
  for (const std::string& c : mainBarControls(1)) f.push_back({c, 1, 0, 2, A::Right, false});
  f.insert(f.end(), {{"Combo1(1)", 1, 71, 1, A::Right, true}, {"Combo2(1)", 1, 72, 2, A::Right, false},
                     {"Combo3(1)", 1, 74, 2, A::Right, false}, {"Combo1(3)", 1, 118, 1, A::Right, true},
                     {"Combo2(3)", 1, 119, 2, A::Right, false}, {"Text5(4)", 1, 126, 4, A::Right, false},
                     {"txtCutOff(1)", 1, 130, 4, A::Right, false}, {"txtReinforce(1)", 1, 134, 4, A::Right, false},
                     {"txtSYotyo(1)", 1, 138, 4, A::Right, false}, {"txtReinforce2(1)", 1, 142, 4, A::Right, false}});
  // The main-bar counts take the cells of the record in order: 35, 37 ... 69.
  for (int kind = 0; kind < 2; ++kind) {
    // Starts again at 35 for each kind, because 主筋１ lies on G1 and 主筋２ on G2. Control numbers do
    // not repeat between the kinds, so a name matches a single field.
    int cell = 35;
    for (const std::string& c : mainBarControls(kind))
      for (MarkFormField& x : f)
        if (x.control == c) {
          x.first = cell;
          cell += 2;
        }
  }
  return f;
}

// Overwrites cells from the 1-based first, one code point a cell, and extends a short row with
// blanks. Nothing is cut or cleared here: a text longer than its field would run into the next
// one, a shorter one would leave old characters, so callers fit the text beforehand.
void putCells(std::u32string& row, int first, const std::string& text) {
  const std::u32string cps = rec::codePoints(text);
  if (row.size() < std::size_t(first - 1) + cps.size()) row.resize(std::size_t(first - 1) + cps.size(), U' ');
  for (std::size_t i = 0; i < cps.size(); ++i) row[std::size_t(first - 1) + i] = cps[i];
}

// A missing key reads as empty, which writeMarkForm turns into blanks. A caller that passes part
// of the controls therefore clears the fields of the rest.
std::string valueOf(const MarkFormValues& v, const std::string& key) {
  const auto it = v.find(key);
  return it == v.end() ? std::string() : it->second;
}

using common::firstCharacters;

}  // namespace

std::vector<std::string> mainBarControls(int kind) {
  std::vector<std::string> out;
  for (int k = 0; k < 3; ++k) {
    // Each zone takes four Combo9 and two Combo10 controls, the latter for the two third layers in
    // the middle. For kind 1 and the last zone nine = 12 + 8 = 20 and ten = 6 + 4 = 10:
    // Combo9(20), (21), Combo10(10), (11), Combo9(22), (23), on cells 59-70.
    const int nine = 12 * kind + 4 * k, ten = 6 * kind + 2 * k;
    out.push_back(indexedControl("Combo9", nine));
    out.push_back(indexedControl("Combo9", nine + 1));
    out.push_back(indexedControl("Combo10", ten));
    out.push_back(indexedControl("Combo10", ten + 1));
    out.push_back(indexedControl("Combo9", nine + 2));
    out.push_back(indexedControl("Combo9", nine + 3));
  }
  return out;
}

const std::vector<MarkFormField>& markFormFields() {
  static const std::vector<MarkFormField> fields = makeFields();
  return fields;
}

MarkFormValues markFormValues(std::string_view g1, std::string_view g2) {
  MarkFormValues v;
  for (const MarkFormField& f : markFormFields()) {
    const std::string cells = cellsOf(f.line == 0 ? g1 : g2, f.first, f.first + f.width - 1);
    // Untrimmed fields keep their padding. The mark (Text6) loses its trailing blanks below but
    // keeps leading ones.
    std::string text = f.trimmed ? shell::trimSpaces(cells) : cells;
    if (f.control == "Text6") {
      while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    if (f.control == "Combo6") {
      // A known kind selects its entry ("G "); any other is shown as it stands.
      static const char* const entries[] = {"  ", "FG", "FB", "G ", "B "};
      // Works on the raw cells, not the trimmed text, and replaces what was set above. The result
      // indexes entries, so a new kind needs an entry at the matching position.
      const int e = kindEntry(cells);
      text = e > 0 ? entries[e] : cells;
    }
    v[f.control] = text;
  }
  // These three have no entry in the field table; writeMarkForm has a counterpart for each.
  v["Combo4"] = referenceKey(g2);
  v["Text4(1)"] = pitchMetres(cellsOf(g2, 123, 125));
  v["chkSignOnly"] = cellsOf(g2, 146, 146) == "1" ? "1" : "";
  return v;
}

std::optional<std::string> writeMarkForm(const MarkFormValues& values, std::string& g1, std::string& g2) {
  const std::string pitch = valueOf(values, "Text4(1)");
  // Checked before anything is changed. The rows are then edited as copies and assigned at the
  // end, so a refusal leaves g1 and g2 untouched.
  if (auto refused = secondLayerPitchError(pitch)) return refused;
  std::u32string r1 = rec::codePoints(g1), r2 = rec::codePoints(g2);
  // G1 becomes exactly 151 cells. G2 is filled to at least 146 but never shortened, which keeps
  // whatever it holds beyond that. Stirrup cells 76-117 have no entry in the field table and pass
  // through unchanged.
  r1.resize(151, U' ');
  r2.resize(std::max<std::size_t>(r2.size(), 146), U' ');
  for (const MarkFormField& f : markFormFields()) {
    // Codes and numbers are cut to their field first; an empty control gives blanks.
    const std::string text = firstCharacters(valueOf(values, f.control), f.width);
    // fitField pads to the full width, so a shorter new text also clears the old characters of its
    // field.
    putCells(f.line == 0 ? r1 : r2, f.first, fitField(text, f.width, f.align == FormAlign::Left));
  }
  // The reference: its kind, mark and storey from the key's positions 1-2, 5-12, 15-16.
  const std::u32string key = rec::codePoints(valueOf(values, "Combo4"));
  // at counts from 0, so part(4, 8) is positions 5-12. The length test matters because substr
  // throws when it starts past the end; a short or empty key gives empty parts and so a blank
  // reference.
  const auto part = [&](std::size_t at, std::size_t n) {
    return at < key.size() ? rec::utf8Text(key.substr(at, n)) : std::string();
  };
  putCells(r2, 3, fitField(part(0, 2), 2, false));
  putCells(r2, 5, fitField(part(4, 8), 8, true));
  putCells(r2, 13, fitField(part(14, 2), 2, true));
  // 29-31 here and 121-122 below hold no field on G2, so leftovers are blanked.
  putCells(r2, 29, "   ");
  putCells(r2, 121, "  ");
  putCells(r2, 123, secondLayerPitchField(pitch));
  // Anything but exactly "1" clears the mark.
  putCells(r2, 146, valueOf(values, "chkSignOnly") == "1" ? "1" : " ");
  g1 = rec::utf8Text(r1);
  g2 = rec::utf8Text(r2);
  return std::nullopt;
}

const std::vector<std::string>& detailEnterOrder() {
  static const std::vector<std::string> order = [] {
    // Not derived from markFormFields: it also holds controls without an entry there, such as
    // imTxt_Danmen_Lbl and Text3. A control added to the screen has to be placed here by hand.
    std::vector<std::string> o{"Combo6",   "Text6",    "Combo5(0)", "Combo5(1)", "imTxt_Danmen_Lbl(0)", "imTxt_Danmen_Lbl(1)",
                               "Text1(0)", "Text1(1)", "Combo1(4)", "Combo2(4)"};
    for (const std::string& c : mainBarControls(0)) o.push_back(c);
    o.insert(o.end(), {"Combo1(5)", "Combo2(5)"});
    for (const std::string& c : mainBarControls(1)) o.push_back(c);
    o.insert(o.end(), {"Text3(0)",        "Text3(1)",        "Text3(2)",        "Combo7",          "Combo8",
                       "cmbBType",        "txtTopcon",       "Text5(0)",        "Text5(1)",        "Text5(2)",
                       "cmbHaunch",       "cmbHoriz",        "Combo1(0)",       "Combo2(0)",       "Combo3(0)",
                       "Combo1(1)",       "Combo2(1)",       "Combo3(1)",       "Combo1(2)",       "Combo2(2)",
                       "Combo3(2)",       "Text4(0)",        "Combo1(3)",       "Combo2(3)",       "Text4(1)",
                       "Text5(3)",        "txtCutOff(0)",    "Text5(4)",        "txtCutOff(1)",    "txtReinforce(0)",
                       "txtSYotyo(0)",    "txtReinforce(1)", "txtSYotyo(1)",    "txtReinforce2(0)", "txtReinforce2(1)",
                       "Combo4",          "Cmb_BUI",         "chkSignOnly"});
    return o;
  }();
  return order;
}


// Formats without refusing anything: a text it cannot use comes back as typed, and the pitch limit
// is applied later, by writeMarkForm.
std::string detailLeftText(std::string_view control, std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  if (control == "Combo6") return t.empty() ? std::string(text) : fitField(t, 2, true);
  if (control == "Text6") return common::markBoxText(text, 8);
  if (control == "Combo5(0)" || control == "Combo5(1)") return common::storeyBoxText(text);
  if (control == "Text4(1)") {
    char* end = nullptr;
    const double v = t.empty() ? 0 : std::strtod(t.c_str(), &end);
    // The number must use up the whole trimmed text; "12.5x" stops strtod early and is returned
    // unchanged.
    if (t.empty() || end != t.c_str() + t.size()) return std::string(text);
    // Halves away from zero, as the two-decimal format rounds.
    const double hundredths = std::round(v * 100.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", hundredths / 100.0);
    return buf;
  }
  // Needs a single character, so "4 SRC" left a second time stays as it is. On saving, the field's
  // width of 1 cuts the entry back to its number.
  if (control == "cmbBType" && t.size() == 1 && t[0] >= '1' && t[0] <= '5') {
    static const char* const kTypes[] = {"1 RC", "2 フルPC", "3 ハーフPC", "4 SRC", "5 S"};
    return kTypes[t[0] - '1'];
  }
  return std::string(text);
}

const std::vector<std::string>& stirrupEnterOrder() {
  // These names belong to the stirrup dialog. Text6 is the outer length and Combo4 the inner
  // diameter here, while on the detail screen they are the mark and the reference.
  static const std::vector<std::string> order{"Combo1", "Combo2", "Text1", "Text2", "Text6", "Combo3", "Combo4", "Text7"};
  return order;
}


}  // namespace estimator::lists::beam
