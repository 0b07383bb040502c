/*
 * Options page of five paths built from one table: three folders, then two database files. Each
 * edit starts with the model's value, and its browse button runs the chooser in s_chooser, whose
 * result goes into the edit alone. The model changes in OnOK, which reads the edits by position,
 * saves and returns true.
 */
#include "COptionDirectory.h"

#include "VArchiviResource.h"
#include "VFileDialog.h"
#include "VdbConnectionString.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString defaultChooser(QWidget *parent, const QString &title, const QString &start, bool folder)
{
    if (folder)
        return VFileDialog::GetExistingDirectory(parent, title, start);
    return VFileDialog::GetOpenFileName(parent, title, start, QString::fromUtf8(VdbConnectionString::s_lpszMSJetFileDialogFilter));
}

// One chooser for the whole process: a replacement serves each page, open or made later, until
// SetChooser is called again.
COptionDirectory::Chooser s_chooser = defaultChooser;
} // namespace

// Returns the chooser it replaces, so that the caller can put it back afterwards. Null restores
// defaultChooser.
COptionDirectory::Chooser COptionDirectory::SetChooser(Chooser chooser)
{
    Chooser previous = s_chooser;
    s_chooser = chooser ? chooser : defaultChooser;
    return previous;
}

COptionDirectory::COptionDirectory(QWidget *parent)
    : VArchiviOptionPage(parent)
{
    setObjectName(QStringLiteral("COptionDirectory"));
    m_model.Load();
    struct Row {
        const char *name;
        int label;
        int title; // 0: a database file
        QString *value;
    };
    const Row rows[] = {{"models", 16964, 15518, &m_model.models},
                        {"help", 16965, 15517, &m_model.help},
                        {"systemModels", 16966, 15519, &m_model.systemModels},
                        {"esempi", 16967, 0, &m_model.esempi},
                        {"esempi2", 16968, 0, &m_model.esempi2}};
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < 5; ++i) {
        const Row &row = rows[i];
        m_edits[i] = new QLineEdit(*row.value, this);
        m_edits[i]->setObjectName(QString::fromLatin1(row.name));
        auto *browse = new QPushButton(VArchiviLoadString(16969), this);
        browse->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("Browse"));
        // The click comes long after the local table rows is gone, so the lambda copies the values
        // it needs instead of holding a reference to row.
        QLineEdit *edit = m_edits[i];
        const int title = row.title;
        const int label = row.label;
        connect(browse, &QPushButton::clicked, this, [this, edit, title, label] {
            // A title of 0 does two jobs. "help" passes 15517 and asks for a folder; "esempi" has
            // 0, so its label 16967 becomes the dialog's title and a file is asked for.
            const QString chosen = s_chooser(this, VArchiviLoadString(title ? title : label), edit->text(), title != 0);
            if (!chosen.isEmpty())
                edit->setText(chosen);
        });
        grid->addWidget(new QLabel(VArchiviLoadString(row.label), this), i, 0);
        grid->addWidget(m_edits[i], i, 1);
        grid->addWidget(browse, i, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
}

QString COptionDirectory::Title() const
{
    return VArchiviLoadString(16963);
}

bool COptionDirectory::OnOK()
{
    // The indices repeat the order of rows in the constructor: a row moved there must be moved
    // here too, or paths would be saved under each other's settings.
    m_model.models = m_edits[0]->text();
    m_model.help = m_edits[1]->text();
    m_model.systemModels = m_edits[2]->text();
    m_model.esempi = m_edits[3]->text();
    m_model.esempi2 = m_edits[4]->text();
    m_model.Save();
    return true;
}
