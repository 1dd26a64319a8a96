/*
 * Stores and loads a button through the record that LuButton::fields describes.
 */
#include "live/LuButton.h"

#include "library/RecordIo.h"

void LuButton::Write(OutStream& out) const { writeRecord(out, *this); }

void LuButton::Read(InStream& in) { readRecord(in, *this, true); }
