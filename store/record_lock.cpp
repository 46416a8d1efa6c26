/*
 * Defines the one shared lock flag, which starts out locked.
 */
#include "store/record_lock.h"

int16_t recordsLocked = 1;
