#pragma once
#include "dedezov_export.h"
#include "VBreve.h"
#include <QSet>
#include <functional>

class QObject;
class VEditorChange;
class VRichTextRecords;

// The two bulk commands a record tree with a rich-text description offers:
// the change of character and paragraph of one record or of all, and the
// short descriptions of the chosen records or of all. The tree supplies its
// records (VRichTextRecords); these decide which records, in which order,
// and how the plain text follows the rich text.
class DEDEZOV_EXPORT VRichTextCommands {
public:
    // The plain text shown for a stored rich text: the standard language,
    // the short description, no keys; cut to limit (negative: whole).
    static QString ShownText(const QByteArray &rtf, int limit);

    // The character and paragraph change (a VEditorChange on parent): on a
    // record (id not 0) the user may choose that record only; the title
    // names the one text field (a null title: no field list). 1 when done,
    // 0 when cancelled or stopped (records done so far stay changed).
    static int FormatAllFont(VRichTextRecords &records, qint32 id, const QString &title, QObject *parent = nullptr);
    // The same with a change the caller prepared (tests, other windows).
    static int FormatAllFont(VRichTextRecords &records, qint32 id, const QString &title, VEditorChange &change);
};

// The short-description wizard over a record tree: its selection is the
// tree's chosen records while the filter is applied.
class DEDEZOV_EXPORT VRichTextBreve : public VBreve {
public:
    VRichTextBreve(VRichTextRecords &records, QObject *parent = nullptr);

    // Whether the filter has chosen records, and whether a record is one.
    std::function<bool()> m_isApplied;
    std::function<bool(qint32 id)> m_isChosen;

    int IsElementSelected() override;
    void LoopSelected(VProgress &progress) override;
    void LoopAll(VProgress &progress) override;
    // One record: marks its rich text and, when it changed, writes it with
    // its plain text (the standard language, the short description, cut to
    // the column). A failure skips the record.
    void DoBreveRecord(qint32 id);

private:
    void loop(VProgress &progress, bool chosen);

    VRichTextRecords &m_records;
};
