#pragma once
// `ironquake prefs list|get KEY`: prints what the game has stored in a data folder.
#include <ostream>
#include <string>

namespace app {

// Returns the process exit code: 0, or 1 when there is no store or no such key.
int PrefsList(const std::string& dataDir, std::ostream& out);
int PrefsGet(const std::string& dataDir, const std::string& key, std::ostream& out);

}  // namespace app
