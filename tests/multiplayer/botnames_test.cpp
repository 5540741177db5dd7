#include "multiplayer/botnames.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/servicesettings.h"
#include "multiplayer/photonmanager.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace multiplayertest {
namespace {

using Names = std::vector<std::string>;

TEST(BotNames, AnAnswerGivesItsCleanedNamesInOrderOrNothing) {
  struct Case {
    const char* body;
    std::optional<Names> names;
  } cases[] = {
      {R"([{"name":"Ada","id":1},{"name":"Bo"}])", Names{"Ada", "Bo"}},
      {R"([{"id":1},{"name":"Bo"},{"name":7}])", Names{"", "Bo", ""}},  // no "name" text: empty
      {R"([{"name":"Ada","where":{"city":"X"}},{"name":"Bo"}])", Names{"Ada", "Bo"}},
      {R"([{"name":"a\tb\u001b[1mcdefghijklmnopqrst"}])", Names{"ab[1mcdefghijklm"}},
      {R"([1,"x",{"name":"Ada"}])", Names{"Ada"}},
      // Entries without a name text still name a bot each: it is called ".".
      {"[{}]", Names{""}},
      {R"([{"name":""},{"id":2},{"name":"\u0007\n"},{"name":"\u200b\ufeff"}])", Names{"", "", "", ""}},
      // A bot's name lands in log lines: no joiner or selector stays in it.
      {R"([{"name":"Mi\u200cna\u2764\ufe0f"},{"name":"A\u200db"}])", Names{"Mina\u2764", "Ab"}},
      // No entry at all: the list in use stays.
      {"[]", std::nullopt},
      {R"([1,"x"])", std::nullopt},
      {R"({"name":"Ada"})", std::nullopt},
      {R"([{"name":"Ada"})", std::nullopt},
      {"<html>[oops]</html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(botnames::FromAnswer(c.body), c.names) << c.body;
  EXPECT_EQ(botnames::BuiltIn().size(), 16u);
  EXPECT_EQ(botnames::DisplayName(""), ".");
  EXPECT_EQ(botnames::FromData("Mi\u200cna\ufe0f."), "Mina.");  // from a peer, as it comes
}

class NamesDownload : public gametest::GameFixture {
 protected:
  NamesDownload() : saved_(Photonmanager::roboNamesForAI) {
    Http::SetTransport(fake_);
    GameObject* o = GameObject::Create("Photonmanager");
    manager_ = o->AddComponent<Photonmanager>();
    Step();
  }
  ~NamesDownload() override { Photonmanager::roboNamesForAI = saved_; }
  std::string Url() const { return ServiceSettings::NamesServer() + "api/?amount=20"; }
  Names Download() {
    manager_->getSomeNames();
    Step(3);
    return Photonmanager::roboNamesForAI;
  }

  Names saved_;
  std::shared_ptr<FakeHttpTransport> fake_ = std::make_shared<FakeHttpTransport>();
  Photonmanager* manager_ = nullptr;
};

TEST_F(NamesDownload, AGoodAnswerReplacesTheListAndAnyOtherKeepsIt) {
  const Names before = Photonmanager::roboNamesForAI;
  EXPECT_EQ(Download(), before);  // no answer at all
  fake_->Serve(Url(), "not json");
  EXPECT_EQ(Download(), before);
  fake_->Serve(Url(), "[]");
  EXPECT_EQ(Download(), before);
  fake_->Serve(Url(), R"([{"name":"Ada"}])", 500);
  EXPECT_EQ(Download(), before);
  std::string huge = R"([{"name":"Ada"})";
  while (huge.size() <= botnames::kMaxAnswerBytes) huge += R"(,{"name":"Bo"})";
  fake_->Serve(Url(), huge + "]");
  EXPECT_EQ(Download(), before);
  fake_->Serve(Url(), R"([{"id":1},{"id":2}])");
  EXPECT_EQ(Download(), (Names{"", ""}));  // two bots called "."
  fake_->Serve(Url(), R"([{"name":"Ada"},{"id":2}])");
  EXPECT_EQ(Download(), (Names{"Ada", ""}));
  fake_->Clear();
  EXPECT_EQ(Download(), (Names{"Ada", ""}));  // a later failure keeps the last good list
}

}  // namespace
}  // namespace multiplayertest
