/*
 * Writes text into the image after converting it from UTF-8 to Windows-1250. It writes either a
 * fixed-width, zero-padded field or a section of zero-terminated names followed by a directory of
 * their 3-byte offsets, and returns both start offsets.
 */
#include "module/ImageText.h"

#include <vector>

#include "common/TextCodec.h"

void writeFixedText(ImageWriter& out, const std::string& text, std::size_t width) {
  std::string bytes = utf8ToWindows1250(text);
  bytes.resize(width, '\0');
  out.Text(bytes);
}

NameSectionOffsets writeNameSection(ImageWriter& out, std::span<const std::string> names) {
  NameSectionOffsets offsets{imageOffset(out.Position()), 0};
  std::vector<std::uint32_t> starts;
  starts.reserve(names.size());
  for (const std::string& name : names) {
    starts.push_back(imageOffset(out.Position()));
    out.Text(utf8ToWindows1250(name));
    out.U8(0);
  }
  offsets.directory = imageOffset(out.Position());
  for (const std::uint32_t start : starts) out.U24(start);
  return offsets;
}
