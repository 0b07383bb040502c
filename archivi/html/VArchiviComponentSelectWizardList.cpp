/*
 * Builds the selection page in one of two views and turns the user's ticks into a list of
 * component codes. OnWizardSetActivePage draws the view that m_view names; the check boxes are
 * written without a tick, and HtmlPageViewDoDataExchange carries the ticks between the page and
 * m_selected or m_documents. In the document view the ticked documents are translated back into
 * m_selected, so both views end in the same list. A switch of view must therefore read the page
 * before m_view changes. The document list comes from three queries whose results are joined in
 * memory, and building it also fills m_documents.
 */
#include "VArchiviComponentSelectWizardList.h"
#include "VDHtmlDataExchange.h"
#include "VDockingPaneWizardSheet.h"

#include "VArchivi.h"
#include "VArchiviComponents.h"
#include "VArchiviStartup.h"
#include "VException.h"
#include "VHTTPCommand.h"
#include "VdbDatabase.h"
#include "VdbValues.h"

#include <QHash>
#include <QSqlQuery>
#include <functional>
#include <vector>

namespace {

// The archive's rows of the documents table as a tree; a row is listed when
// it is a document (type 0) or holds one below it.
struct DocumentTree {
    struct Row {
        long id = 0;
        long parent = 0;
        int type = 0;
        QString name;
        // Holds indices into rows, not ids, as top does too, so rows must not be reordered or
        // shortened after Link.
        std::vector<int> children;
        // Set by Link for rows to be listed; the list writer skips rows without it.
        bool marked = false;
    };
    std::vector<Row> rows;
    std::vector<int> top;

    void Read(VdbDatabase *db, long archive)
    {
        QSqlQuery q = db->Query(QStringLiteral("SELECT [Id], [IdParent], [Type], [Name] FROM [Documenti] "
                                               "WHERE [IdArchivio]=? ORDER BY [Order], [Id]"),
                                {qint64(archive)});
        // Rows arrive in display order, and Link appends in that same order, so siblings need no
        // sorting later.
        while (q.next())
            rows.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(),
                            q.value(3).toString(), {}, false});
    }

    // Children under their parents; a row whose parent is not among them
    // is at the top. Rows caught in a parent loop are never reached.
    void Link()
    {
        QHash<long, int> byId;
        for (int i = 0; i < int(rows.size()); ++i)
            byId.insert(rows[size_t(i)].id, i);
        for (int i = 0; i < int(rows.size()); ++i) {
            // An unknown parent gives -1. A row naming itself as parent also goes to the top,
            // otherwise it would be its own child and never be reached.
            const int parent = byId.value(rows[size_t(i)].parent, -1);
            if (parent < 0 || parent == i)
                top.push_back(i);
            else
                rows[size_t(parent)].children.push_back(i);
        }
        // Marks each document and the folders above it. With folder 10 at the top, folder 11 in it
        // and documents 12 and 13 in 11, the walk from 12 marks 12, 11 and 10; the walk from 13
        // marks 13 and stops at 11, because whatever is above a marked row has been marked
        // already. A folder without documents stays unmarked.
        for (Row &row : rows) {
            if (row.type != 0)
                continue;
            // Up to the top, stopping at a row already marked (or after as
            // many steps as there are rows, should the parents loop).
            long id = row.id;
            for (size_t steps = 0; steps <= rows.size(); ++steps) {
                const int at = byId.value(id, -1);
                if (at < 0 || rows[size_t(at)].marked)
                    break;
                rows[size_t(at)].marked = true;
                id = rows[size_t(at)].parent;
            }
        }
    }

    // Tells a heading from a check box: a row with a listed row below it is written as a heading.
    bool HasMarkedChildren(const Row &row) const
    {
        for (int c : row.children) {
            if (rows[size_t(c)].marked)
                return true;
        }
        return false;
    }
};

// The text of the list, with the level breaks that do not repeat.
struct ListWriter {
    QString html;
    bool levelBreak = false;
    void Text(const QString &text)
    {
        html += text;
        levelBreak = false;
    }
    // Closes a level with one break, even when several levels end together. If a document is the
    // last entry of a folder that is itself the last of its level, the inner call writes the break
    // and the outer one finds levelBreak set and writes nothing.
    void LevelEnd()
    {
        if (!levelBreak)
            html += QStringLiteral("<br>");
        levelBreak = true;
    }
};

} // namespace

VdbDatabase *VArchiviComponentSelectWizardList::Database() const
{
    return m_archive->GetDatabase();
}

bool VArchiviComponentSelectWizardList::IsPermitted(int code) const
{
    return m_archive->IsPermission(4, code);
}

