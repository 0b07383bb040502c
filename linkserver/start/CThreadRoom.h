#pragma once
#include "lumolink_start_export.h"

#include <QString>

// Threads that the program waits for must be able to start: Qt starts some
// of its own and waits for them with no way of hearing that one could not
// start (no room left for its stack under a limit on the address space, or
// no more threads allowed), and the program then waits for good, its bus's
// end included.
//
// Qt's raster painting hands the parts of a large fill (and of an image's
// conversion or scaling) to Qt's global thread pool and waits for them: a
// pool thread that did not start takes its part with it, the window stays
// black and the program answers nothing more. So the pool's threads are
// made at start, while there is room, and kept for the program's life; the
// pool never has to start another one. Each is made right after a thread of
// the same stack was seen to start and end, which leaves its stack to it.
//
// Under a limit on the number of processes and threads (`ulimit -u`, which
// counts every process of the user; a container's limit on its processes)
// the painting threads would take what the bus's thread and the work of a
// call need: those are weighed first, and a painting thread is kept only
// while room for them stays beside it.
class LUMOLINK_START_EXPORT CThreadRoom {
public:
    static constexpr int kMaxPaintingThreads = 4;
    // Threads of the system's default stack that serving needs at once: the
    // bus's, and those a call's work may run together (a file's reader, a
    // database's checkpoint and its commit).
    static constexpr int kServingThreads = 4;
    // With windows, the window system's own (its events' reader).
    static constexpr int kWindowThreads = 1;
    // Qt's painting keeps its buffers on the stack in blocks of a few KB.
    static constexpr unsigned kPaintingStackBytes = 1024 * 1024;
    // How long a pool thread may take to start once a thread of its kind
    // has started; passed only when it did not start after all.
    static constexpr int kStartWaitMs = 30000;

    // Makes and keeps up to `nWanted` threads of the global pool (no more
    // than the machine runs at once), each only while `nLeaveRoom` threads
    // of the default stack can still start beside it, and caps the pool at
    // them; the count made. 0: not one could start, and nothing may be
    // painted; pWhy then says why (WhyNoThread). Once.
    static int KeepPaintingThreads(int nWanted = kMaxPaintingThreads, int nLeaveRoom = 0, QString *pWhy = nullptr);
    // Whether a thread with a stack of that size (0: the system's default,
    // which Qt's own threads take) starts now. A thread seen to start
    // leaves its stack to the next thread of its size.
    static bool CanStart(unsigned nStackBytes);
    // Starts a thread with a stack of that size and, at the same time,
    // `nBeside` of the default stack, and ends them: 0 when all started,
    // else the error of the first that did not (EAGAIN for a limit).
    static int TryStart(unsigned nStackBytes, int nBeside = 0);
    // What a thread of that size met when it failed with nError: the
    // address space (`ulimit -v`, limit in KB) or the memory when a stack of
    // its size finds no room now, else the number of processes and threads
    // (`ulimit -u`, or the system's or the container's own); another error
    // is itself.
    struct Shortage {
        enum EKind { Processes, SystemThreads, AddressSpace, Memory, OtherError } eKind = OtherError;
        qulonglong nLimit = 0; // of Processes and AddressSpace
        int nError = 0;
    };
    static Shortage WhatIsShort(unsigned nStackBytes, int nError);
    // The same in the log's words.
    static QString WhyNoThread(unsigned nStackBytes, int nError);
};
