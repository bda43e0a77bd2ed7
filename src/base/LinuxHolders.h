#pragma once
// Owners of Linux resources: a file descriptor, and memory that a C library
// hands over to be given back with free (xcb's replies). Each has exactly
// one holder, which releases it when it goes out of scope; holders move but
// never copy. Linux only.

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace brisander {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~UniqueFd() { Reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes the descriptor now and reports whether the system accepted it:
  // a written file's last error may show only here.
  bool Close() {
    if (fd_ < 0) return true;
    return ::close(std::exchange(fd_, -1)) == 0;
  }

 private:
  void Reset() { Close(); }
  int fd_ = -1;
};

struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};
// Memory from malloc, given back with free.
template <class T>
using UniqueMalloced = std::unique_ptr<T, FreeDeleter>;

}  // namespace brisander
