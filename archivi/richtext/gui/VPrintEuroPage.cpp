/*
 * Shows and edits the euro settings of a print through a VPrintEuro object, m_logic. The
 * constructor fills the widgets from it, and changes to the check, format and description go back
 * to it at once. The factor stays in its field until Apply, which hands it over and then calls Ok.
 * follow derives the enabled state of the buttons and the factor from the logic.
 */
#include "VPrintEuroPage.h"

#include "VArchiviResource.h"
#include "VEditorFrame.h"
#include "VEditorFrameInfo.h"
#include "VNumberEdit.h"
#include "VNumberSelect.h"

#include <QCheckBox>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VPrintEuroPage::VPrintEuroPage(int &flag, QString &format, double &factor, VByteBuffer &description, QWidget *parent)
    : QWidget(parent), m_logic(flag, format, factor, description),
      m_pCheck(new QCheckBox(QStringLiteral("Stampa totale euro"), this)), m_pFormat(new QLineEdit(this)),
      m_pDescription(new QLineEdit(this)), m_pBrowse(new QPushButton(QStringLiteral("Sfoglia..."), this)),
      m_pEdit(new QPushButton(QStringLiteral("Edita"), this)), m_pFactor(new VNumberEdit(this))
{
    setObjectName(QStringLiteral("VPrintEuro"));
    setWindowTitle(VArchiviResource().LoadString(15442));
    m_pCheck->setObjectName(QStringLiteral("check8092"));
    m_pFormat->setObjectName(QStringLiteral("edit8098"));
    m_pDescription->setObjectName(QStringLiteral("edit8096"));
    m_pBrowse->setObjectName(QStringLiteral("button8101"));
    m_pEdit->setObjectName(QStringLiteral("button8100"));
    m_pFactor->setObjectName(QStringLiteral("number8094"));

    // The widgets are loaded before the signals are connected, so setting the check here does not
    // call SetFlag. That is why the constructor ends with its own call to follow.
    m_pCheck->setChecked(m_logic.m_flag != 0);
    m_pFormat->setText(m_logic.m_format);
    m_pFormat->setReadOnly(true);
    m_pDescription->setText(m_logic.GetDescriptionText());
    m_pDescription->setReadOnly(true);
    // Qt also cuts text already in the field, so a description of 300 characters shows its first
    // 255. This affects the field only, not the stored rich text.
    m_pDescription->setMaxLength(255);
    m_pFactor->SetPattern(m_logic.GetFactorFormat());
    m_pFactor->SetValue(m_logic.m_factor);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_pCheck, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Formato"), this), 1, 0);
    grid->addWidget(m_pFormat, 1, 1);
    grid->addWidget(m_pBrowse, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 2, 0);
    grid->addWidget(m_pDescription, 2, 1);
    grid->addWidget(m_pEdit, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Fattore"), this), 3, 0);
    grid->addWidget(m_pFactor, 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    connect(m_pCheck, &QCheckBox::toggled, this, [this](bool on) {
        // The flag must be set first, since follow asks the logic whether the page is editable.
        m_logic.SetFlag(on);
        follow();
    });
    connect(m_pBrowse, &QPushButton::clicked, this, &VPrintEuroPage::browse);
    connect(m_pEdit, &QPushButton::clicked, this, &VPrintEuroPage::edit);
    follow();
}

void VPrintEuroPage::follow()
{
    const bool on = m_logic.IsEditable();
    m_pBrowse->setEnabled(on);
    m_pEdit->setEnabled(on);
    m_pFactor->setEnabled(on);
}

void VPrintEuroPage::browse()
{
    // The picker works on a copy; if it is cancelled, both the logic and the field keep the old
    // format.
    QString format = m_logic.m_format;
    if (VNumberSelect::Select(this, format)) {
        m_logic.SetFormat(format);
        m_pFormat->setText(format);
    }
}

void VPrintEuroPage::edit()
{
    // The description is a short rich text: its plain form at most 255 characters.
    QByteArray rtf = m_logic.m_description.Bytes();
    VEditorFrameInfo info;
    info.SetReadText(255, 1);
    // The editor changes the local bytes, and a cancelled edit returns before they reach the
    // logic.
    if (!VEditorFrameEdit(rtf, VArchiviResource().LoadString(15307), info, nullptr, this))
        return;
    m_logic.SetDescription(VByteBuffer(rtf));
    // The field shows the plain text that the logic derives from the new rich text, not the bytes
    // themselves.
    m_pDescription->setText(m_logic.GetDescriptionText());
}

void VPrintEuroPage::Apply()
{
    // The factor must be handed over before Ok, or an edit made in the field would be missed.
    m_logic.SetFactor(m_pFactor->GetValue());
    m_logic.Ok();
}
