/*
 * Turns the calculation-sheet producer's lines into CSV lines. The chosen form sets the producer's
 * options and then also picks the fields and headings here, so the two must agree on which cells
 * are filled. Lines are pulled one at a time until the end flag, and heading lines go in between
 * when a head line shows another element or division.
 */
#include "estimator/output/csv/calc_sheet_csv.h"

#include "estimator/output/calcsheet/calc_sheet.h"
#include "estimator/output/csv/report_state.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::csv {

namespace {

using calcsheet::CalcSheetLine;

// The head line's text: the grid line, its runs and its multiplier each after a blank.
std::string headText(const CalcSheetLine& l) {
  // With runs counted, "X1", runs 2 and times 3 give "X1 2連 3台". A through line keeps its numbers
  // but has two blanks for each unit; the remaining lines have two blanks for the run count.
  const std::string runs = l.throughLine ? l.runs + "  " : l.runsCounted ? l.runs + "連" : "  ";
  return l.concreteText + " " + runs + " " + l.times + (l.throughLine ? "  " : "台");
}

std::vector<std::string> lineFields(const CalcSheetLine& l, CalcSheetForm form) {
  // mark comes on the head line and id on the line after it, so both share one column.
  const std::string mark = l.mark + l.id;
  if (form == CalcSheetForm::Coded) {
    // A head line has its grid text in the material cell and leaves the concrete text cell empty.
    return {l.floor,          mark,          l.classes[0],    l.head ? headText(l) : l.concreteMaterial,
            l.head ? std::string() : l.concreteText, l.concreteQuantity, l.classes[1], l.formworkMaterial,
            l.formworkText,   l.formworkQuantity, l.classes[2], l.barKind,
            l.barCode,        l.barMaterial, l.barBareName,   l.barSize,
            l.barLength,      l.barFormula,  l.barQuantity,   l.detailFormula};
  }
  std::vector<std::string> f{l.floor,       mark,           l.classes[0], l.head ? headText(l) : l.concreteText, l.concreteQuantity,
                             l.classes[1],  l.formworkText, l.formworkQuantity, l.classes[2], l.barName,
                             l.barLength,   l.barFormula,   l.barQuantity};
  if (form == CalcSheetForm::Basis) f.push_back(l.detailFormula);
  return f;
}

std::vector<std::string> headings(CalcSheetForm form) {
  if (form == CalcSheetForm::Coded) {
    std::vector<std::string> h{"階", "記号", " ", "ｺﾝｸﾘｰﾄ(m3)", " ", " ", " ", "型枠(㎡)", " ", " ", " ", "鉄筋(ｍ)"};
    // Brings the 12 cells above to 19, so the last heading lands on column 20, over detailFormula.
    h.insert(h.end(), 7, " ");
    h.emplace_back("鉄筋根拠(基本長+定着+継手)");
    return h;
  }
  std::vector<std::string> h{"階", "記号", " ", "ｺﾝｸﾘｰﾄ(m3)", " ", " ", "型枠(㎡)", " ", " ", "鉄筋(ｍ)"};
  if (form == CalcSheetForm::Basis) h.insert(h.end(), {" ", " ", " ", "鉄筋根拠(基本長+定着+継手)"});
  return h;
}

}  // namespace

bool writeCalcSheetCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                       const queries::PrintSettings& settings, const CsvOptions& options, CalcSheetForm form, CsvFile& out) {
  calcsheet::CalcSheetOptions o;
  o.file = true;
  o.coded = form == CalcSheetForm::Coded;
  o.formula = form != CalcSheetForm::Plain;
  o.workRate = options.workRate;
  o.workRate2 = options.workRate2;
  o.calcId = options.calcId;
  o.byDivision = settings.byDivision;
  o.divisionCount = reportState(project, settings).divisionCount;
  o.international = reports::internationalRebar(project);
  // Must outlive the producer, which keeps a reference to it; being declared first, it is
  // destroyed after it.
  queries::MaterialNames materials;
  reports::loadMaterialNames(project, materials);
  const auto producer = calcsheet::openCalcSheet(project, settings, o, names, materials);
  bool any = false;
  int element = 0;
  std::string division;
  for (auto next = producer->next(0); !next.end; next = producer->next(0)) {
    const CalcSheetLine& l = next.line;
    // Element and division are filled on head lines only, so other lines must not be compared; any
    // lets the first block through whatever its element code.
    if (l.head && (!any || l.element != element || l.divisionTitle != division)) {
      // the heading lines of an element (of a division) before its first block
      if (any) out.emptyLine();
      element = l.element;
      division = l.divisionTitle;
      if (settings.byDivision == 1) out.line({division});
      out.line({withoutBlanks(names.Bui_NameByCode(static_cast<std::int16_t>(element)))});
      out.line(headings(form));
    }
    any = true;
    out.line(lineFields(l, form));
  }
  return any;
}

}  // namespace estimator::output::csv
