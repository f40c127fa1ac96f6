#pragma once
// The count calculator Frm_HCShinsuKeisan ("真数計算"): a one-line box "計算式" under which the user
// types a division such as a length over a pitch; Enter works out the count (count_rules.h) and
// writes it into column 33 of the calling grid's row, Escape closes without writing. A refused
// formula is shown ("入力ｴﾗｰ") and the window stays for correction. Used by the misc take-off
// screens and the plan editor's property screens.
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace ui {
class Grid;
}

namespace ui::count_calculator {

inline constexpr int kCountColumn = 33;

class Frm_HCShinsuKeisan : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_HCShinsuKeisan(const QString& formula, QWidget* parent = nullptr);

  // Enter: true when the formula gave a count (then the window is accepted).
  bool calculate();
  // The accepted count ("" clears the cell).
  const QString& count() const { return count_; }

  QLineEdit* imText1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString count_;
};

// The calculator over column 33 of `row`: the cell's text to start with; on Enter `beforeWrite`
// runs (the caller's undo step) and the count is written. True when it was written.
bool Display(Grid& grid, int row, const std::function<void()>& beforeWrite = {}, QWidget* parent = nullptr);
// The same over another column (the property screens' bar grid counts in its column 13).
bool DisplayAt(Grid& grid, int row, int column, QWidget* parent = nullptr);

}  // namespace ui::count_calculator
