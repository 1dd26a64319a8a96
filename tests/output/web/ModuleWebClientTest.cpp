/*
 * Tests the module HTTP client against FakeModule. It covers the target, method and headers of
 * serial and status reads, image download and upload with progress reports, and failures on bad
 * answers, size limits, a module that never answers, and unusable addresses. Each test gets a
 * fresh FakeModule, whose address the client is given in the fixture constructor, and a temporary
 * folder for image files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FakeModule.h"
#include "common/FileBytes.h"
#include "output/ModuleWebClient.h"
#include "support/TestFiles.h"

namespace {

// The status line holds the integers 1 to 47, the ten-digit serial head, two serial fields, two
// further fields, 512 channels, one more field, the identity after its QV_ marker, and a tail
// field.
const std::string statusLine = [] {
  std::string text;
  for (int i = 1; i <= 47; ++i) text += std::to_string(i) + ",";
  return text + "2023010112,5,6,7,8,512,9,QV_Stage left,tail";
}();

// The serial target "/Setting?2?" gets the serial answer and every other target gets the status
// line, all with the given content type.
void answerText(FakeModule& module, std::string serial, std::string status, std::string type = "text/plain") {
  module.answer([=](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.target == "/Setting?2?" ? serial : status, type);
  });
}

Bytes image(std::size_t size) {
  Bytes bytes(size);
  // Each byte is i * 7 cut to 8 bits, so the content varies; for example, i = 37 gives 259, stored
  // as 3.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

std::string asText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

class ModuleWebClientTest : public testing::Test {
 protected:
  ModuleWebClientTest() { client.SetAddress(module.address()); }

  // These headers are on every read checked here. Content-Type is the only one that differs
  // between the selection and window readers.
  void expectCommonHeaders(const FakeModule::Seen& seen, const std::string& contentType) {
    EXPECT_EQ(seen.header("Accept"), "application/json, text/javascript, */*;");
    EXPECT_EQ(seen.header("Cache-Control"), "no-cache");
    EXPECT_EQ(seen.header("Connection"), "Keep-Alive");
    EXPECT_EQ(seen.header("Content-Type"), contentType);
  }

  FakeModule module;
  ModuleWebClient client;
  TempDir folder;
};

TEST_F(ModuleWebClientTest, SelectionStatusReadSendsTheStatusRefererOnBothRequests) {
  answerText(module, "2023010112223344,7", statusLine);
  ModuleStatus status;
  ASSERT_TRUE(client.ReadSerial(StatusReader::Selection, status));
  EXPECT_EQ(formatSerial(status), "2023010112223344");
  ASSERT_TRUE(client.ReadStatus(StatusReader::Selection, status));
  // The status line does not fill serial[4], so the version 22 comes from the earlier serial read
  // of "...1222...".
  EXPECT_EQ(status.softwareVersion(), 22);
  EXPECT_EQ(status.dmxChannels, 512);
  EXPECT_EQ(status.identity, "Stage left");

  const auto seen = module.seen();
  ASSERT_EQ(seen.size(), 2U);
  EXPECT_EQ(seen[0].target, "/Setting?2?");
  EXPECT_EQ(seen[1].target, "/Setting?0?");
  for (const auto& request : seen) {
    EXPECT_EQ(request.method, "GET");
    expectCommonHeaders(request, "text/json");
    // The selection reader sends the status page Referer "/Setting?0?/QV9" on both requests, the
    // serial read included.
    EXPECT_EQ(request.header("Referer"), module.url("/Setting?0?/QV9"));
    EXPECT_FALSE(request.has("Accept-Charset"));
  }
}

TEST_F(ModuleWebClientTest, WindowStatusReadAsksForUtf8AndKeepsThePreviousReferer) {
  answerText(module, "2023010112223344,7", statusLine);
  ModuleStatus status;
  ASSERT_TRUE(client.ReadStatus(StatusReader::ProgrammingWindow, status));
  ASSERT_TRUE(client.DownloadImage(folder / "show.sav"));
  ASSERT_TRUE(client.ReadSerial(StatusReader::ProgrammingWindow, status));

  const auto seen = module.seen();
  ASSERT_EQ(seen.size(), 3U);
  EXPECT_FALSE(seen[0].has("Referer"));
  // The window reader sends no Referer on its first request. Later it reuses the last target used,
  // so after the download the serial read carries "/show.sav/QV9".
  EXPECT_EQ(seen[2].header("Referer"), module.url("/show.sav/QV9"));
  for (const auto& request : seen) {
    expectCommonHeaders(request, "text/json; charset=utf-8");
    EXPECT_EQ(request.header("Accept-Charset"), "ISO-8859-1,utf-8;q=0.7,*;q=0.7");
  }
}

