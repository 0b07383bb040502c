/*
 * Runs a rich-text template: it finds the keys in braces one after another, has them evaluated
 * against the current archive and puts the answers in their place. Parser drives Scan and
 * evaluateCurrent; Evaluate passes the key to an archive kind, which answers through the Command
 * methods. These note the answer in m_replace and change the document if canChange allows it.
 * Blocks run the same loop recursively to extract the text between their keys. Finished text
 * leaves as printer rows, while variables and opened archives live in counted tables that several
 * processes can share.
 */
#include "VArchiviPrintProcess.h"

#include "VArchiviPrintArchives.h"
#include "VArchiviPrintVariables.h"
#include "VMultiTablePrintSection.h"
#include "VPrintOption.h"
#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviCreate.h"
#include "VArchiviNames.h"
#include "VArchiviTable.h"
#include "VArchiviOpen.h"
#include "VArchiviPrint.h"
#include "VArchiviSelect.h"
#include "VArchiviStartup.h"

#include "VEditorText.h"
#include "VByteBuffer.h"
#include "VDate.h"
#include "VException.h"
#include "VNumber.h"
#include "VNumberInfo.h"
#include "VPColumnRtf.h"
#include "VPHeadFootDataRtf.h"
#include "VPParseCommand.h"
#include "VPRow.h"
#include "VPrinter.h"

#include <climits>

// These are references to the strings of VArchiviStartup, so both classes name the same objects
// and no text is copied.
const VResourceString &VArchiviPrintProcess::s_lpszErrorCommandUnknown = VArchiviStartup::s_lpszErrorCommandUnknown;
const VResourceString &VArchiviPrintProcess::s_lpszErrorCommandUnaspected = VArchiviStartup::s_lpszErrorCommandUnaspected;
const VResourceString &VArchiviPrintProcess::s_lpszErrorWaitOpenParenthesis = VArchiviStartup::s_lpszErrorWaitOpenParenthesis;
const VResourceString &VArchiviPrintProcess::s_lpszErrorWaitCloseParenthesis = VArchiviStartup::s_lpszErrorWaitCloseParenthesis;
const VResourceString &VArchiviPrintProcess::s_lpszErrorWaitPoint = VArchiviStartup::s_lpszErrorWaitPoint;
const VResourceString &VArchiviPrintProcess::s_lpszErrorWaitVariableName = VArchiviStartup::s_lpszErrorWaitVariableName;
const VResourceString &VArchiviPrintProcess::s_lpszErrorCanDeclareVariable = VArchiviStartup::s_lpszErrorCanDeclareVariable;
const VResourceString &VArchiviPrintProcess::s_lpszErrorVariableNoDeclared = VArchiviStartup::s_lpszErrorVariableNoDeclared;
const VResourceString &VArchiviPrintProcess::s_lpszErrorWaitSemiColon = VArchiviStartup::s_lpszErrorWaitSemiColon;
const VResourceString &VArchiviPrintProcess::s_lpszErrorCanOpenArchiveType = VArchiviStartup::s_lpszErrorCanOpenArchiveType;
const VResourceString &VArchiviPrintProcess::s_lpszErrorArchiveNameUnknown = VArchiviStartup::s_lpszErrorArchiveNameUnknown;
const VResourceString &VArchiviPrintProcess::s_lpszErrorWaitArchiveName = VArchiviStartup::s_lpszErrorWaitArchiveName;
const VResourceString &VArchiviPrintProcess::s_lpszErrorArchiveType = VArchiviStartup::s_lpszErrorArchiveType;
const VResourceString &VArchiviPrintProcess::s_lpszErrorTooDeep = VArchiviStartup::s_lpszErrorTooDeep;
const VResourceString &VArchiviPrintProcess::s_lpszErrorRepeatCount = VArchiviStartup::s_lpszErrorRepeatCount;
const VResourceString &VArchiviPrintProcess::s_lpszErrorPageNumber = VArchiviStartup::s_lpszErrorPageNumber;
const VResourceString &VArchiviPrintProcess::s_lpszErrorTooLong = VArchiviStartup::s_lpszErrorTooLong;

namespace {

// The paragraph list a position lies in: -1 outside tables, else the index
// of the first paragraph of its table cell.
int listOf(const VEditorDocument &doc, VEditorPosition at)
{
    int p = qBound(0, at.paragraph, doc.GetParagraphCount() - 1);
    if (p < 0 || !doc.GetParagraph(p).IsInTable())
        return -1;
    // Walks back to the start of the cell. If paragraph 1 ends a cell and 2 and 3 form the next
    // one, a position in 3 steps to 2 and stops there, because 1 is a cell end; the answer is 2.
    while (p > 0 && doc.GetParagraph(p - 1).IsInTable() && !doc.GetParagraph(p - 1).IsCellEnd())
        --p;
    return p;
}

// A check box in the format of the key it replaces.
VEditorDocument checkDocument(int state, const VEditorCharFormat &format)
{
    VEditorDocument doc;
    doc.Add(QString(state ? QChar(0x2612) : QChar(0x2610)));
    VEditorParagraph &p = doc.GetParagraph(0);
    p.SetCharFormat(0, p.GetLength(), format);
    p.SetMarkFormat(format);
    return doc;
}

} // namespace

