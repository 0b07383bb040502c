/*
 * Applies one chosen change to stored rich texts handed over one at a time: new formats,
 * conversion to plain text, or removal of surplus blanks, tabs, empty paragraphs and a final full
 * stop. The wizard part works out the order of pages and whether the choices amount to any work;
 * the run part does the change and steps the progress. Formatting, finding and replacing share one
 * editor core that is reloaded for each text, so the object handles one text at a time. Compaction
 * instead edits a document of its own, paragraph by paragraph.
 */
#include "VEditorChange.h"
#include "VArchiviResource.h"
#include "VEditorDocument.h"
#include "VEditorDocumentCore.h"
#include "VEditorRtfToText.h"
#include "VMenuResource.h"
#include "VMenuResources.h"
#include "VProgress.h"
#include "VText.h"
#include "VdbLongBinaryColumn.h"
#include "VdbTextColumn.h"

namespace {

VEditorChange::Runner &changeRunner()
{
    static VEditorChange::Runner r;
    return r;
}

const QString kBlank = QStringLiteral(" ");

// The result tells whether anything was removed; a count of zero leaves the paragraph untouched,
// so callers need no test of their own.
bool deleteRange(VEditorParagraph &p, int from, int count)
{
    if (count <= 0)
        return false;
    p.ReplaceText(from, count, nullptr);
    return true;
}

// The plain text, cut to limit (negative: whole).
QString cutText(const QString &text, int limit)
{
    return limit < 0 ? text : VLimitString(text, limit);
}

} // namespace

VEditorChange::VEditorChange(QObject *parent) : m_parent(parent), m_core(std::make_unique<VEditorDocumentCore>()) {}

VEditorChange::~VEditorChange() = default;

// Without preselect the scope stays as it was. If both this and SetFilter preselect, the later
// call decides.
void VEditorChange::SetSelect(int exists, int preselect)
{
    m_bSelect = exists ? 1 : 0;
    if (preselect)
        m_nScope = ScopeSelected;
}

void VEditorChange::SetFilter(int exists, int preselect)
{
    m_bFilter = exists ? 1 : 0;
    if (preselect)
        m_nScope = ScopeFiltered;
}

// --- elements ---

void VEditorChange::AddElement(unsigned id, const QString &caption)
{
    m_aElements.append({id, caption, 1});
    // An id that occurs twice, such as the -1 shared by sub-menus, keeps only its latest position
    // here, so lookups by id reach the last element added with it.
    m_mapElements.insert(id, int(m_aElements.size()) - 1);
}

void VEditorChange::RemoveElement(unsigned id)
{
    const auto it = m_mapElements.constFind(id);
    if (it == m_mapElements.constEnd())
        return;
    m_aElements.removeAt(it.value());
    // Elements behind the removed one have moved down by one place, so the whole index is built
    // again.
    m_mapElements.clear();
    for (int i = 0; i < m_aElements.size(); ++i)
        m_mapElements.insert(m_aElements.at(i).id, i);
}

// Walks the menu depth first: a sub-menu gives its own caption, then its items follow with one
// more tab. Items A and B, where B holds C, give "A", "B", "\tC".
void VEditorChange::loadItems(const QList<VMenuItem> &items, int depth)
{
    const QString indent(depth, QLatin1Char('\t'));
    for (const VMenuItem &item : items) {
        if (item.IsSeparator())
            continue;
        AddElement(item.IsPopup() ? unsigned(-1) : unsigned(item.GetID()), indent + item.GetText());
        if (item.IsPopup())
            loadItems(item.GetItems(), depth + 1);
    }
}

void VEditorChange::LoadElements(const VMenuResource &menu, int position)
{
    if (const VMenuItem *sub = menu.GetSubMenu(position))
        loadItems(sub->GetItems(), 0);
}

void VEditorChange::LoadElements(const VResourceLanguage *module, int menuId, int position)
{
    if (const VMenuResource *menu = VMenuResources::Find(module, menuId))
        LoadElements(*menu, position);
}

int VEditorChange::GetElement(unsigned id) const
{
    if (m_aElements.isEmpty())
        return 1;
    const auto it = m_mapElements.constFind(id);
    return it == m_mapElements.constEnd() ? 0 : m_aElements.at(it.value()).ticked;
}

// --- the wizard ---

void VEditorChange::SetRunner(Runner runner)
{
    changeRunner() = std::move(runner);
}

int VEditorChange::Ask()
{
    return changeRunner() ? changeRunner()(*this) : 0;
}

// The Apply page has a choice to offer only when a selection or a filter exists, and the What page
// only when there are elements; otherwise each is passed over.
int VEditorChange::FirstPage() const
{
    if (m_bSelect || m_bFilter)
        return PageApply;
    return m_aElements.isEmpty() ? PageType : PageWhat;
}

