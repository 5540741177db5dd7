/*
 * Downloads two XML feeds, writes their values into the hub and then fetches the images they name.
 * Start launches one LoadFeed coroutine per feed; each downloads, parses into a member document,
 * applies the values and reports to Ended, which writes the run summary once both are in. An apply
 * reads attributes through FeedStep in a fixed order and stops at the first bad one, keeping what
 * was already written. The image coroutines share one byte budget, counted from the images the hub
 * holds plus the requests still running.
 */
#include "ads/xmlreader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ads/adhubpeers.h"
#include "ads/admanager.h"
#include "ads/adrotation.h"
#include "ads/feedlinks.h"
#include "ads/feedvalues.h"
#include "ads/lcmoregames.h"
#include "ads/notificationcontroller.h"
#include "platform/core/cleantext.h"
#include "platform/core/runstats.h"
#include "platform/net/http.h"
#include "platform/services/device.h"

using namespace engine;

namespace {

// Bounds the attribute numbers tried, mgImgLink1 to mgImgLink10; higher numbers in the feed are
// not looked at.
constexpr int kMaxMoreGames = 10;

enum class Form { Text, Link, Image };

// One feed's apply: its root's name and how many values it has set so far.
struct FeedTally {
  const char* feed;
  // The count is a reference to the reader's own member, so all steps of one apply add to the same
  // number, and it can still be read after an early return.
  int& values;
};

// Reads the attributes of one element in order; the first one missing or malformed
// ends the apply, with one log line naming it. Every value read is counted, since it
// is applied right after.
class FeedStep {
 public:
  FeedStep(pugi::xml_node parent, const char* element, FeedTally tally) : element_(element), tally_(tally) {
    node_ = parent.child(element);
    if (!node_) Stop("", "missing element");
  }
  // For a node found by the caller. The element name comes from the document here, so it is
  // cleaned before it can appear in a log line.
  FeedStep(pugi::xml_node node, FeedTally tally) : node_(node), element_(CleanText(node.name())), tally_(tally) {}

  bool Ok() const { return ok_; }
  pugi::xml_node Node() const { return node_; }

  std::optional<std::string> Text(const char* attr, Form form = Form::Text) {
    // After a stop each further read gives nullopt, which is why callers can chain reads with ||
    // and test only the result. An attribute that is present but empty is a success and returns an
    // empty string.
    if (!ok_) return std::nullopt;
    pugi::xml_attribute a = node_.attribute(attr);
    if (!a) return Stop(attr, "missing attribute"), std::nullopt;
    std::string value = a.value();
    // An empty address means "none"; any other must be one the game may use.
    if (!value.empty() && form == Form::Link && !FeedLinks::IsOpenableLink(value))
      return Stop(attr, "a link that is neither https nor the store"), std::nullopt;
    if (!value.empty() && form == Form::Image && !FeedLinks::IsImageAddress(value))
      return Stop(attr, "an image address that is neither http nor https"), std::nullopt;
    Debug::Log(std::string("------ feed ") + tally_.feed + " " + element_ + " " + attr + "=" + CleanText(value));
    ++tally_.values;
    return value;
  }
  bool Int(const char* attr, int& out) {
    auto text = Text(attr);
    if (!text) return false;
    auto v = FeedValues::Int(*text);
    if (!v) return Stop(attr, "not a whole number"), false;
    out = *v;
    return true;
  }
  bool Decimal(const char* attr, float& out) {
    auto text = Text(attr);
    if (!text) return false;
    auto v = FeedValues::Decimal(*text);
    if (!v) return Stop(attr, "not a decimal number with '.'"), false;
    out = *v;
    return true;
  }
  // Clears `out`, then appends the items before the first one that fails.
  bool IntList(const char* attr, std::vector<int>& out) {
    auto text = Text(attr);
    if (!text) return false;
    out.clear();
    if (!FeedValues::AppendIntList(*text, out)) return Stop(attr, "an item is not a whole number"), false;
    return true;
  }
  void Stop(const std::string& attr, const std::string& why) {
    // Only the first stop is logged, so the line in the log names the cause and not what followed
    // from it.
    if (!ok_) return;
    ok_ = false;
    Debug::LogError(std::string("---------- feed ") + tally_.feed + " stopped at " + element_ + (attr.empty() ? "" : " ") +
                    attr + ": " + why);
  }

