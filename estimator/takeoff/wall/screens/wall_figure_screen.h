#pragma once
// Frm_H7_Sub "壁拾い": the wall take-off on the figure-screen frame. Its own are the connection
// picture with the four connection combos, the main boxes of a take-off row (span, storey height,
// the members above and below, the vertical-bar instruction), an opening's fields, the five tabs
// of the item panel and the 地下壁 box of the header.
#include <QCheckBox>
#include <array>
#include <QTabWidget>

#include "estimator/takeoff/figure/screens/figure_screen.h"
#include "estimator/takeoff/wall/wall_sheet.h"

namespace estimator::takeoff::wall::screens {

class WallPicture;

class WallFigureScreen : public figure::screens::FigureScreen {
  Q_OBJECT
 public:
  WallFigureScreen(figure::screens::ScreenContext& ctx, QWidget* parent = nullptr);

  QCheckBox* chk_Chika = nullptr;  // 地下壁指示 of the line
  QTabWidget* TabST = nullptr;
  QPushButton* cmdDataUpd = nullptr;  // 最新の情報に更新: the storey table read again

  // 階基準情報を使用 on the active row (the pop-up of the height and member boxes).
  void useStoreyDefault(Given g);
  WallPicture* picture = nullptr;

 protected:
  void buildHeaderExtras(QHBoxLayout* row) override;
  void buildRowArea(QWidget* area) override;
  void loadCodeLists() override;
  void showHeaderExtras(int listRow) override;
  void storeHeaderExtras(int listRow) override;
  std::vector<QString> focusOrder() const override;
  std::vector<std::vector<ui::HeadingBand>> gridHeadings() const override;
  QString seqFocus() const override { return QStringLiteral("imHSupan"); }
  QString headerBoxName(std::size_t i) const override;
  void rowShown(int row) override;
  void lineShown() override;
  void textPopUpItems(ui::TextBox* box, QMenu& menu) override;

 private:
  std::vector<std::string> cellsOf(int row) const;
  void setCells(int row, const std::vector<std::string>& cells);
  // The storey defaults of a row (or of every row) filled again where not given.
  void refillRow(int row);
  void refillLine();
  // The inputs of the member below show for a basement wall only.
  void showWallKind();
  // Every row of the line: `loaded` marks what its stored values give first.
  void fillRows(bool loaded);
  // A group's box or combo was left or chosen: given once it differs from its default.
  void noteEdit(int row, Given g);

  std::vector<StoreyRow> storeys_;
};

// Registers Frm_H7_Sub as the figure screen of the W9 sheet (enabling its 絵入力).
void registerScreens();

}  // namespace estimator::takeoff::wall::screens
