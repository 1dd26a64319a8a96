/*
 * Captures DMX from an OLA daemon on a thread of its own. The constructor starts that thread and
 * waits up to 10 s for it to leave Connecting. Run enters the namespace, connects to the RPC port
 * on loopback, and Serve registers each universe, then runs a select loop. OlaDaemon callbacks on
 * that thread append to updates_ under mutex_, and readers take copies. Stop queues termination of
 * the loop and joins the thread.
 */
#include "OlaCapture.h"

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/IPV4Address.h>
#include <ola/network/SocketAddress.h>
#include <ola/network/TCPSocket.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "OlaDaemon.h"

namespace {

constexpr std::chrono::milliseconds kPatience{10000};

}  // namespace

OlaCapture::OlaCapture(std::vector<std::uint32_t> universes, std::string netns)
    : universes_(std::move(universes)), netns_(std::move(netns)) {
  thread_ = std::thread([this] { Run(); });
  std::unique_lock lock(mutex_);
  // The predicate also catches a state that settled before the wait began.
  const bool settled = changed_.wait_for(lock, kPatience, [this] { return state_ != State::Connecting; });
  if (settled && state_ == State::Ready) return;
  lock.unlock();
  // The thread must be joined before throwing, since a joinable std::thread destroyed with the
  // object would terminate the program.
  Stop();
  throw std::runtime_error("the OLA daemon took no registration from the capture");
}

OlaCapture::~OlaCapture() { Stop(); }

void OlaCapture::Stop() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the same lock Serve takes, so Serve either sees it and skips its loop, or has
    // already published server_ for termination here.
    stopping_ = true;
    // Queued rather than direct, so it also ends a loop that has yet to start.
    if (server_ != nullptr) server_->Execute(ola::NewSingleCallback(server_, &ola::io::SelectServer::Terminate));
  }
  if (thread_.joinable()) thread_.join();
}

std::vector<OlaCapture::Update> OlaCapture::Updates() const {
  const std::lock_guard lock(mutex_);
  // A copy taken under the lock, so callers read a snapshot while the thread keeps appending.
  return updates_;
}

std::vector<std::vector<std::uint8_t>> OlaCapture::Frames(std::uint32_t universe) const {
  std::vector<std::vector<std::uint8_t>> frames;
  // Keeps arrival order.
  for (const Update& update : Updates())
    if (update.universe == universe) frames.push_back(update.values);
  return frames;
}

void OlaCapture::Run() {
  // Each failure path settles as Failed, which wakes the constructor.
  if (!EnterNamespace(netns_)) return Settle(State::Failed);
  const std::unique_ptr<ola::network::TCPSocket> socket(ola::network::TCPSocket::Connect(
      ola::network::IPV4SocketAddress(ola::network::IPV4Address::Loopback(), OlaDaemon::kRpcPort)));
  if (!socket) return Settle(State::Failed);
  ola::client::OlaClient client(socket.get());
  if (!client.Setup()) return Settle(State::Failed);
  ola::io::SelectServer server;
  // The socket is watched by the select server so the client's replies and DMX get dispatched; it
  // is removed before the server and socket go out of scope.
  server.AddReadDescriptor(socket.get());
  Serve(client, server);
  server.RemoveReadDescriptor(socket.get());
}

void OlaCapture::Serve(ola::client::OlaClient& client, ola::io::SelectServer& server) {
  // The client runs the close handler once and frees it then, but forgets one that never ran.
  auto* onClosed = ola::NewSingleCallback(this, &OlaCapture::OnClosed);
  client.SetCloseHandler(onClosed);
  client.SetDMXCallback(ola::NewCallback(this, &OlaCapture::OnDmx));
  for (const std::uint32_t universe : universes_)
    client.RegisterUniverse(universe, ola::client::REGISTER, ola::NewSingleCallback(this, &OlaCapture::OnRegistered));
  // With no universes no registration reply ever comes, so the capture is Ready at once.
  if (universes_.empty()) Settle(State::Ready);
  bool stopping = false;
  {
    const std::lock_guard lock(mutex_);
    stopping = stopping_;
    if (!stopping) server_ = &server;
  }
  // Blocks until Terminate runs, queued by Stop or called by OnClosed.
  if (!stopping) server.Run();
  {
    const std::lock_guard lock(mutex_);
    server_ = nullptr;
  }
  // When the handler has run, it has freed itself; otherwise it is detached and deleted here.
  if (closed_) return;
  client.SetCloseHandler(nullptr);
  delete onClosed;
}

void OlaCapture::OnRegistered(const ola::client::Result& result) {
  // Any refused registration fails the whole capture.
  if (!result.Success()) return Settle(State::Failed);
  const std::lock_guard lock(mutex_);
  // Ready only on the last success; for universes {4, 9}, the second reply sets it.
  if (++registered_ == universes_.size() && state_ == State::Connecting) {
    state_ = State::Ready;
    changed_.notify_all();
  }
}

void OlaCapture::OnDmx(const ola::client::DMXMetadata& metadata, const ola::DmxBuffer& data) {
  const std::uint8_t* raw = data.GetRaw();
  const std::lock_guard lock(mutex_);
  // Copies the values, since the buffer belongs to the client.
  updates_.push_back({metadata.universe, std::vector<std::uint8_t>(raw, raw + data.Size())});
}

void OlaCapture::OnClosed() {
  // Tells Serve that the close handler ran and freed itself.
  closed_ = true;
  server_->Terminate();
}

void OlaCapture::Settle(State state) {
  const std::lock_guard lock(mutex_);
  state_ = state;
  changed_.notify_all();
}
