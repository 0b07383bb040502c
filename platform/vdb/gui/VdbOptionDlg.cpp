/*
 * Runs a modal form over a choice object owned by the caller. The constructor shows the choice's
 * current values, and OK writes the fields back and applies them. Install hands runDialog to the
 * layer, and its result is 1 when the dialog is accepted and 0 when it is left otherwise. The
 * dialog keeps only a reference, so the choice must outlive it.
 */
#include "VdbOptionDlg.h"
#include "VdbOptionChoice.h"

#include "VException.h"
#include "VFileDialog.h"
#include "VResourceLanguage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const VResourceLanguage &texts()
{
    static const VResourceLanguage r(QStringLiteral("Vdb"));
    return r;
}

int runDialog(VdbOptionChoice &choice)
{
    VdbOptionDlg dlg(choice);
    return dlg.exec() == QDialog::Accepted ? 1 : 0;
}
} // namespace

VdbOptionDlg::VdbOptionDlg(VdbOptionChoice &choice, QWidget *parent)
    : QDialog(parent)
    , m_choice(choice)
    , m_file(new QLineEdit(choice.GetFile(), this))
    , m_create(new QCheckBox(texts().LoadString(103), this))
    , m_ask(new QCheckBox(texts().LoadString(104), this))
{
    setWindowTitle(texts().LoadString(100));
    setObjectName(QStringLiteral("VdbOptionDlg"));
    m_file->setObjectName(QStringLiteral("file"));
    m_file->setMinimumWidth(320);
    auto *browse = new QPushButton(texts().LoadString(102), this);
    browse->setObjectName(QStringLiteral("browse"));
    m_create->setObjectName(QStringLiteral("create"));
    // The box starts unchecked, so while it is hidden Browse asks for a file to open and accept
    // passes false.
    m_create->setVisible(choice.CanCreate());
    m_ask->setObjectName(QStringLiteral("ask"));
    m_ask->setVisible(choice.ShowAsk());
    // Set even when the box is hidden, because accept reads it regardless: the choice then gets
    // its own setting back.
    m_ask->setChecked(choice.GetAsk() != 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(texts().LoadString(101), this), 0, 0, 1, 2);
    grid->addWidget(m_file, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(m_create, 2, 0, 1, 2);
    grid->addWidget(m_ask, 3, 0, 1, 2);
    // The empty row 4 takes up spare height, which keeps the fields together at the top.
    grid->setRowStretch(4, 1);
    grid->addWidget(buttons, 5, 0, 1, 2);
    resize(480, sizeHint().height());
    connect(browse, &QPushButton::clicked, this, &VdbOptionDlg::Browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &VdbOptionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &VdbOptionDlg::reject);
}

void VdbOptionDlg::Browse()
{
    const QString filter = texts().LoadString(105);
    const QString path = m_create->isChecked()
                             ? VFileDialog::GetSaveFileName(this, windowTitle(), m_choice.GetStartFolder(), filter)
                             : VFileDialog::GetOpenFileName(this, windowTitle(), m_choice.GetStartFolder(), filter);
    // An empty path leaves the name already in the field.
    if (!path.isEmpty())
        m_file->setText(path);
}

void VdbOptionDlg::accept()
{
    // The fields must be in the choice before Apply works on it. After a failure they stay there,
    // and the next OK overwrites them.
    m_choice.SetFile(m_file->text());
    m_choice.SetCreate(m_create->isChecked());
    m_choice.SetAsk(m_ask->isChecked());
    try {
        m_choice.Apply();
    } catch (const VException &e) {
        e.ReportError();
        return; // the dialog stays for another choice
    }
    QDialog::accept();
}

void VdbOptionDlg::Install()
{
    VdbSetOptionDialog(runDialog);
}
