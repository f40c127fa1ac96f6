#pragma once
// Frm_CAD_HELP: what the plan import does and does not do, by element, as fixed text.
#include <QDialog>

class QPushButton;
class QTabWidget;

namespace estimator::plan_link::screens {

class Frm_CAD_HELP : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_CAD_HELP(QWidget* parent = nullptr);

  QTabWidget* SSTab1 = nullptr;
  QPushButton* Command1 = nullptr;
};

}  // namespace estimator::plan_link::screens
