/*
 * Options page for the proxy and the web server's login, with five edits and their labels in
 * parallel arrays indexed by Edit. The two radio buttons govern all five fields together, the web
 * login included. On OK readBack copies the widgets into m_model, Check may name a field at fault
 * and keep the page open on it, and only after that is the model saved.
 */
#include "COptionConnection.h"

#include "VArchiviConnection.h"
#include "VArchiviResource.h"
#include "VPrompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// The constructor's names, labels and grid rows follow this order: Password is 2, so it takes
// "password", label 16960 and row 4. A reordering must change the tables together.
enum Edit { Url, User, Password, HttpUser, HttpPassword };
}

COptionConnection::COptionConnection(QWidget *parent)
    : VArchiviOptionPage(parent)
{
    setObjectName(QStringLiteral("COptionConnection"));
    m_model.Load();
    m_noProxy = new QRadioButton(VArchiviLoadString(16956), this);
    m_noProxy->setObjectName(QStringLiteral("noProxy"));
    m_proxy = new QRadioButton(VArchiviLoadString(16957), this);
    m_proxy->setObjectName(QStringLiteral("proxy"));
    static const char *const names[] = {"url", "user", "password", "httpUser", "httpPassword"};
    static const int labels[] = {16958, 16959, 16960, 16961, 16962};
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_noProxy, 0, 0, 1, 2);
    grid->addWidget(m_proxy, 1, 0, 1, 2);
    for (int i = 0; i < 5; ++i) {
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setObjectName(QString::fromLatin1(names[i]));
        m_labels[i] = new QLabel(VArchiviLoadString(labels[i]), this);
        grid->addWidget(m_labels[i], i + 2, 0);
        grid->addWidget(m_edits[i], i + 2, 1);
    }
    for (int i : {Password, HttpPassword}) {
        m_edits[i]->setEchoMode(QLineEdit::Password);
        // QLineEdit cuts longer text, so a stored password beyond this length is shown, and later
        // read back, shortened.
        m_edits[i]->setMaxLength(VArchiviMaxPasswordLength);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(7, 1);
    m_edits[Url]->setText(m_model.proxyUrl);
    m_edits[User]->setText(m_model.proxyUser);
    m_edits[Password]->setText(m_model.proxyPassword);
    m_edits[HttpUser]->setText(m_model.httpUser);
    m_edits[HttpPassword]->setText(m_model.httpPassword);
    (m_model.proxyUse ? m_proxy : m_noProxy)->setChecked(true);
    // setChecked emits no clicked, so the first state is applied by hand. With the proxy off this
    // also empties the fields just filled.
    applyEnabling();
    connect(m_noProxy, &QRadioButton::clicked, this, &COptionConnection::applyEnabling);
    connect(m_proxy, &QRadioButton::clicked, this, &COptionConnection::applyEnabling);
}

QString COptionConnection::Title() const
{
    return VArchiviLoadString(16955);
}

// Turning the proxy off clears the fields as well as disabling them, so switching back to the
// proxy finds them empty.
void COptionConnection::applyEnabling()
{
    const bool on = !m_noProxy->isChecked();
    for (int i = 0; i < 5; ++i) {
        m_edits[i]->setEnabled(on);
        m_labels[i]->setEnabled(on);
        if (!on)
            m_edits[i]->clear();
    }
}

void COptionConnection::readBack()
{
    // With the proxy off the edits are already empty, so the model receives empty strings for all
    // five values.
    m_model.proxyUse = !m_noProxy->isChecked();
    m_model.proxyUrl = m_edits[Url]->text();
    m_model.proxyUser = m_edits[User]->text();
    m_model.proxyPassword = m_edits[Password]->text();
    m_model.httpUser = m_edits[HttpUser]->text();
    m_model.httpPassword = m_edits[HttpPassword]->text();
}

bool COptionConnection::OnOK()
{
    readBack();
    QString reason;
    const COptionConnectionModel::Field field = m_model.Check(reason);
    if (field != COptionConnectionModel::None) {
        VPrompt::Current().MessageBox(reason, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        // Whatever is neither ProxyUrl nor ProxyPassword sends the focus to the web password, so a
        // new Field value in the model needs a case of its own here.
        m_edits[field == COptionConnectionModel::ProxyUrl ? Url : field == COptionConnectionModel::ProxyPassword ? Password : HttpPassword]->setFocus();
        return false;
    }
    const QString refused = m_model.Save();
    if (!refused.isEmpty())
        VPrompt::Current().MessageBox(refused, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
    // Unlike a failed check, a refused save is reported without holding the sheet open.
    return true;
}
