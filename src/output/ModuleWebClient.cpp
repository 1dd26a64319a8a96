/*
 * Talks to the module's built-in web service over HTTP. Each public operation builds its URL from
 * moduleBaseUrl(address_) and fails when that gives none. It adjusts the shared headers_ map and
 * then sends through get, or through session_.perform for the upload. headers_ starts with four
 * entries and is changed by operations but never reset, so a request can carry a Referer or
 * Content-Type left by an earlier one. Both status reads go through readText, and the
 * ModuleWebStatus parsers then fill the caller's ModuleStatus.
 */
#include "output/ModuleWebClient.h"

#include <cstdio>

#include "common/FileBytes.h"
#include "output/UrlText.h"
#include "output/WebAddress.h"
#include "output/WebText.h"

namespace {

constexpr const char* refererSuffix = "/QV9";
constexpr const char* jsonUtf8 = "text/json; charset=utf-8";

}  // namespace

ModuleWebClient::ModuleWebClient(WebLimits limits)
    : limits_(limits),
      headers_{{"Accept", "application/json, text/javascript, */*;"},
               {"Cache-Control", "no-cache"},
               {"Connection", "Keep-Alive"},
               {"Content-Type", "text/json"}} {}

void ModuleWebClient::SetAddress(std::string address) { address_ = std::move(address); }

void ModuleWebClient::SetProgressHandler(WebProgress progress) { progress_ = std::move(progress); }

std::vector<std::string> ModuleWebClient::headerLines(bool withContentType) const {
  std::vector<std::string> lines;
  // Lines come out in the map's key order; leaving out Content-Type lets a multipart upload set
  // its own.
  for (const auto& [name, value] : headers_)
    if (withContentType || name != "Content-Type") lines.push_back(name + ": " + value);
  return lines;
}

std::optional<HttpAnswer> ModuleWebClient::get(const std::string& url, std::size_t limit, bool isTransfer) {
  // std::nullopt and {} leave the two fields that UploadImage fills with its file and form field
  // name empty; isTransfer is passed on unchanged.
  HttpRequest request{url, headerLines(true), std::nullopt, {}, limit, isTransfer};
  return session_.perform(request, limits_, progress_);
}

void ModuleWebClient::setStatusHeaders(StatusReader reader, const std::string& statusUrl) {
  // The selection read only adds a Referer; the programming window read sets Content-Type and
  // Accept-Charset instead and leaves any earlier Referer as it was.
  if (reader == StatusReader::Selection) {
    headers_["Referer"] = statusUrl + refererSuffix;
    return;
  }
  headers_["Content-Type"] = jsonUtf8;
  headers_["Accept-Charset"] = "ISO-8859-1,utf-8;q=0.7,*;q=0.7";
}

std::optional<std::string> ModuleWebClient::readText(StatusReader reader, std::string_view path) {
  const auto base = moduleBaseUrl(address_);
  if (!base) return std::nullopt;
  // The Referer always names the status page, even for the serial read at /Setting?2?.
  setStatusHeaders(reader, *base + "/Setting?0?");
  const auto answer = get(*base + std::string(path), limits_.answerLimit, false);
  if (!answer) return std::nullopt;
  return answerText(answer->body);
}

bool ModuleWebClient::ReadSerial(StatusReader reader, ModuleStatus& status) {
  const auto text = readText(reader, "/Setting?2?");
  // The first eight conversions are the serial digits; the ninth, serialTail after the comma, is
  // not required.
  return text && parseSerialAnswer(*text, status) >= 8;
}

bool ModuleWebClient::ReadStatus(StatusReader reader, ModuleStatus& status) {
  const auto text = readText(reader, "/Setting?0?");
  return text && parseStatusLine(*text, status) >= 1;
}

bool ModuleWebClient::WriteIdentityHttp(std::string_view identity) {
  const auto base = moduleBaseUrl(address_);
  const auto encoded = urlEscaped(identity);
  // An identity that urlEscaped refuses fails before any request goes out.
  if (!base || !encoded) return false;
  const std::string url = *base + "/Setting?4?" + *encoded;
  // The Referer repeats the whole URL, encoded identity included, plus the suffix.
  headers_["Referer"] = url + refererSuffix;
  headers_["Content-Type"] = jsonUtf8;
  return get(url, limits_.answerLimit, false).has_value();
}

bool ModuleWebClient::ClearMemory(int phase, int value, bool& cleared) {
  cleared = false;
  const auto base = moduleBaseUrl(address_);
  if (!base) return false;
  headers_["Referer"] = *base + "/clr_mem?" + refererSuffix;
  // For phase 1 and value 0 the URL ends in /clr_mem?1?0?.
  const auto answer =
      get(*base + "/clr_mem?" + std::to_string(phase) + "?" + std::to_string(value) + "?", limits_.answerLimit, false);
  if (!answer) return false;
  int number = 0;
  // A true return only means an answer came; cleared is set only when the body begins with the
  // integer 1, so "0" or non-numeric text leaves it false.
  cleared = std::sscanf(answer->body.c_str(), "%d", &number) == 1 && number == 1;
  return true;
}

bool ModuleWebClient::DownloadImage(const std::filesystem::path& file) {
  const auto base = moduleBaseUrl(address_);
  if (!base) return false;
  const std::string url = *base + "/show.sav";
  headers_["Referer"] = url + refererSuffix;
  const auto answer = get(url, limits_.imageLimit, true);
  // An empty body counts as failure, so an existing file is never replaced with nothing.
  if (!answer || answer->body.empty()) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(answer->body.data());
  return replaceFile(file, {bytes, answer->body.size()});
}

bool ModuleWebClient::UploadImage(const std::filesystem::path& projectPath, std::span<const std::uint8_t> image) {
  const auto base = moduleBaseUrl(address_);
  const auto file = projectPath / "temp.sav";
  // The image is written to disk first because the request posts it from that file.
  if (!base || !replaceFile(file, image)) return false;
  const std::string url = *base + "/upload_show";
  headers_["Referer"] = url + refererSuffix;
  // The multipart body brings its own content type; curl must not wait for a 100-continue.
  auto lines = headerLines(false);
  lines.emplace_back("Expect:");
  HttpRequest request{url, std::move(lines), file, "files[]", limits_.answerLimit, true};
  const auto answer = session_.perform(request, limits_, progress_);
  // A body containing "Error" fails even though the request itself succeeded.
  return answer && answer->body.find("Error") == std::string::npos;
}