 private:
  pugi::xml_node node_;
  std::string element_;
  FeedTally tally_;
  bool ok_ = true;
};

// The push ids in one value, application id and project id joined by '_'.
bool ApplyPushIds(FeedStep& step) {
  auto value = step.Text("onesignal");
  if (!value) return false;
  // Splits at the first '_': "abc_12_3" gives the application id "abc" and the project id "12_3".
  // The format is checked even when there is no notification controller to receive the ids.
  const size_t sep = value->find('_');
  if (sep == std::string::npos) return step.Stop("onesignal", "no project id after '_'"), false;
  if (NotificationController* push = NotificationController::instance.Get()) {
    push->OneSignalAppID = value->substr(0, sep);
    push->GoogleProjectID = value->substr(sep + 1);
  }
  return true;
}

// Bytes of feed images the hub holds (the menu ad and every more-games slot).
size_t ImageBytesHeld(const AdManager& hub) {
  size_t held = hub.menuAdImg ? hub.menuAdImg->size() : 0;
  for (const std::string& image : hub.MgImgList) held += image.size();
  return held;
}

// Parses `text` into `doc`; on failure `doc` is left empty and the reason returned.
std::optional<std::string> Parse(const std::string& text, pugi::xml_document& doc) {
  doc.reset();
  // The size is tested before parsing, so an oversized text never builds a tree.
  if (text.size() > XMLReader::kMaxFeedBytes) return "the document is larger than the feed limit";
  // The DTD is kept as a node only to refuse it: no entity is ever defined or expanded.
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
  if (!r) {
    // pugixml keeps the part of the tree it read before an error, so the document is reset to keep
    // half a feed from being applied.
    doc.reset();
    return std::string(r.description()) + " at offset " + std::to_string(r.offset);
  }
  for (pugi::xml_node n : doc.children())
    if (n.type() == pugi::node_doctype) {
      // The reset frees the nodes this loop walks over, so the function has to return right after
      // it.
      doc.reset();
      return "a document type declaration is not accepted";
    }
  return std::nullopt;
}

}  // namespace

void XMLReader::Start() {
  // The two feeds load side by side and may end in either order; Ended copes with both.
  StartCoroutine("LoadAllCommonXML");
  StartCoroutine("LoadMenuAdXML");
}

Routine XMLReader::LoadAllCommonXML() { return LoadFeed(Feed::Common); }
Routine XMLReader::LoadMenuAdXML() { return LoadFeed(Feed::Category); }

Routine XMLReader::LoadFeed(Feed feed) {
  AdManager* hub = AdManager::instance.Get();
  if (!hub || !hub->isWifi_OR_Data_Availble()) {
    Debug::Log("No Internet Connection to get XML data");
    Ended(feed, "offline");
    co_return;
  }
  const std::string url = feed == Feed::Common ? hub->AllCommonUrl : hub->MenuAdUrl;
  auto request = Http::Get(url, kTimeoutSeconds, kMaxFeedBytes);
  co_await WaitFor(request);
  if (!request->Error().empty()) {
    Debug::LogError("---------- error DoSomething " + CleanText(request->Error()));
    Ended(feed, "failed");
    co_return;
  }
  // The documents are members because the public nodes only point into them; with a local document
  // they would dangle once this coroutine ended.
  pugi::xml_document& doc = feed == Feed::Common ? commonDoc_ : categoryDoc_;
  // A failed parse does not return here. The document is empty by then, so the root lookup below
  // gives a null node, the apply returns false and the feed ends as "failed".
  if (auto failure = Parse(request->Text(), doc)) {
    Debug::LogError("----------------Error loading :\n" + *failure);
    // A category feed that is applied in full starts the push itself, after its ids are set; an
    // unreadable one starts it here with the ids already in place.
    if (feed == Feed::Category)
      if (NotificationController* push = NotificationController::instance.Get()) push->initOneSignalLocally();
  }
  bool applied = false;
  if (feed == Feed::Common) {
    MainNode = doc.child("GameData");
    applied = ReadAllCommonXmlData();
  } else {
    MainMenuAdNode = doc.child("games");
    applied = ReadMenuAdXmlData();
  }
  const int values = feed == Feed::Common ? commonValues_ : categoryValues_;
  Ended(feed, applied ? "applied" : (values > 0 ? "partial" : "failed"));
}