TEST_F(ModuleWebClientTest, DownloadSavesTheImageUnchangedAndReportsProgress) {
  const Bytes sent = image(3000);
  module.answer([&sent](const httplib::Request&, httplib::Response& response) {
    response.set_content(asText(sent), "application/octet-stream");
  });
  std::int64_t done = 0;
  std::int64_t total = 0;
  client.SetProgressHandler([&](std::int64_t now, std::int64_t all) {
    done = now;
    total = all;
  });
  // The progress handler gets bytes done and bytes in total, and both end at 3000.
  ASSERT_TRUE(client.DownloadImage(folder / "show.sav"));
  EXPECT_EQ(readFileBytes(folder / "show.sav"), sent);
  EXPECT_EQ(done, 3000);
  EXPECT_EQ(total, 3000);
  const auto seen = module.seen();
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].target, "/show.sav");
  EXPECT_EQ(seen[0].header("Referer"), module.url("/show.sav/QV9"));
}

TEST_F(ModuleWebClientTest, UploadPostsTempSavAsFilesField) {
  const Bytes sent = image(300 * 256);
  module.answer([](const httplib::Request&, httplib::Response& response) { response.set_content("OK", "text/html"); });
  std::int64_t done = 0;
  std::int64_t total = 0;
  client.SetProgressHandler([&](std::int64_t now, std::int64_t all) {
    done = now;
    total = all;
  });
  // UploadImage first writes the bytes to temp.sav in the given folder, then posts that file.
  ASSERT_TRUE(client.UploadImage(folder.path(), sent));
  EXPECT_EQ(readFileBytes(folder / "temp.sav"), sent);
  // The total counts the whole multipart body, so it is more than the 76800 image bytes, and the
  // last report reaches it.
  EXPECT_GT(total, static_cast<std::int64_t>(sent.size()));
  EXPECT_EQ(done, total);

  const auto seen = module.seen();
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].target, "/upload_show");
  EXPECT_TRUE(seen[0].header("Content-Type").starts_with("multipart/form-data; boundary="));
  EXPECT_EQ(seen[0].header("Referer"), module.url("/upload_show/QV9"));
  EXPECT_EQ(seen[0].header("Cache-Control"), "no-cache");
  ASSERT_EQ(seen[0].files.size(), 1U);
  const auto& part = seen[0].files.begin()->second;
  EXPECT_EQ(part.name, "files[]");
  EXPECT_EQ(part.filename, "temp.sav");
  EXPECT_EQ(part.content, asText(sent));
}

TEST_F(ModuleWebClientTest, UploadFailsOnAnErrorAnswerAndLeavesLaterRequestsAsJson) {
  module.answer([](const httplib::Request& request, httplib::Response& response) {
    // The POST gets an "Error:" answer, while the later GET gets "0".
    response.set_content(request.method == "POST" ? "Error: flash" : "0", "text/plain");
  });
  EXPECT_FALSE(client.UploadImage(folder.path(), image(256)));
  ModuleStatus status;
  client.ReadStatus(StatusReader::Selection, status);
  // After the failed multipart upload, the next read goes out as text/json again.
  EXPECT_EQ(module.seen().back().header("Content-Type"), "text/json");
}

TEST_F(ModuleWebClientTest, UploadIntoAMissingFolderSendsNothing) {
  // temp.sav cannot be written into a missing folder, so no request reaches the module.
  EXPECT_FALSE(client.UploadImage(folder / "gone", image(256)));
  EXPECT_TRUE(module.seen().empty());
}

TEST_F(ModuleWebClientTest, AnswersAreReadAsUtf8WhateverTheirContentType) {
  // A koi8-r charset and a non-text type are both ignored, and the body is decoded as UTF-8.
  for (const char* type : {"text/plain; charset=koi8-r", "image/png"}) {
    answerText(module, "2023010112223344,7", statusLine, type);
    ModuleStatus status;
    ASSERT_TRUE(client.ReadStatus(StatusReader::Selection, status)) << type;
    EXPECT_EQ(status.identity, "Stage left") << type;
  }
}

