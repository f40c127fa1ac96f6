#include "estimator/standards/screens/end_bar_dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "estimator/standards/end_bar_fractions.h"
#include "ui/input/box_wrappers.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::standards::screens {

namespace {
constexpr const char* kEndBarTable = "梁基準";

// The beam between two columns with its bottom bar divided into `parts` (lines only).
class BeamDrawing : public QWidget {
 public:
  BeamDrawing(int parts, QWidget* parent) : QWidget(parent), parts_(parts) { setFixedSize(420, 120); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    const int l = 30, r = width() - 30, top = 30, bottom = 80;
    p.drawRect(l - 20, 10, 20, 100);
    p.drawRect(r, 10, 20, 100);
    p.drawLine(l, top, r, top);
    p.drawLine(l, bottom, r, bottom);
    p.setPen(QPen(Qt::blue, 2));
    const int y = bottom - 8;
    const int step = (r - l) / parts_;
    for (int i = 0; i < parts_; ++i) {
      const int x0 = l + i * step + 4, x1 = l + (i + 1) * step - 4;
      p.drawLine(x0, y, x1, y);
    }
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    for (int i = 1; i < parts_; ++i) p.drawLine(l + i * step, top, l + i * step, bottom + 20);
  }

 private:
  int parts_;
};

ui::TextBox* fractionBox(QWidget* parent, int index) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(QStringLiteral("Text1(%1)").arg(index));
  b->setAlignment(Qt::AlignRight);
  b->setFilter(ui::TextBoxEx::filterFor(1));
  b->setLimit(2);
  b->setSelectAllOnFocus(true);
  b->setInputMethodAllowed(false);
  b->setFixedWidth(40);
  return b;
}

bool warn(const char* message, QWidget* focus, ui::Icon icon = ui::Icon::Exclamation) {
  ui::messages().show({ui::kConfirmTitle, QString::fromUtf8(message), icon});
  if (focus) focus->setFocus();
  return true;
}

bool isEnter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}
}  // namespace

