/*
 * Turns Return in a find box into one command, offered to the site first and otherwise sent along
 * its route.
 */
#include "VEditControlFind.h"
#include "VCmdRouter.h"

VEditControlFind::VEditControlFind(int id, QWidget *parent) : QLineEdit(parent), m_nId(id)
{
    setObjectName(QStringLiteral("findBox"));
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::returnPressed, this, &VEditControlFind::OnExecute);
}

void VEditControlFind::OnExecute()
{
    // The QPointer turns null when the site is destroyed; the box's own top-level window then
    // serves.
    QWidget *site = m_site ? m_site.data() : window();
    auto *notify = dynamic_cast<VEditControlFindSite *>(site);
    if (!notify || !notify->OnControlNotify(this, VEditControlFindSite::NotifyExecute))
        VCmdRouter::Execute(site, m_nId);
    emit executed();
}

VEditControlFind *VEditControlFind::Clone(bool) const
{
    // The copy has no parent, so the caller must take ownership of it.
    auto *copy = new VEditControlFind(m_nId);
    copy->m_site = m_site;
    copy->setText(text());
    copy->setPlaceholderText(placeholderText());
    copy->setMinimumWidth(minimumWidth());
    copy->setToolTip(toolTip());
    return copy;
}
