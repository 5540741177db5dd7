#pragma once
// The number of solo levels. The mission grid offers one button per level and the
// combat scene's per-level tables hold one entry per level (its reward table one more),
// so both read this one count.
inline constexpr int kLevelCount = 30;
