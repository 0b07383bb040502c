/*
 * Keeps pane states in the profile as version-tagged base 64 text. Load undoes what Save built and
 * assigns the caller's state only once the version and the encoding have passed.
 */
#include "VDockingPaneManagerLayout.h"
#include "VRegistry.h"

// Stored form: the version, ":", the state in base 64.

bool VDockingPaneManagerLayout::Save(const QString &name, int version, const QByteArray &state)
{
    if (name.isEmpty())
        return false;
    // Base 64 has no colon, so the first one ends the version: version 3 with the bytes ab is
    // stored as 3:YWI=.
    const QString value = QString::number(version) + u':' + QString::fromLatin1(state.toBase64());
    return VRegistry().WriteProfileString(Section(), name, value);
}

bool VDockingPaneManagerLayout::Load(const QString &name, int version, QByteArray &state)
{
    if (name.isEmpty())
        return false;
    const QString value = VRegistry().GetProfileString(Section(), name);
    const qsizetype colon = value.indexOf(u':');
    // Covers a value without a colon, such as an empty one, and a value with nothing before it.
    if (colon <= 0)
        return false;
    bool ok = false;
    const int stored = value.left(colon).toInt(&ok);
    if (!ok || stored != version)
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(value.mid(colon + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // An empty state counts as none stored, just like broken base 64.
    if (!decoded || decoded.decoded.isEmpty())
        return false;
    state = decoded.decoded;
    return true;
}

void VDockingPaneManagerLayout::Remove(const QString &name)
{
    VRegistry().DeleteEntry(Section(), name);
}
