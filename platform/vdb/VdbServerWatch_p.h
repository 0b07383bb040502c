#pragma once
#include <chrono>
#include <cstdint>

// Bounds the program's wait for a database server's answer. A statement
// blocks the thread that runs it inside the driver until the server answers;
// a frozen server (stopped, swapped out, a virtual machine paused) or a
// network cut without a reset never does: the server's system still answers
// TCP keepalives for a frozen server, a Unix socket has none, and a cancel
// request needs a server that answers. So the layer watches each statement
// from a thread of its own: past the bound the connection's socket is shut
// down (never closed: the driver still owns its descriptor), the blocked call
// returns with an error, and the layer takes the connection for lost, as one
// the server dropped.
//
//     VdbServerWatch watch(socket, bound); // on the thread of the statement
//     ok = query.exec(...);
//     if (!ok && watch.Fired()) ...        // the bound had passed
class VdbServerWatch {
public:
    // Watches the socket `fd` (none when negative) for `timeout` seconds
    // and a grace from now, until the object goes.
    VdbServerWatch(int fd, int timeout);

    // What the watch waits beyond the bound, which a server is told as its
    // statement_timeout: a server that answers ends a slow statement
    // itself (a refusal, the connection kept) before the watch takes the
    // connection for lost.
    static constexpr std::chrono::milliseconds kGrace{2000};
    ~VdbServerWatch();
    VdbServerWatch(const VdbServerWatch &) = delete;
    VdbServerWatch &operator=(const VdbServerWatch &) = delete;

    // Whether the bound passed and the socket was shut down.
    bool Fired() const;

private:
    // A descriptor of our own for the same socket: the driver may close
    // its descriptor while the statement fails, and the number may then
    // name another file; ours keeps naming this socket until we close it.
    int m_fd = -1;
    std::uint64_t m_id = 0;
};
