#pragma once
// The logged-in user's session: the connection to ＲＣ基本情報 that the login opened under the
// user's name, held until the program ends, with a heartbeat every 30 seconds so that other
// computers see the session as alive (it counts as ended 120 seconds after its last beat, or at
// once on this computer when the process is gone). The locks and the lock clearing tell a
// crashed user's locks from a working user's by it, so the beat runs on a thread of its own
// (with its own connection to the catalogue): a long job on the window thread, such as a
// calculation run, must not make a working user look crashed to the other computers.
#include <QObject>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "estimator/project/basic_info_connection.h"

namespace estimator::app::startup {

inline constexpr int kSessionHeartbeatMilliseconds = 30000;

class LoginSession : public QObject {
  Q_OBJECT
 public:
  explicit LoginSession(QObject* parent = nullptr);
  ~LoginSession() override;

  // openOwn gives the beat's thread a catalogue of its own (a server of the server engine, whose
  // catalogue has no folder to open again); without it the session's server root is opened.
  void hold(std::unique_ptr<estimator::project::BasicInfoConnection> session,
            std::function<std::unique_ptr<platform::db::Catalogue>()> openOwn = {});
  void release();
  bool holding() const { return session_ != nullptr; }
  // One heartbeat now, on the caller's thread; a failure is left to the next one.
  void beat();

 private:
  void beatUntilReleased(std::function<std::unique_ptr<platform::db::Catalogue>()> open);

  std::unique_ptr<estimator::project::BasicInfoConnection> session_;
  std::thread beater_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace estimator::app::startup
