// The lock of the employee statistics records (base rates and pay roll
// numbers): recordsLocked is 1 while they are locked and 1 at every start;
// Unlock Records sets it to 0, Lock Records back to 1.
#pragma once

#include <cstdint>

extern int16_t recordsLocked;
