#pragma once
// A server that does not answer: a port on this computer that takes connections (the system
// completes them) and never says a word, as a database server that hangs or a network that
// swallows the replies. A client waits on it until its own timeout, or until the test lets it
// go (hangUp), when it sees the connection closed and the port refused. The test sees whether a
// client came and whether it has given up meanwhile.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace tests {

class SilentServer {
 public:
  SilentServer() {
    listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listening_ < 0 || ::bind(listening_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listening_, 16) != 0 || ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      hangUp();
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { hangUp(); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  // 0 when the port could not be opened.
  int port() const { return port_; }

  enum class Client { None, Waiting, GaveUp };
  // Whether a client has come within `wait` and, if one has, whether it still waits for an
  // answer or has closed its end (its own timeout passed).
  Client client(std::chrono::milliseconds wait) {
    if (taken_.empty()) {
      pollfd incoming{listening_, POLLIN, 0};
      if (listening_ < 0 || ::poll(&incoming, 1, static_cast<int>(wait.count())) <= 0) return Client::None;
      const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) return Client::None;
      taken_.push_back(fd);
    }
    // What the client sent first is read; nothing more comes from one that waits, and a closed
    // end reads as 0 bytes.
    char bytes[512];
    for (;;) {
      const ssize_t n = ::recv(taken_.front(), bytes, sizeof bytes, MSG_DONTWAIT);
      if (n == 0) return Client::GaveUp;
      if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Client::Waiting : Client::GaveUp;
    }
  }
  // Closes every connection taken and the port: a waiting client sees its connection closed, and
  // trying again finds the port refused.
  void hangUp() {
    for (int fd : taken_) ::close(fd);
    taken_.clear();
    if (listening_ >= 0) ::close(listening_);
    listening_ = -1;
  }

 private:
  int listening_ = -1;
  int port_ = 0;
  std::vector<int> taken_;
};

}  // namespace tests
