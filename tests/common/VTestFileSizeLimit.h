#pragma once
#include <QByteArray>

#include <functional>

// Runs work in a child process whose files can grow to limit bytes at most:
// a write past it fails with EFBIG, as one on a full disk fails with ENOSPC
// (SIGXFSZ is ignored). Reading is not limited. The child sends back what
// work answers; exitCode is -1 when it did not end of itself within the test
// function's own limit (VTestWorkWaitMs).
struct VTestChildResult {
    QByteArray said;
    int exitCode = -1;
};
VTestChildResult VTestWithFileSizeLimit(qint64 limit, const std::function<QByteArray()> &work);
