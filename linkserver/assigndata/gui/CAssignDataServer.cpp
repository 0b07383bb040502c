#include "CAssignDataServer.h"
#include "CAssignDataDlg.h"
#include "CAssignDataFamilyPage.h"
#include "CAssignDataFindAllDlg.h"

#include "CServerOperations.h"

#include "VAddressRoom.h"
#include "VArchiviGuiInstall.h"
#include "VArchiviWebGuiInstall.h"
#include "VArchiviPrintGui.h"
#include "VCommandKeyFilter.h"
#include "VGuiServices.h"

#include "VProgress.h"
#include "VPrompt.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAssignServer, "lumo.assigndata")

void CAssignDataServer::Install(CServerOperations &operations)
{
    operations.openAssignData = &CAssignDataServer::Open;
    CAssignDataFindAllDlg::Install();
    CAssignDataFamilyPage::Install();
}

void CAssignDataServer::InstallServices()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    // The server lives on after a dialog closes.
    application->setQuitOnLastWindowClosed(false);
    // Messages, progress and the clipboard on the screen; the archive
    // library's own windows (who has an archive open, formats, database
    // options, print options) for what the dialogs open through it.
    VGuiServices::Install();
    qAddPostRoutine(&VGuiServices::Uninstall);
    // A box that nobody can see would hold the method's answer for ever:
    // without a visible display messages go to the log and take their
    // default answer, and progress shows nothing.
    if (!HasVisibleDisplay()) {
        VPrompt::Install(nullptr);
        VProgress::SetFactory(VProgress::Factory());
        qCInfo(lcAssignServer).noquote()
            << QStringLiteral("no visible display (platform %1): messages are logged and answered with their default")
                   .arg(QGuiApplication::platformName());
    }
    VCommandKeyFilter::Install();
    VArchiviGuiInstall();
    VArchiviPrintGuiInstall();
    VArchiviWebGuiInstall();
}

bool CAssignDataServer::HasVisibleDisplay()
{
    return VGuiServices::HasVisibleDisplay();
}

QObject *CAssignDataServer::Open(CLumoServerApp &app, const QString &path)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(lcAssignServer) << "AssignDataToElems: no display to show the dialog on"
                                  << "(neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM is set)";
        return nullptr;
    }
    // Qt cannot undo a widget half-made by a failed allocation: the dialog
    // is built only when the room for it is there.
    if (!VAddressRoom::Has(kRoomBytes)) {
        qCWarning(lcAssignServer).noquote()
            << QStringLiteral("AssignDataToElems: not enough memory to show the dialog (it needs %1 MB more of address space)")
                   .arg(kRoomBytes >> 20);
        return nullptr;
    }
    auto *dialog = new CAssignDataDlg(&app, path);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // Reading waits until the method has answered: a message about the file
    // must not hold the caller's reply.
    QTimer::singleShot(0, dialog, &CAssignDataDlg::Load);
    return dialog;
}
