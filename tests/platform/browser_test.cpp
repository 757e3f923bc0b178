// Which addresses the browser may open.
#include "platform/browser.h"

#include <gtest/gtest.h>

namespace manifesto {
namespace {

// Gives each address of a table to a new RecordingBrowser and checks both the answer of Open and
// the address recorded as last opened, so a refusal that still recorded the address would fail.
struct AddressCase {
  const char* url;
  bool opened;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyPlainHttpAndHttpsAddressesAreOpened) {
  RecordingBrowser browser;
  EXPECT_EQ(browser.Open(GetParam().url), GetParam().opened) << GetParam().url;
  EXPECT_EQ(browser.LastOpened(), GetParam().opened ? GetParam().url : "");
}

INSTANTIATE_TEST_SUITE_P(Addresses, WebAddressTest,
                         ::testing::Values(AddressCase{"https://example.org/help?x=1", true},
                                           AddressCase{"http://example.org", true},
                                           AddressCase{"HTTPS://example.org", false},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"javascript:alert(1)", false},
                                           AddressCase{"https://", false},
                                           AddressCase{"https:///path", false},
                                           AddressCase{"https://example.org/a b", false},
                                           AddressCase{"https://example.org/\n--x", false},
                                           AddressCase{"-https://example.org", false},
                                           AddressCase{"", false}));

}  // namespace
}  // namespace manifesto
