#pragma once
// The wall lists' one-mark dialogs, twins on the mark dialog. Frm_L7_Sub ("壁リストサブ";
// "壁リスト（詳細）" in simple mode): one mark of the wall list sheet beside the sketch of its bar
// layers: the mark, storeys, thickness, concrete, formwork, layers (ＳＷＴ), bearing wall, wall kind
// and PC thickness; the main bars of both faces, the cap bars, opening, width-stop and corner
// bars, the top and bottom bars, slit bars, the anchorage lengths, 集計部位 and 記号のみ印刷.
// Frm_L8_Sub ("地下壁リストサブ"): one basement-wall mark: the main bars of both faces by end and
// middle zone, the divisors Ｌ and Ｈ, the anchorage instructions, the width-stop and the top and
// bottom bars; its sketch always shows two layers. On both the width-stop pitch is typed in
// metres; a pitch above 9.99 m is refused on every way the mark goes back into the sheet.
#include <QGridLayout>
#include <QLabel>

#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/lists/wall/wall_form.h"

namespace estimator::lists::wall::screens {

class Frm_L7;
class Frm_L8;
class WallSectionView;

class WallMarkDialog : public common::screens::MarkDialog {
  Q_OBJECT
 public:
  WallMarkDialog(project::screens::ScreenContext& context, common::screens::ListSheet& sheet, const WallForm& form,
                 QWidget* parent = nullptr);

  WallSectionView* Picture1 = nullptr;  // the sketch of the bar layers

 protected:
  std::vector<std::pair<std::string, std::string>> shownDefaults(const common::List_DefDisp& tables) override;
  // Closing writes every box as it stands and asks nothing, also after a refused key.
  bool asksAboutARefusedBox() const override { return false; }

  // The header both lists share in columns 0-3 of `g`: SEQ, 記号, 階, the thickness (captioned
  // `thickness`), concrete and formwork.
  // SEQ, the mark (after `markPrefix`), the storeys "(1)" and "(2)", the thickness (captioned
  // `thickness`) with its unit, the concrete and the formwork.
  void markHeader(QGridLayout* g, const QString& thickness, const QString& markPrefix, bool basement);
  const WallForm& form() const { return form_; }

 private:
  const WallForm& form_;
};

class Frm_L7_Sub : public WallMarkDialog {
  Q_OBJECT
 public:
  Frm_L7_Sub(project::screens::ScreenContext& context, Frm_L7& sheet, QWidget* parent = nullptr);

 protected:
  void afterRead() override;
  void controlChanged(const std::string& name) override;

 private:
  void fillCodeLists();
  void drawSketch();
  void layOut();
};

class Frm_L8_Sub : public WallMarkDialog {
  Q_OBJECT
 public:
  Frm_L8_Sub(project::screens::ScreenContext& context, Frm_L8& sheet, QWidget* parent = nullptr);

  QLabel* Label7[2] = {nullptr, nullptr};  // the end-bar types in short words

 protected:
  void afterRead() override;
  void controlChanged(const std::string& name) override;

 private:
  void fillCodeLists();
  void layOut();
};

}  // namespace estimator::lists::wall::screens
