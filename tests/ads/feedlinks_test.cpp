// Which feed addresses the game lets out of its hands.
#include "ads/feedlinks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FeedLinks, ImagesComeOverHttpOrHttpsFromAnyHostLinksOverHttpsOrTheStore) {
  struct Case {
    std::string address;
    bool image;
    bool link;
  } cases[] = {
      {"http://images.example/a.png", true, false},
      {"HTTPS://cdn.other.example:8443/tiles/b.jpg?v=2", true, true},
      {"https://127.0.0.1:9/x.png", true, true},
      {"market://details?id=com.a.b", false, true},
      {"ftp://images.example/a.png", false, false},
      {"file:///etc/passwd", false, false},
      {"data:image/png;base64,iVBORw0KGgo=", false, false},
      {"javascript:alert(1)", false, false},
      {"http://", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FeedLinks::IsImageAddress(c.address), c.image) << c.address;
    EXPECT_EQ(FeedLinks::IsOpenableLink(c.address), c.link) << c.address;
  }
}

// A character that would hide or reorder the address on screen or in the log, or start
// a new log line, makes it no address at all.
TEST(FeedLinks, AnAddressWithAControlOrInvisibleCharacterIsRefused) {
  const std::string hostile[] = {
      "https://a.example/x\x1b[2J.png",         // ESC
      "https://a.example/x\r\nerror: forged",    // a forged line
      "https://a.example/\xe2\x80\xae" "gnp.exe",  // right-to-left override
      "https://a.example/\xc2\x9b" "2J.png",     // C1 control (CSI)
      "https://a.example/\xe2\x80\x8b" "x.png",  // zero-width space
      "https://a.example/\xe2\x81\xa6" "x.png",  // left-to-right isolate
      "https://a.example/\xef\xbb\xbf" "x.png",  // byte-order mark
      "https://a.example/x\x7f.png",             // DEL
      "https://a.example/x\xff.png",             // a byte that is no UTF-8
      "https://a.example/x y.png",               // a space
  };
  for (const std::string& address : hostile) {
    EXPECT_FALSE(FeedLinks::IsImageAddress(address)) << address;
    EXPECT_FALSE(FeedLinks::IsOpenableLink(address)) << address;
  }
  EXPECT_TRUE(FeedLinks::IsImageAddress("https://a.example/\xc3\xa4.png"));  // a plain letter stays an address
}

}  // namespace
