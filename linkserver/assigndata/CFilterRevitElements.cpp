/*
 * Builds the check-box choices of the element filters from the model's data and decides, element
 * by element, what stays shown. Filling turns phases, levels, worksets, parameters, materials and
 * assignment states into tree nodes and keeps those nodes by key, so a test can go from an
 * element's value to its check box by a hash lookup. UpdateApplied copies into cached flags which
 * filters are in use; IsElemVisible reads those flags first and then the current checks of the
 * nodes. The order of calls is therefore SetView, AddSections, then UpdateApplied after a change
 * of checks and before elements are tested.
 */
#include "CFilterRevitElements.h"
#include "AssignDataTesti_p.h"
#include "CAssignDataContent.h"

#include "CElemQtaParser.h"
#include "CalcolaQuantitaArticolo.h"

#include "VFilterViewModel.h"

#include <QSet>

namespace {

using namespace AssignDataTesti;

// The text filter's test of one text.
bool textMatches(VFilterText &item, const QString &text)
{
    // The text counts as matching unless Select changes this value to 0.
    int match = 1;
    item.Select(match, text);
    return match != 0;
}

} // namespace

CFilterRevitElements::CFilterRevitElements(const CAssignDataContent &content)
    : m_content(content)
{
}

CFilterRevitElements::~CFilterRevitElements() = default;

// The pointer leads into m_subFilters and holds only until that hash changes; nullptr when no
// parameter has this name.
const CFilterRevitElements::CSubFilter *CFilterRevitElements::GetSubFilter(const QString &parameter) const
{
    const auto it = m_subFilters.constFind(parameter);
    return it == m_subFilters.cend() ? nullptr : &it.value();
}

void CFilterRevitElements::AddSections()
{
    // A first child means that the sections are already there; without a view there is nothing to
    // add them to.
    if (!m_view || m_view->GetChildItem(0))
        return;
    // This order is the one in which the sections are added to the pane. It differs from the enum,
    // where Materiali comes last, and it places the three text filters between Articoli and
    // Capitolati; the enum values serve as array indexes only.
    const struct {
        VFilterItem *item;
        int title;
    } sections[] = {
        {&m_sections[FaseCreazione], SezioneFaseCreazione},   {&m_sections[FaseDemolizione], SezioneFaseDemolizione},
        {&m_sections[Livello], SezioneLivello},               {&m_sections[Workset], SezioneWorkset},
        {&m_sections[Parametri], SezioneParametri},           {&m_sections[Materiali], SezioneMateriali},
        {&m_sections[Articoli], SezioneArticoli},             {&m_codice, SezioneArticoliCodice},
        {&m_descrizione, SezioneArticoliDescrizione},         {&m_parametro, SezioneArticoliParametro},
        {&m_sections[Capitolati], SezioneCapitolati},         {&m_sections[Sicurezza], SezioneSicurezza},
        {&m_sections[Manutenzione], SezioneManutenzione},
    };
    for (const auto &s : sections)
        m_view->Add(0, s.item, Testo(s.title), -1, true, true, QString());
    FillSections();
}

// Adds one choice under the given parent, or under the section's root when parent is 0. With a
// null key the node is not entered in m_keys: parameter values and article quantities are passed
// that way, because their nodes are kept in a CSubFilter instead.
VFilterNode CFilterRevitElements::Insert(Section section, const QString &text, VFilterNode parent, const QString &key)
{
    VFilterRevitElementsTree &tree = m_sections[section];
    const VFilterNode node = tree.InsertItem(text, parent ? parent : tree.GetRootItem(), 0, 0, -1);
    if (!key.isNull())
        m_keys[section].insert(key, node);
    return node;
}

