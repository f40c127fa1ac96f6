#pragma once
// The main screen's two small dialogs: Form_A06_New "新規作成" (a new empty sheet, then its
// editor) and Form_A06_ReName "名前の変更". A refused name keeps the dialog open and writes
// nothing.
#include <QDialog>

#include "platform/db/connection.h"

class QLineEdit;
class QPushButton;

namespace estimator::earthwork::screens {

class Form_A06_New : public QDialog {
  Q_OBJECT
 public:
  explicit Form_A06_New(platform::db::Connection& project, QWidget* parent = nullptr);
  // The key allocated by ＯＫ (0: none; the 20-sheet message closes the dialog too).
  int key() const { return key_; }
  QString name() const;
  void ok();

  QLineEdit* imText1;
  QPushButton *Command1, *Command2;

 private:
  platform::db::Connection& db_;
  int key_ = 0;
};

class Form_A06_ReName : public QDialog {
  Q_OBJECT
 public:
  Form_A06_ReName(platform::db::Connection& project, int key, const QString& oldName, QWidget* parent = nullptr);
  void ok();

  QLineEdit* imText1[2];
  QPushButton *Command1, *Command2;

 private:
  platform::db::Connection& db_;
  int key_;
};

}  // namespace estimator::earthwork::screens
