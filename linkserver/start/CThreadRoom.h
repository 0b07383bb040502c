#pragma once
#include "lumolink_start_export.h"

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
class LUMOLINK_START_EXPORT CThreadRoom {
public:
    static constexpr int kMaxPaintingThreads = 4;
    // Qt's painting keeps its buffers on the stack in blocks of a few KB.
    static constexpr unsigned kPaintingStackBytes = 1024 * 1024;
    // How long a pool thread may take to start once a thread of its kind
    // has started; passed only when it did not start after all.
    static constexpr int kStartWaitMs = 30000;

    // Makes and keeps up to `nWanted` threads of the global pool (no more
    // than the machine runs at once) and caps the pool at them; the count
    // made. 0: not one could start, and nothing may be painted. Once.
    static int KeepPaintingThreads(int nWanted = kMaxPaintingThreads);
    // Whether a thread with a stack of that size (0: the system's default,
    // which Qt's own threads take) starts now. A thread seen to start
    // leaves its stack to the next thread of its size.
    static bool CanStart(unsigned nStackBytes);
};
