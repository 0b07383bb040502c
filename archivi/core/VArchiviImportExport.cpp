/*
 * Collects the file types of an import or export, runs the installed window on them and keeps the
 * user's choice. The Add methods append entries; DoModal then sorts them and resets the choice
 * before it calls the window. The window reports back through OnTypeChange and SetPathName, and
 * the caller reads the result with the getters. Indexes refer to the sorted list, so callers
 * should identify entries by id.
 */
#include "VArchiviImportExport.h"

#include "VArchivi.h"
#include "VArchiviCreate.h"
#include "VArchiviResource.h"

#include "VException.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

enum ImportExportText { TitleOpen = 15115, TitleSave = 15116, NameXML = 15117 };

VArchiviImportExport::Window &importExportWindow()
{
    // A static inside the function is built on first use, so SetWindow works even when called
    // during the start-up of other static objects.
    static VArchiviImportExport::Window s_window;
    return s_window;
}

} // namespace

VArchiviImportExport::VArchiviImportExport(int open, QObject *parent)
    : m_bOpen(open != 0), m_pParent(parent)
{
}

VArchiviImportExport::~VArchiviImportExport() = default;

void VArchiviImportExport::SetWindow(Window w)
{
    importExportWindow() = std::move(w);
}

void VArchiviImportExport::AddType(unsigned id, const QString &name, const QString &pattern, const QString &defExt)
{
    m_types.append({id, name, pattern, defExt, QString()});
}

void VArchiviImportExport::AddTypeXML(unsigned id)
{
    AddType(id, VArchiviLoadString(NameXML), QStringLiteral("*.xml"), QStringLiteral("xml"));
}

// Ids follow the order of the filter text: "XML (*.xml);;All files (*)" with firstId 1 gives id 1
// with "*.xml" and id 2 with "*". Empty parts use up no id, and defExt is the same for every
// entry.
int VArchiviImportExport::AddTypes(unsigned firstId, const QString &filters, const QString &defExt)
{
    int added = 0;
    for (const QString &part : filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        const qsizetype close = name.lastIndexOf(QLatin1Char(')'));
        // A part without its pattern would make the entry a command.
        const QString pattern = open >= 0 && open < close ? name.mid(open + 1, close - open - 1).trimmed() : QString();
        AddType(firstId + unsigned(added++), name, pattern.isEmpty() ? QStringLiteral("*") : pattern, defExt);
    }
    return added;
}

QString VArchiviImportExport::ChooseFile(int open, const QString &filters, const QString &defExt, QObject *parent)
{
    VArchiviImportExport dialog(open, parent);
    dialog.AddTypes(1, filters, defExt);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : QString();
}

void VArchiviImportExport::AddTypeArchive(unsigned id, int type)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    if (!kind)
        return;
    const QString ext = kind->GetExtension();
    AddType(id, kind->GetName() + QStringLiteral(" Quarzel (*.") + ext + QLatin1Char(')'), QStringLiteral("*.") + ext, ext);
    // -1 means no preference yet, so a later kind does not replace the first one, nor an id
    // already given through SetPreferredType.
    if (m_nPreferred == -1)
        m_nPreferred = int(id);
}

void VArchiviImportExport::AddTypeArchive(unsigned id, VArchivi *archivio)
{
    if (archivio)
        AddTypeArchive(id, archivio->GetType());
}

QString VArchiviImportExport::GetXSLTPath(const QString &group, int import)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FogliStile/") + group
                                                                + (import ? QStringLiteral("-i/") : QStringLiteral("-e/")));
}

int VArchiviImportExport::AddTypeXSLT(unsigned firstId, const QString &group)
{
    // Import and export sheets lie in separate folders, so the direction given to the constructor
    // decides which are listed.
    const QString folder = GetXSLTPath(group, IsImport());
    // Sorted by name, so that the ids do not change with the file system.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.xsl")}, QDir::Files | QDir::Readable, QDir::Name);
    int added = 0;
    for (const QString &file : files) {
        // Drops the four characters of ".xsl".
        QString title = file.left(file.size() - 4);
        QString ext = QStringLiteral("xml");
        // "Listino (html).xsl" writes HTML: the parenthesis names the extension.
        const qsizetype open = title.lastIndexOf(QLatin1Char('('));
        const qsizetype close = title.lastIndexOf(QLatin1Char(')'));
        // For "Listino (html)" open is 8 and close is 13, so the extension is the 4 characters
        // from 9, "html". A name that begins with the parenthesis is kept whole and gets "xml",
        // since nothing would be left as a title.
        if (open > 0 && open < close) {
            ext = title.mid(open + 1, close - open - 1).toLower();
            title = title.left(open);
        }
        m_types.append({firstId + unsigned(added), title + QStringLiteral(" (*.") + ext + QLatin1Char(')'),
                        QStringLiteral("*.") + ext, ext, QDir(folder).filePath(file)});
        ++added;
    }
    return added;
}

