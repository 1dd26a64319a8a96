/*
 * Parses an XML fixture definition with pugixml into a QxfDefinition of channels with their
 * capabilities, and modes with their channel numbers and heads. readQxfFile checks the size and
 * reads the bytes; parseQxf checks the size again, parses, and walks the root through
 * definitionOf, channelOf, capabilityOf and modeOf. The first invalid number or range stops the
 * walk and comes back as a UserMessage, while overlapping capabilities and repeated channel
 * numbers are dropped instead. Every text taken from the file passes through textOf.
 */
#include "library/QxfDefinition.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <system_error>
#include <utility>

#include "common/FileBytes.h"
#include "common/FileMessages.h"
#include "common/TextCodec.h"

namespace {

UserMessage problem(TextPiece reason, std::string detail) {
  return {MessageKind::Error, {std::move(reason), {std::move(detail), false}}, ButtonOk};
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // An all-blank text gives an empty view rather than a broken substr.
  if (first == std::string_view::npos) return {};
  // Example: "  ab " has first 2 and last 3, so length 2 yields "ab".
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Texts become valid UTF-8 on one line here, so a damaged definition cannot put malformed text
// into a type or break a report line.
std::string textOf(const char* raw) {
  const std::string_view text = trimmed(raw);
  // Pure ASCII is taken as it is; only other text goes through validUtf8.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string valid = ascii ? std::string(text) : validUtf8(text);
  // Control bytes, tab and newline included, become spaces; bytes of 0x80 and above are not
  // touched.
  std::replace_if(
      valid.begin(), valid.end(), [](char c) { return c >= 0 && c < ' '; }, ' ');
  return valid;
}

std::string inQuotes(std::string_view text) { return " \"" + validUtf8(text) + "\""; }

std::optional<std::uint32_t> wholeNumber(std::string_view text) {
  text = trimmed(text);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, signs, trailing characters and values beyond 32 bits: " 12 " gives 12,
  // while "12a" and "-1" give nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint8_t> hexByte(std::string_view two) {
  std::uint8_t value = 0;
  // Parses base 16 into one byte: "ff" gives 255, "g0" fails, and a trailing non-digit fails the
  // end check.
  const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
  return value;
}

// "#rrggbb"; anything else (a picture's path, say) is no colour.
std::optional<RgbColour> colourOf(std::string_view text) {
  text = trimmed(text);
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  const auto red = hexByte(text.substr(1, 2));
  const auto green = hexByte(text.substr(3, 2));
  const auto blue = hexByte(text.substr(5, 2));
  // Example: "#ff8000" gives 255, 128, 0; a bad pair, as in "#ffzz00", gives nothing.
  if (!red || !green || !blue) return std::nullopt;
  return RgbColour{*red, *green, *blue};
}

// Both ranges are inclusive: 0-10 and 10-20 overlap at 10.
bool overlaps(const QxfCapability& a, const QxfCapability& b) { return a.min <= b.max && b.min <= a.max; }

// A capability's attributes, each looked up once; an absent one is empty.
struct CapabilityAttributes {
  // These pointers point into the pugixml document and are valid only while it lives.
  const char* min = "";
  const char* max = "";
  const char* preset = "";
  const char* colour = "";
  const char* colour2 = "";
  const char* resource1 = "";
  const char* resource2 = "";
};

CapabilityAttributes attributesOf(const pugi::xml_node& node) {
  CapabilityAttributes found;
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    const std::string_view name = attribute.name();
    const char* value = attribute.value();
    // Each name is compared with every key; a repeated attribute keeps its last value.
    if (name == "Min") found.min = value;
    if (name == "Max") found.max = value;
    if (name == "Preset") found.preset = value;
    if (name == "Color") found.colour = value;
    if (name == "Color2") found.colour2 = value;
    if (name == "Res1") found.resource1 = value;
    if (name == "Res2") found.resource2 = value;
  }
  return found;
}

Expected<std::uint8_t> dmxValue(const char* text, const std::string& channel) {
  const auto value = wholeNumber(text);
  // An absent attribute is "" and so fails too; "300" is above 255 and fails.
  if (!value || *value > 255)
    return Failure(problem({"A capability value is not a DMX value 0-255 in channel", true},
                           inQuotes(channel) + ":" + inQuotes(text)));
  return static_cast<std::uint8_t>(*value);
}

Expected<QxfCapability> capabilityOf(const pugi::xml_node& node, const std::string& channel) {
  const CapabilityAttributes attributes = attributesOf(node);
  QxfCapability capability;
  const auto min = dmxValue(attributes.min, channel);
  if (!min) return Failure(min.error());
  const auto max = dmxValue(attributes.max, channel);
  if (!max) return Failure(max.error());
  // A Min of 20 with a Max of 10 is refused and reported as "20-10".
  if (*min > *max)
    return Failure(problem({"A capability range runs backwards in channel", true},
                           inQuotes(channel) + ": " + std::to_string(*min) + "-" + std::to_string(*max)));
  capability.min = *min;
  capability.max = *max;
  capability.name = textOf(node.child_value());
  capability.preset = textOf(attributes.preset);
  // Older files name the colours in Color and Color2, newer ones in the preset's resources.
  capability.colour = colourOf(attributes.colour);
  // A colour attribute that is not "#rrggbb" lets the resource decide; when neither parses, the
  // colour stays empty.
  if (!capability.colour) capability.colour = colourOf(attributes.resource1);
  capability.colour2 = colourOf(attributes.colour2);
  if (!capability.colour2) capability.colour2 = colourOf(attributes.resource2);
  return capability;
}

Expected<QxfChannel> channelOf(const pugi::xml_node& node) {
  QxfChannel channel;
  channel.name = textOf(node.attribute("Name").value());
  channel.preset = textOf(node.attribute("Preset").value());
  const pugi::xml_node group = node.child("Group");
  channel.group = textOf(group.child_value());
  // An absent or unparsable Byte attribute gives nothing, which is not 1, so the channel is
  // coarse.
  channel.fineByte = wholeNumber(group.attribute("Byte").value()) == 1u;
  channel.colour = textOf(node.child("Colour").child_value());
  for (const pugi::xml_node& child : node.children("Capability")) {
    auto capability = capabilityOf(child, channel.name);
    // One bad capability fails the whole channel.
    if (!capability) return Failure(capability.error());
    const bool taken = std::any_of(channel.capabilities.begin(), channel.capabilities.end(),
                                   [&](const QxfCapability& kept) { return overlaps(kept, *capability); });
    // The first capability wins: a later one overlapping any kept range, even by one value, is
    // dropped without a message.
    if (!taken) channel.capabilities.push_back(std::move(*capability));
  }
  return channel;
}

Expected<std::uint32_t> channelNumber(const char* text, const std::string& mode) {
  const auto number = wholeNumber(text);
  if (!number)
    return Failure(
        problem({"A channel number is not a whole number in mode", true}, inQuotes(mode) + ":" + inQuotes(text)));
  return *number;
}

Expected<QxfMode> modeOf(const pugi::xml_node& node) {
  QxfMode mode;
  mode.name = textOf(node.attribute("Name").value());
  for (const pugi::xml_node& child : node.children("Channel")) {
    const auto number = channelNumber(child.attribute("Number").value(), mode.name);
    if (!number) return Failure(number.error());
    // The Number attribute gives the position and the element text gives the channel's name.
    mode.channels.push_back({*number, textOf(child.child_value())});
  }
  // A number given twice keeps its first channel.
  std::stable_sort(mode.channels.begin(), mode.channels.end(),
                   [](const QxfModeChannel& a, const QxfModeChannel& b) { return a.number < b.number; });
  // stable_sort keeps equal numbers in file order and unique keeps the first of each run: numbers
  // 2, 0, 2 leave 0 and the first 2.
  mode.channels.erase(
      std::unique(mode.channels.begin(), mode.channels.end(),
                  [](const QxfModeChannel& a, const QxfModeChannel& b) { return a.number == b.number; }),
      mode.channels.end());
  for (const pugi::xml_node& head : node.children("Head")) {
    std::vector<std::uint32_t> numbers;
    for (const pugi::xml_node& child : head.children("Channel")) {
      // Head channels come from the element text, unlike the Number attribute above, and are
      // neither sorted nor checked against the mode's channels.
      const auto number = channelNumber(child.child_value(), mode.name);
      if (!number) return Failure(number.error());
      numbers.push_back(*number);
    }
    mode.heads.push_back(std::move(numbers));
  }
  return mode;
}

Expected<QxfDefinition> definitionOf(const pugi::xml_node& root) {
  QxfDefinition definition;
  // child_value gives "" for a missing element, so absent names become empty strings.
  definition.manufacturer = textOf(root.child_value("Manufacturer"));
  definition.model = textOf(root.child_value("Model"));
  for (const pugi::xml_node& node : root.children("Channel")) {
    auto channel = channelOf(node);
    if (!channel) return Failure(channel.error());
    definition.channels.push_back(std::move(*channel));
  }
  for (const pugi::xml_node& node : root.children("Mode")) {
    auto mode = modeOf(node);
    if (!mode) return Failure(mode.error());
    definition.modes.push_back(std::move(*mode));
  }
  // A definition may have no channels, but one with no mode is refused.
  if (definition.modes.empty()) return Failure(problem({"The fixture definition has no modes", true}, ""));
  return definition;
}

UserMessage tooLarge() { return problem({"The file is larger than a fixture definition can be", true}, " (4 MiB)"); }

UserMessage naming(const std::filesystem::path& path, UserMessage message) {
  // The path goes first, followed by the original reason and detail.
  message.pieces.insert(message.pieces.begin(), {path.string() + ":\n", false});
  return message;
}

}  // namespace

