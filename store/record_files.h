// The record files "employee.dat" and "depart.dat" in the current directory:
// plain sequences of 190- and 60-byte records in list order, no header.
//
// Loading appends the file's records to the (empty) list in file order, with
// links rebuilt from the order; a trailing piece shorter than a record is
// ignored. It is false when the file cannot be opened (a FIFO, device or
// directory of that name is never waited on or read), or cannot be read to
// its end, or a record cannot be allocated; then the list stays empty.
//
// Saving streams each non-empty list, record by record, into its file with
// base's AtomicFile: the temporary "<name>.tmp" beside it, flushed to disk,
// renamed over the old file, the directory synced. A failed save leaves the
// previous file whole and no temporary file behind; a failing directory
// sync alone leaves the new file whole and still counts as a failure. A new
// file is owner-only (0600), a replaced one keeps its mode, a link in its
// place is replaced. A save first removes the temporaries an earlier save
// cut short may have left, of both files, so that there is never more than
// one. The signals that end the program are held back until both files are
// done. An empty employee list leaves its file untouched,
// unless the list held records earlier in this run (employeeListHeldRecords):
// then an empty file is written. An empty department list leaves its file
// untouched. The result is false when a file could not be written whole.
#pragma once

bool loadEmployees();
bool loadDepartments();
bool saveRecords();

inline constexpr const char* kEmployeeFile = "employee.dat";
inline constexpr const char* kDepartmentFile = "depart.dat";

// The line shown at (21, 15) of the content window when saveRecords fails.
inline constexpr const char* kSaveFailedMessage = "Unable to save the records. Press any key...";
