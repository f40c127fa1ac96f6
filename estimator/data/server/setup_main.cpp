// vudadi-setup: creates a server root with the masters and the empty project template, or
// brings an existing one up to date.
//
//   vudadi-setup <server-root> [--admin <login name>]
//   vudadi-setup pg:HOST[:PORT]/DATABASE [--admin <login name>]
//
// A "pg:" name is a server of the server engine: the masters and the template are built as files
// and imported there; its role is VUDADI_PG_ROLE and its password the first line of the file
// VUDADI_PG_PASSFILE names (mode 600), never an argument.
//
// The first administrator's password is read from VUDADI_ADMIN_PASSWORD, else asked for on
// the terminal (twice, not echoed), else read as the first line of standard input. It is never
// taken from the command line. One rule for every source: blanks at either end are not part of
// the password (the login ignores them too), and an empty password creates no login.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "estimator/data/builder.h"
#include "estimator/data/server/server_setup.h"
#include "platform/crypto/password.h"
#include "platform/db/error.h"
#include "platform/db/postgres/credentials.h"
#include "platform/db/server_address.h"

namespace {

void usage() {
  std::cerr << "usage: vudadi-setup <server-root> [--admin <login name>]\n"
               "       vudadi-setup pg:HOST[:PORT]/DATABASE [--admin <login name>]\n"
               "  On a server, the role is $VUDADI_PG_ROLE and its password the first line of the file\n"
               "  $VUDADI_PG_PASSFILE names (readable by its owner only).\n"
               "  The administrator's password is asked for on the terminal, or read as the first line of\n"
               "  standard input (vudadi-setup <server-root> --admin <name> < file-holding-the-password).\n";
}

// The terminal's settings while a password is typed unseen. They are put back on every way
// out: the end of the read, and a signal (Ctrl-C, a hang-up, a kill), after which the signal
// takes its ordinary course.
termios savedTerminal{};
volatile sig_atomic_t terminalSaved = 0;
constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void restoreTerminalAndRaise(int sig) {
  if (terminalSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  const char newline = '\n';
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, &newline, 1);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

class HiddenInput {
 public:
  HiddenInput() {
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = restoreTerminalAndRaise;
    sigemptyset(&sa.sa_mask);
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i) {
      sigaction(kRestoringSignals[i], &sa, &previous_[i]);
      // A signal the caller ignores (nohup) stays ignored.
      if (previous_[i].sa_handler == SIG_IGN) sigaction(kRestoringSignals[i], &previous_[i], nullptr);
    }
    terminalSaved = 1;
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    active_ = true;
  }
  ~HiddenInput() {
    if (!active_) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    terminalSaved = 0;
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i) sigaction(kRestoringSignals[i], &previous_[i], nullptr);
    std::cerr << "\n";
  }
  HiddenInput(const HiddenInput&) = delete;
  HiddenInput& operator=(const HiddenInput&) = delete;

 private:
  bool active_ = false;
  struct sigaction previous_[std::size(kRestoringSignals)] {};
};

