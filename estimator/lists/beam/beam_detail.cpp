/*
 * Works on beam marks held as fixed-width rows and supplies standard values where the user left a
 * field blank. The stirrup functions read and write one zone's cells of such a row and derive its
 * summary text and outline colours. DefRead_Hari loads the project's beam standards once into a
 * plain struct, which the caller then passes to standardPanels for captions and to the two web-bar
 * functions for pictures. Kai_ListSet stands apart and builds the storey choices from an open
 * sheet or, without one, from the project database.
 */
#include "estimator/lists/beam/beam_detail.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "estimator/lists/beam/beam_section.h"
#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::beam {

namespace {

namespace rec = shell::records;

// The complete trimmed text must be a finite number, which is then rounded with halves away from
// zero: "12.5" gives 13, while "600mm" and "" give nothing. Callers rely on that empty result to
// tell an unreadable box from a typed 0.
std::optional<long> wholeNumber(std::string_view s) {
  const std::string t = shell::trimSpaces(s);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return long(std::lround(v));
}

using common::firstCharacters;

bool isFoundation(std::string_view kind) {
  const std::string k = shell::trimSpaces(kind);
  return k == "FG" || k == "FB";
}
bool isGeneral(std::string_view kind) {
  const std::string k = shell::trimSpaces(kind);
  return k == "G" || k == "B";
}

}  // namespace

// For zone 1 the first cell b is 90: material 90, diameter 91-92, form 93, count 94, pitch 95-97
// and length 98-102. Cell 103, the weld, is not read. The diameter stays untrimmed, so a one-digit
// size keeps its leading blank as in the combo's text " 9".
StirrupBoxes readStirrups(std::string_view row, int zone) {
  const int b = stirrupCell(zone);
  StirrupBoxes s;
  s.material = shell::trimSpaces(cellsOf(row, b, b));
  s.diameter = cellsOf(row, b + 1, b + 2);
  s.form = cellsOf(row, b + 3, b + 3);
  s.count = cellsOf(row, b + 4, b + 4);
  s.pitch = shell::trimSpaces(cellsOf(row, b + 5, b + 7));
  s.length = shell::trimSpaces(cellsOf(row, b + 8, b + 12));
  return s;
}

std::string writeStirrups(std::string_view row, int zone, const StirrupBoxes& s) {
  const int b = stirrupCell(zone);
  std::u32string cps = rec::codePoints(row);
  // A short row is padded so that the zone's last cell exists; zone 2 starts at cell 104 and needs
  // 117 cells. Without this the loop below would write past the end.
  if (cps.size() < std::size_t(b + 13)) cps.resize(std::size_t(b + 13), U' ');
  // An empty material leaves its cell blank; every other empty box gives blanks.
  const std::string cells = fitField(firstCharacters(s.material, 1), 1, true) +
                            fitField(firstCharacters(s.diameter, 2), 2, false) + fitField(s.form, 1, false) +
                            fitField(s.count, 1, false) + fitField(s.pitch, 3, false) + fitField(s.length, 5, false) + " ";
  // The field widths 1, 2, 1, 1, 3, 5 and the weld blank add up to the zone's 14 cells. Replacing
  // code points rather than bytes keeps the other cells in place when the row holds multi-byte
  // characters.
  const std::u32string put = rec::codePoints(cells);
  for (std::size_t i = 0; i < put.size(); ++i) cps[std::size_t(b - 1) + i] = put[i];
  return rec::utf8Text(cps);
}

void chooseStirrupForm(StirrupBoxes& boxes, int form, std::string_view pickerCount) {
  boxes.form = std::to_string(form);
  const bool counted = form == 1 || form == 5 || form == 6 || form == 7;
  boxes.count = counted ? std::string(pickerCount) : std::string();
}

std::string stirrupSummaryOf(const StirrupBoxes& outer) {
  // Blank-only texts count as missing here, so two of them give no summary. With just one part
  // missing the text keeps its shape: no diameter and pitch "200" give "D  -@200".
  if (shell::trimSpaces(outer.diameter).empty() && shell::trimSpaces(outer.pitch).empty()) return {};
  const std::string dia = outer.diameter.empty() ? "  " : outer.diameter;
  const std::string pitch = outer.pitch.empty() ? "   " : outer.pitch;
  return "D" + dia + "-@" + pitch;
}