// The kind chosen on the Type page decides the rest: formats go through Font, Paragraph and Altro,
// compaction has one page, and plain text ends at once.
int VEditorChange::NextPage(int page) const
{
    switch (page) {
    case PageApply: return m_aElements.isEmpty() ? PageType : PageWhat;
    case PageWhat: return PageType;
    case PageType:
        return m_nKind == KindFormat ? PageFont : m_nKind == KindCompact ? PageCompact : PageNone;
    case PageFont: return PageParagraph;
    case PageParagraph: return PageAltro;
    default: return PageNone;
    }
}

bool VEditorChange::CheckCompact() const
{
    for (int rule : m_aCompact)
        if (rule)
            return true;
    VArchiviResource().MessageBoxId(15368);
    return false;
}

int VEditorChange::EndWizard(bool finished, int scope)
{
    if (!finished)
        return 0;
    // Plain text and compaction are work in themselves; a format change counts only if a font or
    // paragraph mask, a highlight or a background is set.
    const bool something = m_nKind != KindFormat || m_fontInfo.m_mask || m_paragraphInfo.m_mask || m_bHighlight
                           || m_bBackground;
    if (!something)
        return 0;
    if (!m_aElements.isEmpty()) {
        bool any = false;
        for (const Element_t &e : std::as_const(m_aElements))
            any = any || e.ticked;
        if (!any)
            return 0;
    }
    if (m_bSelect || m_bFilter) {
        // A scope that was not on offer falls back to all records: ScopeFiltered without a filter
        // becomes ScopeAll.
        if ((scope == ScopeSelected && !m_bSelect) || (scope == ScopeFiltered && !m_bFilter))
            scope = ScopeAll;
        m_nScope = scope;
    }
    return 1;
}

// --- the run ---

int VEditorChange::BeginChange(int count)
{
    // A count of zero opens no progress window yet still succeeds; StepIt then answers 1, as if
    // nobody had cancelled.
    if (count > 0) {
        m_progress = VProgress::Create();
        m_progress->SetTitle(VArchiviLoadString(15367));
        m_progress->SetRange(0, count);
        m_bProgress = 1;
    }
    return 1;
}

int VEditorChange::StepIt()
{
    if (!m_bProgress || !m_progress)
        return 1;
    return m_progress->StepIt() ? 1 : 0;
}

int VEditorChange::EndChange()
{
    m_progress.reset();
    m_bProgress = 0;
    return 1;
}

void VEditorChange::EnableEditorRedraw(int enable)
{
    m_core->EnableRefresh(enable != 0);
}

void VEditorChange::changeFormat(QByteArray &buffer)
{
    if (buffer.isEmpty())
        return;
    m_core->SetData(buffer);
    // The setters below work on the selection, so the whole text must be selected after loading
    // and before the first of them.
    m_core->SetSelectionAll();
    if (m_fontInfo.m_mask)
        m_fontInfo.Set(*m_core);
    if (m_paragraphInfo.m_mask)
        m_paragraphInfo.Set(*m_core);
    if (m_bHighlight)
        m_core->SetFontHilightColor(m_crHighlight);
    if (m_bBackground) {
        // The colour is set on paragraphs and on table cells alike.
        m_core->SetParagraphBackgroundColor(m_crBackground);
        m_core->SetCellBackgroundColor(m_crBackground);
    }
    buffer = m_core->GetDataRTF();
}

bool VEditorChange::CompactDoubleBlanks(VEditorParagraph &p)
{
    bool changed = false;
    for (int i = 0; i < p.GetLength(); ++i) {
        if (p.GetText().at(i) != QLatin1Char(' '))
            continue;
        int n = 0;
        // Counts the blanks after the first one and removes just those: in "a   b" i is 1 and n is
        // 2, leaving "a b". The length is read anew each time because the paragraph shrinks during
        // the loop.
        while (i + 1 + n < p.GetLength() && p.GetText().at(i + 1 + n) == QLatin1Char(' '))
            ++n;
        // deleteRange must stand to the left of the ||, otherwise no further run would be deleted
        // once changed is true.
        changed = deleteRange(p, i + 1, n) || changed;
    }
    return changed;
}

bool VEditorChange::CompactLeadingBlanks(VEditorParagraph &p)
{
    int n = 0;
    while (n < p.GetLength() && p.GetText().at(n) == QLatin1Char(' '))
        ++n;
    return deleteRange(p, 0, n);
}

bool VEditorChange::CompactTrailingBlanks(VEditorParagraph &p)
{
    // A paragraph of nothing but blanks gives n equal to its length and ends up empty.
    int n = 0;
    while (n < p.GetLength() && p.GetText().at(p.GetLength() - 1 - n) == QLatin1Char(' '))
        ++n;
    return deleteRange(p, p.GetLength() - n, n);
}

bool VEditorChange::CompactTrailingTabs(VEditorParagraph &p)
{
    int n = 0;
    while (n < p.GetLength() && p.GetText().at(p.GetLength() - 1 - n) == QLatin1Char('\t'))
        ++n;
    return deleteRange(p, p.GetLength() - n, n);
}

