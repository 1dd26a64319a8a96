/*
 * Converts the user's output list to and from numbered settings keys, and gathers what building
 * the outputs needs. ReadOutputs and WriteOutputs use the same key layout. EnvironmentFor reads
 * the sACN id and lists the adapters only when an enabled output calls for them.
 */
#include "app/OutputSettings.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Keys count from one: index 0 gives "Output1" and "Output1Enabled".
std::string outputKey(std::size_t index) { return "Output" + std::to_string(index + 1); }
std::string enabledKey(std::size_t index) { return outputKey(index) + "Enabled"; }

bool anyEnabled(const std::vector<OutputTarget>& outputs, OutputProtocol protocol, bool broadcastOnly) {
  return std::ranges::any_of(outputs, [&](const OutputTarget& target) {
    // With broadcastOnly, only enabled outputs that have no address count.
    return target.enabled && target.protocol == protocol && (!broadcastOnly || !target.address);
  });
}

}  // namespace

std::vector<OutputTarget> ReadOutputs(const Settings& settings) {
  std::vector<OutputTarget> outputs;
  const int count = settings.ReadSettingInt("OutputCount", 0);
  // cmp_less compares the signed count with the unsigned index safely, so a negative count reads
  // nothing.
  for (std::size_t i = 0; std::cmp_less(i, count); ++i) {
    auto target = ParseOutputTarget(settings.ReadSettingString(outputKey(i), ""));
    // An entry that does not parse is skipped, so each later entry moves down one place in the
    // result.
    if (!target) continue;
    // A missing enabled key counts as enabled.
    target->enabled = settings.ReadSettingInt(enabledKey(i), 1) != 0;
    outputs.push_back(*target);
  }
  return outputs;
}

Status WriteOutputs(const Settings& settings, const std::vector<OutputTarget>& outputs) {
  std::vector<std::pair<std::string, std::string>> values{{"OutputCount", std::to_string(outputs.size())}};
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    values.emplace_back(outputKey(i), OutputTargetText(outputs[i]));
    values.emplace_back(enabledKey(i), outputs[i].enabled ? "1" : "0");
  }
  // All keys go in one write call, so any failure gives a single message.
  if (settings.WriteSettingStrings(values)) return {};
  return Failure(UserMessage{MessageKind::Error, {{"Cannot write the settings file."}}});
}

SacnCid UserSacnCid(const Settings& settings) {
  if (const auto kept = ParseSacnCid(settings.ReadSettingString("SacnCid", ""))) return *kept;
  const SacnCid made = NewSacnCid();
  settings.WriteSettingString("SacnCid", SacnCidText(made));
  return made;
}

OutputEnvironment EnvironmentFor(const Settings& settings, const std::vector<OutputTarget>& outputs) {
  OutputEnvironment environment;
  if (anyEnabled(outputs, OutputProtocol::Sacn, false)) environment.cid = UserSacnCid(settings);
  if (anyEnabled(outputs, OutputProtocol::ArtNet, true)) environment.adapters = ListAdapters();
  return environment;
}
