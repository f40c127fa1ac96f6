#pragma once
// "柱基準 仕口フープ補強" (Frm_K2_S3H, master copy Frm_K2M_S3H): when the calculation adds
// joint-zone hoops by itself, kept in 柱基準.フープ補強タイプ (0 never, 1 where the storeys'
// sections differ, 2 for hoops other than D13, 3 for hoops of D10 and less). The hoop page opens
// it on the connection and row it edits; every closing writes the chosen option (0 when none).
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "estimator/standards/standards_record.h"

namespace estimator::standards::column::screens {

class JointHoopDialog : public QDialog {
  Q_OBJECT
 public:
  JointHoopDialog(platform::db::Connection& db, StandardsTarget target, QWidget* parent = nullptr);
  ~JointHoopDialog() override;

  // Reads the stored value: "0" to "3" choose their option, anything else the first. False
  // after a failed read (shown); the dialog then writes nothing.
  bool load();
  QRadioButton* Option1(int index) const { return options_.at(static_cast<std::size_t>(index)); }
  QPushButton* Command1 = nullptr;  // 閉じる

  void done(int result) override;

 private:
  platform::db::Connection& db_;
  StandardsTarget target_;
  std::array<QRadioButton*, 4> options_{};
  bool loaded_ = false;
};

// Shows the dialog modal through the dialog service (answered by its form name in tests).
void openJointHoop(platform::db::Connection& db, const StandardsTarget& target, QWidget* parent);

}  // namespace estimator::standards::column::screens
