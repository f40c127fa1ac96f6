/*
 * Builds two landscape comparison tables, one with a line per building element and one with a line
 * per floor, from quantities of concrete, formwork, rebar and joints. prepare opens the first
 * block through cursor_, and loadBlock turns its query rows into lines, ratios, totals and shares,
 * with the shares last because they need finished totals. During printing, reportStart resets the
 * position, pageHeader writes the caption and units, and a detail call prints one line or the
 * total and decides whether the page ends. blocks_ holds just the current block, which
 * openNextBlock replaces after its total.
 */
#include "estimator/output/reports/comparison.h"

#include <algorithm>
#include <cmath>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/shell/rounding.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// The names in this text are looked up by the drawing code, so a renamed field must be renamed
// there too. DT_fldDat1 to DT_fldDat16 must stay consecutive because fillLine builds the names
// from a counter, and detail stretches the vertical rules it finds by the DT_LV prefix. The string
// is put together once, on the first call.
const std::string& partComparisonText() {
  static const std::string text = R"(# 部位別比較表: elements down, C K T N with their shares and ratios across
layout 部位別比較表
paper A4 landscape
width 15421
lines 37
margin bottom 907
margin left 1134
margin right 283
margin top 411
)" +
    pageHeaderSection(2110) +
    R"(text PH_fld区分_分類 0 530 8000 225 size=9
