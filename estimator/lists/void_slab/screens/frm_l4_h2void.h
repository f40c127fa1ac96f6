#pragma once
// Frm_L4_H2VOID ("ボイドリスト"): the void-slab list's editor. The list of every mark (TSS, one
// row a mark) with its row commands; beside it the shown mark's section boxes, the drawn slab,
// the end dimensions, the bar grid SS (18 × 21) with its material dialog, the void reinforcing
// bars, 巾止筋長さ, 集計部位 and 端部自動複写; the guidance of the focused input.
//
// The list's rows are the editor's own (no sheet behind it): read from ボイドリスト when it
// opens, the shown mark written back into its row whenever another mark is shown, a row command
// runs or the editor closes. Closing replaces the table in one transaction; a save that fails
// keeps the editor, its rows and lock 45, which is given back only after a save that succeeded.
// The copy codes: "L4_VOID" for whole marks, "L4_H2VOID" for a block of the bar grid.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "estimator/lists/common/screens/list_face.h"
#include "estimator/lists/void_slab/void_editor.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/shell/guide/guide_settings.h"
#include "ui/grid/grid_types.h"

class QGridLayout;
class QGroupBox;
class QLayout;

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::lists::void_slab::screens {

class VoidPicture;
class Frm_L4_VOID_Sub;

inline constexpr int kVoidLock = 45;
inline constexpr const char* kVoidCode = "V1";
inline constexpr const char* kVoidRowsCopyCode = "L4_VOID";
inline constexpr const char* kVoidBlockCopyCode = "L4_H2VOID";

class Frm_L4_H2VOID : public common::screens::ListFace, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  Frm_L4_H2VOID(project::screens::ScreenContext& context, std::optional<shell::guide::GuideSettings> guide,
                QWidget* parent = nullptr);
  ~Frm_L4_H2VOID() override;

  bool loadFailed() const { return !loaded_; }

  // The rows with the shown mark written back.
  const std::vector<VoidRow>& rows();
  int shownRow() const { return shown_; }  // imTxt_No
  ui::RowSelection* rowSelection() const { return ListFace::rows_; }
  // Get_Ssp / SSR_PRN of the shown mark; ListDisplay of the mark list.
  void Get_Ssp(int row);
  void SSR_PRN();
  void ListDisplay();
  // The mark list's commands on its selected marks: 1 cut, 2 copy, 3 insert copied, 4 insert
  // blank, 5 delete (asks), 6 add 50 rows.
  void Row_Command(int choice);
  // A row action of the list's buttons, pop-up and keys: cut, copy and the inserts after the
  // simple check of the shown mark.
  void checkedRowCommand(int choice);
  // The bar grid's block commands on its selection: 0 cut, 1 copy, 2 paste, 3 clear.
  void mnu_TekkinRight_Click(int action);
  // The material dialog: -1 the grade of the bar grid's active diameter cell, 0-3 a void
  // reinforcing bar. Opens nothing elsewhere. The editor waits disabled until it closes.
  Frm_L4_VOID_Sub* openMaterial(int mode);
  // Replaces the table by the rows; false after a failure, which has been shown.
  bool Data_Output();

  void SeqSerch(bool fromErrorList);
  bool seekSeq(const project::screens::SeqSeek& seek) override;

  // The grid as the model reads it.
  BarGrid barGrid() const;

  ui::Grid* SS = nullptr;
  QCheckBox* SSCheck_Tanbu = nullptr;
  QCheckBox* chkSignOnly = nullptr;
  QComboBox* Cmb_CON = nullptr;
  QComboBox* Cmb_Katawaku = nullptr;
  QComboBox* Cmb_BUI = nullptr;
  VoidPicture* PicDsp = nullptr;

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void listFocused() override;
  void boxEntered(std::string_view name) override;
  void boxLeft(std::string_view name) override;
  void enterPressed(std::string_view name, bool backward) override;
  std::optional<char32_t> keyTaken(std::string_view name, char32_t typed) const override;
  void seqKey() override { SeqSerch(false); }

 private:
  // The section's fields grid (its end dimensions' grid in `ends`) and the grid of the void
  // reinforcing bars under the bar grid, `beside` them; layOutBoxes fills them.
  QGridLayout* buildSection(QGroupBox* panel, QGridLayout*& ends);
  QGridLayout* buildBars(QGroupBox* panel, QLayout* beside);
  QLineEdit* makeBox(const std::string& name, int width);
  QComboBox* makeCombo(const char* name, QWidget* parent);
  void showGrid(const BarGrid& grid);
  void colourDiameters();
  void colourDiameters(const BarGrid& grid);
  void setRows(int active);
  void showListLine(int row);
  void selectedMarks(int& a, int& b) const;
  void cellShow(ui::Cell cell);
  void showGuide(const std::string& key, const std::string& more = {});
  void focusInput(const std::string& name);
  // An input of the Enter order by name (the bar grid and the end-copy check too); none for
  // another name.
  QWidget* input(const std::string& name) const;
  // Enter in `from`: the focus to its neighbour on the ring (backward: the one before).
  void enterFrom(QWidget* from, bool backward);
  // eazyCheck: 0 passed, 1 asked and went on, 2 asked and stays.
  int eazyCheck();
  bool barKeyTyped(char32_t ch);
  void offGradeColumn();

  std::vector<VoidRow> marks_;
  std::vector<VoidRow> copied_;
  BarClip clip_;
  std::vector<std::string> storeys_;
  QStringList grades_;
  int shown_ = 1;
  bool loaded_ = false;
  bool saved_ = false;
  bool freshCell_ = true;  // the next digit typed replaces the cell's text
};

}  // namespace estimator::lists::void_slab::screens
