#pragma once
// frmSoilPrint "印刷": the part kinds printed, the plan name line and its size, the colour legend
// (only when the floor's roots give one) and the area (the visible area, or a scale whose base
// point is clicked afterwards). 確定 asks first; the visible area prints at once.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "planeditor/commands/plan_print.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QPushButton;

namespace planeditor::shell::earthwork {

class frmSoilPrint : public QDialog {
  Q_OBJECT
 public:
  struct Hooks {
    // Prints the visible area: printed, given up (no PDF file chosen) or refused.
    std::function<commands::PrintEnd()> printView;
    // A notice to the running command (the print done, or the base point to be asked for).
    std::function<void(const char* notice)> notice;
    // Closed by 取消.
    std::function<void()> cancelled;
  };
  frmSoilPrint(bool depths, Hooks hooks, QWidget* parent);

  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // The kind boxes in their order: 基礎 … 総掘・山留.
  std::array<bool, 8> kinds() const;
  bool name() const;
  double nameSize() const;  // 5 when the list's value is 0
  bool legend() const;
  bool byScale() const;
  // The number after "1/"; none when its text is no number.
  std::optional<double> scale() const;

  // The file a print without a printer goes to (asked for when empty; tests set it).
  void setPdfFile(const QString& path) { pdfFile_ = path; }
  const QString& pdfFile() const { return pdfFile_; }

  // "確定" after its question; "取消".
  void confirm();
  void cancel();

  std::array<QCheckBox*, 8> chkKind{};
  QCheckBox* chkOPTDrwName = nullptr;
  QComboBox* cmbDrwName = nullptr;
  QCheckBox* chkOPTColor = nullptr;
  QRadioButton* optScale = nullptr;
  QRadioButton* optView = nullptr;
  QComboBox* cmbScale = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void sizeEdited();
  Hooks hooks_;
  double size_ = 3;
  QString pdfFile_;
};

}  // namespace planeditor::shell::earthwork
