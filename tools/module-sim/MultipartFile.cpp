/*
 * Finds one named part in a multipart/form-data body by walking from one boundary delimiter to the
 * next. A part's headers run up to the first blank line after its delimiter. Its content ends just
 * before the CRLF that precedes the next delimiter. The content is returned as raw bytes, with no
 * decoding.
 */
#include "MultipartFile.h"

namespace {

constexpr std::string_view kBoundaryKey = "boundary=";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

std::optional<std::string> boundaryOf(std::string_view contentType) {
  if (!contentType.starts_with("multipart/form-data")) return std::nullopt;
  const auto at = contentType.find(kBoundaryKey);
  if (at == std::string_view::npos) return std::nullopt;
  // Example: for `multipart/form-data; boundary="xyz"; x=1`, the text is cut at the semicolon and
  // the surrounding quotes are removed, which gives xyz.
  std::string_view boundary = contentType.substr(at + kBoundaryKey.size());
  boundary = boundary.substr(0, boundary.find(';'));
  if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
    boundary = boundary.substr(1, boundary.size() - 2);
  if (boundary.empty()) return std::nullopt;
  return std::string(boundary);
}

}  // namespace

std::optional<std::string> multipartFile(std::string_view contentType, std::string_view body, std::string_view field) {
  const auto boundary = boundaryOf(contentType);
  if (!boundary) return std::nullopt;
  const std::string delimiter = "--" + *boundary;
  const std::string nextDelimiter = "\r\n" + delimiter;
  const std::string wantedName = "name=\"" + std::string(field) + "\"";
  std::size_t at = body.find(delimiter);
  while (at != std::string_view::npos) {
    const std::size_t headStart = at + delimiter.size();
    const std::size_t headEnd = body.find(kHeadEnd, headStart);
    // A part with no head end, such as the one after the closing "--" delimiter, ends the search
    // with nothing.
    if (headEnd == std::string_view::npos) return std::nullopt;
    const std::size_t contentStart = headEnd + kHeadEnd.size();
    const std::size_t contentEnd = body.find(nextDelimiter, contentStart);
    if (contentEnd == std::string_view::npos) return std::nullopt;
    // The name is found by a substring search in the part's headers, so the first part whose
    // headers contain name="field" wins.
    if (body.substr(headStart, headEnd - headStart).find(wantedName) != std::string_view::npos)
      return std::string(body.substr(contentStart, contentEnd - contentStart));
    // Skipping the CRLF puts at on the next delimiter.
    at = contentEnd + 2;
  }
  return std::nullopt;
}
