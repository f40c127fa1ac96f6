/*
 * Fills the whole dialog in its constructor: an empty grid, the server's name and a close button,
 * then one read of the logins through operations::systemLogins. Nothing refreshes the list later,
 * so it shows the logins as they stood at opening. A failed read ends in a message, and the dialog
 * still opens, with blank rows.
 */
#include "estimator/project/manager_dialogs/frm_sys_login.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/project/manager_dialogs/grid_styles.h"
#include "estimator/project/operations/system_logins.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::project::manager_dialogs {

namespace {
// The least number of rows shown: 2 logins leave 4 rows blank, 9 logins grow the grid to 9.
constexpr int kLaidOutRows = 6;
}

Frm_SysLogin::Frm_SysLogin(platform::db::Connection& basicInfo, const QString& serverName,
                           std::function<void()> resetOwnRow, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_SysLogin"));
  setWindowTitle(QStringLiteral("システムログイン情報"));
  LogDtaSpr = new ui::Grid(this);
  LogDtaSpr->setObjectName(QStringLiteral("LogDtaSpr"));
  LogDtaSpr->setColumnCount(3);
  LogDtaSpr->setRowCount(kLaidOutRows);
  const char* headers[] = {"LOGIN", "ファイル名", "処理内容"};
  const double widths[] = {16, 36, 28};
  // Grid columns count from 1 and the two arrays from 0, hence c - 1; both arrays need an entry
  // for each column.
  for (int c = 1; c <= 3; ++c) {
    LogDtaSpr->setHeaderText(c, QString::fromUtf8(headers[c - 1]));
    LogDtaSpr->setColumnWidthChars(c, widths[c - 1]);
    LogDtaSpr->setColumnStyle(c, listTextStyle(Qt::AlignLeft | Qt::AlignVCenter));
  }
  auto* server = new QHBoxLayout;
  server->addWidget(new QLabel(QStringLiteral("サーバー名  ："), this));
  LblServer = new QLabel(serverName, this);
  server->addWidget(LblServer, 1);
  CmdClose = new QPushButton(QStringLiteral("閉じる"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CmdClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(server);
  layout->addWidget(LogDtaSpr, 1);
  layout->addLayout(buttons);
  resize(720, 300);
  // The function is captured by copy, so it outlives the constructor's argument; an empty one is
  // skipped. It runs before accept(), so the reset is done by the time a caller sees the dialog
  // end. Escape goes through reject() and does not come here.
  connect(CmdClose, &QPushButton::clicked, this, [this, resetOwnRow] {
    if (resetOwnRow) resetOwnRow();
    accept();
  });
  // An exception leaving the constructor would mean no dialog at all, so it is caught here and
  // shown as a message.
  try {
    const auto lines = operations::systemLogins(basicInfo);
    if (static_cast<int>(lines.size()) > kLaidOutRows) LogDtaSpr->setRowCount(static_cast<int>(lines.size()));
    std::vector<QStringList> block;
    for (const auto& l : lines)
      block.push_back({QString::fromStdString(l.user), QString::fromStdString(l.files), QString::fromStdString(l.activity)});
    // Goes in at row 1, column 1, one QStringList a row in header order; with no logins the grid
    // keeps its blank rows.
    if (!block.empty()) LogDtaSpr->setBlock(1, 1, block);
  } catch (const std::exception& e) {
    ui::messages().show({QStringLiteral("エラーメッセージ"), QString::fromUtf8(e.what()), ui::Icon::Critical});
  }
}

}  // namespace estimator::project::manager_dialogs
