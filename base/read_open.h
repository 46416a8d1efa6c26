// Opening a file for reading without ever waiting on it. Only a regular
// file (or a link to one) is opened: a FIFO, a device, a socket or a
// directory of that name counts as a file that cannot be read, and is
// never waited on. The file is looked at before it is opened, then opened
// with O_RDONLY | O_NONBLOCK | O_CLOEXEC and checked again with fstat, so
// nothing put in its place in between is read either.
//
// With LinkRule::kRefuse a symbolic link in the file's own place is never
// followed: it is refused with ELOOP, and the open adds O_NOFOLLOW so that
// a link put there after the look is refused too.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class LinkRule { kFollow, kRefuse };

// The open descriptor, or -1 with errno set: ENOENT when nothing has that
// name, EINVAL when it is no regular file, ELOOP for a refused link, else
// open's error. With info, the file's fstat is stored there.
int openForReading(const char* name, struct stat* info = nullptr,
                   LinkRule links = LinkRule::kFollow);

// The same as a binary stdio stream, or null.
std::FILE* openStreamForReading(const char* name, LinkRule links = LinkRule::kFollow);

// Reads the file at path whole through openForReading; false with errno
// set when it cannot be opened or read (ENOENT when nothing has that name,
// EFBIG when it holds more than limit bytes: no more than limit + 1 are
// read), and then bytes is empty.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes,
                   LinkRule links = LinkRule::kFollow, std::size_t limit = SIZE_MAX);
