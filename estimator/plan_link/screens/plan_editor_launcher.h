#pragma once
// Starts the plan editor for a data set and watches it: the program gets the one argument of
// planEditorArgument as an argument list (no shell), `running` is on from the start until the
// process has ended, and the caller's window stays responsive meanwhile (the process is watched
// through its signals, not waited for).
#include <QObject>
#include <QProcess>
#include <functional>
#include <string>

namespace estimator::plan_link::screens {

class PlanEditorLauncher : public QObject {
  Q_OBJECT
 public:
  // program: the editor's executable; running: the flag to keep (PlanEditorRunning).
  PlanEditorLauncher(QString program, bool& running, QObject* parent = nullptr);

  // False when a folder holds a comma, the editor already runs or it cannot be started; the
  // caller tells the user (refusal() says why when it was the comma). Shows nothing itself.
  bool start(const QString& systemDir, const QString& dataSetFolder);
  // The refusal of the last start when a folder's name held a comma, else empty.
  const QString& refusal() const { return refusal_; }
  bool isRunning() const;

  // The editor for this program (findPlanEditor from this program's folder), the setting's
  // program first when one is stored ("" when none).
  static QString located(const std::string& setting);

 signals:
  // The editor has ended (exit code, or -1 when it crashed).
  void finished(int exitCode);

 private:
  QString program_;
  bool& running_;
  QProcess* process_ = nullptr;
  QString refusal_;
};

}  // namespace estimator::plan_link::screens
