/*
 * Gives tests a temporary folder that is removed on destruction, and a builder that spells out
 * expected file bytes little-endian, field by field. It also has helpers to write bytes to a file
 * and to run code in a forked child. Each GoldenBytes method appends and returns the builder, so
 * calls chain.
 */
#include "support/TestFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumetra-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Adds owner permissions first so that remove_all can enter and delete from folders a test made
  // read-only. Errors are ignored so the destructor does not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

GoldenBytes& GoldenBytes::tag(std::string_view tag) {
  bytes_.insert(bytes_.end(), tag.begin(), tag.end());
  bytes_.push_back(0);
  return *this;
}

GoldenBytes& GoldenBytes::i32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Writes the value little-endian: i32(258) appends 02 01 00 00, and -1 appends four FF bytes.
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
  return *this;
}

GoldenBytes& GoldenBytes::u8(std::uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

GoldenBytes& GoldenBytes::f64(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int shift = 0; shift < 64; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
  return *this;
}

// The count is in UTF-16 code units, so a character outside the Basic Multilingual Plane counts as
// 2 and takes four bytes.
GoldenBytes& GoldenBytes::str16(std::u16string_view text) {
  i32(static_cast<std::int32_t>(text.size()));
  for (const char16_t unit : text) {
    bytes_.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return *this;
}

GoldenBytes& GoldenBytes::str8(std::initializer_list<std::uint8_t> bytes) {
  i32(static_cast<std::int32_t>(bytes.size()));
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

GoldenBytes& GoldenBytes::block(const Bytes& bytes) {
  i32(static_cast<std::int32_t>(bytes.size()));
  return raw(bytes);
}

GoldenBytes& GoldenBytes::raw(const Bytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

int runInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  // _exit keeps the child from running the parent's exit handlers and stream flushes.
  if (child == 0) ::_exit(body());
  int status = 0;
  // A failed fork, a failed wait or death by a signal each give -1.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
