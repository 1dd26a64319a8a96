/*
 * Implements the test HTTP module and a listener that never answers. FakeModule sends every GET
 * and POST to serve, which takes the mutex, records the method, target, headers and uploaded
 * files, and then calls the current handler if one is set. answer and seen take the same mutex, so
 * a test can swap handlers and read the record while the server thread serves.
 */
#include "FakeModule.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

std::string FakeModule::Seen::header(const std::string& name) const {
  const auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

FakeModule::FakeModule() {
  const Handler serve = [this](const httplib::Request& request, httplib::Response& response) {
    this->serve(request, response);
  };
  server_.Get(".*", serve);
  server_.Post(".*", serve);
  // The server binds a free port on loopback, and address() reports it.
  port_ = server_.bind_to_any_port("127.0.0.1");
  // The server loop runs on its own thread, and the destructor's stop then join ends it.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // A stop before the loop runs would be lost and the join would never return.
  while (!server_.is_running()) std::this_thread::yield();
}

FakeModule::~FakeModule() {
  server_.stop();
  thread_.join();
}

void FakeModule::answer(Handler handler) {
  const std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

std::vector<FakeModule::Seen> FakeModule::seen() const {
  const std::lock_guard lock(mutex_);
  return seen_;
}

void FakeModule::serve(const httplib::Request& request, httplib::Response& response) {
  const std::lock_guard lock(mutex_);
  seen_.push_back({request.method, request.target, request.headers, request.files});
  // When no handler is set, the response is left as the library built it.
  if (handler_) handler_(request, response);
}

// Binds to port 0 on loopback so the kernel picks the port, listens with a backlog of 8, and never
// accepts.
SilentModule::SilentModule() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof local;
  // Each step runs only if the one before it succeeded, and getsockname reads back the port the
  // kernel chose.
  const bool ok = socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&local), size) == 0 &&
                  ::listen(socket_, 8) == 0 && ::getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &size) == 0;
  EXPECT_TRUE(ok);
  // If getsockname did not run, sin_port is still 0, so the reported port is 0.
  port_ = ntohs(local.sin_port);
}

SilentModule::~SilentModule() {
  if (socket_ >= 0) ::close(socket_);
}
