#pragma once
// The splash window Top_Menu: shown at start for two seconds, then it closes itself. However it
// closes (its timer, its close box), `finished` follows once, and the login comes next.
#include <QWidget>

namespace estimator::app::startup {

inline constexpr int kSplashMilliseconds = 2000;

class Splash : public QWidget {
  Q_OBJECT
 public:
  explicit Splash(QWidget* parent = nullptr);

  // Shows the window centred on the screen and starts the two seconds.
  void start();

 signals:
  void finished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool finished_ = false;
};

}  // namespace estimator::app::startup
