#pragma once
#include "vfc_export.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

class QMimeData;
class VArchive;

// Data that arrived from the clipboard or a drop, read by clipboard format.
// The object keeps its own copy, so it stays valid when the clipboard
// changes or the drop ends. Records come from outside: OpenData's stream
// checks every length against the bytes present and throws
// VArchiveException rather than read past them.
class VFC_EXPORT VDataObject {
public:
    VDataObject();
    ~VDataObject();
    VDataObject(const VDataObject &) = delete;
    VDataObject &operator=(const VDataObject &) = delete;

    // Takes the clipboard's data; false when the clipboard is empty.
    bool AttachClipboard();
    // Takes the data of a drop (null: nothing).
    void Attach(const QMimeData *data);

    bool IsDataAvailable(unsigned format) const;
    // The record of the format as a stream, valid until the next OpenData
    // or the object's end; null when the data holds none.
    VArchive *OpenData(unsigned format);
    QByteArray GetData(unsigned format) const;
    QString GetText() const;

private:
    QHash<QString, QByteArray> m_formats; // by MIME type
    QString m_text;
    QByteArray m_open;
    std::unique_ptr<VArchive> m_archive;
};
