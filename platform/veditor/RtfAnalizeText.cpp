/*
 * Narrows a document by finding its brace keys and cutting or copying around them. RtfAnalizeText
 * runs the steps in a fixed order: languages, then the short or summary span, then the markup
 * keys. The keys must go last, because the earlier steps find their parts by them. RtfShownText
 * covers the whole path from stored bytes to plain text, while RtfAnalizeTextBreve leaves the
 * languages alone.
 */
#include "RtfAnalizeText.h"
#include "VEditorDocument.h"
#include "VEditorText.h"

namespace {

// The keys hold positions from the time of the search, which no longer fit once text before them
// changes.
struct Section {
    VEditorKey open;
    VEditorKey close;
    QString code;
};

// Sections do not nest: an opening key inside an open section is passed over, and a section that
// is never closed is not listed. The code is what follows the 7 characters of the prefix, so
// "lingua:it" gives "it".
QList<Section> languageSections(const VEditorDocument &doc)
{
    QList<Section> out;
    VEditorKey key;
    Section current;
    bool inside = false;
    while (doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key)) {
        const QString k = KeyTextTransform(key.GetText());
        if (!inside && k.startsWith(QLatin1String("lingua:"))) {
            current.open = key;
            current.code = k.mid(7);
            inside = true;
        } else if (inside && k == QLatin1String("finelingua")) {
            current.close = key;
            out.append(current);
            inside = false;
        }
        // FindKey leaves the search position on the key it found, so without this step it would
        // find the same key again.
        key.Skip();
    }
    return out;
}

void reduceLanguages(VEditorDocument &doc, const QStringList *languages)
{
    const QList<Section> sections = languageSections(doc);
    if (sections.isEmpty())
        return;
    QStringList wanted;
    if (languages)
        for (const QString &l : *languages)
            wanted.append(KeyTextTransform(l));
    const bool standard = wanted.isEmpty() || wanted.contains(QLatin1String("standard"));
    QList<bool> kept;
    bool anyKept = false;
    for (const Section &s : sections) {
        kept.append(wanted.contains(s.code));
        anyKept = anyKept || kept.last();
    }
    // With only "en" wanted and a single "de" section, nothing is kept: the section is removed
    // with its keys and the text around it stays.
    if (standard || !anyKept) {
        // Backwards, so that earlier positions stay valid.
        for (qsizetype i = sections.size() - 1; i >= 0; --i) {
            const Section &s = sections.at(i);
            if (kept.at(i)) {
                // The closing key goes first, for otherwise removing the opening one could shift
                // it.
                doc.Remove(s.close.GetStart(), s.close.GetEnd());
                doc.Remove(s.open.GetStart(), s.open.GetEnd());
            } else {
                doc.Remove(s.open.GetStart(), s.close.GetEnd());
            }
        }
        return;
    }
    VEditorDocument result;
    result.Copy(doc);
    // Emptying drops the paragraphs but keeps the copied fonts and colours, so the pieces added
    // below need no font translation.
    result.Empty();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (!kept.at(i))
            continue;
        VEditorDocument piece;
        // The range runs from the end of one key to the start of the other, which leaves both out.
        // An empty section gives a piece without paragraphs and adds nothing.
        doc.CopyRange(sections.at(i).open.GetEnd(), sections.at(i).close.GetStart(), piece);
        result.AddDocument(piece);
    }
    doc.Move(result);
}

// Takes the first start key and the first end key after it. End keys before that and repeated
// start keys are passed over. Without a complete pair the document stays as it was; a pair with
// nothing between leaves it empty.
void reduceToSpan(VEditorDocument &doc, const QString &start, const QString &end)
{
    VEditorKey key;
    VEditorKey open;
    bool found = false;
    while (doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key)) {
        const QString k = KeyTextTransform(key.GetText());
        if (!found && k == start) {
            open = key;
            found = true;
        } else if (found && k == end) {
            VEditorDocument piece;
            doc.CopyRange(open.GetEnd(), key.GetStart(), piece);
            doc.Move(piece);
            return;
        }
        key.Skip();
    }
}

void removeMarkupKeys(VEditorDocument &doc)
{
    static const QStringList markup = {
        QStringLiteral("breve"), QStringLiteral("finebreve"), QStringLiteral("riassunto"),
        QStringLiteral("fineriassunto"), QStringLiteral("legge"), QStringLiteral("finelegge"),
        QStringLiteral("tag"), QStringLiteral("finetag"), QStringLiteral("finelingua")};
    VEditorKey key;
    while (doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key)) {
        const QString k = KeyTextTransform(key.GetText());
        // Replacing with null deletes the key and leaves the search position where it stood, so a
        // key directly behind it, as in "{tag}{breve}", is found next. Only keys that stay need
        // the skip.
        if (markup.contains(k) || k.startsWith(QLatin1String("lingua:")))
            doc.ReplaceKey(key, nullptr);
        else
            key.Skip();
    }
}

} // namespace

void RtfAnalizeText(VEditorDocument &document, const QStringList *languages, int languageFlag, int shortFlag,
                    int keyFlag)
{
    if (languageFlag)
        reduceLanguages(document, languages);
    if (shortFlag == 1)
        reduceToSpan(document, QStringLiteral("breve"), QStringLiteral("finebreve"));
    else if (shortFlag == 2)
        reduceToSpan(document, QStringLiteral("riassunto"), QStringLiteral("fineriassunto"));
    if (keyFlag)
        removeMarkupKeys(document);
}

void RtfAnalizeTextBreve(VEditorDocument &document, int keyFlag, int summary)
{
    RtfAnalizeText(document, nullptr, 0, summary ? 2 : 1, keyFlag);
}

QString RtfShownText(const QByteArray &rtf, int shortFlag)
{
    VEditorDocument document;
    document.Load(rtf);
    const QStringList standard{QStringLiteral("Standard")};
    RtfAnalizeText(document, &standard, 1, shortFlag, 1);
    QString text;
    document.WriteText(text, -1, VEditorDocument::TextLines);
    return text;
}
