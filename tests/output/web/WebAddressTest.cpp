#include <gtest/gtest.h>

#include "output/WebAddress.h"

namespace {

TEST(WebAddressTest, ModuleBaseUrlTakesOnlyAnIpv4AddressWithAnOptionalPort) {
  EXPECT_EQ(moduleBaseUrl("192.168.1.20"), "http://192.168.1.20");
  EXPECT_EQ(moduleBaseUrl("127.0.0.1:8080"), "http://127.0.0.1:8080");
  for (const char* bad : {"", "module.example", "1.2.3.4/x", "1.2.3.4:80/x", "1.2.3.4@10.0.0.1", "1.2.3.4:0",
                          "1.2.3.4:99999", "1.2.3.4:", "1.2.3.4 ", "1.2.3.4?x", "::1"})
    EXPECT_FALSE(moduleBaseUrl(bad)) << bad;
}

}  // namespace
