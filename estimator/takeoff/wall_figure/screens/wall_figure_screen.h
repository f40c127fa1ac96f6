#pragma once
// Frm_H7_Sub "壁拾い": the wall take-off on the figure-screen frame. Its own are the connection
// picture with the four connection combos, the main boxes of a take-off row (span, storey height,
// the members above and below, the vertical-bar instruction), an opening's fields, the five tabs
// of the item panel and the wall kind of the header.
#include <QCheckBox>
#include <QRadioButton>
#include <array>
#include <QLabel>
#include <QTabWidget>

#include "estimator/takeoff/figure/screens/figure_screen.h"
#include "estimator/takeoff/wall_figure/wall_sheet.h"

namespace estimator::takeoff::wall_figure::screens {

class WallPicture;
class OpeningPicture;

class WallFigureScreen : public figure::screens::FigureScreen {
  Q_OBJECT
 public:
  WallFigureScreen(figure::screens::ScreenContext& ctx, QWidget* parent = nullptr);

  // 地下壁指示 of the line: "一般壁" (0) or "地下壁" (1, "B").
  std::array<QRadioButton*, 2> opT1{};
  bool isBasement() const { return opT1[1] && opT1[1]->isChecked(); }
  QTabWidget* TabST = nullptr;
  QPushButton* cmdDataUpd = nullptr;  // 最新の情報に更新: the storey table read again

  // 階基準情報を使用 on the active row (the pop-up of the height and member boxes).
  void useStoreyDefault(Given g);
  WallPicture* picture = nullptr;

  // The openings: tab 0 of PTab the openings by fitting mark (PSS0), 1 those by size (PSS1),
  // with the opening panel below them.
  QTabWidget* PTab = nullptr;
  std::array<ui::Grid*, 2> openingGrids{};
  std::array<QLabel*, 2> openingCounts{};  // "n" of 建具 n 件, 開口 n 件
  OpeningPicture* openingPicture = nullptr;
  std::array<bool, 9> openingMarksShown() const;
  // The grid of the selected tab and its kind.
  ui::Grid* openingGrid() const;
  Opening openingKind() const { return PTab && PTab->currentIndex() == 1 ? Opening::Size : Opening::Fitting; }
  // The opening pop-up's commands on the grid of the selected tab.
  void copyOpenings();
  void cutOpenings();
  void pasteOpenings();
  void insertBlankOpenings();
  void insertCopiedOpenings();
  void clearOpenings();
  void deleteOpenings(bool ask = true);
  void addOpeningRows();

 protected:
  void buildHeaderExtras(QHBoxLayout* row) override;
  void buildRowArea(QWidget* area) override;
  void loadCodeLists() override;
  void showHeaderExtras(int listRow) override;
  void storeHeaderExtras(int listRow) override;
  std::vector<QString> focusOrder() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  std::vector<std::vector<ui::HeadingBand>> gridHeadings() const override;
  QString seqFocus() const override { return QStringLiteral("cmbHBui0"); }
  bool seqSearchFrom(const QWidget* w) const override;
  void rowShown(int row) override;
  void lineShown() override;
  void textPopUpItems(ui::TextBox* box, QMenu& menu) override;
  void placeRowGrid(QVBoxLayout* right, QWidget* rowGrid) override;
  void takeRows(std::vector<std::vector<std::string>>& rows) override;
  std::vector<std::vector<std::string>> ownRows() const override;
  bool ownRowsAccepted() override;
  void shownLineMarked(bool protect) override;
  bool seekOwnSeq(const std::string& seq) override;

 private:
  // 階基準 as the storey defaults read it, after the storey table open in its sheet wrote.
  void readStoreyTable();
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

  ui::Grid* buildOpeningGrid(Opening kind, QWidget* page);
  QWidget* buildOpeningPanel();
  std::vector<std::string> openingCells(ui::Grid* g, int row) const;
  // The opening panel, the picture and the counter follow the active row of the grid.
  void showOpening(ui::Grid* g);
  void countOpenings(ui::Grid* g);
  void openingPictureOf(ui::Grid* g, int row);
  // A panel control written into the active row of the selected grid.
  void panelToOpening(int col);
  void numberOpenings(ui::Grid* g);
  // The end of an opening command; `at`, when given, is the active cell before rows were inserted
  // or deleted: it keeps its place (its row number), so the row shown is the one standing there.
  void endOpeningCommand(ui::Grid* g, ui::Cell at = {});
  std::pair<int, int> selectedOpenings(ui::Grid* g) const;
  bool openingRowsSelected(ui::Grid* g) const;

  std::vector<StoreyRow> storeys_;
  std::vector<figure::Choice> wires_;
  QWidget* openingPanel_ = nullptr;
  QWidget* headerKind_ = nullptr;  // the header's second row: the wall kind and 躯体区分
  QHBoxLayout* takeoffRow_ = nullptr;  // the take-off rows' area: the row grid, picture, boxes, tabs
  bool panelLive_ = true;
};

// Registers Frm_H7_Sub as the figure screen of the W9 sheet (enabling its 絵入力).
void registerScreens();

}  // namespace estimator::takeoff::wall_figure::screens
