#pragma once
// 物件概要: the project's header data and its material and calculation settings, one kind of
// sub-page a page, in this order: the header and calculation standard (1 page), the material
// names (1), unit weights, hook lengths and loss rates by diameter (3, with international rebar 6),
// the anchorage table (20), the base material per concrete strength and diameter (1, or 2) and
// the joint and deduction rules (1). A kind without data is left out. Every value is placed by its
// key (material and diameter, strength and material), so a table lacking rows leaves those cells
// empty instead of moving the following ones.
#include <map>
#include <string>
#include <vector>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

struct OutlinePage {
  int kind = 0;  // 1 to 6
  std::map<std::string, std::string> texts;
  std::map<std::string, double> sizes;  // points, where the name's length sets them
};

class ArticleOutlineReport : public BuilderBase {
 public:
  ArticleOutlineReport();
  bool prepare(print::PrintJob& job) override;
  const std::vector<OutlinePage>& pages() const { return pages_; }

  void reportStart(core::ReportRun&) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  std::vector<int> kindOf_;  // the kind of every detail text, in the layout's order
  std::vector<OutlinePage> pages_;
  std::size_t page_ = 0;
};

namespace outline {
// The size of a name by its bytes: 9 points below 11, 7 up to 13, 5.5 from 14.
double nameSize(const std::string& name);
// The size of a base material's name: 9 below 9 bytes, 7 for 9 and 10, 5.5 up to 14, 5 from 15.
double baseNameSize(const std::string& name);
// One part of an anchorage cell: type 2 "40d", 3 "1.2m", 4 "40dかつ1.2m" (a blank for a zero).
std::string anchorText(int type, int multiple, double length, int andMultiple, double andLength);
// A unit weight "0.000" in six places, a hook length "0.00", a loss rate "0.0" in four.
std::string weightText(int valueKind, const platform::db::Value& v);
}  // namespace outline

}  // namespace estimator::output::reports
