/*
 * Connects the print code to its windows by registering functions that open the dialogs, so that
 * code needs no knowledge of them. Each hook receives its parent as a plain QObject and converts
 * it here.
 */
#include "VArchiviPrintGui.h"

#include "VArchiviColumnRtfPage.h"
#include "VArchiviPrintColumnRtf.h"
#include "VArchiviPrintInstall.h"
#include "VArchiviResource.h"
#include "VPrintOption.h"
#include "VPrintOptionViewDlg.h"
#include "VReferenceReportGroup.h"
#include "VReportOptionDialog.h"
#include "VdbRecordsetOleDateTimeReportGroup.h"

#include "VPMeasureQt.h"
#include "VPPColProperty.h"

namespace {
// A parent that is null or not a widget gives null, and the dialog opens without a parent.
QWidget *widgetOf(QObject *parent)
{
    return qobject_cast<QWidget *>(parent);
}
} // namespace

VPMeasure &VArchiviPrintMeasure()
{
    // Built on first use and kept until the process ends, so the pointer handed to the installer
    // stays valid.
    static VPMeasureQt measure;
    return measure;
}

void VArchiviPrintGuiInstall()
{
    VArchiviPrintInstall(&VArchiviPrintMeasure());
    VPrintOption::SetViewDialog([](VPrintOption &options, VArchivi *archive, QObject *parent) {
        VPrintOptionViewDlg dialog(options, archive, VPrintOptionView::DialogMode, nullptr, widgetOf(parent));
        return dialog.exec() == QDialog::Accepted ? 1 : 0;
    });
    VArchiviPrintColumnRtf::SetPropertyDialog([](VArchiviPrintColumnRtf &column, QObject *parent) {
        VPPColProperty sheet(column, widgetOf(parent));
        sheet.AddType(VArchiviResource().LoadString(15227));
        sheet.AddSize();
        sheet.AddCarry();
        sheet.AddBorder();
        auto *alignment = new VArchiviColumnRtfPage(column.GetAlignment());
        sheet.AddPage(alignment, alignment->windowTitle());
        if (sheet.exec() != QDialog::Accepted)
            return 0;
        // Read while the sheet is still in scope; a cancelled sheet never gets here and leaves the
        // alignment as it was.
        column.SetAlignment(alignment->GetAlignment());
        return 1;
    });
    // Unlike the two hooks above, these return the dialog without running it, so showing it is up
    // to the caller.
    VReferenceReportGroup::SetDialog([](VReportOption &option, const QString &name, QObject *parent) -> QObject * {
        return new VReportOptionDialog(option, name, widgetOf(parent));
    });
    VdbRecordsetOleDateTimeReportGroup::SetDialog([](VReportDateOption &option, QObject *parent) -> QObject * {
        return new VReportOptionDialog(option, widgetOf(parent));
    });
}
