#pragma once
// The fonts the forms were designed with, mapped to the Japanese fonts installed here: the
// fixed-pitch gothic to Noto Sans Mono CJK JP, the proportional gothic to Noto Sans CJK JP, the
// Mincho faces to Noto Serif CJK JP. Any other name is kept as it is.
#include <QFont>
#include <QString>

namespace ui {

QString fontFamilyFor(const QString& designName);
QFont formFont(const QString& designName, double pointSize);

// The font of a box or label whose text stands in columns (fixed-width records, indented
// notes): IPAGothic by name, whose half-width characters all take half an em and full-width
// ones a whole em. A generic "monospace" request gives whatever the machine's font set-up
// prefers, which need not be fixed-pitch nor hold Japanese. pointSize 0 keeps the default size.
inline constexpr const char* kColumnFontFamily = "IPAGothic";
QFont columnFont(double pointSize = 0);

}  // namespace ui
