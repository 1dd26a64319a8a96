#pragma once

#include <string>
#include <string_view>

#include "ModuleState.h"

struct WebRequest {
  std::string method;
  std::string target;
  std::string contentType;
  std::string body;
};

struct WebAnswer {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;
};

// What the module's web service answers to each request; transport-free, so it can be driven directly.
class WebModule {
 public:
  explicit WebModule(ModuleState& state) : state_(state) {}

  WebAnswer Answer(const WebRequest& request);

 private:
  WebAnswer setting(std::string_view query);
  WebAnswer clearMemory(std::string_view query);
  WebAnswer download() const;
  WebAnswer upload(const WebRequest& request);
  std::string statusLine() const;

  ModuleState& state_;
  int clearPollsLeft_ = 0;
};
