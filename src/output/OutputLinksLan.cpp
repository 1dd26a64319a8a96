/*
 * LAN half of OutputLinks. It drives a LanSearch against the shared AArtNet until that search
 * settles, then lets the chooser pick one of the modules it holds. It also lists and reports those
 * modules and wraps the AArtNet in LanPort callbacks for the tick.
 */
#include "output/ArtNetDef.h"
#include "output/LanSearch.h"
#include "output/OutputLinks.h"

std::shared_ptr<AArtNet> NewLanLink() { return std::make_shared<AArtNet>(); }

// The window decides after one second; its closing delay after that is of no use here.
ModuleLink OutputLinks::FindLan(const LanChooser& choose, const Pause& pause) {
  LanSearch search(*lan_);
  search.Show();
  // Stops after kCloseAt steps, or sooner once the search is done or would enable OK; each step
  // calls pause before ticking.
  for (int step = 0; step < LanSearch::kCloseAt && !search.Done() && !search.OkEnabled(); ++step) {
    pause();
    search.Tick();
  }
  std::vector<std::string> ips;
  for (const ArtNetDev& dev : lan_->Modules()) ips.push_back(dev.ip);
  if (ips.empty()) return ModuleLink::None;
  // The chosen index goes to SelectModule, and a refusal there leaves no link.
  return lan_->SelectModule(choose(ips)) ? ModuleLink::Lan : ModuleLink::None;
}

std::vector<FoundModule> OutputLinks::LanFound() const {
  std::vector<FoundModule> found;
  // The channel count stays 0 because the LAN module list carries none.
  for (const ArtNetDev& dev : lan_->Modules()) found.push_back({ModuleLink::Lan, dev.ip, dev.name, 0});
  return found;
}

FoundModule OutputLinks::LanCurrent() const {
  const ArtNetDev dev = lan_->CurrentModule();
  return {ModuleLink::Lan, dev.ip, dev.name, 0};
}

LanPort OutputLinks::MakeLanPort() {
  AArtNet& lan = *lan_;
  // Each callback holds a reference to the AArtNet that lan_ keeps alive, so a LanPort must not
  // outlive it.
  return LanPort{
      .SendFrame = [&lan](const DmxImage::Values& frame) { lan.SendFrame(frame); },
      .outputActive = [&lan] { return lan.LanOutputActive(); },
      .takeBeat = [&lan] { return lan.TakeBeat(); },
  };
}

// Only a LAN-carried show sends the goodbye; any other link returns false without contacting the
// network.
bool OutputLinks::Finish() { return link_ == ModuleLink::Lan && lan_->SendGoodbye(); }
