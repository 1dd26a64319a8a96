/*
 * Sorts the channels and capabilities of a parsed fixture definition into what a device type can
 * hold. roleOf asks presetRole first and falls back to groupRole, which uses the group, colour,
 * fine byte and name. Each chain is an ordered list of tests where the first match wins, so moving
 * a test changes results. The capability predicates test the preset, and most fall back to words
 * in the name only when the preset is empty.
 */
#include "library/QxfChannelRole.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Lower-cases byte by byte through std::tolower; the unsigned char cast keeps bytes above 0x7F
// valid arguments for tolower.
std::string lowered(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// A case-insensitive substring test, so the words must be given in lower case: "Gobo Rotation"
// mentions "rot".
bool mentions(std::string_view text, std::initializer_list<std::string_view> words) {
  const std::string lower = lowered(text);
  return std::any_of(words.begin(), words.end(),
                     [&lower](std::string_view word) { return lower.find(word) != std::string::npos; });
}

// Exact and case-sensitive, unlike mentions.
bool isAnyOf(std::string_view text, std::initializer_list<std::string_view> values) {
  return std::find(values.begin(), values.end(), text) != values.end();
}

std::optional<QxfRole> colourRole(std::string_view colour) {
  if (colour == "Red") return QxfRole::Red;
  if (colour == "Green") return QxfRole::Green;
  if (colour == "Blue") return QxfRole::Blue;
  if (colour == "Cyan") return QxfRole::Cyan;
  if (colour == "Magenta") return QxfRole::Magenta;
  if (colour == "Yellow") return QxfRole::Yellow;
  return std::nullopt;
}

std::optional<QxfRole> intensityPresetRole(std::string_view preset) {
  if (isAnyOf(preset, {"IntensityMasterDimmer", "IntensityDimmer"})) return QxfRole::Dimmer;
  if (isAnyOf(preset, {"IntensityMasterDimmerFine", "IntensityDimmerFine"})) return QxfRole::DimmerFine;
  if (!preset.starts_with("Intensity")) return std::nullopt;
  // The rest names the colour: "IntensityRed" gives Red, while "IntensityWhite" or
  // "IntensityRedFine" gives Other.
  return colourRole(preset.substr(std::string_view("Intensity").size())).value_or(QxfRole::Other);
}

std::optional<QxfRole> positionPresetRole(std::string_view preset) {
  if (isAnyOf(preset, {"PositionPan", "PositionPanCounterClockwise", "PositionXAxis"})) return QxfRole::Pan;
  if (isAnyOf(preset, {"PositionTilt", "PositionYAxis"})) return QxfRole::Tilt;
  if (preset == "PositionPanFine") return QxfRole::PanFine;
  if (preset == "PositionTiltFine") return QxfRole::TiltFine;
  // A prefix test, so any pan or tilt speed preset counts.
  if (preset.starts_with("SpeedPan") || preset.starts_with("SpeedTilt")) return QxfRole::PanTiltSpeed;
  return std::nullopt;
}

std::optional<QxfRole> presetRole(std::string_view preset) {
  if (const auto role = intensityPresetRole(preset)) return role;
  if (const auto role = positionPresetRole(preset)) return role;
  // Runs after the intensity and position tests so their Fine presets keep their roles, and before
  // the prefix tests so a name like "PrismRotationFine" gives Other, not EffectRotation.
  if (preset.ends_with("Fine") || preset == "NoFunction") return QxfRole::Other;
  if (isAnyOf(preset, {"ColorMacro", "ColorWheel"})) return QxfRole::ColourWheel;
  if (preset == "GoboWheel") return QxfRole::GoboWheel;
  if (preset == "GoboIndex") return QxfRole::GoboRotation;
  if (preset.starts_with("ShutterStrobe")) return QxfRole::Shutter;
  if (preset.starts_with("ShutterIris") || preset.starts_with("Beam")) return QxfRole::Optic;
  if (preset.starts_with("PrismRotation")) return QxfRole::EffectRotation;
  // Catch-all for the remaining colour and gobo presets; an empty or unknown preset gives nothing
  // and the group decides.
  if (preset.starts_with("Color") || preset.starts_with("Gobo")) return QxfRole::Other;
  return std::nullopt;
}

QxfRole intensityGroupRole(const QxfChannel& channel) {
  // No colour or "Generic" is a plain dimmer; a fine colour byte has no role, and an unknown
  // colour such as "White" gives Other.
  if (channel.colour.empty() || channel.colour == "Generic")
    return channel.fineByte ? QxfRole::DimmerFine : QxfRole::Dimmer;
  if (channel.fineByte) return QxfRole::Other;
  return colourRole(channel.colour).value_or(QxfRole::Other);
}

QxfRole wheelGroupRole(const QxfChannel& channel) {
  const std::string& group = channel.group;
  // "Gobo rotation" turns the gobo; "Rotating gobo wheel" is a wheel.
  const bool rotation = mentions(channel.name, {"rot", "index", "spin"}) && !mentions(channel.name, {"wheel"});
  // Prism and Effect groups also arrive here and end in Optic or the effect roles.
  if (group == "Colour") return rotation ? QxfRole::ColourRotation : QxfRole::ColourWheel;
  if (group == "Gobo") return rotation ? QxfRole::GoboRotation : QxfRole::GoboWheel;
  if (mentions(channel.name, {"focus", "zoom", "iris", "frost"})) return QxfRole::Optic;
  return rotation ? QxfRole::EffectRotation : QxfRole::EffectWheel;
}

bool hasCapability(const QxfChannel& channel, bool (*test)(const QxfCapability&)) {
  return std::any_of(channel.capabilities.begin(), channel.capabilities.end(), test);
}

bool isMaintenance(const QxfChannel& channel) {
  return hasCapability(channel, switchesLampOn) || hasCapability(channel, switchesLampOff) ||
         hasCapability(channel, resets);
}

QxfRole groupRole(const QxfChannel& channel) {
  const std::string& group = channel.group;
  if (group == "Intensity") return intensityGroupRole(channel);
  if (group == "Pan") return channel.fineByte ? QxfRole::PanFine : QxfRole::Pan;
  if (group == "Tilt") return channel.fineByte ? QxfRole::TiltFine : QxfRole::Tilt;
  if (group == "Maintenance") return QxfRole::Maintenance;
  // Fine bytes of groups not handled above have no role.
  if (channel.fineByte) return QxfRole::Other;
  if (isAnyOf(group, {"Colour", "Gobo", "Prism", "Effect"})) return wheelGroupRole(channel);
  if (group == "Shutter") return mentions(channel.name, {"iris"}) ? QxfRole::Optic : QxfRole::Shutter;
  if (group == "Beam") return QxfRole::Optic;
  if (group == "Speed" && mentions(channel.name, {"pan", "tilt", "p/t"})) return QxfRole::PanTiltSpeed;
  // A channel in no known group can still switch the lamp or reset, which makes it Maintenance.
  return isMaintenance(channel) ? QxfRole::Maintenance : QxfRole::Other;
}

}  // namespace

