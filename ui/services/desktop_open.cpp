#include "ui/services/desktop_open.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <system_error>

namespace ui {

namespace fs = std::filesystem;

namespace {

QString qtPath(const fs::path& p) {
  const std::u8string u = p.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(u.data()), static_cast<qsizetype>(u.size()));
}

// The busy pointer while the launcher is waited for, where there is a pointer.
class WaitPointer {
 public:
  WaitPointer() : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (on_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitPointer() {
    if (on_) QGuiApplication::restoreOverrideCursor();
  }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;

 private:
  bool on_;
};

}  // namespace

bool openWithDesktop(const fs::path& file) {
  // Looked up at each call: a launcher installed while the program runs is found.
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (program.isEmpty()) return false;
  // The whole path: the launcher never takes it for an option or for an address.
  std::error_code ec;
  const fs::path whole = fs::absolute(file, ec);
  auto* launcher = new QProcess;
  launcher->setProgram(program);
  launcher->setArguments({qtPath(ec ? file : whole)});
  // No pipe of this program's for it or the program it runs to fill.
  launcher->setProcessChannelMode(QProcess::ForwardedChannels);
  launcher->setStandardInputFile(QProcess::nullDevice());
  launcher->start();
  if (!launcher->waitForStarted()) {
    delete launcher;
    return false;
  }
  {
    const WaitPointer busy;
    const auto until = std::chrono::steady_clock::now() + kLauncherWait;
    while (launcher->state() != QProcess::NotRunning && std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
      launcher->waitForFinished(20);
    }
  }
  if (launcher->state() != QProcess::NotRunning) {
    // The program runs under it: left to run (no parent would end it when the program closes),
    // let go once it ends.
    QObject::connect(launcher, &QProcess::finished, launcher, &QObject::deleteLater);
    return true;
  }
  const bool opened = launcher->exitStatus() == QProcess::NormalExit && launcher->exitCode() == 0;
  delete launcher;
  return opened;
}

}  // namespace ui