text PH_fldS 570 765 2850 225 size=9
text PH_fldV 3465 765 2850 225 size=9
text Label2 6400 765 1700 225 size=9 text=ｺﾝｸﾘｰﾄ（m3）=C
text Label3 8200 765 1700 225 size=9 text=型枠（㎡）=K
text Label4 10000 765 1700 225 size=9 text=鉄筋（ｔ）=T
text Label5 11800 765 1700 225 size=9 text=圧接（か所）=N
line PH_LH_Top 0 1189 13938 1189 style=solid weight=1
line PH_LH_Bttm 0 2094 13938 2094 style=solid weight=1
line Line1 0 1189 0 2094 style=solid weight=1
line Line2 1049 1189 1049 2094 style=solid weight=1
line PH_LV1 2793 1189 2793 2094 style=solid weight=1
text Label12 1064 1350 1714 225 size=9 align=center text=ｺﾝｸﾘｰﾄ
line PH_LV2 4537 1189 4537 2094 style=solid weight=1
text Label13 2808 1350 1714 225 size=9 align=center text=型　枠
line PH_LV3 6381 1189 6381 2094 style=solid weight=1
text Label14 4552 1350 1814 225 size=9 align=center text=鉄　筋
line PH_LV4 8629 1189 8629 2094 style=solid weight=1
text Label15 6396 1350 2218 225 size=9 align=center text=延床面積比
line PH_LV5 10877 1189 10877 2094 style=solid weight=1
text Label16 8644 1350 2218 225 size=9 align=center text=延容積比
line PH_LV6 12294 1189 12294 2094 style=solid weight=1
text Label17 10892 1350 1387 225 size=9 align=center text=ｺﾝｸﾘｰﾄ当り
line PH_LV7 13938 1189 13938 2094 style=solid weight=1
text Label18 12309 1350 1614 225 size=8 align=center text=圧接＋機械式＋溶接
text Label1 30 1714 989 225 size=9 align=center text=部位名称
text Label19 1059 1594 980 225 size=8 align=center text=-C-
text Label6 1059 1834 980 225 size=8 align=center text=（m3）
text Label7 2059 1834 724 225 size=8 align=center text=（％）
text Label20 2803 1594 980 225 size=8 align=center text=-K-
text Label8 2803 1834 980 225 size=8 align=center text=（㎡）
text Label9 3803 1834 724 225 size=8 align=center text=（％）
text Label21 4547 1594 1080 225 size=8 align=center text=-T-
text Label10 4547 1834 1080 225 size=8 align=center text=（ｔ）
text Label11 5647 1834 724 225 size=8 align=center text=（％）
text Label22 6391 1594 729 225 size=8 align=center text=C/S
text Label28 6391 1834 729 225 size=8 align=center text=（m3）
text Label23 7140 1594 729 225 size=8 align=center text=K/S
text Label29 7140 1834 729 225 size=8 align=center text=（㎡）
text Label24 7889 1594 730 225 size=8 align=center text=T/S
text Label30 7889 1834 730 225 size=8 align=center text=（kg）
text Label25 8639 1594 729 225 size=8 align=center text=C/V
text Label31 8639 1834 729 225 size=8 align=center text=（m3）
text Label26 9388 1594 729 225 size=8 align=center text=K/V
text Label32 9388 1834 729 225 size=8 align=center text=（㎡）
text Label27 10137 1594 730 225 size=8 align=center text=T/V
text Label33 10137 1834 730 225 size=8 align=center text=（kg）
text Label34 10887 1594 688 225 size=8 align=center text=K/C
text Label36 10887 1834 688 225 size=8 align=center text=（㎡）
text Label35 11595 1594 689 225 size=8 align=center text=T/C
text Label37 11595 1834 689 225 size=8 align=center text=（kg）
text Label38 12304 1594 802 225 size=8 align=center text=-N-
text Label40 12304 1834 802 225 size=8 align=center text=（か所）
text Label39 13126 1594 802 225 size=8 align=center text=N/T
text Label41 13126 1834 802 225 size=8 align=center text=（か所）
section Detail 700
text DT_fld見出し 30 207 1000 240 size=9
text DT_fldDat1 1069 207 950 240 size=8 align=right
text DT_fldDat2 2069 207 694 240 size=8 align=right
text DT_fldDat3 2813 207 950 240 size=8 align=right
text DT_fldDat4 3813 207 694 240 size=8 align=right
text DT_fldDat5 4557 207 1050 240 size=8 align=right
text DT_fldDat6 5657 207 694 240 size=8 align=right
text DT_fldDat7 6401 207 699 240 size=8 align=right
text DT_fldDat8 7150 207 699 240 size=8 align=right
text DT_fldDat9 7899 207 700 240 size=8 align=right
text DT_fldDat10 8649 207 699 240 size=8 align=right
text DT_fldDat11 9398 207 699 240 size=8 align=right
text DT_fldDat12 10147 207 700 240 size=8 align=right
text DT_fldDat13 10897 207 658 240 size=8 align=right
text DT_fldDat14 11605 207 659 240 size=8 align=right
text DT_fldDat15 12314 207 772 240 size=8 align=right
text DT_fldDat16 13136 207 772 240 size=8 align=right
line DT_LVLeft 0 0 0 700 style=solid weight=1
line DT_LV0 1049 0 1049 700 style=solid weight=1
line DT_LV3 6381 0 6381 700 style=solid weight=1
line DT_LV4 8629 0 8629 700 style=solid weight=1
line DT_LV5 10877 0 10877 700 style=solid weight=1
line DT_LV6 12294 0 12294 700 style=solid weight=1
line DT_LV7 13938 0 13938 700 style=solid weight=1
line DT_LH_Top 0 0 13938 0 style=solid weight=1 hidden
line DT_LH_Bttm 0 679 13938 679 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text;
}

// Unlike the element form, this one has a separate field, DT_fld合計, for the heading of the total,
// and two more columns, DT_fldDat17 and DT_fldDat18, for the floor's own area and volume. detail
// ends pages by kFloorLinesPerPage, which holds the same 34 as the lines entry here.
const std::string& floorComparisonText() {
  static const std::string text = R"(# 階別比較表: floors down, C K T N with their shares and ratios across
layout 階別比較表
paper A4 landscape
width 15421
lines 34
margin bottom 907
margin left 1134
margin right 283
margin top 283
)" +
    pageHeaderSection(1910) +
    R"(text PH_fld区分_分類 0 500 8000 225 size=9
