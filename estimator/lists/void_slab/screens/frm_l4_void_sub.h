#pragma once
// Frm_L4_VOID_Sub: the void list's material dialog. It offers the bar grades the project
// selected (an empty entry first) for one bar: a grade cell of the editor's bar grid, or one of
// the four void reinforcing bars; its caption names the bar. A grade the project no longer
// selects shows bare and comes back unchanged. Closing (its button, Enter or Escape, the close
// box) gives the first character of the list's text as the grade.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace estimator::lists::void_slab::screens {

class Frm_L4_VOID_Sub : public QDialog {
  Q_OBJECT
 public:
  // grades: "code name" entries; current: the bar's grade now.
  Frm_L4_VOID_Sub(const QString& caption, const QStringList& grades, const QString& current, QWidget* parent);

  // The grade the dialog gives back: the first character of the list's text.
  QString grade() const;

  QComboBox* Combo1 = nullptr;
  QLabel* SSPanel5 = nullptr;
  QPushButton* SSCmd_Close = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace estimator::lists::void_slab::screens
