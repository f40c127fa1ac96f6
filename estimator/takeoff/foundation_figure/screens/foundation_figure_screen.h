#pragma once
// Frm_H1_Sub "基礎拾い": the foundation take-off as one grid of every record (spdTName) beside a
// row editor. There are no lines and no work tables: 上書, 表入力 and closing store the whole
// grid into 基礎拾い in one transaction; a failed store says why and keeps the screen, the table
// and the lock. The editor shows the row's shape from 基礎リスト (read at load and by 最新の情報に
// 更新), the ends of a continuous footing and the sloped footing's upper face (②), pale yellow
// while it is the list's.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/takeoff/figure/figure_sheet.h"
#include "estimator/takeoff/foundation_figure/foundation_rows.h"
#include "ui/frame/screen.h"

class QGridLayout;
class QProgressBar;
class QHBoxLayout;
class QVBoxLayout;

namespace ui {
class Grid;
class TextBox;
}  // namespace ui

namespace estimator::takeoff::foundation_figure::screens {

class ShapePicture;

// The eight end-type pictures ("l" or "r", the end type C, D, E or F, ".gif") the continuous-
// footing panel shows, written into the folder where missing (drawn, as PNG data); a folder
// that cannot be written is left as it is and the screen says which picture it lacks.
void writeEndTypePictures(const std::filesystem::path& folder);

class FoundationFigureScreen : public ui::Screen, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  // pictureFolder: the end-type pictures' folder (ZuPath); empty: the ends show no pictures.
  explicit FoundationFigureScreen(project::screens::ScreenContext& ctx, std::filesystem::path pictureFolder = {},
                                  QWidget* parent = nullptr);

  // 上書: the whole grid into 基礎拾い; false (said) after a failure.
  bool overwrite();
  // 表入力: stores, closes keeping the lock, shows the table screen.
  bool switchToTable();
  // 最新の情報に更新: open list and storey sheets write their grids, 基礎リスト is read again and
  // every row's shape and list values with it; an own upper face left blank is the list's again.
  void refreshFromList();
  // 基礎リストデータ更新 (the pop-up of the upper-face boxes): the shown row's short (or long)
  // side of ② is the list's again.
  void restoreListValue(bool shortSide);
  // ＳＥＱ 1, 2, 3 ... of the stored records in キー order (the grid is stored first, so that
  // its rows and the table agree); false (said) after a failure, which changes nothing.
  bool Conv_SeqReNo();
  // Row commands on the selected grid rows.
  void addRows();
  void insertBlankRows();
  void copyRows();
  void cutRows();
  void insertCopiedRows();
  void deleteRows(bool ask = true);
  // 保護 / 解除: the selected rows red with their mark, or pale yellow without; 上書, 表入力 and
  // closing store the mark as 行色属性, so a plan import that keeps protected data keeps them.
  void protectRows(bool protect);
  // The error list's way in: the last row whose SEQ is not above the sought one.
  bool Seq_Find(const QString& seq);
  // The row of the SEQ, then the box (or list) of the field the error names.
  bool seekSeq(const project::screens::SeqSeek& seek) override;

  // The rows as the grid holds them (one per grid row).
  const std::vector<FoundationRow>& rows() const { return rows_; }
  int currentRow() const { return current_; }

