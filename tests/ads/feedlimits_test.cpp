// The common feed at its edges: delays that are numbers only to a float parser, and a
// more-games list of every entry it may hold and one more.
#include "feedsfixture.h"

#include <cmath>

using namespace engine;
using adstest::CommonFeed;
using adstest::FeedsFixture;
using adstest::PngNamed;

namespace {

class FeedLimits : public FeedsFixture {};

TEST_F(FeedLimits, ADelayOfInfinityOrNotANumberStopsTheFeedThere) {
  struct Case {
    const char* attr;
    const char* value;
  } cases[] = {{"lcaddelay", "inf"}, {"lcaddelay", "nan"}, {"upldelay", "-inf"}, {"lfaddelay", "NaN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attr) + "=" + c.value);
    std::string feed = CommonFeed();
    const std::string from = std::string(c.attr) + "=\"";
    const size_t at = feed.find(from) + from.size();
    feed.replace(at, feed.find('"', at) - at, c.value);
    Engine engine;
    ASSERT_TRUE(PlayCommonFeed(engine, feed));
    EXPECT_EQ(reader_->CommonResult(), "partial");
    for (float delay : {hub_->LcAdDelay, hub_->LfAdDelay, hub_->PreLfAdDelay, hub_->LsAdDelay})
      EXPECT_TRUE(std::isfinite(delay));
    EXPECT_TRUE(log_.Contains(std::string("---------- feed GameData stopped at Addelay ") + c.attr +
                              ": not a decimal number with '.'"));
    EXPECT_EQ(hub_->ShareUrl, "https://ironquake.example/share");  // nothing after the delays was read
  }
}

// Ten entries, each its own image; an eleventh is past the list and never fetched.
TEST_F(FeedLimits, AllTenMoreGamesEntriesAreFetchedAndTiledAndAnEleventhIsNot) {
  std::string games;
  for (int i = 1; i <= 11; ++i) {
    const std::string n = std::to_string(i);
    const char tag = static_cast<char>('a' + i - 1);
    server_.Serve("mg" + n + ".png", PngNamed(tag), "image/png");
    games += " mgImgLink" + n + "=\"" + Url("mg" + n + ".png") + "\" mgLinkto" + n + "=\"https://l.example/" + n + "\"";
  }
  server_.Serve("allcomman.xml", CommonFeed("<moregames" + games + "/>"));
  ServeCategory("");
  StartFeedHub(engine_);
  ASSERT_TRUE(FeedsEnded());
  ASSERT_TRUE(StepUntilReal([&] { return panel_->IsCreatedMGList; }));
  engine_.StepFrames(30, kDt);
  ASSERT_EQ(hub_->MgImgList.size(), 10u);
  ASSERT_EQ(hub_->MgLinkToList.size(), 10u);
  EXPECT_EQ(hub_->MgLinkToList.back(), "https://l.example/10");
  EXPECT_EQ(panel_->MgListCount, 10);
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hub_->MgImgList[i], PngNamed(static_cast<char>('a' + i)));
    EXPECT_EQ(panel_->MGList[i]->GetComponent<Image>()->Sprite(), PngNamed(static_cast<char>('a' + i)));
    EXPECT_EQ(server_.Hits("mg" + std::to_string(i + 1) + ".png"), 1);
  }
  EXPECT_EQ(server_.Hits("mg11.png"), 0);
}

}  // namespace
