/*
 * Builds the choices of the print-command picker and turns the picked one into text and kind. The
 * constructor collects the sources, LoadSource fills the command list of one source and derives
 * the tree from its leading tabs, and Choose records an item for GetCommandText and
 * GetCommandKind. Item indexes hold only until the next LoadSource, which also drops the choice.
 * ArchiviPrintCommand hands a fresh model to the installed runner, which has to load a source and
 * choose, and then copies out the result.
 */
#include "VPrintWizardModel.h"
#include "VArchivi.h"
#include "VArchiviCreate.h"
#include "VArchiviResource.h"
#include "VException.h"

namespace {

VPrintWizardRunner &pickerRunner()
{
    static VPrintWizardRunner r;
    return r;
}

int leadingTabs(const QString &text)
{
    int n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char('\t'))
        ++n;
    return n;
}

} // namespace

// Leading tabs give the depth, as LoadSource expects. Built once, on the first call, and shared
// afterwards.
const QList<VArchiviPrintCommand_t> &VPrintWizardModel::BuiltIn()
{
    static const QList<VArchiviPrintCommand_t> list = [] {
        const struct {
            const char *text;
            quint8 kind;
        } rows[] = {
            {"Pagina", 0},
            {"\tStampa.Nuova Pagina", 1},
            {"\tStampa.Numero Pagina", 5},
            {"\tStampa.Numero Totale Pagine", 5},
            {"\tStampa.Inizia Numero Pagina()", 3},
            {"Indice", 0},
            {"\tStampa.Numera()", 5},
            {"\tStampa.Lettera()", 5},
            {"\tStampa.Inizia.Numera()", 3},
            {"\tStampa.Inizia.Lettera()", 3},
            {"\tStampa.Indice", 1},
            {"\tStampa.Riferimento Indice", 5},
            {"\tStampa.Conta Indice", 5},
            {"Stampa.Luogo", 5},
            {"Stampa.Data", 5},
            {"Stampa.Data Documento", 5},
            {"Stampa.Codice Lavoro", 5},
            {"Stampa.Nome Lavoro", 5},
            {"Stampa.Lavoro", 5},
            {"Stampa.Filiale", 5},
            {"Stampa.Filiale.Codice", 5},
            {"Stampa.Filiale.Nome", 5},
            {"Stampa.Tipologia Lavoro", 5},
            {"Stampa.Archivio", 5},
            {"Istruzioni", 0},
            {"\tStampa.Dichiara()", 3},
            {"\tStampa.Assegna(;)", 3},
            {"\tStampa.Valore()", 5},
            {"\tStampa.Se()", 3},
            {"\tStampa.Altrimenti", 3},
            {"\tStampa.Fine Se", 3},
            {"\tStampa.Ripeti()", 3},
            {"\tStampa.Fine Ripeti", 3},
            {"\tStampa.In Lettere()", 5},
            {"\tStampa.In Lettere.Italiano()", 5},
            {"\tStampa.In Lettere.Tedesco()", 5},
            {"\tStampa.In Lettere.Inglese()", 5},
            {"\tStampa.In Lettere.Francese()", 5},
            {"Revisioni", 0},
            {"\tDocumento", 0},
            {"\t\tStampa.Revisioni.Stampa", 1},
            {"\t\tStampa.Revisioni.Testo", 5},
            {"\t\tStampa.Revisioni.Numero", 5},
            {"\t\tStampa.Revisioni.Data", 5},
            {"\tArchivio", 0},
            {"\t\tStampa.Revisioni.Archivio.Stampa", 1},
            {"\t\tStampa.Revisioni.Archivio.Testo", 5},
            {"\t\tStampa.Revisioni.Archivio.Numero", 5},
            {"\t\tStampa.Revisioni.Archivio.Data", 5},
        };
        QList<VArchiviPrintCommand_t> out;
        for (const auto &r : rows)
            out.append(VArchiviPrintCommand_t(QString::fromUtf8(r.text), r.kind));
        return out;
    }();
    return list;
}

VPrintWizardModel::VPrintWizardModel(VArchivi &archive, bool valuesOnly) : m_archive(archive), m_bValuesOnly(valuesOnly)
{
    m_sources.append({SourceBuiltIn, VArchiviLoadString(15380)});
    m_sources.append({SourceArchive, VArchiviLoadString(15443)});
    for (VArchiviCreate *type : VArchiviCreate::s_aArchiviCreate) {
        // Each type fills a throwaway list first, so one without commands gets no entry.
        VArchiviPrintCommands_t probe;
        type->PrintCommand(&archive, probe, type->GetPrint());
        if (probe.GetSize() == 0)
            continue;
        m_sources.append({type->GetType(), type->GetName()});
        // The two fixed sources come first, so the first type added has index 2; a later type with
        // the same id does not replace the start source.
        if (type->GetType() == archive.GetType() && m_nStart < 0)
            m_nStart = int(m_sources.size()) - 1;
    }
}

