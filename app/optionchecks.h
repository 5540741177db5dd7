#pragma once
// The checks a runner option's text must pass before the run starts: a refused value
// ends the program with its reason and a non-zero exit, so no run starts that could
// never end or could not write where it was told to.
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace app::checks {

// The longest run a limit may ask for: about eleven days of game time, or the frames
// of it at 60 frames per second.
inline constexpr double kMaxSeconds = 1e6;
inline constexpr long long kMaxFrames = 60'000'000;

CLI::Validator Seconds();    // a finite number in 0..kMaxSeconds
CLI::Validator Frames();     // a whole number in 0..kMaxFrames
CLI::Validator Seed();       // a whole number in 0..2^64-1
CLI::Validator NonEmpty();   // any text but ""
CLI::Validator InputFile();  // an existing file that is not a folder
CLI::Validator LogFile();    // a file that can be written, in a folder that exists

// Why `scene` is not one of `known` ("" when it is), naming the known ones.
std::string UnknownScene(const std::string& option, const std::string& scene, const std::vector<std::string>& known);

}  // namespace app::checks
