// The start-up check of the scramble setting shared by both programs: with
// PAYROTA_SCRAMBLE set to anything but a number from 1 to 255 the program
// writes the reason to standard error and ends with status 1, before it
// shows or reads anything.
#pragma once

void requireValidScrambleSetting();