std::array<std::uint32_t, 3> stirrupOutlineColours(std::string_view g1) {
  const auto form = [&](int zone) { return shell::trimSpaces(cellsOf(g1, stirrupCell(zone) + 3, stirrupCell(zone) + 3)); };
  const std::string outer = form(0), centre = form(1), inner = form(2);
  std::array<std::uint32_t, 3> c{};
  // The centre is settled first because a blank outer end copies it, and a blank inner end then
  // copies the outer end. Forms blank, 4, blank make all three dark red; forms 1, 4, blank give
  // black, dark red, black.
  c[1] = centre == "4" ? kOutlineDarkRed : kOutlineBlack;
  c[0] = outer == "4" ? kOutlineDarkRed : outer.empty() ? c[1] : kOutlineBlack;
  c[2] = inner == "4" ? kOutlineDarkRed : inner.empty() ? c[0] : kOutlineBlack;
  return c;
}

BeamStandardDefaults DefRead_Hari(platform::db::Connection& project) {
  BeamStandardDefaults d;
  const platform::db::Rows rows = project.query("SELECT * FROM 梁基準 WHERE キー = 1");
  if (rows.size() != 1) return d;
  const auto row = rows[0];
  // A value that does not read as a number keeps its 0.
  const auto num = [&](const char* column, int& into) {
    const int at = rows.columnIndex(column);
    // A column absent from the result leaves its field at 0, just like an unreadable value, so
    // neither stops the remaining fields from loading.
    if (at < 0) return;
    if (const auto v = wholeNumber(platform::db::asText(row[std::size_t(at)]))) into = int(*v);
  };
  num("腹地成長さ", d.webDepthFoundation);
  num("腹地径", d.webDiameterFoundation);
  num("腹地本数", d.webCountFoundation);
  num("腹般成長さ", d.webDepthGeneral);
  num("腹般径", d.webDiameterGeneral);
  num("腹般本数", d.webCountGeneral);
  num("巾止地径", d.stopDiameterFoundation);
  num("巾止地ピッチ", d.stopPitchFoundation);
  num("巾止般径", d.stopDiameterGeneral);
  num("巾止般ピッチ", d.stopPitchGeneral);
  num("二受地径", d.secondDiameterFoundation);
  num("二受地ピッチ", d.secondPitchFoundation);
  num("二受般径", d.secondDiameterGeneral);
  num("二受般ピッチ", d.secondPitchGeneral);
  // The array index is the zone number used by stirrupCell: 0 outer, 1 centre, 2 inner. For z = 0
  // the names built below are ST地外径, ST地外ピッチ, ST般外径 and ST般外ピッチ.
  const char* zones[3] = {"外", "中", "内"};
  for (std::size_t z = 0; z < 3; ++z) {
    num((std::string("ST地") + zones[z] + "径").c_str(), d.stirrupDiameterFoundation[z]);
    num((std::string("ST地") + zones[z] + "ピッチ").c_str(), d.stirrupPitchFoundation[z]);
    num((std::string("ST般") + zones[z] + "径").c_str(), d.stirrupDiameterGeneral[z]);
    num((std::string("ST般") + zones[z] + "ピッチ").c_str(), d.stirrupPitchGeneral[z]);
  }
  return d;
}

