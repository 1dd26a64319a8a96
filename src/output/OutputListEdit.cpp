/*
 * Converts between an output target and the text fields the outputs window edits, and holds the
 * list being edited. TargetOf rebuilds the command-line form protocol:address@u1,u2 and parses it,
 * so the window and the command line accept the same input. Add, AddNode, Remove and Set change
 * the list by index.
 */
#include "output/OutputListEdit.h"

#include "output/ArtNetAdapters.h"

namespace {

std::string universeText(const std::optional<std::uint32_t>& universe) {
  // A universe that is not sent shows as "-".
  return universe ? std::to_string(*universe) : "-";
}

// An emptied universe field counts as "-", a universe not sent.
std::string universeField(const std::string& text) { return text.empty() ? "-" : text; }

std::string protocolName(OutputProtocol protocol) {
  switch (protocol) {
    case OutputProtocol::ArtNet:
      return "artnet";
    case OutputProtocol::Sacn:
      return "sacn";
    case OutputProtocol::Ola:
      // Ola falls through to the shared return, which any other value also reaches.
      break;
  }
  return "ola";
}

}  // namespace

OutputFields FieldsOf(const OutputTarget& target) {
  return {target.protocol, target.address ? Ipv4Text(*target.address) : std::string(),
          universeText(target.universes[0]), universeText(target.universes[1]), target.enabled};
}

// The fields are read as the command line's text, so both refuse the same things.
Expected<OutputTarget> TargetOf(const OutputFields& fields) {
  std::string text = protocolName(fields.protocol);
  if (!fields.address.empty()) text += ":" + fields.address;
  text += "@" + universeField(fields.universe1) + "," + universeField(fields.universe2);
  // enabled is not part of the text, so it is copied after parsing; a parse error passes through
  // unchanged.
  return ParseOutputTarget(text).transform([&](OutputTarget target) {
    target.enabled = fields.enabled;
    return target;
  });
}

std::size_t OutputListEdit::Add(OutputProtocol protocol) {
  // A new output has no address, so it uses the protocol's broadcast, multicast or local daemon,
  // and it starts enabled.
  outputs_.push_back({protocol, std::nullopt, DefaultUniverses(protocol), true});
  return outputs_.size() - 1;
}

std::size_t OutputListEdit::AddNode(const ArtNetNode& node) {
  OutputTarget target{OutputProtocol::ArtNet, node.address, DefaultUniverses(OutputProtocol::ArtNet), true};
  // Ports [3] give {3, none}; [3, 4, 5] give {3, 4}; no ports keep Art-Net's defaults.
  if (!node.universes.empty()) target.universes = {node.universes[0], std::nullopt};
  if (node.universes.size() > 1) target.universes[1] = node.universes[1];
  outputs_.push_back(target);
  return outputs_.size() - 1;
}

void OutputListEdit::Remove(std::size_t index) {
  // An index past the end is ignored.
  if (index < outputs_.size()) outputs_.erase(outputs_.begin() + static_cast<std::ptrdiff_t>(index));
}

Status OutputListEdit::Set(std::size_t index, const OutputFields& fields) {
  // An index past the end returns a default-constructed Status and changes nothing.
  if (index >= outputs_.size()) return {};
  // The entry is replaced only when the fields parse.
  return TargetOf(fields).transform([&](const OutputTarget& target) { outputs_[index] = target; });
}
