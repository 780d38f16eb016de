// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a one-key `set` (bench/cli-floor.sh): a static program that
// opens the file, reads it whole, writes four bytes at an offset, fsyncs and
// closes it, and nothing else.
//   usage: karvel16_floor_write FILE OFFSET
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int fd = ::open(argv[1], O_RDWR | O_CLOEXEC);
  if (fd < 0) return 1;
  static uint8_t bytes[1 << 20];
  ssize_t n = 0;
  for (ssize_t got; (got = ::read(fd, bytes + n, sizeof bytes - static_cast<size_t>(n))) > 0;)
    n += got;
  const off_t offset = std::atoll(argv[2]);
  if (offset < 0 || offset + 4 > n) return 1;
  // A value that differs each time, as the benchmark's `set` stores.
  uint8_t value[4] = {static_cast<uint8_t>(bytes[offset] == 10 ? 11 : 10), 0, 0, 0};
  if (::pwrite(fd, value, 4, offset) != 4 || ::fsync(fd) != 0) return 1;
  return ::close(fd) == 0 ? 0 : 1;
}