text Field1 1530 690 1900 225 size=9 text=階床面積（㎡）=S
text Field2 3459 690 1900 225 size=9 text=階容積（m3）=V
text Label2 6400 690 1700 225 size=9 text=ｺﾝｸﾘｰﾄ（m3）=C
text Label3 8200 690 1700 225 size=9 text=型枠（㎡）=K
text Label4 10000 690 1700 225 size=9 text=鉄筋（ｔ）=T
text Label5 11800 690 1700 225 size=9 text=圧接（か所）=N
line PH_LH_Top 0 994 15000 994 style=solid weight=1
line PH_LH_Bttm 0 1899 15000 1899 style=solid weight=1
line Line1 0 994 0 1899 style=solid weight=1
line Line2 1049 994 1049 1899 style=solid weight=1
line PH_LV1 2700 994 2700 1899 style=solid weight=1
text Label12 1064 1155 1621 225 size=9 align=center text=ｺﾝｸﾘｰﾄ
line PH_LV2 4351 994 4351 1899 style=solid weight=1
text Label13 2715 1155 1621 225 size=9 align=center text=型　枠
line PH_LV3 6102 994 6102 1899 style=solid weight=1
text Label14 4366 1155 1721 225 size=9 align=center text=鉄　筋
line PH_LV4 8307 994 8307 1899 style=solid weight=1
text Label15 6117 1155 2175 225 size=9 align=center text=延床面積比
line PH_LV5 10512 994 10512 1899 style=solid weight=1
text Label16 8322 1155 2175 225 size=9 align=center text=延容積比
line PH_LV6 11912 994 11912 1899 style=solid weight=1
text Label17 10527 1155 1370 225 size=9 align=center text=ｺﾝｸﾘｰﾄ当り
line PH_LV7 13405 994 13405 1899 style=solid weight=1
text Label18 11927 1155 1463 225 size=8 align=center text=圧接＋機械式＋溶接
text Label1 30 1519 989 225 size=9 align=center text=階
text Label19 1059 1399 931 225 size=8 align=center text=-C-
text Label6 1059 1639 931 225 size=8 align=center text=（m3）
text Label7 2010 1639 680 225 size=8 align=center text=（％）
text Label20 2710 1399 931 225 size=8 align=center text=-K-
text Label8 2710 1639 931 225 size=8 align=center text=（㎡）
text Label9 3661 1639 680 225 size=8 align=center text=（％）
text Label21 4361 1399 1031 225 size=8 align=center text=-T-
text Label10 4361 1639 1031 225 size=8 align=center text=（ｔ）
text Label11 5412 1639 680 225 size=8 align=center text=（％）
text Label22 6112 1399 715 225 size=8 align=center text=C/S
text Label28 6112 1639 715 225 size=8 align=center text=（m3）
text Label23 6847 1399 715 225 size=8 align=center text=K/S
text Label29 6847 1639 715 225 size=8 align=center text=（㎡）
text Label24 7582 1399 715 225 size=8 align=center text=T/S
text Label30 7582 1639 715 225 size=8 align=center text=（kg）
text Label25 8317 1399 715 225 size=8 align=center text=C/V
text Label31 8317 1639 715 225 size=8 align=center text=（m3）
text Label26 9052 1399 715 225 size=8 align=center text=K/V
text Label32 9052 1639 715 225 size=8 align=center text=（㎡）
text Label27 9787 1399 715 225 size=8 align=center text=T/V
text Label33 9787 1639 715 225 size=8 align=center text=（kg）
text Label34 10522 1399 680 225 size=8 align=center text=K/C
text Label36 10522 1639 680 225 size=8 align=center text=（㎡）
text Label35 11222 1399 680 225 size=8 align=center text=T/C
text Label37 11222 1639 680 225 size=8 align=center text=（kg）
text Label38 11922 1399 730 225 size=8 align=center text=-N-
text Label40 11922 1639 730 225 size=8 align=center text=（か所）
text Label39 12672 1399 723 225 size=8 align=center text=N/T
text Label41 12672 1639 723 225 size=8 align=center text=（か所）
line Line5 14169 994 14169 1899 style=solid weight=1
line Line3 15000 994 15000 1899 style=solid weight=1
text Label42 13415 1155 744 225 size=9 align=center text=床面積
text Label44 13415 1399 744 225 size=8 align=center text=-S-
text Label45 13415 1639 744 225 size=8 align=center text=（㎡）
text Label43 14179 1155 811 225 size=9 align=center text=階容積
text Label46 14179 1399 811 225 size=8 align=center text=-V-
text Label47 14179 1639 811 225 size=8 align=center text=（m3）
section Detail 454
text DT_fld見出し 360 30 660 200 size=9
text DT_fld合計 30 144 1000 200 size=9
text DT_fldDat1 1069 30 901 200 size=8 align=right
text DT_fldDat2 2020 30 650 200 size=8 align=right
text DT_fldDat3 2720 30 901 200 size=8 align=right
text DT_fldDat4 3671 30 650 200 size=8 align=right
text DT_fldDat5 4371 30 1001 200 size=8 align=right
text DT_fldDat6 5422 30 650 200 size=8 align=right
text DT_fldDat7 6122 30 685 200 size=8 align=right
text DT_fldDat8 6857 30 685 200 size=8 align=right
text DT_fldDat9 7592 30 685 200 size=8 align=right
text DT_fldDat10 8327 30 685 200 size=8 align=right
text DT_fldDat11 9062 30 685 200 size=8 align=right
text DT_fldDat12 9797 30 685 200 size=8 align=right
text DT_fldDat13 10532 30 650 200 size=8 align=right
text DT_fldDat14 11232 30 650 200 size=8 align=right
text DT_fldDat15 11932 30 700 200 size=8 align=right
text DT_fldDat16 12682 30 693 200 size=8 align=right
text DT_fldDat17 13435 30 704 200 size=8 align=right
text DT_fldDat18 14189 30 781 200 size=8 align=right
line DT_LVLeft 0 0 0 454 style=solid weight=1
line DT_LV0 1049 0 1049 454 style=solid weight=1
line DT_LV3 6102 0 6102 454 style=solid weight=1
line DT_LV4 8307 0 8307 454 style=solid weight=1
line DT_LV5 10512 0 10512 454 style=solid weight=1
line DT_LV6 11912 0 11912 454 style=solid weight=1
line DT_LV7 13405 0 13405 454 style=solid weight=1
line DT_LV8 14169 0 14169 454 style=solid weight=1
line DT_LV9 15000 0 15000 454 style=solid weight=1
line DT_LH_Mdl 0 0 15000 0 style=solid weight=1 hidden
line DT_LH_Bttm 0 452 15000 452 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text;
}

