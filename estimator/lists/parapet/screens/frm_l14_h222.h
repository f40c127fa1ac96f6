#pragma once
// Frm_L14_H222 ("パラペットリスト（簡易モード）"): the parapet list as the simple mode shows it. The
// marks of the coding sheet Frm_L14, which stays loaded and hidden behind it, as a list; beside
// it the boxes of the chosen mark (mark, storeys, shape, section sizes, the vertical-bar kind and
// instruction, the vertical, horizontal, top, bottom and corner bars), five shape buttons, the
// section of the shape, layers and vertical-bar instruction (the buttons' and the section's
// pictures from the workstation's GIF_PARAPET folder), and the guidance of the focused box. The
// shape greys the chin sizes it has not, a single layer the inner vertical bars; they keep their
// values.
// Every box left writes the mark back into its two sheet rows; only the sheet writes the table,
// when this screen closes it. Leaving a mark, the list commands but 行削除/行追加, and closing
// first run the simple check (unless switched off), whose questions only ask.
#include <QPushButton>
#include <string>
#include <vector>

#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/common/simple_mark.h"

namespace estimator::lists::parapet::screens {

class Frm_L14;
class ParapetSectionView;

class Frm_L14_H222 : public common::screens::SimpleListFace {
  Q_OBJECT
 public:
  Frm_L14_H222(project::screens::ScreenContext& context, Frm_L14& sheet, std::optional<shell::guide::GuideSettings> guide,
               QWidget* parent = nullptr);
  ~Frm_L14_H222() override;

  void ListDisplay() override;
  void Get_Ssp() override;
  void SSP_PRN() override;
  void Sub2_Show() override;
  bool Kani_Check() override;

  const common::SimpleMark& mark() const { return mark_; }
  // The name of the section picture shown ("A_S2").
  const std::string& picture() const { return picture_; }
  QPushButton* SSCmd_Keijou(int i) const { return shapeButtons_.at(std::size_t(i)); }  // A-E as 0-4

 protected:
  const std::vector<common::MarkField>* markFields() const override;
  void seedGuideTexts() override;
  void listFocused() override;
  void boxEntered(std::string_view control) override;
  bool passedOver(std::string_view control) const override;
  void enterPressed(std::string_view control, bool backward) override { enterToNeighbour(control, backward); }
  std::optional<char32_t> classKey(int keyClass, char32_t typed) const override;

 private:
  // The section of shape and layers, and the boxes they leave out.
  void Pic_Show();

  ParapetSectionView* section_ = nullptr;
  QWidget* tab_ = nullptr;  // the shape page
  std::vector<QGroupBox*> headers_;
  QWidget* sectionInputs_ = nullptr;  // the panels of the section's and the bars' boxes
  QWidget* barInputs_ = nullptr;
  std::vector<QPushButton*> shapeButtons_;
  std::vector<std::pair<std::string, QWidget*>> captions_;  // greyed with their box
  common::SimpleMark mark_;
  std::string picture_;
};

}  // namespace estimator::lists::parapet::screens