void XMLReader::Ended(Feed feed, std::string result) {
  (feed == Feed::Common ? commonResult_ : categoryResult_) = std::move(result);
  const std::string& a = commonResult_;
  const std::string& b = categoryResult_;
  // The first feed to end returns here; the second one writes the summary.
  if (a.empty() || b.empty()) return;
  // "partial" only when some value was applied but not all; "failed" when none was.
  const auto some = [](const std::string& r) { return r == "applied" || r == "partial"; };
  std::string all = "partial";
  // Equal results stand as they are. "applied" with "failed" gives "partial", and "offline" with
  // "failed" gives "failed".
  if (a == b) all = a;
  else if (!some(a) && !some(b)) all = a == "offline" && b == "offline" ? "offline" : "failed";
  RunStats::Set("feeds", all);
}

void XMLReader::ReportUnreadFeeds() {
  // Leaves a summary alone that Ended has already written.
  if (!RunStats::All().contains("feeds")) RunStats::Set("feeds", "unread");
}

// Writes each value into the hub as soon as it is read and undoes nothing on a stop: earlier
// settings keep their new values and later ones their old values. Moving a block therefore changes
// what survives a broken feed.
bool XMLReader::ReadAllCommonXmlData() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return false;
  commonValues_ = 0;
  const FeedTally feed{"GameData", commonValues_};
  // IntList clears a list before filling it, so a bad item can leave it shorter than before. An
  // index of 3 with only 2 items left would point past the end, and the indexes are then set anew.
  auto stop = [&] {
    // A rotation list cut short must not keep an index past its end.
    if (hub->AdIndexAtRAdsList >= static_cast<int>(hub->RotationAdsList.size()) ||
        hub->AdIndexAtVideoRAdsList >= static_cast<int>(hub->RotationVideoAdsList.size()))
      hub->SetInitialAdIndex();
    return false;
  };
  if (!MainNode) {
    Debug::LogError("---------- feed GameData stopped: no GameData element");
    return false;
  }

  FeedStep levels(MainNode, "PopUpLvls", feed);
  if (!levels.IntList("RateInLvls", hub->RatingPopInLevels) || !levels.IntList("ShareInLvls", hub->SharingPopInLevels))
    return stop();

  FeedStep coins(MainNode, "Coins", feed);
  if (!coins.Int("RateCoins", hub->RateCoins) || !coins.Int("ShareCoins", hub->ShareCoins)) return stop();

  FeedStep rotation(MainNode, "AdType", feed);
  if (!rotation.IntList("RotationType", hub->RotationAdsList) ||
      !rotation.IntList("RotationRewardType", hub->RotationVideoAdsList))
    return stop();
  // The indexes belonged to the old lists, so they are set again as soon as both lists are
  // replaced.
  hub->SetInitialAdIndex();

  FeedStep desc(MainNode, "Desc", feed);
  auto rateDesc = desc.Text("RateDesc");
  if (!rateDesc) return stop();
  hub->RateDesc = CleanText(*rateDesc);  // shown on the prompt
  auto shareDesc = desc.Text("ShareDesc");
  if (!shareDesc) return stop();
  hub->ShareDesc = CleanText(*shareDesc);

  FeedStep delays(MainNode, "Addelay", feed);
  if (!delays.Decimal("lcaddelay", hub->LcAdDelay) || !delays.Decimal("lfaddelay", hub->LfAdDelay) ||
      !delays.Decimal("prelfdelay", hub->PreLfAdDelay) || !delays.Decimal("upldelay", hub->LsAdDelay) ||
      !delays.Int("Addelay", hub->AdDelay))
    return stop();
  // Depends on AdDelay having been read just above. A delay of 30 sets the last ad to -30, one
  // full delay before time zero.
  hub->LastAdShownTime = -static_cast<float>(hub->AdDelay);

  FeedStep share(MainNode, "shareLink", feed);
  auto shareUrl = share.Text("urlFB", Form::Link);
  if (!shareUrl) return stop();
  hub->ShareUrl = *shareUrl;

  FeedStep pages(MainNode, "AdIn", feed);
  std::vector<int> items;
  // The result is kept for later, so that the items before a bad one still reach their slots. With
  // 3 slots and 4 good items, slots 0 to 2 are written and the fourth stops the apply.
  const bool listOk = pages.IntList("pages", items);
  // Item i overwrites slot i, up to the first item that fails or finds no slot.
  for (size_t i = 0; i < items.size(); ++i) {
    if (i >= hub->AdInPages.size()) {
      pages.Stop("pages", "more items than the " + std::to_string(hub->AdInPages.size()) + " page slots");
      return stop();
    }
    hub->AdInPages[i] = items[i];
  }
  if (!listOk) return stop();

  // The element may be absent without ending the apply, but once present its ids must be well
  // formed.
  if (MainNode.child("Notification")) {
    FeedStep ids(MainNode, "Notification", feed);
    if (!ApplyPushIds(ids)) return stop();
  }

  MoreGamesNode = MainNode.child("moregames");
  if (MoreGamesNode) {
    FeedStep games(MoreGamesNode, feed);
    hub->MgImgLinkList.clear();
    for (int i = 1; i <= kMaxMoreGames; ++i) {
      const std::string attr = "mgImgLink" + std::to_string(i);
      // Gaps in the numbering are skipped and the list closes up: with only mgImgLink1 and
      // mgImgLink3 present, the addresses land in slots 0 and 1.
      if (!MoreGamesNode.attribute(attr.c_str())) continue;
      auto link = games.Text(attr.c_str(), Form::Image);
      if (!link) return stop();
      hub->MgImgLinkList.push_back(*link);
    }
    hub->MgLinkToList.clear();
    // Counting only up to the number of images keeps the target list from growing longer than the
    // image list, which DownloadImg relies on when it uses an index checked against the targets.
    for (size_t i = 1; i <= hub->MgImgLinkList.size(); ++i) {
      const std::string attr = "mgLinkto" + std::to_string(i);
      if (!MoreGamesNode.attribute(attr.c_str())) continue;
      auto link = games.Text(attr.c_str(), Form::Link);
      if (!link) return stop();
      hub->MgLinkToList.push_back(*link);
    }
    // One empty slot per address, so slot i belongs to address i. This must happen before the
    // download starts, because DownloadImg gives up on an index outside this list.
    hub->MgImgList.assign(hub->MgImgLinkList.size(), std::string());
    if (hub->MgImgLinkList.empty()) {
      games.Stop("mgImgLink1", "no image address");
      return stop();
    }
    // Only the first image is started here; the coroutine moves through the others itself.
    StartCoroutine(DownloadImg(hub->MgImgLinkList[0], 0));
  }
  return true;
}

