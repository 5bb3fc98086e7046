#include "FontWarmUp.h"

#ifdef KESTRAVA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace kestrava {

FontWarmUp::FontWarmUp() {
#ifdef KESTRAVA_FONTCONFIG
  // Qt uses the configuration FcInit makes current, so nothing is read twice.
  thread_ = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp() { Wait(); }

void FontWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace kestrava
