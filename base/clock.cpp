#include "base/clock.h"

#include <cstdio>

namespace {

bool clockFixed = false;
std::time_t fixedTime = 0;

std::tm localParts(std::time_t t) {
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts;
}

}  // namespace

std::time_t currentTime() { return clockFixed ? fixedTime : std::time(nullptr); }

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

void fixClockForTesting(std::time_t t) {
  clockFixed = true;
  fixedTime = t;
}

void useSystemClock() { clockFixed = false; }
