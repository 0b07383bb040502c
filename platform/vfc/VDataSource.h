#pragma once
#include "vfc_export.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QMimeData;
class VArchive;

// Data put on the clipboard or dragged: the caller writes a record into the
// archive stream, then closes it under a clipboard format. Several records
// of different formats may follow one another; each CloseData ends one.
// A text goes along for other programs: the description, unless SetText
// names another.
class VFC_EXPORT VDataSource {
public:
    // clipboard non-zero: every CloseData puts the data closed so far on
    // the clipboard; zero: the data waits for DoDragDrop.
    explicit VDataSource(int clipboard = 0, const QString &description = QString());
    ~VDataSource();
    VDataSource(const VDataSource &) = delete;
    VDataSource &operator=(const VDataSource &) = delete;

    // The stream the current record is written into.
    VArchive &GetArchive();
    void SetText(const QString &text);

    // Ends the current record and keeps it under the format; 0 when the
    // format names nothing or the clipboard refused the data.
    int CloseData(unsigned format);
    // Drags what was closed offering the effects (VClipboard::DROPEFFECT_*);
    // the effect the drop took, 0 when none or nothing was closed.
    int DoDragDrop(int effects);

    // A new QMimeData with every record closed so far and the text.
    QMimeData *CreateMimeData() const;
    bool IsClipboard() const { return m_clipboard; }

private:
    bool m_clipboard;
    QString m_text;
    QByteArray m_current;
    std::unique_ptr<VArchive> m_archive;
    QList<QPair<QString, QByteArray>> m_closed; // MIME type and record
};
