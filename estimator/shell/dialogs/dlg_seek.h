#pragma once
// dlg_Seek ("検索"): asks for a search text. "次を検索" with a text (blanks around it taken off)
// closes with it; with only blanks it stays. "閉じる" or the close box closes without one. The box
// opens where the user last left it (K_LEFT, K_TOP), or centred when they are not above 0.
#include <QDialog>
#include <QPoint>
#include <optional>

class QLineEdit;
class QPushButton;

namespace estimator::shell::dialogs {

class dlg_Seek : public QDialog {
  Q_OBJECT
 public:
  // position: K_LEFT and K_TOP, kept by the caller between openings ({-1, -1}: centred).
  dlg_Seek(const QString& text, QPoint& position, QWidget* parent = nullptr);

  // The confirmed text, nothing when closed otherwise.
  std::optional<QString> confirmed() const { return confirmed_; }

  QLineEdit* imText1 = nullptr;
  QPushButton* Command1_0 = nullptr;  // "次を検索"
  QPushButton* Command1_1 = nullptr;  // "閉じる"

 protected:
  void done(int result) override;

 private:
  QPoint& position_;
  std::optional<QString> confirmed_;
};

}  // namespace estimator::shell::dialogs
