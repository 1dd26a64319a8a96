/*
 * Writes and reads one channel status record. The version comes from an optional header, so a
 * record without one counts as version 0 and its pair fields keep their defaults.
 */
#include "playback/engine/ChStatus.h"

#include "library/RecordIo.h"

void LuChStatus::Write(OutStream& out) const { writeRecord(out, *this); }

void LuChStatus::Read(InStream& in, bool hasHeader) {
  std::int32_t version = 0;
  if (hasHeader) readInt32(in, version);
  readByte(in, value);
  readByte(in, kind);
  readInt32(in, fineChannel);
  if (version > 1) {
    readByte(in, pairRole);
    readInt32(in, partner);
  }
}