VArchiviPrintProcess::VArchiviPrintProcess() = default;

// Gives up this process's share of the variables and archives; the tables themselves go only with
// their last user. Options are deleted only when GetPrintOption made them here.
VArchiviPrintProcess::~VArchiviPrintProcess()
{
    releaseVariables();
    releaseArchives();
    if (m_bOwnOptions)
        delete m_pOptions;
}

VArchiviPrintProcess &VArchiviPrintProcess::operator=(const VArchiviPrintProcess &other)
{
    if (this == &other)
        return *this;
    VArchiviPrintProcessBase::operator=(other);
    m_pPrinter = other.m_pPrinter;
    m_pMultiSection = other.m_pMultiSection;
    m_pProgress = other.m_pProgress;
    m_head = other.m_head;
    m_pageFoot = other.m_pageFoot;
    m_foot = other.m_foot;
    m_lParam = other.m_lParam;
    // Sharing may have to create the table in the source first, hence the cast. Variables and
    // archives are shared and not duplicated: a value set through one process is seen by the
    // other.
    auto &source = const_cast<VArchiviPrintProcess &>(other);
    SetVariables(&source);
    SetArchives(&source);
    m_document.Copy(other.m_document);
    m_strErrorInfo = other.m_strErrorInfo;
    m_lErrorId = other.m_lErrorId;
    m_nBlock = other.m_nBlock;
    m_key = other.m_key;
    m_replace = other.m_replace;
    m_pColumn = other.m_pColumn;
    m_pHeadData = other.m_pHeadData;
    m_pPageFootData = other.m_pPageFootData;
    m_pFootData = other.m_pFootData;
    // The options are borrowed even if the source owns them, so the source must not be destroyed
    // while this process still uses them.
    SetPrintOption(other.m_pOptions);
    m_bCommandPrint = other.m_bCommandPrint;
    m_bReplace = other.m_bReplace;
    m_bAnalized = other.m_bAnalized;
    return *this;
}

// Virtual operations ---------------------------------------------------------

int VArchiviPrintProcess::Evaluate()
{
    // Without an archive the key gets no answer, and evaluateCurrent then steps over it, leaving
    // it in the document.
    if (!m_pArchivio)
        return 0;
    if (!VArchiviPrintExist(m_strCommand)) {
        CommandError(s_lpszErrorCommandUnknown);
        return 0;
    }
    // Scan has already taken the first word off m_strKey. For a key "Name.Field" the command is
    // "Name", this call takes the ".", and the archive kind finds "Field" left to parse.
    if (VPParseCommand(m_strKey) != QLatin1String(".")) {
        CommandError(s_lpszErrorWaitPoint);
        return 0;
    }
    PrintProcess();
    return 1;
}

void VArchiviPrintProcess::Begin() {}

void VArchiviPrintProcess::Error(const QString &, const QString &) {}

int VArchiviPrintProcess::IsControlError()
{
    return 0;
}

// Set-up -------------------------------------------------------------------------

void VArchiviPrintProcess::SetDocument(VEditorDocument &document, const QString &info, long id, int copy)
{
    if (copy)
        m_document.Copy(document);
    else
        m_document.Move(document);
    // An id of 0 keeps the error information of the previous document.
    if (id) {
        m_strErrorInfo = info;
        m_lErrorId = id;
    }
    // The old key holds positions in the replaced text, so the search has to start afresh.
    m_key.Reset();
}

void VArchiviPrintProcess::SetDocument(const VByteBuffer &rtf, const QString &info, long id)
{
    SetDocument(rtf.Bytes(), info, id);
}

void VArchiviPrintProcess::SetDocument(const QByteArray &rtf, const QString &info, long id)
{
    VEditorDocument doc;
    doc.Load(rtf);
    SetDocument(doc, info, id, 0);
}

// Rows can be printed only from the top level of the document, since a table cannot be split at a
// key inside one of its cells. A key position behind the last paragraph counts as outside a table.
int VArchiviPrintProcess::CanCommandPrint() const
{
    if (!m_bCommandPrint)
        return 0;
    const int p = m_key.GetStart().paragraph;
    return p >= m_document.GetParagraphCount() || !m_document.GetParagraph(p).IsInTable();
}

QStringList *VArchiviPrintProcess::GetPrintLingua() const
{
    return m_pPrinter ? m_pPrinter->GetPrintLingua() : nullptr;
}

// Only stores a copy and marks it as changed; updateHeadFoot passes it to the printer's data
// later. Null means that there is no head any more, which also has to be passed on. The two foot
// setters work alike.
void VArchiviPrintProcess::SetHead(const VEditorDocument *document)
{
    m_head.present = document != nullptr;
    document ? m_head.document.Copy(*document) : m_head.document.Empty();
    m_head.changed = 1;
}

