/*
 * Serves HTTP over a nonblocking IPv4 listener. The poll loop gets the listener and every open
 * connection from Fds and calls OnReadable for each descriptor that is ready. A ready listener
 * accepts one connection. A ready connection is read once, the bytes go to its own
 * HttpRequestReader, and each complete request is answered through WebModule in order. Connections
 * live in a map keyed by descriptor, and removing an entry drops its UniqueFd.
 */
#include "HttpService.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace {

constexpr int kSendWaitMs = 2000;  // a host that stops reading does not stall the module

sockaddr_in parseAddress(const std::string& text) {
  const auto colon = text.rfind(':');
  sockaddr_in address{};
  address.sin_family = AF_INET;
  std::uint16_t port = 0;
  const char* portEnd = text.data() + text.size();
  const bool ok = colon != std::string::npos &&
                  inet_pton(AF_INET, text.substr(0, colon).c_str(), &address.sin_addr) == 1 &&
                  std::from_chars(text.data() + colon + 1, portEnd, port).ptr == portEnd && port != 0;
  if (!ok) throw std::runtime_error("not an IPv4 address and port: " + text);
  address.sin_port = htons(port);
  return address;
}

// Any status not listed here gets the reason "Bad Request", whatever its number.
const char* reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    default:
      return "Bad Request";
  }
}

bool sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a peer that has closed show up as an error return instead of a SIGPIPE.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    // After a short send, would-block or an interrupt, the loop waits for room on the socket. Any
    // other error gives up.
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    pollfd writable{fd, POLLOUT, 0};
    // A timeout or a poll error ends the send and is reported as failure.
    if (::poll(&writable, 1, kSendWaitMs) <= 0) return false;
  }
  return true;
}

bool sendAnswer(int fd, const WebAnswer& answer) {
  // Keep-alive is always announced. The connection closes only when the request asked for it or a
  // send fails.
  const std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonOf(answer.status) +
                           "\r\nContent-Type: " + answer.contentType +
                           "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                           "\r\nConnection: keep-alive\r\n\r\n";
  return sendAll(fd, head) && sendAll(fd, answer.body);
}

}  // namespace

HttpService::HttpService(const std::string& addressAndPort, ModuleState& state)
    : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)), module_(state) {
  const sockaddr_in address = parseAddress(addressAndPort);
  const int on = 1;
  setsockopt(listener_.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // The socket is created in the initializer and checked only here, after setsockopt has already
  // been tried on it.
  if (!listener_.valid() || bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_.get(), 8) != 0)
    throw std::runtime_error("cannot serve HTTP on " + addressAndPort);
}

std::vector<int> HttpService::Fds() const {
  std::vector<int> fds{listener_.get()};
  for (const auto& [fd, connection] : connections_) fds.push_back(fd);
  return fds;
}

void HttpService::OnReadable(int fd) {
  // On the listener, readiness means a connection is waiting, not that data has arrived.
  if (fd == listener_.get()) return accept();
  const auto it = connections_.find(fd);
  // Descriptors not in the map are ignored.
  if (it != connections_.end() && !serve(it->second)) connections_.erase(it);
}

void HttpService::accept() {
  UniqueFd socket(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  // A failed accept is skipped, and the listener keeps serving.
  if (!socket.valid()) return;
  const int fd = socket.get();
  connections_[fd] = Connection{std::move(socket), {}};
}

bool HttpService::serve(Connection& connection) {
  std::array<char, 64 * 1024> chunk{};
  const ssize_t n = ::recv(connection.socket.get(), chunk.data(), chunk.size(), 0);
  // A would-block or interrupted read keeps the connection. Any other error closes it.
  if (n < 0) return errno == EAGAIN || errno == EINTR;
  if (n == 0) return false;
  connection.reader.Feed({chunk.data(), static_cast<std::size_t>(n)});
  WebRequest request;
  bool closeAfter = false;
  // Loops until no complete request is left, so every pipelined request that arrived in one read
  // gets its answer in order.
  for (;;) {
    switch (connection.reader.Next(request, closeAfter)) {
      case HttpRequestReader::Result::NeedMore:
        return true;
      case HttpRequestReader::Result::Bad:
        // The 400 answer is best effort. The connection closes whether or not it was sent.
        sendAnswer(connection.socket.get(), {400, "text/plain", "Bad request"});
        return false;
      case HttpRequestReader::Result::Ready:
        if (!sendAnswer(connection.socket.get(), module_.Answer(request)) || closeAfter) return false;
        break;
    }
  }
}
