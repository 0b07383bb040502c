#pragma once
#include "toolkit_export.h"
#include <QList>
#include <QString>

// One item of a menu resource: a command with its id, a separator, or a popup
// holding further items. Texts are kept in Italian and English; the one shown
// follows the resource language. A text may carry a tab: in a command the part
// after it is the shortcut shown at the right; in the first item of a frame's
// menu it is the frame's layout name.
class TOOLKIT_EXPORT VMenuItem {
public:
    enum Kind { Command, Separator, Popup };

    VMenuItem();
    static VMenuItem MakeCommand(int id, const QString &italian, const QString &english = QString());
    static VMenuItem MakeSeparator();
    static VMenuItem MakePopup(const QString &italian, const QString &english, const QList<VMenuItem> &items);

    Kind GetKind() const { return m_kind; }
    bool IsCommand() const { return m_kind == Command; }
    bool IsSeparator() const { return m_kind == Separator; }
    bool IsPopup() const { return m_kind == Popup; }
    // Command id; 0 for separators and popups.
    int GetID() const { return m_id; }
    // Text in the current resource language (Italian when no English is given).
    QString GetText() const;
    QString GetText(bool english) const;
    // Items of a popup; empty for the other kinds.
    const QList<VMenuItem> &GetItems() const { return m_items; }
    int GetItemCount() const { return int(m_items.size()); }

    // The item with that command id at any depth below this one, or null.
    const VMenuItem *FindCommand(int id) const;

private:
    Kind m_kind = Separator;
    int m_id = 0;
    QString m_italian;
    QString m_english;
    QList<VMenuItem> m_items;
};
