#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Little-endian numbers written into the image buffer at a moving position. The position may
// run past the buffer (an image too large for the module); bytes beyond it are dropped, so a
// compilation that will be refused never writes outside the buffer.
class ImageWriter {
 public:
  explicit ImageWriter(std::vector<std::uint8_t>& buffer) : buffer_(buffer) {}

  std::size_t Position() const { return position_; }
  void Seek(std::size_t position) { position_ = position; }
  void Skip(std::size_t count) { position_ += count; }
  // To the next multiple of 256 at or after the position.
  void AlignToBlock();
  bool PastBuffer() const { return position_ > buffer_.size(); }

  void U8(std::uint8_t value) { PutAt(position_++, value); }
  void U16(std::uint16_t value);
  void U24(std::uint32_t value);
  void U32(std::uint32_t value);
  void Text(std::span<const char> bytes);

  void PutAt(std::size_t offset, std::uint8_t value) {
    if (offset < buffer_.size()) buffer_[offset] = value;
  }
  void PutU32At(std::size_t offset, std::uint32_t value);

 private:
  std::vector<std::uint8_t>& buffer_;
  std::size_t position_ = 0;
};

// An offset or length that the image stores in 4 bytes; the memory check refuses any image
// where it would matter that this saturates.
std::uint32_t imageOffset(std::size_t offset);
