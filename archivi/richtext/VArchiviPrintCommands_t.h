#pragma once
#include "dedezov_export.h"
#include "VArchiviPrintCommand_t.h"
#include <QList>
#include <QStringList>

// The print commands that archive kinds add for the picker. While a level
// or stacked names are set, each added command is rewritten as that many
// tabs, then every stacked name followed by ".", then its text.
struct DEDEZOV_EXPORT VArchiviPrintCommands_t {
    virtual ~VArchiviPrintCommands_t();

    void SetLevel(int level) { m_nLevel = level; }
    int GetLevel() const { return m_nLevel; }
    void AddLevel(int n) { m_nLevel += n; }
    void RemoveLevel(int n) { m_nLevel -= n; }

    void AddName(const QString &name) { m_aNames.append(name); }
    void RemoveName()
    {
        if (!m_aNames.isEmpty())
            m_aNames.removeLast();
    }

    // Appends the command (its text rewritten in place as above); returns
    // its index.
    int Add(VArchiviPrintCommand_t &command);
    int Add(int tabs, const QString &text, quint8 kind);

    void SetInsertOpenArchive(int on) { m_bInsertOpenArchive = on; }
    int CanInsertOpenArchive() const { return m_bInsertOpenArchive; }

    int GetSize() const { return int(m_commands.size()); }
    const VArchiviPrintCommand_t &GetAt(int index) const { return m_commands.at(index); }
    const QList<VArchiviPrintCommand_t> &GetCommands() const { return m_commands; }
    void RemoveAll() { m_commands.clear(); }

private:
    QList<VArchiviPrintCommand_t> m_commands;
    int m_nLevel = 0;
    QStringList m_aNames;
    int m_bInsertOpenArchive = 1;
};
