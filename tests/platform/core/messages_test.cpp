// Messages by name: to an object, upwards through its parents, down to its children.
#include <sstream>

#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// Checks which components hear a message sent by name, in what order, and what is logged when none
// does. Receiver and OtherReceiver put their methods into a MethodTable under string names, and
// each method notes its object's name and its own, so the trace shows who was reached. The fixture
// gives a Receiver to each object of a small tree, and the NoReceiver cases use an object whose
// one component registers nothing. Text prints a float through a stream, so 5 reads as "5" and not
// "5.000000".
std::string Text(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

class Receiver : public Component {
 public:
  static void RegisterMethods(MethodTable& t) {
    t.Add("Hit", &Receiver::Hit);
    t.Add("Ping", &Receiver::Ping);
    t.Add("Say", &Receiver::Say);
    t.Add("Blink", &Receiver::Blink);
  }
  void Hit(float damage) { Note(Name() + ".Hit " + Text(damage)); }
  void Ping() { Note(Name() + ".Ping"); }
  void Say(std::string text) { Note(Name() + ".Say " + text); }
  // A message that names this must start the returned Routine, since the second note comes only
  // after a frame has passed.
  Routine Blink() {
    Note(Name() + ".Blink on");
    co_await NextFrame();
    Note(Name() + ".Blink off");
  }
};

class OtherReceiver : public Component {
 public:
  // The name is the same as in Receiver, so one message can reach two unrelated classes on the
  // same object.
  static void RegisterMethods(MethodTable& t) { t.Add("Ping", &OtherReceiver::Ping); }
  void Ping() { Note(Name() + ".OtherPing"); }
};

// With no registered methods this stands for a component that no message can reach.
class Deaf : public Component {};

// root -> mid -> leaf, plus mid's sibling; each with a receiver.
class MessageTest : public CoreTest {
 protected:
  // Members are initialised in declaration order, so each parent must be declared above its
  // children.
  GameObject* root = Make("root");
  GameObject* mid = Make("mid", &root->GetTransform());
  GameObject* leaf = Make("leaf", &mid->GetTransform());
  GameObject* sibling = Make("sibling", &root->GetTransform());
  MessageTest() {
    for (GameObject* o : {root, mid, leaf, sibling}) o->AddComponent<Receiver>();
  }
};

TEST_F(MessageTest, SendMessageReachesEveryComponentOfTheObjectThatRegistersIt) {
  mid->AddComponent<Deaf>();
  mid->AddComponent<OtherReceiver>();
  mid->SendMessage("Ping");
  // Receiver was added by the fixture and so answers first; Deaf, added between the two, is passed
  // over without an error.
  EXPECT_EQ(Trace(), (Lines{"mid.Ping", "mid.OtherPing"}));
}

TEST_F(MessageTest, ADisabledComponentStillReceives) {
  mid->GetComponent<Receiver>()->SetEnabled(false);
  mid->SendMessage("Ping");
  EXPECT_EQ(Trace(), (Lines{"mid.Ping"}));
}

TEST_F(MessageTest, ArgumentsConvertBetweenNumberTypes) {
  // An int, a double and a float all arrive at Hit(float), and the string literal arrives at a
  // std::string parameter. The empty log below shows that none of them was refused.
  leaf->SendMessage("Hit", 5);
  leaf->SendMessage("Hit", 2.5);
  leaf->SendMessage("Hit", 1.5f);
  leaf->SendMessage("Say", "hello");
  EXPECT_EQ(Trace(), (Lines{"leaf.Hit 5", "leaf.Hit 2.5", "leaf.Hit 1.5", "leaf.Say hello"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessageTest, AnArgumentOfTheWrongTypeLogsAnError) {
  leaf->SendMessage("Hit", std::string("lots"));
  EXPECT_TRUE(log.Contains("wrong argument type for 'Hit'"));
}

TEST_F(MessageTest, UpwardsGoesFromTheObjectToTheRootAndNotSideways) {
  leaf->SendMessageUpwards("Ping");
  EXPECT_EQ(Trace(), (Lines{"leaf.Ping", "mid.Ping", "root.Ping"}));
}

TEST_F(MessageTest, BroadcastGoesDownToEveryActiveDescendant) {
  root->BroadcastMessage("Ping");
  // The order is depth first: leaf, the child of mid, comes before sibling.
  EXPECT_EQ(Trace(), (Lines{"root.Ping", "mid.Ping", "leaf.Ping", "sibling.Ping"}));
  Trace().clear();
  // Only mid is switched off, yet leaf falls silent too, because it is no longer active within the
  // hierarchy.
  mid->SetActive(false);
  root->BroadcastMessage("Ping");
  EXPECT_EQ(Trace(), (Lines{"root.Ping", "sibling.Ping"}));
}

TEST_F(MessageTest, AMessageNamingARoutineStartsIt) {
  mid->SendMessage("Blink");
  Pump();
  EXPECT_EQ(Trace(), (Lines{"mid.Blink on", "mid.Blink off"}));
}

struct NoReceiverCase {
  const char* name;
  // Wrapping the call lets one test body cover the three ways of sending, with the option chosen
  // by the test.
  std::function<void(GameObject&, SendMessageOptions)> send;
};

class NoReceiver : public MessageTest, public ::testing::WithParamInterface<NoReceiverCase> {};

TEST_P(NoReceiver, LogsAnErrorOnlyWhenAReceiverIsRequired) {
  GameObject* lonely = Make("lonely");
  lonely->AddComponent<Deaf>();
  // The quiet send comes first, so the empty log proves it logged nothing and the single line
  // counted later belongs to the second send.
  GetParam().send(*lonely, SendMessageOptions::DontRequireReceiver);
  EXPECT_TRUE(log.Lines().empty());
  GetParam().send(*lonely, SendMessageOptions::RequireReceiver);
  ASSERT_EQ(log.Lines().size(), 1u);
  // The text says SendMessage for the upward and the broadcast form too, so the same line is
  // expected for all three.
  EXPECT_EQ(log.Lines()[0].text, "SendMessage Ping has no receiver! (object 'lonely')");
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}

// The empty braces fill the argument slot so that the option can be given after it; the last
// lambda names each case after its row.
INSTANTIATE_TEST_SUITE_P(
    Messages, NoReceiver,
    ::testing::Values(
        NoReceiverCase{"Send", [](GameObject& o, SendMessageOptions opt) { o.SendMessage("Ping", {}, opt); }},
        NoReceiverCase{"Upwards", [](GameObject& o, SendMessageOptions opt) { o.SendMessageUpwards("Ping", {}, opt); }},
        NoReceiverCase{"Broadcast", [](GameObject& o, SendMessageOptions opt) { o.BroadcastMessage("Ping", {}, opt); }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(MessageTest, RequireReceiverIsTheDefault) {
  Make("lonely")->SendMessage("Ping");
  EXPECT_TRUE(log.Contains("SendMessage Ping has no receiver! (object 'lonely')"));
}

TEST_F(MessageTest, CallMethodReportsAnUnknownName) {
  auto* r = leaf->GetComponent<Receiver>();
  // CallMethod addresses one component and tells the caller by its result whether the name was
  // found; the int 3 is converted for Hit as it is in a message.
  EXPECT_TRUE(r->CallMethod("Hit", 3));
  EXPECT_FALSE(r->CallMethod("Nope"));
  EXPECT_EQ(Trace(), (Lines{"leaf.Hit 3"}));
  EXPECT_TRUE(log.Contains("method 'Nope' is not callable on 'leaf'"));
}

}  // namespace
}  // namespace coretest
