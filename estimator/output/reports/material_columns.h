#pragma once
// The four material groups the floor-by-floor totals print side by side: concrete, formwork, bars
// (grade, size, length and weight) and joints (kind, grade, size and count). What a query row of
// 部材コード 1 to 9 names, the lines of the groups and the rules under a subtotal or total are the
// same in each of these reports; what a row counts and how the lines are grouped is the report's.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

using QueryRow = platform::db::Rows::Row;

// "(name)" of the row's concrete strength, formwork kind or bar grade ("" without a name).
std::string concreteGrade(const queries::MaterialNames& materials, const QueryRow& r);
std::string formworkGrade(const queries::MaterialNames& materials, const QueryRow& r);
std::string barGrade(const queries::MaterialNames& materials, const QueryRow& r);
// The bar size of a rebar row ("D13").
std::string barSize(const QueryRow& r, bool international);

// A joint row (4 gas pressure, 7 mechanical, 9 welded): "圧接", "機械" or "溶接", the grade of a
// mechanical or welded joint and the joint's size.
struct JointName {
  std::string kind, grade, size;
};
JointName jointName(int kind, const queries::MaterialNames& materials, const QueryRow& r, bool international);
// The count column of a joint kind in the calculation rows.
const char* jointCountColumn(int kind);

// The caption of the weight column: tonnes or kilograms, none while the rebar is totalled in metres.
const char* weightHeading(int rebarUnit);

struct MaterialEntry {
  std::string text, grade, size;
  double quantity = 0, weight = 0;
};
struct MaterialColumns {
  std::vector<MaterialEntry> concrete, formwork, bars, joints;
  // The lines the groups take side by side: as many as the longest group.
  std::size_t lines() const;
};
// 0 concrete, 1 formwork, 2 bar weight, 3 joints.
using MaterialSums = std::array<double, 4>;

// The quantity column of a kind in the calculation rows (1 concrete, 2 formwork, 3 bar length, 4/7/9
// joint count); nullptr for another kind.
const char* quantityColumn(int kind);
// A query row of 部材コード 1, 2, 3, 4, 7 or 9 into its group, with the quantity the report reads for
// it (a bar: its length, and its weight); a row of another kind adds nothing.
void addMaterialRow(MaterialColumns& c, int kind, const QueryRow& r, const queries::MaterialNames& materials,
                    bool international, double quantity, double weight = 0);

// A printed line: DT_fldDat1 … DT_fldDat14 (index 0 unused).
struct MaterialLine {
  enum class Kind { Entry, Subtotal, Blank, Total } kind = Kind::Entry;
  std::array<std::string, 15> dat;
};

// Writes the lines of the groups; weights: the bar weights are printed (the rebar unit is t or kg).
class MaterialLineWriter {
 public:
  MaterialLineWriter(bool weights, bool threeDecimals);
  // Line i of the groups into line, its quantities added to sums.
  void entry(MaterialLine& line, const MaterialColumns& c, std::size_t i, MaterialSums& sums) const;
  // A sum line of the given kind with its label ("(計)", "合計").
  void sum(MaterialLine& line, MaterialLine::Kind kind, const char* label, const MaterialSums& s) const;

 private:
  bool weights_;
  const char* weightEntry_;
  const char* weightSum_;
};

// The detail section shows line: its fields (the rules under it are ruleMaterialLine's).
void showMaterialLine(core::ReportRun& run, const MaterialLine& line);
// The rules under the line just shown: solid when it fills the page (full), dotted around a
// subtotal, solid around a total; the rule above is left out at the top of a page.
void ruleMaterialLine(core::ReportRun& run, const MaterialLine& line, bool full, int lineNo);

// The layout text of a four-group table: the report's first lines (comment and layout name), its
// captions under the page heading, the captions of its leading columns, its detail fields and
// whether the detail has the rule above a subtotal (DT_LH_Mdl). The page, the rules and captions of
// the four groups, the detail's column rules and the page footer are the same in each of them.
std::string materialTableLayout(std::string_view head, std::string_view captions, std::string_view leadColumns,
                                std::string_view detail, bool middleRule);
// The floor-by-floor form of it (記号別階別集計表, 外構集計表): the first column captioned first,
// then the floor, one detail line of fourteen fields.
std::string floorFormLayout(std::string_view head, std::string_view captions, std::string_view first);

}  // namespace estimator::output::reports