// Entry k formats line value k, which prints in DT_fldDat(k+1). The sections are for positive,
// negative and zero values, and the last is a single blank, so a quantity that is missing or a
// ratio that could not be formed leaves its cell empty instead of showing 0.00.
constexpr const char* kLineFormats[16] = {"0.00;-0.00; ",   "0.0;-0.0; ",     "0.00;-0.00; ",   "0.0;-0.0; ",
                                          "0.00;-0.00; ",   "0.0;-0.0; ",     "0.000;-0.000; ", "0.000;-0.000; ",
                                          "0.0;-0.0; ",     "0.000;-0.000; ", "0.000;-0.000; ", "0.00;-0.00; ",
                                          "0.00;-0.00; ",   "0.0;-0.0; ",     "0.0;-0.0; ",     "0.0;-0.0; "};
// The totals have no zero section: a zero total prints "0.00" and so on.
constexpr const char* kTotalFormats[13] = {"0.00",  "0.00",  "0.00", "0.000", "0.000", "0.0", "0.000",
                                           "0.000", "0.00",  "0.00", "0.0",   "0.0",   "0.0"};
// The total field of each of the 13 totals (C, K, T, then the ten ratios and N).
constexpr int kTotalFields[13] = {1, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Second argument is the number of decimals. The line ratios, the shares and the floor volumes are
// rounded here, before they are stored, so a reader of block() gets the same rounded values as the
// printed page.
double round(double v, int digits) { return shell::Marume(v, digits, shell::kRoundHalfUp); }

// Values 6 to 13 and 15 of a line from its C, K, T and N, per the area S and volume V;
// rebarScale turns the rebar ratios into kilograms.
void lineRatios(std::array<double, 18>& v, double s, double vol, double rebarScale) {
  const double c = v[0], k = v[2], t = v[4], n = v[14];
  // A divisor within 1e-9 of zero counts as zero and its ratios become 0, which the line formats
  // print as a blank. This covers a floor without area, a block without volume and a line without
  // concrete.
  const bool noS = std::fabs(s) < 1e-9, noV = std::fabs(vol) < 1e-9, noC = std::fabs(c) < 1e-9;
  v[6] = noS ? 0 : round(c / s, 3);
  v[7] = noS ? 0 : round(k / s, 3);
  // With T in tonnes the scale is 1000: 4 t over 200 m2 gives 4 / 200 * 1000 = 20.0 kg per m2. The
  // scale is applied before rounding, otherwise 0.02 would be cut to one decimal and the figure
  // lost.
  v[8] = noS ? 0 : round(t / s * rebarScale, 1);
  v[9] = noV ? 0 : round(c / vol, 3);
  v[10] = noV ? 0 : round(k / vol, 3);
  v[11] = noV ? 0 : round(t / vol * rebarScale, 2);
  v[12] = noC ? 0 : round(k / c, 2);
  v[13] = noC ? 0 : round(t / c * rebarScale, 1);
  // Joints per rebar is not scaled, so it is per tonne, kilogram or metre, whichever unit T is in.
  v[15] = std::fabs(t) < 1e-9 ? 0 : round(n / t, 1);
}

// The value of a comparison column: 1 concrete, 2 formwork, 3 rebar, 4 joints.
int valueOfKind(int kind) {
  // The result is an index into Line::v, where quantities and their shares alternate, hence 0, 2
  // and 4, with N apart at 14. An unknown kind gives -1, which callers must test before indexing;
  // loadBlock skips such rows.
  switch (kind) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 4;
    case 4: return 14;
    default: return -1;
  }
}

}  // namespace

