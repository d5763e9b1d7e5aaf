#pragma once

#include <vector>

// Gives the Cyrillic letters keys of their own on keycodes the X server's keyboard leaves
// empty or gives to multimedia keys, so that xdotool types them without changing the mapping
// while a client reads its keys. Made before the application connects; the keyboard is as it
// was again when this goes away.
class tCyrillicKeys {
public:
  tCyrillicKeys();
  ~tCyrillicKeys();
  tCyrillicKeys(const tCyrillicKeys&) = delete;
  tCyrillicKeys& operator=(const tCyrillicKeys&) = delete;

  // How many letters got keys (32 when all); 0 without a display.
  [[nodiscard]] int Mapped() const { return static_cast<int>(changed_.size()); }

private:
  struct Change {
    int code;
    std::vector<unsigned long> before;
  };
  void* display_ = nullptr; // kept open: a server that loses its last client resets
  std::vector<Change> changed_;
};