// value_or evaluates groupRole even when the preset decides.
QxfRole roleOf(const QxfChannel& channel) { return presetRole(channel.preset).value_or(groupRole(channel)); }

bool isIntensityOrColour(const QxfChannel& channel) {
  return channel.preset.starts_with("Intensity") || channel.preset.starts_with("Color") ||
         channel.group == "Intensity" || channel.group == "Colour";
}

bool opensShutter(const QxfCapability& capability) {
  // With a preset present the name is ignored; an empty preset falls back to the word "open" in
  // the name.
  return capability.preset == "ShutterOpen" || (capability.preset.empty() && mentions(capability.name, {"open"}));
}

bool closesShutter(const QxfCapability& capability) {
  return capability.preset == "ShutterClose" ||
         (capability.preset.empty() && mentions(capability.name, {"close", "blackout"}));
}

bool strobes(const QxfCapability& capability) {
  return capability.preset.starts_with("Strobe") || (capability.preset.empty() && mentions(capability.name, {"strob"}));
}

bool strobesFastToSlow(const QxfCapability& capability) {
  // Unlike the other tests, the name is checked even when a preset is set.
  return capability.preset.ends_with("FastToSlow") ||
         mentions(capability.name, {"fast to slow", "fast-slow", "fast>slow"});
}

bool switchesLampOn(const QxfCapability& capability) {
  return capability.preset == "LampOn" || (capability.preset.empty() && mentions(capability.name, {"lamp on"}));
}

bool switchesLampOff(const QxfCapability& capability) {
  return capability.preset == "LampOff" || (capability.preset.empty() && mentions(capability.name, {"lamp off"}));
}

bool resets(const QxfCapability& capability) {
  return capability.preset.starts_with("Reset") || (capability.preset.empty() && mentions(capability.name, {"reset"}));
}

bool rotates(const QxfCapability& capability) {
  // Only the preset is tested, with no fallback to the name.
  return capability.preset.starts_with("Rotation") || isAnyOf(capability.preset, {"SlowToFast", "FastToSlow"});
}
