#include "record/Experience.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/OneBased.h"

namespace kestrava {
namespace {

// The least experience of each level 1..99, as the game counts it: a character has level n
// from kLevelExperience[n - 1] on, and no more than the last value at all.
constexpr std::array<std::uint32_t, kMaxLevel> kLevelExperience{
    0,          500,        1500,       3750,       7875,       14175,      22680,      32886,
    44396,      57715,      72144,      90180,      112725,     140906,     176132,     220165,
    275207,     344008,     430010,     537513,     671891,     839864,     1049830,    1312287,
    1640359,    2050449,    2563061,    3203826,    3902260,    4663553,    5493363,    6397855,
    7383752,    8458379,    9629723,    10906488,   12298162,   13815086,   15468534,   17270791,
    19235252,   21376515,   23710491,   26254525,   29027522,   32050088,   35344686,   38935798,
    42850109,   47116709,   51767302,   56836449,   62361819,   68384473,   74949165,   82104680,
    89904191,   98405658,   107672256,  117772849,  128782495,  140783010,  153863570,  168121381,
    183662396,  200602101,  219066380,  239192444,  261129853,  285041630,  311105466,  339515048,
    370481492,  404234916,  441026148,  481128591,  524840254,  572485967,  624419793,  681027665,
    742730244,  809986056,  883294891,  963201521,  1050299747, 1145236814, 1248718217, 1361512946,
    1484459201, 1618470619, 1764543065, 1923762030, 2097310703, 2286478756, 2492671933, 2717422497,
    2962400612, 3229426756, 3520485254};
static_assert(kLevelExperience.back() == kMaxExperience);

}  // namespace

std::optional<std::uint32_t> LevelExperience(int level) {
  if (level < 1 || level > kMaxLevel) return std::nullopt;
  return kLevelExperience[ZeroBased(level)];
}

int LevelForExperience(std::uint32_t experience) {
  // The last level whose least experience the value reaches; the table rises strictly.
  const auto above = std::upper_bound(kLevelExperience.begin(), kLevelExperience.end(), experience);
  return std::max(1, static_cast<int>(above - kLevelExperience.begin()));
}

}  // namespace kestrava