// Gathers the distinct phases and levels in one pass over the elements, so that FillSections can
// offer the phases and levels in use.
CFilterRevitElements::ElemValues CFilterRevitElements::Collect(const QList<CQrzElemInfo> &elementi)
{
    // The reader gives equal texts one block: a text of a block met
    // already in that field is no new value, and costs no hashing of its
    // characters.
    struct Field {
        QSet<QString> &texts;
        QHash<const QChar *, qsizetype> blocks{}; // characters and length
        QStringView last{}; // neighbours mostly share their values
        void Add(const QString &text)
        {
            // Address and length are compared, not characters. For levels A, A, B, A with shared
            // blocks, the second A stops here and the last one at the block lookup, so only two
            // texts are hashed. Equal characters in another block merely get through to the set,
            // which drops the duplicate.
            if (text.constData() == last.data() && text.size() == last.size())
                return;
            last = text;
            const auto it = blocks.constFind(text.constData());
            if (it != blocks.cend() && *it == text.size())
                return;
            blocks.insert(text.constData(), text.size());
            texts.insert(text);
        }
    };
    ElemValues values;
    Field creation{values.creation};
    Field demolition{values.demolition};
    Field levels{values.levels};
    for (const CQrzElemInfo &e : elementi) {
        creation.Add(e.creationPhaseId);
        demolition.Add(e.demolitionPhaseId);
        levels.Add(e.levelId);
        // An element without a demolition phase calls for the extra "none" choice in that section.
        values.noDemolition = values.noDemolition || e.demolitionPhaseId.isEmpty();
    }
    return values;
}

void CFilterRevitElements::CollectValues() noexcept
{
    // The method is noexcept, so an exception leaving it would end the program. With m_values
    // empty the next FillSections collects for itself, so a failure here costs time but no
    // choices.
    try {
        m_values = Collect(m_content.elementi);
    } catch (...) {
        // FillSections reads the elements itself.
        m_values.reset();
    }
}

// To be called when the elements change after CollectValues; otherwise the next FillSections would
// offer the phases and levels of the former elements.
void CFilterRevitElements::ForgetValues()
{
    m_values.reset();
}

void CFilterRevitElements::FillSections()
{
    if (!m_view)
        return;
    const ElemValues values = m_values ? std::move(*m_values) : Collect(m_content.elementi);
    // A moved-from optional still counts as holding a value. Without this reset the next call
    // would take the emptied sets for gathered ones and leave out the phases and levels.
    m_values.reset();
    // Nodes and keys go together: a key left behind would lead to a deleted node.
    auto empty = [this](Section section) {
        m_sections[section].DeleteAllItems();
        m_keys[section].clear();
    };
    empty(FaseCreazione);
    empty(FaseDemolizione);
    // The loop runs over the model's phases rather than the collected sets, which have no order,
    // so the choices keep the model's order. A phase that no element holds is left out, and one
    // phase can appear in both sections.
    for (const auto &fase : m_content.fasi.infos) {
        if (values.creation.contains(fase.id))
            Insert(FaseCreazione, fase.name, 0, fase.id);
        if (values.demolition.contains(fase.id))
            Insert(FaseDemolizione, fase.name, 0, fase.id);
    }
    if (values.noDemolition)
        Insert(FaseDemolizione, Testo(SceltaNessuno), 0, NessunoId());
    empty(Livello);
    for (const auto &livello : m_content.livelli.infos) {
        if (values.levels.contains(livello.id))
            Insert(Livello, livello.name, 0, livello.id);
    }
    empty(Workset);
    // Worksets are not compared with the elements, so one that no element uses is offered too.
    for (const auto &workset : m_content.worksets.infos)
        Insert(Workset, workset.name, 0, workset.key);
    // The parameters are filled once, with the sections.
    for (const auto &parametro : m_content.parametri.infos) {
        CSubFilter sub;
        sub.name = parametro.name;
        const VFilterNode node = Insert(Parametri, parametro.name, 0, parametro.name);
        // Stands for elements that lack the parameter or hold it empty; IsElemVisible maps both to
        // this key. That is why empty values are skipped in the loop below.
        sub.keys.insert(NessunoId(), Insert(Parametri, Testo(SceltaNessuno), node, QString()));
        for (const auto &valore : parametro.values) {
            if (!valore.text.isEmpty())
                sub.keys.insert(valore.text, Insert(Parametri, valore.text, node, QString()));
        }
        m_subFilters.insert(parametro.name, sub);
    }
    empty(Materiali);
    for (const auto &materiale : m_content.materiali.infos)
        Insert(Materiali, materiale.name, 0, materiale.key);
    empty(Articoli);
    // The old quantity nodes were deleted with the section's items, so their keys are dropped as
    // well.
    m_quantita = CSubFilter();
    Insert(Articoli, Testo(SceltaNonAssegnati), 0, ArtNonAssegnatoId());
    const VFilterNode assegnati = Insert(Articoli, Testo(SceltaAssegnati), 0, ArtAssegnatoId());
    // The two quantity choices hang below "assigned" and are kept in m_quantita, where
    // UpdateApplied and PassesArticoli look them up.
    m_quantita.keys.insert(ArtQuantitaZeroId(), Insert(Articoli, Testo(SceltaQuantitaZero), assegnati, QString()));
    m_quantita.keys.insert(ArtQuantitaNonZeroId(), Insert(Articoli, Testo(SceltaQuantitaNonZero), assegnati, QString()));
    for (Section section : {Capitolati, Sicurezza, Manutenzione}) {
        empty(section);
        Insert(section, Testo(SceltaNonAssegnati), 0, ArtNonAssegnatoId());
        Insert(section, Testo(SceltaAssegnati), 0, ArtAssegnatoId());
    }
    // A section without choices cannot filter. This can only concern phases, levels, worksets and
    // materials, since the article section and the other three families have just received their
    // fixed choices.
    for (int s = 0; s < SectionCount; ++s) {
        if (s != Parametri && m_keys[s].isEmpty())
            m_sections[s].Disable();
    }
}

