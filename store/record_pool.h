// Employee records made by a load, taken from blocks of kPooledRecordsPerBlock
// records: a file of thousands of records costs one allocation per block,
// not one per record, and no allocator overhead per record.
//
// A pooled record is the list's like any other: it is never moved, and
// freeing it (unlinking or discarding it) gives it back. A block is freed
// once every record taken from it has been given back; a slot given back is
// not handed out again. Records made one by one with new (the editors, the
// tools) are not the pool's, and givePooledEmployeeBack says so. Under
// AddressSanitizer the slots not handed out and those given back are
// poisoned, so a use after free is still caught.
#pragma once

#include <cstddef>

#include "store/records.h"

constexpr std::size_t kPooledRecordsPerBlock = 512;

// A value-initialized record; null when a new block cannot be allocated.
EmployeeRecord* takePooledEmployee();

// Ends the record and true when it came from the pool; false, with nothing
// done, for any other record.
bool givePooledEmployeeBack(EmployeeRecord* record);
