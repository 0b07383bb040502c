#pragma once
#include "vfc_export.h"
#include <QByteArray>
#include <QString>

// Storage of pane arrangements by name and version in the settings of the
// profile (section "DockingPaneLayouts"). The widget layer hands over the
// bytes of its saved state; an arrangement stored under another version
// counts as none, so a frame whose panes changed starts from its defaults.
class VFC_EXPORT VDockingPaneManagerLayout {
public:
    static QString Section() { return QStringLiteral("DockingPaneLayouts"); }

    static bool Save(const QString &name, int version, const QByteArray &state);
    // False, leaving state alone, when nothing is stored under the name
    // with that version.
    static bool Load(const QString &name, int version, QByteArray &state);
    static void Remove(const QString &name);
};
