#include "app/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void init_monopx_resources() {
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(help);
}

namespace monopx {

void init_resources() {
    static const bool done = (init_monopx_resources(), true);
    (void)done;
}

}  // namespace monopx
