/*
 * Connects the filter logic to its widgets by handing it functions to call: one that builds the
 * value dialog for an item, and one each for the database property dialog, its text editor and the
 * copy wizard. They are installed through setters when the library's statics are initialised, and
 * again on each later call of VFilterInstallGui. The property dialog and wizard functions return
 * true only for an accepted dialog.
 */
#include "VFilterGuiServices.h"
#include "VEditorFrame.h"
#include "VEditorFrameInfo.h"
#include "VEditorRuntime.h"
#include "VFilterControlFactory.h"
#include "VFilterDBTree.h"
#include "VFilterDBTreePropertyData.h"
#include "VFilterDBTreePropertyDlg.h"
#include "VFilterDate.h"
#include "VFilterDialogDate.h"
#include "VFilterDialogNumber.h"
#include "VFilterDialogNumberLong.h"
#include "VFilterDialogNumberLongRange.h"
#include "VFilterDialogNumberRange.h"
#include "VFilterDialogText.h"
#include "VFilterDialogTree.h"
#include "VFilterItem.h"
#include "VFilterNumber.h"
#include "VFilterNumberLong.h"
#include "VFilterNumberLongRange.h"
#include "VFilterNumberRange.h"
#include "VFilterText.h"
#include "VFilterTree.h"
#include "VFilterViewModel.h"
#include "VdbCopyWizardDlg.h"
#include "VdbRecordset.h"
#include <QApplication>
#include <QWidgetAction>

namespace {

// The window in front of which a dialog of a pane's item opens.
QWidget *windowOf(void *host)
{
    // The pointer must come from a VFilterItemHost pointer, since the cast back from void checks
    // nothing. The model and its window are then found by dynamic_cast, and a host that is no such
    // model, or has no widget, falls through to the active window.
    auto *pane = static_cast<VFilterItemHost *>(host);
    if (auto *model = dynamic_cast<VFilterViewModel *>(pane))
        if (auto *widget = dynamic_cast<QWidget *>(model->GetWindow()))
            return widget;
    return QApplication::activeWindow();
}

QObject *makeControl(VFilterItem &item, VFilterControlKind kind)
{
    VFilterDialog *dialog = nullptr;
    // The kind must match the item's class: a failed dynamic_cast hands the dialog a null item.
    switch (kind) {
    case VFilterControlKind::Date:
        dialog = new VFilterDialogDate(dynamic_cast<VFilterDate *>(&item));
        break;
    case VFilterControlKind::Number:
        dialog = new VFilterDialogNumber(dynamic_cast<VFilterNumber *>(&item));
        break;
    case VFilterControlKind::NumberLong:
        dialog = new VFilterDialogNumberLong(dynamic_cast<VFilterNumberLong *>(&item));
        break;
    case VFilterControlKind::NumberRange:
        dialog = new VFilterDialogNumberRange(dynamic_cast<VFilterNumberRange *>(&item));
        break;
    case VFilterControlKind::NumberLongRange:
        dialog = new VFilterDialogNumberLongRange(dynamic_cast<VFilterNumberLongRange *>(&item));
        break;
    case VFilterControlKind::Text:
        dialog = new VFilterDialogText(dynamic_cast<VFilterText *>(&item));
        break;
    case VFilterControlKind::Tree:
        dialog = new VFilterDialogTree(dynamic_cast<VFilterTree *>(&item));
        break;
    }
    return dialog ? dialog->CreateControl() : nullptr;
}

// The initialiser is run for its side effect, so the functions are installed without a pane having
// been made.
const bool s_installed = [] {
    VFilterInstallGui();
    return true;
}();

} // namespace

void VFilterInstallGui()
{
    VFilterSetControlFactory(makeControl);
    VFilterDBTreePropertyData::SetRunner([](VFilterDBTreePropertyData &data) {
        // A data object without an owner has no pane to open over.
        QWidget *parent = data.GetOwner() ? windowOf(data.GetOwner()->GetView()) : QApplication::activeWindow();
        VFilterDBTreePropertyDlg dialog(data, parent);
        return dialog.exec() == QDialog::Accepted;
    });
    VFilterDBTreePropertyDlg::SetRtfEditor([](QByteArray &rtf, const QString &title, bool readOnly,
                                              const QList<QPair<QString, QVariant>> &properties, QWidget *parent) {
        VEditorFrameInfo info;
        info.SetReadOnly(readOnly);
        // The runtime is local and passed by address, so it serves only while VEditorFrameEdit
        // runs.
        VEditorRuntime runtime;
        for (const auto &p : properties)
            runtime.SetProperty(p.first, p.second);
        return VEditorFrameEdit(rtf, title, info, &runtime, parent) != 0;
    });
    VdbCopyWizard::SetRunner([](VdbCopyWizard &wizard) {
        VdbCopyWizardDlg dialog(wizard, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
}
