/*
 * Assembles the layout text of tables that set four material groups side by side, and turns query
 * rows into the printed lines of such a table. Rows enter through addMaterialRow, which appends
 * them to the vectors of a MaterialColumns; MaterialLineWriter then fills one MaterialLine per
 * index below lines() and adds to sums the caller keeps. showMaterialLine puts a line into the
 * detail section and ruleMaterialLine follows it, in that order, because showing a line hides both
 * rules first. Fields are found by name, so the DT_ names in the layout strings and in the code
 * must agree.
 */
#include "estimator/output/reports/material_columns.h"

#include <algorithm>

#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

namespace {

const char* const kPage = R"(paper A4 landscape
width 15703
lines 37
margin bottom 877
margin left 1134
margin right 1
margin top 283
)";

const char* const kGroupRules = R"(line PH_LH_Top 0 1063 15661 1063 style=solid weight=1
line PH_LH_Bttm 0 1346 15661 1346 style=solid weight=1
line Line1 0 1063 0 1346 style=solid weight=1
line Line2 1772 1063 1772 1346 style=solid weight=1
line Line4 4606 1063 4606 1346 style=solid weight=1
line Line5 7441 1063 7441 1346 style=solid weight=1
line Line6 11835 1063 11835 1346 style=solid weight=1
line Line7 15661 1063 15661 1346 style=solid weight=1
)";

const char* const kGroupCaptions = R"(text Label4 1843 1110 2700 200 size=9 align=center text=コンクリート　（m3）
text Label5 4748 1110 2600 200 size=9 align=center text=型枠（㎡）
text Label6 7512 1110 1700 200 size=9 align=center text=鉄筋
text Label7 9567 1110 900 200 size=9 align=center text=長さ（ｍ）
text DT_fld鉄筋重量見出 10488 1110 1300 200 size=9 align=center
text Label8 11906 1110 3700 200 size=9 align=center text=継手（か所）
)";

// The x positions repeat those of the vertical rules in kGroupRules (0, 1772, 4606, 7441, 11835,
// 15661), so a column moved here has to move there too. The rules run the full 225 of the detail
// height and so join up from line to line.
const char* const kDetailRules = R"(line DT_LVLeft 0 0 0 225 style=solid weight=1
line DT_LV0 1772 0 1772 225 style=solid weight=1
line DT_LV2 4606 0 4606 225 style=solid weight=1
line DT_LV3 7441 0 7441 225 style=solid weight=1
line DT_LV4 11835 0 11835 225 style=solid weight=1
line DT_LV9 15661 0 15661 225 style=solid weight=1
)";

// Starts hidden; ruleMaterialLine turns it on and picks its style.
const char* const kMiddleRule = "line DT_LH_Mdl 1276 0 15661 0 style=dotted weight=0 hidden\n";

const char* const kBottomRule = "line DT_LH_Bttm 0 220 15661 220 style=solid weight=1 hidden\n";

// DT_fld階 stands outside the numbered fields: showMaterialLine fills DT_fldDat1 to DT_fldDat14, so
// the floor has to be set separately.
const char* const kFloorFormDetail = R"(text DT_fldDat1 30 10 800 200 size=9
text DT_fld階 850 10 420 200 size=9
text DT_fldDat2 1276 10 490 200 size=9
text DT_fldDat3 1843 10 1690 200 size=9
text DT_fldDat4 3543 10 1013 200 size=9 align=right
text DT_fldDat5 4677 10 1690 200 size=9
text DT_fldDat6 6378 10 1013 200 size=9 align=right
text DT_fldDat7 7512 10 1690 200 size=9
text DT_fldDat8 9213 10 560 200 size=9
text DT_fldDat9 9780 10 950 200 size=9 align=right
text DT_fldDat10 10772 10 1013 200 size=9 align=right
text DT_fldDat11 11906 10 420 200 size=9
text DT_fldDat12 12331 10 1690 200 size=9
text DT_fldDat13 14031 10 915 200 size=9
text DT_fldDat14 14953 10 680 200 size=9 align=right
)";

}  // namespace

// The order of the pieces matters: whatever is appended before "section Detail" belongs to the
// page header, whatever follows it to the detail line, until the footer section begins.
std::string materialTableLayout(std::string_view head, std::string_view captions, std::string_view leadColumns,
                                std::string_view detail, bool middleRule) {
  std::string text(head);
  text.append(kPage).append(pageHeaderSection(1410, 13700)).append(captions).append(kGroupRules).append(leadColumns).append(kGroupCaptions);
  text.append("section Detail 225\n").append(detail).append(kDetailRules);
  if (middleRule) text.append(kMiddleRule);
  return text.append(kBottomRule).append(pageFooterSection(480));
}

