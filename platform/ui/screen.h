#pragma once
// The screen in pixels: 1280x720 at 96 dpi until a driver or test says otherwise.
// Overlay canvases cover it, and pointer positions are measured on it (origin bottom-left).
namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  // Sizes of 0 or less are refused with an error line; canvases follow a new size.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
