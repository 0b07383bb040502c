#pragma once
#include "toolkit_export.h"
#include <QList>

// A toolbar resource as data: its id and the command ids of its buttons in
// order, 0 standing for a separator. The buttons' icons come from the
// command icons and their names from the module's menus.
class TOOLKIT_EXPORT VToolBarResource {
public:
    VToolBarResource() = default;
    VToolBarResource(int id, const QList<int> &commands) : m_id(id), m_commands(commands) {}

    int GetID() const { return m_id; }
    const QList<int> &GetCommands() const { return m_commands; }
    bool IsEmpty() const { return m_commands.isEmpty(); }

private:
    int m_id = 0;
    QList<int> m_commands;
};
