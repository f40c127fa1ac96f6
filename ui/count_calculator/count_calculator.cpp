/*
 * Lets the user work out a count for one grid cell in a modal window and writes the result back
 * into that cell. Display() and DisplayAt() both end in displayAt(), which starts the window with
 * the cell's text and waits for it to close. Inside the window, eventFilter() screens what reaches
 * the box and turns Return into calculate(), which leaves the count in count_ and accepts.
 */
#include "ui/count_calculator/count_calculator.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/count_calculator/count_rules.h"
#include "ui/grid/grid.h"
#include "ui/input/typed_commit.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace ui::count_calculator {

Frm_HCShinsuKeisan::Frm_HCShinsuKeisan(const QString& formula, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_HCShinsuKeisan"));
  setWindowTitle(QStringLiteral("真数計算"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("計算式"), this));
  imText1 = new QLineEdit(formula, this);
  imText1->setObjectName(QStringLiteral("imText1"));
  // With the old text selected, the first accepted key replaces it.
  imText1->selectAll();
  imText1->installEventFilter(this);
  layout->addWidget(imText1);
  setFixedWidth(260);
}

bool Frm_HCShinsuKeisan::calculate() {
  // For example, "1000/300" gives 3.33, which is rounded up to 4, plus one: the value is "5".
  const CountResult r = shinsuKeisan(imText1->text().toStdString());
  if (!r.ok) {
    messages().show({QStringLiteral("入力ｴﾗｰ"), QString::fromStdString(r.refusal), Icon::Critical, Buttons::Ok});
    imText1->setFocus();
    return false;
  }
  count_ = QString::fromStdString(r.value);
  accept();
  return true;
}

bool Frm_HCShinsuKeisan::eventFilter(QObject* watched, QEvent* event) {
  // What an input method commits goes in as its characters typed would: digits and "/". A paste
  // or a drop comes back as a commit.
  if (watched == imText1 && ui::takePaste(*imText1, *event)) return true;
  // The range test must come before the narrowing cast: U+0130 cut to eight bits would be 0x30,
  // the digit 0.
  if (watched == imText1 && ui::takeCommit(*imText1, *event, [](char32_t c) {
        return c < 128 && countKeyAccepted(static_cast<char>(c)) ? std::optional(c) : std::nullopt;
      }))
    return true;
  if (watched != imText1 || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    calculate();
    return true;
  }
  // Shortcuts (Ctrl+A, C, V, X, Z), Backspace, Escape and the cursor keys go on; of the
  // characters only digits and "/".
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QString text = key->text();
  if (text.isEmpty() || !text[0].isPrint()) return false;
  const QChar c = text[0];
  // True swallows the key, so the test is negated: "7" gives false and goes on to the box, "a"
  // gives true and stops here.
  return !(c.unicode() < 128 && countKeyAccepted(static_cast<char>(c.unicode())));
}

namespace {

bool displayAt(Grid& grid, int row, int column, const std::function<void()>& beforeWrite, QWidget* parent) {
  const QString formula = grid.text(row, column);
  // No value means the window closed without a count; an empty string is an accepted result and
  // clears the cell.
  const std::optional<QString> count =
      dialogs().run<std::optional<QString>>(QStringLiteral("Frm_HCShinsuKeisan"), [&]() -> std::optional<QString> {
        Frm_HCShinsuKeisan window(formula, parent ? parent : &grid);
        if (window.exec() != QDialog::Accepted) return std::nullopt;
        return window.count();
      });
  if (!count) return false;
  // Runs after acceptance but before the write, while the cell still holds its old text.
  if (beforeWrite) beforeWrite();
  grid.setText(row, column, *count);
  return true;
}

}  // namespace

bool Display(Grid& grid, int row, const std::function<void()>& beforeWrite, QWidget* parent) {
  return displayAt(grid, row, kCountColumn, beforeWrite, parent);
}

bool DisplayAt(Grid& grid, int row, int column, QWidget* parent) { return displayAt(grid, row, column, {}, parent); }

}  // namespace ui::count_calculator
