#pragma once
// Frm_H2_Sub "柱拾い": the column take-off on the figure-screen frame. Its own are the column type
// (標準 / 途中階 / 間柱) and the anchor plates of the header, six storey panels stacked from the
// bottom up with the column drawn at each storey (the footing under a standard line's first
// row, the anchorage of a 途中階 line), the settings tabs of the active row, and the commands
// 階基準の階をｾｯﾄ (one row per storey from 最下階 to 最上階), 柱記号の一括入力 (the mark into every
// row with a storey) and 最新の情報に更新 (the storey heights read again).
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QTabWidget>

#include <optional>

#include "estimator/takeoff/column_figure/column_sheet.h"
#include "estimator/takeoff/figure/screens/figure_screen.h"
#include "ui/input/text_box.h"

namespace estimator::takeoff::column_figure::screens {

class StoreyPanels;

class ColumnFigureScreen : public figure::screens::FigureScreen {
  Q_OBJECT
 public:
  explicit ColumnFigureScreen(figure::screens::ScreenContext& ctx, QWidget* parent = nullptr);

  // 階基準の階をｾｯﾄ (asked first): 最下階 and 最上階 become the first and last storey of 階基準, and
  // the grid one row per storey; false when declined or 階基準 lists none.
  bool setStoreys();
  // The grid gets one row per storey of 階基準 from `low` to `high` (blank: `low`), the highest on
  // top, a row already there for a storey keeping its values; false (and a message) when the
  // range cannot be expanded.
  bool setStoreyRange(const std::string& low, const std::string& high);
  // 柱記号の一括入力 shows the mark chooser picTKigou; its OK writes imTKigou into the mark of
  // every row with a storey (setMarks), ｷｬﾝｾﾙ nothing; both close it and go on to 台数.
  void showMarkChooser();
  void closeMarkChooser(bool apply);
  void setMarks();
  // 最新の情報に更新: 階基準 read again.
  void refreshStoreys();
  // The storey panels in use, from the lowest up: true where the column is drawn round.
  std::vector<bool> roundPanels() const;

  QButtonGroup* optTType = nullptr;
  QComboBox* cmbTeiHT = nullptr;
  QComboBox* cmbTeiFT = nullptr;
  QFrame* picTKigou = nullptr;
  ui::TextBox* imTKigou = nullptr;
  QPushButton* cmdTKigouOk = nullptr;
  QPushButton* cmdTKigouCancel = nullptr;
  QPushButton* cmdKaiSet = nullptr;
  QPushButton* cmdKigouSet = nullptr;
  QPushButton* cmdRefresh = nullptr;
  QTabWidget* SSTab1 = nullptr;
  StoreyPanels* panels = nullptr;

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void buildHeaderExtras(QHBoxLayout* row) override;
  void buildRowArea(QWidget* area) override;
  void loadCodeLists() override;
  void showHeaderExtras(int listRow) override;
  void storeHeaderExtras(int listRow) override;
  std::vector<QString> focusOrder() const override;
  std::vector<std::vector<ui::HeadingBand>> gridHeadings() const override;
  QString seqFocus() const override { return QStringLiteral("imKigou"); }
  QString headerSeqFocus() const override { return QStringLiteral("imTMei"); }
  QString headerBoxName(std::size_t i) const override;
  void rowShown(int row) override;
  void lineShown() override;
  void takeRows(std::vector<std::vector<std::string>>& rows) override;
  void textPopUpItems(ui::TextBox* box, QMenu& menu) override;

 private:
  void drawPanels();
  // 最下階 or 最上階 left changed: the rows follow the new range (asked when the box held a
  // storey); declined or refused, the box gets its storey back.
  void storeyBoxLeft(bool lowest);
  std::vector<std::string> rowCells(int row) const;
  // The row's edited values become its own, the others its storey's; true when a cell changed.
  bool followStorey(int row);
  // 階基準情報を使用 on the active row.
  void useStoreyValues(Own g);
  static std::optional<Own> ownOf(const ui::TextBox* box);

  std::vector<std::pair<std::string, std::string>> storeys_;  // 階垂直, 階高 of 階基準
  std::vector<StoreyValues> storeyValues_;
  std::vector<std::string> rangeStoreys_;  // 階基準's storeys but its last, for the column list's ranges
  QString shownLow_, shownHigh_;  // the storey range the rows follow (list cells)
  bool settingRange_ = false;
  bool slabMarks_ = false;  // 床計算 2: the rows' slab marks are kept
};

// Registers Frm_H2_Sub (絵入力 on Frm_H2 and the figure variant of "Com_H2_Click"), refused while
// a range row of 柱拾い cannot be expanded.
void registerScreens();

}  // namespace estimator::takeoff::column_figure::screens
