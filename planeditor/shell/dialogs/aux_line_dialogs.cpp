/*
 * Builds two small number dialogs and keeps their confirm button in step with the text typed. The
 * angle dialog takes any text that is not empty and reads the number at its head when asked; the
 * arc dialog parses each change at once and holds the last good number. setMkArcInfo has to be
 * called before the arc dialog can confirm anything, since the constructor leaves it in mode 0.
 */
#include "planeditor/shell/dialogs/aux_line_dialogs.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace planeditor::shell::dialogs {

namespace {

// Connects only the cancel button. The caller connects the returned confirm button, because one
// dialog records a result before accepting and the other tests its state again.
QPushButton* buttons(QDialog* d, QVBoxLayout* layout, QPushButton*& cancel) {
  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("確定"), d);
  cancel = new QPushButton(QStringLiteral("取消"), d);
  ok->setDefault(true);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  return ok;
}

// Fifteen significant digits keep a decimal such as 0.1 from showing the tail of its binary form.
QString numberText(double v) { return QString::number(v, 'g', 15); }

}  // namespace

double leadingNumber(const QString& text) {
  // The exponent counts only when digits follow it: "12e" gives 12, while "abc" gives 0.
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
  const auto match = number.match(text);
  return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

frmBlAdd2pAngle::frmBlAdd2pAngle(double angle, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("角度入力"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("角度 ： "), this));
  box_ = new QLineEdit(numberText(angle), this);
  box_->setObjectName(QStringLiteral("txtValue"));
  row->addWidget(box_);
  row->addWidget(new QLabel(QStringLiteral("度"), this));
  layout->addLayout(row);
  QPushButton* cancel = nullptr;
  ok_ = buttons(this, layout, cancel);
  ok_->setObjectName(QStringLiteral("CmdOK"));
  cancel->setObjectName(QStringLiteral("CmdCancel"));
  connect(box_, &QLineEdit::textChanged, this, [this](const QString& t) { ok_->setEnabled(!t.isEmpty()); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    ret_ = 1;
    accept();
  });
  // The box was filled before the connection was made, so the first state is set by hand.
  ok_->setEnabled(!box_->text().isEmpty());
}

bool frmBlAdd2pAngle::okEnabled() const { return ok_->isEnabled(); }

double frmBlAdd2pAngle::angle() const { return leadingNumber(box_->text()); }

frmBlAddArc::frmBlAddArc(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("円弧補助線 作成"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* row = new QHBoxLayout;
  labels_[0] = new QLabel(QStringLiteral("円弧(半径) ： "), this);
  labels_[1] = new QLabel(QStringLiteral("円弧(距離) ： "), this);
  labels_[0]->setObjectName(QStringLiteral("lblMktype0"));
  labels_[1]->setObjectName(QStringLiteral("lblMktype1"));
  row->addWidget(labels_[0]);
  row->addWidget(labels_[1]);
  box_ = new QLineEdit(QStringLiteral("0"), this);
  box_->setObjectName(QStringLiteral("txtArcValue"));
  row->addWidget(box_);
  row->addWidget(new QLabel(QStringLiteral("mm"), this));
  layout->addLayout(row);
  QPushButton* cancel = nullptr;
  ok_ = buttons(this, layout, cancel);
  ok_->setObjectName(QStringLiteral("CmdOK"));
  cancel->setObjectName(QStringLiteral("CmdCancel"));
  connect(box_, &QLineEdit::textChanged, this, &frmBlAddArc::changed);
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (okEnabled()) accept();
  });
  int none = 0;
  setMkArcInfo(none, 0);
}

void frmBlAddArc::setMkArcInfo(int& mode, double chord) {
  if (mode != 1 && mode != 2) mode = 0;
  if (std::abs(chord) < 1) mode = 0;
  mode_ = mode;
  chord_ = chord;
  value_ = 0;
  labels_[0]->setVisible(mode_ == 1);
  labels_[1]->setVisible(mode_ == 2);
  {
    // Blocked so that changed() does not run on the reset; the value and the button are set here
    // directly.
    const QSignalBlocker block(box_);
    box_->setText(QStringLiteral("0"));
  }
  ok_->setEnabled(false);
}

void frmBlAddArc::changed(const QString& text) {
  ok_->setEnabled(false);
  bool number = false;
  const double v = text.toDouble(&number);
  if (text.isEmpty()) {
    value_ = 0;
  } else if (number) {
    value_ = v;
  } else {
    // The keystroke that made no number gives way to the last number taken.
    const QSignalBlocker block(box_);
    // The number is put back, not the text: "12.50" followed by "x" becomes "12.5".
    box_->setText(numberText(value_));
  }
  // Judged from value_, so after a put-back the button follows the restored number. A radius must
  // exceed half the chord to reach both its ends: over a chord of 1000, 500 is refused and 501
  // passes.
  ok_->setEnabled(mode_ != 0 && value_ > 1 && (mode_ != 1 || 2 * value_ > chord_));
}

bool frmBlAddArc::okEnabled() const { return ok_->isEnabled(); }

}  // namespace planeditor::shell::dialogs