// A panel is set when its own box is blank, so a typed value hides its standard. The order
// matters: the stop count uses the web count chosen before it, and the materials use the concrete
// and diameters chosen before them.
StandardPanels standardPanels(const DetailFields& f, const BeamStandardDefaults& s, const common::List_DefDisp& cached,
                              std::string_view toppingOfProject) {
  StandardPanels p;
  const bool found = isFoundation(f.kind), general = isGeneral(f.kind);
  const bool known = found || general;
  const auto blank = [](std::string_view t) { return shell::trimSpaces(t).empty(); };
  const auto byKind = [&](int foundation, int generalValue) -> std::optional<std::string> {
    // A kind other than FG, FB, G or B has no standards, so its panel stays hidden instead of
    // showing 0.
    if (!known) return std::nullopt;
    return std::to_string(found ? foundation : generalValue);
  };

  if (blank(f.concrete)) p.concrete = cached.Con_DefMeisyo("G", cached.Kai_Idx(shell::trimSpaces(f.storey)));
  if (blank(f.formwork)) p.formwork = cached.Kata_Meisyo("1");
  if (blank(f.diameters[0])) p.diameters[0] = byKind(s.webDiameterFoundation, s.webDiameterGeneral);
  if (blank(f.webCount) && known) {
    const int least = found ? s.webDepthFoundation : s.webDepthGeneral;
    const int count = found ? s.webCountFoundation : s.webCountGeneral;
    const std::optional<long> depth = wholeNumber(f.depth);
    // A readable depth below the least depth shows 0 bars; one equal to it gets the standard
    // count, and so does a blank or unreadable depth. With a least depth of 600, 599 shows "0" and
    // 600 shows the count.
    p.counts[0] = depth && *depth < least ? std::string("0") : std::to_string(count);
  }
  if (blank(f.diameters[2])) p.diameters[2] = byKind(s.stopDiameterFoundation, s.stopDiameterGeneral);
  if (blank(f.stopCount)) {
    // Half the web bars, the shown standard one when the web-bar count is blank.
    const std::string web = p.counts[0] ? *p.counts[0] : shell::trimSpaces(f.webCount);
    const long n = wholeNumber(web).value_or(0);
    // Integer division drops the odd bar, so 5 web bars give 2; an unreadable web count gives 0.
    p.counts[2] = std::to_string(n / 2);
  }
  if (blank(f.stopPitch)) p.pitches[0] = byKind(s.stopPitchFoundation, s.stopPitchGeneral);
  if (blank(f.diameters[3])) p.diameters[3] = byKind(s.secondDiameterFoundation, s.secondDiameterGeneral);
  if (blank(f.secondPitch) && known) {
    char buf[32];
    // The stored pitch is shown divided by 100 with two decimals: 150 becomes "1.50".
    std::snprintf(buf, sizeof buf, "%.2f", (found ? s.secondPitchFoundation : s.secondPitchGeneral) / 100.0);
    p.pitches[1] = buf;
  }
  // The material lookups take the first character of the concrete name, from the typed text or
  // else from the default chosen above.
  const std::string concrete =
      firstCharacters(blank(f.concrete) ? shell::trimSpaces(p.concrete.value_or("")) : shell::trimSpaces(f.concrete), 1);
  for (std::size_t i = 0; i < 6; ++i) {
    if (!blank(f.materials[i])) continue;
    if (!blank(f.diameters[i])) {
      p.materials[i] = cached.Zai_DefMeisyo(concrete, int(wholeNumber(f.diameters[i]).value_or(0)));
    } else if (i == 0 || i == 2 || i == 3) {
      // Boxes 0, 2 and 3 have a standard diameter to look up by; 1, 4 and 5 have none and stay
      // hidden until a diameter is typed. The index test also keeps i inside p.diameters, which
      // has four entries.
      const std::string standard = firstCharacters(p.diameters[i].value_or(""), 2);
      p.materials[i] = cached.Zai_DefMeisyo(concrete, int(wholeNumber(standard).value_or(0)));
    }
  }
  // Three cases follow: all summaries blank shows the standards per zone, only the centre filled
  // repeats it in all three panels, and a filled end shows no stirrup panels.
  const bool endsBlank = blank(f.summaries[0]) && blank(f.summaries[2]);
  if (endsBlank && blank(f.summaries[1])) {
    if (known)
      for (std::size_t z = 0; z < 3; ++z) {
        const int dia = found ? s.stirrupDiameterFoundation[z] : s.stirrupDiameterGeneral[z];
        const int pitch = found ? s.stirrupPitchFoundation[z] : s.stirrupPitchGeneral[z];
        p.stirrups[z] = "D" + std::to_string(dia) + "-@" + std::to_string(pitch);
      }
  } else if (endsBlank) {
    for (auto& st : p.stirrups) st = f.summaries[1];
  }
  if (blank(f.total)) {
    const std::string k = shell::trimSpaces(f.kind);
    // An unknown kind still sets the panel, with an empty caption, so it is shown blank rather
    // than hidden.
    p.total = k == "FG" ? "FG 基礎大梁" : k == "FB" ? "FB 基礎小梁" : k == "G" ? "G  大　　梁" : k == "B" ? "B  小　　梁" : "";
  }
  if (blank(f.beamType)) p.beamType = "1 RC";
  if (blank(f.topping) && f.halfPrecast) p.topping = std::string(toppingOfProject);
  return p;
}

}  // namespace estimator::lists::beam