// Starts by clearing everything, so an index outside the list leaves an empty tree with nothing
// chosen.
void VPrintWizardModel::LoadSource(int index)
{
    m_commands.RemoveAll();
    m_items.clear();
    m_nChosen = -1;
    if (index < 0 || index >= m_sources.size())
        return;
    const int source = m_sources.at(index).id;
    if (source == SourceBuiltIn) {
        for (VArchiviPrintCommand_t c : BuiltIn())
            m_commands.Add(c);
    } else if (source == SourceArchive) {
        m_archive.OnPrintCommandDatiGenerali(m_commands);
    } else if (VArchiviCreate *type = VArchiviCreate::Find(source)) {
        type->PrintCommand(&m_archive, m_commands, type->GetPrint());
    }

    QList<int> lastAt; // the last item inserted at each depth
    for (int i = 0; i < m_commands.GetSize(); ++i) {
        const VArchiviPrintCommand_t &c = m_commands.GetAt(i);
        // Groups stay even in values-only mode, because the values below them need a parent.
        if (m_bValuesOnly && c.m_nKind != KindGroup && c.m_nKind != KindValue)
            continue;
        const int depth = leadingTabs(c.m_strText);
        // Depth may equal the number of open levels, which opens the next one, but not exceed it:
        // depth 2 after a lone top item has no parent to look up.
        if (depth > lastAt.size())
            throw VException(QStringLiteral("Argomento non valido: comando di stampa \"%1\" senza livello superiore / "
                                            "Invalid argument: print command \"%1\" without an upper level")
                                 .arg(c.m_strText.trimmed()));
        Item item;
        // Position in m_commands, which runs ahead of the item index once the filter skips
        // commands.
        item.command = i;
        item.text = c.m_strText.mid(depth);
        item.kind = c.m_nKind;
        item.parent = depth == 0 ? -1 : lastAt.at(depth - 1);
        item.depth = depth;
        m_items.append(item);
        // Levels from this depth down belong to the finished branch and go. Counting Revisioni as
        // item 0 in the full built-in list, the last child of Documento leaves 0, 1, 5; Archivio,
        // item 6 at depth 1, hangs under 0 and leaves 0, 6.
        lastAt.resize(depth);
        lastAt.append(int(m_items.size()) - 1);
    }
}

bool VPrintWizardModel::CanChoose(int item) const
{
    return item >= 0 && item < m_items.size() && m_items.at(item).kind != KindGroup;
}

bool VPrintWizardModel::Choose(int item)
{
    if (!CanChoose(item))
        return false;
    m_nChosen = item;
    return true;
}

QString VPrintWizardModel::GetCommandText() const
{
    return m_nChosen < 0 ? QString() : QLatin1Char('{') + m_items.at(m_nChosen).text + QLatin1Char('}');
}

int VPrintWizardModel::GetCommandKind() const
{
    return m_nChosen < 0 ? 0 : m_items.at(m_nChosen).kind;
}

int VPrintWizardModel::TreeImage(int kind, bool expanded)
{
    // Groups take images 0 and 1; the other kinds 1, 3 and 5 become 2, 4 and 6.
    if (kind == KindGroup)
        return expanded ? 0 : 1;
    return kind + 1;
}

// Ids below 17 map to id + 7, so 16 gives 23; SourceArchive falls through to 27.
int VPrintWizardModel::SourceImage(int source)
{
    if (source < SourceBuiltIn)
        return source + 7;
    if (source == 250)
        return 24;
    return source == SourceBuiltIn ? 26 : 27;
}

void VPrintWizardSetRunner(VPrintWizardRunner runner)
{
    pickerRunner() = std::move(runner);
}

int ArchiviPrintCommand(VArchivi &archive, QString &command, int &kind, bool valuesOnly)
{
    if (!pickerRunner())
        return 0;
    VPrintWizardModel model(archive, valuesOnly);
    // OK with nothing chosen counts as a cancel, and the caller's variables are still untouched
    // here.
    if (!pickerRunner()(model) || model.GetChosen() < 0)
        return 0;
    command = model.GetCommandText();
    kind = model.GetCommandKind();
    return 1;
}
