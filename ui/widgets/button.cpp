#include "ui/widgets/button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ui {

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
}

void Button::setBackColour(const QColor& colour) {
  back_ = colour;
  QPalette p = palette();
  p.setColor(QPalette::Button, colour);
  setPalette(p);
  setAutoFillBackground(colour.isValid());
  update();
}

Panel::Panel(const QString& caption, QWidget* parent) : QFrame(parent), caption_(caption) {
  setBevel(Bevel::Raised);
}

void Panel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
  updateGeometry();
}

void Panel::setBevel(Bevel bevel) {
  bevel_ = bevel;
  switch (bevel) {
    case Bevel::None: setFrameStyle(QFrame::NoFrame); break;
    case Bevel::Raised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    case Bevel::Inset: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
  }
  setLineWidth(1);
}

void Panel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void Panel::setBackColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  setAutoFillBackground(true);
}

void Panel::setForeColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}

QSize Panel::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextShowMnemonic, caption_);
  const int m = 2 * (frameWidth() + 3);
  return text + QSize(m, m);
}

void Panel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(contentsRect().adjusted(3, 1, -3, -1), int(alignment_) | Qt::TextWordWrap, caption_);
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  connect(this, &QCheckBox::toggled, this, &CheckBox::changed);
}

}  // namespace ui
