// SPDX-License-Identifier: GPL-3.0-or-later
// The few calls of the command line that are not savefile access, for POSIX
// and for Windows: reading a list (which may be a pipe), the arguments and
// standard streams, the place and names of temporary files.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace karvel::cli {

inline constexpr int kStandardInput = 0;

// Opens a file (or a pipe) to read its bytes; a descriptor, or -1 with errno set.
int OpenToRead(const std::string& path);
// Up to `n` bytes; 0 at the end, -1 with errno set on failure.
ssize_t ReadSome(int fd, char* buffer, size_t n);
void CloseDescriptor(int fd);

// Whether the path names something that can be read but not as a savefile
// is read: neither a regular file nor a folder (Windows has none a path
// reaches that its file layer would not refuse).
bool NotRegular(const std::string& path);
// The folder of temporary files (TMPDIR or /tmp; on Windows the user's).
std::string TemporaryFolder();
unsigned long ProcessId();

// The arguments in UTF-8: on Windows read again from the wide command line
// (argv is in the ANSI code page, which cannot hold every name).
std::vector<std::string> Arguments(int argc, char** argv);
// On Windows: standard input and output in binary mode (no CR added or
// taken away) and UTF-8 on the console. Nothing to do on POSIX.
void PrepareStandardStreams();

}  // namespace karvel::cli
