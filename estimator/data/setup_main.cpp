// vudadi-setup: creates a server root with the masters and the empty project template, or
// brings an existing one up to date.
//
//   vudadi-setup <server-root> [--admin <login name>]
//
// The first administrator's password is read from VUDADI_ADMIN_PASSWORD, else asked for on
// the terminal (twice, not echoed), else read as one line from standard input. It is never
// taken from the command line. Without a password no login is created.
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "estimator/data/builder.h"
#include "platform/db/error.h"

namespace {

void usage() {
  std::cerr << "usage: vudadi-setup <server-root> [--admin <login name>]\n"
               "  The administrator's password comes from VUDADI_ADMIN_PASSWORD or standard input.\n";
}

std::optional<std::string> readHidden(const char* prompt) {
  std::cerr << prompt << std::flush;
  termios old{};
  const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
  if (tty) {
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  const bool ok = static_cast<bool>(std::getline(std::cin, line));
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::cerr << "\n";
  }
  if (!ok) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> askPassword(const std::string& user) {
  if (const char* env = std::getenv("VUDADI_ADMIN_PASSWORD")) return std::string(env);
  if (isatty(STDIN_FILENO)) {
    const std::string prompt = "Password for the administrator \"" + user + "\" (empty: create no login): ";
    auto first = readHidden(prompt.c_str());
    if (!first || first->empty()) return std::nullopt;
    auto second = readHidden("The same password again: ");
    if (!second || *second != *first) {
      std::cerr << "The passwords differ; no login was created.\n";
      return std::nullopt;
    }
    return first;
  }
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) return std::nullopt;
  return line;
}

}  // namespace

int main(int argc, char** argv) {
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
      std::cerr << "vudadi-setup: a password is never given on the command line; use VUDADI_ADMIN_PASSWORD or "
                   "standard input.\n";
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
                   "  VUDADI_ADMIN_PASSWORD=... vudadi-setup " << root << " --admin <name>\n"
                   "or run vudadi-setup " << root << " and type the password when asked (or pass it on standard input).\n";
    }
    return 0;
  } catch (const platform::db::Error& e) {
    std::cerr << "vudadi-setup: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "vudadi-setup: " << e.what() << "\n";
  }
  return 1;
}