  ui::Grid* spdTName = nullptr;
  QPushButton* CloseButton = nullptr;
  QPushButton* TableButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* cmdDataUpd = nullptr;
  QProgressBar* PBAR = nullptr;  // a store's progress
  QComboBox* cmbStyle = nullptr;
  QComboBox* cmbLPType = nullptr;
  QComboBox* cmbRPType = nullptr;
  ui::TextBox* txtShortSide2 = nullptr;
  ui::TextBox* txtLongSide2 = nullptr;
  QLabel* lblSeq = nullptr;
  QLabel* lblStyle = nullptr;
  ShapePicture* picStyle = nullptr;
  // The formwork-face pictures KataStyle(0) to KataStyle(7) of the isolated shapes, and the
  // note a continuous footing shows in their place.
  std::vector<QWidget*> KataStyle;
  QLabel* lblRen = nullptr;
  QLabel* imgLeft = nullptr;
  QLabel* imgRight = nullptr;
  // Each end's mark caption and unit, switched by its end type; its connection formwork's caption.
  QLabel* lblLMarkSize = nullptr;
  QLabel* lblRMarkSize = nullptr;
  QLabel* lblLMarkSize2 = nullptr;
  QLabel* lblRMarkSize2 = nullptr;
  QLabel* lblLKatawaku = nullptr;
  QLabel* lblRKatawaku = nullptr;

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Box {
    std::string column;
    QWidget* widget = nullptr;
  };
  // A choice of the project's formwork kinds or structure divisions over a row's column.
  struct CodeList {
    std::string column;
    QComboBox* combo = nullptr;
    bool division = false;
    std::vector<figure::Choice> items;
  };
  bool store();
  void fillGrid();
  void showGridRow(int row);
  void showRow(int row);
  void boxToRow(const Box& b);
  std::string value(int row, std::string_view column) const;
  void setValue(int row, std::string_view column, const std::string& v);
  std::pair<int, int> selectedRows() const;
  void numberGrid();
  // The end of a row command: the row `shownRow` (for most commands the place of the row shown
  // before it) alone selected and active, shown afresh when `show`, the grid given the focus when
  // `focusGrid`.
  void endRowCommand(int shownRow, bool show, bool focusGrid);
  // The selected rows into the copy buffer; false when none are selected.
  bool takeCopies();
  ui::TextBox* addBox(QWidget* parent, const char* name, const char* column, int chars);
  QComboBox* addList(QWidget* parent, const QString& name, const char* column, bool division, int width);
  // The window's parts as the constructor makes them: the list of lines and its row commands, the
  // row editor (its header, shape, ends and formwork kinds from the editor's cell table, block by
  // block into `grids`) and the commands' connections.
  QVBoxLayout* addNameList();
  QWidget* addEditor();
  QWidget* addEnd(int side, QWidget* ends, std::span<QGridLayout*> grids);
  QHBoxLayout* addFormworkKinds(QWidget* editor, std::span<QGridLayout*> grids);
  void connectCommands();
  // The boxes and lists of a block of the cell table, in its order, into `parent`; then the
  // block's controls (the screen's own among them) and captions laid into its grid.
  void addCellBoxes(int block, QWidget* parent);
  void layOutCellsOf(int block, std::span<QGridLayout* const> grids);
  void loadCodeLists();
  // The end-type change's picture of one end (0 left, 1 right) for its type's code.
  void showEndPicture(int side, const std::string& type);
  // Enter (backwards: Shift+Enter) from a control of the order; false when it has no place there.
  bool enterMove(QWidget* from, bool backwards);
  void routeEnter();

  project::screens::ScreenContext& ctx_;
  std::filesystem::path pictureFolder_;
  FoundationList list_;
  std::vector<FoundationRow> rows_;
  std::vector<Box> boxes_;
  std::vector<CodeList> lists_;
  // The captions and boxes of the sloped footing's upper face, and of the beam width.
  std::vector<QWidget*> upperFaceBoxes_, beamWidthBoxes_;
  // The pickup pane: the header's boxes with their captions and the formwork kinds.
  std::vector<QWidget*> pickupPane_;
  std::vector<FoundationRow> copied_;
  int current_ = 0;
  bool showing_ = false;
  bool growingBlock_ = false;  // a Shift+move key is growing the grid's block: the shown row waits
  bool toTable_ = false;
  bool stored_ = false;
};

// Registers Frm_H1_Sub (絵入力 on Frm_H1 and the figure variant of "Com_H1_Click"); pictureFolder
// gives the end-type pictures' folder at each opening (none: no end pictures).
void registerScreens(std::function<std::filesystem::path()> pictureFolder = {});

}  // namespace estimator::takeoff::foundation_figure::screens
