#pragma once
// The logged-in user's session: the connection to ＲＣ基本情報 that the login opened under the
// user's name, held until the program ends, with a heartbeat every 30 seconds so that other
// computers see the session as alive (it counts as ended 120 seconds after its last beat, or at
// once on this computer when the process is gone). The lock clearing tells a crashed user's row
// from a working user's by it.
#include <QObject>
#include <QTimer>
#include <memory>

#include "estimator/project/basic_info_connection.h"

namespace estimator::shell::startup {

inline constexpr int kSessionHeartbeatMilliseconds = 30000;

class LoginSession : public QObject {
  Q_OBJECT
 public:
  explicit LoginSession(QObject* parent = nullptr);
  ~LoginSession() override;

  void hold(std::unique_ptr<estimator::project::BasicInfoConnection> session);
  void release();
  bool holding() const { return session_ != nullptr; }
  // One heartbeat, as the timer gives it; a failure is left to the next one.
  void beat();

 private:
  std::unique_ptr<estimator::project::BasicInfoConnection> session_;
  QTimer timer_;
};

}  // namespace estimator::shell::startup
