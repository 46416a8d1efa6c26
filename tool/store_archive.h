// Archiving a store: copies of employee.dat, depart.dat (when there is
// one) and whichever of the three reports exist, under a name that did not
// exist before. The password files and the log are never copied, and a
// symbolic link in a copied file's place is never followed (the file
// counts as one that cannot be read). Every file is read before anything
// is written. The copies are made in an owner-only directory of a unique
// temporary name beside the target ("<target>.tmp.XXXXXX"), each
// owner-only and flushed to disk, the directory flushed too, and then the
// directory is renamed to the target's name, which must still be free. A
// failure removes the temporary directory, so an archive is either whole
// under its name or not there. An archive is a store of its own: every
// command reads it with -C.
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
