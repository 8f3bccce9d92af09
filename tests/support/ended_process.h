#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace monopx::testing_support {

// The id of a process that has ended (and been reaped): a lock naming it names no live writer.
inline pid_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace monopx::testing_support
