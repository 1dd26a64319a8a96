#include "cli/ModuleCommand.h"

#include <chrono>
#include <thread>

#include "app/MMTimer.h"
#include "app/OutputTick.h"
#include "app/OutputTimerLoan.h"
#include "cli/ModuleImageFile.h"
#include "cli/PrivateFolder.h"
#include "module/ModuleTransfer.h"
#include "output/ArtNetDef.h"
#include "output/ModuleWebClient.h"
#include "playback/engine/DmxSpace.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kProgressPeriod = 200ms;
constexpr int kBarWidth = 40;

void drawBar(std::ostream& progress, int position) {
  const int filled = position * kBarWidth / ModuleTransfer::kProgressWidth;
  progress << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
           << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] "
           << position * 100 / ModuleTransfer::kProgressWidth << '%' << std::flush;
}

// Follows the running operation as the window's progress timer does; the result, once the
// operation is over.
TransferResult awaitOperation(ModuleTransfer& transfer, std::ostream& progress) {
  TransferResult result = TransferResult::None;
  int shown = -1;
  for (;;) {
    const bool busy = transfer.Busy();
    if (const TransferResult taken = transfer.TakeResult(); taken != TransferResult::None) result = taken;
    if (transfer.Progress() != shown) drawBar(progress, shown = transfer.Progress());
    if (!busy) break;
    std::this_thread::sleep_for(kProgressPeriod);
  }
  progress << '\n';
  return result;
}

std::string outcome(TransferResult result, std::ostream& out) {
  if (result == TransferResult::None) return {};
  const std::string text = ModuleTransfer::ResultMessage(result).sourceText();
  if (result != TransferResult::UpgradeDone) return text;
  out << text << '\n';
  return {};
}

void printInfo(const ModuleTransfer& transfer, std::ostream& out) {
  const ModuleTexts texts = transfer.Texts();
  out << "serial number: " << texts.serial << "\nversion: " << texts.version << "\nidentity: " << texts.identity
      << "\nsoftware version: " << transfer.SoftwareVersion() << '\n';
}

ModuleTransfer::Ask answering(bool yes, std::ostream& progress) {
  return [yes, &progress](const UserMessage& question) {
    progress << question.sourceText() << (yes ? " yes" : " no") << '\n';
    return yes ? MessageResult::Yes : MessageResult::No;
  };
}

// The operations that write or read the memory start only once the module identified itself,
// as the window's buttons do.
std::string perform(ModuleTransfer& transfer, const ModuleArgs& args, std::ostream& out, std::ostream& progress) {
  const auto file = [&args] { return std::optional<std::filesystem::path>(args.text); };
  switch (args.action) {
    case ModuleAction::Info:
      printInfo(transfer, out);
      return transfer.InfoRead() ? std::string() : "the DMX module did not answer";
    case ModuleAction::Identity:
      transfer.WriteIdentity(args.text);
      return outcome(awaitOperation(transfer, progress), out);
    default:
      break;
  }
  if (!transfer.InfoRead()) return "the DMX module did not answer";
  std::optional<UserMessage> refusal;
  switch (args.action) {
    case ModuleAction::Read:
      transfer.Read(file);
      break;
    case ModuleAction::Program:
      refusal = transfer.ProgrammingRefusal();
      if (!refusal) {
        const CompiledProject compiled = compileProject(args.project, args.cues, args.panel, transfer.Texts().identity);
        if (!compiled.failure.empty()) return compiled.failure;
        transfer.StartProgramming(compiled.Blocks());
      }
      break;
    case ModuleAction::ProgramFile:
      refusal = transfer.ProgramFromFile(file);
      break;
    case ModuleAction::Upgrade:
      refusal = transfer.Upgrade(answering(args.yes, progress), file);
      if (!refusal && !transfer.Busy()) return "not confirmed";
      break;
    default:
      break;
  }
  if (refusal) return refusal->sourceText();
  return outcome(awaitOperation(transfer, progress), out);
}

}  // namespace

std::string runModuleCommand(const ModuleArgs& args, std::ostream& out, std::ostream& progress) {
  OutputLinks links = linksFor(args.module);
  if (searchModule(links, args.module) == ModuleLink::None) return noModuleFound(args.module);
  LuDmxSpace space;
  OutputTick tick(space, links.MakeUsbPort(), links.MakeLanPort());
  const TMMTimer::Handler output = [&tick] { tick.MMTimerMMTimer(); };
  TMMTimer timer;
  timer.SetInterval(kOutputPeriodMs);
  timer.SetOnMMTimer(output);
  timer.SetEnabled(true);

  PrivateFolder folder;
  ModuleWebClient web;
  const bool lan = links.Link() == ModuleLink::Lan;
  if (lan) web.SetAddress(links.Lan().CurrentIp());
  ModuleTransfer transfer({links.Usb(), lan ? &web : nullptr, folder.Path()}, LoanOf(timer, output));
  transfer.Open();
  const std::string failure = perform(transfer, args, out, progress);
  timer.SetEnabled(false);
  links.Finish();
  return failure;
}