// The pointer stays valid until the program ends, because it points into the function's static
// string, which is never changed.
const char* partComparisonLayout() { return partComparisonText().c_str(); }
const char* floorComparisonLayout() { return floorComparisonText().c_str(); }

ComparisonReport::ComparisonReport(By by)
    : BuilderBase(core::parseLayout(by == By::Element ? partComparisonText() : floorComparisonText(),
                                    by == By::Element ? "部位別比較表" : "階別比較表")),
      by_(by),
      name_(by == By::Element ? "部位別比較表" : "階別比較表"),
      table_(by == By::Element ? "部位別集計" : "階別集計") {
  // What is left of the paper height after margins, page header and page footer is the room for
  // detail lines. nextFits compares used_ with it, so a taller header in the layout text lowers
  // the number of element lines on a page without any change here.
  const core::Margins& m = layout_.margins;
  pageRoom_ = core::kA4LandscapeHeight - m.top - m.bottom - layout_.section(core::SectionKind::PageHeader).height -
              layout_.section(core::SectionKind::PageFooter).height;
}

bool ComparisonReport::prepare(print::PrintJob& job) {
  job_ = &job;
  auto& db = job.project;
  // The unit and the decimals must be read before openFirstBlock, since loadBlock uses rebarUnit_
  // for the scale of the ratios it stores.
  rebarUnit_ = rebarTotalUnit(db);
  threeDecimals_ = rebarDecimals(db) == 1;
  // Cleared first so that a project without an outline row gives 0 for both, and not the figures
  // of an earlier prepare. With 0 the ratios per area and volume of an undivided element table
  // come out as 0.
  outlineArea_ = outlineVolume_ = 0;
  {
    const auto rows = db.query("SELECT 延床面積, 延容積 FROM 物件概要１ ORDER BY キー LIMIT 1");
    if (!rows.empty()) {
      outlineArea_ = NullToVal(rows[0][0]);
      outlineVolume_ = NullToVal(rows[0][1]);
    }
  }
  // fresh_ tells reportStart that the first block is already loaded. A false result means that no
  // block has rows, so there is nothing to print.
  fresh_ = openFirstBlock();
  return fresh_;
}

bool ComparisonReport::openFirstBlock() {
  blocks_.clear();
  // The cursor is rebuilt from the project's divisions, so this call always starts over, whatever
  // was read before. It calls loadBlock with a filter and the cursor's current division, and
  // loadBlock answers false for a filter without rows.
  cursor_.reset(loadDivisions(job_->project, job_->state.settings));
  return cursor_.open([this](const queries::ReportFilter& f) { return loadBlock(f, cursor_.division()); });
}

bool ComparisonReport::openNextBlock() {
  // The old block goes before the next is read, so after a false result blocks_ is empty, and
  // pageHeader and detail then return without drawing. References to the old block end here as
  // well.
  blocks_.clear();
  return cursor_.next([this](const queries::ReportFilter& f) { return loadBlock(f, cursor_.division()); });
}

