#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Bytes.h"

// The field primitives every data file is made of: little-endian int32, byte, bool, UTF-16
// string with a code-unit count, byte block, and the NUL-terminated file tag.

// A whole file held in memory and read front to back. A read past the end, or a count that
// cannot fit in what is left, ends the stream for good: every later read fails and leaves its
// target unchanged, exactly as if the file had ended there. Nothing is allocated on a count
// the remaining bytes cannot back.
class InStream {
 public:
  explicit InStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The next n bytes, or nullptr (and the stream ends) when fewer are left.
  const std::uint8_t* take(std::size_t n);
  std::size_t remaining() const { return ended_ ? 0 : bytes_.size() - pos_; }
  bool ended() const { return ended_; }
  void end() { ended_ = true; }
  // Back to byte 0, as when a legacy file is opened a second time.
  void restart() {
    pos_ = 0;
    ended_ = false;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

class OutStream {
 public:
  void append(const std::uint8_t* data, std::size_t n) { bytes_.insert(bytes_.end(), data, data + n); }
  void append(std::uint8_t byte) { bytes_.push_back(byte); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

void writeInt32(OutStream& out, std::int32_t value);
void writeByte(OutStream& out, std::uint8_t value);
void writeBool(OutStream& out, bool value);
// IEEE 754 double, little-endian.
void writeFloat64(OutStream& out, double value);
// UTF-8 text stored as UTF-16 code units.
void writeString(OutStream& out, std::string_view text);
void writeBlock(OutStream& out, std::span<const std::uint8_t> bytes);
void writeTag(OutStream& out, std::string_view tag);
void writeCount(OutStream& out, std::size_t count);

// Each reader returns false and leaves its target unchanged when the stream has ended.
bool readInt32(InStream& in, std::int32_t& value);
bool readByte(InStream& in, std::uint8_t& value);
bool readBool(InStream& in, bool& value);
bool readFloat64(InStream& in, double& value);
// wide: UTF-16 (the current form); otherwise 8-bit Windows-1250 (the legacy form). The text
// comes back as UTF-8.
bool readString(InStream& in, bool wide, std::string& text);
bool readBlock(InStream& in, Bytes& bytes);
// Consumes tag length + 1 bytes and tells whether they are the tag and its NUL.
bool checkTag(InStream& in, std::string_view tag);
// A list count: 0 when unreadable or negative; a count whose elements cannot fit in the bytes
// left (at least minElementBytes each) ends the stream and reads as 0.
std::int32_t readCount(InStream& in, std::size_t minElementBytes);

// Tests the file tag. On a mismatch the stream restarts at byte 0 for a legacy read.
// Returns hasHeader.
bool openTagged(InStream& in, std::string_view tag);
