#pragma once
// Frm_H2_Sub "柱拾い": the column take-off on the figure-screen frame. Its own are the header
// column (通り名, 階基準の階をｾｯﾄ, 最下階, 最上階, 柱記号の一括入力 with its mark chooser, 台数, the
// column type 標準 / 途中階 / 間柱, the line's anchor plates, the SEQ), the settings tabs 設1 / 設2 /
// 設3 of the storey that has the focus below it, and the figure: six storey panels stacked from
// the bottom up, each one storey of the line with its boxes (柱記号, 階高, 梁成, 床記号; the
// lowest panel 基礎高, the next 下定着長さ of a 途中階 line) over the column drawn at that storey.
// The row grid at the right edge is the figure's index: one row per storey, the highest on top;
// a row picked there brings its storey into the figure.
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <array>
#include <map>
#include <optional>

#include "estimator/takeoff/column_figure/column_sheet.h"
#include "estimator/takeoff/figure/screens/figure_screen.h"
#include "ui/input/text_box.h"

namespace estimator::takeoff::column_figure::screens {

class StoreyPanel;

class ColumnFigureScreen : public figure::screens::FigureScreen {
  Q_OBJECT
 public:
  static constexpr int kPanels = 6;

  explicit ColumnFigureScreen(figure::screens::ScreenContext& ctx, QWidget* parent = nullptr);

  // 階基準の階をｾｯﾄ (asked first): 最下階 and 最上階 become the first and last storey of 階基準, and
  // the grid one row per storey; false when declined or 階基準 lists none. The focus goes to 台数.
  bool setStoreys();
  // The grid gets one row per storey of 階基準 from `low` to `high` (blank: `low`), the highest on
  // top, a row already there for a storey keeping its values; false (and a message) when the
  // range cannot be expanded. The figure shows the lowest storeys.
  bool setStoreyRange(const std::string& low, const std::string& high);
  // 柱記号の一括入力 shows the mark chooser picTKigou; its OK writes imTKigou into the mark of
  // every storey row (setMarks), ｷｬﾝｾﾙ nothing; both close it and go on to 台数.
  void showMarkChooser();
  void closeMarkChooser(bool apply);
  void setMarks();
  // 最新の情報に更新: 階基準 read again (its open sheet and the column list's written first); rows
  // showing the storey's values take them as they now are.
  void refreshStoreys();

  // The storey window: grid row `index` at its top (as far as the line goes); `scroll` also
  // scrolls a grid of more than 29 rows to it.
  void showWindow(int index, bool scroll);
  // The grid row panel k shows (0: the panel is not in use), its picture's name ("SBtmSb": the
  // shape S or R, the place Btm / Mid / Top, the kind S / Sb / M; empty when not in use) and a
  // box of it by the grid column it writes (nullptr: the panel has none).
  int slotRow(int k) const { return slotRow_[std::size_t(k)]; }
  QString panelPicture(int k) const;
  ui::TextBox* panelBox(int k, int column) const;
  // The panel whose storey has the focus (-1: none).
  int focusPanel() const { return focusPanel_; }
  // The storey panels in use, from the lowest up: true where the column is drawn round.
  std::vector<bool> roundPanels() const;

