/*
 * Keeps one level index that stays inside the current list of names. Both setters end in the same
 * clamp, so the index remains usable when the list shrinks.
 */
#include "platform/render/qualitysettings.h"

#include "platform/core/engine.h"
#include "platform/core/mathf.h"

namespace engine {

QualitySettings::QualitySettings(Engine&)
    : names_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}, level_(5) {}

QualitySettings& QualitySettings::Get() { return Engine::Current().Service<QualitySettings>(); }

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  static_cast<void>(applyExpensiveChanges);  // nothing is rendered, so nothing is expensive
  QualitySettings& q = Get();
  // An empty list gives level 0. With six names, 9 becomes 5 and -2 becomes 0.
  q.level_ = q.names_.empty() ? 0 : Mathf::Clamp(level, 0, static_cast<int>(q.names_.size()) - 1);
}

int QualitySettings::GetQualityLevel() { return Get().level_; }

const std::vector<std::string>& QualitySettings::Names() { return Get().names_; }

void QualitySettings::SetNames(std::vector<std::string> names) {
  QualitySettings& q = Get();
  q.names_ = std::move(names);
  // Clamps the old level again: 5 becomes 2 when three names are left.
  SetQualityLevel(q.level_);
}

}  // namespace engine
