#include "base/clock.h"

#include <cstdio>

namespace {

// Whether the tests have fixed the clock, and at what time.
struct ClockSetting {
  bool fixed = false;
  std::time_t time = 0;
};

ClockSetting& clockSetting() {
  static constinit ClockSetting setting;
  return setting;
}

std::tm localParts(std::time_t t) {
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts;
}

}  // namespace

std::time_t currentTime() {
  const ClockSetting& setting = clockSetting();
  return setting.fixed ? setting.time : std::time(nullptr);
}

std::string dateText(std::time_t t) {
  const std::tm parts = localParts(t);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", parts.tm_mon + 1, parts.tm_mday,
                parts.tm_year % 100);
  return text;
}

std::string timeText(std::time_t t) {
  const std::tm parts = localParts(t);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

int localHour(std::time_t t) { return localParts(t).tm_hour; }

void fixClockForTesting(std::time_t t) { clockSetting() = ClockSetting{true, t}; }

void useSystemClock() { clockSetting() = ClockSetting{}; }
