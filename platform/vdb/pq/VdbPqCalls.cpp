#include "VdbPqCalls.h"
#include "vdb_pq_export.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>
#include <type_traits>

// The signatures are checked against the ones the engine resolves.
extern "C" VDB_PQ_EXPORT int VdbPqSocket(const void *connection)
{
    return connection ? PQsocket(static_cast<const PGconn *>(connection)) : -1;
}
static_assert(std::is_same_v<decltype(&VdbPqSocket), VdbPqCalls::SocketFn>);

extern "C" VDB_PQ_EXPORT bool VdbPqAnswers(const char *const *keys, const char *const *values, int ms)
{
    // A connection begun and left at the server's first answer (which asks
    // for the password, or refuses): a frozen server's system takes the
    // connection and the request, but the server says nothing.
    PGconn *probe = PQconnectStartParams(keys, values, 0);
    if (!probe)
        return true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    bool answered = true;
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (PQstatus(probe) != CONNECTION_BAD && state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd fd{PQsocket(probe), short(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (fd.fd < 0 || left.count() <= 0 || ::poll(&fd, 1, int(left.count())) <= 0) {
            answered = fd.fd < 0;
            break;
        }
        if (state == PGRES_POLLING_READING)
            break; // the server has spoken
        state = PQconnectPoll(probe);
    }
    PQfinish(probe);
    return answered;
}
static_assert(std::is_same_v<decltype(&VdbPqAnswers), VdbPqCalls::AnswersFn>);