// The cached flags spare IsElemVisible from asking the whole tree again for every element. They go
// stale as soon as a check changes.
void CFilterRevitElements::UpdateApplied()
{
    for (int s = 0; s < SectionCount; ++s) {
        if (s != Parametri)
            m_applied[s] = m_sections[s].IsApplied() ? 1 : 0;
    }
    m_applied[Parametri] = 0;
    for (auto it = m_subFilters.begin(); it != m_subFilters.end(); ++it) {
        // A parameter is in use when a leaf below its node is checked, and one such parameter puts
        // the whole section in use.
        it->applied = m_sections[Parametri].AnyLeafChecked(m_keys[Parametri].value(it->name)) ? 1 : 0;
        if (it->applied)
            m_applied[Parametri] = 1;
    }
    m_quantita.applied = Checked(m_quantita.keys.value(ArtQuantitaZeroId()))
                      || Checked(m_quantita.keys.value(ArtQuantitaNonZeroId()));
    m_codiceFlag.applied = m_codice.IsApplied();
    m_descrizioneFlag.applied = m_descrizione.IsApplied();
    m_parametroFlag.applied = m_parametro.IsApplied();
}

bool CFilterRevitElements::IsFiltered() const
{
    for (char applied : m_applied) {
        if (applied)
            return true;
    }
    return m_quantita.applied || m_codiceFlag.applied || m_descrizioneFlag.applied || m_parametroFlag.applied;
}

// False for node 0 and without a view, so a key that was not found can be passed straight in.
bool CFilterRevitElements::Checked(VFilterNode node) const
{
    return node && m_view && m_view->GetCheck(node);
}

// A value that is not among the choices counts as unchecked, so its element is hidden once the
// section is in use.
bool CFilterRevitElements::Checked(Section section, const QString &key) const
{
    const auto it = m_keys[section].constFind(key);
    return it != m_keys[section].cend() && Checked(*it);
}

// Returns 1 to show and 0 to hide. The tests are joined by AND and the first failure ends them.
// With no filter in use even an index out of range gives 1, as the index is checked afterwards.
int CFilterRevitElements::IsElemVisible(int elemIndex)
{
    if (!IsFiltered())
        return 1;
    if (!m_content.IsElemIndex(elemIndex))
        return 0;
    const CQrzElemInfo &elem = m_content.elementi.at(elemIndex);
    const CQrzElemInfo *tipo = m_content.FindTipo(elem);
    if (m_applied[FaseCreazione] && !Checked(FaseCreazione, elem.creationPhaseId))
        return 0;
    if (m_applied[FaseDemolizione]
        && !Checked(FaseDemolizione, elem.demolitionPhaseId.isEmpty() ? NessunoId() : elem.demolitionPhaseId.toString()))
        return 0;
    if (m_applied[Livello] && !Checked(Livello, elem.levelId))
        return 0;
    if (m_applied[Workset] && !Checked(Workset, elem.workset))
        return 0;
    if (m_applied[Parametri]) {
        // Parameters are joined by AND, the checked values of one parameter by OR. With two values
        // checked under one parameter and one under another, an element needs either of the first
        // two and also the third.
        for (const CSubFilter &sub : std::as_const(m_subFilters)) {
            if (!sub.applied)
                continue;
            const auto par = elem.FindElmPar(sub.name);
            const QString value = par && !par->value.isEmpty() ? par->value : NessunoId();
            const auto node = sub.keys.constFind(value);
            if (node == sub.keys.cend() || !m_sections[Parametri].AnyLeafChecked(*node))
                return 0;
        }
    }
    if ((m_applied[Articoli] || m_codiceFlag.applied || m_descrizioneFlag.applied || m_parametroFlag.applied)
        && !PassesArticoli(elem, tipo))
        return 0;
    // The other families: assigned to the element or to its type.
    const struct {
        Section section;
        bool assigned;
    } families[] = {
        {Capitolati, !elem.capInfos.isEmpty() || (tipo && !tipo->capInfos.isEmpty())},
        {Sicurezza, !elem.sicInfos.isEmpty() || (tipo && !tipo->sicInfos.isEmpty())},
        {Manutenzione, !elem.manInfos.isEmpty() || (tipo && !tipo->manInfos.isEmpty())},
    };
    for (const auto &f : families) {
        if (m_applied[f.section] && !Checked(f.section, f.assigned ? ArtAssegnatoId() : ArtNonAssegnatoId()))
            return 0;
    }
    if (m_applied[Materiali] && !PassesMateriali(elem))
        return 0;
    return 1;
}

