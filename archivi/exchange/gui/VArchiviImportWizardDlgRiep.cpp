/*
 * Gathers the user's choices into a list for confirmation, then runs the import and reports on it.
 * On entry the ticked archives or files are loaded into the summary model, whose lines fill the
 * list. Run needs that load and the destination stored by the page before; it lends the model
 * callbacks for conflicts and progress text, and reads the results once the model returns.
 */
#include "VArchiviImportWizardDlgRiep.h"
#include "CConfSostArchivi.h"
#include "MessageModlessDlg.h"
#include "VArchiviCheckTreeWidget.h"
#include "VArchiviImportWizardDlg.h"
#include "VArchiviImportWizardDlgWeb.h"
#include "VArchiviNames.h"
#include "VArchiviProgressBar.h"

#include "VArchiviResource.h"
#include "VPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
// The first names of a long list, and how many more there are.
QString importedListForMessage(const QStringList &names)
{
    constexpr int kShown = 15;
    QStringList shown = names.mid(0, kShown);
    for (QString &name : shown)
        name = QDir::toNativeSeparators(name);
    // With 20 names the message shows 15 and then "... (+5)"; with exactly 15 no extra line is
    // added.
    if (names.size() > kShown)
        shown << QStringLiteral("... (+%1)").arg(names.size() - kShown);
    return shown.join(QLatin1Char('\n'));
}
} // namespace

VArchiviImportWizardDlgRiep::VArchiviImportWizardDlgRiep(VArchiviImportWizardDlg &sheet, QWidget *parent)
    : QWizardPage(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("VArchiviImportWizardDlgRiep"));
    setTitle(VArchiviLoadString(17313));
    m_label = new QLabel(this);
    m_dest = new QLabel(this);
    m_dest->setObjectName(QStringLiteral("dest"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("current"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(VArchiviLoadString(17342), this));
    layout->addWidget(m_dest);
    layout->addWidget(m_label);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_current);
    layout->addWidget(m_progress);
}

void VArchiviImportWizardDlgRiep::initializePage()
{
    VArchiviImportRiepModel &riep = m_sheet.Riep();
    const int kind = m_sheet.m_nKind;
    // Both kinds read from another database; the remaining three deal in files, and this flag
    // separates the two paths through the method.
    const bool database = kind == VArchiviImportRiepModel::kindBanche || kind == VArchiviImportRiepModel::kindTutti;
    m_label->setText(database ? VArchiviLoadString(kind == VArchiviImportRiepModel::kindBanche ? 15125 : 15126) : QString());
    m_label->setVisible(database);
    m_dest->setText(riep.m_strDestPath);
    if (database) {
        QStringList paths;
        QList<int> types;
        m_sheet.SelBanche().CollectChecked(paths, types);
        // The source database and the path-to-id map go over together with the archives, so that
        // all three come from the same selection.
        riep.m_pSource = m_sheet.SelBanche().GetSource();
        riep.m_mapPathId = m_sheet.SelBanche().PathToId();
        riep.SetArchives(paths, types);
    } else {
        QStringList files;
        // Web files come from the web page's own list; files and downloads both come from the
        // ticks in the folder tree.
        if (kind == VArchiviImportRiepModel::kindWeb)
            m_sheet.WebPage()->GetDownloadedFiles(files);
        else
            m_sheet.Src().CollectCheckedFiles(files);
        riep.SetFiles(files);
    }
    m_list->clear();
    // Files are shown from the folder they were chosen in (whole in the tip).
    const QDir source(kind == VArchiviImportRiepModel::kindWeb ? QString() : m_sheet.Src().m_strSource);
    for (const VArchiviImportRiepModel::Line &line : riep.Lines()) {
        QString text = VArchiviShownPath(line.text);
        if (!database) {
            // For a source of /in, the file /in/a/b shows as a/b. A path starting with ".." lies
            // outside the source, so only its file name is shown, as for web files, where the
            // relative path is not used.
            const QString relative = source.relativeFilePath(line.text);
            text = QDir::toNativeSeparators(relative.startsWith(QLatin1String("..")) || kind == VArchiviImportRiepModel::kindWeb
                                                ? QFileInfo(line.text).fileName()
                                                : relative);
        }
        auto *item = new QListWidgetItem(VArchiviCheckTreeWidget::ImageIcon(line.image), text, m_list);
        item->setToolTip(QDir::toNativeSeparators(line.text));
    }
}

// Called by the wizard's accept, which reports a VException thrown from here and then closes the
// wizard.
void VArchiviImportWizardDlgRiep::Run()
{
    VArchiviImportRiepModel &riep = m_sheet.Riep();
    // The dialog is modal, so the import waits for the answer, and its exec code goes back to the
    // model unchanged.
    riep.m_askConflict = [this](const QString &name, int type) {
        CConfSostArchivi dialog(name, QString(), type, this);
        return dialog.exec();
    };
    riep.m_onStep = [this](int, const QString &text) {
        // Turns the label's width into a number of characters: 400 pixels with an M of 10 gives
        // 40. The inner limit prevents division by zero, and the outer one keeps at least 10
        // characters when the label is very narrow.
        const int width = qMax(10, m_current->width() / qMax(1, m_current->fontMetrics().horizontalAdvance(QLatin1Char('M'))));
        m_current->setText(VArchiviImportRiepModel::ShortenPath(QDir::toNativeSeparators(text), width));
    };
    m_progress->show();
    VArchiviProgressBar progress(m_progress);
    // File imports put up a modeless message for the length of the run; the hide call below is
    // made for every kind.
    if (riep.m_nKind != VArchiviImportRiepModel::kindBanche && riep.m_nKind != VArchiviImportRiepModel::kindTutti)
        VMessageModlessShow(VArchiviLoadString(17355));
    // Imported and Failed are read only after this call returns, when they describe the finished
    // run.
    riep.Run(&progress);
    VMessageModlessHide();
    // The wizard closes on what it did: the archives that came in (those
    // that did not were named already).
    const QStringList &imported = riep.Imported();
    // With failures and nothing imported no summary is shown, so the user does not get a second
    // message about the same failures.
    if (imported.isEmpty() && !riep.Failed().isEmpty())
        return;
    // Two imported and one failed gives string 17356 with the number 2 and both names; nothing
    // imported and nothing failed gives string 17357.
    const QString summary = imported.isEmpty() ? VArchiviLoadString(17357)
                                               : VArchiviLoadString(17356).arg(imported.size()) + QLatin1Char('\n') + importedListForMessage(imported);
    VPrompt::Current().MessageBox(summary, VPrompt::MB_ICONINFORMATION);
}
