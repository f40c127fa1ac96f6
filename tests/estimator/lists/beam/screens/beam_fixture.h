#pragma once
// The beam list's screens in a frame, opened as the program opens them, and marks stored
// straight into 梁リスト field by field.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/beam/screens/register_screens.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"

namespace tests {

class BeamScreens : public ScreenFixture {
 protected:
  using Fields = std::vector<std::pair<const char*, std::string>>;

  BeamScreens() {
    estimator::lists::beam::screens::registerScreens(openers);
    frame.show();
  }
  // Marks 1..n with the fields `fieldsOf(k)` gives (blank elsewhere).
  void storeMarks(int n, const std::function<Fields(int)>& fieldsOf) {
    namespace beam = estimator::lists::beam;
    std::vector<beam::BeamMark> marks;
    for (int k = 1; k <= n; ++k) {
      beam::BeamMark m = beam::blankBeamMark();
      m.key = k;
      for (auto& [column, value] : fieldsOf(k)) m.set(column, value);
      marks.push_back(std::move(m));
    }
    beam::writeBeamList(project, marks);
  }
  std::vector<estimator::lists::beam::BeamMark> stored() { return estimator::lists::beam::readBeamList(project); }
};

}  // namespace tests
