#pragma once
// Frm_L7_H222 ("壁リスト（簡易モード）"): the wall list as the simple mode shows it. The marks of the
// coding sheet Frm_L7, which stays loaded and hidden behind it, as a list; beside it the boxes of
// the chosen mark a simple estimate needs (mark, storeys, thickness, layers, the main, opening,
// corner and width-stop bars, the wall kind), the drawn section of its layers and wall kind, the
// drawn detail of the focused bars and the guidance of the focused box. Single bars ("S") grey out
// the inner main bars, which keep their values. Every box left writes the mark back into its
// two sheet rows; only the sheet writes the table, when this screen closes it. Leaving a mark,
// the list commands but 行削除/行追加, and closing first run the simple checks (unless switched
// off), whose questions only ask: Yes goes on, No stays. A width-stop pitch above 9.99 m is
// refused on closing.
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/wall/simple_wall.h"

class QGroupBox;

namespace estimator::lists::wall::screens {

class Frm_L7;
class WallSectionView;

// The wall's elevation with an opening, the bars of the focused box drawn in red (its picture
// key "KK_KaiTate" …; "KK_Main" shows them all in black).
class WallDetailView : public QWidget {
  Q_OBJECT
 public:
  explicit WallDetailView(QWidget* parent = nullptr);
  void show(const std::string& key);
  const std::string& key() const { return key_; }
  // A picture shown in place of the drawing (the pictures of the face's folder); a null one
  // shows the drawing again.
  void showPicture(const QPixmap& picture);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::string key_ = "KK_Main";
  QPixmap picture_;
};

class Frm_L7_H222 : public common::screens::SimpleListFace {
  Q_OBJECT
 public:
  Frm_L7_H222(project::screens::ScreenContext& context, Frm_L7& sheet, std::optional<shell::guide::GuideSettings> guide,
              QWidget* parent = nullptr);
  ~Frm_L7_H222() override;

  void ListDisplay() override;
  void Get_Ssp() override;
  void SSP_PRN() override;
  void Sub2_Show() override;
  bool Kani_Check() override;

  const SimpleWall& mark() const { return mark_; }
  std::string sectionPicture() const;
  std::string detailPicture() const;

  QPushButton* SSCmd_WLType(int i) const { return typeButtons_.at(std::size_t(i)); }  // 1-3 as 0-2

 protected:
  const std::vector<common::MarkField>* markFields() const override;
  void seedGuideTexts() override;
  void listFocused() override;
  void boxEntered(std::string_view control) override;
  QString tidyBox(std::string_view control, const QString& text) const override;
  bool passedOver(std::string_view control) const override;
  void enterPressed(std::string_view control, bool backward) override { enterToNeighbour(control, backward); }
  std::optional<char32_t> keyTaken(std::string_view control, char32_t typed) const override;
  bool queryClose(CloseReason reason) override;

 private:
  void Danmen_Disp();
  std::vector<DrawnPicture> drawnPictures() const;
  // The detail picture of `key`: drawn, or the folder's file of that name.
  void showDetail(const std::string& key);

  WallSectionView* section_ = nullptr;
  WallDetailView* detail_ = nullptr;
  QWidget* tab_ = nullptr;  // the wall-kind page
  QWidget* sectionInputs_ = nullptr;  // the panels of the section's and the bars' boxes
  QWidget* barInputs_ = nullptr;
  std::vector<QGroupBox*> headers_;
  std::vector<QWidget*> innerLabels_;
  std::vector<QPushButton*> typeButtons_;
  SimpleWall mark_;
};

}  // namespace estimator::lists::wall::screens
