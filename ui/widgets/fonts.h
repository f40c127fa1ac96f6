#pragma once
// The fonts the forms were designed with, mapped to the Japanese fonts installed here: the
// fixed-pitch gothic to Noto Sans Mono CJK JP, the proportional gothic to Noto Sans CJK JP, the
// Mincho faces to Noto Serif CJK JP. Any other name is kept as it is.
#include <QFont>
#include <QString>

namespace ui {

QString fontFamilyFor(const QString& designName);
QFont formFont(const QString& designName, double pointSize);

}  // namespace ui
