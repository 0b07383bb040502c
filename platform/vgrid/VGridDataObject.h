#pragma once
#include "vgrid_export.h"
#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// Rows on their way to or from the clipboard or a drag: data by MIME type
// (one type per registered clipboard-format name,
// "application/x-varnelcorp-<name>", plus "text/plain"), and for an intake
// the target row and the drop effect. The widgets copy it to and from
// QMimeData; the grid logic only sees this object.
class VGRID_EXPORT VGridDataObject {
public:
    enum Effect { effectNone = 0, effectCopy = 1, effectMove = 2, effectLink = 4 };

    static QString MimeOf(const QString &formatName);
    static QString TextMime() { return QStringLiteral("text/plain"); }

    void SetData(const QString &mime, const QByteArray &bytes) { m_data.insert(mime, bytes); }
    QByteArray GetData(const QString &mime) const { return m_data.value(mime); }
    bool HasFormat(const QString &mime) const { return m_data.contains(mime); }
    QStringList Formats() const { return m_data.keys(); }
    void Remove(const QString &mime) { m_data.remove(mime); }

    // Intake: the row the data is dropped on or pasted at (from 1; the
    // append row after the last one) and the effect it comes with (a paste
    // copies). AskDropEffect answers the effect to apply, 0 when refused.
    void SetTargetRow(int row) { m_targetRow = row; }
    int GetTargetRow() const { return m_targetRow; }
    void SetDropEffect(int effect) { m_effect = effect; }
    int AskDropEffect() const { return m_effect; }

    // What a grid can take in, declared while the data is offered.
    void SetInsertDataAvailable(const QString &mime, int insert, int link);
    bool IsInsertDataAvailable(const QString &mime) const { return m_insertable.contains(mime); }
    bool IsLinkAvailable(const QString &mime) const { return m_linkable.contains(mime); }

    // Saving: the formats wanted (all when none were named) and those a
    // grid marks not to be produced.
    void SetRequested(const QStringList &mimes) { m_requested = QSet<QString>(mimes.begin(), mimes.end()); }
    bool IsRequested(const QString &mime) const { return m_requested.isEmpty() || m_requested.contains(mime); }
    void MarkOff(const QString &mime) { m_markedOff.insert(mime); }
    bool IsMarkedOff(const QString &mime) const { return m_markedOff.contains(mime); }

private:
    QMap<QString, QByteArray> m_data;
    QSet<QString> m_insertable, m_linkable, m_requested, m_markedOff;
    int m_targetRow = 0;
    int m_effect = effectCopy;
};
