#include "console/keys.h"

#include "console/backend.h"

int readKey() { return consoleBackend().nextKey(); }
