#include "platform/services/scriptedpushservice.h"

#include "servicesfixture.h"

namespace engine {
namespace {

class ScriptedPush : public testing::ServicesFixture {
 protected:
  ScriptedPush() { Services::SetPush(push_); }
  std::shared_ptr<ScriptedPushService> push_ = std::make_shared<ScriptedPushService>();
};

TEST_F(ScriptedPush, KeepsTheScheduleById) {
  auto push = Services::Push();
  push->Initialize();
  push->ScheduleLocal(7, "Come back", "Your reward waits", 3600, {{"screen", "shop"}});
  push->ScheduleLocal(2, "Daily", "Spin", -5);
  push->ScheduleLocal(7, "Come back!", "Replaced", 60);
  push->ScheduleLocal(9, "Gone", "soon", 1);
  push->Cancel(9);
  push->Cancel(123);
  const std::vector<PushNotification> expected = {{2, "Daily", "Spin", 0.0, {}}, {7, "Come back!", "Replaced", 60, {}}};
  EXPECT_EQ(push->Scheduled(), expected);
  EXPECT_TRUE(push_->IsInitialized());
  push->CancelAll();
  EXPECT_TRUE(push->Scheduled().empty());
}

TEST_F(ScriptedPush, OpeningDeliversTheNotificationOnALaterFrame) {
  std::vector<PushNotification> opened;
  Services::Push()->SetOpenedHandler([&](const PushNotification& n) { opened.push_back(n); });
  Services::Push()->ScheduleLocal(1, "t", "b", 10, {{"reward", "50"}});
  PushNotification n = Services::Push()->Scheduled().at(0);
  push_->SetDelayFrames(2);
  push_->Open(n);
  EXPECT_TRUE(Services::Push()->Scheduled().empty());
  Step();
  EXPECT_TRUE(opened.empty());
  Step();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].payload.at("reward"), "50");
}

TEST_F(ScriptedPush, OpeningWithoutAHandlerIsHarmless) {
  push_->Open({5, "remote", "", 0, {}});
  Step();
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
}  // namespace engine
