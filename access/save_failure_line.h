// The line the program shows in the content window when the records cannot
// be saved, and where: at the end of a run (a missing second password file)
// and after the Save command. The caller waits for the key.
#pragma once

inline constexpr int kSaveFailedRow = 21;
inline constexpr int kSaveFailedColumn = 15;
inline constexpr const char* kSaveFailedMessage = "Unable to save the records. Press any key...";
