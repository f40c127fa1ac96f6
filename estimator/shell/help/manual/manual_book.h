#pragma once
// The general manual made from the user guides: each guide's Markdown read as the toolkit reads
// it (tables included), without its passages for developers (between "<!-- developers -->" and
// "<!-- /developers -->") and its notes to its writers (HTML comments), its pictures taken from the guide's folder and shrunk to the page's
// width, each guide from a new page, the pages A4 portrait and numbered, the fonts embedded.
// vudadi-manual makes 操作マニュアル.pdf with it when the program is built.
#include <QString>
#include <QStringList>

namespace estimator::shell::help::manual {

inline constexpr char kManualTitle[] = "操作マニュアル";

// The guides (Markdown files, in order) as one PDF at out, written under a temporary name and
// renamed into place when whole. false, with error set, when a guide or a picture it shows
// cannot be read or the file cannot be written; any earlier file at out stays as it was.
bool writeManualPdf(const QStringList& guides, const QString& out, QString* error = nullptr);

}  // namespace estimator::shell::help::manual
