#include "estimator/standards/screens/stirrup_picker.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <memory>

#include "ui/input/typed_commit.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::standards::screens {

namespace {

// A stirrup form drawn round a beam section: the main bars as circles, the stirrup and how it
// is closed; a dashed line is an inner tie, counted by the bar count (dashed lines + 2).
QIcon formPicture(int form) {
  QPixmap pix(72, 88);
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF hoop(14, 10, 44, 68);
  const QPen solid(Qt::black, 2);
  QPen dashed(Qt::black, 1.5, Qt::DashLine);
  const auto mainBars = [&p] {
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    for (const QPointF c : {QPointF(20, 16), QPointF(52, 16), QPointF(20, 72), QPointF(52, 72)}) p.drawEllipse(c, 3, 3);
    p.restore();
  };
  const auto tie = [&](qreal x) {
    p.setPen(dashed);
    p.drawLine(QPointF(x, 10), QPointF(x, 78));
    p.setPen(solid);
  };
  p.setPen(solid);
  switch (form) {
    case 1:  // general: closed hoop with its hook, a tie
      p.drawRect(hoop);
      p.drawLine(QPointF(58, 10), QPointF(48, 20));
      tie(36);
      break;
    case 2:  // U with a cap tie
      p.drawLine(hoop.topLeft(), hoop.bottomLeft());
      p.drawLine(hoop.bottomLeft(), hoop.bottomRight());
      p.drawLine(hoop.bottomRight(), hoop.topRight());
      p.drawLine(QPointF(10, 14), QPointF(62, 14));
      break;
    case 3:  // two Us lapped
      p.drawLine(hoop.topLeft(), hoop.bottomLeft());
      p.drawLine(hoop.bottomLeft(), hoop.bottomRight());
      p.drawLine(hoop.bottomRight(), hoop.topRight());
      p.drawLine(QPointF(14, 40), QPointF(14, 10));
      p.drawLine(QPointF(14, 10), QPointF(58, 10));
      p.drawLine(QPointF(58, 10), QPointF(58, 40));
      break;
    case 4:  // spiral: the coil seen from the side
      for (int i = 0; i < 4; ++i) p.drawEllipse(QRectF(14, 10 + i * 16, 44, 20));
      break;
    case 5:  // welded: closed hoop with its weld, a tie
      p.drawRect(hoop);
      tie(36);
      p.setBrush(Qt::black);
      p.drawEllipse(QPointF(14, 44), 3, 3);
      break;
    case 6:  // split in two: left and right halves lapped at top and bottom, a tie
      p.drawLine(QPointF(40, 10), QPointF(14, 10));
      p.drawLine(QPointF(14, 10), QPointF(14, 78));
      p.drawLine(QPointF(14, 78), QPointF(40, 78));
      p.drawLine(QPointF(32, 14), QPointF(58, 14));
      p.drawLine(QPointF(58, 14), QPointF(58, 74));
      p.drawLine(QPointF(58, 74), QPointF(32, 74));
      tie(36);
      break;
    default:  // 7: split in two: top and bottom halves lapped at the sides, a tie
      p.drawLine(QPointF(14, 48), QPointF(14, 10));
      p.drawLine(QPointF(14, 10), QPointF(58, 10));
      p.drawLine(QPointF(58, 10), QPointF(58, 48));
      p.drawLine(QPointF(18, 40), QPointF(18, 78));
      p.drawLine(QPointF(18, 78), QPointF(54, 78));
      p.drawLine(QPointF(54, 78), QPointF(54, 40));
      tie(36);
      break;
  }
  mainBars();
  return QIcon(pix);
}

// A character the count boxes take: a digit of the half-width kind the count is written in
// (an input method's full-width "１" is none).
std::optional<char32_t> countDigit(char32_t c) { return c >= U'0' && c <= U'9' ? std::optional(c) : std::nullopt; }

}  // namespace

