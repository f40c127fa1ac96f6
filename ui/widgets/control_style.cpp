#include "ui/widgets/control_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace ui {

QRect ControlStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                   const QWidget* widget) const {
  QRect room = QProxyStyle::subControlRect(control, option, part, widget);
  if (control != CC_GroupBox || part != SC_GroupBoxLabel) return room;
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (!box || box->text.isEmpty()) return room;
  QString text = box->text;
  text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));  // the mnemonic's mark
  // The box draws its title in its own font, the one its option measures with.
  const QFontMetrics& fm = option->fontMetrics;
  const int advance = fm.horizontalAdvance(text);
  const QRect ink = fm.boundingRect(text);
  // What the ink reaches beyond the advance, on its right and on its left.
  const int right = std::max(0, ink.right() + 1 - advance), left = std::max(0, -ink.left());
  const Qt::Alignment along = visualAlignment(option->direction, box->textAlignment) & Qt::AlignHorizontal_Mask;
  // A title placed from the room's left edge needs its right overhang only; one placed by its
  // advance from the right or the middle, the larger overhang on either side.
  const int needed = advance + (along & (Qt::AlignRight | Qt::AlignHCenter) ? 2 * std::max(left, right) : right);
  const int grow = needed - room.width();
  if (grow <= 0) return room;
  if (along & Qt::AlignRight) room.setLeft(room.left() - grow);
  else if (along & Qt::AlignHCenter) room.adjust(-grow / 2, 0, grow - grow / 2, 0);
  else room.setRight(room.right() + grow);
  // Never beyond the box: one too narrow for its title was laid out so, and cuts it there.
  return room.intersected(option->rect);
}

void installControlStyle() {
  if (qobject_cast<ControlStyle*>(QApplication::style())) return;
  QApplication::setStyle(new ControlStyle(QApplication::style()->name()));
}

}  // namespace ui
