#pragma once
#include "toolkit_export.h"
#include <QString>

// The state of one command while the interface asks who handles it and
// whether it may run (a menu item opening, a toolbar refreshing). A target
// that handles the command sets the state and marks it handled; a command
// nobody handles is shown disabled.
class TOOLKIT_EXPORT VCmdUI {
public:
    explicit VCmdUI(int id) : m_nID(id) {}

    int GetID() const { return m_nID; }
    void Enable(bool enable = true) { m_enabled = enable; m_handled = true; }
    void SetCheck(int check = 1) { m_checked = check; m_handled = true; }
    void SetText(const QString &text) { m_text = text; m_textSet = true; }
    // Marks the command handled without changing its state.
    void SetHandled() { m_handled = true; }

    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_checked; }
    bool IsHandled() const { return m_handled; }
    bool HasText() const { return m_textSet; }
    const QString &GetText() const { return m_text; }

private:
    int m_nID;
    bool m_enabled = true;
    int m_checked = 0; // 0 off, 1 checked, 2 indeterminate
    bool m_handled = false;
    bool m_textSet = false;
    QString m_text;
};
