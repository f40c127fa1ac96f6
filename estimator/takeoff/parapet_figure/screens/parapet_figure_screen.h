#pragma once
// Frm_H14_Sub "パラペット拾い": the parapet take-off on the figure-screen frame. Its own are the span
// figure (the parapet between its two connections, the span length, the parapet, corner and
// stop-formwork places) and the structure division of the header.
#include <QComboBox>

#include "estimator/takeoff/figure/screens/figure_screen.h"

namespace estimator::takeoff::parapet_figure::screens {

class SpanPicture;

class ParapetFigureScreen : public figure::screens::FigureScreen {
  Q_OBJECT
 public:
  explicit ParapetFigureScreen(figure::screens::ScreenContext& ctx, QWidget* parent = nullptr);

  QComboBox* cmbSkeleton = nullptr;
  SpanPicture* span = nullptr;

 protected:
  void buildHeaderExtras(QHBoxLayout* row) override;
  void buildRowArea(QWidget* area) override;
  std::vector<QString> focusOrder() const override;
  std::vector<std::vector<ui::HeadingBand>> gridHeadings() const override;
  QString seqFocus() const override { return QStringLiteral("imSpan"); }
  QString headerBoxName(std::size_t i) const override;
  void rowShown(int row) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Registers Frm_H14_Sub (絵入力 on Frm_H14 and the figure variant of "Com_H14_Click").
void registerScreens();

}  // namespace estimator::takeoff::parapet_figure::screens
