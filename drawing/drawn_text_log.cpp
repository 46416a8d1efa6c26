/*
 * Keeps one program-wide pointer to a log that the caller owns.
 */
#include "drawing/drawn_text_log.h"

namespace {

std::vector<DrawnText>* theLog = nullptr;

}  // namespace

void setDrawnTextLog(std::vector<DrawnText>* log) { theLog = log; }

std::vector<DrawnText>* drawnTextLog() { return theLog; }
