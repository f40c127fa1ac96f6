/*
 * Builds the lock file's path once, then takes the lock on demand and holds it through lock_.
 */
#include "estimator/app/startup/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace estimator::app::startup {

SingleInstance::SingleInstance(const QString& name, const QString& lockFolder) {
  QString folder = lockFolder;
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  path_ = QDir(folder).filePath(name + ".lock");
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
  // Replacing lock_ here would drop the held lock for a moment, and another start could take it in
  // between.
  if (lock_ && lock_->isLocked()) return true;
  lock_ = std::make_unique<QLockFile>(path_);
  lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale, never its age
  // Zero means no waiting; false also covers a lock file that could not be created.
  return lock_->tryLock(0);
}

QString SingleInstance::lockFilePath() const { return path_; }

}  // namespace estimator::app::startup
