#pragma once
// What the files of the beam screen's parts share (beam_header_boxes.cpp, beam_span_grid.cpp,
// beam_span_commands.cpp): the colours of a value's kind, the caption bars, the boxes' key
// filter, the spans' kinds and the junction codes.
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "estimator/shell/field_text.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/figure_codec.h"
#include "ui/input/text_box.h"

namespace estimator::takeoff::beam_figure::screens {

inline QString shownText(const std::string& s) { return shell::window_helpers::qt(shell::trimRight(s)); }

// A caption bar over an area of the screen.
inline QLabel* captionBar(const QString& text, const QString& name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setStyleSheet(QStringLiteral("QLabel { background: rgb(0, 0, 128); color: white; padding: 1px 4px; }"));
  return l;
}

// A value that follows the line (or the storey) light green, the span's own white; a mark pink, a
// dimension cyan.
inline const QColor kFollows{192, 255, 192}, kOwn{255, 255, 255};
inline const QColor kMark{255, 192, 255}, kDimension{192, 255, 255};
inline constexpr int kDetail = -99;  // a box of the current span

// The instruction column before a mark-or-dimension column; empty for any other.
inline std::string instructionOf(const std::string& column) {
  if (column == "梁間柱巾記号寸法") return "梁間柱巾指示";
  if (column == "左端部記号寸法") return "左端部指示";
  if (column == "右端部記号寸法") return "右端部指示";
  return {};
}

// A box takes the characters of the rule it is given at each key (a mark-or-dimension box asks
// its instruction then), letters raised where the rule raises them.
inline void filterBox(ui::TextBox* t, std::function<figure::KeyRule()> rule) {
  t->setFilter([rule](QChar c) { return figure::acceptKey(rule(), c.unicode()).has_value(); });
  QObject::connect(t, &QLineEdit::textEdited, t, [t, rule](const QString& typed) {
    if (!rule().upper || typed == typed.toUpper()) return;
    const int at = t->cursorPosition();
    t->setText(typed.toUpper());
    t->setCursorPosition(at);
  });
}

// Combo1: the kind of the spans a line without spans is given, its code beside it.
inline const std::array<std::pair<QString, const char*>, 4> kKinds = {
    std::pair{QStringLiteral("基礎大梁"), "FG"}, std::pair{QStringLiteral("基礎小梁"), "FB"},
    std::pair{QStringLiteral(" 大  梁"), "G "}, std::pair{QStringLiteral(" 小  梁"), "B "}};

// 両 (blank) → ① → ② → 無 → 両; any other code gives 両.
inline std::string nextJoin(const std::string& code) {
  return code == " " || code.empty() ? "1" : code == "1" ? "3" : code == "3" ? "2" : " ";
}

inline QString joinText(const std::string& code) {
  return code == " " || code.empty() ? QStringLiteral("両")
         : code == "1"               ? QStringLiteral("①")
         : code == "3"               ? QStringLiteral("②")
                                     : QStringLiteral("無");
}

}  // namespace estimator::takeoff::beam_figure::screens