Frm_K3_S8::Frm_K3_S8(QWidget* parent, bool masterCopy) : QDialog(parent), errorList_(!masterCopy) {
  setObjectName(QStringLiteral("Frm_K3_S8"));
  setWindowTitle(QStringLiteral("スターラップ形式"));
  auto* root = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < 7; ++i) {
    buttons_[i] = new QPushButton(QString::number(i + 1), this);
    buttons_[i]->setIcon(formPicture(i + 1));
    buttons_[i]->setIconSize(QSize(72, 88));
    connect(buttons_[i], &QPushButton::clicked, this, [this, i] { choose(i); });
    grid->addWidget(buttons_[i], 0, i);
    // The forms' names, under the drawings of the forms that have one.
    static const char* const kNames[] = {"一般", nullptr, nullptr, "スパイラル", "溶接付き", "２つ割り", "２つ割り"};
    if (kNames[i]) {
      auto* name = new QLabel(QString::fromUtf8(kNames[i]), this);
      name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      grid->addWidget(name, 1, i);
    }
  }
  root->addLayout(grid);
  auto* boxes = new QGridLayout;
  auto* count = new QLabel(QStringLiteral("ｽﾀｰﾗｯﾌﾟ本数"), this);
  count->setObjectName(QStringLiteral("Label1"));
  boxes->addWidget(count, 0, 0);
  Text1 = new QLineEdit(this);
  Text1->setMaxLength(1);
  Text1->setMaximumWidth(40);
  Text1->installEventFilter(this);
  boxes->addWidget(Text1, 0, 1);
  auto* countNote = new QLabel(QStringLiteral("･･･ 破線本数＋２ を入力（形式1･5･6･7）"), this);
  countNote->setObjectName(QStringLiteral("Label8"));
  boxes->addWidget(countNote, 0, 2);
  Label2 = new QLabel(QStringLiteral("溶接か所数"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Text2 = new QLineEdit(this);
  Text2->setMaxLength(1);
  Text2->setMaximumWidth(40);
  Text2->installEventFilter(this);
  boxes->addWidget(Label2, 1, 0);
  boxes->addWidget(Text2, 1, 1);
  Label9 = new QLabel(this);
  Label9->setObjectName(QStringLiteral("Label9"));
  boxes->addWidget(Label9, 1, 2);
  boxes->setColumnStretch(3, 1);
  Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  boxes->addWidget(Command2, 1, 4);
  root->addLayout(boxes);
  resize(682, 301);  // 10230 × 4515 twips
}

Frm_K3_S8::~Frm_K3_S8() = default;

void Frm_K3_S8::GetNo(int target, int inner) {
  target_ = target;
  inner_ = inner;
}

bool Frm_K3_S8::eventFilter(QObject* watched, QEvent* event) {
  // Digits only, typed, committed by an input method, pasted or dropped (which comes back as a
  // commit).
  if ((watched == Text1 || watched == Text2) && (ui::takePaste(*watched, *event) || ui::takeCommit(*watched, *event, countDigit)))
    return true;
  if ((watched == Text1 || watched == Text2) && event->type() == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent*>(event)->text();
    if (t.size() == 1 && t[0].isPrint() && !countDigit(t[0].unicode())) return true;
  }
  if ((watched == Text1 || watched == Text2) && event->type() == QEvent::FocusIn)
    QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
  return QDialog::eventFilter(watched, event);
}

void Frm_K3_S8::setStandardsUse(bool master) {
  standards_ = true;
  if (master) setObjectName(QStringLiteral("Frm_K3M_S8"));
  Text2->show();
  Label2->show();
  Label9->setText(QStringLiteral("･･･ １巻当りを入力（形式5）"));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 255, 192));
  setPalette(pal);
  setAutoFillBackground(true);
}

void Frm_K3_S8::choose(int index) {
  const int form = index + 1;
  if (standards_) {
    const auto atLeast = [](const QLineEdit* box, int least) {
      bool ok = false;
      const int n = box->text().trimmed().toInt(&ok);
      return ok && n >= least;
    };
    const auto refuse = [](const char* message, QLineEdit* box) {
      ui::messages().show({ui::kConfirmTitle, QString::fromUtf8(message), ui::Icon::Exclamation});
      box->setFocus();
    };
    // Every form: the count and the weld places are the entry's whatever the form uses.
    if (!atLeast(Text1, 2)) return refuse("2本以上入力", Text1);
    if (!atLeast(Text2, 1)) return refuse("1か所以上入力", Text2);
    pick_ = StirrupPick{form, Text1->text(), Text2->text()};
    accept();
    return;
  }
  const bool counted = form == 1 || form == 5 || form == 6 || form == 7;
  pick_ = StirrupPick{form, counted ? Text1->text() : QString()};
  accept();
}

std::optional<StirrupPick> pickStirrupForm(QWidget* parent, const QString& count) {
  return ui::dialogs().run<std::optional<StirrupPick>>(QStringLiteral("Frm_K3_S8"), [&]() -> std::optional<StirrupPick> {
    auto picker = std::make_unique<Frm_K3_S8>(parent);
    QPalette pal = picker->palette();
    pal.setColor(QPalette::Window, Qt::white);
    picker->setPalette(pal);
    picker->Text1->setText(count);
    picker->Text2->hide();
    picker->Label2->hide();
    picker->Label9->setText(QStringLiteral("形式5の溶接か所数は梁基準による"));
    picker->GetNo(0, 0);
    picker->exec();
    return picker->pick();
  });
}

std::optional<StirrupPick> pickStandardStirrup(QWidget* parent, bool master, int entry, const QString& caption,
                                               const QString& count, const QString& welds) {
  const QString form = master ? QStringLiteral("Frm_K3M_S8") : QStringLiteral("Frm_K3_S8");
  return ui::dialogs().run<std::optional<StirrupPick>>(form, [&]() -> std::optional<StirrupPick> {
    auto picker = std::make_unique<Frm_K3_S8>(parent, master);
    picker->setStandardsUse(master);
    picker->setWindowTitle(caption);
    picker->GetNo(entry, 0);
    picker->Text1->setText(count);
    picker->Text2->setText(welds);
    picker->exec();
    return picker->pick();
  });
}

}  // namespace estimator::standards::screens
