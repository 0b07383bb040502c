#pragma once
#include "lumolink_start_export.h"
#include <QStringList>

// The program's command-line switches, written with "/" or "-" in any letter
// case: /RegServer or /Register, /UnregServer or /Unregister, /Embedding,
// /Automation. A start without switches registers, as a register start does.
class LUMOLINK_START_EXPORT CCommandLineInfo {
public:
    enum EShellCommand { FileNew, AppRegister, AppUnregister };

    // Arguments after the program's own name.
    void ParseCommandLine(const QStringList &arguments);

    EShellCommand m_nShellCommand = FileNew;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;

    // Started by the bus to serve calls.
    bool IsStartedByAutomation() const { return m_bRunEmbedded || m_bRunAutomated; }
    bool IsRegisterOrUnregister() const { return m_nShellCommand != FileNew; }
};
