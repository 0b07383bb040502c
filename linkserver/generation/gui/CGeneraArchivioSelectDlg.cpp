/*
 * Offers the archives of the allowed kinds in a modal dialog and returns the catalogue id of the
 * one chosen. The constructor queries the catalogue and fills the list, keeping each id in its
 * item's user data, where GetId reads it back. Select does the whole exchange in one call and
 * answers 0 for a cancel or an empty list. A database error during the query is reported, and the
 * dialog then shows its notice that no archive suits.
 */
#include "CGeneraArchivioSelectDlg.h"
#include "GeneraTesti_p.h"

#include "VArchiviNames.h"

#include "VException.h"
#include "VdbDatabase.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Vfc(int id)
{
    return VResourceLanguage(QStringLiteral("vfc")).LoadString(id);
}

// Ids and paths of the live archives of those kinds, by path.
QList<QPair<QString, long>> Archivi(VdbDatabase *database, const QList<int> &types)
{
    QList<QPair<QString, long>> out;
    // Without kinds the condition would read IN (), which standard SQL does not accept, so the
    // answer is an empty list, as for a closed database.
    if (!database || !database->IsOpen() || types.isEmpty())
        return out;
    // One placeholder for each kind, with the values in the same order: two kinds give IN (?,?).
    QStringList marks;
    VdbValues values;
    for (int t : types) {
        marks << QStringLiteral("?");
        values << t;
    }
    QSqlQuery q = database->Query(QStringLiteral("SELECT [Id] FROM [Dedezov] WHERE [Type] IN (%1) AND ([Delete]=0 OR [Delete] IS NULL)")
                                      .arg(marks.join(QLatin1Char(','))),
                                  values);
    // The ids are read and the query finished first, so no result is still open when
    // VArchiviPathName is called on the same database.
    QList<long> ids;
    while (q.next())
        ids << long(q.value(0).toLongLong());
    q.finish();
    for (long id : std::as_const(ids))
        out.append({VArchiviPathName(database, id, 0), id});
    // Paths that differ only in case count as equal and keep the order in which the query gave
    // them.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    return out;
}

} // namespace

CGeneraArchivioSelectDlg::CGeneraArchivioSelectDlg(VdbDatabase *database, const QList<int> &types, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CGeneraArchivioSelectDlg"));
    setWindowTitle(GeneraTesti::Testo(GeneraTesti::SceltaArchivio));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("archiveList"));
    try {
        for (const auto &[path, id] : Archivi(database, types)) {
            auto *item = new QListWidgetItem(path, m_list);
            item->setData(Qt::UserRole, qlonglong(id));
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    auto *vuoto = new QLabel(GeneraTesti::Testo(GeneraTesti::NessunArchivioAdatto), this);
    vuoto->setObjectName(QStringLiteral("noArchive"));
    vuoto->setWordWrap(true);
    vuoto->setVisible(m_list->count() == 0);
    m_ok = new QPushButton(Vfc(300), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(Vfc(301), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_ok->setEnabled(row >= 0); });
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(m_ok);
    pulsanti->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(vuoto);
    layout->addLayout(pulsanti);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // An empty list never signals a row change, so the button, enabled by default, has to be
    // switched off here.
    m_ok->setEnabled(m_list->currentRow() >= 0);
    m_list->setFocus();
    resize(460, 300);
}

CGeneraArchivioSelectDlg::~CGeneraArchivioSelectDlg() = default;

// Answers with the current row even after a cancel, so a caller must look at the dialog's result
// first, as Select does.
long CGeneraArchivioSelectDlg::GetId() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? long(item->data(Qt::UserRole).toLongLong()) : 0;
}

long CGeneraArchivioSelectDlg::Select(VdbDatabase *database, int, const QList<int> &types)
{
    // An open modal dialog comes before the active window as parent, so that this one stands over
    // the dialog that asked for it.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    CGeneraArchivioSelectDlg dialog(database, types, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.GetId() : 0;
}
