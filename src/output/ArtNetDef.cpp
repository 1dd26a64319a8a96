/*
 * AArtNet drives a module over UDP: a listener thread receives datagrams while the caller
 * searches, selects and sends. A search refreshes the adapters, clears earlier results and
 * broadcasts a discovery on each adapter. Node replies then fill replies_, modules_ (one entry per
 * IP) and adaptersWithModules_. Once a module is selected, SendDmx sends a keep-alive poll every
 * kPollEvery packets and stops output when more than kMaxUnanswered polls go unanswered, until a
 * timely reply resets the count. The lists, the current module, the last short reply and random_
 * are read and written under mutex_.
 */
#include "output/ArtNetDef.h"

#include <algorithm>
#include <chrono>

// Truncated to 32 bits, the count wraps about every 49.7 days; the unsigned subtraction in
// OnShortPacket still gives the right age across a wrap.
std::uint32_t MillisecondsSinceStart() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// socket_ is built from options_, so options_ must be declared first. The listener runs only when
// asked for and when the socket opened, and the jthread requests stop and joins on destruction.
AArtNet::AArtNet(ArtNetOptions options) : options_(std::move(options)), socket_(options_.bindAddress, options_.port) {
  if (options_.listen && socket_.IsOpen()) listener_ = std::jthread([this](std::stop_token stop) { Listen(stop); });
}

void AArtNet::Listen(const std::stop_token& stop) {
  std::array<std::uint8_t, 2048> buffer{};
  while (!stop.stop_requested()) {
    // The 50 ms timeout bounds how long a stop request waits.
    const auto received = socket_.Receive(buffer, std::chrono::milliseconds(50));
    if (!received) continue;
    // A truncated datagram keeps its true length, so an oversized one stays ignored.
    const std::size_t kept = std::min(received->length, buffer.size());
    // Only whole datagrams are passed on.
    if (received->length == kept) OnDatagram(std::span(buffer).first(kept), received->sender);
  }
}

// Asks for the adapters outside the lock and swaps them in under it; always returns true.
bool AArtNet::ListAdapters() {
  auto listed = options_.adapters();
  const std::scoped_lock lock(mutex_);
  adapters_ = std::move(listed);
  return true;
}

bool AArtNet::SendDiscovery(const std::string& broadcastAddress) {
  const auto address = ParseIpv4(broadcastAddress);
  // Fails when the broadcast text does not parse or the send fails.
  return address && socket_.SendTo(*address, options_.remotePort, MakeDiscovery());
}

bool AArtNet::StartSearch() {
  ListAdapters();
  LanAdapters adapters;
  {
    const std::scoped_lock lock(mutex_);
    replies_.clear();
    modules_.clear();
    adaptersWithModules_.clear();
    adapters = adapters_;
  }
  // With the socket closed nothing is sent and the search reports false.
  bool allSent = socket_.IsOpen();
  if (allSent)
    for (const auto& adapter : adapters) allSent = SendDiscovery(adapter.broadcast) && allSent;
  // The state becomes searching even when sends fail.
  state_ = StateSearching;
  return allSent;
}

// The index refers to modules_ as filled by the latest search.
bool AArtNet::SelectModule(std::size_t index) {
  const std::scoped_lock lock(mutex_);
  if (index >= modules_.size()) return false;
  const auto address = ParseIpv4(modules_[index].ip);
  if (!address) return false;
  selectedIndex_ = static_cast<int>(index);
  current_ = modules_[index];
  currentAddress_ = *address;
  state_ = StateSelected;
  return true;
}

ShortPacket AArtNet::NextPoll(std::uint16_t opcode, std::mt19937& random, std::uint32_t now) {
  // OnShortPacket recovers the send time as nonce XOR timeWord, so a reply must echo both.
  return MakePoll(opcode, std::uniform_int_distribution<std::uint32_t>(0, 999'999'999)(random), now);
}

void AArtNet::KeepAliveStep() {
  // Only every kPollEvery-th call sends a poll; each SendDmx call counts once, so a frame of two
  // universes counts twice.
  if (++pollCounter_ < kPollEvery) return;
  pollCounter_ = 0;
  // The tick draws from tickRandom_ without the lock, while SendGoodbye draws from random_ under
  // mutex_.
  keepAlive_ = NextPoll(OpKeepAlive, tickRandom_, options_.clock());
  // Counted before it leaves: the module's reply can reach the listener before SendTo returns.
  outputActive_ = ++unansweredPolls_ <= kMaxUnanswered;
  socket_.SendTo(currentAddress_, options_.remotePort, keepAlive_);
}

