#pragma once
// The column list's screens in a frame, opened as the program opens them, and marks stored
// straight into 柱リスト field by field.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "estimator/lists/column/column_list.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/shell/records/record_layout.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"

namespace tests {

class ColumnScreens : public ScreenFixture {
 protected:
  using Fields = std::vector<std::pair<const char*, std::string>>;

  ColumnScreens() {
    estimator::lists::column::screens::registerScreens(openers);
    frame.show();
  }
  // Marks 1..n with the fields `fieldsOf(k)` gives (blank elsewhere).
  void storeMarks(int n, const std::function<Fields(int)>& fieldsOf) {
    namespace col = estimator::lists::column;
    namespace rec = estimator::shell::records;
    std::vector<col::ColumnMark> marks;
    for (int k = 1; k <= n; ++k) {
      col::ColumnMark m;
      m.key = k;
      m.values.assign(rec::storedFields(col::columnRecordLayout()).size(), "");
      for (auto& [column, value] : fieldsOf(k))
        m.values[std::size_t(rec::columnIndex(col::columnRecordLayout(), column))] = value;
      marks.push_back(std::move(m));
    }
    col::writeColumnList(project, marks);
  }
  void openColumnList() { openers.open(*estimator::app::openers::findOpener("Com_L2_Click"), ctx); }
};

}  // namespace tests
