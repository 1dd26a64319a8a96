#include "live/LuButton.h"

#include "library/RecordIo.h"

void LuButton::Write(OutStream& out) const { writeRecord(out, *this); }

void LuButton::Read(InStream& in) {
  LuButton stored = *this;
  readRecord(in, stored, true, true);
  if (in.ended()) return;
  flash = stored.flash;
  musicBits = stored.musicBits;
  id = stored.id;
}
