// The start screen: the double-line frame around the content window, the
// greeting by the hour of the start time, the listing and deletion of the
// infraction log, the loading of both record files and a key to go on.
// From here on the screen fills the whole terminal.
#pragma once

#include <ctime>

// "morning," before 12, "afternoon," from 12 to 17, "evening," from 18.
const char* greetingWord(int hour);

// startTime: the calendar time taken as the very first step of the run.
void showStartScreen(std::time_t startTime);
