#pragma once
// `ironquake prefs list|get KEY`: prints what the game has stored in a data folder, one
// record a line: a line break, a control or an invisible character in a key or a value
// is written out as an escape (\n, \x1b, \u202e, a backslash as \\), so a stored text
// can neither forge a record nor steer the terminal, and plain text reads as stored.
#include <ostream>
#include <string>

namespace app {

// They only read: nothing in the folder changes. Returns the process exit code: 0, or
// 1 (with the reason on stderr) when the store cannot be read or has no such key.
int PrefsList(const std::string& dataDir, std::ostream& out);
int PrefsGet(const std::string& dataDir, const std::string& key, std::ostream& out);

}  // namespace app
