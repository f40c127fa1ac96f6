#include "estimator/shell/help/manual/manual_book.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>

namespace estimator::shell::help::manual {

namespace {

// The width a picture may take on the page, in pixels of 96 dpi: the 170 mm that A4 keeps
// between the 2 cm margins the printing leaves, less room for a list's indent.
constexpr double kPictureWidth = 580;

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

// Every picture of the guide named by its file (so that it is found whatever document it ends
// up in) and given a size that fits the page; false with the first picture that cannot be read.
bool placePictures(QTextDocument& guide, const QString& folder, QString* missing) {
  for (QTextBlock b = guide.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid() || !f.charFormat().isImageFormat()) continue;
      QTextImageFormat image = f.charFormat().toImageFormat();
      const QUrl name(image.name());
      const QString file = name.isRelative() ? QFileInfo(folder + QLatin1Char('/') + name.path()).absoluteFilePath()
                                             : name.toLocalFile();
      const QSize size = QImageReader(file).size();
      if (!size.isValid()) {
        *missing = file;
        return false;
      }
      const double width = std::min(kPictureWidth, double(size.width()));
      image.setName(QUrl::fromLocalFile(file).toString());
      image.setWidth(width);
      image.setHeight(width * size.height() / size.width());
      QTextCursor c(&guide);
      c.setPosition(f.position());
      c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
      c.setCharFormat(image);
    }
  return true;
}

}  // namespace

bool writeManualPdf(const QStringList& guides, const QString& out, QString* error) {
  QTextDocument book;
  QFont body(QStringLiteral("IPAPGothic"));
  body.setPointSizeF(9.5);
  book.setDefaultFont(body);
  QTextCursor end(&book);
  bool first = true;
  for (const QString& path : guides) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(error, path + QStringLiteral(" を読めません: ") + file.errorString());
    const QString folder = QFileInfo(path).absolutePath();
    QTextDocument guide;
    guide.setDefaultFont(body);
    guide.setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    // The guides' passages for their developers (how the source tree starts the program, the
    // tests that walk a guide, the developers' documents), marked by a pair of notes, and the
    // notes to their writers (HTML comments, some over several lines) are no text of the manual;
    // the reader would show a note's lines after the first.
    static const QRegularExpression developers(QStringLiteral("<!-- developers -->.*?<!-- /developers -->"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression note(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
    guide.setMarkdown(QString::fromUtf8(file.readAll()).remove(developers).remove(note), QTextDocument::MarkdownDialectGitHub);
    QString missing;
    if (!placePictures(guide, folder, &missing))
      return fail(error, path + QStringLiteral(" の図 ") + missing + QStringLiteral(" を読めません。"));
    end.movePosition(QTextCursor::End);
    if (!first) {
      // Each guide begins a page of its own.
      QTextBlockFormat newPage;
      newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      end.insertBlock(newPage);
    }
    end.insertFragment(QTextDocumentFragment(&guide));
    first = false;
  }

  QSaveFile target(out);
  if (!target.open(QIODevice::WriteOnly)) return fail(error, out + QStringLiteral(" に書けません: ") + target.errorString());
  {
    QPdfWriter pdf(&target);
    pdf.setTitle(QString::fromUtf8(kManualTitle));
    pdf.setCreator(QStringLiteral("vudadi-manual"));
    pdf.setResolution(300);
    // No margins of the page's own: the printing keeps 2 cm round the text and puts the page
    // number in the bottom one.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                  QPageLayout::Millimeter));
    book.print(&pdf);
  }
  if (!target.commit()) return fail(error, out + QStringLiteral(" に書けません: ") + target.errorString());
  return true;
}

}  // namespace estimator::shell::help::manual
