/*
 * Lists the users of a database's server, and in mode 1 its groups, and returns the one picked.
 * The constructor fills the list; OnSelChange then keeps the name, the kind and the OK button in
 * step with the selection. VArchiviPermissionUserSelect wraps this for callers that need just a
 * name.
 */
#include "CPermissionUserSelDialog.h"
#include "VArchiviUserDirectory.h"

#include "VException.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CPermissionUserSelDialog::CPermissionUserSelDialog(VdbDatabase *database, int mode, QWidget *parent)
    : QDialog(parent), m_pDatabase(database), m_mode(mode), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("CPermissionUserSelDialog"));
    setWindowTitle(QStringLiteral("Selezione utente o gruppo"));
    m_list->setObjectName(QStringLiteral("list"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // Nothing is selected yet; OnSelChange enables the button, so the dialog cannot be accepted
    // with an empty name.
    m_ok->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CPermissionUserSelDialog::OnSelChange);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click accepts under the same condition as the OK button.
        if (m_ok->isEnabled())
            accept();
    });
    try {
        // Without a database the list stays empty, OK stays disabled and the user can only cancel.
        if (m_pDatabase) {
            VArchiviUserDirectory &directory = VArchiviUserDirectory::Current();
            for (const QString &user : directory.GetUsers(*m_pDatabase)) {
                auto *item = new QListWidgetItem(user, m_list);
                // The role tells users (1) from groups (0), since both appear as plain names in
                // one list. OnSelChange copies it to m_isUser.
                item->setData(Qt::UserRole, 1);
            }
            if (m_mode == 1)
                for (const QString &group : directory.GetGroups(*m_pDatabase)) {
                    auto *item = new QListWidgetItem(group, m_list);
                    item->setData(Qt::UserRole, 0);
                }
        }
    } catch (const VException &e) {
        // An error is reported but does not stop the dialog: names added before it stay in the
        // list and can be chosen.
        e.ReportError();
    }
    resize(280, 320);
    m_list->setFocus();
}

void CPermissionUserSelDialog::OnSelChange()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    m_ok->setEnabled(!selected.isEmpty());
    m_name = selected.isEmpty() ? QString() : selected.first()->text();
    m_isUser = selected.isEmpty() ? 1 : selected.first()->data(Qt::UserRole).toInt();
}

int VArchiviPermissionUserSelect(VdbDatabase *database, int mode, QString &name, QWidget *parent)
{
    // The caller's name changes only on OK; after a cancel it keeps its old value.
    CPermissionUserSelDialog dlg(database, mode, parent);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    name = dlg.GetName();
    return 1;
}
