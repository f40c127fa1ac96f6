/*
 * Joins rows of cells into tab-separated lines and splits such text back into rows.
 */
#include "ui/grid/clipboard_text.h"

namespace ui {

QString toClipboardText(const std::vector<QStringList>& rows) {
  QString out;
  for (const QStringList& row : rows) {
    out += row.join(QLatin1Char('\t'));
    out += QLatin1String("\r\n");
  }
  return out;
}

std::vector<QStringList> fromClipboardText(const QString& text) {
  std::vector<QStringList> rows;
  if (text.isEmpty()) return rows;
  QString t = text;
  // Pairs go first, or each CR LF would end two lines. The text a, tab, b, CR LF, c, CR LF gives
  // {a, b} and {c}.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = t.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  rows.reserve(lines.size());
  for (const QString& line : lines) rows.push_back(line.split(QLatin1Char('\t')));
  return rows;
}

}  // namespace ui
