#pragma once
// Frm_L9_H222 ("建具リスト（簡易モード）"): the opening list as the simple mode shows it. The
// openings of the coding sheet Frm_L9, which stays loaded and hidden behind it, as a list; beside
// it a page of twelve entry rows (number, mark, the drawn shape, W × H, A × B) and the fourteen
// shape buttons, which set the shape of the current opening. Every box left writes its row back
// into the sheet; only the sheet writes the table, when this screen closes it. Leaving an
// opening, the list commands but 行削除/行追加, and closing first run the simple check (unless
// switched off), whose questions only ask: Yes goes on, No stays.
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <vector>

#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/opening/opening_face.h"

class QGroupBox;
class QLabel;

namespace estimator::lists::opening::screens {

class Frm_L9;

// The drawn shape of an opening (its picture key "panel\n").
class OpeningShapeView : public QWidget {
  Q_OBJECT
 public:
  explicit OpeningShapeView(QWidget* parent = nullptr);
  // The shape drawn, any picture of the folder given before dropped.
  void setShape(int number);
  int shape() const { return shape_; }
  // A picture of the face's folder shown in place of the drawn shape.
  void showPicture(const QPixmap& picture);
  static void paintShape(QPainter& p, const QRectF& box, int number);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override { emit clicked(); }

 private:
  int shape_ = 0;
  QPixmap picture_;
};

class Frm_L9_H222 : public common::screens::SimpleListFace {
  Q_OBJECT
 public:
  Frm_L9_H222(project::screens::ScreenContext& context, Frm_L9& sheet, std::optional<shell::guide::GuideSettings> guide,
              QWidget* parent = nullptr);
  ~Frm_L9_H222() override;

  void ListDisplay() override;
  void Get_Ssp() override;
  void SSP_PRN() override;
  void Sub2_Show() override;
  bool Kani_Check() override;

  // The entry row (0-11) showing the sheet's active row.
  int currentEntry() const;
  QLabel* SSPnl_No(int i) const { return numbers_.at(std::size_t(i)); }
  QLabel* Lbl_type(int i) const { return types_.at(std::size_t(i)); }
  OpeningShapeView* SSPnl_Danmen_Picture(int i) const { return pictures_.at(std::size_t(i)); }
  QPushButton* Cmd_type(int k) const { return shapeButtons_.at(std::size_t(k)); }
  // The keys of the shown pictures, by entry row.
  std::string pictureKey(int i) const;

 protected:
  int markRow() const override;
  void seedGuideTexts() override;
  void listFocused() override {}
  void boxEntered(std::string_view control) override;
  void enterPressed(std::string_view control, bool backward) override;
  std::optional<char32_t> classKey(int keyClass, char32_t typed) const override;

 private:
  void setShape(int k);
  void writeEntry(int i);
  // Entry row i's picture of the shape `number`: the folder's file where it has one it can show.
  void showEntryShape(int i, int number);
  std::vector<DrawnPicture> drawnPictures() const;

  std::array<QLabel*, kOpeningPageRows> numbers_{};
  std::array<QLabel*, kOpeningPageRows> types_{};
  std::array<OpeningShapeView*, kOpeningPageRows> pictures_{};
  std::vector<QPushButton*> shapeButtons_;
  std::vector<QGroupBox*> headers_;  // the list's block, then the entries'
  int pageFirst_ = 1;
};

}  // namespace estimator::lists::opening::screens
