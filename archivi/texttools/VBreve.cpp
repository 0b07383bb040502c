/*
 * Puts a pair of brace keys around the opening part of stored rich texts, as a short description
 * or a summary, or takes those keys out again. Finish opens a progress and runs one of the two
 * loops, which a subclass overrides to pass its texts to DoBreve. DoBreve works on a loaded copy:
 * it splits the text into language sections, lets apply treat each one alone and joins them again.
 * The caller's buffer is replaced only when at least one section changed. Choices are read from
 * the public members at the moment of the run, so they must be set before Finish or DoBreve.
 */
#include "VBreve.h"
#include "VArchiviResource.h"
#include "VEditorDocument.h"
#include "VEditorText.h"
#include "VProgress.h"

#include <QList>

const QString VBreve::s_strBreve = QStringLiteral("Breve");
const QString VBreve::s_strFineBreve = QStringLiteral("Fine Breve");
const QString VBreve::s_strRiassunto = QStringLiteral("Riassunto");
const QString VBreve::s_strFineRiassunto = QStringLiteral("Fine Riassunto");

namespace {

// A function-local static is built on first use, so a runner can be installed even while other
// static objects are still being constructed.
VBreve::Runner &breveRunner()
{
    static VBreve::Runner r;
    return r;
}

// These are compared with the result of KeyTextTransform, not with the raw key, hence "finelingua"
// without a blank although the key is written back as "{fine lingua}".
const QString kLanguage = QStringLiteral("lingua:");
const QString kEndLanguage = QStringLiteral("finelingua");
const QString kStandard = QStringLiteral("standard");

struct Section {
    QString code;
    std::unique_ptr<VEditorDocument> document; // null: an empty section that goes
};

// Characters counted for a cut: an embedded object counts as one.
bool counts(QChar c)
{
    return c != VEditorParagraph::ObjectFiller;
}

} // namespace

VBreve::VBreve(QObject *parent, unsigned startPage) : m_parent(parent), m_nStartPage(startPage) {}

// Defined here because the header only forward-declares VProgress, and the unique_ptr needs the
// complete type to delete it.
VBreve::~VBreve() = default;

int VBreve::IsElementSelected()
{
    return 0;
}

void VBreve::LoopSelected(VProgress &) {}

void VBreve::LoopAll(VProgress &) {}

void VBreve::SetRunner(Runner runner)
{
    breveRunner() = std::move(runner);
}

int VBreve::DoModal()
{
    return breveRunner() ? breveRunner()(*this) : 0;
}

int VBreve::NextPage(int page) const
{
    switch (page) {
    case PageType: return PageElement;
    case PageElement: return m_nOperation == Create ? PageRule : PageNone;
    default: return PageNone;
    }
}

bool VBreve::CheckRule() const
{
    // N is tested even when the character rule is not ticked. It is held in 64 bits, so a number
    // above the 32-bit maximum arrives here intact and can be refused.
    if (m_nCharacters < 1 || m_nCharacters > 2147483647 || !(m_bCharacters || m_bFirstParagraph || m_bFullStop)) {
        VArchiviResource().MessageBoxId(15283);
        return false;
    }
    return true;
}

bool VBreve::Finish(int activePage)
{
    if (activePage == PageRule && m_nOperation == Create && !CheckRule())
        return false;
    m_progress = VProgress::Create();
    if (m_nScope == Selected)
        LoopSelected(*m_progress);
    else
        LoopAll(*m_progress);
    m_progress.reset();
    return true;
}

// Removes only the keys, so the text between them stays. Just the chosen kind is passed in:
// destroying short descriptions leaves summary keys alone.
int VBreve::DestroyBreve(VEditorDocument &document, const QString &start, const QString &end)
{
    const QString a = KeyTextTransform(start), b = KeyTextTransform(end);
    int removed = 0;
    VEditorKey key;
    while (document.FindKey(QLatin1Char('{'), QLatin1Char('}'), key)) {
        const QString t = KeyTextTransform(key.GetText());
        if (t == a || t == b) {
            document.ReplaceKey(key, nullptr);
            removed = 1;
        } else {
            // Without the skip the next search would find this same key again and the loop would
            // not end.
            key.Skip();
        }
    }
    return removed;
}

