#include "planeditor/shell/place_dialogs/point_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <charconv>

namespace planeditor::shell::place_dialogs {

namespace {

constexpr Qt::WindowFlags kToolWindow = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint;

QLineEdit* numberBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setAlignment(Qt::AlignRight);
  box->setValidator(new QDoubleValidator(box));
  return box;
}

// The whole text is selected when the box gets the focus, so typing replaces it.
class SelectOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn)
      if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return false;
  }
};

void selectOnFocus(QLineEdit* box) { box->installEventFilter(new SelectOnFocus(box)); }

std::string text(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

frmSpMakeNum::frmSpMakeNum(QWidget* parent) : QDialog(parent, kToolWindow) {
  setObjectName(QStringLiteral("frmSpMakeNum"));
  setWindowTitle(QStringLiteral("数値入力"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("方向"), this);
  QFont bold = frame->font();
  bold.setBold(true);
  frame->setFont(bold);
  auto* arrows = new QHBoxLayout(frame);
  const char* captions[] = {"↑", "→", "↓", "←"};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(captions[i]), frame);
    r->setObjectName(QStringLiteral("optArw(%1)").arg(i));
    arrows->addWidget(r);
    arrows_[static_cast<std::size_t>(i)] = r;
    connect(r, &QRadioButton::clicked, this, [this, i] { setArrow(i); });
  }
  layout->addWidget(frame);

  auto* grid = new QGridLayout;
  txtLen = numberBox(this);
  txtLen->setObjectName(QStringLiteral("txtLen"));
  txtAngle = numberBox(this);
  txtAngle->setObjectName(QStringLiteral("txtAngle"));
  auto* lblAngle = new QLabel(QStringLiteral("角度　："), this);
  grid->addWidget(new QLabel(QStringLiteral("距離　："), this), 0, 0);
  grid->addWidget(txtLen, 0, 1);
  grid->addWidget(lblAngle, 1, 0);
  grid->addWidget(txtAngle, 1, 1);
  // The angle follows the direction; the user does not see it.
  lblAngle->hide();
  txtAngle->hide();
  chkXY = new QCheckBox(QStringLiteral("XY相対距離入力"), this);
  chkXY->setObjectName(QStringLiteral("chkXY"));
  grid->addWidget(chkXY, 2, 0, 1, 2);
  lblX_ = new QLabel(QStringLiteral("X :"), this);
  lblY_ = new QLabel(QStringLiteral("Y :"), this);
  txtX = numberBox(this);
  txtX->setObjectName(QStringLiteral("txtX"));
  txtY = numberBox(this);
  txtY->setObjectName(QStringLiteral("txtY"));
  grid->addWidget(lblX_, 3, 0);
  grid->addWidget(txtX, 3, 1);
  grid->addWidget(lblY_, 4, 0);
  grid->addWidget(txtY, 4, 1);
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  cmdOk = new QPushButton(QStringLiteral("確定"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);

  connect(chkXY, &QCheckBox::toggled, this, [this] { applyXY(); });
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    gnRet = 1;
    hide();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    hide();
    reject();
  });
  selectOnFocus(txtLen);
  selectOnFocus(txtAngle);
  applyXY();
  setArrow(0);
}

void frmSpMakeNum::applyXY() {
  const bool on = chkXY->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(lblX_), static_cast<QWidget*>(lblY_), static_cast<QWidget*>(txtX),
                     static_cast<QWidget*>(txtY)})
    w->setEnabled(on);
}

void frmSpMakeNum::setArrow(int arrow) {
  if (arrow < 0 || arrow > 3) return;
  gnArwType = arrow;
  arrows_[static_cast<std::size_t>(arrow)]->setChecked(true);
  txtAngle->setText(QString::number(commands::place::arrowAngle(arrow)));
}

commands::place::NumberInput frmSpMakeNum::result() const {
  return {gnRet, gnArwType, chkXY->isChecked(), text(txtLen), text(txtAngle), text(txtX), text(txtY)};
}

frmSpMakeFreeFlr::frmSpMakeFreeFlr(QWidget* parent, std::function<void(int, int)> keyUp)
    : QDialog(parent, kToolWindow), keyUp_(std::move(keyUp)) {
  setObjectName(QStringLiteral("frmSpMakeFreeFlr"));
  setWindowTitle(QStringLiteral("自由領域配置：XY相対距離入力"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  txtX = numberBox(this);
  txtX->setObjectName(QStringLiteral("txtX"));
  txtY = numberBox(this);
  txtY->setObjectName(QStringLiteral("txtY"));
  grid->addWidget(new QLabel(QStringLiteral("X :"), this), 0, 0);
  grid->addWidget(txtX, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Y :"), this), 1, 0);
  grid->addWidget(txtY, 1, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  cmdOk = new QPushButton(QStringLiteral("確定"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    gnRet = 1;
    hide();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    gnRet = 0;
    hide();
    reject();
  });
  selectOnFocus(txtX);
  selectOnFocus(txtY);
  // The form sees the keys before its boxes.
  txtX->installEventFilter(this);
  txtY->installEventFilter(this);
}

namespace {

// A distance in the fewest digits that read back as the same number, without an exponent.
QString exactText(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return r.ec == std::errc() ? QString::fromLatin1(buf, static_cast<int>(r.ptr - buf)) : QString::number(v, 'g', 17);
}

}  // namespace

void frmSpMakeFreeFlr::setDistances(double dx, double dy) {
  txtX->setText(exactText(dx));
  txtY->setText(exactText(dy));
}

void frmSpMakeFreeFlr::showEvent(QShowEvent* event) {
  // It opens in the middle of a click, under the busy pointer: the boxes want the arrow.
  if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
  QDialog::showEvent(event);
}

void frmSpMakeFreeFlr::passKeyUp(const QKeyEvent& key) {
  if (keyUp_) return keyUp_(key.key(), static_cast<int>(key.modifiers()));
  // Without a handler of its own the owner's key-up sees it: what a held key turned on there
  // (the 45-degree steps, the snap) ends when it is let go here.
  if (QWidget* owner = parentWidget()) {
    QKeyEvent copy(QEvent::KeyRelease, key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                   key.nativeModifiers(), key.text(), key.isAutoRepeat(), static_cast<quint16>(key.count()));
    QCoreApplication::sendEvent(owner, &copy);
  }
}

void frmSpMakeFreeFlr::keyReleaseEvent(QKeyEvent* event) {
  passKeyUp(*event);
  QDialog::keyReleaseEvent(event);
}

bool frmSpMakeFreeFlr::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    passKeyUp(*static_cast<QKeyEvent*>(event));
    return true;  // told once: the form does not see it a second time
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace planeditor::shell::place_dialogs
