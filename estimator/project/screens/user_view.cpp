/*
 * Fills a two-column locked grid with the lock holders and their screens. The holders are read
 * once, in the constructor, so the list is a snapshot that doesn't follow later changes.
 * Constructor and destructor form a pair around the error list's topmost state.
 */
#include "estimator/project/screens/user_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/project/lock_clearing.h"
#include "estimator/shell/ui_bridge/message_prompt.h"

namespace estimator::project::screens {

Frm_UsrView::Frm_UsrView(platform::db::Connection& project, const std::string& projectDbName,
                       std::function<void(bool)> errorListTopmost, QWidget* parent)
    : QDialog(parent), errorListTopmost_(std::move(errorListTopmost)) {
  setObjectName("Frm_UsrView");
  setWindowTitle("編集者確認");
  if (errorListTopmost_) errorListTopmost_(false);

  // Cuts off the four-character prefix: "Q80_ABC" shows "ABC". The size test gives an empty label
  // for a shorter name, where substr(4) could throw.
  LblBkn = new QLabel(QString::fromStdString(projectDbName.size() > 4 ? projectDbName.substr(4) : std::string()), this);
  LblBkn->setObjectName("LblBkn");
  EdDataSpr = new ui::Grid(this);
  EdDataSpr->setObjectName("EdDataSpr");
  Cmdclose = new QPushButton("閉じる", this);
  Cmdclose->setObjectName("Cmdclose");
  connect(Cmdclose, &QPushButton::clicked, this, &QDialog::accept);

  ui::CellStyle style;
  style.kind = ui::CellKind::Text;
  style.maxLength = 0;
  style.locked = true;
  style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  EdDataSpr->setColumnCount(2);
  EdDataSpr->setDefaultStyle(style);
  EdDataSpr->setHeaderText(1, "LOGIN");
  EdDataSpr->setHeaderText(2, "編集画面");
  EdDataSpr->setColumnWidthChars(1, 20);
  EdDataSpr->setColumnWidthChars(2, 24);

  const std::vector<ScreenLockHolder> holders = UsrView_Holders(project, estimator::shell::ui_bridge::messagePrompt());
  // One row for each holder; rows and columns of the grid count from 1, so the block starts at (1,
  // 1).
  EdDataSpr->setRowCount(static_cast<int>(holders.size()));
  std::vector<QStringList> rows;
  for (const ScreenLockHolder& h : holders)
    rows.push_back({QString::fromStdString(h.login), QString::fromStdString(h.screen)});
  EdDataSpr->setBlock(1, 1, rows);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Cmdclose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LblBkn);
  layout->addWidget(EdDataSpr, 1);
  layout->addLayout(buttons);
  resize(420, 320);
}

Frm_UsrView::~Frm_UsrView() {
  // Tied to destruction, not to hiding: a viewer that is closed but kept alive would leave the
  // error list lowered.
  if (errorListTopmost_) errorListTopmost_(true);
}

}  // namespace estimator::project::screens
