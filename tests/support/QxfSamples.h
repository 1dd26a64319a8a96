#pragma once

#include <string>

// Small fixture definitions in the ".qxf" format, written for the tests from the format's
// documentation.

// One intensity channel.
extern const char* const kQxfDimmer;
// Modes "4 channel" (red, green, blue, white) and "8 channel" (with dimmer, shutter and strobe,
// colour macros and programs).
extern const char* const kQxfRgbwPar;
// A 16-bit moving head: modes "Standard" (10 channels) and "Extended" (20 channels) with colour
// and gobo wheels, prism, optics and lamp control.
extern const char* const kQxfMovingHead;
// A bar of four RGB heads: modes "3 channel" (all heads alike) and "14 channel".
extern const char* const kQxfLedBar;
// Modes "1 channel" and "3 channel" (fog, fan, and a channel of a group the format lacks).
extern const char* const kQxfFogMachine;

// A definition of channels named "Channel 1" .. "Channel n" of the given group, all in one mode
// named "All".
std::string qxfOfChannels(int count, const std::string& group);
