#pragma once
// The dialogs of the small beams' bottom end-bar fractions, which read and write their own
// columns of 梁基準 on the row their page edits: 連続梁 (Frm_K3_S3, master Frm_K3M_S3: outer end,
// middle and inner end, adding up to 1) and 単独梁 (Frm_K3_S6, master Frm_K3M_S6: the end; 計算
// works out the middle and copies the end). ＯＫ checks, writes in one transaction and closes; a
// refused value or a failed write keeps the dialog open with its input.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::screens {

class EndBarDialog : public QDialog {
  Q_OBJECT
 public:
  // Reads the dialog's columns; throws StandardsError.
  void load();

  std::array<ui::TextBox*, 6> Text1{};  // numerator, denominator in turn
  QPushButton* Command1 = nullptr;      // ＯＫ
  QPushButton* Command2 = nullptr;      // キャンセル

 protected:
  EndBarDialog(const PageHost& host, const char* form, const char* masterForm, const char* caption, int boxes,
               std::vector<std::string> columns, QWidget* parent);
  virtual void showValues(const StandardsValues& v) = 0;
  // The first refusal: its message shown, the focus given; false when the values pass.
  virtual bool refused() = 0;
  virtual void write(StandardsSave& save) = 0;
  QHBoxLayout* row_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  std::vector<std::string> columns_;

 private:
  void confirm();
  PageHost host_;
  shell::codingsheet::ErrorListBehind errorList_;
};

class ContinuousEndBarDialog : public EndBarDialog {
  Q_OBJECT
 public:
  ContinuousEndBarDialog(const PageHost& host, QWidget* parent = nullptr);

 protected:
  void showValues(const StandardsValues& v) override;
  bool refused() override;
  void write(StandardsSave& save) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class SingleEndBarDialog : public EndBarDialog {
  Q_OBJECT
 public:
  SingleEndBarDialog(const PageHost& host, QWidget* parent = nullptr);
  // Label2/Label3 the middle, Label4/Label5 the other end.
  std::array<QLabel*, 4> labels{};
  QPushButton* Command3 = nullptr;  // 計算
  void calculate();

 protected:
  void showValues(const StandardsValues& v) override;
  bool refused() override;
  void write(StandardsSave& save) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the dialog on the page's row through the dialog service; a failed load shows why.
void runEndBarDialog(bool continuous, const PageHost& host, QWidget* parent);

}  // namespace estimator::standards::screens
