#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Bytes moved so far and the total when known (0 otherwise).
using WebProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// How long a dead or stalled module may hold the caller, and how much it may send.
struct WebLimits {
  std::chrono::milliseconds connectTimeout{3000};
  // A transfer moving less than a byte a second for this long is given up.
  std::chrono::seconds stallTime{10};
  // Whole-request bound for the short settings requests; transfers have only the stall bound.
  std::chrono::milliseconds answerTimeout{15000};
  std::size_t answerLimit = 64 * 1024;
  // The largest image a 16-bit block count can describe.
  std::size_t imageLimit = 65535 * 256;
};

struct HttpRequest {
  std::string url;
  std::vector<std::string> headers;
  // When set, the request is a multipart POST of this file under uploadField.
  std::optional<std::filesystem::path> uploadFile;
  std::string uploadField;
  std::size_t bodyLimit = 0;
  bool isTransfer = false;
};

struct HttpAnswer {
  std::string contentType;
  std::string body;
};

// One libcurl easy handle, kept between requests so the module's connection is reused.
// Not for use from two threads at once.
class HttpSession {
 public:
  HttpSession();
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  // The answer of a completed request with a 2xx status; nothing on any failure.
  std::optional<HttpAnswer> perform(const HttpRequest& request, const WebLimits& limits, const WebProgress& progress);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};
