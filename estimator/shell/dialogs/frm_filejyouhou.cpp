/*
 * Shows the project's file information as four captioned rows, read once while the dialog is
 * built, so later changes in the database do not appear in an open box. The constructor and
 * destructor also bracket the dialog's life with a callback pair, false at the start and true at
 * the end.
 */
#include "estimator/shell/dialogs/frm_filejyouhou.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/shell/dialogs/file_information.h"

namespace estimator::shell::dialogs {

Frm_filejyouhou::Frm_filejyouhou(platform::db::Connection& project, std::function<void(bool)> errorListTopmost,
                                 QWidget* parent)
    : QDialog(parent), errorListTopmost_(std::move(errorListTopmost)) {
  setObjectName(QStringLiteral("Frm_filejyouhou"));
  setWindowTitle(QStringLiteral("ファイル情報"));
  // Read before any widget is made; a database error leaves the constructor and no dialog comes to
  // exist.
  const FileInformation info = readFileInformation(project);
  auto* grid = new QGridLayout;
  // Adds one row and returns its value label, which the members keep; the dialog owns the labels
  // as their parent.
  auto row = [&](int r, const char* caption, const std::string& value, const char* name) {
    auto* c = new QLabel(QString::fromUtf8(caption), this);
    auto* v = new QLabel(QString::fromStdString(value), this);
    v->setObjectName(QString::fromUtf8(name));
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    v->setMinimumWidth(260);
    grid->addWidget(c, r, 0);
    grid->addWidget(v, r, 1);
    return v;
  };
  Label5 = row(0, "計算処理の状態", info.state, "Label5");
  Label6 = row(1, "計算処理の終了時刻", info.calculatedAt, "Label6");
  Label7 = row(2, "新規作成時の製品バージョン", info.createdWith, "Label7");
  Label8 = row(3, "計算実行時の製品バージョン", info.calculatedWith, "Label8");
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  auto* pic = new QHBoxLayout;
  pic->addStretch(1);
  pic->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(pic);
  // 4500 and 3500 twips from the screen's corner.
  move(300, 233);
  // Comes last because a constructor that throws gets no destructor call: a failed read would
  // otherwise leave the false without its matching true.
  if (errorListTopmost_) errorListTopmost_(false);
}

Frm_filejyouhou::~Frm_filejyouhou() {
  // Tied to destruction, not to closing: a closed dialog that still exists has not yet called back
  // with true.
  if (errorListTopmost_) errorListTopmost_(true);
}

}  // namespace estimator::shell::dialogs
