/*
 * Draws a fixed set of 3D planes as flat line work from three eye angles. The constructor builds
 * the controls, puts the given angles in the boxes and draws once with a fit; after that 表示更新 and
 * the two tick boxes call redraw, which reads the boxes and ticks afresh. A new angle therefore
 * shows only at the next redraw. The planes are the dialog's own from its opening, so a later
 * rebuild of the 3D scene does not reach them.
 */
#include "planeditor/shell/view3d/frm_3d_eye_view.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/cad/view/drawing_view.h"

namespace planeditor::shell::view3d {

namespace v3 = views::view3d;
using platform::cad::Rect;

// colourOf is kept and used again at each painted redraw, so whatever it captures must live as
// long as the dialog.
frm3DEyeView::frm3DEyeView(std::vector<v3::SpPlaneInf> planes, const v3::EyeAngles& eye,
                           std::function<std::uint32_t(const v3::SpPlaneInf&)> colourOf, QWidget* parent)
    : QDialog(parent), planes_(std::move(planes)), colourOf_(std::move(colourOf)) {
  setObjectName(QStringLiteral("frm3DEyeView"));
  setWindowTitle(QStringLiteral("3D線画"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  auto* panel = new QHBoxLayout;
  layout->addLayout(panel);
  panel->addWidget(new QLabel(QStringLiteral("視点角度"), this));
  const char* const axes[] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    panel->addWidget(new QLabel(QString::fromUtf8(axes[i]), this));
    angles_[i] = new QDoubleSpinBox(this);
    angles_[i]->setObjectName(QStringLiteral("txtEye%1").arg(i));
    angles_[i]->setRange(-360, 360);
    angles_[i]->setDecimals(1);
    angles_[i]->setSingleStep(5);
    angles_[i]->setWrapping(true);
    panel->addWidget(angles_[i]);
  }
  paint_ = new QCheckBox(QStringLiteral("塗り潰し"), this);
  paint_->setObjectName(QStringLiteral("chkPaint"));
  paint_->setChecked(true);
  divide_ = new QCheckBox(QStringLiteral("面分割"), this);
  divide_->setObjectName(QStringLiteral("chkDivide"));
  panel->addWidget(paint_);
  panel->addWidget(divide_);
  update_ = new QPushButton(QStringLiteral("表示更新"), this);
  fit_ = new QPushButton(QStringLiteral("全表示"), this);
  close_ = new QPushButton(QStringLiteral("閉じる(X)"), this);
  for (QPushButton* b : {update_, fit_, close_}) {
    b->setToolTip(b->text());
    // Push buttons in a QDialog are auto-default, and Enter in an angle box would otherwise click
    // one of them.
    b->setAutoDefault(false);
    panel->addWidget(b);
  }
  count_ = new QLabel(this);
  panel->addWidget(count_);
  panel->addStretch();

  view_ = new platform::cad::view::DrawingView(this);
  view_->setObjectName(QStringLiteral("CADBuilder"));
  view_->setDocument(&drawing_);
  view_->setMinimumSize(300, 200);
  view_->setAutoNavigate(true);  // Page Up/Down, numeric + and -, the wheel and the arrows
  layout->addWidget(view_, 1);

  // The boxes must hold the angles before redraw(true) below, which reads them back through eye().
  setEye(eye);
  connect(update_, &QPushButton::clicked, this, [this] { redraw(false); });
  connect(fit_, &QPushButton::clicked, this, [this] { view_->zoomFit(); });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(paint_, &QCheckBox::clicked, this, [this] { redraw(false); });
  connect(divide_, &QCheckBox::clicked, this, [this] { redraw(false); });
  resize(1000, 680);
  redraw(true);
}

v3::EyeAngles frm3DEyeView::eye() const { return {angles_[0]->value(), angles_[1]->value(), angles_[2]->value()}; }

void frm3DEyeView::setEye(const v3::EyeAngles& eye) {
  const double v[3] = {eye.x, eye.y, eye.z};
  for (int i = 0; i < 3; ++i) {
    // Into the boxes' range, the same direction.
    double a = std::fmod(v[i], 360.0);
    // fmod keeps the sign: 725 becomes 5 and -400 becomes -40. An infinite or NaN angle gives NaN
    // and is entered as 0.
    angles_[i]->setValue(std::isfinite(a) ? a : 0);
  }
}

void frm3DEyeView::redraw(bool fit) {
  setCursor(Qt::WaitCursor);
  v3::EyeDraw how;
  how.divide = divide_->isChecked();
  how.lineColour = 7;  // bare outlines in palette 7, as this screen has always shown them
  // Without the tick how.fill stays an empty function and only outlines are asked for.
  if (paint_->isChecked()) {
    how.fill = colourOf_;
    how.lineColour = 0;  // dark edges between painted planes
  }
  last_ = v3::DrawEyeView(drawing_, planes_, eye(), how);
  // The drawing's area: what was drawn, with a margin, so that 全表示 shows the whole scene.
  std::optional<Rect> r;
  // Elements without an extent are skipped; if none has one, r stays empty and the view keeps its
  // former area.
  for (const auto& [no, e] : drawing_.elementMap()) {
    const auto x = platform::cad::extentOf(e);
    if (!x) continue;
    r = r ? Rect{std::min(r->x1, x->x1), std::min(r->y1, x->y1), std::max(r->x2, x->x2), std::max(r->y2, x->y2)} : *x;
  }
  if (r) {
    // The margin is 5% of the longer side: 20000 by 8000 gets 1000 on each side. The 1.0 keeps the
    // area from having no size when all lies in one point.
    const double m = 0.05 * std::max({r->x2 - r->x1, r->y2 - r->y1, 1.0});
    view_->setDrawArea({r->x1 - m, r->y1 - m, r->x2 + m, r->y2 + m}, drawing_.drawArea().factor);
  }
  count_->setText(last_.ok ? QStringLiteral("%1 面").arg(last_.planes) : QStringLiteral("描画できません"));
  if (fit) view_->zoomFit();
  view_->reDraw();
  unsetCursor();
}

}  // namespace planeditor::shell::view3d
