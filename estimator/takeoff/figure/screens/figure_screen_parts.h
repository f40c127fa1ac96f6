#pragma once
// What the files of the figure screen's parts share (figure_header.cpp, figure_line_list.cpp,
// figure_row_grid.cpp, figure_commands.cpp): how a box's text is read and the colours of a
// protected line.
#include <QColor>
#include <QString>

namespace estimator::takeoff::figure::screens {

inline bool blankText(const QString& s) { return s.trimmed().isEmpty(); }

// The text without its trailing blanks, as a box shows a stored value.
inline QString rightTrimmed(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}

// A protected line's red in the list; a line just released pale yellow.
inline const QColor kProtectedColour{255, 0, 0};
inline const QColor kReleasedColour{255, 255, 192};

}  // namespace estimator::takeoff::figure::screens
