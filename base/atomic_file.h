// Whole-file replacement written as a stream, so that a file is never seen
// half-written: AtomicFile writes to a temporary file beside the target,
// through a fixed buffer, and commit() puts it in the target's place whole.
//
// The temporary is the target's name with ".tmp" appended, always the same
// name, so the one that a kill or a power cut leaves behind is replaced by
// the next replacement of that file and they never pile up; no reader ever
// opens one. Whatever has that name is unlinked first and the temporary is
// created anew with O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode 0600,
// so a link or a FIFO planted there is never followed or waited on.
//
// The target's place: a regular file there is replaced; a symbolic link is
// replaced by the new file, never written through; a directory, FIFO,
// device or socket refuses the replacement (the file does not open).
// Mode: the permissions given, or with kKeepPermissions those of the
// regular file replaced, and 0600 (whatever the umask) for a new file or
// one that replaces a link.
//
// commit(): the buffer is written out, the final mode set, the data
// flushed to disk (fsync), the temporary closed and renamed over the
// target, and the target's directory synced. It is true only when every
// step succeeded. A failure up to the rename leaves the target as it was
// and removes the temporary. A failing directory sync fails the commit too:
// the target then holds the whole new content, never a torn one, but it is
// not known to be on disk. Destroyed without a commit (a failed write, an
// exception unwinding through it), the object closes and removes its
// temporary; so does removePendingTemporary() (base/pending_temporary.h)
// while it is open, for the ways out that do not unwind.
//
// While bytes are written SIGXFSZ is ignored: a file-size limit fails the
// write instead of killing the program. Errors are remembered: after the
// first failure every write and the commit fail, and error() is the errno
// of that first failure.
//
// A writer of several files that must change together splits the commit:
// closeWhole() puts the content whole on disk under the temporary's name
// (a failure removes it), install() renames it over the target (a failure
// keeps it, for the caller to discard() or leaveInPlace()), and the caller
// syncs the directory once with syncDirectoryOf.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

constexpr int kKeepPermissions = -1;
inline constexpr const char* kTemporarySuffix = ".tmp";
constexpr std::size_t kAtomicFileBufferSize = 32 * 1024;

class AtomicFile {
 public:
  // name is a path, relative to the current directory or absolute.
  explicit AtomicFile(const char* name, int permissions = kKeepPermissions);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // True from a successful open until the commit or the first failure.
  bool isOpen() const { return fd_ >= 0 && !failed_; }
  // Takes the bytes; false once anything has failed.
  bool write(const void* bytes, std::size_t count);
  bool commit();
  // The errno of the first failure, 0 while none.
  int error() const { return error_; }

  // The two halves of commit() without the directory sync; see above.
  bool closeWhole();
  bool install();
  // Closes and removes the temporary, if it is still there.
  void discard();
  // Forgets a whole temporary without removing it, so that it outlives
  // this object under its name.
  void leaveInPlace();
  // Takes the temporary out of what a break (removePendingTemporary)
  // removes, keeping it this object's: once a journal names it, it is the
  // only copy of its half of the save.
  void keepOnBreak() { forgetTemporary(); }

 private:
  bool writeOut(const void* bytes, std::size_t count);
  bool flushBuffer();
  bool stillOurTemporary() const;
  void forgetTemporary();
  // Keeps errno as the error unless one is kept already; always false.
  bool noteFailure();

  std::string name_;
  std::string temporary_;
  int fd_ = -1;
  bool failed_ = false;
  int error_ = 0;
  bool temporaryMade_ = false;  // the temporary exists under its name
  int pendingSlot_;
  mode_t mode_ = 0600;
  std::size_t buffered_ = 0;
  unsigned char buffer_[kAtomicFileBufferSize];
};

// fsync of the directory, so that a rename or a new name in it is on disk;
// false with errno set when that fails. A file system that keeps nothing
// to sync for a directory (EINVAL) counts as synced.
bool syncDirectory(const std::string& directory);

// The directory that holds name: "." for a bare name, "/" for one at the
// root.
std::string directoryOf(const std::string& name);

// syncDirectory of the directory that holds name.
bool syncDirectoryOf(const char* name);

// Unlinks the temporary of the named file that a kill may have left, so
// that a writer of several files can keep to one temporary at a time.
void removeStaleTemporary(const char* name);

// The whole of bytes as the new content of the file, with the signals that
// end the program held back meanwhile (base/held_signals.h).
bool replaceFileAtomically(const char* name, const unsigned char* bytes, std::size_t count,
                           int permissions = kKeepPermissions);
