#include "platform/core/log.h"

#include <algorithm>
#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct LogState {
  std::vector<LogCapture*> captures;
  std::shared_ptr<spdlog::logger> out;
  LogLevel min = LogLevel::Debug;
  bool quiet = false;
};

LogState& State() {
  static LogState s;
  return s;
}

spdlog::logger& Out() {
  LogState& s = State();
  if (!s.out) {
    s.out = std::make_shared<spdlog::logger>("game", std::make_shared<spdlog::sinks::stdout_sink_mt>());
    s.out->set_pattern("%v");
    s.out->set_level(spdlog::level::trace);
  }
  return *s.out;
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Debug, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  if (s.quiet || level < s.min) return;
  switch (level) {
    case LogLevel::Debug: Out().info("{}", text); break;
    case LogLevel::Warning: Out().warn("warning: {}", text); break;
    case LogLevel::Error: Out().error("error: {}", text); break;
  }
}

bool Debug::ConfigureOutput(LogLevel min, const std::string& file, std::string* error) {
  LogState& s = State();
  std::shared_ptr<spdlog::logger> out;
  if (!file.empty()) {
    try {
      out = std::make_shared<spdlog::logger>("game", std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, true));
    } catch (const spdlog::spdlog_ex& e) {
      if (error) *error = e.what();
      return false;
    }
    out->set_pattern("%v");
    out->set_level(spdlog::level::trace);
    out->flush_on(spdlog::level::trace);
  }
  s.min = min;
  s.out = std::move(out);
  return true;
}

void Debug::SetQuiet(bool quiet) { State().quiet = quiet; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsPart(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
