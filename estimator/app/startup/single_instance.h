#pragma once
// One copy of the program per user: a lock file in the user's runtime folder. A second start
// finds it held by a running process and ends before showing anything, with the exit status
// kAlreadyRunning (scripts/run.sh says so in words); a lock left by a program that crashed is
// taken over.
#include <QLockFile>
#include <QString>
#include <memory>

namespace estimator::app::startup {

// The exit status of a start that found a running copy.
inline constexpr int kAlreadyRunning = 3;

class SingleInstance {
 public:
  // lockFolder: where the lock lies (empty: the user's runtime folder, else the temp folder).
  explicit SingleInstance(const QString& name = "vudadi", const QString& lockFolder = QString());
  ~SingleInstance();

  // True when this is the only copy; the lock is then held until this object goes.
  bool acquire();
  QString lockFilePath() const;

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace estimator::app::startup
