#pragma once

#include <map>
#include <string>
#include <vector>

#include "HttpRequestReader.h"
#include "ModuleState.h"
#include "WebModule.h"
#include "common/UniqueFd.h"

// The module's web service on ADDR:PORT: keep-alive connections, served one request at a time
// from the simulator's poll loop.
class HttpService {
 public:
  // Throws when addressAndPort is not IPv4:port or cannot be bound.
  HttpService(const std::string& addressAndPort, ModuleState& state);

  std::vector<int> Fds() const;
  void OnReadable(int fd);

 private:
  struct Connection {
    UniqueFd socket;
    HttpRequestReader reader;
  };

  void accept();
  // False when the connection is to be closed.
  bool serve(Connection& connection);

  UniqueFd listener_;
  WebModule module_;
  std::map<int, Connection> connections_;
};
