// The order of the employee list: by department, then by name, both by
// compareNoCase. The list keeps it (store/lists.h) and a check of a store
// looks for records that break it.
#pragma once

#include "store/records.h"

// -1, 0 or +1 as a sorts before, with or after b.
int compareEmployeeOrder(const EmployeeRecord& a, const EmployeeRecord& b);
