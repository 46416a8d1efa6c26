/*
 * Forwards both key questions to the active backend and keeps no state.
 */
#include "console/keys.h"

#include "console/backend.h"

int readKey() { return consoleBackend().nextKey(); }

bool keysTypeCodePage437Letters() { return consoleBackend().typesCodePage437Letters(); }