namespace estimator::lists::beam {

namespace {

// The number in a count box's first two characters; 0 for an empty or non-numeric text.
int webCount(std::string_view t) {
  const std::string head = shell::trimSpaces(t.substr(0, std::min<std::size_t>(t.size(), 2)));
  char* end = nullptr;
  const long v = head.empty() ? 0 : std::strtol(head.c_str(), &end, 10);
  // Any leftover character makes the count 0: "4" and "12" are read, "4x" is not. Text beyond the
  // first two bytes is ignored, so "12x" gives 12.
  return head.empty() || end != head.c_str() + head.size() ? 0 : int(v);
}

double depthOf(std::string_view depth) {
  const std::string d(depth);
  char* end = nullptr;
  const double v = std::strtod(d.c_str(), &end);
  // A leading number is enough here, so "600mm" counts as 600, whereas wholeNumber rejects it.
  return end != d.c_str() ? v : 0;
}

// The standard web bars of a member kind and depth: none below the standard's depth; none for a
// kind that is neither a girder or beam nor a foundation one. `typed`: whether a G or B gets them.
int standardWebBars(std::string_view kind, double depth, bool typed, const BeamStandardDefaults& s) {
  const std::string k = shell::trimSpaces(kind);
  // The typed flag affects G and B alone; FG and FB depend just on depth. A depth equal to the
  // standard's already earns the bars.
  if (k == "G" || k == "B") return !typed || depth < s.webDepthGeneral ? 0 : s.webCountGeneral;
  if (k == "FG" || k == "FB") return depth < s.webDepthFoundation ? 0 : s.webCountFoundation;
  return 0;
}

}  // namespace

int pictureWebBars(std::string_view webCount1, std::string_view webCount2, std::string_view kind, std::string_view depth,
                   std::string_view beamType, const BeamStandardDefaults& s) {
  const int n = webCount(webCount1) + webCount(webCount2);
  // A "0" in the first box is a deliberate choice of no bars and suppresses the standard; a "0" in
  // the second box does not.
  if (n != 0 || shell::trimSpaces(webCount1) == "0") return n;
  const std::string type = shell::trimSpaces(beamType);
  // An empty type passes as one that gets bars, and just the first character is compared, so "1
  // RC" passes and a text starting with 5 does not.
  return standardWebBars(kind, depthOf(depth), type.empty() || type.front() != '5', s);
}

int simpleFaceWebBars(std::string_view webCount1, std::string_view kind, std::string_view depth, std::string_view beamType,
                      const BeamStandardDefaults& s) {
  const int n = webCount(webCount1);
  if (n != 0 || shell::trimSpaces(webCount1) == "0") return n;
  // The face's depth box counts only as a whole number; its type box only as a typed number.
  const std::optional<long> d = wholeNumber(depth), type = wholeNumber(beamType);
  // An unreadable depth counts as 0. The type must read as a number in full, so for a G or B "1"
  // allows the standard bars while "1 RC" or an empty box gives none.
  return standardWebBars(kind, d ? double(*d) : 0, type && *type != 5, s);
}

std::vector<std::string> Kai_ListSet(const std::optional<std::vector<std::u32string>>& storeySheet,
                                     platform::db::Connection& project) {
  if (!storeySheet) return common::Kai_ListLoad("梁", std::nullopt, project);
  std::vector<std::string> list{"  "};
  const auto twoCells = [](const std::u32string& row, int first) {
    std::u32string out;
    for (int c = first; c < first + 2; ++c) {
      const std::size_t i = std::size_t(c - 1);
      // Cells past the end of a short row and zero cells read as blanks, so a row with no storey
      // names ends the list below instead of failing.
      out.push_back(i < row.size() && row[i] != 0 ? row[i] : U' ');
    }
    return out;
  };
  const auto blank = [](const std::u32string& t) { return t.find_first_not_of(U' ') == std::u32string::npos; };
  for (const std::u32string& row : *storeySheet) {
    const std::u32string vertical = twoCells(row, 3), horizontal = twoCells(row, 5);
    // Rows after this first blank one are not listed, even if they hold names.
    if (blank(vertical) && blank(horizontal)) break;
    list.push_back(shell::records::utf8Text(blank(horizontal) ? vertical : horizontal));
  }
  return list;
}

}  // namespace estimator::lists::beam
