#include "estimator/output/reports/material_columns.h"

#include <algorithm>

#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

std::string concreteGrade(const queries::MaterialNames& materials, const QueryRow& r) {
  return bracketed(materials.Zaisyu_Name("コンクリート", r["コンクリート強度"]));
}

std::string formworkGrade(const queries::MaterialNames& materials, const QueryRow& r) {
  return bracketed(materials.Zaisyu_Name("型枠", r["型枠種別"]));
}

std::string barGrade(const queries::MaterialNames& materials, const QueryRow& r) {
  return bracketed(materials.Zaisyu_Name("鉄筋", r["材種コード"]));
}

std::string barSize(const QueryRow& r, bool international) {
  const queries::SizeFields size{r["部材コード"], r["鉄筋タイプ"], r["鉄筋径"], {}, {}, {}, {}, {}, {}, {}, {}, {}};
  return queries::Tugite_Name(size, international);
}

JointName jointName(int kind, const queries::MaterialNames& materials, const QueryRow& r, bool international) {
  const queries::SizeFields size{r["部材コード"],       r["鉄筋タイプ"],       r["鉄筋径"],     r["ガス圧径小"],
                                 r["ガス圧径大"],       {},                   r["機械式鉄筋タイプ"], r["機械式径小"],
                                 r["機械式径大"],       r["溶接継手鉄筋タイプ"], r["溶接継手径小"], r["溶接継手径大"]};
  JointName j;
  j.kind = kind == 4 ? "圧接" : kind == 7 ? "機械" : "溶接";
  if (kind != 4) j.grade = bracketed(materials.Zaisyu_Name("鉄筋", r[kind == 7 ? "機械式材種コード" : "溶接継手材種コード"]));
  j.size = queries::Tugite_Name(size, international);
  return j;
}

const char* jointCountColumn(int kind) { return kind == 4 ? "ガス圧数量" : kind == 7 ? "機械式数量" : "溶接継手数量"; }

const char* weightHeading(int rebarUnit) { return rebarUnit == 0 ? "重量 (ｔ)" : rebarUnit == 1 ? "重量 (kg)" : ""; }

std::size_t MaterialColumns::lines() const { return std::max({concrete.size(), formwork.size(), bars.size(), joints.size()}); }

MaterialLineWriter::MaterialLineWriter(bool weights, bool threeDecimals)
    : weights_(weights),
      weightEntry_(threeDecimals ? "0.000;-0.000;" : "0.00;-0.00;"),
      weightSum_(threeDecimals ? "0.000;-0.000; " : "0.00;-0.00; ") {}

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

void MaterialLineWriter::sum(MaterialLine& l, MaterialLine::Kind kind, const char* label, const MaterialSums& s) const {
  l.kind = kind;
  l.dat[2] = label;
  l.dat[4] = fmt(s[0], "0.00;-0.00; ");
  l.dat[6] = fmt(s[1], "0.00;-0.00; ");
  if (weights_) l.dat[10] = fmt(s[2], weightSum_);
  l.dat[14] = fmt(s[3], "0.0;-0.0; ");
}

void showMaterialLine(core::ReportRun& run, const MaterialLine& line) {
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
