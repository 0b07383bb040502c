/*
 * Edits a code and a description held in a data object of the caller. The constructor fills the
 * fields from it, OnEdita hands it changed rich text, and accept writes the fields back. Only a
 * reference is kept, so the data must outlive the dialog. The constructor checks for the rich-text
 * editor once, so SetRtfEditor must run before a dialog is made for its button to show.
 */
#include "VFilterDBTreePropertyDlg.h"
#include "VArchiviResource.h"
#include "VFilterDBTreePropertyData.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
VFilterDBTreePropertyDlg::RtfEditor &rtfEditor()
{
    static VFilterDBTreePropertyDlg::RtfEditor editor;
    return editor;
}
} // namespace

void VFilterDBTreePropertyDlg::SetRtfEditor(RtfEditor editor)
{
    rtfEditor() = std::move(editor);
}

VFilterDBTreePropertyDlg::VFilterDBTreePropertyDlg(VFilterDBTreePropertyData &data, QWidget *parent)
    : VResizableDialog(parent)
    , m_data(data)
    , m_code(new QLineEdit(data.m_strCode, this))
    , m_text(new QLineEdit(data.m_strText, this))
    , m_rtf(new QPushButton(VArchiviLoadString(15458), this))
{
    setObjectName(QStringLiteral("propertyDlg"));
    SetPlacementName(QStringLiteral("Dedezov-VFilterDBTreePropertyDlg"));
    setWindowTitle(data.m_strTitle);
    m_code->setObjectName(QStringLiteral("edit30107"));
    m_text->setObjectName(QStringLiteral("edit30115"));
    m_rtf->setObjectName(QStringLiteral("button30122"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // Our own text: Qt's would stay English where its translation is missing.
    buttons->button(QDialogButtonBox::Cancel)->setText(VArchiviLoadString(15465));
    // accept is virtual, so this reaches the override below, which may keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_rtf, &QPushButton::clicked, this, &VFilterDBTreePropertyDlg::OnEdita);
    auto *description = new QHBoxLayout;
    description->addWidget(m_text, 1);
    description->addWidget(m_rtf);
    auto *form = new QFormLayout(this);
    form->addRow(VArchiviLoadString(15456), m_code);
    form->addRow(VArchiviLoadString(15457), description);
    form->addRow(buttons);
    const bool writable = !data.m_bReadOnly;
    m_code->setEnabled(writable);
    m_ok->setEnabled(writable);
    m_rtf->setEnabled(writable);
    // Without a rich description (or an editor for it) the text field takes
    // the button's place and its limit is the column's size.
    const bool rich = data.m_bRtf && rtfEditor();
    m_rtf->setVisible(rich);
    if (!rich) {
        m_text->setEnabled(writable);
        // A limit of 0 or less leaves the field's default length.
        if (data.m_nTextLimit > 0)
            m_text->setMaxLength(data.m_nTextLimit);
    } else {
        // The description then follows the rich text and changes only through OnEdita; read-only
        // still lets the user select and copy it.
        m_text->setReadOnly(true);
    }
    resize(460, sizeHint().height());
}

// The editor works on a copy, so the data stays as it was unless the editor returns true. TakeRtf
// must come before the field is refreshed, since the field shows the m_strText of the data.
void VFilterDBTreePropertyDlg::OnEdita()
{
    QByteArray rtf = m_data.m_rtf;
    if (rtfEditor() && rtfEditor()(rtf, VArchiviLoadString(15307), m_data.m_bReadOnly, m_data.m_editorProperties, this)) {
        m_data.TakeRtf(rtf);
        m_text->setText(m_data.m_strText);
    }
}

// The values are stored before CanClose is asked, so that it can judge what was typed; after a
// refusal the data already holds them.
void VFilterDBTreePropertyDlg::accept()
{
    m_data.m_strCode = m_code->text();
    m_data.m_strText = m_text->text();
    // The owner may refuse the values: the dialog stays with what was typed.
    if (!m_data.CanClose())
        return;
    VResizableDialog::accept();
}
