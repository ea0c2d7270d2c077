// The sound device the programs these tests start find: one that plays into
// nothing, unless the test run has set another. The test of the missing
// device names its own.
#include <cstdlib>

namespace {

const int AlsaNulla = ::setenv("ALSA_CONFIG_PATH", PENDOLUX_ALSA_NULLA, 0);

}  // namespace
