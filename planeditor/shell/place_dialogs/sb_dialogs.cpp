#include "planeditor/shell/place_dialogs/sb_dialogs.h"

#include <QApplication>
#include <QDoubleValidator>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace planeditor::shell::place_dialogs {

namespace {

constexpr Qt::WindowFlags kFixed = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint;

QLineEdit* numberBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(QStringLiteral("0"), parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignRight);
  box->setValidator(new QDoubleValidator(box));
  box->setMaximumWidth(80);
  return box;
}

double valueOf(const QLineEdit* box) {
  bool ok = false;
  const double v = box->text().toDouble(&ok);
  return ok ? v : 0;
}

QString text(double v) { return QString::number(v, 'g', 12); }

// A column's plan with the grid lines through it, as the boxes around it measure.
QFrame* sketch(QWidget* parent, const QString& caption) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::Box);
  f->setMinimumSize(90, 90);
  auto* l = new QVBoxLayout(f);
  auto* label = new QLabel(caption, f);
  label->setAlignment(Qt::AlignCenter);
  l->addWidget(label);
  return f;
}

}  // namespace

frmSpSetSBpoint::frmSpSetSBpoint(QWidget* parent, std::function<void()> notify)
    : QDialog(parent, kFixed), notify_(std::move(notify)) {
  setObjectName(QStringLiteral("frmSpSetSBpoint"));
  setWindowTitle(QStringLiteral("セットバック柱 柱頭部位置指定"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("柱頭部 位置情報"), this);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel(QStringLiteral("(柱脚部)"), frame), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("→ X方向 / ↑ Y方向"), frame), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("(柱頭部)"), frame), 0, 2);
  const char* captions[] = {"X方向距離 ：", "Y方向距離 ："};
  for (int i = 0; i < 2; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), frame), i + 1, 0);
    txtOffval[static_cast<std::size_t>(i)] = numberBox(frame, QStringLiteral("txtOffval(%1)").arg(i));
    grid->addWidget(txtOffval[static_cast<std::size_t>(i)], i + 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), frame), i + 1, 2);
    connect(txtOffval[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this, [this] { check(); });
  }
  layout->addWidget(frame);
  auto* row = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  row->addWidget(cmdOK);
  row->addWidget(cmdCancel);
  layout->addLayout(row);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    confirmed = true;
    if (notify_) notify_();
    hide();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    hide();
    reject();
  });
  check();
}

void frmSpSetSBpoint::setDistances(std::array<double, 2> d) {
  txtOffval[0]->setText(text(d[0]));
  txtOffval[1]->setText(text(d[1]));
  check();
}

std::array<double, 2> frmSpSetSBpoint::distances() const { return {valueOf(txtOffval[0]), valueOf(txtOffval[1])}; }

void frmSpSetSBpoint::check() {
  const auto d = distances();
  cmdOK->setEnabled(commands::place::headDistanceConfirmable(d[0], d[1]));
}

frmSpSetSBoffset::frmSpSetSBoffset(QWidget* parent, std::function<void()> notify)
    : QDialog(parent, kFixed), notify_(std::move(notify)) {
  setObjectName(QStringLiteral("frmSpSetSBoffset"));
  setWindowTitle(QStringLiteral("SB柱 情報設定"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("（ずれ寸法）"), this);
  auto* grid = new QGridLayout(frame);
  for (int p = 0; p < 2; ++p) {
    const int col = p * 3;
    grid->addWidget(sketch(frame, p == 0 ? QStringLiteral("柱脚") : QStringLiteral("柱頭")), 0, col, 2, 2);
    for (int k = 0; k < 2; ++k) {
      const int i = p * 2 + k;
      txtOffsetY[static_cast<std::size_t>(i)] = numberBox(frame, QStringLiteral("txtOffsetY(%1)").arg(i));
      grid->addWidget(txtOffsetY[static_cast<std::size_t>(i)], 1 - k, col + 2);  // upper box above
      txtOffsetX[static_cast<std::size_t>(i)] = numberBox(frame, QStringLiteral("txtOffsetX(%1)").arg(i));
      grid->addWidget(txtOffsetX[static_cast<std::size_t>(i)], 2, col + k);
    }
  }
  layout->addWidget(frame);
  auto* rise = new QHBoxLayout;
  rise->addWidget(new QLabel(QStringLiteral("立上がりH ："), this));
  txtHvalue = numberBox(this, QStringLiteral("txtHvalue"));
  rise->addWidget(txtHvalue);
  rise->addWidget(new QLabel(QStringLiteral("mm"), this));
  layout->addLayout(rise);
  auto* row = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  row->addWidget(cmdOK);
  row->addWidget(cmdCancel);
  layout->addLayout(row);
  for (QLineEdit* b : txtOffsetX) b->installEventFilter(this);
  for (QLineEdit* b : txtOffsetY) b->installEventFilter(this);
  txtHvalue->installEventFilter(this);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    // A box still holding the focus counts as left.
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) leave(box);
    confirmed = true;
    if (notify_) notify_();
    hide();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    hide();
    reject();
  });
}

bool frmSpSetSBoffset::setInitialInf(const model::start::SectionEntry* entry) {
  if (!boxes_.setInitial(entry)) return false;
  showBoxes(true);
  showBoxes(false);
  txtHvalue->setText(QStringLiteral("0"));
  return true;
}

void frmSpSetSBoffset::showBoxes(bool xBox) {
  const auto& boxes = xBox ? txtOffsetX : txtOffsetY;
  for (int i = 0; i < 4; ++i) boxes[static_cast<std::size_t>(i)]->setText(text(boxes_.box(xBox, i)));
}

void frmSpSetSBoffset::leave(QLineEdit* box) {
  if (box == txtHvalue) {
    if (!boxes_.setRise(valueOf(box))) {
      QApplication::beep();
      box->setText(text(boxes_.offsets().rise));
    }
    return;
  }
  for (int i = 0; i < 4; ++i) {
    if (box == txtOffsetX[static_cast<std::size_t>(i)]) {
      boxes_.leaveBox(true, i, valueOf(box));
      showBoxes(true);
    }
    if (box == txtOffsetY[static_cast<std::size_t>(i)]) {
      boxes_.leaveBox(false, i, valueOf(box));
      showBoxes(false);
    }
  }
}

bool frmSpSetSBoffset::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) leave(box);
  return QDialog::eventFilter(watched, event);
}

}  // namespace planeditor::shell::place_dialogs
