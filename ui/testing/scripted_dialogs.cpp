#include "ui/testing/scripted_dialogs.h"

namespace ui {

ScriptedDialogs::ScriptedDialogs() : scope_(*this) {}
ScriptedDialogs::~ScriptedDialogs() = default;

QString ScriptedDialogs::kindName(Kind kind) {
  switch (kind) {
    case Kind::OpenFile: return QStringLiteral("open-file dialog");
    case Kind::SaveFile: return QStringLiteral("save-file dialog");
    case Kind::Folder: return QStringLiteral("folder dialog");
    case Kind::Colour: return QStringLiteral("colour dialog");
    case Kind::Printer: return QStringLiteral("printer dialog");
    case Kind::Run: return QStringLiteral("dialog");
  }
  return QString();
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(const QString& path, const QString& filterContains) {
  expected_.push_back({Kind::OpenFile, filterContains, path});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::expectSaveFile(const QString& path, const QString& filterContains, int chosenType) {
  expected_.push_back({Kind::SaveFile, filterContains, path, chosenType});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::expectFolder(const QString& folder) {
  expected_.push_back({Kind::Folder, QString(), folder});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::expectColour(std::optional<QColor> colour) {
  expected_.push_back({Kind::Colour, QString(), colour});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::expectPrinter(std::optional<QString> printer) {
  expected_.push_back({Kind::Printer, QString(), printer});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::expectRun(const QString& name, std::any answer) {
  expected_.push_back({Kind::Run, name, std::move(answer)});
  return *this;
}

std::optional<std::any> ScriptedDialogs::take(Kind kind, const QString& key, bool keyIsFilter) {
  if (!expected_.empty()) {
    const Entry& e = expected_.front();
    const bool keyOk = keyIsFilter ? key.contains(e.key) : (e.key.isEmpty() || e.key == key);
    if (e.kind == kind && keyOk) {
      std::any answer = e.answer;
      expected_.pop_front();
      return answer;
    }
  }
  QString what = kindName(kind);
  if (!key.isEmpty()) what += QStringLiteral(" \"%1\"").arg(key);
  faults_ << QStringLiteral("unexpected %1%2")
                 .arg(what, expected_.empty()
                                ? QString()
                                : QStringLiteral(", expected %1 \"%2\"")
                                      .arg(kindName(expected_.front().kind), expected_.front().key));
  return std::nullopt;
}

QString ScriptedDialogs::openFile(const FileRequest& request) {
  fileRequests_.push_back(request);
  auto a = take(Kind::OpenFile, request.filter, true);
  return a ? std::any_cast<QString>(*a) : QString();
}

QString ScriptedDialogs::saveFile(const FileRequest& request) {
  fileRequests_.push_back(request);
  const int chosenType = expected_.empty() ? 0 : expected_.front().chosenType;
  auto a = take(Kind::SaveFile, request.filter, true);
  if (!a) return QString();
  const QString path = std::any_cast<QString>(*a);
  return request.addChosenExtension && !path.isEmpty() ? withChosenExtension(path, request.filter, chosenType) : path;
}

QString ScriptedDialogs::chooseFolder(const QString&, const QString&, QWidget*) {
  auto a = take(Kind::Folder, QString(), false);
  return a ? std::any_cast<QString>(*a) : QString();
}

std::optional<QColor> ScriptedDialogs::chooseColour(const QColor&, QPoint anchor, QWidget*) {
  colourAnchors_.push_back(anchor);
  auto a = take(Kind::Colour, QString(), false);
  return a ? std::any_cast<std::optional<QColor>>(*a) : std::nullopt;
}

std::optional<QColor> ScriptedDialogs::chooseColourTitled(const QString& title, const QColor& initial, QPoint anchor,
                                                          QWidget* owner) {
  colourTitles_.push_back(title);
  return chooseColour(initial, anchor, owner);
}

std::optional<QString> ScriptedDialogs::choosePrinter(const PrinterRequest&) {
  auto a = take(Kind::Printer, QString(), false);
  return a ? std::any_cast<std::optional<QString>>(*a) : std::nullopt;
}

std::any ScriptedDialogs::runDialog(const QString& name, const std::function<std::any()>&) {
  auto a = take(Kind::Run, name, false);
  return a ? *a : std::any();
}

bool ScriptedDialogs::verify() const { return faults_.isEmpty() && expected_.empty(); }

std::string ScriptedDialogs::report() const {
  QStringList lines = faults_;
  for (const Entry& e : expected_)
    lines << QStringLiteral("never shown: %1 \"%2\"").arg(kindName(e.kind), e.key);
  return lines.join(QLatin1Char('\n')).toStdString();
}

}  // namespace ui
