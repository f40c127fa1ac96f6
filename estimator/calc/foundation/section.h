#pragma once
// The section of a work row as the concrete and end-formwork passes read it.
#include <string>

#include "estimator/calc/foundation/work_row.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::foundation {

struct Section {
  std::string shape;
  Currency s1, l1, h1, s2, l2, h2, h3;
  // The footing height of I (h1′) and J (h1″): h3 when h1 and h2 are both 0.
  Currency beamFooting() const { return h1 == Currency() && h2 == Currency() ? h3 : h1 - h2; }
  Currency beamFootingJ() const { return h1 == Currency() && h2 == Currency() ? h3 : h1 - h2 - l1; }
};

inline Section section(const WorkRow& w) {
  return {shell::trimSpaces(w.text(field("形状コード"))), w.money(field("断面短辺１")), w.money(field("断面長辺１")),
          w.money(field("断面高さ１")), w.money(field("断面短辺２")), w.money(field("断面長辺２")),
          w.money(field("断面高さ２")), w.money(field("断面高さ３"))};
}

}  // namespace estimator::calc::foundation
