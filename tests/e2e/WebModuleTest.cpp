/*
 * End-to-end tests of ModuleWebClient against the simulator's HTTP service. Each test takes a free
 * TCP port on a loopback address of its own and starts the simulator there with a fixed serial,
 * channel count and identity. The client is pointed at the same address. The tests read the
 * status, write the identity, upload, download and clear the image memory, and send malformed raw
 * requests that must be refused without stopping the service.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/FileBytes.h"
#include "output/ModuleWebClient.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

Bytes image(std::size_t blocks) {
  Bytes bytes(blocks * 256);
  // Blocks are 256 bytes, and the added i / 256 makes each block differ from the others, so a
  // shifted or swapped block shows up; for example byte 0 is 0 and byte 256 is 1.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + i / 256);
  return bytes;
}

constexpr const char* kHost = "127.0.0.30";

// A port nobody holds now; each test takes its own, so tests run side by side never share one.
std::uint16_t freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, kHost, &local.sin_addr);
  // The port stays zero, so bind picks one and getsockname reads it back before the socket is
  // closed.
  socklen_t size = sizeof local;
  ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
  ::close(fd);
  return ntohs(local.sin_port);
}

// Sends raw bytes to the service and returns whatever it answers before closing or going quiet.
std::string exchangeRaw(std::uint16_t port, const std::string& bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  inet_pton(AF_INET, kHost, &to.sin_addr);
  // A 1 s receive timeout ends the read loop when the service keeps the connection open without
  // answering further.
  timeval wait{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string answer;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
      ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
    char chunk[512];
    // Reading stops on close (0), on the timeout, or on an error (negative).
    for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return answer;
}

// A loopback address of its own, so the suite can run beside the UDP one.
class WebModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = std::make_unique<SimProcess>(dir / "ttyDMX",
                                       std::vector<std::string>{"--http", address, "--channels", "1024",
                                                                "--serial-number", "2026121500221304", "--identity",
                                                                "Stage left"});
    client.SetAddress(address);
  }

  bool clearAll(int blocks) {
    bool cleared = false;
    // The first call asks to clear blocks 0 to blocks - 1, for example 0 to 299 for 300 blocks. Up
    // to ten (1, 0) calls then poll until the service reports the memory cleared.
    if (!client.ClearMemory(0, blocks - 1, cleared)) return false;
    for (int poll = 0; poll < 10 && !cleared; ++poll)
      if (!client.ClearMemory(1, 0, cleared)) return false;
    return cleared;
  }

  // port is declared before address, which is built from it, so it is initialised first.
  const std::uint16_t port = freePort();
  const std::string address = std::string(kHost) + ":" + std::to_string(port);
  TempDir dir;
  std::unique_ptr<SimProcess> sim;
  ModuleWebClient client;
};

TEST_F(WebModuleTest, SerialNumberAndStatusLineAreReadAsConfigured) {
  ModuleStatus status;
  ASSERT_TRUE(client.ReadSerial(StatusReader::Selection, status));
  ASSERT_TRUE(client.ReadStatus(StatusReader::Selection, status));
  EXPECT_EQ(formatSerial(status), "2026121500221304");
  EXPECT_EQ(status.softwareVersion(), 22);
  EXPECT_EQ(status.dmxChannels, 1024);
  EXPECT_EQ(status.identity, "Stage left");
}

TEST_F(WebModuleTest, WrittenIdentityComesBackInTheStatusLine) {
  // One identity holds UTF-8 and the other holds characters with meaning in URLs; both must come
  // back byte for byte.
  for (const std::string identity : {"B\xC3\xBChne 2", "a/b?c&d=%"}) {
    ASSERT_TRUE(client.WriteIdentityHttp(identity));
    ModuleStatus status;
    ASSERT_TRUE(client.ReadStatus(StatusReader::ProgrammingWindow, status));
    EXPECT_EQ(status.identity, identity);
  }
}

TEST_F(WebModuleTest, UploadedImageDownloadsUnchangedAndAClearEmptiesTheMemory) {
  // 300 blocks of 256 bytes, 76800 bytes in all.
  const Bytes sent = image(300);
  ASSERT_TRUE(client.UploadImage(dir.path(), sent));
  ASSERT_TRUE(client.DownloadImage(dir / "show.sav"));
  EXPECT_EQ(readFileBytes(dir / "show.sav"), sent);

  ASSERT_TRUE(clearAll(300));
  // A download from the cleared memory fails and leaves the file from the earlier download
  // untouched.
  EXPECT_FALSE(client.DownloadImage(dir / "show.sav"));
  EXPECT_EQ(readFileBytes(dir / "show.sav"), sent);
}

TEST_F(WebModuleTest, AnImageOfPartBlocksIsRefusedAndTheMemoryKept) {
  ASSERT_TRUE(client.UploadImage(dir.path(), image(2)));
  Bytes ragged = image(1);
  // 255 bytes is not a whole number of blocks, so the upload is refused and the two-block image
  // stays in memory.
  ragged.pop_back();
  EXPECT_FALSE(client.UploadImage(dir.path(), ragged));
  ASSERT_TRUE(client.DownloadImage(dir / "show.sav"));
  EXPECT_EQ(readFileBytes(dir / "show.sav"), image(2));
}

TEST_F(WebModuleTest, MalformedRequestsAreRefusedAndTheServiceKeepsAnswering) {
  // Each request is broken in its own way: no request line, a negative length, a chunked upload, a
  // 20000-character path and an unsupported method.
  const std::vector<std::string> requests = {
      "garbage\r\n\r\n",
      "GET /Setting?0? HTTP/1.1\r\nContent-Length: -4\r\n\r\n",
      "POST /upload_show HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
      "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
      "PUT /show.sav HTTP/1.1\r\n\r\n",
  };
  // Any 4xx status passes.
  for (const auto& request : requests) EXPECT_TRUE(exchangeRaw(port, request).starts_with("HTTP/1.1 4")) << request;
  ModuleStatus status;
  // A normal request must still be answered after all the malformed ones.
  EXPECT_TRUE(client.ReadStatus(StatusReader::Selection, status));
}

}  // namespace