bool ComparisonReport::loadBlock(const queries::ReportFilter& f, const Division& d) {
  auto& db = job_->project;
  const auto settings = querySettings(job_->state.settings);
  const auto rows = queries::open(db, by_ == By::Element ? queries::SQL_PartComparison("部位別比較", settings, f)
                                                         : queries::SQL_FloorComparison("階別比較-1", settings, f));
  // Leaves before anything is added to blocks_, so a filter without rows never shows up as an
  // empty table.
  if (rows.empty()) return false;
  Block b;
  b.division = d;
  b.pc = f.pc;
  b.caption = divisionCaption(*job_, table_, d, f.pc, job_->state.divisionCount);
  const bool byDivision = job_->state.divisionCount > 1;
  // With more than one division the ratios relate to the division's own area and volume; otherwise
  // the whole building's figures from prepare are used. The floor form needs these for its total
  // line only, as its lines have their own.
  b.area = byDivision ? d.area : outlineArea_;
  b.volume = byDivision ? d.volume : outlineVolume_;
  if (by_ == By::Element) {
    // A line for every element of the table, so no element's quantities are left out.
    const ElementRows elements(job_->names);
    for (int e = 0; e < elements.count(); ++e)
      b.lines.push_back(Line{elements.codes[static_cast<std::size_t>(e)], elements.names[static_cast<std::size_t>(e)], {}});
    for (const auto r : rows) {
      // A row whose element is not in the table, or whose material kind is unknown, is passed
      // over. Values are assigned, not added, so the query has to deliver one row per element and
      // kind; with two, the later one would win.
      const int at = elements.indexOf(static_cast<int>(NullToVal(r["部位コード"])));
      const int value = valueOfKind(static_cast<int>(NullToVal(r["部材コード"])));
      if (at >= 0 && value >= 0) b.lines[static_cast<std::size_t>(at)].v[static_cast<std::size_t>(value)] = queries::money(r["値"]).toDouble();
    }
  } else {
    for (const auto r : rows) {
      const int code = static_cast<int>(NullToVal(r["階コード"]));
      // Rows of a floor are gathered by code, so they need not be adjacent. The first row of a
      // floor makes the line and supplies its caption, area and height, and the floors print in
      // the order in which they first appear.
      auto it = std::find_if(b.lines.begin(), b.lines.end(), [&](const Line& l) { return l.code == code; });
      if (it == b.lines.end()) {
        Line l{code, NullToStr(r["階垂直"]), {}};
        l.v[16] = NullToVal(r["面積"]);
        // The division by 1000 brings the height to metres: an area of 250 with a height of 3500
        // gives 250 * 3500 / 1000 = 875.0. This rounded volume is also the divisor of the floor's
        // ratios per volume.
        l.v[17] = round(l.v[16] * NullToVal(r["階高"]) / 1000.0, 1);
        b.lines.push_back(std::move(l));
        // push_back may move the vector's storage, which makes the old iterator invalid, so it is
        // taken again from the new end.
        it = b.lines.end() - 1;
      }
      const int value = valueOfKind(static_cast<int>(NullToVal(r["部材コード"])));
      if (value >= 0) it->v[static_cast<std::size_t>(value)] = queries::money(r["計"]).toDouble();
    }
  }
  // The element form has no rebar ratios in metres; the floor form keeps them unscaled (hidden).
  const double rebarScale = rebarUnit_ == 0 ? 1000.0 : (rebarUnit_ == 1 || by_ == By::Floor) ? 1.0 : 0.0;
  // First pass: ratios need just the line itself, while the totals build up. Slots 0, 1, 2 and 11
  // of totals take C, K, T and N; these positions differ from those in Line::v, where the same
  // quantities are at 0, 2, 4 and 14.
  for (auto& l : b.lines) {
    const double s = by_ == By::Floor ? l.v[16] : b.area;
    const double vol = by_ == By::Floor ? l.v[17] : b.volume;
    lineRatios(l.v, s, vol, rebarScale);
    b.totals[0] += l.v[0];
    b.totals[1] += l.v[2];
    b.totals[2] += l.v[4];
    b.totals[11] += l.v[14];
  }
  // Second pass, because a share needs the total over all lines. Each share is rounded by itself,
  // so a column need not add up to 100.0: three equal lines show 33.3 each, 99.9 together. A total
  // of zero gives shares of 0.
  for (auto& l : b.lines) {
    l.v[1] = std::fabs(b.totals[0]) < 1e-9 ? 0 : round(l.v[0] * 100 / b.totals[0], 1);
    l.v[3] = std::fabs(b.totals[1]) < 1e-9 ? 0 : round(l.v[2] * 100 / b.totals[1], 1);
    l.v[5] = std::fabs(b.totals[2]) < 1e-9 ? 0 : round(l.v[4] * 100 / b.totals[2], 1);
  }
  // Must follow the summing loop, as it works on the four sums just made. It gets the block's area
  // and volume, so on the floor form the total's ratios are not based on the sum of the floors'
  // areas.
  queries::Ratio_Calc(b.totals, b.area, b.volume, rebarUnit_);
  blocks_.push_back(std::move(b));
  return true;
}

