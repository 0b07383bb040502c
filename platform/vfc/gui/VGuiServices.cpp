#include "VGuiServices.h"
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
