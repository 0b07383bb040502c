/*
 * Shows a report group's choices as check boxes and writes them back on OK. Two option classes
 * share one window: each constructor stores one of the two pointers and passes plain flags to
 * build, and accept writes to whichever pointer is set. The option is used in place, so it must
 * outlive the dialog.
 */
#include "VReportOptionDialog.h"

#include "VArchiviResource.h"
#include "VReportDateOption.h"
#include "VReportOption.h"

#include <QCheckBox>
#include "VPOkCancelButtons.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

VReportOptionDialog::VReportOptionDialog(VReportOption &option, const QString &name, QWidget *parent)
    : QDialog(parent), m_pOption(&option)
{
    setObjectName(name);
    build(option.m_bAllowNewPage, option.m_bNewPage, option.m_bAllowInHead, option.m_bInHead, true,
          option.m_bAllowBreve, option.m_bBreve);
}

VReportOptionDialog::VReportOptionDialog(VReportDateOption &option, QWidget *parent)
    : QDialog(parent), m_pDateOption(&option)
{
    setObjectName(QStringLiteral("VdbRecordsetOleDateTimeReportDialog"));
    build(option.m_bAllowNewPage, option.m_bNewPage, option.m_bAllowInHead, option.m_bInHead, false, false, false);
}

void VReportOptionDialog::build(bool allowNewPage, bool newPage, bool allowHead, bool inHead, bool withBreve,
                                bool allowBreve, bool breve)
{
    setWindowTitle(VArchiviResource().LoadString(15908));
    auto *layout = new QVBoxLayout(this);
    auto check = [&](int text, const char *name, bool allowed, bool chosen) {
        auto *c = new QCheckBox(VArchiviResource().LoadString(text), this);
        c->setObjectName(QString::fromLatin1(name));
        // A choice that is set but not allowed shows as off: allowed false and chosen true give an
        // unchecked, disabled box. On OK accept skips it, so the stored true stays.
        c->setChecked(allowed && chosen);
        c->setEnabled(allowed);
        layout->addWidget(c);
        return c;
    };
    m_pNewPage = check(15905, "newPage", allowNewPage, newPage);
    m_pInHead = check(15906, "inHead", allowHead, inHead);
    // Without this box m_pBreve stays null; accept touches it only for a VReportOption, whose
    // constructor passes withBreve as true.
    if (withBreve)
        m_pBreve = check(15907, "breve", allowBreve, breve);
    auto *buttons = VPOkCancelButtons(this);
    layout->addWidget(buttons);
}

void VReportOptionDialog::accept()
{
    if (m_pOption) {
        if (m_pOption->m_bAllowNewPage)
            m_pOption->m_bNewPage = m_pNewPage->isChecked();
        if (m_pOption->m_bAllowInHead)
            m_pOption->m_bInHead = m_pInHead->isChecked();
        if (m_pOption->m_bAllowBreve)
            m_pOption->m_bBreve = m_pBreve->isChecked();
    } else if (m_pDateOption) {
        if (m_pDateOption->m_bAllowNewPage)
            m_pDateOption->m_bNewPage = m_pNewPage->isChecked();
        if (m_pDateOption->m_bAllowInHead)
            m_pDateOption->m_bInHead = m_pInHead->isChecked();
    }
    QDialog::accept();
}
