/*
 * Options page for two reference banks, built by one loop so that an index means the same bank in
 * the model, the widget arrays and the object names. A change of the combo or of the connection
 * goes straight into m_model, and showBank then redraws that bank's button and text from it. OnOK
 * therefore has nothing to collect and just saves.
 */
#include "COptionBancheDati.h"

#include "VArchiviDatabases.h"
#include "VArchiviResource.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"
#include "VdbOptionChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

COptionBancheDati::COptionBancheDati(QWidget *parent)
    : VArchiviOptionPage(parent)
{
    setObjectName(QStringLiteral("COptionBancheDati"));
    m_model.Load();
    auto *grid = new QGridLayout(this);
    for (int n = 0; n < 2; ++n) {
        m_combo[n] = new QComboBox(this);
        m_combo[n]->setObjectName(QStringLiteral("combo%1").arg(n));
        m_combo[n]->addItems({VArchiviLoadString(15514), VArchiviLoadString(15515)});
        m_button[n] = new QPushButton(VArchiviLoadString(16954), this);
        m_button[n]->setObjectName(QStringLiteral("button%1").arg(n));
        m_text[n] = new QLabel(this);
        m_text[n]->setObjectName(QStringLiteral("text%1").arg(n));
        m_text[n]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_text[n]->setWordWrap(true);
        // Done before the signal is connected, so filling the combo does not write back to the
        // model. Entry 1 stands for a connection of the bank's own, entry 0 for the current
        // database.
        m_combo[n]->setCurrentIndex(m_model.banks[n].own ? 1 : 0);
        // Each bank takes two grid rows: bank 1 has its controls in row 2 and its text in row 3.
        grid->addWidget(new QLabel(VArchiviLoadString(n == 0 ? 16952 : 16953), this), n * 2, 0);
        grid->addWidget(m_combo[n], n * 2, 1);
        grid->addWidget(m_button[n], n * 2, 2);
        grid->addWidget(m_text[n], n * 2 + 1, 1, 1, 2);
        connect(m_combo[n], &QComboBox::currentIndexChanged, this, [this, n](int entry) {
            m_model.SetOwn(n, entry == 1);
            showBank(n);
        });
        connect(m_button[n], &QPushButton::clicked, this, [this, n] { ChooseConnection(n); });
        showBank(n);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}

QString COptionBancheDati::Title() const
{
    return VArchiviLoadString(16951);
}

void COptionBancheDati::showBank(int bank)
{
    m_button[bank]->setEnabled(m_model.banks[bank].own);
    m_text[bank]->setText(m_model.Shown(bank));
}

void COptionBancheDati::ChooseConnection(int bank)
{
    // The dialog works on a temporary object that starts with the present connection. The model
    // takes the new name only after VdbOption returns true, so a false result leaves the bank as
    // it was.
    VdbDatabase database;
    database.SetName(m_model.banks[bank].connection);
    try {
        if (VdbOption(&database, 0, VArchiviGetCurDatabase(0), 0, nullptr)) {
            m_model.SetConnection(bank, database.GetName());
            showBank(bank);
        }
    } catch (const VException &e) {
        e.ReportError();
    }
}

bool COptionBancheDati::OnOK()
{
    const QString refused = m_model.Save();
    if (!refused.isEmpty())
        VPrompt::Current().MessageBox(refused, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
    // True even after a refusal: the user is told, and the sheet goes on to the next page.
    return true;
}
