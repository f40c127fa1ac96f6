#pragma once
// The pictures of the pile screens, drawn (no picture files ship): the pile by its shape (blank:
// straight, "A" enlarged head, "B" enlarged base, "C" both; any other shape draws nothing but
// the frame), with the part being entered drawn in red.
#include <QImage>
#include <QSize>
#include <string_view>

namespace estimator::lists::pile::screens {

// part: "" for none, else one of "直径１", "直径２", "直径３", "杭頭高さ", "杭底高さ１", "杭底高さ２",
// "余盛り高さ" (the dimension drawn in red).
QImage pilePicture(std::string_view shape, std::string_view part, QSize size);
// The bars of the pile by its shape, the bar being entered in red. bar: "" for none, else one of
// "主筋頭", "主筋脚" (the main bars of the enlarged head and of the shaft), "上部定着" (their
// anchorage above the head), "下部定着" (the head bars' anchorage down the shaft), "フープ頭",
// "フープ脚" (the hoops of the head and of the shaft), "補強フープ", "スペーサ". The head's bars and
// hoops stand only in an enlarged head ("A", "C").
QImage pileBarPicture(std::string_view shape, std::string_view bar, QSize size);
// A shape button's face (0 straight, 1 A, 2 B, 3 C).
QImage pileShapeButton(int shape, QSize size);

}  // namespace estimator::lists::pile::screens
