#pragma once
// The hidden keep-alive form dlgAA: while a user is logged in, its timer opens a connection of
// its own to ＲＣ基本情報, reads 基本情報 and closes the connection again, at the period set in
// "ZOVEZIZAZ.ini" ("周期" / "ﾁｪｯｸﾐﾘ秒", 0 to 60000 milliseconds; 0 switches the ticks off). A
// failure is never shown: it is written to the same file under "ErrorLOG", keyed by the local
// time "yyyymmddhhnnss" (failures within one second share a key; the last one stays).
//
// States: created -> load() (period read, the file created when missing) -> ticking (period > 0
// and enabled) / idle (period 0, or switched off while the masters are restored). A tick before
// anyone logged in does nothing.
//
// The tick shares nothing with the rest of the program: its connection is its own and does not
// outlive the tick.
#include <QObject>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace estimator::app::startup {

inline constexpr int kDefaultKeepAlivePeriod = 60000;

// The period a "ﾁｪｯｸﾐﾘ秒" text gives: a numeric text whose value lies in 0..60000, rounded to
// the nearest whole number (halves to the even neighbour); anything else 60000.
int keepAlivePeriod(std::string_view text);

// The key of an "ErrorLOG" entry for a local time.
std::string errorLogKey(const std::tm& localTime);

class KeepAlive : public QObject {
  Q_OBJECT
 public:
  // The server root whose ＲＣ基本情報 the tick reads; nothing while nobody is logged in.
  using ServerOfLogin = std::function<std::optional<std::filesystem::path>()>;
  // The local time of a failure (the clock, replaceable by tests).
  using Clock = std::function<std::tm()>;

  KeepAlive(std::filesystem::path settingsFile, ServerOfLogin server, QObject* parent = nullptr);

  // Reads the period (creating the file with "60000" when it does not exist) and starts the
  // timer. Failures of the file itself leave the period at 60000, silently.
  void load();
  // One tick, as the timer runs it.
  void tick();

  int period() const { return period_; }
  // The About box's maintenance field sets another period (0 stops the ticks).
  void setPeriod(int milliseconds);
  // Off while the masters' files are replaced, on again afterwards.
  void setTicking(bool on);
  bool ticking() const { return timer_.isActive(); }

  void setClock(Clock clock) { clock_ = std::move(clock); }
  const std::filesystem::path& settingsFile() const { return file_; }

 private:
  void logFailure(const std::string& description);
  void restart();

  std::filesystem::path file_;
  ServerOfLogin server_;
  Clock clock_;
  QTimer timer_;
  int period_ = kDefaultKeepAlivePeriod;
  bool enabled_ = true;
};

}  // namespace estimator::app::startup
