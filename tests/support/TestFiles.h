#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "library/Stringio.h"

// A fresh folder under the temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Expected file bytes spelled out field by field, independent of the writers under test.
class GoldenBytes {
 public:
  GoldenBytes& tag(std::string_view tag);
  GoldenBytes& i32(std::int32_t value);
  GoldenBytes& u8(std::uint8_t value);
  GoldenBytes& flag(bool value) { return u8(value ? 1 : 0); }
  GoldenBytes& f64(double value);
  // UTF-16 little-endian with its code-unit count.
  GoldenBytes& str16(std::u16string_view text);
  // Legacy 8-bit text with its byte count.
  GoldenBytes& str8(std::initializer_list<std::uint8_t> bytes);
  GoldenBytes& block(const Bytes& bytes);
  GoldenBytes& raw(const Bytes& bytes);

  const Bytes& bytes() const { return bytes_; }
  operator const Bytes&() const { return bytes_; }

 private:
  Bytes bytes_;
};

void writeBytes(const std::filesystem::path& path, const Bytes& bytes);

// Runs body in a child process and returns its exit status (-1 when it did not exit normally),
// for tests that change process-wide state such as the user or the file size limit.
int runInChild(const std::function<int()>& body);
