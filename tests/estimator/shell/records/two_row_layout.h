#pragma once
// A two-line record, a list's shape, for the tests of the codec and of the sheets over it.
// Line 1 "T1": 3-4 a member kind (letters), 5-7 a mark (anything, case kept), 8-9 a count
// (digits, right-justified), 10-13 SEQ. Line 2 "T2": 3-4 a storey (right-justified when a
// number), 6-7 a material; 5, 8 and 9 hold no field and are locked.
#include "estimator/shell/records/record_layout.h"

namespace estimator::shell::records::test {

inline const RecordLayout& twoRowRecordLayout() {
  static const RecordLayout layout = [] {
    RecordLayout l;
    l.cells = 13;
    RecordLine first;
    first.codeLetters = "T1";
    first.fields = {{"部位", 3, 2, 3, Justify::Never, {}, {}},
                    {"記号", 5, 3, 100, Justify::Never, {}, {}},
                    {"本数", 8, 2, 1, Justify::Always, {}, {}},
                    {"SEQ", 10, 4, 0, Justify::Never, {0, 3}, {0, 3}}};
    first.lastInputCell = 9;
    RecordLine second;
    second.codeLetters = "T2";
    second.fields = {{"階", 3, 2, 2, Justify::StoreyNumber, {}, {}}, {"材種", 6, 2, 13, Justify::Never, {}, {}}};
    second.lockedCells = {5, 8, 9};
    second.lastInputCell = 7;
    l.lines = {first, second};
    return l;
  }();
  return layout;
}

}  // namespace estimator::shell::records::test
