// Archiving a store: copies of employee.dat, depart.dat (when there is
// one) and whichever of the three reports exist, under a name that did not
// exist before. The password files and the log are never copied. Every
// file is read before anything is written, opened without following a
// symbolic link: a link in depart.dat's or a report's place is left out
// with a warning and the archive goes on with the rest; employee.dat, which
// every command of an archive needs, fails the archive when it is a link.
//
// The copies are made in an owner-only directory of a unique temporary
// name beside the target ("<target>.tmp.XXXXXX", the target's name cut
// where it would make the whole too long). Each copy is written
// under its name with ".tmp" appended, flushed to disk, read back and
// compared with the store's bytes, and only then renamed to its own name,
// so even a temporary directory left by a kill holds no short copy under a
// store file's name. The directory is flushed too and then renamed to the
// target's name, which must still be free. A failure removes the temporary
// directory (and the store's archive folder when this run made it and it
// is empty again), so an archive is either whole under its name or not
// there. An archive is a store of its own: every command reads it with -C.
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

// Where an archive went, what it holds, and the files left out.
struct ArchiveOutcome {
  std::string directory;
  std::vector<ArchivedFile> files;
  std::vector<std::string> warnings;  // "<path> is a symbolic link; skipped"
};

// How the target is named. kExactly: target itself, an error when it
// exists. kDefault: the store's archive folder is made when it is missing
// and refused when it is a symbolic link (never followed) or no directory,
// and a name taken already (two archives in one second) is followed by
// "-2", "-3" ... until one is free; the rename that claims a name refuses
// one made meanwhile, so two runs never share one.
enum class ArchiveNaming { kExactly, kDefault };

// Copies the store's files into target. False with why when a file cannot
// be read or written or no name is free; outcome.warnings holds the links
// left out either way.
bool archiveStore(const std::string& store, const std::string& target, ArchiveNaming naming,
                  ArchiveOutcome& outcome, std::string& why);
