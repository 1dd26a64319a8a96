#pragma once

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP service on 127.0.0.1 playing the module: it records every request and answers
// through a handler the test may swap.
class FakeModule {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  struct Seen {
    std::string method;
    std::string target;
    httplib::Headers headers;
    httplib::MultipartFormDataMap files;

    std::string header(const std::string& name) const;
    bool has(const std::string& name) const { return headers.count(name) != 0; }
  };

  FakeModule();
  ~FakeModule();
  FakeModule(const FakeModule&) = delete;
  FakeModule& operator=(const FakeModule&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& target) const { return "http://" + address() + target; }
  void answer(Handler handler);
  std::vector<Seen> seen() const;

 private:
  void serve(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  int port_ = 0;
  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<Seen> seen_;
  std::thread thread_;
};

// A socket that takes connections into its backlog and never answers.
class SilentModule {
 public:
  SilentModule();
  ~SilentModule();
  SilentModule(const SilentModule&) = delete;
  SilentModule& operator=(const SilentModule&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int socket_ = -1;
  int port_ = 0;
};
