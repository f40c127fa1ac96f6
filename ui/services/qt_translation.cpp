/*
 * Loads Qt's Japanese catalogue from Qt's translation folder and hands it to the application,
 * which owns the translator as its parent.
 */
#include "ui/services/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

QString qtTranslationFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installQtTranslation() {
  // Only a success is remembered: after a failed load the next call tries again. The second
  // catalogue is tried only when the first fails.
  static QTranslator* installed = nullptr;
  if (installed) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  // "qt_ja" gathers the modules' catalogues; "qtbase_ja" alone holds the dialogs' texts.
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  if (!translator->load(japanese, QStringLiteral("qt"), QStringLiteral("_"), qtTranslationFolder()) &&
      !translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), qtTranslationFolder())) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  return true;
}

}  // namespace ui
