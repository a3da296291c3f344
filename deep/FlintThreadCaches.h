// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

// FLINT, and Arb on it, keep caches per thread (the pool of freed big integers, the constants
// Arb has computed to some precision) that only flint_cleanup() on that thread frees: a thread
// that ends without it leaves them behind, and LeakSanitizer reports them. flint_cleanup() is
// not free (the next use fills the caches again), so it is called once per unit of work and
// never per pixel, in exactly two places:
//  - by the deep engine (RunDeepView), at the end of each task it hands to threads it does not
//    own (TBB's workers, which a render may stop when it is done) that replayed orbits for the
//    extras. A task of a counts-only run is not freed, though its ball-path pixels fill the
//    fmpz pool too: freeing and filling it again per task costs about as much as the task's
//    ball pixels (Ball1e30OneThread in bench/DeepBench.cpp ran three times as long), so a
//    worker stopped before the process ends leaves that pool behind;
//  - by the proved engine (picture/ProvedEngine), at the end of each of its runs on the thread
//    that called it (a draw thread ends after its job), whether the run returns or throws.
// Callers of the proved engine, on whatever thread, need no FLINT call of their own.

#include <flint/flint.h>

namespace vortane::deep {

// Frees the calling thread's FLINT caches as it goes out of scope, if on. Declared before the
// FLINT values of its scope, so that their memory has gone back to the caches when it runs.
class ThreadCachesFreed {
public:
    explicit ThreadCachesFreed(bool on = true) : on_(on) {}
    ~ThreadCachesFreed()
    {
        if (on_) {
            flint_cleanup();
        }
    }
    ThreadCachesFreed(const ThreadCachesFreed&) = delete;
    ThreadCachesFreed& operator=(const ThreadCachesFreed&) = delete;

private:
    bool on_;
};

}  // namespace vortane::deep
