/*
 * Splits the bytes a connection sends into HTTP requests. Next looks for the blank line that ends
 * the head, parses the request line and headers into a Head, and then waits until Content-Length
 * body bytes are buffered before it cuts the request out. Header names match without regard to
 * case. Only Content-Length, Content-Type and Connection are used, and any Transfer-Encoding
 * header makes the request Bad.
 */
#include "HttpRequestReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace {

// A head that ends past this many bytes is Bad, and so is a buffer this long that still has no
// head end.
constexpr std::size_t kHeadLimit = 16 * 1024;
// A larger declared body is refused while the header is read, before any of the body is buffered.
constexpr std::size_t kBodyLimit = 32 * 1024 * 1024;
constexpr std::string_view kHeadEnd = "\r\n\r\n";

std::string lowered(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Also strips a trailing CR, because getline splits on LF and leaves the CR of each CRLF line.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

struct Head {
  WebRequest request;
  std::size_t bodyLength = 0;
  bool closeAfter = false;
};

bool takeHeader(std::string_view line, Head& head) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string name = lowered(trimmed(line.substr(0, colon)));
  const std::string_view value = trimmed(line.substr(colon + 1));
  if (name == "content-length") {
    // The whole trimmed value must be digits: "12abc" leaves end short of the value, and "-5"
    // fails to parse.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), head.bodyLength);
    return error == std::errc() && end == value.data() + value.size() && head.bodyLength <= kBodyLimit;
  }
  if (name == "transfer-encoding") return false;  // the module takes no chunked bodies
  if (name == "content-type") head.request.contentType = value;
  // Any other value, keep-alive included, leaves the connection open.
  if (name == "connection") head.closeAfter = lowered(value) == "close";
  return true;
}

bool parseHead(std::string_view text, Head& head) {
  std::istringstream lines{std::string(text)};
  std::string line;
  std::getline(lines, line);
  std::istringstream first(line);
  std::string version;
  // The line needs three words and an HTTP/1.x version. Words after the version are not checked.
  if (!(first >> head.request.method >> head.request.target >> version) || !version.starts_with("HTTP/1."))
    return false;
  while (std::getline(lines, line))
    if (!trimmed(line).empty() && !takeHeader(line, head)) return false;
  return true;
}

}  // namespace

HttpRequestReader::Result HttpRequestReader::Next(WebRequest& request, bool& closeAfter) {
  const auto headEnd = buffer_.find(kHeadEnd);
  // With no head end yet, the reader keeps waiting unless more than kHeadLimit bytes have piled
  // up.
  if (headEnd == std::string::npos) return buffer_.size() > kHeadLimit ? Result::Bad : Result::NeedMore;
  Head head;
  if (headEnd > kHeadLimit || !parseHead(std::string_view(buffer_).substr(0, headEnd), head)) return Result::Bad;
  const std::size_t bodyStart = headEnd + kHeadEnd.size();
  // Nothing from the head is kept between calls, so the head is parsed again on each call until
  // the body is complete.
  if (buffer_.size() - bodyStart < head.bodyLength) return Result::NeedMore;
  head.request.body = buffer_.substr(bodyStart, head.bodyLength);
  // Removing only this request leaves any pipelined next request at the front of the buffer.
  buffer_.erase(0, bodyStart + head.bodyLength);
  request = std::move(head.request);
  closeAfter = head.closeAfter;
  return Result::Ready;
}
