/*
 * Converts output targets between their text form and the OutputTarget struct, and names them for
 * captions. ParseOutputTarget trims the text and splits it at '@' and then ':'. It matches the
 * protocol name against kProtocols, reads an IPv4 address and the universe pair, and checks each
 * universe against the protocol's range from rangeOf. Every rejection goes through one Rejection
 * built from the untrimmed input, so the message quotes what the user typed. OutputTargetText and
 * OutputCaption both take their names from the same table.
 */
#include "output/OutputTarget.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "common/TextCodec.h"
#include "output/ArtNetAdapters.h"

namespace {

struct ProtocolName {
  OutputProtocol protocol;
  std::string_view name;
  std::string_view caption;
};

// There is one row per OutputProtocol value, so namesOf finds a match for each of them. A new
// enumerator needs a row here, since namesOf does not check for a miss.
constexpr std::array<ProtocolName, 3> kProtocols = {{
    {OutputProtocol::ArtNet, "artnet", "Art-Net"},
    {OutputProtocol::Sacn, "sacn", "sACN"},
    {OutputProtocol::Ola, "ola", "OLA"},
}};

const ProtocolName& namesOf(OutputProtocol protocol) {
  return *std::find_if(kProtocols.begin(), kProtocols.end(),
                       [protocol](const ProtocolName& entry) { return entry.protocol == protocol; });
}

struct UniverseRange {
  std::uint32_t first;
  std::uint32_t last;
};

// Both bounds are inclusive. OLA falls through to the whole 32-bit range, so any number that
// parses is accepted for it.
UniverseRange rangeOf(OutputProtocol protocol) {
  switch (protocol) {
    case OutputProtocol::ArtNet:
      return {0, 32767};
    case OutputProtocol::Sacn:
      return {1, 63999};
    case OutputProtocol::Ola:
      break;
  }
  return {0, std::numeric_limits<std::uint32_t>::max()};
}

// Only the first text is folded to lower case; the second must already be lower case. Texts of
// different length never match, so "ArtNet" matches "artnet" but "art" does not.
bool sameLetters(std::string_view text, std::string_view lowerCase) {
  return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; });
}

// Empty or all-blank text gives an empty view, which then matches no protocol name.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text as the message can show it: valid UTF-8 on one line.
std::string shown(std::string_view text) {
  std::string line = validUtf8(text);
  // Bytes below space become '?'. Where char is signed, the c >= 0 test leaves the high bytes of
  // multi-byte UTF-8 characters alone.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c >= 0 && c < ' '; }, '?');
  return line;
}

// A target is rejected for one reason; detail, when given, is shown untranslated after it.
class Rejection {
 public:
  explicit Rejection(std::string_view text) : text_(shown(text)) {}

  // The message reads: bad output "<text>": reason, then the detail. It is returned as an
  // unexpected value, so callers can return it straight from a function that gives Expected.
  tl::unexpected<UserMessage> operator()(TextPiece reason, std::string detail = {}) const {
    UserMessage message{
        MessageKind::Error, {{"bad output", true}, {" \"" + text_ + "\": ", false}, std::move(reason)}, ButtonOk};
    if (!detail.empty()) message.pieces.push_back({std::move(detail), false});
    return Failure(std::move(message));
  }

 private:
  std::string text_;
};

// Parses the whole text as an unsigned decimal. Trailing characters, empty text or a value beyond
// 64 bits all give nullopt.
std::optional<std::uint64_t> wholeNumber(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// This runs before wholeNumber so that a part which is not all digits gets the format message. A
// part that is all digits but too large for 64 bits goes on to the range message instead.
bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Splits at the first comma only, so "5,6,7" leaves "6,7" as the second part, which then fails the
// digit check. Each "-" leaves its slot empty. For sACN, "0,5" gives "universe out of range: 0
// (1-63999)", "-,-" gives "no universe is sent", and "7,7" is rejected as the same universe twice.
Expected<OutputTarget::Universes> parseUniverses(std::string_view text, OutputProtocol protocol,
                                                 const Rejection& reject) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return reject({"universes are written U1,U2, each a number or -", true});
  OutputTarget::Universes universes;
  const std::array<std::string_view, 2> parts = {text.substr(0, comma), text.substr(comma + 1)};
  const UniverseRange range = rangeOf(protocol);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == "-") continue;
    if (!isDigits(parts[i])) return reject({"universes are written U1,U2, each a number or -", true});
    const auto number = wholeNumber(parts[i]);
    if (!number || *number < range.first || *number > range.last)
      return reject({"universe out of range", true}, ": " + std::string(parts[i]) + " (" + std::to_string(range.first) +
                                                         "-" + std::to_string(range.last) + ")");
    universes[i] = static_cast<std::uint32_t>(*number);
  }
  if (!universes[0] && !universes[1]) return reject({"no universe is sent", true});
  // The case of both slots empty was caught just above, so equality here means two equal numbers.
  if (universes[0] == universes[1]) return reject({"both universes go to the same network universe", true});
  return universes;
}

std::string universeText(const std::optional<std::uint32_t>& universe) {
  return universe ? std::to_string(*universe) : "-";
}

}  // namespace

bool UniverseAllowed(OutputProtocol protocol, std::uint32_t universe) {
  const UniverseRange range = rangeOf(protocol);
  return universe >= range.first && universe <= range.last;
}

// Art-Net counts from 0 and sACN from 1, so each default pair is the lowest two its range allows;
// OLA shares sACN's pair.
OutputTarget::Universes DefaultUniverses(OutputProtocol protocol) {
  if (protocol == OutputProtocol::ArtNet) return {0u, 1u};
  return {1u, 2u};
}

Expected<OutputTarget> ParseOutputTarget(std::string_view text) {
  const Rejection reject(text);
  text = trimmed(text);
  const auto at = text.find('@');
  const std::string_view destination = text.substr(0, at);
  const auto colon = destination.find(':');
  const std::string_view name = destination.substr(0, colon);
  const auto known = std::find_if(kProtocols.begin(), kProtocols.end(),
                                  [name](const ProtocolName& entry) { return sameLetters(name, entry.name); });
  if (known == kProtocols.end()) return reject({"unknown protocol (artnet, sacn or ola)", true});

  OutputTarget target;
  target.protocol = known->protocol;
  if (colon != std::string_view::npos) {
    if (target.protocol == OutputProtocol::Ola) return reject({"OLA takes no address", true});
    const std::string_view address = destination.substr(colon + 1);
    // Only digits and dots reach the parser, which reads up to the first zero byte.
    if (address.find_first_not_of("0123456789.") == std::string_view::npos) target.address = ParseIpv4(address);
    // Text with any other character never reaches ParseIpv4, so it leaves the address empty and
    // lands on this same rejection.
    if (!target.address) return reject({"not an IPv4 address", true});
  }
  target.universes = DefaultUniverses(target.protocol);
  if (at != std::string_view::npos) {
    auto universes = parseUniverses(text.substr(at + 1), target.protocol, reject);
    if (!universes) return Failure(std::move(universes.error()));
    target.universes = *universes;
  }
  return target;
}

// Example: an Art-Net target with no address and universes {0, none} gives "artnet@0,-".
std::string OutputTargetText(const OutputTarget& target) {
  std::string text(namesOf(target.protocol).name);
  if (target.address) text += ":" + Ipv4Text(*target.address);
  return text + "@" + universeText(target.universes[0]) + "," + universeText(target.universes[1]);
}

std::string OutputCaption(const OutputTarget& target) {
  std::string caption(namesOf(target.protocol).caption);
  if (target.address) caption += " " + Ipv4Text(*target.address);
  return caption;
}