const QxfChannel* QxfDefinition::channelNamed(std::string_view name) const {
  const auto found = std::find_if(channels.begin(), channels.end(),
                                  [name](const QxfChannel& channel) { return channel.name == name; });
  // Returns the first channel with that exact name; the pointer lasts only while channels is
  // unchanged.
  return found == channels.end() ? nullptr : &*found;
}

Expected<QxfDefinition> parseQxf(std::string_view text) {
  // Checked before parsing so an oversized text is never handed to pugixml.
  if (text.size() > kMaxQxfBytes) return Failure(tooLarge());
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed)
    return Failure(problem({"The file is not readable XML", true},
                           ": " + std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset)));
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "FixtureDefinition")
    return Failure(problem({"The file is not a fixture definition", true}, ""));
  return definitionOf(root);
}

Expected<QxfDefinition> readQxfFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return Failure(cannotReadFile(path));
  // The size is checked first so a large file is never read; parseQxf checks the bytes again,
  // since the file may grow between the two calls.
  if (size > kMaxQxfBytes) return Failure(naming(path, tooLarge()));
  const std::optional<Bytes> bytes = readFileBytes(path);
  if (!bytes) return Failure(cannotReadFile(path));
  auto definition = parseQxf(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // Parse failures get the path put in front of them; read failures use cannotReadFile.
  if (!definition) return Failure(naming(path, std::move(definition.error())));
  return definition;
}
