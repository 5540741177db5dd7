/*
 * Update widens or narrows one spread value, and LateUpdate draws the four bars from it. Awake
 * switches the object off, so nothing is drawn until something else turns it on.
 */
#include "combat/rig/crosshair.h"

#include <cmath>
#include <cstdio>

#include "platform/input/input.h"
#include "platform/ui/screen.h"

using namespace engine;

namespace rig {

void Crosshair::Awake() {
  GetGameObject().SetActive(false);
  SetColor(tex, crosshairColor);
  lineStyle.background = tex;
}

void Crosshair::SetColor(std::string& texture, const Color& color) {
  char name[64];
  std::snprintf(name, sizeof name, "fill(%.3f,%.3f,%.3f,%.3f)", color.r, color.g, color.b, color.a);
  texture = name;
}

void Crosshair::Update() {
  const float dt = Time::DeltaTime();
  if (Input::GetMouseButton(0) || Input::GetKey(KeyCode::W))
    spread.spread += spread.spreadPerSecond * kRate * dt;
  else
    spread.spread -= spread.decreasePerSecond * kRate * dt;
  // With the defaults, opening from 20 to 60 takes 40 / 150, about 0.27 s, and closing takes 40 /
  // 125 = 0.32 s.
  spread.spread = Mathf::Clamp(spread.spread, spread.minSpread, spread.maxSpread);
}

void Crosshair::LateUpdate() {
  if (!drawCrosshair) return;
  const float cx = static_cast<float>(Screen::Width() / 2), cy = static_cast<float>(Screen::Height() / 2);
  const float halfWidth = std::floor(width / 2.0f), s = spread.spread;
  GUI::Box({cx - halfWidth, cy - (s + height), width, height}, "", lineStyle);
  GUI::Box({cx - halfWidth, cy + s, width, height}, "", lineStyle);
  // The side bars swap width and height, so one pair of sizes serves both directions.
  GUI::Box({cx + s, cy - halfWidth, height, width}, "", lineStyle);
  GUI::Box({cx - (s + height), cy - halfWidth, height, width}, "", lineStyle);
}

}  // namespace rig
