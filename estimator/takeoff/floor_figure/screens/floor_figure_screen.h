#pragma once
// Frm_H6_Sub "床1本拾い": the one-by-one floor take-off on the figure-screen frame. Its own are
// the slab picture with the row boxes over its edges, the slab or footing-slab choice and the
// structural ground-slab box of the header, the tabs 設定1-3 and the code lists the project's
// rebar, formwork and structure-division settings give.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include "estimator/takeoff/figure/screens/figure_screen.h"

namespace estimator::takeoff::floor_figure::screens {

class SlabPicture;

class FloorFigureScreen : public figure::screens::FigureScreen {
  Q_OBJECT
 public:
  FloorFigureScreen(figure::screens::ScreenContext& ctx, QWidget* parent = nullptr);

  QRadioButton* opSlab = nullptr;     // opT1(0) スラブ
  QRadioButton* opFooting = nullptr;  // opT1(1) 礎 版
  QCheckBox* chk_Kozodoma = nullptr;
  QTabWidget* SSTab_Config = nullptr;
  SlabPicture* picture = nullptr;

 protected:
  void buildHeaderExtras(QHBoxLayout* row) override;
  void buildRowArea(QWidget* area) override;
  void loadCodeLists() override;
  void showHeaderExtras(int listRow) override;
  void storeHeaderExtras(int listRow) override;
  std::vector<QString> focusOrder() const override;
  std::vector<std::vector<ui::HeadingBand>> gridHeadings() const override;
  QString seqFocus() const override { return QStringLiteral("imHUXSunpou"); }
  bool seqSearchFrom(const QWidget* w) const override;
};

// Registers Frm_H6_Sub as the figure screen of the S7 sheet (enabling its 絵入力).
void registerScreens();

}  // namespace estimator::takeoff::floor_figure::screens
