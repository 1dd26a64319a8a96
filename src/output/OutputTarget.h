#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/Expected.h"

enum class OutputProtocol : std::uint8_t { ArtNet, Sacn, Ola };

// One standard network output: where it sends and which network universes the program's two
// universes go to. Written as text `artnet[:IP][@U1,U2]`, `sacn[:IP][@U1,U2]` or `ola[@U1,U2]`,
// `-` for a universe not sent; the text is what the command line takes and the settings keep.
struct OutputTarget {
  using Universes = std::array<std::optional<std::uint32_t>, 2>;

  OutputProtocol protocol = OutputProtocol::ArtNet;
  // Host byte order; none means Art-Net's subnet broadcast, sACN's multicast, the local daemon.
  std::optional<std::uint32_t> address;
  Universes universes;
  bool enabled = true;

  bool operator==(const OutputTarget&) const = default;
};

// Art-Net 0-32767 (15-bit port address), sACN 1-63999, OLA any 32-bit number.
bool UniverseAllowed(OutputProtocol protocol, std::uint32_t universe);
OutputTarget::Universes DefaultUniverses(OutputProtocol protocol);
// A text that names the target, in one line, when it is malformed; `enabled` is always true.
Expected<OutputTarget> ParseOutputTarget(std::string_view text);
// The canonical text, defaults written out: ParseOutputTarget(OutputTargetText(s)) == s.
std::string OutputTargetText(const OutputTarget& target);
// What a caption names: "Art-Net 10.0.0.5", "Art-Net", "sACN", "sACN 10.0.0.7", "OLA".
std::string OutputCaption(const OutputTarget& target);
