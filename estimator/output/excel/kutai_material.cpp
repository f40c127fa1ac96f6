// 躯体材料別集計表 in the workbook: one sheet of pages of 45 rows holding the printed report's pages
// of 38 lines (a text left out where it repeats the line above, every page showing all first;
// every division from a new page). A sizing pass over the same pages first.
#include "estimator/output/excel/sheet_writers.h"
#include "estimator/output/reports/kutai_material_total.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::excel {

namespace xl = platform::office;

namespace {

constexpr int kMaterialPageRows = 45;
constexpr const char* kMaterialSheet = "躯体材料別集計表";

class MaterialSheet {
 public:
  explicit MaterialSheet(SheetJob& job) : job_(job) {}

  bool write() {
    return writePages(
        job_, kMaterialSheet, kMaterialPageRows,
        {4,
         {{1, "躯体区分"}, {2, "層"}, {3, "材種"}, {4, "分類項目"}, {6, "単位"}, {7, "数量"}},
         three() ? "#,##0.000;-#,##0.000;" : "#,##0.00;-#,##0.00;",
         {5, 7, 42, 7}},
        [&]() -> std::optional<int> {
          const int pages = walk(nullptr);
          return pages == 0 ? std::nullopt : std::optional<int>(pages);
        },
        [&](xl::Sheet& s) { walk(&s); });
  }

 private:
  bool three() const { return reports::rebarDecimals(job_.project) == 1; }

  // The pages, written when a sheet is given; their count.
  int walk(xl::Sheet* s) {
    reports::KutaiMaterialPages made;
    if (!made.open(job_.project, reports::querySettings(job_.state.settings), three())) return 0;
    std::vector<reports::KutaiMaterialPages::Slot> page;
    int pages = 0;
    for (; made.next(page); ++pages) {
      if (!s) continue;
      for (std::size_t i = 0; i < page.size(); ++i) {
        const int row = pages * kMaterialPageRows + 5 + static_cast<int>(i);
        // a quantity of exactly zero comes empty and is left so; one that only rounds to zero is the
        // zero it shows, blank under the format's empty zero section
        for (int c = 1; c <= 7; ++c)
          if (const std::string& t = page[i][static_cast<std::size_t>(c)]; !t.empty()) s->setText(row, c, t);
      }
    }
    return pages;
  }

  SheetJob& job_;
};

}  // namespace

SheetResult writeKutaiMaterials(SheetJob& job) {
  return oneSheet(job, kMaterialSheet, [&] { return MaterialSheet(job).write(); });
}

}  // namespace estimator::output::excel
