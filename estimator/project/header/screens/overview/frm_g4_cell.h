#pragma once
// The cell dialogs of the anchorage grid. Frm_G4_S1 ("Ｓ１、Ｓ２、Ｓ３入力", or the L row's symbol
// and " 入力") edits a rule of rows Ｓ１-Ｓ３ (a multiple or a length) or an L row's multiple;
// Frm_G4_S2 ("S4") the rule Ｓ４, which may also be the larger of a multiple and a length. Both
// read the cell's row when they open, check every box on "ＯＫ", write the row with one UPDATE and
// hand the cell's new text back; "キャンセル" and the close box hand back the text given.
//
// States: open (the rule's values in the boxes) -> "ＯＫ": refused boxes shown one after the
// other, the focus on the last one (its option when the box is disabled), the dialog open ->
// written: closed, result() the new text. A failed write (also a row the table lacks) shows the
// error and keeps the dialog open with its boxes; the cell keeps its text.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "estimator/project/header/overview_page4.h"
#include "ui/input/text_box.h"

namespace estimator::project::header::screens::overview {

class AnchorageCellDialog : public QDialog {
  Q_OBJECT
 public:
  // The form so far, and back.
  header::AnchorageCellForm form() const;
  void setForm(const header::AnchorageCellForm& form);
  // The text the cell shows after the dialog: the new one after a write, else the text given.
  const QString& result() const { return result_; }

  QRadioButton* Opt_d = nullptr;
  QRadioButton* Opt_m = nullptr;
  QRadioButton* Opt_dm = nullptr;  // Ｓ４ only
  ui::TextBox* Txt_d = nullptr;
  ui::TextBox* Txt_m = nullptr;
  ui::TextBox* Txt_d2 = nullptr;   // Ｓ４ only
  ui::TextBox* Txt_m2 = nullptr;   // Ｓ４ only
  QLabel* Label1 = nullptr;        // 径倍 of an L row, whose option is hidden
  QLabel* Label3 = nullptr;        // ｄ
  QLabel* Label4 = nullptr;        // ｍ
  QLabel* Label7 = nullptr;        // ｄ かつ
  QLabel* Label6 = nullptr;        // ｍ
  QPushButton* Cmd_Update = nullptr;  // ＯＫ
  QPushButton* Cmd_Cancel = nullptr;  // キャンセル

  // "ＯＫ": the checks, the write, the close.
  void update();

 protected:
  AnchorageCellDialog(const QString& formName, const header::AnchorageTable& table, const header::AnchoragePlace& place,
                      const QString& text, QWidget* parent);
  void showEvent(QShowEvent* event) override;

 private:
  void choose(header::AnchorageChoice choice);
  void enterMove(ui::TextBox* box);
  header::AnchorageChoice choice() const;

  header::AnchorageTable table_;
  header::AnchoragePlace place_;
  QString result_;
  bool loading_ = false;
  bool lRow_ = false;
  bool s4_ = false;
};

class Frm_G4_S1 : public AnchorageCellDialog {
  Q_OBJECT
 public:
  Frm_G4_S1(const header::AnchorageTable& table, const header::AnchoragePlace& place, const QString& text,
            QWidget* parent = nullptr);
};

class Frm_G4_S2 : public AnchorageCellDialog {
  Q_OBJECT
 public:
  Frm_G4_S2(const header::AnchorageTable& table, const header::AnchoragePlace& place, const QString& text,
            QWidget* parent = nullptr);
};

// Display of the dialog of a cell (Frm_G4_S2 for Ｓ４, else Frm_G4_S1), modal, through the dialog
// service ("Frm_G4_S1" / "Frm_G4_S2"): the cell's text afterwards (the given text when cancelled).
QString openAnchorageCellDialog(const header::AnchorageTable& table, const header::AnchoragePlace& place,
                                const QString& text, QWidget* parent);

}  // namespace estimator::project::header::screens::overview
