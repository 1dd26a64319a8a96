#pragma once

#include <string>
#include <string_view>

#include "WebModule.h"

// Cuts HTTP/1.1 requests with a Content-Length body (or none) out of what a connection sends.
class HttpRequestReader {
 public:
  enum class Result { NeedMore, Ready, Bad };

  void Feed(std::string_view bytes) { buffer_.append(bytes); }
  // Takes the first complete request off the buffer; Bad leaves nothing worth keeping.
  Result Next(WebRequest& request, bool& closeAfter);

 private:
  std::string buffer_;
};
