#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "output/HttpSession.h"
#include "output/ModuleWebStatus.h"

// Who reads the status: the headers differ between the read at module selection and the one
// of the module programming window.
enum class StatusReader { Selection, ProgrammingWindow };

// The module's HTTP service. Header values persist between requests: a header that an
// operation does not set goes out with the value the previous request gave it. Every
// operation returns false on any failure (bad address, no connection, time-out, HTTP error,
// oversized or unreadable answer) and never throws. One thread at a time.
class ModuleWebClient {
 public:
  explicit ModuleWebClient(WebLimits limits = {});

  // The current module's address text (dotted IPv4, optionally with a port).
  void SetAddress(std::string address);
  // Called during every request, on the calling thread.
  void SetProgressHandler(WebProgress progress);

  // Succeeds when all eight serial fields were read.
  bool ReadSerial(StatusReader reader, ModuleStatus& status);
  // Succeeds when at least one field of the status line was read.
  bool ReadStatus(StatusReader reader, ModuleStatus& status);
  bool WriteIdentityHttp(std::string_view identity);
  // cleared is true once the module answers 1; the caller asks again until then.
  bool ClearMemory(int phase, int value, bool& cleared);
  // The file is replaced only when the whole image arrived.
  bool DownloadImage(const std::filesystem::path& file);
  // Writes the image to "temp.sav" in projectPath and posts it; an answer containing "Error"
  // is a failure.
  bool UploadImage(const std::filesystem::path& projectPath, std::span<const std::uint8_t> image);

 private:
  std::optional<HttpAnswer> get(const std::string& url, std::size_t limit, bool isTransfer);
  std::optional<std::string> readText(StatusReader reader, std::string_view path);
  void setStatusHeaders(StatusReader reader, const std::string& statusUrl);
  std::vector<std::string> headerLines(bool withContentType) const;

  WebLimits limits_;
  WebProgress progress_;
  std::string address_;
  std::map<std::string, std::string> headers_;
  HttpSession session_;
};