QList<int> VArchiviComponentSelectWizardList::DocumentComponents(long document) const
{
    QList<int> codes;
    // A document without entries gives an empty list; codes are returned as stored, without
    // removing repeats.
    QSqlQuery q = Database()->Query(
        QStringLiteral("SELECT [Component] FROM [DocumentiComponenti] WHERE [DocumentiComponenti].[IdDocumento]=?"),
        {qint64(document)});
    while (q.next())
        codes.append(q.value(0).toInt());
    return codes;
}

// Also called by OnHtmlCommand to redraw after a switch of view, so it depends on m_view alone and
// not on the page number.
int VArchiviComponentSelectWizardList::OnWizardSetActivePage(int)
{
    if (m_view)
        ShowDocumentView();
    else
        ShowComponentView();
    return 1;
}

int VArchiviComponentSelectWizardList::OnWizardKillActivePage(int)
{
    // The ticks exist only in the page until this reads them into the lists, so it has to run
    // before the page goes away.
    GetSheet()->HtmlPageViewUpdateData(1);
    return 1;
}

void VArchiviComponentSelectWizardList::HtmlPageViewDoDataExchange(VDHtmlDataExchange *dx, int)
{
    if (!m_view) {
        // In this view the boxes stand for the components themselves, so m_selected is exchanged
        // directly in both directions.
        VDockingPaneWizardSheet::DDX_HtmlPageView_CheckBox_Value(dx, QStringLiteral("components"), m_selected);
        return;
    }
    VDockingPaneWizardSheet::DDX_HtmlPageView_CheckBox_Value(dx, QStringLiteral("documents"), m_documents);
    // When the page is being filled, m_selected must stay as it is; only reading the page derives
    // it from the documents.
    if (!dx->m_bSaveAndValidate)
        return;
    // The ticked documents decide the components (repeats kept: the sheet
    // adds each once).
    m_selected.clear();
    try {
        for (long document : std::as_const(m_documents)) {
            for (int code : DocumentComponents(document))
                m_selected.append(code);
        }
    } catch (const VException &) {
        // What was read before stays.
    }
}

int VArchiviComponentSelectWizardList::OnHtmlCommand(VHTTPCommand &command, const QByteArray &)
{
    const bool toComponents = command.IsCommand(QStringLiteral("ViewComponent"));
    // Returning 0 reports a command that is not one of the two view links as not handled here.
    if (!toComponents && !command.IsCommand(QStringLiteral("ViewDocument")))
        return 0;
    // The exchange picks its group of boxes by m_view, so the old view is read first; with the
    // flag changed beforehand it would look for boxes that the shown page does not have. Going
    // from documents to components this way, the components of the ticked documents appear ticked
    // in the new list.
    GetSheet()->HtmlPageViewUpdateData(1);
    m_view = !toComponents;
    OnWizardSetActivePage(GetPage());
    return 1;
}

void VArchiviComponentSelectWizardList::ShowView(int titleId, int bodyId, const QString &listId, const QString &list,
                                                 int htmlResourceId)
{
    VDockingPaneWizardSheet *sheet = GetSheet();
    const VResourceLanguage &texts = VArchiviStartup::s_RESOURCE;
    sheet->SetPageTitle(texts.LoadString(titleId));
    sheet->SetPageBody(texts.LoadString(bodyId).toHtmlEscaped());
    // Elements set for the other view are dropped before this view's list is set, and the page is
    // chosen last, when its content is ready.
    sheet->HtmlPageViewCreateRemoveAllElement();
    sheet->HtmlPageViewCreateSetElement(listId, list);
    sheet->SetHtmlPageView(htmlResourceId);
}

void VArchiviComponentSelectWizardList::ShowComponentView()
{
    ShowView(15062, 15063, QStringLiteral("cmplist"), ComponentListHtml(), 8018);
}

QString VArchiviComponentSelectWizardList::ComponentListHtml() const
{
    QString html;
    for (int code : m_offered) {
        html += QStringLiteral("<input name=\"components\" type=\"checkbox\" ");
        // A component the user may not change is still listed, but its box cannot be ticked or
        // cleared by hand.
        if (!IsPermitted(code))
            html += QStringLiteral("disabled ");
        html += QStringLiteral("value=\"") + QString::number(code) + QLatin1Char('"') + QLatin1Char('>');
        html += VArchiviComponents::GetName(code).toHtmlEscaped() + QStringLiteral("<br>");
    }
    return html;
}

void VArchiviComponentSelectWizardList::ShowDocumentView()
{
    // The list is rebuilt from m_selected, so earlier document ticks are discarded.
    // DocumentListHtml runs as an argument of ShowView, which means m_documents is filled again
    // before the page is set.
    m_documents.clear();
    ShowView(15060, 15061, QStringLiteral("doclist"), DocumentListHtml(), 8019);
}

