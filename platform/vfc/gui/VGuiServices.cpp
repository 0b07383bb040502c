/*
 * Switches the process-wide services to their desktop forms and back. The prompt and the transfer
 * are file-level objects installed by pointer, while each progress dialog is made anew by the
 * factory.
 */
#include "VGuiServices.h"
#include <QApplication>
#include "VDataTransferQt.h"
#include "VProgressDialog.h"
#include "VPromptMessageBox.h"


namespace {
VPromptMessageBox s_prompt;
VDataTransferQt s_transfer;
} // namespace

void VGuiServices::Install()
{
    VPrompt::Install(&s_prompt);
    VDataTransfer::Install(&s_transfer);
    VProgress::SetFactory([] { return std::make_unique<VProgressDialog>(); });
}

void VGuiServices::Uninstall()
{
    VPrompt::Install(nullptr);
    VDataTransfer::Install(nullptr);
    VProgress::SetFactory(VProgress::Factory());
}

bool VGuiServices::HasVisibleDisplay()
{
    // The cast gives null without an application and for one that is not a QApplication.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")
        && platform != QLatin1String("minimalegl");
}