bool XMLReader::ReadMenuAdXmlData() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return false;
  categoryValues_ = 0;
  const FeedTally feed{"games", categoryValues_};
  if (!MainMenuAdNode) {
    Debug::LogError("---------- feed games stopped: no games element");
    return false;
  }
  // The entry's element is named after the application identifier. A missing child is a null node
  // in pugixml, which tests false and leads to the "common" entry.
  pugi::xml_node entry = MainMenuAdNode.child(Device::ApplicationIdentifier().c_str());
  if (entry) {
    FeedStep own(entry, feed);
    // Push ids are optional and are read only from the game's own entry, not from "common".
    if (entry.attribute("onesignal") && !ApplyPushIds(own)) return false;
  } else {
    entry = MainMenuAdNode.child("common");
  }
  if (!entry) {
    Debug::LogError("---------- feed games stopped: neither this game's entry nor common");
    return false;
  }
  FeedStep step(entry, feed);
  auto image = step.Text("mimg", Form::Image);
  if (!image) return false;
  hub->MenuAdImgLink = *image;
  auto linkTo = step.Text("linkto", Form::Link);
  if (!linkTo) return false;
  hub->MenuAdLinkTo = *linkTo;
  auto mgLink = step.Text("MgLink", Form::Link);
  if (!mgLink) return false;
  hub->MgLink = *mgLink;
  auto exitLink = step.Text("exitLink", Form::Link);
  if (!exitLink) return false;
  hub->ExitLink = *exitLink;

  // Has to follow the link reads above, since LoadDummyUrls takes ExitLink and MgLink from the
  // hub.
  AdHubPeers::Call(HubPeer::WebView, "LoadDummyUrls");
  if (!hub->MenuAdImgLink.empty()) StartCoroutine(LoadMenuAd());
  if (NotificationController* push = NotificationController::instance.Get()) push->initOneSignalLocally();
  return true;
}

