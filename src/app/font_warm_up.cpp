#include "app/font_warm_up.h"

#ifdef MONOPX_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <system_error>
#endif

namespace monopx {

FontWarmUp::FontWarmUp() {
#ifdef MONOPX_HAVE_FONTCONFIG
    // fontconfig's initialisation is thread-safe: should Qt ask for fonts before the thread
    // is done, one of the two loaded configurations is dropped and both go on with the other.
    try {
        loader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt loads the configuration itself when it needs it.
    }
#endif
}

FontWarmUp::~FontWarmUp() {
    if (loader_.joinable()) {
        loader_.join();
    }
}

}  // namespace monopx
