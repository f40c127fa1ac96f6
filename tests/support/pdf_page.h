#pragma once
// The first page of a printed PDF as people see it: rendered to <build>/screenshots/<name>.png
// (72 dpi) with pdftoppm and read back; a null image when it could not be rendered.
#include <QImage>
#include <QProcess>
#include <QString>

#include "tests/support/test_paths.h"

namespace tests {

inline QImage renderPdfPage(const QString& pdf, const QString& name) {
  const QString png = QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots/") + name;
  QProcess::execute(QStringLiteral("pdftoppm"), {"-png", "-r", "72", "-singlefile", pdf, png});
  return QImage(png + QStringLiteral(".png"));
}

}  // namespace tests
