// Keeping the event thread beside the GUI thread during a stroke: both on one processor while
// paired, each with its former processors afterwards, and nothing done without such a thread.

#include "app/event_thread_pairing.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#endif

namespace monopx {
namespace {

#ifdef __linux__
int cpus_of(int thread) {
    cpu_set_t set;
    EXPECT_EQ(sched_getaffinity(thread, sizeof set, &set), 0);
    return CPU_COUNT(&set);
}

TEST(EventThreadPairing, KeepsBothThreadsOnOneProcessorForTheStrokeOnly) {
    std::atomic<int> helper_id{0};
    std::atomic<bool> done{false};
    std::thread helper([&] {
        pthread_setname_np(pthread_self(), "pairing-probe");
        helper_id = static_cast<int>(syscall(SYS_gettid));
        while (!done) {
            std::this_thread::yield();
        }
    });
    while (helper_id == 0) {
        std::this_thread::yield();
    }
    const int gui = static_cast<int>(syscall(SYS_gettid));
    const int gui_before = cpus_of(gui);
    const int helper_before = cpus_of(helper_id);
    {
        EventThreadPairing pairing("pairing-probe");
        pairing.begin();
        ASSERT_TRUE(pairing.paired());
        EXPECT_EQ(cpus_of(gui), 1);
        EXPECT_EQ(cpus_of(helper_id), 1);
        pairing.begin();  // a second press changes nothing
        pairing.end();
        EXPECT_FALSE(pairing.paired());
        EXPECT_EQ(cpus_of(gui), gui_before);
        EXPECT_EQ(cpus_of(helper_id), helper_before);
        pairing.begin();
    }  // the destructor ends the pairing too
    EXPECT_EQ(cpus_of(gui), gui_before);
    EXPECT_EQ(cpus_of(helper_id), helper_before);
    done = true;
    helper.join();
}

TEST(EventThreadPairing, DoesNothingWithoutTheEventThread) {
    const int gui = static_cast<int>(syscall(SYS_gettid));
    const int before = cpus_of(gui);
    EventThreadPairing pairing("no-such-thread");
    pairing.begin();
    EXPECT_FALSE(pairing.paired());
    EXPECT_EQ(cpus_of(gui), before);
}
#endif

}  // namespace
}  // namespace monopx