  QButtonGroup* optTType = nullptr;
  QComboBox* cmbTeiHT = nullptr;
  QComboBox* cmbTeiFT = nullptr;
  QFrame* picTKigou = nullptr;
  ui::TextBox* imTKigou = nullptr;
  QPushButton* cmdTKigouOk = nullptr;
  QPushButton* cmdTKigouCancel = nullptr;
  QPushButton* cmdTKai = nullptr;     // 階基準の階をｾｯﾄ
  QPushButton* cmdTKigou = nullptr;   // 柱記号の一括入力
  QPushButton* cmdDataUpd = nullptr;  // 最新の情報に更新
  QTabWidget* SSTab1 = nullptr;
  QLabel* Kata_Lbl = nullptr;  // "型枠種別" and the storey of the settings shown

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void buildHeaderExtras(QHBoxLayout* row) override;
  void buildRowArea(QWidget* area) override;
  void placeHeader(QVBoxLayout* right, QWidget* header) override;
  void placeRowGrid(QVBoxLayout* right, QWidget* rowGrid) override;
  void loadCodeLists() override;
  void showHeaderExtras(int listRow) override;
  void storeHeaderExtras(int listRow) override;
  std::vector<QString> focusOrder() const override;
  std::vector<std::vector<ui::HeadingBand>> gridHeadings() const override;
  QString headerSeqFocus() const override { return QStringLiteral("imTMei"); }
  QString headerBoxName(std::size_t i) const override;
  void rowShown(int row) override;
  void lineShown() override;
  void takeRows(std::vector<std::vector<std::string>>& rows) override;
  void textPopUpItems(ui::TextBox* box, QMenu& menu) override;
  bool ownEnterMove(QWidget* from, bool shift) override;
  bool seqSearchFrom(const QWidget* w) const override;
  void showSeqRow(int row) override;
  void gridRowPicked(int row) override;
  QWidget* fieldBox(int column) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One storey panel's boxes; footing in panels 0 (基礎高) and 1 (下定着長さ) only.
  struct PanelBoxes {
    QLabel* storey = nullptr;
    ui::TextBox* height = nullptr;
    QLabel* markLabel = nullptr;
    ui::TextBox* mark = nullptr;
    QLabel* beamLabel = nullptr;
    ui::TextBox* beamKind = nullptr;
    ui::TextBox* beamMark = nullptr;
    QLabel* slabLabel = nullptr;
    ui::TextBox* slab = nullptr;
    QLabel* footingLabel = nullptr;
    ui::TextBox* footing = nullptr;
  };
  void buildPanel(int k, QWidget* figure);
  ui::TextBox* panelText(StoreyPanel* panel, int k, const char* name, int column, int chars, QRect at);
  // The panel and grid column of a panel box; nullopt for any other control.
  std::optional<std::pair<int, int>> panelOf(const QObject* w) const;
  int panelShowing(int row) const;
  // The panel's boxes from its grid row, and back from one of them.
  void fillPanel(int k);
  void panelBoxLeft(int k, int column);
  // A storey field of panel k got the focus: its row is the grid's active one, the settings
  // tabs show it, the pictures mark it.
  void focusStorey(int k);
  void setActiveRow(int row);
  void selectWindow();
  // The row heights of the grid by its storeys.
  void fitRowHeights();
  void updatePictures();
  // The column list's rows of the marks shown, read again (the list may have changed).
  void readShapes();
  QString pictureName(int k) const;
  int lineType() const;  // 0 標準, 1 途中階, 2 間柱
  QWidget* settingsBox(const char* name) const;
  void focusSettings(int tab, const char* name);
  QWidget* chosenType() const;
  // 最下階 or 最上階 left changed: the rows follow the new range (asked when the box held a
  // storey); declined or refused, the box gets its storey back.
  void storeyBoxLeft(bool lowest);
  std::vector<std::string> rowCells(int row) const;
  // The row's edited values become its own, the others its storey's; true when a cell changed.
  bool followStorey(int row);
  // 階基準情報を使用 on the row of panel k.
  void useStoreyValues(int k, Own g);
  static std::optional<Own> ownOf(const QObject* box);
  void setTabOrders();

  std::array<StoreyPanel*, kPanels> picHFloor{};
  std::array<PanelBoxes, kPanels> boxes_{};
  std::array<int, kPanels> slotRow_{};
  int windowTop_ = 0;
  int focusPanel_ = -1;
  QVBoxLayout* headerColumn_ = nullptr;
  QHBoxLayout* areaRow_ = nullptr;
  QWidget* rowGrid_ = nullptr;
  QLabel* lblTSeq = nullptr;
  bool picking_ = false;  // the active row set by the figure: no window move
  QString focusText_;     // the text of the storey or header storey field that last got the focus
  bool storeyEnter_ = false;  // 最下階 or 最上階 is being left by Enter
  std::map<QString, std::vector<ListShape>> shapes_;  // the column list's rows by mark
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
