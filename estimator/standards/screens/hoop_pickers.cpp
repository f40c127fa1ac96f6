#include "estimator/standards/screens/hoop_pickers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "estimator/standards/drawing/section_painter.h"
#include "estimator/standards/section_picture.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/services/dialog_service.h"

namespace estimator::standards::screens {

namespace {


constexpr int kPicture = 64;  // pixels of a drawn type

QIcon typePicture(HoopKind kind, char letter) { return hoopTypePicture(kind, letter); }

using ::estimator::shell::window_helpers::qt;

}  // namespace

// The arrangement of a type drawn from the section model: a hoop type on sixteen bars, a
// diamond (or spiral sub-hoop) type inside a plain hoop.
QIcon hoopTypePicture(HoopKind kind, char letter) {
  QPixmap pm(kPicture, kPicture);
  pm.fill(Qt::white);
  QPainter p(&pm);
  const std::string t(1, letter);
  const SectionPicture s = kind == HoopKind::Hoop ? sectionPicture(PictureFace::Simple, 16, false, t)
                                                       : sectionPicture(PictureFace::Simple, 16, false, "A", t);
  // The simple screen's outline box (2280 × 2370 twips) scaled into the button.
  p.scale(kPicture / (2400.0 / drawing::kTwipsPerPixel), kPicture / (2400.0 / drawing::kTwipsPerPixel));
  drawing::paintSection(p, s, QPointF(555, 105));
  p.end();
  return QIcon(pm);
}

HoopTypePicker::HoopTypePicker(HoopKind kind, const QString& formName, const QString& caption, QWidget* parent,
                               bool masterCopy)
    : QDialog(parent), kind_(kind), masterCopy_(masterCopy) {
  setObjectName(formName);
  setWindowTitle(caption);
  setModal(true);
  auto* body = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const int columns = hoopColumns(kind);
  int at = 0;
  for (const HoopType& t : hoopTypes(kind)) {
    auto* cell = new QVBoxLayout;
    cell->addWidget(new QLabel(qt(t.label), this), 0, Qt::AlignHCenter);
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("Command1_%1").arg(t.index));
    b->setFixedSize(kPicture + 16, kPicture + 16);
    if (t.picture) {
      b->setIcon(typePicture(kind, t.letter));
      b->setIconSize(QSize(kPicture, kPicture));
      b->setToolTip(qt(t.description));
    } else {
      // The caption in lines where it has its blanks.
      b->setText(qt(t.description).split(QRegularExpression(QStringLiteral("[ 　]+")), Qt::SkipEmptyParts).join(QLatin1Char('\n')));
    }
    cell->addWidget(b, 0, Qt::AlignHCenter);
    if (t.picture) {
      auto* d = new QLabel(qt(t.description), this);
      d->setWordWrap(true);
      d->setAlignment(Qt::AlignHCenter);
      d->setMaximumWidth(kPicture + 40);
      cell->addWidget(d);
    }
    cell->addStretch();
    grid->addLayout(cell, at / columns, at % columns);
    const int index = t.index;
    connect(b, &QPushButton::clicked, this, [this, index] { pick(index); });
    buttons_.emplace_back(t.index, b);
    ++at;
  }
  body->addLayout(grid);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
  bottom->addWidget(Command2);
  body->addLayout(bottom);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  // The error list must not hide the picker.
  if (!masterCopy_) shell::codingsheet::ErrList_ZOrder(1);
}

HoopTypePicker::~HoopTypePicker() {
  if (!masterCopy_) shell::codingsheet::ErrList_ZOrder(0);
}

QPushButton* HoopTypePicker::Command1(int index) const {
  for (const auto& [i, b] : buttons_)
    if (i == index) return b;
  return nullptr;
}

void HoopTypePicker::pick(int index) {
  if (const std::optional<char> l = hoopLetter(kind_, index)) letter_ = QChar(QLatin1Char(*l));
  accept();
}

Frm_K2_S3::Frm_K2_S3(QWidget* parent)
    : HoopTypePicker(HoopKind::Hoop, QStringLiteral("Frm_K2_S3"), QStringLiteral("フープ筋"), parent) {}
Frm_K2_S3D::Frm_K2_S3D(QWidget* parent)
    : HoopTypePicker(HoopKind::Diamond, QStringLiteral("Frm_K2_S3D"), QStringLiteral("ダイヤフープ筋"), parent) {}
Frm_K2M_S3::Frm_K2M_S3(QWidget* parent)
    : HoopTypePicker(HoopKind::Hoop, QStringLiteral("Frm_K2M_S3"), {}, parent, true) {}
Frm_K2M_S3D::Frm_K2M_S3D(QWidget* parent)
    : HoopTypePicker(HoopKind::Diamond, QStringLiteral("Frm_K2M_S3D"), {}, parent, true) {}
Frm_K2_S3S::Frm_K2_S3S(QWidget* parent)
    : HoopTypePicker(HoopKind::SubHoop, QStringLiteral("Frm_K2_S3S"), QStringLiteral("スパイラルサブフープ筋"), parent) {}

std::optional<QChar> pickHoopType(HoopKind kind, QWidget* parent, const QString& caption, bool masterCopy,
                                  const QColor& background) {
  // The spiral sub-hoop picker has no master copy.
  const bool master = masterCopy && kind != HoopKind::SubHoop;
  const QString name = kind == HoopKind::Hoop      ? (master ? QStringLiteral("Frm_K2M_S3") : QStringLiteral("Frm_K2_S3"))
                       : kind == HoopKind::Diamond ? (master ? QStringLiteral("Frm_K2M_S3D") : QStringLiteral("Frm_K2_S3D"))
                                                   : QStringLiteral("Frm_K2_S3S");
  return ui::dialogs().run<std::optional<QChar>>(name, [&]() -> std::optional<QChar> {
    std::unique_ptr<HoopTypePicker> picker;
    if (master && kind == HoopKind::Hoop) picker = std::make_unique<Frm_K2M_S3>(parent);
    else if (master) picker = std::make_unique<Frm_K2M_S3D>(parent);
    else if (kind == HoopKind::Hoop) picker = std::make_unique<Frm_K2_S3>(parent);
    else if (kind == HoopKind::Diamond) picker = std::make_unique<Frm_K2_S3D>(parent);
    else picker = std::make_unique<Frm_K2_S3S>(parent);
    if (!caption.isEmpty()) picker->setWindowTitle(caption);
    if (background.isValid()) {
      QPalette p = picker->palette();
      p.setColor(QPalette::Window, background);
      picker->setPalette(p);
      picker->setAutoFillBackground(true);
    }
    picker->exec();
    return picker->letter();
  });
}

}  // namespace estimator::standards::screens
