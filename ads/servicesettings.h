#pragma once
// The built-in addresses, application ids and keys of the ad and service layer, in one
// table: the feed server, the push application ids per game category, the
// game-services ids, the maker's social pages, the ad networks' ids and the bot names
// service. The runner may point the feed server and the names service elsewhere before
// the hub wakes.
#include <array>
#include <string>

class ServiceSettings {
 public:
  // Base address of both feed files, with its trailing '/'.
  static const std::string& FeedServer();
  // `base` gains a trailing '/' when it has none.
  static void SetFeedServer(std::string base);
  // Base address of the bot names service, with its trailing '/'.
  static const std::string& NamesServer();
  static void SetNamesServer(std::string base);

  static constexpr const char* kDefaultFeedServer = "https://feeds.ironquake.example/";
  static constexpr const char* kDefaultNamesServer = "https://names.ironquake.example/";
  static constexpr const char* kShareUrl = "https://ironquake.example/share";
  static constexpr const char* kStorePrefix = "market://details?id=";

  // Push application ids, by `AdManager::GameCategory` (Action, Tapping and Other share one).
  static constexpr std::array<const char*, 8> kPushAppIds{
      "3f1c2a9e-5b7d-4e21-9c0a-1d2e3f4a5b6c",  // Driving
      "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d",  // Simulation
      "b2c3d4e5-f6a7-4b8c-9d0e-1f2a3b4c5d6e",  // Action
      "c4d5e6f7-a8b9-4c0d-8e1f-2a3b4c5d6e7f",  // Racing
      "d6e7f8a9-b0c1-4d2e-9f3a-4b5c6d7e8f90",  // Casual
      "b2c3d4e5-f6a7-4b8c-9d0e-1f2a3b4c5d6e",  // Tapping
      "e8f9a0b1-c2d3-4e4f-8a5b-6c7d8e9f0a1b",  // Match3
      "b2c3d4e5-f6a7-4b8c-9d0e-1f2a3b4c5d6e",  // Other
  };

  static constexpr const char* kLeaderboardId = "CgkIq4TlqfIGEAIQAA";
  static constexpr std::array<const char*, 10> kAchievementIds{
      "CgkIq4TlqfIGEAIQAQ", "CgkIq4TlqfIGEAIQAg", "CgkIq4TlqfIGEAIQAw", "CgkIq4TlqfIGEAIQBA", "CgkIq4TlqfIGEAIQBQ",
      "CgkIq4TlqfIGEAIQBg", "CgkIq4TlqfIGEAIQBw", "CgkIq4TlqfIGEAIQCA", "CgkIq4TlqfIGEAIQCQ", "CgkIq4TlqfIGEAIQCg",
  };

  static constexpr const char* kFacebookPage = "https://www.facebook.com/ironquakegame";
  static constexpr const char* kYoutubeChannel = "https://www.youtube.com/@ironquakegame";
  static constexpr const char* kTwitterPage = "https://twitter.com/ironquakegame";
  static constexpr const char* kInstagramPage = "https://www.instagram.com/ironquakegame";

  static constexpr const char* kAdmobInterstitialId = "ironquake-admob-interstitial";
  static constexpr const char* kAdmobRewardId = "ironquake-admob-rewarded";
  static constexpr const char* kVireoGameId = "ironquake-vireo";
  static constexpr const char* kIronSourceId = "8d3c71fa";
};
