/*
 * Serves two kinds of request with one dialog and keeps values_ and the confirm button in step
 * with the boxes. For type 1 the frame with two distances is open and freeChanged judges it;
 * otherwise the line frame is open, choose picks a measure the request offers and distanceChanged
 * judges the length. Both judges clear the distances and the button first and fill them only for
 * usable input, so a refused text leaves no stale distance behind.
 */
#include "planeditor/shell/dialogs/free_point_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::shell::dialogs {

namespace {

// Halves go to the even neighbour: 2.5 shows 2 and 3.5 shows 4. The judges read the box, so an
// untouched length is confirmed as this rounded figure.
QString whole(double v) {
  return QString::number(static_cast<long long>(platform::cad::geom::roundHalfEven(v)));
}

// Blank text, or text that is not a number as a whole ("12mm"), gives nothing, which keeps it
// apart from a typed 0.
std::optional<double> numberIn(const QLineEdit* box) {
  bool ok = false;
  const double v = box->text().trimmed().toDouble(&ok);
  if (box->text().trimmed().isEmpty() || !ok) return std::nullopt;
  return v;
}

}  // namespace

frmBlAddFPoint::frmBlAddFPoint(const commands::grid::FreePointRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
  setWindowTitle(QStringLiteral("交点作成"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  freeFrame_ = new QGroupBox(QStringLiteral("自由交点"), this);
  auto* freeLayout = new QVBoxLayout(freeFrame_);
  const char* labels[] = {"X距離 ： ", "Y距離 ： "};
  for (int i = 0; i < 2; ++i) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(labels[i]), freeFrame_));
    free_[static_cast<std::size_t>(i)] = new QLineEdit(QStringLiteral("0"), freeFrame_);
    row->addWidget(free_[static_cast<std::size_t>(i)]);
    row->addWidget(new QLabel(QStringLiteral("mm"), freeFrame_));
    freeLayout->addLayout(row);
  }
  layout->addWidget(freeFrame_);

  lineFrame_ = new QGroupBox(QStringLiteral("線上交点"), this);
  auto* lineLayout = new QVBoxLayout(lineFrame_);
  auto* optionRow = new QHBoxLayout;
  const char* names[] = {"直線距離", "X距離", "Y距離"};
  for (int i = 0; i < 3; ++i) {
    // Push-style toggles, one of them down.
    auto* o = new QPushButton(QString::fromUtf8(names[i]), lineFrame_);
    o->setCheckable(true);
    o->setAutoExclusive(true);
    options_[static_cast<std::size_t>(i)] = o;
    optionRow->addWidget(o);
    // clicked, unlike toggled, is not emitted by setChecked, so choose() can press the button down
    // itself without being called again.
    connect(o, &QPushButton::clicked, this, [this, i] { choose(i); });
  }
  lineLayout->addLayout(optionRow);
  auto* distanceRow = new QHBoxLayout;
  distance_ = new QLineEdit(QStringLiteral("0"), lineFrame_);
  distanceRow->addWidget(distance_);
  distanceRow->addWidget(new QLabel(QStringLiteral("mm"), lineFrame_));
  lineLayout->addLayout(distanceRow);
  layout->addWidget(lineFrame_);

  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("確定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  ok_->setDefault(true);
  ok_->setEnabled(false);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  const bool free = request.type == 1;
  freeFrame_->setEnabled(free);
  lineFrame_->setEnabled(!free);
  for (QLineEdit* box : free_) connect(box, &QLineEdit::textChanged, this, [this] { freeChanged(); });
  connect(distance_, &QLineEdit::textChanged, this, [this] { distanceChanged(); });
  if (free) {
    free_[0]->setText(whole(request.dx));
    free_[1]->setText(whole(request.dy));
    // textChanged stays silent when the filled text equals the "0" already shown, so the check is
    // run once by hand.
    freeChanged();
  } else {
    // The dialog opens on the first measure that has a length: with only X and Y offered, on X.
    int first = -1;
    for (int i = 0; i < 3; ++i) {
      const bool offered = request.lengths[static_cast<std::size_t>(i)].has_value();
      options_[static_cast<std::size_t>(i)]->setEnabled(offered);
      if (offered && first < 0) first = i;
    }
    if (first >= 0) {
      options_[static_cast<std::size_t>(first)]->setChecked(true);
      choose(first);
    }
  }
}

bool frmBlAddFPoint::okEnabled() const { return ok_->isEnabled(); }

void frmBlAddFPoint::choose(int i) {
  const auto& length = request_.lengths[static_cast<std::size_t>(i)];
  // A measure without a length is ignored and the previous one stays chosen.
  if (!length) return;
  // Stored from 1, so that 0 can mean no measure; show takes the position from 0.
  values_.measure = i + 1;
  options_[static_cast<std::size_t>(i)]->setChecked(true);
  if (request_.show) request_.show(i);
  distance_->setText(whole(*length));
  // Two measures can round to the same text, for which setText signals nothing, so the judgement
  // is repeated here.
  distanceChanged();
}

void frmBlAddFPoint::freeChanged() {
  ok_->setEnabled(false);
  values_.first = values_.second = 0;
  // One distance may be small or negative as long as the other reaches 1 in size: (0, -500)
  // passes, (0.5, 0.9) does not.
  const auto x = numberIn(free_[0]), y = numberIn(free_[1]);
  // Both below 1 would put the point on its reference.
  if (!x || !y || (std::abs(*x) < 1 && std::abs(*y) < 1)) return;
  values_.first = *x;
  values_.second = *y;
  ok_->setEnabled(true);
}

void frmBlAddFPoint::distanceChanged() {
  if (request_.type != 2) return;
  ok_->setEnabled(false);
  values_.first = values_.second = 0;
  const auto v = numberIn(distance_);
  // Along a line the sign matters: -500 is refused here, as is 0.9.
  if (!v || *v < 1 || values_.measure == 0) return;
  values_.first = *v;
  ok_->setEnabled(true);
}

}  // namespace planeditor::shell::dialogs
