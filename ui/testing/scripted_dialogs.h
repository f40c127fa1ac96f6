#pragma once
// A DialogService for tests: each dialog must have been announced, in order. An unannounced
// dialog is recorded and answered as cancelled (an own pop-up with its Result{}); verify() then fails, as it does while an
// announced one has not come up.
//
//   ui::ScriptedDialogs dialogs;
//   dialogs.expectOpenFile("/tmp/x.qb1", "*.qb1");
//   dialogs.expectRun("Inp_SeqNo", 12);
#include <QColor>
#include <QString>
#include <QStringList>
#include <any>
#include <deque>
#include <optional>
#include <string>

#include "ui/services/dialog_service.h"
#include "ui/services/service_scope.h"

namespace ui {

class ScriptedDialogs : public DialogService {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // `filterContains`: the request's filter must contain it (empty: any). An empty path answers
  // as cancelled. A save answers with the type `chosenType` (from 0) chosen: a request that asks
  // for it gets that type's extension added as the real dialog adds it.
  ScriptedDialogs& expectOpenFile(const QString& path, const QString& filterContains = QString());
  ScriptedDialogs& expectSaveFile(const QString& path, const QString& filterContains = QString(), int chosenType = 0);
  ScriptedDialogs& expectFolder(const QString& folder);
  ScriptedDialogs& expectColour(std::optional<QColor> colour);
  ScriptedDialogs& expectPrinter(std::optional<QString> printer);
  // An own pop-up by name; `answer` must hold the result type the caller asks run<>() for.
  ScriptedDialogs& expectRun(const QString& name, std::any answer);

  QString openFile(const FileRequest& request) override;
  QString saveFile(const FileRequest& request) override;
  QString chooseFolder(const QString& title, const QString& startFolder, QWidget* owner) override;
  std::optional<QColor> chooseColour(const QColor& initial, QPoint anchor, QWidget* owner) override;
  std::optional<QColor> chooseColourTitled(const QString& title, const QColor& initial, QPoint anchor,
                                           QWidget* owner) override;
  std::optional<QString> choosePrinter(const PrinterRequest& request) override;

  // The requests seen, for assertions on titles, folders and anchors.
  const std::deque<FileRequest>& fileRequests() const { return fileRequests_; }
  const std::deque<QPoint>& colourAnchors() const { return colourAnchors_; }
  const std::deque<QString>& colourTitles() const { return colourTitles_; }

  bool verify() const;
  std::string report() const;
  int pending() const { return static_cast<int>(expected_.size()); }

 protected:
  std::any runDialog(const QString& name, const std::function<std::any()>& show) override;

 private:
  enum class Kind { OpenFile, SaveFile, Folder, Colour, Printer, Run };
  struct Entry {
    Kind kind;
    QString key;  // filter text or dialog name
    std::any answer;
    int chosenType = 0;  // a save's type chosen
  };
  // The next expectation when it is of `kind` (and key matches), else a recorded fault.
  std::optional<std::any> take(Kind kind, const QString& key, bool keyIsFilter);
  static QString kindName(Kind kind);

  std::deque<Entry> expected_;
  std::deque<FileRequest> fileRequests_;
  std::deque<QPoint> colourAnchors_;
  std::deque<QString> colourTitles_;
  QStringList faults_;
  ServiceScope<DialogService> scope_;
};

}  // namespace ui