// The two leading captions split the space left of the mark columns: 0 to 780 for the caption
// passed in, 780 to 1200 for the floor.
std::string floorFormLayout(std::string_view head, std::string_view captions, std::string_view first) {
  const std::string lead = "text Label1 0 1110 780 200 size=9 align=center text=" + std::string(first) +
                           "\ntext Label9 780 1110 420 200 size=9 align=center text=階\n";
  return materialTableLayout(head, captions, lead, kFloorFormDetail, true);
}

std::string concreteGrade(const queries::MaterialNames& materials, const QueryRow& r) {
  return bracketed(materials.Zaisyu_Name("コンクリート", r["コンクリート強度"]));
}

std::string formworkGrade(const queries::MaterialNames& materials, const QueryRow& r) {
  return bracketed(materials.Zaisyu_Name("型枠", r["型枠種別"]));
}

std::string barGrade(const queries::MaterialNames& materials, const QueryRow& r) {
  return bracketed(materials.Zaisyu_Name("鉄筋", r["材種コード"]));
}

// Fills just the first three size fields; the nine joint fields stay empty, since a bar row is
// named by its own type and diameter.
std::string barSize(const QueryRow& r, bool international) {
  const queries::SizeFields size{r["部材コード"], r["鉄筋タイプ"], r["鉄筋径"], {}, {}, {}, {}, {}, {}, {}, {}, {}};
  return queries::Tugite_Name(size, international);
}

// A kind other than 4 and 7 is taken as welded, so callers must sort out foreign kinds first, as
// addMaterialRow does with its switch. The size fields of the three joint kinds are handed over
// together, in the order SizeFields declares them.
JointName jointName(int kind, const queries::MaterialNames& materials, const QueryRow& r, bool international) {
  const queries::SizeFields size{r["部材コード"],       r["鉄筋タイプ"],       r["鉄筋径"],     r["ガス圧径小"],
                                 r["ガス圧径大"],       {},                   r["機械式鉄筋タイプ"], r["機械式径小"],
                                 r["機械式径大"],       r["溶接継手鉄筋タイプ"], r["溶接継手径小"], r["溶接継手径大"]};
  JointName j;
  j.kind = kind == 4 ? "圧接" : kind == 7 ? "機械" : "溶接";
  // A gas-pressure joint keeps an empty grade.
  if (kind != 4) j.grade = bracketed(materials.Zaisyu_Name("鉄筋", r[kind == 7 ? "機械式材種コード" : "溶接継手材種コード"]));
  j.size = queries::Tugite_Name(size, international);
  return j;
}

const char* jointCountColumn(int kind) { return kind == 4 ? "ガス圧数量" : kind == 7 ? "機械式数量" : "溶接継手数量"; }

const char* weightHeading(int rebarUnit) { return rebarUnit == 0 ? "重量 (ｔ)" : rebarUnit == 1 ? "重量 (kg)" : ""; }

// Callers must test for nullptr before using the result as a column name. The joint kinds are
// listed one by one because jointCountColumn would answer with the welded column for an unknown
// kind.
const char* quantityColumn(int kind) {
  switch (kind) {
    case 1: return "コンクリート数量";
    case 2: return "型枠数量";
    case 3: return "鉄筋数量";
    case 4:
    case 7:
    case 9: return jointCountColumn(kind);
    default: return nullptr;
  }
}

// Rows are appended as they come and not merged: two rows of the same grade give two lines, in
// query order. For a joint the entry's text holds the joint kind, while for the other groups it
// holds the bracketed grade and the grade member stays empty.
void addMaterialRow(MaterialColumns& c, int kind, const QueryRow& r, const queries::MaterialNames& materials,
                    bool international, double quantity, double weight) {
  switch (kind) {
    case 1: c.concrete.push_back({concreteGrade(materials, r), "", "", quantity, 0}); break;
    case 2: c.formwork.push_back({formworkGrade(materials, r), "", "", quantity, 0}); break;
    case 3: c.bars.push_back({barGrade(materials, r), "", barSize(r, international), quantity, weight}); break;
    case 4:
    case 7:
    case 9: {
      JointName j = jointName(kind, materials, r, international);
      c.joints.push_back({std::move(j.kind), std::move(j.grade), std::move(j.size), quantity, 0});
      break;
    }
    default:
      break;
  }
}

