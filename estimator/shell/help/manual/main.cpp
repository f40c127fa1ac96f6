// vudadi-manual <out.pdf> <guide.md>...: the general manual made from the user guides, run by
// the build (offscreen: it needs the toolkit's fonts, never a display).
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "estimator/shell/help/manual/manual_book.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: vudadi-manual <out.pdf> <guide.md>...\n");
    return 2;
  }
  QString error;
  if (!estimator::shell::help::manual::writeManualPdf(args.mid(2), args.at(1), &error)) {
    std::fprintf(stderr, "vudadi-manual: %s\n", error.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
