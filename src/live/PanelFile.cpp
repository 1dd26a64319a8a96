/*
 * Converts the panel's button assignments to and from the panel file's bytes and flattens them for
 * export. A tagged file is the tag, a version and then the fields that PanelButtons::fields lists,
 * written by RecordWriter and read by RecordReader. Untagged bytes are read as the older layout
 * instead.
 */
#include "live/PanelFile.h"

#include "common/FileBytes.h"
#include "common/FileMessages.h"
#include "library/RecordIo.h"
#include "live/StoreLookup.h"

namespace {

// The untagged file: cue buttons and the first ten zones, each in its older layout.
void readOlderLayout(InStream& in, PanelButtons& panel) {
  panel.cueButtons.ReadOlderLayout(in);
  for (std::size_t zone = 0; zone < kOlderZones; ++zone) panel.zones[zone].ReadOlderLayout(in);
}

}  // namespace

Bytes PanelButtons::toBytes() const {
  OutStream out;
  writeTag(out, kPanelFileTag);
  writeInt32(out, kPanelFileVersion);
  RecordWriter writer(out);
  fields(*this, writer);
  return out.bytes();
}

PanelFileHeader PanelButtons::Read(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  PanelFileHeader header;
  // Without the tag, the bytes go to the older-layout reader and the header reports hasHeader
  // false and version 0.
  header.hasHeader = openTagged(in, kPanelFileTag);
  if (!header.hasHeader) {
    readOlderLayout(in, *this);
    return header;
  }
  readInt32(in, header.version);
  // A tagged file always has the current layout, whatever version it names.
  RecordReader reader(in, true, kPanelFileVersion);
  // Zones or pages the file does not reach keep their current assignments.
  fields(*this, reader);
  return header;
}

Status PanelButtons::Save(const std::filesystem::path& path) const { return saveFile(path, toBytes()); }

void PanelButtons::Load(const std::filesystem::path& path) {
  if (const auto bytes = readFileBytes(path)) Read(*bytes);
}

PanelExport PanelButtons::Export(const LuSeque& store) const {
  PanelExport result;
  for (const auto& page : cueButtons.pages)
    for (const LuButton& button : page) result.cueIds.push_back(button.id);
  for (const LuSeqButtons& zone : zones)
    for (const auto& page : zone.pages)
      for (const LuButton& button : page) {
        // A button naming a deleted sequence exports 0, while its music bits are exported
        // unchanged.
        result.sequenceIds.push_back(findStoredSequence(store, button.id) ? button.id : 0);
        result.musicBits.push_back(button.musicBits);
      }
  return result;
}
