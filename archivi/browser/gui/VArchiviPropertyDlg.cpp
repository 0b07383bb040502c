/*
 * Builds the tabbed properties window from a loaded VArchiviPropertySheet and carries the edits
 * back into it. The fields are copied to the sheet only in accept(), after the rights page has
 * been applied; Run then saves the sheet once the dialog has ended with OK. The job box is the
 * exception: each click changes the sheet at once, because the sheet decides whether the data-bank
 * box may be used. Run also adds the providers' pages and tells the providers how the dialog
 * ended.
 */
#include "VArchiviPropertyDlg.h"
#include "CPermissionDialog.h"
#include "VArchiviPermissionPage.h"

#include "COpenSaveArchivioCommands.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviPropertySheet.h"
#include "VArchiviNames.h"

#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLabel *valueLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Selectable, so that a path or name can be copied although it cannot be edited here.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

VArchiviPropertyDlg::VArchiviPropertyDlg(VArchiviPropertySheet &sheet, QWidget *parent) : VResizableDialog(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("VArchiviPropertyDlg"));
    SetPlacementName(QStringLiteral("Dedezov-VArchiviProperty"));
    setWindowTitle(m_sheet.Title());
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(GeneralPage(), VArchiviBrowserString(15538));
    AddRightsPage();
    m_note = new QPlainTextEdit(m_sheet.m_strNote, this);
    m_note->setObjectName(QStringLiteral("note"));
    // The note has to be the last tab added here, since Run inserts the providers' pages at
    // count() - 1. With three tabs the first provider's page takes index 2 and the note moves to
    // 3.
    m_tabs->addTab(m_note, VArchiviBrowserString(15539));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("IDCANCEL"));
    buttons->button(QDialogButtonBox::Cancel)->setText(VArchiviBrowserString(15503));
    // Only the rights page writes before the sheet ends.
    m_apply = buttons->button(QDialogButtonBox::Apply);
    m_apply->setObjectName(QStringLiteral("ID_APPLY_NOW"));
    m_apply->setText(QStringLiteral("Applica"));
    // Without a rights page the button stays disabled, and that is what lets the click handler
    // below use m_rights without a null test.
    m_apply->setEnabled(m_rights && !m_rights->Page().IsReadOnly());
    connect(m_apply, &QPushButton::clicked, this, [this] { m_rights->OnApply(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &VArchiviPropertyDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &VArchiviPropertyDlg::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    resize(460, 400);
}

VArchiviPropertyDlg::~VArchiviPropertyDlg() = default;

QWidget *VArchiviPropertyDlg::GeneralPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    auto *picture = new QLabel(page);
    // A QIcon made from a file name is not null even when the file is missing, so the file is
    // looked for first. A null icon then leads to the style's folder or file picture.
    QIcon icon = QFile::exists(m_sheet.m_strIcon) ? QIcon(m_sheet.m_strIcon) : QIcon();
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(m_sheet.IsFolder() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    picture->setPixmap(icon.pixmap(32, 32));
    QLabel *name = valueLabel(m_sheet.m_strName, page);
    name->setObjectName(QStringLiteral("name"));
    form->addRow(picture, name);
    // The sheet keeps the catalogue's form for the commands that use it.
    QLabel *path = valueLabel(VArchiviShownPath(m_sheet.m_strPath), page);
    path->setObjectName(QStringLiteral("path"));
    form->addRow(VArchiviBrowserString(15541), path);
    form->addRow(VArchiviBrowserString(15542), valueLabel(m_sheet.m_strTypeName, page));
    QLabel *database = valueLabel(m_sheet.m_strDatabase, page);
    database->setObjectName(QStringLiteral("database"));
    database->setToolTip(m_sheet.m_strDatabaseTip);
    form->addRow(VArchiviBrowserString(15543), database);
    m_model = new QLineEdit(m_sheet.m_strModello, page);
    m_model->setObjectName(QStringLiteral("model"));
    form->addRow(VArchiviBrowserString(15544), m_model);
    // A sheet without a valid creation date starts from the present time; accept() takes over
    // whatever the field holds.
    m_creation = new QDateTimeEdit(m_sheet.m_creation.isValid() ? m_sheet.m_creation : QDateTime::currentDateTime(), page);
    m_creation->setObjectName(QStringLiteral("creation"));
    m_creation->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    m_creation->setCalendarPopup(true);
    form->addRow(VArchiviBrowserString(15547), m_creation);
    m_bancaDati = new QCheckBox(VArchiviBrowserString(15545), page);
    m_bancaDati->setObjectName(QStringLiteral("bancaDati"));
    m_bancaDati->setChecked(m_sheet.m_bBancaDati);
    form->addRow(QString(), m_bancaDati);
    // Only a folder gets the job box; otherwise m_lavoro stays null and accept() has to test it.
    // OnLavoroClicked needs no test, as it is called and connected only in here.
    if (m_sheet.IsFolder()) {
        m_lavoro = new QCheckBox(VArchiviBrowserString(15546), page);
        m_lavoro->setObjectName(QStringLiteral("lavoro"));
        m_lavoro->setChecked(m_sheet.m_bLavoro);
        form->addRow(QString(), m_lavoro);
        connect(m_lavoro, &QCheckBox::clicked, this, &VArchiviPropertyDlg::OnLavoroClicked);
        // Called once by hand so that the data-bank box starts out in step with the loaded job
        // state, before any click.
        OnLavoroClicked();
    }
    const bool editable = m_sheet.Exists() && !m_sheet.IsReadOnly();
    for (QWidget *w : {static_cast<QWidget *>(m_model), static_cast<QWidget *>(m_creation)})
        w->setEnabled(editable);
    // Has to follow OnLavoroClicked, which may enable the data-bank box; the other way round, a
    // read-only folder could end up with that box open to clicks.
    if (!editable) {
        m_bancaDati->setEnabled(false);
        if (m_lavoro)
            m_lavoro->setEnabled(false);
    }
    return page;
}

void VArchiviPropertyDlg::AddRightsPage()
{
    // Returning here leaves m_rights null, which the Apply button and accept() both take to mean
    // that there is no rights page.
    if (!m_sheet.m_bRights || !m_sheet.Exists())
        return;
    m_rights = new CPermissionDialog(this);
    m_rights->SetArchive(m_sheet.Database(), m_sheet.Id(), m_sheet.m_nType, m_sheet.m_bRightsReadOnly);
    m_rights->OnInitDialog();
    m_tabs->addTab(m_rights, m_rights->windowTitle());
}

void VArchiviPropertyDlg::OnLavoroClicked()
{
    // The sheet must have the new job state before it is asked CanBeBancaDati(). On a no, the box
    // is cleared as well as disabled, so accept() cannot store a stale tick; when the answer turns
    // to yes again the box is enabled, but its former tick does not come back.
    m_sheet.SetLavoro(m_lavoro->isChecked());
    if (!m_sheet.CanBeBancaDati())
        m_bancaDati->setChecked(false);
    m_bancaDati->setEnabled(m_sheet.CanBeBancaDati());
}

void VArchiviPropertyDlg::accept()
{
    // A reported error of the rights keeps the sheet open, nothing lost.
    if (m_rights && !m_rights->OnApply())
        return;
    m_sheet.m_strModello = m_model->text();
    m_sheet.m_creation = m_creation->dateTime();
    if (m_lavoro)
        m_sheet.SetLavoro(m_lavoro->isChecked());
    // Set after SetLavoro, so the state of the box is what remains in the sheet.
    m_sheet.m_bBancaDati = m_bancaDati->isChecked();
    m_sheet.m_strNote = m_note->toPlainText();
    VResizableDialog::accept();
}

bool VArchiviPropertyDlg::Run(QWidget *parent, VdbDatabase *database, long id)
{
    VArchiviPropertySheet sheet(database, id);
    // Loading comes before the dialog is built, because the constructor copies the sheet's values
    // into the widgets.
    sheet.Load();
    VArchiviPropertyDlg dlg(sheet, parent);
    // The providers' pages, in their order, then the note last.
    QList<QPair<VArchiviPropertyDefine *, QPointer<QObject>>> pages;
    for (VArchiviPropertyDefine *provider : VArchiviPropertyDefine::Providers()) {
        QObject *page = provider->CreatePage(database, id);
        // A page that is no widget gets no tab but is still closed through its provider below. A
        // provider that returns null is left out of both.
        if (auto *widget = qobject_cast<QWidget *>(page))
            dlg.m_tabs->insertTab(dlg.m_tabs->count() - 1, widget, widget->windowTitle());
        if (page)
            pages.append({provider, page});
    }
    const bool ok = dlg.exec() == QDialog::Accepted;
    // Nothing is saved for a row that does not exist, though Run still returns true after OK.
    if (ok && sheet.Exists())
        sheet.Save();
    // Providers hear of Cancel as well as OK, and after an OK only once the save is done. The
    // dialog is still alive here, and so are the pages in its tabs; a page deleted earlier arrives
    // as null through its QPointer.
    for (const auto &[provider, page] : pages)
        provider->OnClosePage(page, ok);
    return ok;
}

void VArchiviPropertyDlg::Install()
{
    VArchiviSetPropertyDialog(&VArchiviPropertyDlg::Run);
    // This runner is given no parent widget, so the active window serves as one.
    COpenSaveArchivioCommands::SetPropertyRunner(
        [](COpenSaveArchivio &, VdbDatabase *database, long id) { return Run(QApplication::activeWindow(), database, id); });
}