QList<long> VArchiviComponentSelectWizardList::DocumentsOfSelected() const
{
    QList<long> ids;
    // Without this return the query would contain an empty IN list, which is not valid in common
    // SQL.
    if (m_selected.isEmpty())
        return ids;
    // Only placeholders go into the text; the codes are bound.
    QStringList marks;
    // Values are bound by position: the archive's id belongs to the first placeholder, the codes
    // to those in the IN list. Two selected codes give "IN (?,?)" and three values.
    VdbValues values{qint64(m_archive->GetId())};
    for (long code : m_selected) {
        marks.append(QStringLiteral("?"));
        values.append(qint64(code));
    }
    QSqlQuery q = Database()->Query(
        QStringLiteral("SELECT DISTINCT [Documenti].[Id] FROM [Documenti] INNER JOIN [DocumentiComponenti] "
                       "ON [Documenti].[Id] = [DocumentiComponenti].[IdDocumento] WHERE [Documenti].[IdArchivio]=? "
                       "AND [DocumentiComponenti].[Component] IN (%1)")
            .arg(marks.join(QLatin1Char(','))),
        values);
    while (q.next())
        ids.append(long(q.value(0).toLongLong()));
    return ids;
}

QList<long> VArchiviComponentSelectWizardList::DocumentsWithoutComponent() const
{
    QList<long> ids;
    // The left join leaves Component null for a document that has no entry. Folders can come back
    // as well, since the type is not tested, but the list asks only about rows it writes as check
    // boxes.
    QSqlQuery q = Database()->Query(
        QStringLiteral("SELECT DISTINCT [Documenti].[Id] FROM [Documenti] LEFT JOIN [DocumentiComponenti] "
                       "ON [Documenti].[Id] = [DocumentiComponenti].[IdDocumento] WHERE [Documenti].[IdArchivio]=? "
                       "AND [DocumentiComponenti].[Component] IS NULL"),
        {qint64(m_archive->GetId())});
    while (q.next())
        ids.append(long(q.value(0).toLongLong()));
    return ids;
}

bool VArchiviComponentSelectWizardList::LacksRightOnDocument(long document) const
{
    try {
        // One code without the right is enough, so the loop stops at the first. Each call runs a
        // query of its own, which is why the caller tries its cheaper conditions before this one.
        for (int code : DocumentComponents(document)) {
            if (!IsPermitted(code))
                return true;
        }
    } catch (const VException &) {
    }
    return false;
}

QString VArchiviComponentSelectWizardList::DocumentListHtml()
{
    // When the user may change everything the type offers, the query per document for missing
    // rights is left out.
    bool allPermitted = true;
    for (int code : std::as_const(m_offered)) {
        if (!IsPermitted(code)) {
            allPermitted = false;
            break;
        }
    }
    // Declared outside the try block so that the text written before a failed query is still
    // returned.
    ListWriter out;
    try {
        const QList<long> setA = DocumentsOfSelected();
        const QList<long> setB = DocumentsWithoutComponent();
        DocumentTree tree;
        tree.Read(Database(), m_archive->GetId());
        tree.Link();
        const auto document = [&](const DocumentTree::Row &row) {
            // Ticks and locks a document from the two sets. With component 3 selected, a document
            // needing 3 and 5 is in A and is ticked; if the user lacks the right on 5, its box is
            // also disabled. A document in neither set is left free and unticked.
            const bool inA = setA.contains(row.id);
            const bool inB = setB.contains(row.id);
            if ((inA || inB) && !m_documents.contains(row.id))
                m_documents.append(row.id);
            // A document without components always belongs to the archive.
            const bool disabled = inB || (inA && !allPermitted && LacksRightOnDocument(row.id));
            out.Text(QStringLiteral("<input name=\"documents\" type=\"checkbox\" value=\"") + QString::number(row.id) +
                     QStringLiteral("\" ") + (disabled ? QStringLiteral("disabled ") : QString()) +
                     QLatin1Char('>') + row.name.toHtmlEscaped() + QStringLiteral("<br>"));
        };
        // Writes one level and calls itself for the rows below a heading, hence the std::function:
        // a plain lambda could not name itself.
        const std::function<void(const std::vector<int> &)> level = [&](const std::vector<int> &rows) {
            bool any = false;
            for (int i : rows) {
                const DocumentTree::Row &row = tree.rows[size_t(i)];
                if (!row.marked)
                    continue;
                // Only a level that wrote something ends with a break, so skipped folders leave no
                // gap.
                any = true;
                if (tree.HasMarkedChildren(row)) {
                    out.Text(QStringLiteral("<br>") + row.name.toHtmlEscaped() + QStringLiteral("<br>"));
                    level(row.children);
                } else {
                    document(row);
                }
            }
            if (any)
                out.LevelEnd();
        };
        level(tree.top);
    } catch (const VException &) {
        // The list keeps what was built.
    }
    return out.html;
}