void VEditorChange::compact(QByteArray &buffer, QString &text, int limit, int flag)
{
    VEditorDocument doc;
    doc.Load(buffer);
    if (doc.GetParagraphCount() == 0)
        return;
    // Paragraphs are trimmed before the empty ones are looked for, so one that held only blanks
    // can still be dropped below. Blanks go before tabs: "x\t " loses its blank, which exposes the
    // tab to the next rule.
    for (int i = 0; i < doc.GetParagraphCount(); ++i) {
        VEditorParagraph &p = doc.GetParagraph(i);
        if (m_aCompact[RuleDoubleBlanks])
            CompactDoubleBlanks(p);
        if (m_aCompact[RuleLeadingBlanks])
            CompactLeadingBlanks(p);
        if (m_aCompact[RuleTrailingBlanks])
            CompactTrailingBlanks(p);
        if (m_aCompact[RuleTrailingTabs])
            CompactTrailingTabs(p);
    }
    // Only empty paragraphs at the end are removed; those between texts stay. If all are empty,
    // none is removed, so the document keeps its paragraphs and the last one can still be fetched
    // below.
    if (m_aCompact[RuleEmptyParagraphs] && doc.GetParagraphCount() > 1) {
        int empty = 0;
        while (empty < doc.GetParagraphCount() && doc.GetParagraph(doc.GetParagraphCount() - 1 - empty).IsEmpty())
            ++empty;
        if (empty < doc.GetParagraphCount())
            for (int k = 0; k < empty; ++k)
                doc.RemoveParagraph(doc.GetParagraphCount() - 1);
    }
    // Comes after the empty paragraphs are gone, so the last paragraph is normally the last one
    // with text. Exactly one full stop goes: "etc..." becomes "etc..".
    if (m_aCompact[RuleFullStop]) {
        VEditorParagraph &last = doc.GetParagraph(doc.GetParagraphCount() - 1);
        if (last.GetLength() > 0 && last.GetText().at(last.GetLength() - 1) == QLatin1Char('.'))
            deleteRange(last, last.GetLength() - 1, 1);
    }
    doc.Save(buffer);
    // The plain text is taken from the compacted document, so it shows the result of the rules.
    // With a limit of 0 the caller's text is left as it was.
    if (limit > 0) {
        text.clear();
        doc.WriteText(text, -1, flag);
        text = cutText(text, limit);
    }
}

void VEditorChange::Change(QByteArray &buffer, QString &text, int limit, int flag)
{
    switch (m_nKind) {
    case KindFormat: changeFormat(buffer); break;
    // Afterwards the buffer holds plain UTF-8 text and no longer RTF.
    case KindText: buffer = VEditorRtfToText(buffer, -1, 1).toUtf8(); break;
    case KindCompact: compact(buffer, text, limit, flag); break;
    default: break;
    }
}

void VEditorChange::Change(QByteArray &buffer)
{
    QString none;
    Change(buffer, none, 0, 0);
}

void VEditorChange::Change(VdbLongBinaryColumn &rtf, VdbTextColumn &text, int flag)
{
    QByteArray buffer = rtf.GetValue();
    // Starts from the stored text because only compaction fills it; the other kinds write the same
    // value back.
    QString plain = text.GetValue();
    Change(buffer, plain, text.GetMaxLength(), flag);
    // The result is loaded again since emptiness concerns the text, not the bytes: RTF without any
    // text still has a non-empty buffer.
    VEditorDocument doc;
    doc.Load(buffer);
    if (doc.IsEmpty()) {
        rtf.SetNull();
        text.SetNull();
        return;
    }
    rtf.SetValue(buffer);
    text.SetValue(plain);
}

int VEditorChange::ReplaceText(QByteArray &buffer, const QString &find, const QString &replace, QString &text,
                               int matchCase, int wholeWord)
{
    m_core->SetData(buffer);
    m_core->ReplaceAllText(find, replace,
                           (matchCase ? VEditorCore::FindMatchCase : 0u) | (wholeWord ? VEditorCore::FindWholeWord : 0u));
    buffer = m_core->GetDataRTF();
    text = m_core->GetDataText(255, 1);
    // Buffer and text already hold the replaced version when this answers 0, so a cancel does not
    // undo the current text.
    return StepIt();
}

int VEditorChange::FindText(const QByteArray &buffer, const QString &text, int matchCase, int wholeWord)
{
    m_core->SetData(buffer);
    const unsigned flags = (matchCase ? VEditorCore::FindMatchCase : 0u) | (wholeWord ? VEditorCore::FindWholeWord : 0u);
    int count = 0;
    // The search resumes behind each match, so matches do not overlap: "aa" is counted twice in
    // "aaaa".
    for (int at = m_core->FindText(text, flags, 0); at >= 0; at = m_core->FindText(text, flags, at + int(text.size())))
        ++count;
    // A cancel gives -1 so that it differs from 0, which means the text was searched without a
    // match.
    return StepIt() ? count : -1;
}