void ComparisonReport::reportStart(core::ReportRun&) {
  // a second run (a preview, then the print) reads the blocks again from the first
  if (!fresh_) openFirstBlock();
  fresh_ = false;
  counters_.start();
  // row_ and used_ go back to the start together with the block, so a run that follows an
  // unfinished one does not begin in the middle of a table.
  block_ = row_ = 0;
  used_ = 0;
}

void ComparisonReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  // Each page starts with its full room. Without this, nextFits would go on adding to the height
  // of the page before and end every later element page too early.
  used_ = 0;
  if (counters_.dataEnd || block_ >= blocks_.size()) return;
  const Block& b = blocks_[block_];
  print::Set_Header(run, state, name_, counters_.shown(state));
  // These two fields are in the element layout only. The floor form has fixed legends in their
  // place, since there S and V differ from line to line and are printed as columns.
  if (by_ == By::Element) {
    run.text("PH_fldS").text = "延床面積（" + fmt(b.area, "0.00") + "㎡）=S";
    run.text("PH_fldV").text = "延容積（" + fmt(b.volume, "0.00") + "m3）=V";
  }
  static const char* const kUnit[] = {"（ｔ）", "（㎏）", "（ｍ）"};
  static const char* const kLegend[] = {"鉄筋（ｔ）=T", "鉄筋（㎏）=T", "鉄筋（ｍ）=T"};
  // A unit outside 0 to 2 is shown as tonnes, which also keeps the index inside both arrays. The
  // column heading and the legend are set on every page, as the layout text itself carries the
  // tonne wording.
  const int unit = rebarUnit_ >= 0 && rebarUnit_ <= 2 ? rebarUnit_ : 0;
  run.text("Label10").text = kUnit[unit];
  run.text("Label4").text = kLegend[unit];
  // Rebar in metres has no weight ratios.
  for (const char* f : {"DT_fldDat9", "DT_fldDat12", "DT_fldDat14", "DT_fldDat16"}) run.text(f).visible = unit != 2;
  run.text("PH_fld区分_分類").text = b.caption;
}

const char* ComparisonReport::lineFormat(int k, bool threeDecimals) {
  // Value 4 is the rebar quantity T, the one column whose decimals depend on the setting. k must
  // be 0 to 15, since it indexes the table unchecked; a floor's values 16 and 17 are formatted in
  // fillLine.
  return k == 4 && threeDecimals ? "0.000;-0.000; " : kLineFormats[k];
}

// In the totals T is at 2, not 4, because the totals have no shares between the quantities. k must
// be 0 to 12.
const char* ComparisonReport::totalFormat(int k, bool threeDecimals) { return k == 2 && threeDecimals ? "0.000" : kTotalFormats[k]; }

void ComparisonReport::fillLine(core::ReportRun& run, const Line& line) {
  run.text("DT_fld見出し").text = line.caption;
  // Fields count from 1 and values from 0, so v[4], the rebar quantity, goes to DT_fldDat5.
  for (int k = 0; k < 16; ++k)
    run.text("DT_fldDat" + std::to_string(k + 1)).text = fmt(line.v[static_cast<std::size_t>(k)], lineFormat(k, threeDecimals_));
  if (by_ == By::Floor) {
    run.text("DT_fldDat17").text = fmt(line.v[16], "0;-0; ");
    run.text("DT_fldDat18").text = fmt(line.v[17], "0.0;-0.0; ");
  }
}

