#pragma once
#include "vfc_export.h"
#include <QBuffer>
#include <QByteArray>
#include <memory>

class VArchive;

// Saved settings of a dialog or a print: a block of bytes that its owner
// writes through DataToStore and reads back through DataToLoad, in a form
// of its own.
class VFC_EXPORT VState {
public:
    bool DataIsEmpty() const { return m_bytes.isEmpty(); }
    // A device reading the settings from the start; valid until the next
    // call of either function.
    QIODevice *DataToLoad();
    // A device writing the settings anew; they are kept when it is closed or
    // the next function is called.
    QIODevice *DataToStore();
    const QByteArray &GetBytes() const;
    void SetBytes(const QByteArray &bytes);

    // Stored form: the length in the string-length form of the archive
    // stream, then the bytes.
    void Save(VArchive &archive) const;
    void Load(VArchive &archive);

    bool operator==(const VState &other) const { return GetBytes() == other.GetBytes(); }

private:
    void flush() const;

    mutable QByteArray m_bytes;
    mutable std::shared_ptr<QBuffer> m_device;
    mutable QByteArray m_pending;
    mutable bool m_bStoring = false;
};
