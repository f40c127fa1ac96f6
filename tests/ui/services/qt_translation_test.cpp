// Qt's own dialogs speak Japanese under any locale, C.UTF-8 included.
#include "ui/services/qt_translation.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include "tests/support/screenshot.h"

namespace {

TEST(QtTranslation, StandardButtonsAreJapanese) {
  if (!QFileInfo::exists(QDir(ui::qtTranslationFolder()).filePath(QStringLiteral("qtbase_ja.qm"))))
    GTEST_SKIP() << "Qt's Japanese translation is not installed in " << ui::qtTranslationFolder().toStdString()
                 << " (scripts/setup.sh installs qt6-translations-l10n)";
  const QLocale before;
  QLocale::setDefault(QLocale::c());  // what LANG=C.UTF-8 gives
  ASSERT_TRUE(ui::installQtTranslation());
  EXPECT_TRUE(ui::installQtTranslation());  // once only
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  EXPECT_EQ(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("閉じる"));
  // The print dialog as the print screens open it: its own buttons are Japanese.
  QPrinter printer;
  // A neutral file name: the dialog would otherwise show the home folder of whoever runs the test.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QStringLiteral("/home/estimator/見積書.pdf"));
  QPrintDialog dialog(&printer);
  dialog.show();
  QStringList texts;
  for (const QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text();
  EXPECT_FALSE(texts.filter(QRegularExpression(QStringLiteral("^印刷(\\(&P\\))?$"))).isEmpty()) << texts.join(u',').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(u',').toStdString();
  tests::saveGuidePicture(dialog, QStringLiteral("QPrintDialog_ja"));
  QLocale::setDefault(before);
}

}  // namespace