bool AArtNet::SendDmx(std::span<const std::uint8_t, kPacketChannels> data, std::uint16_t universe) {
  // Only universes 0 and 1 exist, and nothing is sent before a module is selected.
  if (state_ != StateSelected || universe > 1) return false;
  KeepAliveStep();
  if (!outputActive_) return false;
  // The data length follows moduleType_ from the last timely reply.
  FillDmx(dmxPacket_, data, universe, DataLengthFor(moduleType_));
  return socket_.SendTo(currentAddress_, options_.remotePort, dmxPacket_);
}

bool AArtNet::SendFrame(const DmxImage::Values& frame) {
  const std::span<const std::uint8_t, kDmxChannels> channels(frame);
  // Both halves are sent before the results are combined, so a failure on universe 0 does not hold
  // back universe 1.
  const bool first = SendDmx(channels.first<kPacketChannels>(), 0);
  const bool second = SendDmx(channels.subspan<kPacketChannels, kPacketChannels>(), 1);
  return first && second;
}

bool AArtNet::SendGoodbye() {
  if (state_ != StateSelected) return false;
  ShortPacket goodbye{};
  {
    const std::scoped_lock lock(mutex_);
    goodbye = NextPoll(OpGoodbye, random_, options_.clock());
  }
  return socket_.SendTo(currentAddress_, options_.remotePort, goodbye);
}

void AArtNet::OnDatagram(std::span<const std::uint8_t> datagram, std::uint32_t sender) {
  // Short packets count only from the selected module, and node replies are recognized by length
  // alone.
  if (datagram.size() == kShortPacketSize) {
    if (state_ == StateSelected && sender == currentAddress_) OnShortPacket(datagram);
  } else if (IsNodeReplyLength(datagram.size())) {
    OnNodeReply(datagram);
  }
}

void AArtNet::OnShortPacket(std::span<const std::uint8_t> datagram) {
  {
    // Every short packet from the module is kept, beats included, before any parsing.
    const std::scoped_lock lock(mutex_);
    std::ranges::copy(datagram, lastShortReply_.begin());
  }
  if (IsBeat(datagram)) {
    beatEvent_ = true;
    return;
  }
  const auto reply = ParseKeepAliveReply(datagram);
  if (!reply) return;
  const std::uint32_t sentAt = reply->nonce ^ reply->timeWord;
  // A reply older than kReplyWindowMs is ignored; a time ahead of now wraps to a large difference
  // and is ignored too.
  if (options_.clock() - sentAt >= kReplyWindowMs) return;
  // outputActive_ is recomputed only at the next poll step, so output resumes from there.
  unansweredPolls_ = 0;
  moduleType_ = reply->moduleType;
}

void AArtNet::OnNodeReply(std::span<const std::uint8_t> datagram) {
  const std::scoped_lock lock(mutex_);
  ArtNetDev dev = ParseNodeReply(datagram, adapters_);
  // Every reply is kept, while modules_ keeps only the first one from each IP.
  replies_.push_back(dev);
  const bool known = std::ranges::any_of(modules_, [&](const ArtNetDev& m) { return m.ip == dev.ip; });
  // Each local address that saw a module is listed once, with its broadcast address.
  if (!dev.localAddress.empty() &&
      std::ranges::none_of(adaptersWithModules_, [&](const LanAdapter& a) { return a.address == dev.localAddress; }))
    adaptersWithModules_.push_back({dev.localAddress, dev.broadcastAddress});
  if (!known) modules_.push_back(std::move(dev));
}

// These getters copy under mutex_, so callers get a consistent snapshot while the listener
// appends.
int AArtNet::SelectedIndex() const {
  const std::scoped_lock lock(mutex_);
  return selectedIndex_;
}

ArtNetDev AArtNet::CurrentModule() const {
  const std::scoped_lock lock(mutex_);
  return current_;
}

std::string AArtNet::CurrentIp() const {
  const std::scoped_lock lock(mutex_);
  return current_.ip;
}

LanAdapters AArtNet::Adapters() const {
  const std::scoped_lock lock(mutex_);
  return adapters_;
}

LanAdapters AArtNet::AdaptersWithModules() const {
  const std::scoped_lock lock(mutex_);
  return adaptersWithModules_;
}

std::vector<ArtNetDev> AArtNet::Replies() const {
  const std::scoped_lock lock(mutex_);
  return replies_;
}

std::vector<ArtNetDev> AArtNet::Modules() const {
  const std::scoped_lock lock(mutex_);
  return modules_;
}

ShortPacket AArtNet::LastShortReply() const {
  const std::scoped_lock lock(mutex_);
  return lastShortReply_;
}
