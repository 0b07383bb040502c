#pragma once

// The calls the layer makes itself into the server's client library
// (libpq), in a library of their own (libvdb_pq.so, over libpq) beside
// libvdb.so, which the server's engine loads when a server database is
// first used: a program that opens none (a job on a file) maps neither
// libpq nor the score of libraries it brings. Qt's driver for the server
// loads libpq for itself once it connects. The library exports each
// function under its name below, with C linkage.
namespace VdbPqCalls {

// The socket of a connection (a PGconn), -1 when it has none.
using SocketFn = int (*)(const void *connection);
// Whether a server answers a connection begun with libpq's keywords and
// values (null-terminated arrays) within `ms` milliseconds.
using AnswersFn = bool (*)(const char *const *keys, const char *const *values, int ms);

inline constexpr const char *LibraryName = "vdb_pq";
inline constexpr const char *SocketName = "VdbPqSocket";
inline constexpr const char *AnswersName = "VdbPqAnswers";

} // namespace VdbPqCalls
