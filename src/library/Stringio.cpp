/*
 * Encodes and decodes the binary fields the data files are built from: little-endian int32 and
 * double, byte, bool, counted strings and blocks, and NUL-terminated tags. Writers append to an
 * OutStream and cannot fail. Readers pull bytes from an InStream through take, which returns a
 * pointer into the held bytes and ends the stream on any overrun. Every counted read first goes
 * through readCount, which checks the count against the bytes left before anything is taken or
 * allocated. openTagged is meant to run first: it either consumes the tag or rewinds to byte 0 so
 * the untagged form can be read.
 */
#include "library/Stringio.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "common/TextCodec.h"

// The pointer points into the span given to the constructor and is valid only while that span is.
// Once the stream has ended, remaining() is 0, so any later take of one or more bytes fails again.
const std::uint8_t* InStream::take(std::size_t n) {
  if (n > remaining()) {
    ended_ = true;
    return nullptr;
  }
  const std::uint8_t* at = bytes_.data() + pos_;
  pos_ += n;
  return at;
}

void writeInt32(OutStream& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Least significant byte first: -2 (0xFFFFFFFE) is written as FE FF FF FF.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  out.append(bytes, 4);
}

void writeByte(OutStream& out, std::uint8_t value) { out.append(value); }

void writeBool(OutStream& out, bool value) { out.append(value ? 1 : 0); }

void writeFloat64(OutStream& out, double value) {
  // bit_cast keeps the exact IEEE bits, so -0.0 and NaN payloads survive. The loop writes the low
  // byte first, the order readFloat64 reverses.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int shift = 0; shift < 64; shift += 8) out.append(static_cast<std::uint8_t>(bits >> shift));
}

void writeCount(OutStream& out, std::size_t count) {
  // A count above INT32_MAX is clamped to INT32_MAX rather than wrapping to a negative int32.
  writeInt32(out, static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max())));
}

void writeString(OutStream& out, std::string_view text) {
  // The count is in UTF-16 code units, not characters. A character outside the BMP counts as 2 and
  // takes 4 bytes, each unit low byte first.
  const std::u16string units = utf8ToUtf16(text);
  writeCount(out, units.size());
  for (const char16_t unit : units) {
    out.append(static_cast<std::uint8_t>(unit & 0xFF));
    out.append(static_cast<std::uint8_t>(unit >> 8));
  }
}

void writeBlock(OutStream& out, std::span<const std::uint8_t> bytes) {
  writeCount(out, bytes.size());
  out.append(bytes.data(), bytes.size());
}

void writeTag(OutStream& out, std::string_view tag) {
  // The tag goes out raw, with no count, followed by the single 0 byte that checkTag looks for.
  out.append(reinterpret_cast<const std::uint8_t*>(tag.data()), tag.size());
  out.append(0);
}

bool readInt32(InStream& in, std::int32_t& value) {
  const std::uint8_t* p = in.take(4);
  if (p == nullptr) return false;
  const std::uint32_t bits =
      std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
  value = static_cast<std::int32_t>(bits);
  return true;
}

bool readByte(InStream& in, std::uint8_t& value) {
  const std::uint8_t* p = in.take(1);
  if (p == nullptr) return false;
  value = *p;
  return true;
}

bool readBool(InStream& in, bool& value) {
  const std::uint8_t* p = in.take(1);
  if (p == nullptr) return false;
  value = *p != 0;
  return true;
}

bool readFloat64(InStream& in, double& value) {
  const std::uint8_t* p = in.take(8);
  if (p == nullptr) return false;
  std::uint64_t bits = 0;
  // Reads from the last byte down to the first, so byte 0 ends up in the low eight bits.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
  value = std::bit_cast<double>(bits);
  return true;
}

bool readString(InStream& in, bool wide, std::string& text) {
  // readCount is told each element takes 2 bytes in the wide form. With 15 bytes left, a count of
  // 10 fails because 10 > 15/2 = 7, and the stream ends.
  const std::int32_t count = readCount(in, wide ? 2 : 1);
  // ended() also covers a count that could not be read. A zero or negative count leaves the stream
  // open and gives empty text.
  if (in.ended()) return false;
  if (count == 0) {
    text.clear();
    return true;
  }
  // This product cannot overflow, because readCount has already limited count to remaining()/2 or
  // remaining().
  const std::size_t bytes = static_cast<std::size_t>(count) * (wide ? 2 : 1);
  const std::uint8_t* p = in.take(bytes);
  if (p == nullptr) return false;
  // The legacy form is one Windows-1250 byte per character. Both forms come back as UTF-8.
  text = wide ? utf16leToUtf8({p, bytes}) : windows1250ToUtf8({p, bytes});
  return true;
}

bool readBlock(InStream& in, Bytes& bytes) {
  const std::int32_t count = readCount(in, 1);
  if (in.ended()) return false;
  if (count == 0) {
    bytes.clear();
    return true;
  }
  const std::uint8_t* p = in.take(static_cast<std::size_t>(count));
  if (p == nullptr) return false;
  bytes.assign(p, p + count);
  return true;
}

bool checkTag(InStream& in, std::string_view tag) {
  const std::uint8_t* p = in.take(tag.size() + 1);
  // The && order keeps memcmp from running on nullptr. The tag bytes are consumed even on a
  // mismatch, which is why openTagged rewinds.
  return p != nullptr && std::memcmp(p, tag.data(), tag.size()) == 0 && p[tag.size()] == 0;
}

std::int32_t readCount(InStream& in, std::size_t minElementBytes) {
  std::int32_t count = 0;
  // An unreadable count and a count of zero or less both read as 0 without ending the stream; only
  // an oversized count ends it.
  if (!readInt32(in, count) || count <= 0) return 0;
  // The max with 1 keeps a minElementBytes of 0 from dividing by zero.
  if (static_cast<std::size_t>(count) > in.remaining() / std::max<std::size_t>(minElementBytes, 1)) {
    in.end();
    return 0;
  }
  return count;
}

bool openTagged(InStream& in, std::string_view tag) {
  if (checkTag(in, tag)) return true;
  // restart also clears the ended flag, which checkTag sets on a file shorter than the tag.
  in.restart();
  return false;
}
