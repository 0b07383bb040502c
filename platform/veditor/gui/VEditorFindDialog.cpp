/*
 * Runs find and replace against an editor view from a small dialog. The constructor takes the
 * first search text from the view and adds the replacement field and its button in replace mode
 * alone. FindNext and ReplaceAll both hand the current text and flags to the view before they act,
 * so the view's stored search follows what was last used here.
 */
#include "VEditorFindDialog.h"
#include "VEditorResource.h"
#include "VEditorView.h"
#include "VPrompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VEditorFindDialog::VEditorFindDialog(VEditorView *view, bool replace, QWidget *parent) : QDialog(parent), m_view(view)
{
    setObjectName(QStringLiteral("findDialog"));
    setWindowTitle(VEditorLoadString(replace ? 122 : 113));
    auto *form = new QFormLayout;
    m_find = new QLineEdit(view->GetFindText(), this);
    m_find->setObjectName(QStringLiteral("findText"));
    form->addRow(VEditorLoadString(114), m_find);
    if (replace) {
        m_replace = new QLineEdit(this);
        m_replace->setObjectName(QStringLiteral("replaceText"));
        form->addRow(VEditorLoadString(115), m_replace);
    }
    m_case = new QCheckBox(VEditorLoadString(116), this);
    m_case->setObjectName(QStringLiteral("matchCase"));
    m_word = new QCheckBox(VEditorLoadString(117), this);
    m_word->setObjectName(QStringLiteral("wholeWord"));
    form->addRow(QString(), m_case);
    form->addRow(QString(), m_word);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *next = buttons->addButton(VEditorLoadString(118), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("findNext"));
    // Return in a text field then searches without a click.
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] {
        if (!FindNext())
            VPrompt::Current().MessageBox(VEditorLoadString(120), VPrompt::MB_ICONINFORMATION);
    });
    if (replace) {
        QPushButton *all = buttons->addButton(VEditorLoadString(119), QDialogButtonBox::ActionRole);
        all->setObjectName(QStringLiteral("replaceAll"));
        connect(all, &QPushButton::clicked, this, [this] {
            // The replacing happens while the message text is built, so it is finished when the
            // box appears.
            VPrompt::Current().MessageBox(VEditorLoadString(121).arg(ReplaceAll()), VPrompt::MB_ICONINFORMATION);
        });
    }
    // Close carries the reject role, which is why rejected is the signal to connect.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

unsigned VEditorFindDialog::flags() const
{
    return (m_case->isChecked() ? VEditorCore::FindMatchCase : 0u) | (m_word->isChecked() ? VEditorCore::FindWholeWord : 0u);
}

bool VEditorFindDialog::FindNext()
{
    m_view->SetFindText(m_find->text(), flags());
    int start, end;
    m_view->GetSelection(start, end);
    // Starting at the end of the selection keeps the current hit from being found again; a
    // negative result means no hit.
    if (m_view->FindText(m_find->text(), flags(), end) >= 0)
        return true;
    // Wraps to the top, which may lead back to the selected occurrence if it is the sole one.
    return m_view->FindText(m_find->text(), flags(), 0) >= 0;
}

int VEditorFindDialog::ReplaceAll()
{
    m_view->SetFindText(m_find->text(), flags());
    // In find mode m_replace is null and the replacement is an empty string.
    return m_view->ReplaceAllText(m_find->text(), m_replace ? m_replace->text() : QString(), flags());
}