Routine XMLReader::LoadMenuAd() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) co_return;
  const size_t allowance = ImageAllowance();
  if (allowance == 0) {
    Debug::LogError("menuAd not loaded=the image budget is spent");
    co_return;
  }
  auto request = Http::GetImage(hub->MenuAdImgLink, kTimeoutSeconds, allowance);
  // The whole allowance is reserved while the request runs, so a more-games download started
  // meanwhile cannot claim the same bytes. Afterwards it is given back, and the image counts by
  // its real size once the hub holds it.
  imageBytesAsked_ += allowance;
  co_await WaitFor(request);
  imageBytesAsked_ -= allowance;
  if (!request->Error().empty()) {
    Debug::LogError("menuAd not loaded=" + CleanText(request->Error()));
    co_return;
  }
  Debug::Log("------ menuAd loaded (" + std::to_string(request->Text().size()) + " bytes)");
  // The hub is looked up again because it may have gone away during the wait.
  if (AdManager* h = AdManager::instance.Get()) h->OnMenuAdImageDownloaded(request->Text());
}

// The address is taken by value so that the coroutine owns its copy; the hub's list can be
// replaced while a download is waiting.
Routine XMLReader::DownloadImg(std::string url, int Index) {
  // One link after another, never in parallel, so a repeated address is fetched once.
  for (;;) {
    AdManager* hub = AdManager::instance.Get();
    if (!hub || Index < 0 || Index >= static_cast<int>(hub->MgImgList.size())) co_return;
    NextMGIndex = Index + 1;
    const auto slot = static_cast<size_t>(Index);
    const size_t allowance = ImageAllowance();
    const int same = IsFoundMGLink(Index);
    // A copy takes up as many bytes as a download, since every slot holds its own string, so it
    // has to fit the allowance too.
    if (same >= 0 && hub->MgImgList[static_cast<size_t>(same)].size() <= allowance) {
      hub->MgImgList[slot] = hub->MgImgList[static_cast<size_t>(same)];
    } else if (same >= 0 || allowance == 0) {
      // The images held stay within their budget: this slot stays empty.
      Debug::LogError("------ more-games image " + std::to_string(Index + 1) + " skipped: the image budget is spent");
    } else {
      auto request = Http::GetImage(url, kTimeoutSeconds, allowance);
      imageBytesAsked_ += allowance;
      co_await WaitFor(request);
      imageBytesAsked_ -= allowance;
      // Both the hub and the slot are checked again after the wait, as another apply may have
      // resized the list.
      hub = AdManager::instance.Get();
      // A failed image leaves its slot empty: the tile shows nothing.
      if (!hub || slot >= hub->MgImgList.size()) co_return;
      hub->MgImgList[slot] = request->Error().empty() ? request->Text() : std::string();
    }
    const int slots = static_cast<int>(hub->MgImgList.size());
    const bool more = NextMGIndex < static_cast<int>(hub->MgLinkToList.size()) && NextMGIndex < slots;
    LCMoreGames* panel = LCMoreGames::instance.Get();
    // The panel is built once the last slot has been handled, whether or not its image arrived.
    // With 5 slots that is when NextMGIndex reaches 5.
    if (panel && !panel->IsCreatedMGList && NextMGIndex >= slots) panel->CreateMGList(slots);
    if (!more) co_return;
    Index = NextMGIndex;
    url = hub->MgImgLinkList[static_cast<size_t>(Index)];
  }
}

size_t XMLReader::ImageAllowance() const {
  const AdManager* hub = AdManager::instance.Get();
  const size_t used = (hub ? ImageBytesHeld(*hub) : 0) + imageBytesAsked_;
  // Testing for a spent budget first keeps the unsigned subtraction from wrapping to a huge
  // allowance. With 7 MiB held or reserved out of 8, the next image gets 1 MiB or the per-image
  // cap, whichever is smaller.
  return used >= kImageBudgetBytes ? 0 : std::min(Http::kImageMaxBytes, kImageBudgetBytes - used);
}

// Finds another slot with the same address whose image has already arrived, or returns -1. For
// addresses A, B, A, index 2 gives 0 once slot 0 holds bytes; if that download failed the slot is
// empty, the result is -1 and the address is requested again.
int XMLReader::IsFoundMGLink(int Index) const {
  const AdManager* hub = AdManager::instance.Get();
  if (!hub || Index < 0 || Index >= static_cast<int>(hub->MgImgLinkList.size())) return -1;
  const auto& links = hub->MgImgLinkList;
  for (size_t i = 0; i < links.size() && i < hub->MgImgList.size(); ++i)
    if (static_cast<int>(i) != Index && links[i] == links[static_cast<size_t>(Index)] && !hub->MgImgList[i].empty())
      return static_cast<int>(i);
  return -1;
}
