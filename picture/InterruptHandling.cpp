// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "InterruptHandling.h"

#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vortane {

namespace {

// What a signal does now. The handler and the writer agree on it with one atomic exchange,
// so a signal either ends the program before any temporary file exists or is held until the
// files are settled. Lock-free atomics are safe to use in a signal handler.
enum Phase : int { kRunning, kHolding, kEnding };
std::atomic<int> g_phase{kRunning};
std::atomic<int> g_heldSignal{0};
std::atomic<bool> g_progressShown{false};
std::atomic<int> g_child{0};
std::atomic<const char*> g_childFile{nullptr};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<const char*>::is_always_lock_free);

// Ends the program by the signal's default action, so the parent sees it killed by that
// signal; only async-signal-safe calls.
void EndBySignal(int signal)
{
    if (g_progressShown.load()) {
        static constexpr char kErase[] = "\r\033[K";
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, kErase, sizeof kErase - 1);
    }
    if (const int child = g_child.load(); child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);  // dead before its file goes: it cannot make it again
    }
    if (const char* file = g_childFile.load()) {
        ::unlink(file);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnSignal(int signal)
{
    int phase = kRunning;
    if (g_phase.compare_exchange_strong(phase, kEnding)) {
        EndBySignal(signal);  // delivered as soon as this handler returns
        return;
    }
    if (phase == kHolding) {
        g_heldSignal.store(signal);
    }
}

}  // namespace

void InstallInterruptHandling()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESTART;  // a held signal must not break the file writes
    for (const int signal : kSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        // A signal the caller chose to ignore (nohup, a background job) stays ignored.
        if (previous.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
}

void SetProgressLineShown(bool shown)
{
    g_progressShown.store(shown);
}

void SetWorkInProgress(int child, const char* path)
{
    g_child.store(child);
    g_childFile.store(path);
}

HeldInterrupts::HeldInterrupts()
{
    int phase = kRunning;
    if (!g_phase.compare_exchange_strong(phase, kHolding)) {
        // A signal is already ending the program on another thread.
        for (;;) {
            pause();
        }
    }
}

HeldInterrupts::~HeldInterrupts()
{
    g_phase.store(kRunning);
    if (const int signal = g_heldSignal.load()) {
        g_phase.store(kEnding);
        EndBySignal(signal);
    }
}

bool HeldInterrupts::Pending() const
{
    return g_heldSignal.load() != 0;
}

}  // namespace vortane
