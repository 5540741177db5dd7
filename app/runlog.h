#pragma once
// The run's --log. It may name no file of the data folder (the run's, or the user's own
// one where the run plays elsewhere), whatever path leads there: a log replaces its file,
// and a stored file it replaced would be lost. It is opened before the run and emptied
// only once the run is known to play (Debug::StartOutput), so a refused run changes no file.
#include <string>

#include "platform/core/log.h"

namespace app {

// Opens `log` for the run's lines of `min` and up (empty: standard output), holding
// them until the run starts. Why it may not be the log of a run on `dataDir`, and
// nothing is opened; "" when it is open.
std::string ReserveRunLog(engine::LogLevel min, const std::string& log, const std::string& dataDir);

}  // namespace app