// Rows of the element and of its type count alike. Each text filter may be met by a different row:
// the code by the first, the description by the second.
bool CFilterRevitElements::PassesArticoli(const CQrzElemInfo &elem, const CQrzElemInfo *tipo)
{
    const bool hasArticles = !elem.artInfos.isEmpty() || (tipo && !tipo->artInfos.isEmpty());
    bool zeroRow = false;
    bool nonZeroRow = false;
    bool codice = false;
    bool descrizione = false;
    bool parametro = false;
    CElemQtaParser parser;
    const auto examine = [&](const CQrzElemInfo &record) {
        // Quantities are calculated with the parameters of the record that owns the row, so a
        // type's rows use the type's values and not the element's.
        parser.SetParams(&record.params);
        for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos) {
            // The calculation is run only when a quantity is checked, as its result matters in no
            // other case.
            if (m_quantita.applied) {
                if (CalcolaQuantitaArticolo(row, parser) == 0)
                    zeroRow = true;
                else
                    nonZeroRow = true;
            }
            if (m_codiceFlag.applied && textMatches(m_codice, row.codice))
                codice = true;
            if (m_descrizioneFlag.applied && textMatches(m_descrizione, row.descrizione))
                descrizione = true;
            if (m_parametroFlag.applied) {
                // The expressions are compared as written, not by their results; one match among
                // the five is enough.
                for (const CQrzSharedText *text : {&row.partiUguali, &row.lunghezza, &row.larghezza, &row.altezza, &row.formula}) {
                    if (textMatches(m_parametro, *text))
                        parametro = true;
                }
            }
        }
    };
    examine(elem);
    if (tipo)
        examine(*tipo);
    if (m_applied[Articoli]) {
        if (!hasArticles) {
            if (!Checked(Articoli, ArtNonAssegnatoId()))
                return false;
        } else {
            // With rows of quantity 0 and 5, zeroRow and nonZeroRow are both true, so the element
            // passes under either check alone. With both checked, having articles suffices; with
            // neither, the element is hidden.
            const bool zero = Checked(m_quantita.keys.value(ArtQuantitaZeroId()));
            const bool nonZero = Checked(m_quantita.keys.value(ArtQuantitaNonZeroId()));
            if (!zero && !nonZero)
                return false;
            if (zero && !nonZero && !zeroRow)
                return false;
            if (nonZero && !zero && !nonZeroRow)
                return false;
        }
    }
    // An element without rows leaves the three results false, so a text filter in use hides it
    // even when "not assigned" is checked.
    return (!m_codiceFlag.applied || codice) && (!m_descrizioneFlag.applied || descrizione)
        && (!m_parametroFlag.applied || parametro);
}

// One checked material is enough, provided that all the element's materials are among the choices.
// An element without materials gives false.
bool CFilterRevitElements::PassesMateriali(const CQrzElemInfo &elem) const
{
    bool any = false;
    for (const QString &materiale : elem.materials) {
        const auto node = m_keys[Materiali].constFind(materiale);
        if (node == m_keys[Materiali].cend())
            return false;
        any = any || Checked(*node);
    }
    return any;
}