// With 2 concrete and 5 bar entries and nothing else this is 5; with four empty groups it is 0.
std::size_t MaterialColumns::lines() const { return std::max({concrete.size(), formwork.size(), bars.size(), joints.size()}); }

// Entry and sum patterns differ in the third section, the one for zero: empty for an entry, a
// space for a sum. The members point at string literals, so nothing has to be kept alive for them.
MaterialLineWriter::MaterialLineWriter(bool weights, bool threeDecimals)
    : weights_(weights),
      weightEntry_(threeDecimals ? "0.000;-0.000;" : "0.00;-0.00;"),
      weightSum_(threeDecimals ? "0.000;-0.000; " : "0.00;-0.00; ") {}

// A group shorter than i leaves its fields as they are, so the caller passes a fresh line. The
// sums take the unrounded quantities: three entries of 0.004 print 0.00 apiece but add up to
// 0.012, printed as 0.01. sums is added to, not reset; the caller zeroes it where a new sum
// begins.
void MaterialLineWriter::entry(MaterialLine& l, const MaterialColumns& c, std::size_t i, MaterialSums& sums) const {
  if (i < c.concrete.size()) {
    l.dat[3] = c.concrete[i].text;
    l.dat[4] = fmt(c.concrete[i].quantity, "0.00;-0.00;");
    sums[0] += c.concrete[i].quantity;
  }
  if (i < c.formwork.size()) {
    l.dat[5] = c.formwork[i].text;
    l.dat[6] = fmt(c.formwork[i].quantity, "0.00;-0.00;");
    sums[1] += c.formwork[i].quantity;
  }
  if (i < c.bars.size()) {
    const MaterialEntry& b = c.bars[i];
    l.dat[7] = b.text;
    l.dat[8] = b.size;
    l.dat[9] = fmt(b.quantity, "0.00;-0.00;");
    // Without weights neither the field nor sums[2] is touched. The bar length above is printed
    // but has no place in the sums.
    if (weights_) {
      l.dat[10] = fmt(b.weight, weightEntry_);
      sums[2] += b.weight;
    }
  }
  if (i < c.joints.size()) {
    const MaterialEntry& j = c.joints[i];
    l.dat[11] = j.text;
    l.dat[12] = j.grade;
    l.dat[13] = j.size;
    l.dat[14] = fmt(j.quantity, "0.0;-0.0;");
    sums[3] += j.quantity;
  }
}

// Setting the kind here is what later makes ruleMaterialLine draw rules around the line.
void MaterialLineWriter::sum(MaterialLine& l, MaterialLine::Kind kind, const char* label, const MaterialSums& s) const {
  l.kind = kind;
  l.dat[2] = label;
  l.dat[4] = fmt(s[0], "0.00;-0.00; ");
  l.dat[6] = fmt(s[1], "0.00;-0.00; ");
  if (weights_) l.dat[10] = fmt(s[2], weightSum_);
  l.dat[14] = fmt(s[3], "0.0;-0.0; ");
}

void showMaterialLine(core::ReportRun& run, const MaterialLine& line) {
  // The same rule objects serve line after line, so both are switched off here, or the rules of a
  // subtotal would stay on for the entries after it.
  run.line("DT_LH_Mdl").visible = run.line("DT_LH_Bttm").visible = false;
  for (int k = 1; k <= 14; ++k) run.text("DT_fldDat" + std::to_string(k)).text = line.dat[static_cast<std::size_t>(k)];
}

void ruleMaterialLine(core::ReportRun& run, const MaterialLine& line, bool full, int lineNo) {
  auto& mid = run.line("DT_LH_Mdl");
  auto& bottom = run.line("DT_LH_Bttm");
  if (full) {
    bottom.visible = true;
    bottom.style = core::LineStyle::Solid;
  }
  if (line.kind == MaterialLine::Kind::Subtotal || line.kind == MaterialLine::Kind::Total) {
    const bool dotted = line.kind == MaterialLine::Kind::Subtotal;
    mid.visible = lineNo != 1;
    mid.style = dotted ? core::LineStyle::Dotted : core::LineStyle::Solid;
    bottom.visible = true;
    bottom.style = dotted && !full ? core::LineStyle::Dotted : core::LineStyle::Solid;
  }
}

}  // namespace estimator::output::reports
