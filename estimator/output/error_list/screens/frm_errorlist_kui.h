#pragma once
// The pile error list "杭ｴﾗｰﾘｽﾄ": the rows of 杭エラーリスト on the error list's grid, ticks and
// "ｴﾗｰのみ" alike, without categories and without a lock of its own. A double click goes to the
// pile list (P1) or the pile take-off (P9): an open one only seeks; else its lock (57, 58) is
// taken by check and set in one step and the pile screens' show opens it on the line and field.
// Like the error list it goes behind the screen it led to; it closes with its screens.
#include <functional>
#include <string_view>

#include "estimator/output/error_list/screens/frm_errorlist.h"
#include "estimator/project/screens/seq_seek.h"

namespace estimator::output::error_list::screens {

// The pile screens' show of a code's screen ("P1", "P9") on a line; false when it did not open.
// Empty while the program has no pile screens.
using PileShow = std::function<bool(std::string_view code, const project::screens::SeqSeek& seek)>;

class Frm_ErrorList_Kui : public Frm_ErrorList {
  Q_OBJECT
 public:
  Frm_ErrorList_Kui(project::screens::ScreenContext& context, PileShow show, QWidget* parent = nullptr);
  void Gamen_Jump(int r) override;

 private:
  PileShow show_;
};

// The pile screen's "杭ｴﾗｰ表示": "ｴﾗｰ･ﾜｰﾆﾝｸﾞはありません。" for an empty table, else the list on top
// (an open one comes to the front).
Frm_ErrorList_Kui* openPileErrorList(project::screens::ScreenContext& ctx, PileShow show);

}  // namespace estimator::output::error_list::screens
