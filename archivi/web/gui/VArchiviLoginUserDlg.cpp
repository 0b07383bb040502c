/*
 * Modal dialog that asks for a login and exchanges it through its public fields. The caller sets
 * the fields, DoModal copies them into the widgets and runs the dialog, and accept copies the
 * edits back. After a cancel the fields still hold what the caller put in. Install connects this
 * to the library with a callback that makes a new dialog for each request.
 */
#include "VArchiviLoginUserDlg.h"

#include "VArchiviConnection.h"
#include "VArchiviInternet.h"
#include "VArchiviResource.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

VArchiviLoginUserDlg::VArchiviLoginUserDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VArchiviLoginUserDlg"));
    setWindowTitle(VArchiviLoadString(16940));
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_text = new QLabel(VArchiviLoadString(16941), this);
    m_text->setObjectName(QStringLiteral("message"));
    m_text->setWordWrap(true);
    m_refusedText = new QLabel(VArchiviLoadString(16979), this);
    m_refusedText->setObjectName(QStringLiteral("refused"));
    m_refusedText->setWordWrap(true);
    // Starts from the label's own font, so that only the weight differs.
    QFont bold = m_refusedText->font();
    bold.setBold(true);
    m_refusedText->setFont(bold);
    m_refusedText->hide();
    m_userEdit = new QLineEdit(this);
    m_userEdit->setObjectName(QStringLiteral("user"));
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("password"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setMaxLength(VArchiviMaxPasswordLength);
    auto *form = new QFormLayout;
    form->addRow(VArchiviLoadString(16942), m_userEdit);
    form->addRow(VArchiviLoadString(16943), m_passwordEdit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(VArchiviLoadString(16944));
    // accept is virtual, so OK reaches the override below and the edits are read.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(m_text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_refusedText);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

// Fields set after construction reach the widgets only here. A bare exec would show empty edits,
// and OK would then overwrite the fields with them. The focus goes to the password when a user is
// already known.
int VArchiviLoginUserDlg::DoModal()
{
    if (!m_message.isEmpty())
        m_text->setText(m_message);
    m_refusedText->setVisible(m_refused);
    m_userEdit->setText(m_user);
    m_passwordEdit->setText(m_password);
    (m_user.isEmpty() ? m_userEdit : m_passwordEdit)->setFocus();
    return exec();
}

void VArchiviLoginUserDlg::accept()
{
    // Read before the base class closes the dialog, so that the fields hold the answer by the time
    // DoModal returns.
    m_user = m_userEdit->text();
    m_password = m_passwordEdit->text();
    QDialog::accept();
}

void VArchiviLoginUserDlg::Install()
{
    VArchiviSetLoginPrompt([](QString &user, QString &password, bool refused) {
        // The parent is looked up at each request, since Install may run before there is a window;
        // with none active the dialog has no parent.
        VArchiviLoginUserDlg dlg(QApplication::activeWindow());
        dlg.m_user = user;
        dlg.m_password = password;
        dlg.m_refused = refused;
        // On a cancel the caller's user and password stay untouched, and false says that no login
        // was given.
        if (dlg.DoModal() != QDialog::Accepted)
            return false;
        user = dlg.m_user;
        password = dlg.m_password;
        return true;
    });
}
