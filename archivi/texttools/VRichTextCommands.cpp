/*
 * Runs the two bulk changes over a tree's records, reading and writing each through
 * VRichTextRecords. FormatAllFont asks a VEditorChange for the choices and then drives it through
 * begin, step and end; VRichTextBreve supplies the loops that VBreve::Finish calls. Each record is
 * written as soon as it is done, so stopping midway keeps the earlier ones. An exception ends the
 * format change, whereas the short-description loop goes on with the next record.
 */
#include "VRichTextCommands.h"
#include "VEditorChange.h"
#include "VEditorDocument.h"
#include "VException.h"
#include "VProgress.h"
#include "VRichTextRecords.h"
#include "VText.h"
#include "RtfAnalizeText.h"

namespace {

// The change of one record: its rich text and, with a text column, its text.
void changeRecord(VRichTextRecords &records, VEditorChange &change, qint32 id)
{
    QByteArray rtf = records.ReadRtf(id);
    if (!records.HasTextColumn()) {
        change.Change(rtf);
        records.Write(id, rtf, nullptr);
        return;
    }
    QString text = records.ReadText(id);
    change.Change(rtf, text, 0, 1);
    records.Write(id, rtf, &text);
}

} // namespace

QString VRichTextCommands::ShownText(const QByteArray &rtf, int limit)
{
    VEditorDocument doc;
    doc.Load(rtf);
    const QStringList standard{QStringLiteral("Standard")};
    RtfAnalizeText(doc, &standard, 1, 1, 1);
    QString text;
    doc.WriteText(text, -1, 1);
    return limit < 0 ? text : VLimitString(text, limit);
}

int VRichTextCommands::FormatAllFont(VRichTextRecords &records, qint32 id, const QString &title, QObject *parent)
{
    VEditorChange change(parent);
    return FormatAllFont(records, id, title, change);
}

int VRichTextCommands::FormatAllFont(VRichTextRecords &records, qint32 id, const QString &title, VEditorChange &change)
{
    try {
        // The single record is offered but not preselected, so the scope stays as the change
        // already had it until the user picks one.
        if (id != 0)
            change.SetSelect(1, 0);
        // Tests for null, not for empty: an empty title that is not null still adds the field.
        if (!title.isNull())
            change.AddElement(1, title);
        if (!change.Ask())
            return 0;
        if (change.IsSelect()) {
            if (!change.BeginChange(1))
                return 0;
            changeRecord(records, change, id);
            change.EndChange();
            return 1;
        }
        const QList<qint32> ids = records.GetIds();
        if (!change.BeginChange(int(ids.size())))
            return 0;
        for (qint32 record : ids) {
            changeRecord(records, change, record);
            // The cancel is noticed after the record was written, so that record keeps its change.
            if (!change.StepIt()) {
                change.EndChange();
                return 0;
            }
        }
        change.EndChange();
        return 1;
    } catch (const VException &) {
        // The command ends quietly, as the tree's other commands do.
        change.EndChange();
        return 0;
    }
}

VRichTextBreve::VRichTextBreve(VRichTextRecords &records, QObject *parent) : VBreve(parent), m_records(records) {}

int VRichTextBreve::IsElementSelected()
{
    // Without the callback there is no selection, which keeps an unset std::function from being
    // called.
    return m_isApplied && m_isApplied() ? 1 : 0;
}

void VRichTextBreve::LoopSelected(VProgress &progress)
{
    loop(progress, true);
}

void VRichTextBreve::LoopAll(VProgress &progress)
{
    loop(progress, false);
}

void VRichTextBreve::loop(VProgress &progress, bool chosen)
{
    const QList<qint32> ids = m_records.GetIds();
    progress.SetRange(0, ids.size());
    for (qint32 id : ids) {
        if (progress.CheckCancel())
            return;
        // When only chosen records are wanted and m_isChosen is not set, no record is touched.
        if (!chosen || (m_isChosen && m_isChosen(id)))
            DoBreveRecord(id);
        // Records passed over are stepped too, because the range was set to the number of all ids.
        progress.StepIt();
    }
}

void VRichTextBreve::DoBreveRecord(qint32 id)
{
    try {
        QByteArray rtf = m_records.ReadRtf(id);
        // An unchanged text is not written back, so its record is left alone.
        if (!DoBreve(rtf))
            return;
        if (!m_records.HasTextColumn()) {
            m_records.Write(id, rtf, nullptr);
            return;
        }
        // Taken from the text after marking, so the plain column shows the new short description.
        const QString text = VRichTextCommands::ShownText(rtf, m_records.GetTextLimit());
        m_records.Write(id, rtf, &text);
    } catch (const VException &) {
        // A record that fails is skipped without a message.
    }
}
