#pragma once
// Frm_G7_Sub222 ("階基準（簡易モード）"): the storey table of the simple input mode, one grid line
// per row from the roof (line 1) down to the foundation row, with the ticked concrete strengths
// beside it, the cursor direction after Enter ("↑" carries a value up into empty cells), and a
// guide text and picture for the active cell.
//
// States: loaded (lock 7 held by the opener) -> editing (the grid only) -> "上書" saves every
// line (one transaction) -> closing: with the simple check on, a blank storey height asks
// first (No keeps the screen); then every line is saved, lock 7 released and the frame given
// "G7", 0. A failed save shows the error and keeps the screen. "詳細" closes in the same way but
// keeps lock 7 and opens the storey form screen.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <array>
#include <filesystem>

#include "estimator/project/header/storey_form.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

namespace estimator::project::header::screens::storey {

using ScreenContext = estimator::project::screens::ScreenContext;

// Where the screen finds its guide texts and pictures.
struct StoreyGuide {
  std::filesystem::path guideFile;      // the workstation's guide settings file
  std::filesystem::path pictureFolder;  // the folder of the guide pictures (GIF_KAIKIJUN)
};

class Frm_G7_Sub222 : public ui::Screen, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  Frm_G7_Sub222(ScreenContext& context, StoreyGuide guide, QWidget* parent = nullptr);
  ~Frm_G7_Sub222() override;

  // Display: the foundation row's height active, the grid focused, its guide shown.
  void Display();
  // The error list's jump: this screen has no SEQ search; open already, it starts again where
  // Display puts it, as when the jump opens it.
  bool seekSeq(const project::screens::SeqSeek& seek) override;
  // The guide of a cell: text from section "G階基準", picture by column and line.
  void showGuide(int line, int col);
  // "上書": every line back to the table in one transaction; false after a failure (shown).
  bool saveAll();
  // Enter / Shift+Enter in the grid.
  void enterMove(bool backwards);
  // "詳細": the storey form screen in place of this one, lock 7 kept.
  void openDetail();
  // A click on a strength line: the selected cells of column 4 or 5 get its text.
  void strengthChosen(int line);

  // The grid's typing mode follows the mouse: a press ends it, a release on one cell starts it;
  // whole lines selected stay selected across every column.
  void gridMousePressed();
  void gridMouseReleased();
  // The grid's place by its lines (simpleGridPlace), in the area left of the lists.
  void placeGrid();

  int lines() const { return int(lines_.size()); }
  QString guidePicture() const { return picture_; }

  ui::Grid* spdFloorBase = nullptr;
  ui::Grid* vaSpread2 = nullptr;
  std::array<QRadioButton*, 2> Option1{};  // ↑, →
  QLabel* SSPnl_Guid_Picture = nullptr;
  QPlainTextEdit* SSPnl_Guid_String = nullptr;
  QLabel* SSPnl_kaihyouji = nullptr;
  std::array<QPushButton*, 3> SSCommand1{};  // 閉じる, 上書, 詳細
  QWidget* gridArea = nullptr;                // the room the grid is placed in

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  std::vector<header::SimpleStoreyLine> gridLines() const;
  ui::KeyResult gridKey(ui::KeyPress& k);
  void cellEdited(int line, int col);
  bool closeCheck();

  ScreenContext& ctx_;
  StoreyGuide guide_;
  header::StoreyLists lists_;
  std::vector<header::SimpleStoreyLine> lines_;
  QString picture_;
  bool keepLock_ = false;
  QSpacerItem* gridTop_ = nullptr;  // the room above the grid
};

// The guide texts of the storey screens (sections "G階基準" and "C階基準"), written into the guide
// settings file when they are missing; the schematic guide pictures, written into the picture
// folder when they are missing.
void storeyGuideUpdate(const StoreyGuide& guide);

}  // namespace estimator::project::header::screens::storey
