/*
 * Builds the editor's argument from two folders, runs the program as a child process and reports
 * its end through a signal. The caller's flag is held by reference, so it must outlive the
 * launcher; start() raises it and the process's end or a failed start lowers it.
 */
#include "estimator/plan_link/screens/plan_editor_launcher.h"

#include <QCoreApplication>
#include <QDir>

#include "estimator/plan_link/editor_start.h"

namespace estimator::plan_link::screens {

PlanEditorLauncher::PlanEditorLauncher(QString program, bool& running, QObject* parent)
    : QObject(parent), program_(std::move(program)), running_(running) {}

QString PlanEditorLauncher::located(const std::string& setting) {
  const std::filesystem::path found =
      findPlanEditor(setting.empty() ? std::nullopt : std::optional<std::filesystem::path>(setting),
                     std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
  return QString::fromStdString(found.string());
}

bool PlanEditorLauncher::isRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

bool PlanEditorLauncher::start(const QString& systemDir, const QString& dataSetFolder) {
  refusal_.clear();
  if (isRunning()) return false;
  const auto argument = planEditorArgument(systemDir.toStdString(), dataSetFolder.toStdString());
  if (!argument) {
    refusal_ = QString::fromUtf8(kCommaInPathText.data(), kCommaInPathText.size());
    return false;
  }
  // The check above has ruled out a live process, so this only discards an ended or never started
  // one.
  delete process_;
  process_ = new QProcess(this);
  process_->setProgram(program_);
  process_->setArguments({QString::fromStdString(*argument)});
  connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
    running_ = false;
    emit finished(status == QProcess::NormalExit ? code : -1);
  });
  // Raised before the launch, so that an editor ending at once cannot have its lowering
  // overwritten.
  running_ = true;
  process_->start();
  // QProcess emits no finished signal for a program that never started, so the flag is lowered
  // here.
  if (!process_->waitForStarted()) {
    running_ = false;
    return false;
  }
  return true;
}

}  // namespace estimator::plan_link::screens
