#include "live/PanelFile.h"

#include "common/FileBytes.h"
#include "live/StoreLookup.h"

Bytes PanelButtons::toBytes() const {
  OutStream out;
  writeTag(out, kPanelFileTag);
  writeInt32(out, kPanelFileVersion);
  cueButtons.Write(out);
  for (const LuSeqButtons& zone : zones) zone.Write(out);
  return out.bytes();
}

PanelFileHeader PanelButtons::Read(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  PanelFileHeader header;
  header.hasHeader = openTagged(in, kPanelFileTag);
  if (header.hasHeader) readInt32(in, header.version);
  // A tagged file always has the current layout, whatever version it names.
  const std::int32_t layout = header.hasHeader ? kPanelFileVersion : 0;
  cueButtons.Read(in, layout);
  const std::size_t zoneCount = header.hasHeader ? kZones : kOlderZones;
  for (std::size_t zone = 0; zone < zoneCount; ++zone) zones[zone].Read(in, layout);
  return header;
}

bool PanelButtons::Save(const std::filesystem::path& path) const { return replaceFile(path, toBytes()); }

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
        result.sequenceIds.push_back(findStoredSequence(store, button.id) ? button.id : 0);
        result.musicBits.push_back(button.musicBits);
      }
  return result;
}