void VArchiviPrintProcess::SetPageFoot(const VEditorDocument *document)
{
    m_pageFoot.present = document != nullptr;
    document ? m_pageFoot.document.Copy(*document) : m_pageFoot.document.Empty();
    m_pageFoot.changed = 1;
}

void VArchiviPrintProcess::SetFoot(const VEditorDocument *document)
{
    m_foot.present = document != nullptr;
    document ? m_foot.document.Copy(*document) : m_foot.document.Empty();
    m_foot.changed = 1;
}

// Makes this process work in the same setting as the other one, sharing its variables and
// archives, but keeps its own document and key. With all set to 0 the print targets and the head
// and foot texts stay as they are too.
void VArchiviPrintProcess::Copy(VArchiviPrintProcess &other, int all)
{
    m_pProgress = other.m_pProgress;
    m_pPrinter = other.m_pPrinter;
    m_pArchivio = other.m_pArchivio;
    m_bReplace = other.m_bReplace;
    m_bCommandPrint = other.m_bCommandPrint;
    m_lParam = other.m_lParam;
    SetVariables(&other);
    SetArchives(&other);
    m_lErrorId = other.m_lErrorId;
    m_strErrorInfo = other.m_strErrorInfo;
    SetPrintOption(other.m_pOptions);
    if (!all)
        return;
    m_pColumn = other.m_pColumn;
    m_pHeadData = other.m_pHeadData;
    m_pFootData = other.m_pFootData;
    m_pPageFootData = other.m_pPageFootData;
    m_pMultiSection = other.m_pMultiSection;
    m_head = other.m_head;
    m_pageFoot = other.m_pageFoot;
    m_foot = other.m_foot;
}

// Print options ----------------------------------------------------------------

VPrintOption *VArchiviPrintProcess::GetPrintOption()
{
    // Options are created on first use and then belong to this process, until SetPrintOption puts
    // borrowed ones in their place.
    if (!m_pOptions) {
        m_pOptions = new VPrintOption;
        m_bOwnOptions = true;
    }
    return m_pOptions;
}

void VArchiviPrintProcess::SetPrintOption(VPrintOption *options)
{
    // Setting the same pointer again must not go further: it would delete owned options and then
    // keep the dangling pointer.
    if (options == m_pOptions)
        return;
    if (m_bOwnOptions)
        delete m_pOptions;
    m_pOptions = options;
    m_bOwnOptions = false;
}

void VArchiviPrintProcess::EmptyPrintOption()
{
    GetPrintOption()->RemoveAll();
}

void VArchiviPrintProcess::LoadPrintOption(const VByteBuffer &buffer)
{
    GetPrintOption()->Load(buffer);
}

void VArchiviPrintProcess::SavePrintOption(VByteBuffer &buffer)
{
    GetPrintOption()->Save(buffer);
}

// Driving --------------------------------------------------------------------------

QString VArchiviPrintProcess::TransformKey(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    bool quoted = false;
    // The loop runs one step past the end, which flushes the last part as if a quote followed. For
    // a "b" c the parts are a and c, transformed, and b, copied as it is. With an unclosed quote
    // the rest is copied unchanged and no quote is added.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'"')
            continue;
        const QString part = text.mid(from, i - from);
        out += quoted ? part : KeyTextTransform(part);
        if (i < text.size())
            out += u'"';
        quoted = !quoted;
        from = i + 1;
    }
    return out;
}

int VArchiviPrintProcess::Scan()
{
    // Finds the next key from m_key on and splits it: m_strSource keeps the whole text for error
    // messages, m_strCommand gets the first word and m_strKey what follows it.
    if (!m_document.FindKey(u'{', u'}', m_key))
        return 0;
    m_strSource = TransformKey(m_key.GetText());
    m_strKey = m_strSource;
    m_strCommand = VPParseCommand(m_strKey);
    return 1;
}

void VArchiviPrintProcess::evaluateCurrent()
{
    // Clears the previous answer first, so that a key which nobody answers leaves type None and
    // m_bAnalized at 0.
    m_replace.Init();
    m_bAnalized = 0;
    Evaluate();
    // An unanswered key must still be stepped over, or Scan would come back to it.
    if (!m_bAnalized)
        m_key.Skip();
}

void VArchiviPrintProcess::Parser()
{
    if (m_document.IsEmpty())
        return;
    // Starts from the top with no open block, whatever an earlier run left behind.
    m_key.Reset();
    m_nBlock = 0;
    m_bStop = false;
    while (Scan()) {
        evaluateCurrent();
        if (m_bStop || (m_pPrinter && m_pPrinter->IsCancel()))
            return;
    }
    // PrintPart has already printed and removed the text before each print key, so what remains
    // here is the tail of the document, printed as the last row. After a stop or a cancelled print
    // this point is not reached.
    if (m_pPrinter && m_pColumn && !m_document.IsEmpty()) {
        SetColTextData(m_document, 1);
        RowPrint();
    }
}

void VArchiviPrintProcess::PrintProcess()
{
    // The command was transformed by Scan, so the kind's name goes through the same transformation
    // before they are compared, ignoring case. The first matching kind takes the key.
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate) {
        if (KeyTextTransform(kind->GetPrint()).compare(m_strCommand, Qt::CaseInsensitive) == 0) {
            kind->PrintProcess(*this);
            return;
        }
    }
}

