#pragma once
#include "vfc_export.h"
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QIODevice;
class QSaveFile;

// A user's file written whole or not at all. The new contents go into a
// temporary file beside the old one, with the old file's mode, and replace it
// only when every write, the last flush and the sync to disk succeeded. On any
// failure (a full disk, a file-size limit, an error of the device) the old
// file stays as it was, the temporary file is removed and Error() says why.
//
// QSaveFile alone is not enough: its commit() ignores an error of the write
// that empties its buffer on closing, and then renames a cut or empty file
// over the old one.
class VFC_EXPORT VSaveFile {
public:
    explicit VSaveFile(QString path);
    // Removes the temporary file unless Commit() succeeded.
    ~VSaveFile();
    VSaveFile(const VSaveFile &) = delete;
    VSaveFile &operator=(const VSaveFile &) = delete;

    bool Open();
    // The temporary file; null before Open(). It lives as long as this
    // object, so that a writer still holding it after a failure or a commit
    // writes into nothing rather than into freed memory.
    QIODevice *Device() const;
    // Starts handing what was written so far to the disk, on a thread of
    // its own, once a step of bytes has come since the last time: the sync
    // of Commit then waits for the rest alone, and a large file reaches the
    // disk while it is being written. The bytes and the errors stay as they
    // would be without it.
    void WriteBack();
    bool Commit();
    void Cancel();
    const QString &Error() const { return m_error; }
    const QString &Path() const { return m_path; }

    // Opens, lets `write` fill the device, and commits. `write` answers false
    // (and may set the error) to leave the old file as it is.
    static bool Write(const QString &path, const std::function<bool(QIODevice &, QString &error)> &write,
                      QString *error = nullptr);
    // The same for contents already in memory.
    static bool Write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

private:
    bool Fail(const QString &why);
    // Waits for the hand-over started by WriteBack, if any.
    void EndWriteBack();

    QString m_path;
    QString m_error;
    std::unique_ptr<QSaveFile> m_file;
    bool m_committed = false;
    qint64 m_writtenBack = 0; // bytes handed to the disk so far
    std::thread m_writeBack;
    std::atomic_bool m_writingBack{false};
};
