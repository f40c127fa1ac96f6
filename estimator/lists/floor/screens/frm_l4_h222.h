#pragma once
// Frm_L4_H222 ("床リスト（簡易モード）"): the general floor list as the simple mode shows it. The
// marks of the coding sheet Frm_L4, which stays loaded and hidden behind it, as a list; beside
// it the boxes of the chosen mark (element, mark, storeys, thickness, cantilever, formwork, bar
// pattern and the bars of the twelve positions), the section picture the mark shows, the
// cantilever-type and slab-type buttons with the slab kind's boxes, and the guidance of the
// focused box. The bar pattern enables the bars it uses; the slab kind its deck boxes. Every
// box left writes the mark back into its two sheet rows; only the sheet writes the table, when
// this screen closes it. Leaving a mark, the list commands but 行削除/行追加, and closing first
// run the simple check (unless switched off), whose questions only ask.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <optional>
#include <string>
#include <vector>

#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/floor/simple_floor.h"

class QGroupBox;

namespace estimator::lists::floor::screens {

class Frm_L4;
class FloorSectionView;

class Frm_L4_H222 : public common::screens::SimpleListFace {
  Q_OBJECT
 public:
  Frm_L4_H222(project::screens::ScreenContext& context, Frm_L4& sheet, std::optional<shell::guide::GuideSettings> guide,
              QWidget* parent = nullptr);
  ~Frm_L4_H222() override;

  void ListDisplay() override;
  void Get_Ssp() override;
  void SSP_PRN() override;
  void Sub2_Show() override;
  bool Kani_Check() override;
  // The section picture for the boxes as they stand, and the enabling that goes with it.
  void Danmen_ZuSet();

  const SimpleFloor& mark() const { return mark_; }
  const std::string& sectionPicture() const { return sectionKey_; }

  QComboBox* Cmb_Bui = nullptr;
  QComboBox* Cmb_Katawaku = nullptr;
  QComboBox* CmbWire = nullptr;
  QLabel* Label1 = nullptr;  // "S" / "FS"
  QTabWidget* SSTab_KatamotiType = nullptr;
  QPushButton* SSCmd_KatamotiType(int i) const { return cantileverButtons_.at(std::size_t(i)); }
  QPushButton* SSCmd_SlbType(int i) const { return slabButtons_.at(std::size_t(i - 1)); }

 protected:
  const std::vector<common::MarkField>* markFields() const override;
  void seedGuideTexts() override;
  void listFocused() override;
  void boxEntered(std::string_view control) override;
  QString tidyBox(std::string_view control, const QString& text) const override;
  bool passedOver(std::string_view control) const override;
  void enterPressed(std::string_view control, bool backward) override;
  std::optional<char32_t> keyTaken(std::string_view control, char32_t typed) const override;
  void chooseMark(int n) override;
  void beforeListCommand() override;
  bool queryClose(CloseReason reason) override;

 private:
  void slabKindEnabled();
  void fillCombos();
  QString comboText(QComboBox* c) const;
  void setCombo(QComboBox* c, const std::string& value);
  void writeAndList();
  std::vector<DrawnPicture> drawnPictures() const;

  FloorSectionView* section_ = nullptr;
  QGridLayout* barsGrid_ = nullptr;
  QWidget* sectionInputs_ = nullptr;  // the panels of the section's and the bars' boxes
  QWidget* barInputs_ = nullptr;  // the bars' boxes with their heads and row captions
  std::vector<QGroupBox*> headers_;
  std::vector<QPushButton*> cantileverButtons_, slabButtons_;
  SimpleFloor mark_;
  int insideGroup_ = -1;  // the passed-over bar group Enter is moving within, if any
  std::string sectionKey_;
};

}  // namespace estimator::lists::floor::screens
