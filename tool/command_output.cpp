/*
 * Guards the store's own files against being named as an output, and sends a command's text to a
 * stream or a file, turning failures into a line on err and an exit status. Commands ask
 * outputAllowed first, because the deliver functions do not check the path themselves.
 */
#include "tool/command_output.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "store/record_files.h"
#include "store/save_journal.h"
#include "store/store_reader.h"

namespace {

// The files of a store that only the main program and the password
// utility write, the journal of a save and the temporaries it names
// among them.
const std::vector<std::string>& dataFiles() {
  // Built once, on the first call. The two temporaries are the record files' names with the suffix
  // added, so they follow any change to those names.
  static const std::vector<std::string> names{kEmployeeFile,
                                              kDepartmentFile,
                                              "!",
                                              "!!",
                                              "!!!",
                                              kSaveJournal,
                                              std::string(kEmployeeFile) + kTemporarySuffix,
                                              std::string(kDepartmentFile) + kTemporarySuffix};
  return names;
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int reportFailure(std::ostream& err, const std::string& message, int status) {
  err << "payrota-tool: " << message << "\n";
  return status;
}

void reportWarning(std::ostream& err, const std::string& message) {
  err << "payrota-tool: warning: " << message << "\n";
}

bool isStoreDataFile(const std::string& store, const std::string& named) {
  // "depart.dat/" names depart.dat as well, as a directory to be made.
  std::string path = named;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat storeInfo, folderInfo, target, dataFile;
  // The directories are compared as files, not as text, so "./store" and an absolute path to it
  // match. This test also catches a data file that does not exist yet.
  const bool inStore = ::stat(store.c_str(), &storeInfo) == 0 &&
                       ::stat(directoryOf(path).c_str(), &folderInfo) == 0 &&
                       sameFile(storeInfo, folderInfo);
  const bool targetExists = ::stat(path.c_str(), &target) == 0;
  for (const std::string& name : dataFiles()) {
    if (inStore && baseName(path) == name) return true;
    // stat follows symbolic links, so a link elsewhere that leads to an existing data file is
    // caught here although its name and directory differ.
    if (targetExists && ::stat(storePath(store, name.c_str()).c_str(), &dataFile) == 0 &&
        sameFile(target, dataFile))
      return true;
  }
  return false;
}

bool outputAllowed(const std::string& store, const std::string& output, std::ostream& err) {
  // Empty means standard output, which has no path to compare.
  if (output.empty() || !isStoreDataFile(store, output)) return true;
  reportFailure(err, "--output " + output + " is a data file of the store; it is never written",
                kExitUsage);
  return false;
}

int deliverOutput(const std::string& output, const std::string& text, ToolStreams streams) {
  // The whole text goes out as one piece, so both deliver functions share one path for writing and
  // for errors.
  return deliverOutputWith(
      output, [&text](const OutputWriter& write) { return write(text); }, streams);
}

int deliverOutputWith(const std::string& output, const OutputProducer& produce,
                      ToolStreams streams) {
  if (output.empty()) {
    produce([&streams](std::string_view piece) {
      streams.out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      return static_cast<bool>(streams.out);
    });
    return kExitDone;
  }
  std::string why;
  if (!replaceOutputFileWith(output, produce, why))
    return reportFailure(streams.err, why, kExitFailed);
  return kExitDone;
}
