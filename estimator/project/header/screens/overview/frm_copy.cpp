/*
 * Lets the user pick a source and a target from one list of entries and hands back the data of
 * both. The optional choice is the only result: it is filled just before the dialog accepts, so
 * stopping or closing leaves it empty and callers need no dialog code. Nothing is copied here.
 */
#include "estimator/project/header/screens/overview/frm_copy.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"
#include "ui/widgets/twips.h"

namespace estimator::project::header::screens::overview {

// An invalid anchor, as when there is no parent, falls back to the centre of the screen whatever
// placement was asked for. Otherwise only the sideways position is centred: an anchor at x 200,
// 1000 wide, with a dialog 300 wide gives 200 + 350 = 550.
QPoint copyDialogPlace(CopyPlacement placement, QSize dialog, const QRect& anchor, const QRect& screen) {
  if (placement == CopyPlacement::CentredOnScreen || !anchor.isValid())
    return {screen.x() + (screen.width() - dialog.width()) / 2, screen.y() + (screen.height() - dialog.height()) / 2};
  return {anchor.x() + (anchor.width() - dialog.width()) / 2, anchor.y() + ui::twipsToPixels(100)};
}

CopyDialog::CopyDialog(const QString& formName, const QString& caption, const std::vector<CopyEntry>& entries, QWidget* parent,
                       CopyPlacement placement)
    : QDialog(parent) {
  setObjectName(formName);
  setWindowTitle(caption);
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("コード"), this), 0, 1);
  const std::array<QString, 2> labels{QStringLiteral("コピー元"), QStringLiteral("コピー先")};
  for (int i = 0; i < 2; ++i) {
    auto* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("Cmb_C_No(%1)").arg(i));
    for (const CopyEntry& e : entries) list->addItem(e.text, e.data);
    // A combo box selects its first item as soon as one is added. Clearing that makes the user
    // choose, and the checks for a missing code in execute() rely on it.
    list->setCurrentIndex(-1);
    Cmb_C_No[std::size_t(i)] = list;
    grid->addWidget(new QLabel(labels[std::size_t(i)], this), i + 1, 0);
    grid->addWidget(list, i + 1, 1);
  }
  outer->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton(QStringLiteral("実行"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("中止"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  outer->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &CopyDialog::execute);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  resize(ui::twipsToPixels(3990), ui::twipsToPixels(2610));
  QRect anchor;
  if (parent) {
    QWidget* over = parent;
    if (placement != CopyPlacement::OverCaller) {
      // A caller that is itself a dialog of a screen opens the copy over the frame that holds both.
      over = parent->window();
      while (over->parentWidget()) over = over->parentWidget()->window();
    }
    // A child widget's own position is relative to its parent, while the dialog is moved in global
    // coordinates, hence the mapping.
    anchor = QRect(over->mapToGlobal(QPoint(0, 0)), over->size());
  }
  QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  move(copyDialogPlace(placement, size(), anchor, screen ? screen->availableGeometry() : QRect()));
}

void CopyDialog::execute() {
  const auto refuse = [](const QString& text) {
    ui::messages().show({QStringLiteral("入力エラー"), text, ui::Icon::Critical, ui::Buttons::Ok});
  };
  const int from = Cmb_C_No[0]->currentIndex(), to = Cmb_C_No[1]->currentIndex();
  if (from < 0) return refuse(QStringLiteral("コピー元のコードを入力してください"));
  if (to < 0) return refuse(QStringLiteral("コピー先のコードを入力してください"));
  // Positions can be compared because both lists are filled from the same entries in the same
  // order.
  if (from == to) return refuse(QStringLiteral("コピー元とコピー先のコードが同じです"));
  // The choice carries the entries' data, not their positions: if the first entry holds 1, picking
  // it yields 1, not 0.
  choice_ = CopyChoice{Cmb_C_No[0]->itemData(from).toInt(), Cmb_C_No[1]->itemData(to).toInt()};
  accept();
}

std::optional<CopyChoice> openCopyDialog(const QString& formName, const QString& caption, const std::vector<CopyEntry>& entries,
                                         QWidget* parent, CopyPlacement placement) {
  // The lambda returns a copy of the choice, so the result outlives the dialog, which is destroyed
  // on leaving the lambda.
  return ui::dialogs().run<std::optional<CopyChoice>>(formName, [&] {
    CopyDialog d(formName, caption, entries, parent, placement);
    d.exec();
    return d.choice();
  });
}

}  // namespace estimator::project::header::screens::overview
