#pragma once
// Frm_L10_Sub ("階段リストサブ"; "階段リスト（詳細）" in simple mode): one mark of the stairs list
// sheet beside the sketch of its section: the mark, storeys, concrete, formwork, shape, the
// flight's tread, riser and thickness with its bars (through, zig-zag, step bars), the landing's
// thickness and bars by short and long side, the vertical and diagonal reinforcement, 集計部位
// and 記号のみ印刷. The vertical reinforcement lengths are typed in metres; a length above
// 9.99 m is refused on every way the mark goes back into the sheet.
#include "estimator/lists/common/screens/mark_dialog.h"

namespace estimator::lists::stairs::screens {

class Frm_L10;
class StairSketchView;

class Frm_L10_Sub : public common::screens::MarkDialog {
  Q_OBJECT
 public:
  Frm_L10_Sub(project::screens::ScreenContext& context, Frm_L10& sheet, QWidget* parent = nullptr);

  StairSketchView* Picture1 = nullptr;  // the section: plain or "L", bar lines and landing dots

 protected:
  void afterRead() override;
  void controlChanged(const std::string& name) override;

 private:
  void fillCodeLists();
  void drawSketch();
  void layOut();
};

}  // namespace estimator::lists::stairs::screens
