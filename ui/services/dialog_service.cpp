#include "ui/services/dialog_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include "ui/services/ordinary_pointer.h"

namespace ui {

namespace {

DialogService*& installedDialogs() {
  static DialogService* service = nullptr;
  return service;
}

QWidget* ownerOr(QWidget* owner) { return owner ? owner : QApplication::activeWindow(); }

QString& lastChosenFolder() {
  static QString folder;
  return folder;
}

QString startPath(const FileRequest& r) {
  const QString folder = r.folder.isEmpty() ? defaultStartFolder() : r.folder;
  if (r.fileName.isEmpty()) return folder;
  if (QFileInfo(r.fileName).isAbsolute()) return r.fileName;
  return folder + QLatin1Char('/') + r.fileName;
}

// The chosen path, noted as the start of the next dialog.
QString chosen(const QString& path, bool isFolder) {
  noteChosenPath(path, isFolder);
  return path;
}

// The patterns a description ends with in brackets ("csvﾌｧｲﾙ (*.qb1)" -> "*.qb1"), else empty.
QString trailingPatterns(const QString& description) {
  static const QRegularExpression re(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  const QRegularExpressionMatch m = re.match(description);
  return m.hasMatch() ? m.captured(1) : QString();
}

QString normalisedPatterns(QString patterns) {
  patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
  return patterns.simplified();
}

// The extensions of each type of a pipe filter, in the order qtNameFilters lists the types
// ("*.txt;*.csv" gives txt and csv); a pattern without one of its own ("*.*", "*") gives none.
std::vector<QStringList> typeExtensions(const QString& pipeFilter) {
  static const QRegularExpression extension(QStringLiteral("^\\*\\.([^.*?]+)$"));
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  std::vector<QStringList> types;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = normalisedPatterns(parts[i + 1]);
    if (patterns.isEmpty()) continue;
    QStringList extensions;
    for (const QString& p : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (const QRegularExpressionMatch m = extension.match(p); m.hasMatch()) extensions << m.captured(1);
    types.push_back(extensions);
  }
  return types;
}

// The save dialog that adds the chosen type's extension to the name typed before it accepts, so
// that its own question before replacing a file is asked of the name written.
class ChosenTypeSaveDialog : public QFileDialog {
 public:
  ChosenTypeSaveDialog(QWidget* owner, const FileRequest& r)
      : QFileDialog(owner, r.title, startPath(r), qtNameFilters(r.filter)), filter_(r.filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
  }
  int chosenType() const { return static_cast<int>(nameFilters().indexOf(selectedNameFilter())); }
  QString chosenPath() const { return withChosenExtension(selectedFiles().value(0), filter_, chosenType()); }

  void accept() override {
    const QStringList typed = selectedFiles();
    // A folder typed is opened, as the dialog does; only a file's name gets the extension.
    if (typed.size() == 1 && !QFileInfo(typed.front()).isDir()) {
      const QString whole = withChosenExtension(typed.front(), filter_, chosenType());
      if (whole != typed.front()) selectFile(whole);
    }
    QFileDialog::accept();
  }

 private:
  QString filter_;
};

}  // namespace

DialogService* DialogService::install(DialogService* service) {
  DialogService* previous = installedDialogs();
  installedDialogs() = service;
  return previous;
}

DialogService& dialogs() {
  if (DialogService* s = installedDialogs()) return *s;
  static QtDialogService production;
  return production;
}

QString qtNameFilters(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = normalisedPatterns(parts[i + 1]);
    if (patterns.isEmpty()) continue;
    if (normalisedPatterns(trailingPatterns(description)) == patterns)
      filters << description;
    else if (description.isEmpty())
      filters << QStringLiteral("(%1)").arg(patterns);
    else
      filters << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return filters.join(QStringLiteral(";;"));
}

QString withChosenExtension(const QString& path, const QString& pipeFilter, int chosenType) {
  const std::vector<QStringList> types = typeExtensions(pipeFilter);
  if (chosenType < 0 || chosenType >= static_cast<int>(types.size()) || types[static_cast<std::size_t>(chosenType)].isEmpty())
    return path;
  const QString name = QFileInfo(path).fileName();
  if (name.isEmpty()) return path;
  for (const QStringList& extensions : types)
    for (const QString& e : extensions)
      if (name.size() > e.size() + 1 && name.endsWith(QLatin1Char('.') + e, Qt::CaseInsensitive)) return path;
  return path + QLatin1Char('.') + types[static_cast<std::size_t>(chosenType)].front();
}

QPoint clampDialogAnchor(QPoint anchor, QSize screen, QSize dialog) {
  const int maxX = std::max(0, screen.width() - dialog.width());
  const int maxY = std::max(0, screen.height() - dialog.height());
  return {std::clamp(anchor.x(), 0, maxX), std::clamp(anchor.y(), 0, maxY)};
}

QString QtDialogService::openFile(const FileRequest& request) {
  const OrdinaryPointer pointer;  // the user chooses, also in the middle of busy work
  return chosen(QFileDialog::getOpenFileName(ownerOr(request.owner), request.title, startPath(request),
                                             qtNameFilters(request.filter), nullptr, QFileDialog::ReadOnly),
                false);
}

QString QtDialogService::saveFile(const FileRequest& request) {
  const OrdinaryPointer pointer;
  if (!request.addChosenExtension)
    return chosen(QFileDialog::getSaveFileName(ownerOr(request.owner), request.title, startPath(request),
                                               qtNameFilters(request.filter)),
                  false);
  ChosenTypeSaveDialog dialog(ownerOr(request.owner), request);
  if (dialog.exec() != QDialog::Accepted) return QString();
  // Again after the dialog: a dialog of the desktop's own may not have added it.
  return chosen(dialog.chosenPath(), false);
}

QString QtDialogService::chooseFolder(const QString& title, const QString& startFolder,
                                      QWidget* owner) {
  const OrdinaryPointer pointer;
  return chosen(QFileDialog::getExistingDirectory(ownerOr(owner), title,
                                                  startFolder.isEmpty() ? defaultStartFolder() : startFolder),
                true);
}

QString defaultStartFolder() {
  const QString& last = lastChosenFolder();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return QDir::homePath();
}

void noteChosenPath(const QString& path, bool isFolder) {
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  lastChosenFolder() = isFolder ? info.absoluteFilePath() : info.absolutePath();
}

std::optional<QColor> QtDialogService::chooseColour(const QColor& initial, QPoint anchor,
                                                    QWidget* owner) {
  return chooseColourTitled(QString(), initial, anchor, owner);
}

std::optional<QColor> QtDialogService::chooseColourTitled(const QString& title, const QColor& initial,
                                                          QPoint anchor, QWidget* owner) {
  QColorDialog dialog(initial, ownerOr(owner));
  if (!title.isEmpty()) dialog.setWindowTitle(title);
  dialog.move(anchor);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
}

std::optional<QString> QtDialogService::choosePrinter(const PrinterRequest& request) {
  if (request.printers.isEmpty()) return std::nullopt;
  const int current = std::max<int>(0, request.printers.indexOf(request.current));
  bool ok = false;
  const QString chosen = QInputDialog::getItem(ownerOr(request.owner), QStringLiteral("印刷"),
                                               QStringLiteral("プリンタ名:"), request.printers,
                                               current, false, &ok);
  if (!ok) return std::nullopt;
  return chosen;
}

std::any QtDialogService::runDialog(const QString&, const std::function<std::any()>& show) {
  return show();
}

}  // namespace ui