TEST_F(ModuleWebClientTest, BadAnswersAreFailures) {
  struct Case {
    const char* what;
    FakeModule::Handler handler;
  };
  // The cases are a 404, a 500 with a valid body, a 100000-byte body, HTML, and a serial with too
  // few fields.
  const std::vector<Case> cases = {
      {"not found", [](const httplib::Request&, httplib::Response& response) { response.status = 404; }},
      {"server error",
       [](const httplib::Request&, httplib::Response& response) {
         response.status = 500;
         response.set_content(statusLine, "text/plain");
       }},
      {"huge", [](const httplib::Request&,
                  httplib::Response& response) { response.set_content(std::string(100000, '1'), "text/plain"); }},
      {"garbage",
       [](const httplib::Request&, httplib::Response& response) { response.set_content("<html>", "text/html"); }},
      {"short serial",
       [](const httplib::Request&, httplib::Response& response) { response.set_content("2023,", "text/plain"); }},
  };
  for (const auto& [what, handler] : cases) {
    module.answer(handler);
    ModuleStatus status;
    // The serial read fails in every case.
    EXPECT_FALSE(client.ReadSerial(StatusReader::Selection, status)) << what;
    // A status line needs only one field; a serial number needs all eight.
    EXPECT_EQ(client.ReadStatus(StatusReader::Selection, status), std::string(what) == "short serial") << what;
  }
  // An upload answered with 404 fails as well.
  module.answer([](const httplib::Request&, httplib::Response& response) { response.status = 404; });
  EXPECT_FALSE(client.UploadImage(folder.path(), image(256)));
}

TEST_F(ModuleWebClientTest, OversizedImageIsRefusedAndTheOldFileKept) {
  WebLimits limits;
  // With a 1000-byte limit, each answer below must fail: 1001 bytes, 1800 chunked bytes, and an
  // empty body.
  limits.imageLimit = 1000;
  ModuleWebClient bounded(limits);
  bounded.SetAddress(module.address());
  // The existing 10-byte file has to be unchanged after each failed download.
  ASSERT_TRUE(replaceFile(folder / "show.sav", image(10)));
  const std::vector<FakeModule::Handler> answers = {
      [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(1001, 'x'), "application/octet-stream");
      },
      [](const httplib::Request&, httplib::Response& response) {
        // A chunked answer declares no length in advance, so the 1000-byte limit is crossed only
        // while the three 600-byte blocks arrive.
        response.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
          const std::string block(600, 'x');
          for (int i = 0; i < 3; ++i) sink.write(block.data(), block.size());
          sink.done();
          return true;
        });
      },
      [](const httplib::Request&, httplib::Response& response) {
        response.set_content("", "application/octet-stream");
      },
  };
  for (const auto& answer : answers) {
    module.answer(answer);
    EXPECT_FALSE(bounded.DownloadImage(folder / "show.sav"));
    EXPECT_EQ(readFileBytes(folder / "show.sav"), image(10));
  }
}

TEST_F(ModuleWebClientTest, ASilentModuleFailsWithinTheStallTime) {
  SilentModule silent;
  WebLimits limits;
  // The stall time is 1 s and the answer timeout 1.5 s. Each of the four operations must fail in
  // under 12 s.
  limits.stallTime = std::chrono::seconds(1);
  limits.answerTimeout = std::chrono::milliseconds(1500);
  ModuleWebClient toSilent(limits);
  toSilent.SetAddress(silent.address());
  TempDir downloads;
  ModuleStatus status;
  bool cleared = true;
  // SilentModule takes the connection into its backlog but never replies, so each operation waits
  // for data that never comes.
  const std::vector<std::function<bool()>> operations = {
      [&] { return toSilent.ReadStatus(StatusReader::Selection, status); },
      [&] { return toSilent.ClearMemory(1, 0, cleared); },
      [&] { return toSilent.DownloadImage(downloads / "show.sav"); },
      [&] { return toSilent.UploadImage(downloads.path(), image(256)); },
  };
  for (std::size_t i = 0; i < operations.size(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(operations[i]()) << i;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(12)) << i;
  }
  // The failed download must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(downloads / "show.sav"));
}

TEST_F(ModuleWebClientTest, NoServiceOrABadAddressFailsAtOnce) {
  std::string closedAddress;
  {
    // Leaving this scope destroys the module, so nothing serves its port afterwards.
    FakeModule gone;
    closedAddress = gone.address();
  }
  // The last two addresses are not a bare IPv4 address with a port, which moduleBaseUrl rejects.
  for (const auto& address : {closedAddress, std::string("127.0.0.1/evil"), std::string("localhost")}) {
    ModuleWebClient unreachable;
    unreachable.SetAddress(address);
    ModuleStatus status;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(unreachable.ReadSerial(StatusReader::Selection, status)) << address;
    EXPECT_FALSE(unreachable.WriteIdentityHttp("x")) << address;
    // Each address must make both calls fail within 2 s together.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << address;
  }
}

}  // namespace
