#pragma once
// Frm_H8_Sub "階段拾い": the stair take-off on the figure-screen frame. Its own are the flight
// picture (drawn by the flight's connection: both sides fixed, one side fixed, not connected),
// the landing picture with its short and long side, the stair's shape by the stair list, and the
// structure division of the header; 表入力 goes back to the X9 sheet.
#include <QComboBox>

#include "estimator/project/screens/screen_openers.h"
#include "estimator/takeoff/figure/screens/figure_screen.h"

namespace estimator::takeoff::stair_figure::screens {

class FlightPicture;
class LandingPicture;
class StairShapePicture;

class StairFigureScreen : public figure::screens::FigureScreen {
  Q_OBJECT
 public:
  explicit StairFigureScreen(figure::screens::ScreenContext& ctx, QWidget* parent = nullptr);

  QComboBox* cmbSkeleton = nullptr;
  QPushButton* cmdDataUpd = nullptr;  // 最新の情報に更新: the storey table read again, the shape chosen again
  FlightPicture* flight = nullptr;
  LandingPicture* landing = nullptr;
  // imgHD0: the stair's shape, its second picture (1) for a stair the stair list marks "L".
  StairShapePicture* shape = nullptr;
  int shapeShown() const;

 protected:
  void buildHeaderExtras(QHBoxLayout* row) override;
  void buildRowArea(QWidget* area) override;
  std::vector<QString> focusOrder() const override;
  std::vector<std::vector<ui::HeadingBand>> gridHeadings() const override;
  QString seqFocus() const override { return QStringLiteral("cmbHDSetsuzoku"); }
  QString headerBoxName(std::size_t i) const override;
  void rowShown(int row) override;
  void showHeaderExtras(int listRow) override;

 private:
  // The shape of the stair of the header's mark and first storey, by the stair list.
  void chooseShape();
};

// Registers the screen as the figure screen of 階段拾い ("Frm_H8_Sub"): 絵入力 of the X9 sheet and
// the figure variant of "Com_H8_Click" (lock 33, screen choice key 9) open it; its 表入力 goes
// back to the sheet.
void registerScreens();

}  // namespace estimator::takeoff::stair_figure::screens
