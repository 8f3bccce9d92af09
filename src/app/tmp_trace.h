/*
 * Writes a labelled line to stderr with the monotonic clock in microseconds.
 */
#pragma once
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <unistd.h>
inline void tmp_trace(const char* what) {
    timespec t; clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "TRACE %ld %s\n", t.tv_sec * 1000000L + t.tv_nsec / 1000, what);
}