EndBarDialog::EndBarDialog(const PageHost& host, const char* form, const char* masterForm, const char* caption, int boxes,
                           std::vector<std::string> columns, QWidget* parent)
    : QDialog(parent), columns_(std::move(columns)), host_(host), errorList_(!host.target.isMaster()) {
  setObjectName(QString::fromUtf8(host.target.isMaster() ? masterForm : form));
  // The project edition's caption has an ideographic space, the master's a plain one.
  QString title = QString::fromUtf8(caption);
  if (host.target.isMaster()) title.replace(QChar(0x3000), QLatin1Char(' '));
  setWindowTitle(title);
  layout_ = new QVBoxLayout(this);
  layout_->addWidget(new BeamDrawing(3, this), 0, Qt::AlignCenter);
  row_ = new QHBoxLayout;
  for (int i = 0; i < boxes; ++i) Text1[static_cast<std::size_t>(i)] = fractionBox(this, i);
  layout_->addLayout(row_);
  Command1 = new QPushButton(QStringLiteral("ＯＫ"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { confirm(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void EndBarDialog::load() {
  showValues(readStandards(*host_.db, host_.target, kEndBarTable, columns_));
}

void EndBarDialog::confirm() {
  if (refused()) return;
  try {
    StandardsSave save(*host_.db, host_.target);
    write(save);
    save.commit();
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
    return;
  }
  accept();
}

// ---- continuous beams -------------------------------------------------------------------------

ContinuousEndBarDialog::ContinuousEndBarDialog(const PageHost& host, QWidget* parent)
    : EndBarDialog(host, "Frm_K3_S3", "Frm_K3M_S3", "小梁下端エンド筋　連続梁", 6,
                   {"連続端部外1", "連続端部外2", "連続端部中1", "連続端部中2", "連続端部内1", "連続端部内2"}, parent) {
  row_->addStretch(1);
  for (int f = 0; f < 3; ++f) {
    row_->addWidget(Text1[static_cast<std::size_t>(2 * f)]);
    row_->addWidget(pageLabel(this, ("Label" + std::to_string(f + 1)).c_str(), "/"));
    row_->addWidget(Text1[static_cast<std::size_t>(2 * f + 1)]);
    if (f < 2) row_->addSpacing(48);
  }
  row_->addStretch(1);
  layout_->addLayout(pageRow({Command1, Command2}));
  for (ui::TextBox* b : Text1) b->installEventFilter(this);
}

void ContinuousEndBarDialog::showValues(const StandardsValues& v) {
  for (std::size_t i = 0; i < 6; ++i) Text1[i]->setText(QString::fromStdString(v.text(columns_[i])));
}

bool ContinuousEndBarDialog::refused() {
  int n[6];
  for (std::size_t i = 0; i < 6; ++i) {
    if (!pageNumber(Text1[i])) return warn("入力エラー", Text1[i]);
    n[i] = static_cast<int>(storedWhole(Text1[i]->text().toStdString()));
  }
  if (n[0] == 0) return warn("入力エラー", Text1[0]);
  // A zero denominator is no fraction: it can never add up.
  if (!fractionsMakeOne(n[0], n[1], n[2], n[3], n[4], n[5])) return warn("数値エラー", nullptr);
  return false;
}

void ContinuousEndBarDialog::write(StandardsSave& save) {
  for (std::size_t i = 0; i < 6; ++i) save.whole(kEndBarTable, columns_[i], Text1[i]->text().toStdString());
}

bool ContinuousEndBarDialog::eventFilter(QObject* watched, QEvent* e) {
  if (!isEnter(e)) return QDialog::eventFilter(watched, e);
  const bool back = (static_cast<QKeyEvent*>(e)->modifiers() & Qt::ShiftModifier) != 0;
  for (std::size_t i = 0; i < 6; ++i)
    if (watched == Text1[i]) Text1[(i + (back ? 5 : 1)) % 6]->setFocus();
  return true;
}

// ---- single beams -----------------------------------------------------------------------------

SingleEndBarDialog::SingleEndBarDialog(const PageHost& host, QWidget* parent)
    : EndBarDialog(host, "Frm_K3_S6", "Frm_K3M_S6", "小梁下端エンド筋　単独梁", 2,
                   {"単独端部1", "単独端部2", "単独中央1", "単独中央2"}, parent) {
  for (int i = 0; i < 4; ++i) {
    labels[static_cast<std::size_t>(i)] = pageLabel(this, ("Label" + std::to_string(i + 2)).c_str(), "");
    labels[static_cast<std::size_t>(i)]->setMinimumWidth(24);
    labels[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignCenter);
  }
  row_->addStretch(1);
  row_->addWidget(Text1[0]);
  row_->addWidget(pageLabel(this, "Label1", "/"));
  row_->addWidget(Text1[1]);
  row_->addSpacing(48);
  row_->addWidget(labels[0]);
  row_->addWidget(pageLabel(this, "", "/"));
  row_->addWidget(labels[1]);
  row_->addSpacing(48);
  row_->addWidget(labels[2]);
  row_->addWidget(pageLabel(this, "", "/"));
  row_->addWidget(labels[3]);
  row_->addStretch(1);
  Command3 = new QPushButton(QStringLiteral("計算"), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setAutoDefault(false);
  connect(Command3, &QPushButton::clicked, this, [this] { calculate(); });
  layout_->addLayout(pageRow({Command3, Command1, Command2}));
  for (std::size_t i = 0; i < 2; ++i) Text1[i]->installEventFilter(this);
}

void SingleEndBarDialog::showValues(const StandardsValues& v) {
  Text1[0]->setText(QString::fromStdString(v.text(columns_[0])));
  Text1[1]->setText(QString::fromStdString(v.text(columns_[1])));
  labels[0]->setText(QString::fromStdString(v.text(columns_[2])));
  labels[1]->setText(QString::fromStdString(v.text(columns_[3])));
  labels[2]->setText(Text1[0]->text());
  labels[3]->setText(Text1[1]->text());
}

void SingleEndBarDialog::calculate() {
  if (!pageNumber(Text1[0]) || !pageNumber(Text1[1])) return;
  const auto middle = singleMiddle(static_cast<int>(storedWhole(Text1[0]->text().toStdString())),
                                   static_cast<int>(storedWhole(Text1[1]->text().toStdString())));
  if (!middle) {
    warn("分子の値が大きすぎます", Text1[0]);
    return;
  }
  labels[0]->setText(QString::number(middle->first));
  labels[1]->setText(QString::number(middle->second));
  labels[2]->setText(Text1[0]->text());
  labels[3]->setText(Text1[1]->text());
}

bool SingleEndBarDialog::refused() {
  if (Text1[0]->text() != labels[2]->text() || Text1[1]->text() != labels[3]->text())
    return warn("計算ボタンを押して下さい", Command3, ui::Icon::None);
  for (std::size_t i = 0; i < 2; ++i)
    if (!pageNumber(Text1[i])) return warn("値入力が不正です", Text1[i]);
  return false;
}

void SingleEndBarDialog::write(StandardsSave& save) {
  save.whole(kEndBarTable, columns_[0], Text1[0]->text().toStdString());
  save.whole(kEndBarTable, columns_[1], Text1[1]->text().toStdString());
  save.whole(kEndBarTable, columns_[2], labels[0]->text().toStdString());
  save.whole(kEndBarTable, columns_[3], labels[1]->text().toStdString());
}

bool SingleEndBarDialog::eventFilter(QObject* watched, QEvent* e) {
  if (!isEnter(e)) return QDialog::eventFilter(watched, e);
  (watched == Text1[0] ? Text1[1] : Text1[0])->setFocus();
  return true;
}

void runEndBarDialog(bool continuous, const PageHost& host, QWidget* parent) {
  const QString form = QString::fromUtf8(continuous ? (host.target.isMaster() ? "Frm_K3M_S3" : "Frm_K3_S3")
                                                    : (host.target.isMaster() ? "Frm_K3M_S6" : "Frm_K3_S6"));
  ui::dialogs().run<bool>(form, [&]() -> bool {
    std::unique_ptr<EndBarDialog> d;
    if (continuous) d = std::make_unique<ContinuousEndBarDialog>(host, parent);
    else d = std::make_unique<SingleEndBarDialog>(host, parent);
    try {
      d->load();
    } catch (const std::exception& e) {
      ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
      return false;
    }
    return d->exec() == QDialog::Accepted;
  });
}

}  // namespace estimator::standards::screens
