#pragma once
// The style every window of both programs is drawn in: the platform's own, with what it lays out
// too short for its text given the room the text takes as drawn.
//
// A group box's title: the style measures the title's room by its ink alone, from the room's
// edge, and draws the text there cut at the room's edges. A title whose ink starts late (an
// opening full-width bracket's does, its ink in the right half of its em) then lost its end,
// most often its closing bracket: "（高低）" showed as "（高低". The room here holds the text's
// advance and its ink both, whatever the title.
#include <QProxyStyle>

namespace ui {

class ControlStyle : public QProxyStyle {
  Q_OBJECT
 public:
  using QProxyStyle::QProxyStyle;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
};

// Puts ControlStyle over the application's style, once: the programs at start-up, and the tests'
// mains, so that what the tests look at is drawn as the programs draw it.
void installControlStyle();

}  // namespace ui
