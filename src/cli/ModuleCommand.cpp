/*
 * Runs one module-window operation from the command line. runModuleCommand finds the module,
 * starts a ShowRunner and, inside a private folder, builds a ModuleTransfer over the USB link,
 * adding a web client at the module's IP when it is reached over LAN. perform starts the
 * operation, and awaitOperation polls it every 200 ms, redrawing a text bar until it is no longer
 * busy. outcome turns the result into success or failure, and the runner is stopped and finished
 * only after perform returns.
 */
#include "cli/ModuleCommand.h"

#include <chrono>
#include <thread>

#include "app/ShowRunner.h"
#include "cli/ModuleImageFile.h"
#include "cli/PrivateFolder.h"
#include "module/ModuleTransfer.h"
#include "output/ArtNetDef.h"
#include "output/ModuleWebClient.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kProgressPeriod = 200ms;
constexpr int kBarWidth = 40;

void drawBar(std::ostream& progress, int position) {
  // Scales position to 40 characters: half of kProgressWidth gives 20 '#' and 50%.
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
    // Busy is read before the result is taken, so a result posted as the operation ends is still
    // caught in the last pass.
    const bool busy = transfer.Busy();
    // A None result never overwrites one taken earlier.
    if (const TransferResult taken = transfer.TakeResult(); taken != TransferResult::None) result = taken;
    // Redraws only when progress changed; shown starts at -1, so the first pass always draws.
    if (transfer.Progress() != shown) drawBar(progress, shown = transfer.Progress());
    if (!busy) break;
    std::this_thread::sleep_for(kProgressPeriod);
  }
  progress << '\n';
  return result;
}

Status outcome(TransferResult result, std::ostream& out) {
  // No result counts as success.
  if (result == TransferResult::None) return {};
  const UserMessage message = ModuleTransfer::ResultMessage(result);
  // Only UpgradeDone is printed as a success; every other result fails with its message.
  if (result != TransferResult::UpgradeDone) return Failure(message);
  out << message.sourceText() << '\n';
  return {};
}

void printInfo(const ModuleTransfer& transfer, std::ostream& out) {
  const ModuleTexts texts = transfer.Texts();
  out << "serial number: " << texts.serial << "\nversion: " << texts.version << "\nidentity: " << texts.identity
      << "\nsoftware version: " << transfer.SoftwareVersion() << '\n';
}

ModuleTransfer::Ask answering(bool yes, std::ostream& progress) {
  // Echoes each question with the fixed answer, so the log shows what was decided.
  return [yes, &progress](const UserMessage& question) {
    progress << question.sourceText() << (yes ? " yes" : " no") << '\n';
    return yes ? MessageResult::Yes : MessageResult::No;
  };
}

// The operations that write or read the memory start only once the module identified itself,
// as the window's buttons do.
Status perform(ModuleTransfer& transfer, const ModuleArgs& args, std::ostream& out, std::ostream& progress) {
  const auto file = [&args] { return std::optional<std::filesystem::path>(args.text); };
  switch (args.action) {
    case ModuleAction::Info:
      printInfo(transfer, out);
      // Info prints the texts first and fails afterwards if the module never answered.
      return transfer.InfoRead() ? Status() : Failure("the DMX module did not answer");
    case ModuleAction::Identity:
      transfer.WriteIdentity(args.text);
      return outcome(awaitOperation(transfer, progress), out);
    default:
      break;
  }
  // Every remaining operation needs the module's info; Program, for example, compiles with its
  // identity.
  if (!transfer.InfoRead()) return Failure("the DMX module did not answer");
  std::optional<UserMessage> refusal;
  switch (args.action) {
    case ModuleAction::Read:
      transfer.Read(file);
      break;
    case ModuleAction::Program:
      refusal = transfer.ProgrammingRefusal();
      if (!refusal) {
        const auto compiled = compileProject(args.project, args.cues, args.panel, transfer.Texts().identity);
        if (!compiled) return Failure(compiled.error());
        transfer.StartProgramming(compiled->Blocks());
      }
      break;
    case ModuleAction::ProgramFile:
      refusal = transfer.ProgramFromFile(file);
      break;
    case ModuleAction::Upgrade:
      refusal = transfer.Upgrade(answering(args.yes, progress), file);
      // No refusal with nothing running means the confirmation was answered no.
      if (!refusal && !transfer.Busy()) return Failure("not confirmed");
      break;
    default:
      break;
  }
  if (refusal) return Failure(*refusal);
  return outcome(awaitOperation(transfer, progress), out);
}

}  // namespace

Status runModuleCommand(const ModuleArgs& args, std::ostream& out, std::ostream& progress) {
  LuDmxSpace space;
  ShowRunner runner(space, linksFor(args.module));
  OutputLinks& links = runner.Links();
  if (searchModule(links, args.module) == ModuleLink::None) return Failure(noModuleFound(links, args.module));
  runner.LinksFound();
  runner.Start();
  // The folder exists only inside this lambda, and the transfer works in its path.
  return PrivateFolder::Make().and_then([&](const PrivateFolder& folder) {
    ModuleWebClient web;
    const bool lan = links.Link() == ModuleLink::Lan;
    if (lan) web.SetAddress(links.Lan().CurrentIp());
    // The web client is passed only for a LAN carrier; otherwise nullptr.
    ModuleTransfer transfer({links.Usb(), lan ? &web : nullptr, folder.Path()}, runner.Loan());
    transfer.Open();
    Status done = perform(transfer, args, out, progress);
    runner.Stop();
    runner.Finish();
    return done;
  });
}
