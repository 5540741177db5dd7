#pragma once
// Reads the two feeds once per start of the process: the common settings feed into the
// hub's settings, the category feed into the cross-promotion links and the push start;
// then downloads the images they name (the menu ad, the more-games tiles one by one).
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "platform/core/core.h"

class XMLReader : public engine::Behaviour {
 public:
  static constexpr size_t kMaxFeedBytes = 256u << 10;  // a feed is a few kilobytes
  static constexpr double kTimeoutSeconds = 20.0;
  // Feed images held at once (the menu ad and the more-games tiles); each image is also
  // capped on its own.
  static constexpr size_t kImageBudgetBytes = 8u << 20;

  pugi::xml_node MainNode;        // "GameData"
  pugi::xml_node MainMenuAdNode;  // "games"
  pugi::xml_node MoreGamesNode;   // "moregames"
  int NextMGIndex = 0;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("LoadAllCommonXML", &XMLReader::LoadAllCommonXML);
    t.Add("LoadMenuAdXML", &XMLReader::LoadMenuAdXML);
  }

  void Start() override;

  engine::Routine LoadAllCommonXML();
  engine::Routine LoadMenuAdXML();
  // Apply a parsed document; false when the apply stopped before its end.
  bool ReadAllCommonXmlData();
  bool ReadMenuAdXmlData();
  engine::Routine LoadMenuAd();
  engine::Routine DownloadImg(std::string url, int Index);
  int IsFoundMGLink(int Index) const;

  // How each feed ended, for the run's summary: "applied", "partial", "failed", "offline".
  const std::string& CommonResult() const { return commonResult_; }
  const std::string& CategoryResult() const { return categoryResult_; }
  // After a run: "unread" in the summary when its feeds did not both end (no hub was
  // booted, or the run stopped first), so every run of the game says how its feeds went.
  static void ReportUnreadFeeds();

 private:
  enum class Feed { Common, Category };
  engine::Routine LoadFeed(Feed feed);
  void Ended(Feed feed, std::string result);
  // What the next image may weigh: the per-image cap, or less as the budget runs out.
  // Images on their way count with the most they may bring.
  size_t ImageAllowance() const;

  pugi::xml_document commonDoc_, categoryDoc_;
  std::string commonResult_, categoryResult_;
  int commonValues_ = 0, categoryValues_ = 0;  // values the last apply of each feed set
  size_t imageBytesAsked_ = 0;                 // the caps of the image requests on their way
};
