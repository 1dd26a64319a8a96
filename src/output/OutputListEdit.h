#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/Expected.h"
#include "output/ArtNetNodes.h"
#include "output/OutputTarget.h"

// What the outputs window shows of one output, each field as the user types it: an empty
// address is the protocol's broadcast, multicast or local daemon; "-" is a universe not sent.
struct OutputFields {
  OutputProtocol protocol = OutputProtocol::ArtNet;
  std::string address;
  std::string universe1;
  std::string universe2;
  bool enabled = true;

  bool operator==(const OutputFields&) const = default;
};

OutputFields FieldsOf(const OutputTarget& target);
// The target the fields name, or the message of the first that does not read.
Expected<OutputTarget> TargetOf(const OutputFields& fields);

// The outputs window's list, edited until the user takes it with OK.
class OutputListEdit {
 public:
  explicit OutputListEdit(std::vector<OutputTarget> outputs) : outputs_(std::move(outputs)) {}

  const std::vector<OutputTarget>& Outputs() const { return outputs_; }
  // Each gives the index of the new output.
  std::size_t Add(OutputProtocol protocol);
  // To the node's first two output ports (a node with one port gets universe 1 only), else to
  // Art-Net's default universes.
  std::size_t AddNode(const ArtNetNode& node);
  void Remove(std::size_t index);
  // The output is left as it was when the fields do not read.
  Status Set(std::size_t index, const OutputFields& fields);

 private:
  std::vector<OutputTarget> outputs_;
};