// Answers to the current key ------------------------------------------------------

void VArchiviPrintProcess::skipKey()
{
    m_key.Skip();
    m_bAnalized = 1;
}

void VArchiviPrintProcess::replaceKey(const QString &text)
{
    m_document.ReplaceKey(m_key, &text);
    m_bAnalized = 1;
}

void VArchiviPrintProcess::CommandText(const QString &text)
{
    // The answer is noted even if the document may not be changed, so that a caller can read the
    // value from m_replace. The other Command methods keep to the same order.
    m_replace.SetText(text);
    if (canChange())
        replaceKey(text);
}

void VArchiviPrintProcess::CommandNull()
{
    m_replace.SetNull();
    if (canChange()) {
        m_document.ReplaceKey(m_key, nullptr);
        m_bAnalized = 1;
    }
}

void VArchiviPrintProcess::CommandTime(const QDateTime &time, const QString &format)
{
    m_replace.SetTime(time, format);
    if (!canChange())
        return;
    QString text;
    // A date that cannot be formatted leaves the key visible in the document instead of removing
    // it.
    if (VDate(time, format, text))
        replaceKey(text);
    else
        skipKey();
}

void VArchiviPrintProcess::CommandDouble(double value, const QString &format)
{
    m_replace.SetDouble(value, format);
    if (!canChange())
        return;
    QString text;
    if (!VNumber(value, format, text)) {
        skipKey();
        return;
    }
    // The start is taken before the replacement, because the key moves on with it, and the colour
    // below needs to know where the number begins.
    const VEditorPosition start = m_key.GetStart();
    replaceKey(text);
    VNumberInfo info;
    if (text.isEmpty() || !VNumberGetInfo(value, format, info) || info.colour == VNumberInfo::NoColour)
        return;
    // Only the inserted characters take the pattern's colour.
    const unsigned rgb = VNumberColor(info.colour, 0);
    // The colour comes as one number with a byte for each part: 0x0080FF is split into 0, 128 and
    // 255.
    const VEditorColor colour = VEditorRgb(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
    // The colour joins the document's colour table only if it is not there yet, so repeated
    // numbers do not make it grow.
    if (m_document.FindColor(colour) < 0)
        m_document.AddColor(colour);
    m_document.GetParagraph(start.paragraph)
        .ChangeCharFormat(start.offset, start.offset + int(text.size()),
                          [colour](VEditorCharFormat &f) { f.color = colour; });
}

void VArchiviPrintProcess::CommandCheck(int state)
{
    m_replace.SetDouble(state, QStringLiteral("0"));
    if (!canChange())
        return;
    const VEditorPosition start = m_key.GetStart();
    // The format has to be read before the key is replaced. A position behind the last paragraph
    // gets the default format.
    const VEditorCharFormat format = start.paragraph < m_document.GetParagraphCount()
                                         ? m_document.GetParagraph(start.paragraph).GetCharFormat(start.offset)
                                         : VEditorCharFormat();
    m_document.ReplaceKey(m_key, checkDocument(state, format));
    m_bAnalized = 1;
}

void VArchiviPrintProcess::CommandRtf(VEditorDocument &document, const QString &text)
{
    m_replace.SetText(text);
    if (!canChange())
        return;
    const int p = m_key.GetStart().paragraph;
    if (p < m_document.GetParagraphCount()) {
        // Adds the indents of the key's paragraph to all paragraphs of the inserted text, so that
        // it lines up with its surroundings. This alters the caller's document.
        const VEditorParaFormat &f = m_document.GetParagraph(p).Format();
        document.AddParagraphIndent(f.leftIndent, f.rightIndent, 0, INT_MAX);
    }
    // An empty text removes the key, just as CommandNull does.
    if (document.IsEmpty())
        m_document.ReplaceKey(m_key, nullptr);
    else
        m_document.ReplaceKey(m_key, document);
    m_bAnalized = 1;
}

void VArchiviPrintProcess::CommandRtf(const VByteBuffer &rtf, const QString &text)
{
    VEditorDocument doc;
    doc.Load(rtf.Bytes());
    CommandRtf(doc, text);
    // The call above has noted a plain text answer; this replaces it with the rich text one, so it
    // must come last.
    m_replace.SetRtf(rtf, text);
}

void VArchiviPrintProcess::CommandError(const QString &message)
{
    // Reports the key as it stood in the template, before parsing shortened m_strKey. The key then
    // stays in the document.
    Error(m_strSource, message);
    m_replace.SetError();
    if (canChange())
        skipKey();
}

void VArchiviPrintProcess::CommandError(const VException *exception)
{
    // Cuts the message to 128 characters; a null exception reports an empty one.
    CommandError(exception ? exception->message().left(128) : QString());
}

// Unlike CommandError this also ends the run: Parser and the open blocks see m_bStop and leave
// their loops.
void VArchiviPrintProcess::Stop(const QString &message)
{
    CommandError(message);
    m_bStop = true;
}

// Leaves the key in the text for a later evaluation. While a block is being read the answer is of
// type Error, since its keys have no value yet; outside it is Skip.
void VArchiviPrintProcess::CommandEvaluate()
{
    if (m_nBlock > 0)
        m_replace.SetError();
    else
        m_replace.SetSkip();
    if (canChange())
        skipKey();
}

void VArchiviPrintProcess::CommandEndParserBlock()
{
    if (m_nBlock == 0) {
        CommandError(s_lpszErrorCommandUnaspected);
        return;
    }
    // For an outer block holding an inner one, m_nBlock is 2 at the first end key and drops to 1,
    // so that key is kept. The second brings it to 0 and is removed from the document.
    --m_nBlock;
    // An inner end key stays in the extracted text for its own block.
    if (m_nBlock == 0)
        CommandNull();
    else
        CommandEvaluate();
}

void VArchiviPrintProcess::CommandPrint(VArchivi *archive, const QString &command)
{
    if (!archive)
        return;
    // Lends the kind another archive and key text for one call, then puts both back, so that the
    // current key can be parsed on as before.
    VArchivi *previous = std::exchange(m_pArchivio, archive);
    QString text = std::exchange(m_strKey, command);
    if (VArchiviCreate *kind = archive->GetTypeCreate())
        kind->PrintProcess(*this);
    m_pArchivio = previous;
    m_strKey = text;
}

// Blocks ------------------------------------------------------------------------------

int VArchiviPrintProcess::ParserBlockIf(VEditorDocument *document)
{
    return parserBlock(document, false);
}

int VArchiviPrintProcess::ParserBlockRepeat(VEditorDocument *document)
{
    return parserBlock(document, true);
}

int VArchiviPrintProcess::parserBlock(VEditorDocument *document, bool repeat)
{
    // The scan below overwrites the key and the three command strings, so the start key's own are
    // kept here.
    const VEditorKey start = m_key;
    const QString source = m_strSource, key = m_strKey, prefix = m_strCommand;
    const int depth = m_nBlock;
    if (depth >= MaxBlockDepth) {
        // Each level reads its inner blocks recursively: a deeper template
        // would exhaust the stack.
        Stop(s_lpszErrorTooDeep);
        return 0;
    }
    m_nBlock = depth + 1;
    m_key.Skip(); // the scan goes on after the start key
    // Reads on until the matching end key brings m_nBlock back to its value at the start. Blocks
    // met on the way raise it and lower it again through their own calls.
    while (m_nBlock != depth && !m_bStop && Scan())
        evaluateCurrent();
    auto restoreText = [&] {
        m_strSource = source;
        m_strKey = key;
        m_strCommand = prefix;
    };
    // The document ended before the block did, or the run was stopped; there is nothing to
    // extract.
    if (m_nBlock != depth || m_bStop) {
        restoreText();
        return 0;
    }
    const VEditorPosition end = m_key.GetStart();
    // Both keys must stand outside tables or in the same cell. Otherwise the extracted piece would
    // cut through a table.
    if (listOf(m_document, start.GetStart()) != listOf(m_document, end)) {
        restoreText();
        return 0;
    }
    // Without a target the block is only passed over: m_key stays at its end and the scan goes on
    // from there.
    if (!document) {
        restoreText();
        return 1;
    }
    m_document.Extract(start.GetEnd(), end, *document);
    // An end key at the beginning of its own paragraph leaves an empty paragraph at the end of the
    // piece. It is dropped, since each repetition would add an empty line.
    if (repeat && end.offset == 0 && document->GetParagraphCount() > 1
        && document->GetParagraph(document->GetParagraphCount() - 1).IsEmpty())
        document->RemoveParagraph(document->GetParagraphCount() - 1);
    // Back to the start key, which its evaluator answers next.
    m_key = start;
    restoreText();
    // The keys inside the block have set this flag. Left at 1 it would make the start key look
    // answered, and PrintPart would not remove it.
    m_bAnalized = 0;
    return 1;
}

// Printing in rows ---------------------------------------------------------------------

void VArchiviPrintProcess::SetPrintInfo(VPColumnRtf *column, VPHeadFootDataRtf *head, VPHeadFootDataRtf *foot,
                                        VPHeadFootDataRtf *pageFoot)
{
    // The targets stay the property of the caller; this process does not delete them.
    m_pColumn = column;
    m_pHeadData = head;
    m_pFootData = foot;
    m_pPageFootData = pageFoot;
}

void VArchiviPrintProcess::updateHeadFoot()
{
    if (!m_pPrinter)
        return;
    // A change counts only if there is a target for it. Without one the changed flag stays set,
    // and the text waits until SetPrintInfo supplies it.
    const bool any = (m_head.changed && m_pHeadData) || (m_pageFoot.changed && m_pPageFootData)
                     || (m_foot.changed && m_pFootData);
    // Called before any of the data is replaced, so that the printer deals with its page while the
    // old head and feet are still in place.
    if (any)
        m_pPrinter->PagePrint();
    const std::pair<Part *, VPHeadFootDataRtf *> parts[] = {
        {&m_head, m_pHeadData}, {&m_pageFoot, m_pPageFootData}, {&m_foot, m_pFootData}};
    for (const auto &[part, data] : parts) {
        if (!part->changed || !data)
            continue;
        if (m_pColumn && m_pColumn->GetRow())
            m_pPrinter->RowUse(m_pColumn->GetRow(), 1);
        if (part->present)
            data->SetData(part->document, 1);
        else
            data->ResetData();
        part->changed = 0;
    }
}

// Brings head and feet up to date first, then makes the column's row the one in use, and only then
// fills it. RowPrint is a separate step, left to the caller. The overloads differ only in the kind
// of text.
void VArchiviPrintProcess::SetColTextData(const QString &text)
{
    updateHeadFoot();
    if (!m_pColumn)
        return;
    if (m_pPrinter && m_pColumn->GetRow())
        m_pPrinter->RowUse(m_pColumn->GetRow(), 1);
    m_pColumn->SetData(text);
}

void VArchiviPrintProcess::SetColTextData(const VByteBuffer &rtf)
{
    updateHeadFoot();
    if (!m_pColumn)
        return;
    if (m_pPrinter && m_pColumn->GetRow())
        m_pPrinter->RowUse(m_pColumn->GetRow(), 1);
    m_pColumn->SetData(rtf);
}

void VArchiviPrintProcess::SetColTextData(VEditorDocument &document, int flag)
{
    updateHeadFoot();
    if (!m_pColumn)
        return;
    if (m_pPrinter && m_pColumn->GetRow())
        m_pPrinter->RowUse(m_pColumn->GetRow(), 1);
    m_pColumn->SetData(document, flag);
}

void VArchiviPrintProcess::RowPrint()
{
    if (m_pPrinter)
        m_pPrinter->RowPrint();
}

// Prints the text before the current key as a row and keeps what follows as the new document.
void VArchiviPrintProcess::PrintPart()
{
    // A key that still covers text and has no answer is removed first, so that it does not appear
    // in the printed part. Setting the flag keeps evaluateCurrent from skipping a key afterwards.
    const bool current = m_key.GetStart() < m_key.GetEnd();
    if (current && !m_bAnalized)
        m_document.ReplaceKey(m_key, nullptr);
    m_bAnalized = 1;
    const VEditorPosition at = m_key.GetStart();
    const bool firstLevel = at.paragraph < m_document.GetParagraphCount()
                            && !m_document.GetParagraph(at.paragraph).IsInTable();
    // With the key at the very start there is nothing to print before it, and inside a table no
    // split is possible.
    if (m_document.GetParagraphCount() > 0 && firstLevel && at != VEditorPosition{}) {
        VEditorDocument rest;
        m_document.Split(at, rest);
        // One empty paragraph at the seam goes.
        const bool beforeEmpty = m_document.IsEmpty();
        // With "abc" before a key that closes its paragraph, the split is at offset 3 and the rest
        // begins with an empty paragraph, which goes. At offset 0 the empty paragraph is looked
        // for at the end of the first part instead.
        if (at.offset > 0 || beforeEmpty) {
            if (rest.GetParagraphCount() > 0 && rest.GetParagraph(0).IsEmpty())
                rest.RemoveParagraph(0);
        } else if (m_document.GetParagraphCount() > 0
                   && m_document.GetParagraph(m_document.GetParagraphCount() - 1).IsEmpty()) {
            m_document.RemoveParagraph(m_document.GetParagraphCount() - 1);
        }
        if (m_pPrinter && m_bCommandPrint && !m_document.IsEmpty()) {
            SetColTextData(m_document, 1);
            RowPrint();
        }
        m_document.Move(rest);
    }
    // The positions belonged to the undivided document; the search goes on from the top of the
    // rest.
    m_key.Reset();
}

int VArchiviPrintProcess::CommandPrintNew()
{
    if (!CanCommandPrint() || m_key.GetStart().paragraph >= m_document.GetParagraphCount())
        return 0;
    // Must be read before PrintPart, which removes this paragraph's text from the document or
    // moves it.
    const VEditorParaFormat f = m_document.GetParagraph(m_key.GetStart().paragraph).Format();
    PrintPart();
    if (!m_pPrinter)
        return 0;
    // Rows printed next start where the key's line did: a left indent of 400 with a first-line
    // indent of -100 gives a margin of 300. CommandPrintRestore sets the margins back to 0.
    m_pPrinter->RowMargin(f.leftIndent + f.firstIndent, f.rightIndent);
    updateHeadFoot();
    return 1;
}

void VArchiviPrintProcess::CommandPrintRestore()
{
    if (m_pPrinter) {
        m_pPrinter->RowMargin(0, 0);
        if (m_pColumn)
            m_pPrinter->PrintUse(m_pColumn->GetPrint(), 0);
    }
    // Here the changed flags do not matter: rows printed since CommandPrintNew may have used the
    // same head and foot data, so this process's own texts are put back in any case.
    const std::pair<Part *, VPHeadFootDataRtf *> parts[] = {
        {&m_head, m_pHeadData}, {&m_pageFoot, m_pPageFootData}, {&m_foot, m_pFootData}};
    for (const auto &[part, data] : parts) {
        if (!data)
            continue;
        if (part->present)
            data->SetData(part->document, 1);
        else
            data->ResetData();
    }
}

// The Multi methods pass rows to the section of a multiple table print, and do nothing when there
// is none.
void VArchiviPrintProcess::MultiRowAdd(VPRow *row, const QString &name)
{
    if (m_pMultiSection)
        m_pMultiSection->RowAdd(row, name);
}

void VArchiviPrintProcess::MultiAddHead(VPRow *row)
{
    if (m_pMultiSection)
        m_pMultiSection->AddHead(row);
}

void VArchiviPrintProcess::MultiAddFoot(VPRow *row)
{
    if (m_pMultiSection)
        m_pMultiSection->AddFoot(row);
}

void VArchiviPrintProcess::MultiSetHeadFootData(VPRow *row)
{
    if (m_pMultiSection)
        m_pMultiSection->SetHeadFootData(row, this);
}

// Variables ----------------------------------------------------------------------------

void VArchiviPrintProcess::releaseVariables()
{
    // The table counts its users, and the last one to let go deletes it.
    if (m_pVariables && --m_pVariables->m_nUse <= 0)
        delete m_pVariables;
    m_pVariables = nullptr;
}

void VArchiviPrintProcess::SetVariables(VArchiviPrintProcess *other)
{
    // Already sharing: releasing first could delete the table that is about to be taken over.
    if (other && other->m_pVariables && other->m_pVariables == m_pVariables)
        return;
    releaseVariables();
    if (!other)
        return;
    // The source gets an empty table if it has none, so that variables declared later by either
    // process are seen by both. The count is then 1 for the source and 2 with this process.
    if (!other->m_pVariables) {
        other->m_pVariables = new VArchiviPrintVariables;
        other->m_pVariables->m_nUse = 1;
    }
    m_pVariables = other->m_pVariables;
    ++m_pVariables->m_nUse;
}

int VArchiviPrintProcess::AddVariable(const QString &name)
{
    if (!m_pVariables) {
        m_pVariables = new VArchiviPrintVariables;
        m_pVariables->m_nUse = 1;
    }
    // Declaring a name twice answers 0 and keeps the value it has.
    if (m_pVariables->m_map.contains(name))
        return 0;
    m_pVariables->m_map.insert(name, VArchiviPrintData());
    return 1;
}

int VArchiviPrintProcess::IsVariable(const QString &name) const
{
    return m_pVariables && m_pVariables->m_map.contains(name);
}

int VArchiviPrintProcess::GetVariable(const QString &name, VArchiviPrintData &value) const
{
    // For an undeclared name the caller's value is left untouched.
    if (!IsVariable(name))
        return 0;
    value = m_pVariables->m_map.value(name);
    return 1;
}

int VArchiviPrintProcess::SetVariable(const QString &name, const VArchiviPrintData &value)
{
    // Only declared names can be set; without this test the map would quietly create the variable.
    // The typed setters below go through here and answer 0 in the same case.
    if (!IsVariable(name))
        return 0;
    m_pVariables->m_map[name] = value;
    return 1;
}

int VArchiviPrintProcess::SetVariableRtf(const QString &name, const VByteBuffer &rtf, const QString &text)
{
    VArchiviPrintData d;
    d.SetRtf(rtf, text);
    return SetVariable(name, d);
}

int VArchiviPrintProcess::SetVariableText(const QString &name, const QString &text)
{
    VArchiviPrintData d;
    d.SetText(text);
    return SetVariable(name, d);
}

int VArchiviPrintProcess::SetVariableDouble(const QString &name, double value, const QString &format)
{
    VArchiviPrintData d;
    d.SetDouble(value, format);
    return SetVariable(name, d);
}

int VArchiviPrintProcess::SetVariableLong(const QString &name, qint32 value)
{
    VArchiviPrintData d;
    d.SetLong(value);
    return SetVariable(name, d);
}

int VArchiviPrintProcess::SetVariableTime(const QString &name, const QDateTime &time, const QString &format)
{
    VArchiviPrintData d;
    d.SetTime(time, format);
    return SetVariable(name, d);
}

int VArchiviPrintProcess::SetVariableNull(const QString &name)
{
    VArchiviPrintData d;
    d.SetNull();
    return SetVariable(name, d);
}

void VArchiviPrintProcess::RemoveVariable(const QString &name)
{
    if (m_pVariables)
        m_pVariables->m_map.remove(name);
}

// Archives ------------------------------------------------------------------------------

void VArchiviPrintProcess::releaseArchives()
{
    if (m_pArchives && --m_pArchives->m_nUse <= 0) {
        // The table owns its archives, so its last user closes and deletes them. Archives that
        // were found already open elsewhere are not in it and stay open.
        for (VArchivi *a : std::as_const(m_pArchives->m_map)) {
            a->Close();
            delete a;
        }
        delete m_pArchives;
    }
    m_pArchives = nullptr;
}

void VArchiviPrintProcess::SetArchives(VArchiviPrintProcess *other)
{
    if (other && other->m_pArchives && other->m_pArchives == m_pArchives)
        return;
    releaseArchives();
    if (!other)
        return;
    if (!other->m_pArchives) {
        other->m_pArchives = new VArchiviPrintArchives;
        other->m_pArchives->m_nUse = 1;
    }
    m_pArchives = other->m_pArchives;
    ++m_pArchives->m_nUse;
}

VArchivi *VArchiviPrintProcess::GetArchive(const QString &name, unsigned char type)
{
    if (!m_pArchives) {
        m_pArchives = new VArchiviPrintArchives;
        m_pArchives->m_nUse = 1;
    }
    VdbDatabase *database = m_pArchivio ? m_pArchivio->GetDatabase() : nullptr;
    // The id is 0 for an unknown name and also when no archive, and so no database, is at hand.
    const long id = database ? VArchiviId(database, name) : 0;
    if (!id)
        return nullptr;
    // A type of 255 accepts any archive.
    auto typeFits = [type](VArchivi *a) { return type == 255 || a->GetType() == type; };
    // The archives opened for this print come first, then those already open in the program; only
    // after that is a new one opened, which the table then owns.
    if (VArchivi *a = m_pArchives->m_map.value(id))
        return typeFits(a) ? a : nullptr;
    if (VArchivi *open = VArchiviAperti::GetArchivio(*database, id, type))
        return open;
    VArchivi *a = VArchiviOpen(database, id, 1);
    if (!a)
        return nullptr;
    m_pArchives->m_map.insert(id, a);
    return a;
}

VArchivi *VArchiviPrintProcess::ParserOpenArchive(QString &text, unsigned char type)
{
    // Nothing is opened while a block is only being read; the key is kept for the evaluation of
    // the extracted text.
    if (m_nBlock > 0) {
        CommandEvaluate();
        return nullptr;
    }
    // An archive of the current one's type is refused before any parsing.
    if (m_pArchivio && type == m_pArchivio->GetType()) {
        CommandError(s_lpszErrorCanOpenArchiveType);
        return nullptr;
    }
    if (VPParseCommand(text) != QLatin1String("(")) {
        CommandError(s_lpszErrorWaitOpenParenthesis);
        return nullptr;
    }
    // Two forms are accepted: a quoted name in parentheses opens that archive, and empty
    // parentheses let the user choose. Anything after the closing parenthesis is an error.
    const QString token = VPParseCommand(text);
    if (token == QLatin1String("\"")) {
        QString name;
        if (!VPParseCommandString(text, name)) {
            CommandError(s_lpszErrorWaitArchiveName);
            return nullptr;
        }
        if (VPParseCommand(text) != QLatin1String(")")) {
            CommandError(s_lpszErrorWaitCloseParenthesis);
            return nullptr;
        }
        if (!VPParseCommand(text).isEmpty()) {
            CommandError(s_lpszErrorCommandUnknown);
            return nullptr;
        }
        if (VArchivi *a = GetArchive(name, type)) {
            CommandNull();
            return a;
        }
        CommandError(s_lpszErrorArchiveNameUnknown);
        return nullptr;
    }
    if (token != QLatin1String(")")) {
        CommandError(s_lpszErrorWaitCloseParenthesis);
        return nullptr;
    }
    if (!VPParseCommand(text).isEmpty()) {
        CommandError(s_lpszErrorCommandUnknown);
        return nullptr;
    }
    // The user picks the archive; a cancelled choice cancels the print.
    VdbDatabase *database = m_pArchivio ? m_pArchivio->GetDatabase() : nullptr;
    const long id = VArchiviSelect(database, 0, {int(type)});
    auto cancel = [this]() -> VArchivi * {
        if (m_pPrinter)
            m_pPrinter->ProcessCancel();
        return nullptr;
    };
    if (!id)
        return cancel();
    // Same order of search as in GetArchive, but an archive of another type under this id counts
    // as not found.
    VArchivi *a = m_pArchives ? m_pArchives->m_map.value(id) : nullptr;
    if (a && a->GetType() != type)
        a = nullptr;
    if (!a)
        a = VArchiviAperti::GetArchivio(*database, id, type);
    if (!a) {
        a = VArchiviOpen(database, id, 1);
        if (!a)
            return cancel();
        if (!m_pArchives) {
            m_pArchives = new VArchiviPrintArchives;
            m_pArchives->m_nUse = 1;
        }
        // An entry of another type may still hold this id. It is closed and deleted here, because
        // inserting over it would lose the only pointer the table has to it.
        if (VArchivi *old = m_pArchives->m_map.take(id)) {
            old->Close();
            delete old;
        }
        m_pArchives->m_map.insert(id, a);
        // The table already owns the new archive, so on a wrong type it needs no closing here;
        // releaseArchives does that.
        if (a->GetType() != type) {
            CommandError(s_lpszErrorArchiveType);
            return nullptr;
        }
    }
    CommandNull();
    return a;
}
