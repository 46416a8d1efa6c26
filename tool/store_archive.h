// Archiving a store: copies of employee.dat, depart.dat (when there is
// one) and whichever of the three reports exist, made in a directory that
// did not exist before. The password files and the log are never copied.
// Every file is read before anything is written; each copy is owner-only
// and flushed to disk; a copy that fails removes the new directory again,
// so an archive is either whole or not there. An archive is a store of its
// own: every command reads it with -C.
#pragma once

#include <ctime>
#include <string>
#include <vector>

// store/archive/YYYY-MM-DDTHH-MM-SS, the local time at now.
std::string defaultArchiveDirectory(const std::string& store, std::time_t now);

// One archived file: its name in the store and its size.
struct ArchivedFile {
  std::string name;
  std::size_t size;
};

// Copies the store's files into target, which is made with its parent
// when that is the store's archive folder. False with why when a file
// cannot be read or written or target exists already.
bool archiveStore(const std::string& store, const std::string& target, bool makeParent,
                  std::vector<ArchivedFile>& archived, std::string& why);
