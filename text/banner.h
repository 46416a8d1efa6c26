// The program's banner line: one line naming the program and its makers,
// the same in every program, screen and report that shows it.
#pragma once

inline constexpr const char* kBannerLine = "Payrota 1.0 - (c) 2026 The Payrota Team";
