// OlaOutput::Send, as the tick calls it, allocates nothing and takes no lock while the output is
// connected and streaming to a stand-in for the daemon that reads every byte. This binary replaces
// the global allocator and pthread_mutex_lock to watch the calling thread, so it stays a binary of its own.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "common/UniqueFd.h"
#include "output/OlaOutput.h"
#include "support/Eventually.h"

namespace {

thread_local bool watched = false;
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> locks{0};

}  // namespace

void* operator new(std::size_t size) {
  if (watched) allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) {
  using Lock = int (*)(pthread_mutex_t*);
  static const auto realLock = reinterpret_cast<Lock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
  if (watched) locks.fetch_add(1);
  return realLock(mutex);
}

namespace {

using namespace std::chrono_literals;

// Takes one client on a loopback port and reads everything it sends, as a daemon that never answers
// a streamed frame does.
class DaemonStandIn {
 public:
  DaemonStandIn() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_.get(), 1) != 0 ||
        getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no loopback listener");
    port_ = ntohs(address.sin_port);
    reader_ = std::thread([this] {
      const UniqueFd client(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
      std::array<char, 4096> buffer{};
      for (ssize_t got; (got = read(client.get(), buffer.data(), buffer.size())) > 0;)
        bytes_ += static_cast<std::size_t>(got);
    });
  }
  // After the output: its reader ends when the client leaves, or when none ever came.
  ~DaemonStandIn() {
    shutdown(listener_.get(), SHUT_RDWR);
    reader_.join();
  }

  std::uint16_t port() const { return port_; }
  std::size_t bytes() const { return bytes_; }

 private:
  UniqueFd listener_;
  std::uint16_t port_ = 0;
  std::atomic<std::size_t> bytes_{0};
  std::thread reader_;
};

TEST(OlaSendTest, SendAllocatesNothingAndTakesNoLockWhileStreaming) {
  DaemonStandIn daemon;
  {
    OutputTarget target;
    target.protocol = OutputProtocol::Ola;
    target.universes = {1, 2};
    OlaOutput output(target, daemon.port());
    ASSERT_TRUE(output.WaitConnected(5000ms));
    DmxImage::Values frame{};
    constexpr int kFrames = 200;
    for (int n = 0; n < kFrames; ++n) {
      frame[0] = static_cast<std::uint8_t>(n);
      watched = true;
      output.Send(frame);
      watched = false;
      // Paced, then in bursts that may fill the ring.
      if (n % 50 < 25) std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(allocations.load(), 0u);
    EXPECT_EQ(locks.load(), 0u);
    const std::size_t sent = kFrames - output.DroppedFrames();
    EXPECT_TRUE(eventually([&] { return daemon.bytes() >= sent * 2 * 512; }, 5000ms))
        << daemon.bytes() << " bytes for " << sent << " frames";
  }
}

}  // namespace
