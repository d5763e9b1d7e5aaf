#pragma once

// What the tests learn about this process's own system calls.

#ifndef _WIN32
#include <linux/io_uring.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <fstream>
#include <string>

namespace pt::test {

// The read() system calls this process has made so far; -1 when the system does not tell.
inline long ReadCallCount() {
#ifdef _WIN32
  return -1;
#else
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value)
    if (key == "syscr:")
      return value;
  return -1;
#endif
}

// Counts the read() calls made while it lives, less those of counting itself.
class ReadCallCounter {
public:
  ReadCallCounter() {
    const long first = ReadCallCount();
    counting_ = ReadCallCount() - first;
    start_ = ReadCallCount();
  }
  bool Available() const { return start_ >= 0; }
  long Calls() const { return ReadCallCount() - start_ - counting_; }

private:
  long counting_ = 0;
  long start_ = 0;
};

// Whether the kernel lets this process set up a completion ring (a container may forbid it):
// with one, asking whether a watched file changed costs no system call.
inline bool KernelOffersRings() {
#ifdef _WIN32
  return false;
#else
  io_uring_params params{};
  const long ring = syscall(__NR_io_uring_setup, 2, &params);
  if (ring < 0)
    return false;
  close(static_cast<int>(ring));
  return true;
#endif
}

} // namespace pt::test
