#pragma once

#include "library/QxfDefinition.h"

// What a channel of a fixture definition does, as far as a device type can hold it.
enum class QxfRole {
  Other,  // no function of a type: a dimmers entry
  Dimmer,
  DimmerFine,
  Red,
  Green,
  Blue,
  Cyan,
  Magenta,
  Yellow,
  Pan,
  PanFine,
  Tilt,
  TiltFine,
  PanTiltSpeed,
  ColourWheel,
  GoboWheel,
  EffectWheel,  // prisms and effect wheels
  ColourRotation,
  GoboRotation,
  EffectRotation,
  Shutter,  // shutter and strobe
  Optic,    // focus, zoom, iris, frost
  Maintenance,
};

// From the channel's preset, else its group, colour and byte.
QxfRole roleOf(const QxfChannel& channel);
// An intensity or colour channel: on a head after the first it becomes a dimmers entry.
bool isIntensityOrColour(const QxfChannel& channel);

// Capabilities by what they do, by preset or, in files without presets, by name.
bool opensShutter(const QxfCapability& capability);
bool closesShutter(const QxfCapability& capability);
bool strobes(const QxfCapability& capability);
bool strobesFastToSlow(const QxfCapability& capability);
bool switchesLampOn(const QxfCapability& capability);
bool switchesLampOff(const QxfCapability& capability);
bool resets(const QxfCapability& capability);
// A continuous rotation of a wheel, which is no slot of it.
bool rotates(const QxfCapability& capability);
