#pragma once
// The grid's clipboard form of a block: cells separated by tabs, every row ended by CR LF, as
// spreadsheet programs exchange blocks.
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {

QString toClipboardText(const std::vector<QStringList>& rows);

// Reads CR LF, LF or CR line ends; one line end at the very end closes the last row and adds
// no empty row. An empty text gives no rows.
std::vector<QStringList> fromClipboardText(const QString& text);

}  // namespace ui
