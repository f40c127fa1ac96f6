#pragma once
// Runs the poppler tools on a PDF the tests wrote (pdfinfo, pdffonts, pdftotext, pdftoppm) and
// gives their output.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tests::report {

inline QString runTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return QStringLiteral("<%1 did not finish>").arg(program);
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace tests::report