void ComparisonReport::fillTotal(core::ReportRun& run, const Block& b) {
  // The heading field differs because the floor layout places its total caption further left and
  // gives it more width than the floor names have.
  run.text(by_ == By::Element ? "DT_fld見出し" : "DT_fld合計").text = "合　　計";
  // kTotalFields leaves out 2, 4 and 6, the share columns, so they stay empty on the total line.
  // For example, totals[3], which is C/S, goes to DT_fldDat7.
  for (int k = 0; k < 13; ++k)
    run.text("DT_fldDat" + std::to_string(kTotalFields[k])).text = fmt(b.totals[static_cast<std::size_t>(k)], totalFormat(k, threeDecimals_));
}

void ComparisonReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  // The section keeps its texts from one line to the next. Clearing them keeps the last line's
  // shares, or the floor name, from showing again on the total line, which does not write those
  // fields.
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  // The same section is used again for the next line, so a page break asked for by an earlier one
  // has to be taken back first.
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || block_ >= blocks_.size()) return;
  const Block& b = blocks_[block_];
  // One step past the last line stands for the total, so a block always prints lines.size() + 1
  // rows.
  const bool total = row_ >= b.lines.size();
  const bool ruled = job_->state.ruledLines != 0;
  const bool element = by_ == By::Element;
  const int height = element ? (total ? kElementTotalHeight : kElementLineHeight)
                             : (total ? kFloorTotalHeight : kFloorLineHeight);
  // Texts are shifted down to suit the height of the row. On the floor form 144 is the top of
  // DT_fld合計 in the layout and 30 that of the other fields, so both kinds of row need the shift.
  const int top = element ? (total ? 257 : 207) : (total ? 144 : 30);
  section.height() = height;
  for (const auto& t : section.section().texts) section.text(t.name).top = top;
  // The vertical rules must follow the height set above, or they would stop short in a total row
  // or run past an ordinary one. Floor rules end 2 units above the section's edge, level with the
  // bottom rule.
  const int ruleEnd = element ? height : height - 2;
  for (const auto& l : section.section().lines)
    if (l.name.rfind("DT_LV", 0) == 0) section.line(l.name).y2 = ruleEnd;
  auto& bottom = run.line("DT_LH_Bttm");
  bottom.y1 = bottom.y2 = element ? (total ? 679 : height - 1) : height - 2;
  bottom.visible = total || (!element && ruled);
  // The top rule is left out on the first line of a page, where used_ is still 0 and the rule
  // under the column headings already closes the table. The total has it in any case.
  if (element) run.line("DT_LH_Top").visible = total || (used_ > 0 && ruled);
  if (total)
    fillTotal(run, b);
  else
    fillLine(run, b.lines[row_]);
  if (!total) ++counters_.lineNo;
  // Added before the page test below, so that nextFits asks about the row after this one.
  used_ += height;
  run.placeLine();

  ++row_;
  if (total) {
    // block_ stays 0, as the next block takes the place of this one in blocks_. b refers into that
    // vector and openNextBlock clears it, so b must not be used from here on, and the function
    // returns at once.
    row_ = 0;
    // a block a page, the next one read as its page begins
    nextMadeGroup(section, counters_, [this] { return openNextBlock(); });
    return;
  }
  // True when the next row is the total, which is taller than a line and so needs its own page
  // test.
  const bool last = row_ >= b.lines.size();
  bool pageEnds;
  if (element) {
    // Lines beyond what the page holds go on on the next page.
    pageEnds = !nextFits(last ? kElementTotalHeight : kElementLineHeight);
  } else {
    // 34 floors a page; the total, two lines high, goes with the last floor when it still fits.
    pageEnds = counters_.lineNo + (last ? 2 : 1) > kFloorLinesPerPage;
  }
  // The element total draws its own top rule; a floor table is closed below its last floor.
  if (pageEnds || (!element && last)) bottom.visible = true;
  if (pageEnds) section.newPage = core::kNewPageAfter;
}

}  // namespace estimator::output::reports
