/*
 * Builds sample fixture types, a library, an installation and stored groups for the tests.
 * richDevice fills most device fields with distinct channel numbers and names outside Latin-1.
 * dimmerPack makes one intensity dimmer per channel, and sampleLibrary puts both types into one
 * library, which sampleClub then installs from by position.
 */
#include "support/SampleData.h"

namespace {

LuDimmer dimmer(int channel, const char* name, bool active = true) {
  LuDimmer d;
  d.active = active;
  d.channel = channel;
  d.name = name;
  return d;
}

// Each slot gets a 40-byte picture, and the seed keeps the slots' pictures different from one
// another.
LuIcon slot(const char* name, std::int32_t value, std::uint8_t seed) { return {name, samplePicture(40, seed), value}; }

}  // namespace

// Fills byte i with seed + 7*i, wrapping modulo 256, then overwrites the first two bytes with 'B'
// and 'M' when there is room. For size 4 and seed 1 the bytes are 'B', 'M', 15, 22. A size below 2
// keeps the bare pattern, and size 0 gives an empty picture.
Bytes samplePicture(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  if (size >= 2) {
    bytes[0] = 'B';
    bytes[1] = 'M';
  }
  return bytes;
}

LuDevice richDevice() {
  LuDevice d;
  d.id = 7;
  d.name = "Spot Ω 灯光 🎛";
  d.description = {"Ruchoma głowa", "", "16-bit pan/tilt"};
  d.picture = samplePicture(120, 1);
  d.reset.active = true;
  d.reset.set(1, 0);
  d.reset.set(16, 128);
  d.shutter = {true, 7, 255, 0};
  d.intensity = dimmer(6, "Dimmer");
  d.strobe = dimmer(8, "Strobe");
  d.strobe.offValue = 5;
  d.strobe.invert = true;
  d.blackout.active = true;
  d.blackout.set(6, 0);
  d.lampOn.active = true;
  d.lampOn.set(9, 200);
  d.lampOff.set(9, 10);  // inactive, values kept
  d.panTilt.active = true;
  d.panTilt.eightBit = false;
  d.panTilt.panCoarse = 1;
  d.panTilt.panFine = 2;
  d.panTilt.tiltCoarse = 3;
  d.panTilt.tiltFine = 4;
  d.panTilt.control1 = dimmer(5, "Speed");
  d.panTilt.control2 = dimmer(20, "Macro", false);
  d.colour1.wheel = dimmer(11, "Colour");
  d.colour1.slots = {slot("Open", 0, 2), slot("Czerwony", 16, 3), slot("Niebieski", 32, 4)};
  d.colour1.control1 = dimmer(12, "Rotation");
  d.colour2.active = true;
  d.colour2.rgb = false;
  d.colour2.colour1 = dimmer(13, "Cyan");
  d.colour2.colour2 = dimmer(14, "Magenta");
  d.colour2.colour3 = dimmer(15, "Yellow");
  d.colour2.colour3.min = 10;
  d.colour2.colour3.max = 240;
  d.gobo1.wheel = dimmer(17, "Gobo");
  d.gobo1.slots = {slot("Gwiazda ★", 8, 5)};
  d.optic.optic2 = dimmer(18, "Focus");
  LuDimm dimm;
  dimm.channel = 19;
  dimm.name = "Aux";
  dimm.intensity = true;
  d.dimmers.add(dimm);
  return d;
}

LuDevice dimmerPack(const char* name, int channels) {
  LuDevice d;
  d.name = name;
  for (int channel = 1; channel <= channels; ++channel) {
    LuDimm entry;
    entry.channel = channel;
    entry.intensity = true;
    d.dimmers.add(entry);
  }
  return d;
}

LuLibrary sampleLibrary() {
  LuLibrary library;
  library.add(richDevice());
  library.add(dimmerPack("Pack 4", 4));
  return library;
}

// Installs library types by index, with 0 being richDevice and 1 the dimmer pack in
// sampleLibrary's order, so the library must hold at least two types. Only fixtures of type 0 get
// panInvert, and iconX repeats the start address.
LuClub sampleClub(const LuLibrary& library) {
  LuClub club;
  const auto install = [&](std::size_t type, std::int32_t start, const char* name) {
    LuClubDevice fixture = LuClubDevice::ofType(library.at(type));
    fixture.start = start;
    fixture.name = name;
    fixture.panInvert = type == 0;
    fixture.iconX = start;
    fixture.iconY = 40;
    fixture.page = 1;
    club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
  };
  install(0, 1, "Spot lewy");
  install(1, 101, "Pack");
  install(0, 513, "Spot 2 ✓");
  return club;
}

LuStoredGroups sampleGroups() {
  LuStoredGroups groups;
  // The member lists hold the start values given in sampleClub (1, 101, 513), and the second group
  // has an empty picture.
  groups.groups = {{0, "Spoty", samplePicture(30, 9), {1, 513}}, {1, "Wszystko ✓", {}, {101, 1, 513}}};
  return groups;
}
