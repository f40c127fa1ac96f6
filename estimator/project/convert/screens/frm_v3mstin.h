#pragma once
// Frm_V3MstIn: the masters of an older version (3.0, 3.5 or 4.0) to import, as ten "0"/"1"
// characters in the order of the boxes; "" when cancelled. The server list holds the servers the
// older version's program lists in the user's settings ("ServerGroup"), else the server the
// program is connected to; the choice is not handed back, as the import reads the old masters
// beside the current ones.
#include <QDialog>
#include <array>

#include "platform/config/user_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace estimator::project::convert::screens {

class Frm_V3MstIn : public QDialog {
  Q_OBJECT
 public:
  Frm_V3MstIn(int version, const QString& serverName, const platform::config::UserSettings& settings,
              QWidget* parent = nullptr);

  static QString Display(int version, const QString& serverName, const platform::config::UserSettings& settings,
                         QWidget* parent = nullptr);
  QString result() const { return result_; }

  QLabel* Label2 = nullptr;
  QComboBox* cmbSrv = nullptr;
  std::array<QCheckBox*, 10> Check1{};
  QPushButton* allOn = nullptr;   // Command4(0) "ｵｰﾙ選択"
  QPushButton* allOff = nullptr;  // Command4(1) "ｵｰﾙ解除"
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void ok();
  QString result_;
};

}  // namespace estimator::project::convert::screens
