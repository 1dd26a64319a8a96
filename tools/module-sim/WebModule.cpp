/*
 * Answers the simulated module's web requests by method and path, each handler reading or changing
 * the ModuleState shared by reference with the other services. GET requests read or set the module
 * facts, run the clear-memory exchange or download the memory as one image. A POST upload replaces
 * the whole memory from a multipart file. clearPollsLeft_ carries over between requests, so each
 * clear must be followed by polls until one answers "1".
 */
#include "WebModule.h"

#include <algorithm>
#include <charconv>

#include "MultipartFile.h"
#include "output/UrlText.h"

namespace {

constexpr int kGroupFields = 47;
constexpr int kClearPolls = 2;  // a clear takes a while on the real module; callers must poll
constexpr std::uint32_t kImageBlocks = 65536;  // what one download may carry, whatever was written higher

// The number that starts text, or nothing.
std::optional<int> leadingNumber(std::string_view text) {
  // Leading whitespace or a plus sign gives nothing, as does a value out of int range. Trailing
  // text is ignored, so "12abc" gives 12, while "" and "x" give nothing.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

// A second '?' inside a query carries an argument, so "/Setting?4?abc" gives the query "4?abc" and
// then the argument "abc".
std::string_view afterMark(std::string_view text) {
  const auto at = text.find('?');
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

// Digits of the serial number by position; a short serial number reads as zeros.
std::string serialDigits(const std::string& serial, std::size_t from, std::size_t count) {
  // The whole field becomes zeros, not just the missing digits: a 13-character serial asked for
  // digits 12 and 13 gives "00".
  if (serial.size() < from + count) return std::string(count, '0');
  return serial.substr(from, count);
}

WebAnswer text(std::string body) { return {200, "text/plain", std::move(body)}; }

WebAnswer notFound() { return {404, "text/plain", "Not found"}; }

}  // namespace

WebAnswer WebModule::Answer(const WebRequest& request) {
  const std::string_view target = request.target;
  // With no '?', find returns npos and the whole target is the path.
  const std::string_view path = target.substr(0, target.find('?'));
  // Any POST to another path gets 404 rather than 405.
  if (request.method == "POST") return path == "/upload_show" ? upload(request) : notFound();
  if (request.method != "GET") return {405, "text/plain", "Method not allowed"};
  if (path == "/Setting") return setting(afterMark(target));
  if (path == "/clr_mem") return clearMemory(afterMark(target));
  if (path == "/show.sav") return download();
  return notFound();
}

WebAnswer WebModule::setting(std::string_view query) {
  // A missing number compares unequal to every case and falls through to 404.
  const auto which = leadingNumber(query);
  if (which == 2) return text(state_.facts.serialNumber + ",0");
  if (which == 0) return text(statusLine());
  if (which == 4) {
    state_.facts.identity = urlUnescaped(afterMark(query));
    return text("OK");
  }
  return notFound();
}

std::string WebModule::statusLine() const {
  const std::string& serial = state_.facts.serialNumber;
  std::string line;
  // 47 zero fields, then serial digits 0-9, 12-13 and 14, two zeros, the channel count, a zero,
  // the identity and a closing field.
  for (int i = 0; i < kGroupFields; ++i) line += "0,";
  line += serialDigits(serial, 0, 10) + ",";
  line += serialDigits(serial, 12, 2) + "," + serialDigits(serial, 14, 1) + ",0,0,";
  line += std::to_string(state_.facts.channels) + ",0,QV_" + state_.facts.identity + ",sim";
  return line;
}

WebAnswer WebModule::clearMemory(std::string_view query) {
  const auto phase = leadingNumber(query);
  const auto value = leadingNumber(afterMark(query));
  // Both numbers are needed, as in "/clr_mem?0?100": phase 0 with limit 100.
  if (!phase || !value || *value < 0) return {400, "text/plain", "Bad request"};
  if (*phase == 0) {
    // upper_bound makes the limit inclusive, so a limit of 0 still erases block 0.
    state_.memory.erase(state_.memory.begin(), state_.memory.upper_bound(static_cast<std::uint32_t>(*value)));
    clearPollsLeft_ = kClearPolls;
    return text("0");
  }
  // Any nonzero phase is a poll. With two polls pending, the first two answer "0" and every later
  // one answers "1" until the next clear.
  if (clearPollsLeft_ == 0) return text("1");
  --clearPollsLeft_;
  return text("0");
}

// Blocks never written read as zeros, up to the last one written.
WebAnswer WebModule::download() const {
  // Blocks numbered kImageBlocks or higher are left out. If blocks 0 and 3 are written, the image
  // holds four blocks with 1 and 2 zeroed, and an empty memory gives an empty body.
  const auto end = state_.memory.lower_bound(kImageBlocks);
  std::string image;
  if (end != state_.memory.begin()) image.resize((std::prev(end)->first + 1) * usb::kBlockSize, '\0');
  for (auto it = state_.memory.begin(); it != end; ++it) {
    const auto& [number, block] = *it;
    std::copy(block.begin(), block.end(), image.begin() + static_cast<std::ptrdiff_t>(number * usb::kBlockSize));
  }
  return {200, "application/octet-stream", std::move(image)};
}

WebAnswer WebModule::upload(const WebRequest& request) {
  const auto image = multipartFile(request.contentType, request.body, "files[]");
  if (!image) return text("Error: no file");
  // Every check runs before the clear, so a rejected upload leaves the memory as it was;
  // rejections still answer 200 with the error text.
  if (image->empty() || image->size() % usb::kBlockSize != 0) return text("Error: not whole blocks");
  if (image->size() > kImageBlocks * usb::kBlockSize) return text("Error: larger than the memory");
  state_.memory.clear();
  for (std::size_t at = 0; at < image->size(); at += usb::kBlockSize) {
    // operator[] creates each block, so every block of the image counts as written afterwards,
    // including all-zero ones.
    MemoryBlock& block = state_.memory[static_cast<std::uint32_t>(at / usb::kBlockSize)];
    std::copy_n(image->begin() + static_cast<std::ptrdiff_t>(at), usb::kBlockSize, block.begin());
  }
  return text("OK");
}