int VBreve::CreateBreve(VEditorDocument &document, const QString &start, const QString &end, int summary)
{
    if (document.IsEmpty())
        return 0;
    // An existing mark of either kind blocks both.
    const QList<QString> names = {KeyTextTransform(s_strBreve), KeyTextTransform(s_strFineBreve),
                                  KeyTextTransform(s_strRiassunto), KeyTextTransform(s_strFineRiassunto)};
    VEditorKey key;
    while (document.FindKey(QLatin1Char('{'), QLatin1Char('}'), key)) {
        if (names.contains(KeyTextTransform(key.GetText())))
            return 0;
        key.Skip();
    }

    // With the first-paragraph rule the later steps look no further than paragraph 0. The cut
    // starts at the end of the allowed range and the other rules can only bring it forward, apart
    // from the move to a word's end below.
    int last = m_bFirstParagraph ? 0 : document.GetParagraphCount() - 1;
    VEditorPosition cut{last, document.GetParagraph(last).GetLength()};

    if (m_bCharacters) {
        // The count runs on across paragraphs. A text with fewer than N characters never brings it
        // to zero, and the cut stays at the end of the range.
        qint64 left = m_nCharacters;
        for (int i = 0; i <= last && left > 0; ++i) {
            const QString &t = document.GetParagraph(i).GetText();
            for (int k = 0; k < t.size(); ++k) {
                if (!counts(t.at(k)) || --left > 0)
                    continue;
                // k is the N-th character.
                int at = k + 1;
                // Embedded objects directly after the N-th character stay inside the marked part.
                while (at < t.size() && !counts(t.at(at)))
                    ++at;
                if (at >= t.size()) {
                    cut = {i, int(t.size())};
                } else {
                    // The cut must not split a word, so it goes back to the nearest blank. With N
                    // = 8 and "Hello world again", k is 7, at is 8 and the blank is found at 5,
                    // leaving "Hello". If no blank precedes, it goes forward to the next one, or
                    // to the paragraph's end.
                    int blank = -1;
                    for (int b = at; b >= 0 && blank < 0; --b)
                        if (t.at(b) == QLatin1Char(' '))
                            blank = b;
                    if (blank < 0) {
                        blank = int(t.indexOf(QLatin1Char(' '), at));
                        if (blank < 0)
                            blank = int(t.size());
                    }
                    cut = {i, blank};
                }
                // The full-stop search below must not go past the paragraph of the cut.
                last = i;
                break;
            }
        }
    }

    if (m_bFullStop) {
        for (int i = 0; i <= last; ++i) {
            const qsizetype dot = document.GetParagraph(i).GetText().indexOf(QLatin1Char('.'));
            if (dot < 0)
                continue;
            // The full stop itself stays in the marked part: in "Red. Blue" it is at 3 and the cut
            // becomes 4. Only the first one in the range is considered, and one at or beyond the
            // cut changes nothing.
            const VEditorPosition after{i, int(dot) + 1};
            if (VEditorPosition{i, int(dot)} < cut)
                cut = after;
            break;
        }
    }

    // For a summary the closing key goes after the blanks that follow the cut, so the remaining
    // text starts with its first word.
    if (summary) {
        const QString &t = document.GetParagraph(cut.paragraph).GetText();
        while (cut.offset < t.size() && t.at(cut.offset) == QLatin1Char(' '))
            ++cut.offset;
    }

    // The closing key goes in first, because inserting the opening key at the front would shift
    // the offset held in cut.
    document.Insert(cut, QLatin1Char('{') + end + QLatin1Char('}'));
    document.Insert(document.GetStart(), QLatin1Char('{') + start + QLatin1Char('}'));
    return 1;
}

int VBreve::apply(VEditorDocument &document)
{
    const bool summary = m_nKind == Summary;
    const QString start = summary ? s_strRiassunto : s_strBreve;
    const QString end = summary ? s_strFineRiassunto : s_strFineBreve;
    return m_nOperation == Destroy ? DestroyBreve(document, start, end) : CreateBreve(document, start, end, summary);
}

int VBreve::DoBreve(QByteArray &buffer)
{
    VEditorDocument document;
    document.Load(buffer);

    // Split into language sections, each taken out of the text.
    std::vector<Section> sections;
    VEditorKey key;
    bool open = false;
    QString code;
    VEditorPosition openAt;
    while (document.FindKey(QLatin1Char('{'), QLatin1Char('}'), key)) {
        const QString t = KeyTextTransform(key.GetText());
        if (!open && t.startsWith(kLanguage)) {
            code = t.mid(kLanguage.size());
            openAt = key.GetStart();
            document.ReplaceKey(key, nullptr);
            open = true;
        } else if (open && t == kEndLanguage) {
            const VEditorPosition closeAt = key.GetStart();
            document.ReplaceKey(key, nullptr);
            auto part = std::make_unique<VEditorDocument>();
            document.Extract(openAt, closeAt, *part);
            sections.push_back({code, part->IsEmpty() ? nullptr : std::move(part)});
            open = false;
            // Taking the section out has moved the text, so the position held by the key no longer
            // applies and the search starts afresh.
            key.Reset();
        } else {
            key.Skip();
        }
    }

    if (sections.empty()) {
        const int changed = apply(document);
        if (changed)
            document.Save(buffer);
        return changed;
    }

    if (!document.IsEmpty()) {
        auto rest = std::make_unique<VEditorDocument>();
        document.Extract(document.GetStart(), document.GetEnd(), *rest);
        // Text outside language keys is gathered into one section and placed first, wherever it
        // stood between the others.
        sections.insert(sections.begin(), Section{kStandard, std::move(rest)});
    }
    int changed = 0;
    for (Section &s : sections) {
        if (!s.document)
            continue;
        if (apply(*s.document))
            changed = 1;
        // The language keys go back only after apply, so they enclose the marks:
        // {lingua:x}{Breve}...{Fine Breve}...{fine lingua}. The standard section is written
        // without language keys.
        if (s.code != kStandard) {
            s.document->Insert(s.document->GetStart(), QStringLiteral("{lingua:") + s.code + QLatin1Char('}'));
            s.document->Insert(s.document->GetEnd(), QStringLiteral("{fine lingua}"));
        }
    }
    // Empty sections alone do not count as a change; they disappear only when another section was
    // changed and the text is rebuilt.
    if (!changed)
        return 0;
    document.Empty();
    for (const Section &s : sections)
        if (s.document)
            document.AddDocument(*s.document);
    document.Save(buffer);
    return changed;
}
