/*
 * Runs one HTTP request at a time on a kept libcurl easy handle. perform resets the handle, builds
 * the header list and an optional multipart file part, and sets the plain-HTTP and limit options.
 * It then collects the body into a capped string and reports progress through the callback; only a
 * completed transfer with a 2xx status gives an answer. libcurl's global init runs once, when the
 * first session is made.
 */
#include "output/HttpSession.h"

#include <curl/curl.h>

namespace {

// libcurl's global state, set up once for the process on first use.
struct CurlGlobal {
  CurlGlobal() : ok(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
  ~CurlGlobal() {
    if (ok) curl_global_cleanup();
  }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;
  bool ok;
};

bool curlReady() {
  // A function-local static is initialised once, thread-safely, and destroyed at process exit.
  static const CurlGlobal global;
  return global.ok;
}

struct SlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeFree {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using Slist = std::unique_ptr<curl_slist, SlistFree>;
using Mime = std::unique_ptr<curl_mime, MimeFree>;

struct Sink {
  std::string body;
  std::size_t limit;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  // Compared as remaining room so no sum can overflow. Returning fewer bytes than given makes
  // libcurl abort with a write error; e.g. with a limit of 65536 and 65000 held, a 1000-byte chunk
  // is refused.
  if (bytes > sink.limit - sink.body.size()) return 0;
  sink.body.append(data, bytes);
  return bytes;
}

struct ProgressTarget {
  const WebProgress* progress;
  bool upload;
};

int report(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
  const auto& target = *static_cast<ProgressTarget*>(user);
  if (target.upload)
    (*target.progress)(upNow, upTotal);
  else
    (*target.progress)(downNow, downTotal);
  // A nonzero return would abort the transfer.
  return 0;
}

Slist headerList(const std::vector<std::string>& headers) {
  Slist list;
  for (const auto& header : headers) {
    curl_slist* grown = curl_slist_append(list.get(), header.c_str());
    // On failure libcurl leaves the old list intact, and list still owns it and frees it on
    // return.
    if (grown == nullptr) return nullptr;
    // Once the list is non-empty, curl_slist_append returns the same head, so reset alone would
    // free the list just kept; releasing first hands ownership over without a free.
    static_cast<void>(list.release());
    list.reset(grown);
  }
  return list;
}

Mime filePart(CURL* curl, const HttpRequest& request) {
  Mime mime(curl_mime_init(curl));
  if (!mime) return nullptr;
  curl_mimepart* part = curl_mime_addpart(mime.get());
  if (part == nullptr || curl_mime_name(part, request.uploadField.c_str()) != CURLE_OK ||
      curl_mime_filedata(part, request.uploadFile->c_str()) != CURLE_OK)
    return nullptr;
  return mime;
}

void setLimits(CURL* curl, const HttpRequest& request, const WebLimits& limits) {
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  // Together with the next line: less than one byte a second for stallTime seconds ends the
  // transfer.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallTime.count()));
  // Transfers may run long, so only short requests get a whole-request timeout.
  if (!request.isTransfer) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.answerTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.bodyLimit));
}

// The module is only ever reached directly over plain HTTP: no proxy from the environment,
// no redirect, no other protocol.
void setDirectHttp(CURL* curl) {
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Timeouts then work without signals, which libcurl requires in a multithreaded program.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

}  // namespace

struct HttpSession::Handle {
  struct Cleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  };
  std::unique_ptr<CURL, Cleanup> curl;
};

HttpSession::HttpSession() : handle_(std::make_unique<Handle>()) {
  if (curlReady()) handle_->curl.reset(curl_easy_init());
}

HttpSession::~HttpSession() = default;

std::optional<HttpAnswer> HttpSession::perform(const HttpRequest& request, const WebLimits& limits,
                                               const WebProgress& progress) {
  CURL* curl = handle_->curl.get();
  if (curl == nullptr) return std::nullopt;
  // Clears the previous request's options while the handle keeps its cached connection.
  curl_easy_reset(curl);
  Slist headers = headerList(request.headers);
  Mime mime = request.uploadFile ? filePart(curl, request) : nullptr;
  // Empty headers give a null list legitimately; only a null list from non-empty headers is a
  // failure.
  if ((!headers && !request.headers.empty()) || (request.uploadFile && !mime)) return std::nullopt;
  Sink sink{{}, request.bodyLimit};
  ProgressTarget target{&progress, request.uploadFile.has_value()};
  setDirectHttp(curl);
  setLimits(curl, request, limits);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (mime) curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
  if (progress) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, report);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &target);
  }
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  const char* type = nullptr;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
  HttpAnswer answer{type != nullptr ? type : "", std::move(sink.body)};
  // The options point into this call's locals; none may outlive it.
  curl_easy_reset(curl);
  // A transfer that completes with a non-2xx status, such as a 404 with a body, still gives
  // nothing.
  if (result != CURLE_OK || status < 200 || status > 299) return std::nullopt;
  return answer;
}