std::optional<std::string> readLine() {
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> readHidden(const char* prompt) {
  const HiddenInput hidden;  // echo off before the prompt shows
  std::cerr << prompt << std::flush;
  return readLine();
}

// The rule for every source of the password: blanks at either end dropped; empty: no login.
std::optional<std::string> passwordOf(const std::optional<std::string>& given) {
  if (!given) return std::nullopt;
  std::string password = platform::crypto::passwordAsStored(*given);
  if (password.empty()) return std::nullopt;
  if (password != *given)
    std::cerr << "The blanks at the ends of the password are not part of it (the login ignores them).\n";
  return password;
}

// VUDADI_ADMIN_PASSWORD, taken at the start (see main).
std::optional<std::string> environmentPassword;

std::optional<std::string> askPassword(const std::string& user) {
  if (environmentPassword) {
    auto password = passwordOf(*environmentPassword);
    if (!password) std::cerr << "VUDADI_ADMIN_PASSWORD is empty: no login is created.\n";
    return password;
  }
  if (isatty(STDIN_FILENO)) {
    const std::string prompt = "Password for the administrator \"" + user + "\" (empty: create no login): ";
    const auto first = passwordOf(readHidden(prompt.c_str()));
    if (!first) return std::nullopt;
    const auto second = passwordOf(readHidden("The same password again: "));
    if (!second || *second != *first) {
      std::cerr << "The passwords differ; no login was created.\n";
      return std::nullopt;
    }
    return first;
  }
  return passwordOf(readLine());
}

// vudadi-setup pg:…: the masters and the template onto a server.
int setupOnServer(const std::string& name, estimator::data::BuildOptions& options) {
  const auto address = platform::db::parseServerName(name);
  if (!address || address->engine != platform::db::EngineKind::Postgres) {
    std::cerr << "vudadi-setup: not a server name: " << name << " (pg:HOST[:PORT]/DATABASE)\n";
    return 2;
  }
  const platform::db::Credentials login = platform::db::postgres::credentialsFromEnvironment();
  const estimator::data::server::ServerSetupReport r = estimator::data::server::setupServer(*address, login, options);
  for (const auto& n : r.created) std::cout << "created  " << n << "\n";
  for (const auto& n : r.upgraded) std::cout << "upgraded " << n << "\n";
  for (const auto& s : r.stepsRun) std::cout << "         " << s << "\n";
  for (const auto& n : r.present) std::cout << "present  " << n << " (up to date)\n";
  if (r.created.empty() && r.upgraded.empty())
    std::cout << "The server " << name << " holds every master and the template, up to date.\n";
  if (r.loginCreated) std::cout << "Created the login \"" << options.adminUser << "\" with both rights.\n";
  else if (!r.loginExists) std::cout << "No login \"" << options.adminUser << "\" was created; the server has " << r.logins << " login(s).\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else and blanked where it stood: the start-up environment stays
  // readable from outside (/proc/<pid>/environ) for as long as the program runs.
  environmentPassword = platform::crypto::takeFromEnvironment("VUDADI_ADMIN_PASSWORD");
  std::string root;
  estimator::data::BuildOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--admin" && i + 1 < argc) {
      options.adminUser = argv[++i];
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else if (a.starts_with("--password")) {
      std::cerr << "vudadi-setup: a password is never given on the command line; type it when asked, or give it "
                   "as the first line of standard input.\n";
      return 2;
    } else if (root.empty() && !a.starts_with("-")) {
      root = a;
    } else {
      usage();
      return 2;
    }
  }
  if (root.empty()) {
    usage();
    return 2;
  }
  options.adminPassword = [&] { return askPassword(options.adminUser); };
  try {
    if (root.starts_with(platform::db::kPostgresPrefix)) return setupOnServer(root, options);
    const estimator::data::BuildReport r = estimator::data::buildServerRoot(root, options);
    for (const auto& n : r.created) std::cout << "created  " << n << "\n";
    for (const auto& n : r.upgraded) std::cout << "upgraded " << n << "\n";
    for (const auto& s : r.stepsRun) std::cout << "         " << s << "\n";
    if (r.created.empty() && r.upgraded.empty()) std::cout << "The server root " << root << " is up to date.\n";
    if (r.loginCreated) {
      std::cout << "Created the login \"" << options.adminUser << "\" with both rights.\n";
    } else if (!r.loginExists && r.logins > 0) {
      std::cout << "No login \"" << options.adminUser << "\" was created; the server root has " << r.logins
                << " login(s).\n";
    } else if (!r.loginExists) {
      std::cout << "No login was created. To add the first administrator, run\n"
                   "  vudadi-setup " << root << " --admin <name>\n"
                   "and type the password when asked, or give it as the first line of standard input, from a file\n"
                   "only you can read:\n"
                   "  vudadi-setup " << root << " --admin <name> < <password file>\n";
    }
    return 0;
  } catch (const platform::db::Error& e) {
    std::cerr << "vudadi-setup: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "vudadi-setup: " << e.what() << "\n";
  }
  return 1;
}
