// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

namespace vortane {

// Ctrl+C (SIGINT), SIGTERM and SIGHUP end the renderer at once, as their default action
// does: while it computes there is no file of its own to clean up. The one exception is the
// short time in which output files are written through temporary files: there a signal is
// held (see HeldInterrupts) and acted on once the files are either all committed or all
// abandoned, so no temporary file is ever left behind. A FIFO or device that the writing waits
// on (a reader that never comes, or takes nothing) is waited on in slices that ask whether a
// signal is held, so such a wait never holds a signal back.
void InstallInterruptHandling();

// Whether a progress line stands on the terminal; a signal that ends the program erases it.
void SetProgressLineShown(bool shown);

// Work in progress outside the program: a child process and a file of its making (a video
// under its temporary name). A signal that ends the program kills the child, waits for it and
// removes the file, so nothing is left half made. 0 and nullptr: none. `path` must stay
// valid until it is cleared.
void SetWorkInProgress(int child, const char* path);

// While one exists, the signals above are held instead of ending the program. Pending()
// tells whether one has arrived; the destructor then ends the program with it.
class HeldInterrupts {
public:
    HeldInterrupts();
    ~HeldInterrupts();
    HeldInterrupts(const HeldInterrupts&) = delete;
    HeldInterrupts& operator=(const HeldInterrupts&) = delete;

    bool Pending() const;
};

}  // namespace vortane
