#pragma once

#include <thread>

namespace kestrava {

// Reads the system's font configuration on a thread of its own while the application connects to
// the display. Qt reads it when the first font is asked for, and that alone takes about as long
// as making the application object; begun first, the two overlap on a machine with a second core.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Returns once the configuration is read; call it before the first font is used.
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace kestrava
