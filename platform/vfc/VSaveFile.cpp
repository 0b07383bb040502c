#include "VSaveFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Bytes written between two hand-overs to the disk.
constexpr qint64 kWriteBackStep = qint64(1) << 20;

QString systemError(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

VSaveFile::VSaveFile(QString path) : m_path(std::move(path)) {}

VSaveFile::~VSaveFile()
{
    Cancel();
    EndWriteBack();
}

void VSaveFile::EndWriteBack()
{
    if (m_writeBack.joinable())
        m_writeBack.join();
}

void VSaveFile::WriteBack()
{
#if defined(__linux__)
    if (!m_file || m_committed || !m_file->isOpen() || m_writingBack)
        return; // the hand-over before still runs: the next one takes these bytes too
    // A flush that fails leaves its error for Commit.
    if (!m_file->flush())
        return;
    const qint64 end = m_file->pos();
    if (end - m_writtenBack < kWriteBackStep)
        return;
    EndWriteBack();
    const int handle = m_file->handle();
    const qint64 from = m_writtenBack;
    m_writtenBack = end;
    m_writingBack = true;
    try {
        m_writeBack = std::thread([this, handle, from, end] {
            // Only starts the writing: the sync of Commit is what is checked.
            ::sync_file_range(handle, from, end - from, SYNC_FILE_RANGE_WRITE);
            m_writingBack = false;
        });
    } catch (const std::system_error &) {
        // No thread to be had: the sync of Commit writes these bytes too.
        m_writingBack = false;
        m_writtenBack = from;
    }
#endif
}

bool VSaveFile::Fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = why.isEmpty() ? QStringLiteral("Errore di scrittura / Write error") : why;
    Cancel();
    return false;
}

bool VSaveFile::Open()
{
    EndWriteBack();
    m_error.clear();
    m_committed = false;
    m_writtenBack = 0;
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly))
        return Fail(m_file->errorString());
    // The new file takes the old one's mode: the temporary file's own is not
    // the owner's choice, and a superuser's would widen it.
    struct stat old {};
    if (::stat(QFile::encodeName(m_path).constData(), &old) == 0 && ::fchmod(m_file->handle(), old.st_mode & 07777) != 0)
        return Fail(systemError());
    return true;
}

QIODevice *VSaveFile::Device() const
{
    return m_file.get();
}

bool VSaveFile::Commit()
{
    if (!m_file || m_committed || !m_file->isOpen())
        return Fail(QString());
    // Every failed write leaves an error behind in QSaveFile; the last
    // buffered bytes and the sync are checked here, as commit() does not.
    // Qt words a failed flush "Unknown error": the system's word is kept.
    errno = 0;
    const bool flushed = m_file->flush();
    const int flushError = errno;
    if (!flushed || m_file->error() != QFileDevice::NoError)
        return Fail(flushError ? systemError(flushError) : m_file->errorString());
    EndWriteBack();
    if (::fsync(m_file->handle()) != 0 && errno != EINVAL && errno != EROFS)
        return Fail(systemError());
    if (!m_file->commit())
        return Fail(m_file->errorString());
    m_committed = true;
    return true;
}

// The device stays (writers that still hold it write into nothing); the
// temporary file goes when this object does.
void VSaveFile::Cancel()
{
    // The file handed over goes only once the hand-over has let it go.
    EndWriteBack();
    if (m_file && !m_committed)
        m_file->cancelWriting();
}

bool VSaveFile::Write(const QString &path, const std::function<bool(QIODevice &, QString &)> &write, QString *error)
{
    VSaveFile file(path);
    QString why;
    bool ok = file.Open();
    if (ok && !write(*file.Device(), why))
        ok = file.Fail(why.isEmpty() ? file.Device()->errorString() : why);
    if (ok)
        ok = file.Commit();
    if (!ok && error)
        *error = file.Error();
    return ok;
}

bool VSaveFile::Write(const QString &path, const QByteArray &bytes, QString *error)
{
    return Write(
            path,
            [&](QIODevice &device, QString &) { return device.write(bytes) == bytes.size(); }, error);
}