int VArchiviImportExport::CompareItem(const TypeInfo &a, const TypeInfo &b)
{
    return a.name.compare(b.name, Qt::CaseInsensitive);
}

// Needs at least one entry, which DoModal checks first. Clears what an earlier run left behind, so
// the same object can be run again.
void VArchiviImportExport::Prepare()
{
    // A stable sort keeps entries whose names differ only in case in the order they were added.
    std::stable_sort(m_types.begin(), m_types.end(),
                     [](const TypeInfo &a, const TypeInfo &b) { return CompareItem(a, b) < 0; });
    m_nPreselected = -1;
    // The preference is kept as an id and looked up only after sorting, because sorting changes
    // the indexes. If several entries share the id, the last one is taken; if none has it, the
    // first by name is shown.
    if (m_nPreferred != -1)
        for (int i = 0; i < m_types.size(); ++i)
            if (m_types.at(i).id == unsigned(m_nPreferred))
                m_nPreselected = i;
    m_nChosen = m_nPreselected >= 0 ? m_nPreselected : 0;
    m_defExt = m_types.at(m_nChosen).defExt;
    m_bClosedByType = false;
    m_path.clear();
}

int VArchiviImportExport::DoModal()
{
    if (m_types.isEmpty())
        return IDCANCEL;
    Prepare();
    const int result = importExportWindow() ? importExportWindow()(*this) : IDCANCEL;
    // A chosen command counts as IDOK whatever the window returned when it closed. The caller then
    // goes by GetType, as choosing a command sets no path.
    return m_bClosedByType ? IDOK : result;
}

bool VArchiviImportExport::OnTypeChange(int index)
{
    // An index outside the list changes nothing and keeps the window open.
    if (index < 0 || index >= m_types.size())
        return false;
    m_nChosen = index;
    const TypeInfo &type = m_types.at(index);
    // A command returns before the default extension is touched, so that of the previous entry
    // stays.
    if (type.pattern.isEmpty()) {
        m_bClosedByType = true;
        return true;
    }
    m_defExt = type.defExt;
    return false;
}

QString VArchiviImportExport::GetTitle() const
{
    return VArchiviLoadString(m_bOpen ? TitleOpen : TitleSave);
}

QStringList VArchiviImportExport::GetNameFilters() const
{
    // The file dialog takes its patterns from the parenthesis at the end of
    // a filter text: a name that does not end with its pattern gets it.
    QStringList filters;
    // One text per entry in list order, so a position in the filters is also the index
    // OnTypeChange expects. A name "Listino" with pattern "*.xml" becomes "Listino (*.xml)".
    for (const TypeInfo &type : m_types) {
        const QString tail = QLatin1Char('(') + type.pattern + QLatin1Char(')');
        filters << (type.pattern.isEmpty() || type.name.endsWith(tail) ? type.name : type.name + QLatin1Char(' ') + tail);
    }
    return filters;
}

unsigned VArchiviImportExport::GetType() const
{
    // Reached with an empty list, since the choice starts at 0 and OnTypeChange accepts only valid
    // indexes. Before DoModal the answer is the first entry added.
    if (m_nChosen < 0 || m_nChosen >= m_types.size())
        V_THROW(VException, QStringLiteral("Nessun tipo di file scelto / No file type chosen"));
    return m_types.at(m_nChosen).id;
}

QString VArchiviImportExport::GetFileNameType() const
{
    if (m_nChosen < 0 || m_nChosen >= m_types.size())
        V_THROW(VException, QStringLiteral("Nessun tipo di file scelto / No file type chosen"));
    return m_types.at(m_nChosen).path;
}
