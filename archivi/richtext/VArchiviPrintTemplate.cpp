/*
 * Prints an archive by evaluating the keys of a rich-text body while its rows go to a printer.
 * Print sets up a section with one row and one column, evaluates head, foot and page foot in
 * processes of their own, then parses the body. Evaluate keeps the keys with the "stampa" prefix
 * and leaves the others to the base class. Conditions and repetitions take their block out of the
 * text, choose or multiply it, and put it back where the start key stood, to be read again. The
 * parts share the error list and the count of block text through the root process.
 */
#include "VArchiviPrintTemplate.h"

#include "VArchiviPrintColumnRtf.h"
#include "VMultiTablePrintSection.h"
#include "VArchivi.h"
#include "VArchiviNames.h"
#include "VDoubleLetters.h"

#include "VEditorText.h"
#include "VDate.h"
#include "VNumber.h"
#include "VPField.h"
#include "VPHeadFootDataRtf.h"
#include "VPParseCommand.h"
#include "VPPrint.h"
#include "VPRow.h"
#include "VPrinter.h"

#include <memory>

namespace {

// Expects a key already passed through TransformKey: "Stampa.Se (x)" arrives as "stampa.se(x)".
// The parenthesis in the test keeps a longer command name that begins alike from counting as a
// start.
bool isBlockStart(const QString &key)
{
    return key.startsWith(QLatin1String("stampa.se(")) || key.startsWith(QLatin1String("stampa.ripeti("));
}

bool isBlockEnd(const QString &key)
{
    return key == QLatin1String("stampa.finese") || key == QLatin1String("stampa.fineripeti");
}

// Splits a condition's block at its own "Altrimenti" (not one of a nested
// block): the block keeps what comes before, otherwise receives the rest.
void splitOtherwise(VEditorDocument &block, VEditorDocument &otherwise)
{
    // In "{Stampa.Se(a)} y {Stampa.Altrimenti} z {Stampa.FineSe} {Stampa.Altrimenti} w" the depth
    // is 1 at the first Altrimenti, which is passed over, and 0 again at the second, which splits.
    // Without such a key otherwise stays as it came, so a false condition gives nothing.
    VEditorKey key;
    int depth = 0;
    while (block.FindKey(u'{', u'}', key)) {
        const QString text = VArchiviPrintProcess::TransformKey(key.GetText());
        if (isBlockStart(text)) {
            ++depth;
        } else if (isBlockEnd(text)) {
            --depth;
        } else if (depth == 0 && text == QLatin1String("stampa.altrimenti")) {
            // The position is saved before the key is removed, because the cut is made there; the
            // key itself ends up in neither half.
            const VEditorPosition start = key.GetStart();
            block.ReplaceKey(key, nullptr);
            block.Split(start, otherwise);
            return;
        }
        key.Skip();
    }
}

// The characters of a block, a paragraph break counting as one.
qsizetype textSize(const VEditorDocument &block)
{
    // Two paragraphs of 3 and 4 characters give 2 + 3 + 4 = 9. An empty paragraph still counts 1,
    // so repeated blank lines use up the limit too.
    qsizetype size = block.GetParagraphCount();
    for (int i = 0; i < block.GetParagraphCount(); ++i)
        size += block.GetParagraph(i).GetLength();
    return size;
}

bool truthOf(const VArchiviPrintData &value)
{
    // A quoted "0" is a text and therefore true, while the number 0 is false; a value of no listed
    // type is false.
    switch (value.GetType()) {
    case VArchiviPrintData::Text:
        return !value.m_strText.isEmpty();
    case VArchiviPrintData::Double:
        return value.m_dNumber != 0;
    case VArchiviPrintData::Long:
        return value.m_lValue != 0;
    case VArchiviPrintData::Time:
        return value.m_time.isValid();
    case VArchiviPrintData::Rtf:
    case VArchiviPrintData::RtfText:
        return !value.m_rtf.IsEmpty();
    default:
        return false;
    }
}

} // namespace

VArchiviPrintTemplate::VArchiviPrintTemplate()
{
    // A process is its own root until processPart points it to another.
    m_pRoot = this;
}

VArchiviPrintTemplate::~VArchiviPrintTemplate() = default;

void VArchiviPrintTemplate::SetTemplate(const QByteArray &body, const QByteArray &head, const QByteArray &foot,
                                        const QByteArray &pageFoot)
{
    m_body = body;
    m_headRtf = head;
    m_footRtf = foot;
    m_pageFootRtf = pageFoot;
}

void VArchiviPrintTemplate::processPart(const QByteArray &rtf, VEditorDocument &out)
{
    VArchiviPrintTemplate part;
    part.Copy(*this, 0);
    part.SetPrinter(nullptr); // a head or foot is text only
    part.m_date = m_date;
    // Errors and block text of the part are charged to the run's root, so they outlast this local
    // process and a head cannot start a fresh limit.
    part.m_pRoot = m_pRoot;
    part.SetDocument(rtf, GetErrorInfo(), 0);
    part.Parser();
    out.Move(part.GetDocument());
}

int VArchiviPrintTemplate::Print(VArchivi *archive, VPrinter &printer, VPOutput &output, const QString &title)
{
    // Errors and the count start over with each print, while the date is settled before the parts
    // are processed, so that head, foots and body show the same one.
    m_errors.clear();
    m_nBlockText = 0;
    if (!m_date.isValid())
        m_date = QDateTime::currentDateTime();
    // The section outlives the print, which refers to it.
    VMultiTablePrintSection section;
    auto print = std::make_unique<VPPrint>(0, title);
    print->PageSetup() = printer.PageSetup();
    print->SectionAdd(&section);
    VPHeadFootDataRtf head(print.get()), foot(print.get()), pageFoot(print.get());
    section.m_pHead = &head;
    section.m_pFoot = &foot;
    section.m_pPageFoot = &pageFoot;
    auto *row = new VPRow;
    auto *column = static_cast<VArchiviPrintColumnRtf *>(row->ColumnAdd(new VArchiviPrintColumnRtf(1, title)));
    section.RowAdd(row, title);
    section.AddHead(row);
    section.AddFoot(row);

    SetPrintArchive(archive);
    SetPrinter(&printer);
    SetPrintInfo(column, &head, &foot, &pageFoot);
    SetMultiTableSection(&section);
    printer.PrintUse(print.get(), 0);
    if (!printer.BeginPrint(&output))
        return -1;
    column->OnPaginateInit();
    Begin();

    VEditorDocument part;
    const std::pair<const QByteArray *, void (VArchiviPrintProcess::*)(const VEditorDocument *)> parts[] = {
        {&m_headRtf, &VArchiviPrintProcess::SetHead},
        {&m_footRtf, &VArchiviPrintProcess::SetFoot},
        {&m_pageFootRtf, &VArchiviPrintProcess::SetPageFoot}};
    // The parts come before the body because rows already go to the printer while the body is
    // parsed. An empty part is set to null rather than skipped, or one left by an earlier print
    // would remain.
    for (const auto &[rtf, set] : parts) {
        if (rtf->isEmpty()) {
            (this->*set)(nullptr);
            continue;
        }
        processPart(*rtf, part);
        (this->*set)(&part);
    }
    SetDocument(m_body, title, 0);
    Parser();
    const int pages = printer.EndPrint();
    // The print, the section and the head and foot data are locals of this function, so the
    // printer and this process must let go of them before it returns.
    printer.PrintUse(nullptr, 0);
    SetPrintInfo(nullptr, nullptr, nullptr, nullptr);
    SetMultiTableSection(nullptr);
    return pages;
}

void VArchiviPrintTemplate::Error(const QString &keyText, const QString &message)
{
    // Both places are filled in one pass, so a "%2" inside the key text is not taken for the
    // message's place.
    m_pRoot->m_errors.append(QStringLiteral("{%1}: %2").arg(keyText, message));
}

int VArchiviPrintTemplate::Evaluate()
{
    if (m_strCommand.compare(Prefix, Qt::CaseInsensitive) != 0) {
        // Inside a block the kinds' keys wait: the block's text is read
        // again once it is chosen.
        if (!CanEvaluate()) {
            CommandEvaluate();
            return 0;
        }
        return VArchiviPrintProcess::Evaluate();
    }
    // VPParseCommand takes one token off the front of its argument: from ".data" the point goes
    // here and "data" is left for evaluateStampa.
    if (VPParseCommand(m_strKey) != QLatin1String(".")) {
        CommandError(s_lpszErrorWaitPoint);
        return 0;
    }
    evaluateStampa();
    return 1;
}

bool VArchiviPrintTemplate::readArgument(QString &argument)
{
    // The text between "(" and the ")" that closes it.
    QString &text = m_strKey;
    if (VPParseCommand(text) != QLatin1String("(")) {
        CommandError(s_lpszErrorWaitOpenParenthesis);
        return false;
    }
    // The last parenthesis is taken, so that one inside a quoted text stays in the argument:
    // (nota;"a)b") gives nota;"a)b".
    const qsizetype close = text.lastIndexOf(u')');
    if (close < 0) {
        CommandError(s_lpszErrorWaitCloseParenthesis);
        return false;
    }
    argument = text.left(close);
    text = text.mid(close + 1);
    return true;
}

bool VArchiviPrintTemplate::readValue(const QString &argument, VArchiviPrintData &value)
{
    // Tokens are taken from a copy, since the number test below needs the argument whole. A
    // failure is not reported here; the callers choose the message.
    QString text = argument;
    const QString token = VPParseCommand(text);
    if (token == QLatin1String("\"")) {
        QString string;
        if (!VPParseCommandString(text, string))
            return false;
        value.SetText(string);
        return true;
    }
    if (IsVariable(token))
        return GetVariable(token, value);
    double number = 0;
    if (!VNumber(argument, QString(), number))
        return false;
    // A number keeps the decimals it is written with.
    const qsizetype mark = qMax(argument.lastIndexOf(u','), argument.count(u'.') == 1 ? argument.indexOf(u'.') : -1);
    // The mark is the last comma or, if it comes later, a point that occurs just once. "12,50" has
    // it at 2 and gets two decimals and the format "0,00"; "1.234.567" has none and gets "0".
    int decimals = 0;
    for (qsizetype i = mark + 1; mark >= 0 && i < argument.size() && argument.at(i).isDigit(); ++i)
        ++decimals;
    value.SetDouble(number, decimals ? QStringLiteral("0,") + QString(decimals, u'0') : QStringLiteral("0"));
    return true;
}

bool VArchiviPrintTemplate::readNumber(double &number)
{
    QString argument;
    VArchiviPrintData value;
    if (!readArgument(argument))
        return false;
    // A quoted "5" is a text and is refused. When false is returned the error has already been
    // given, here or in readArgument, so callers simply return.
    if (!readValue(argument, value) || value.GetType() != VArchiviPrintData::Double) {
        CommandError(s_lpszErrorCommandUnknown);
        return false;
    }
    number = value.m_dNumber;
    return true;
}

void VArchiviPrintTemplate::evaluateStampa()
{
    const QString command = VPParseCommand(m_strKey);
    // The ends of blocks are always handled: they bring the depth back.
    if (command == QLatin1String("finese") || command == QLatin1String("fineripeti")) {
        CommandEndParserBlock();
        return;
    }
    // Handled before the depth is tested, because a nested start must find its own end even while
    // the outer block is only being read.
    if (command == QLatin1String("se") || command == QLatin1String("ripeti")) {
        commandBlock(command == QLatin1String("ripeti"));
        return;
    }
    if (!CanEvaluate()) {
        CommandEvaluate();
        return;
    }
    // The Altrimenti that belongs to a condition was removed by splitOtherwise before the text was
    // read again, so one that arrives here has no condition of its own.
    if (command == QLatin1String("altrimenti")) {
        CommandError(s_lpszErrorCommandUnaspected);
    } else if (command == QLatin1String("numeropagina")) {
        // A field mark goes into the text instead of a figure; the total of pages in particular is
        // not known while the body is still being parsed.
        CommandText(QString(VPField::PageNumber));
    } else if (command == QLatin1String("numerototalepagine")) {
        CommandText(QString(VPField::PageCount));
    } else if (command == QLatin1String("nuovapagina")) {
        // The text before the key has to be printed before the page changes, hence this order.
        // When CommandPrintNew answers 0 the key just disappears.
        if (CommandPrintNew()) {
            GetPrinter()->PagePrint();
            CommandPrintRestore();
        } else {
            CommandNull();
        }
    } else if (command == QLatin1String("inizianumeropagina")) {
        double number = 0;
        if (!readNumber(number))
            return;
        // Written as a negated range so that a NaN is refused as well, and tested before the
        // conversion to int, which is undefined for values out of range. Decimals are cut: 2,7
        // gives 2.
        if (!(number >= 0 && number <= MaxPageNumber)) {
            CommandError(s_lpszErrorPageNumber);
            return;
        }
        if (GetPrinter())
            GetPrinter()->SetPageNumber(int(number));
        CommandNull();
    } else if (command == QLatin1String("data")) {
        CommandTime(m_date, VDateShort());
    } else if (command == QLatin1String("archivio")) {
        if (m_pArchivio)
            CommandText(VArchiviName(m_pArchivio->GetDatabase(), m_pArchivio->GetId(), 0));
        else
            CommandNull();
    } else if (command == QLatin1String("dichiara") || command == QLatin1String("assegna")
               || command == QLatin1String("valore")) {
        commandVariable(command);
    } else if (command == QLatin1String("inlettere")) {
        // The language stands before the parenthesis: "inlettere.francese(12,50)" gives 2 and
        // leaves "(12,50)" for readNumber. Without one -1 stays, and a name not listed gives 0.
        int language = -1;
        if (m_strKey.startsWith(u'.')) {
            VPParseCommand(m_strKey);
            const QString name = VPParseCommand(m_strKey);
            language = name == QLatin1String("inglese")    ? 1
                       : name == QLatin1String("francese") ? 2
                       : name == QLatin1String("tedesco")  ? 3
                                                            : 0;
        }
        commandInWords(language);
    } else {
        CommandError(s_lpszErrorCommandUnknown);
    }
}

void VArchiviPrintTemplate::commandVariable(const QString &command)
{
    QString argument;
    if (!readArgument(argument))
        return;
    QString text = argument;
    const QString name = VPParseCommand(text);
    // A missing name, as in "(;5)", makes the first token a punctuation mark. The size is tested
    // too because contains would also accept a longer run of these characters.
    if (name.isEmpty() || (name.size() == 1 && QStringLiteral(".();\"").contains(name))) {
        CommandError(s_lpszErrorWaitVariableName);
        return;
    }
    if (command == QLatin1String("dichiara")) {
        if (!AddVariable(name))
            CommandError(s_lpszErrorCanDeclareVariable);
        else
            CommandNull();
        return;
    }
    if (!IsVariable(name)) {
        CommandError(s_lpszErrorVariableNoDeclared);
        return;
    }
    if (command == QLatin1String("valore")) {
        VArchiviPrintData value;
        GetVariable(name, value);
        // What m_strText holds depends on the type: the format for a number or a date, the
        // accompanying text for RtfText.
        switch (value.GetType()) {
        case VArchiviPrintData::Text:
            CommandText(value.m_strText);
            break;
        case VArchiviPrintData::Double:
            CommandDouble(value.m_dNumber, value.m_strText);
            break;
        case VArchiviPrintData::Long:
            CommandText(QString::number(value.m_lValue));
            break;
        case VArchiviPrintData::Time:
            CommandTime(value.m_time, value.m_strText);
            break;
        case VArchiviPrintData::Rtf:
        case VArchiviPrintData::RtfText:
            CommandRtf(value.m_rtf, value.GetType() == VArchiviPrintData::RtfText ? value.m_strText : QString());
            break;
        default:
            CommandNull();
            break;
        }
        return;
    }
    if (VPParseCommand(text) != QLatin1String(";")) {
        CommandError(s_lpszErrorWaitSemiColon);
        return;
    }
    // For "assegna(totale;12,50)" the name and the semicolon are gone by now and "12,50" is read
    // as 12.5 with the format "0,00", which a later "valore(totale)" prints with.
    VArchiviPrintData value;
    if (!readValue(text, value)) {
        CommandError(s_lpszErrorCommandUnknown);
        return;
    }
    SetVariable(name, value);
    CommandNull();
}

void VArchiviPrintTemplate::commandInWords(int language)
{
    double number = 0;
    if (!readNumber(number))
        return;
    const QString pattern = QStringLiteral("0,00");
    // The -1 must be caught here, as the conversion to quint8 would turn it into 255.
    if (language < 0)
        CommandText(VDoubleLetters(number, pattern, GetPrintLingua(), 0));
    else
        CommandText(VDoubleLettersMultiLanguage(number, pattern, quint8(language), 0));
}

void VArchiviPrintTemplate::commandBlock(bool repeat)
{
    if (!CanEvaluate()) {
        // A block inside a block: skip over it, so that its end key does not
        // close the outer one; it is processed with the outer block's text.
        if (repeat)
            ParserBlockRepeat(nullptr);
        else
            ParserBlockIf(nullptr);
        CommandEvaluate();
        return;
    }
    QString argument;
    VArchiviPrintData value;
    if (!readArgument(argument))
        return;
    // A value that cannot be read is reported only after the block has been taken out; otherwise
    // the block's text and its end key would stay behind in the document.
    const bool known = readValue(argument, value);
    VEditorDocument block;
    const int ok = repeat ? ParserBlockRepeat(&block) : ParserBlockIf(&block);
    if (IsStopped())
        return;
    // Without a matching end the depth would stay above 0 and the keys that follow would wait for
    // good, so it is set back before the error is given.
    if (!ok) {
        m_nBlock = 0;
        CommandError(s_lpszErrorCommandUnaspected);
        return;
    }
    if (!known) {
        CommandError(s_lpszErrorVariableNoDeclared);
        return;
    }
    // What a block makes and moves counts against the run's limit: its
    // copies, and the line it is taken from and put back into (nested
    // repetitions multiply both).
    const int line = m_key.GetStart().paragraph;
    const qsizetype moved = line < m_document.GetParagraphCount() ? m_document.GetParagraph(line).GetLength() : 0;
    VEditorDocument chosen;
    if (repeat) {
        // A value that is not a number repeats zero times, so the block vanishes without an error.
        const double number = value.GetType() == VArchiviPrintData::Double ? value.m_dNumber : 0;
        if (!(number >= 0 && number <= MaxRepeat)) {
            CommandError(s_lpszErrorRepeatCount);
            return;
        }
        const int times = int(number);
        // Counted before Repeat, so that copies beyond the limit are never built.
        if (!countText(moved, times, textSize(block)))
            return;
        // The block is a range of the text: its copies follow each other on
        // the same line where it begins and ends.
        if (times > 0) {
            chosen.Move(block);
            chosen.Repeat(times);
        }
    } else {
        VEditorDocument otherwise;
        splitOtherwise(block, otherwise);
        chosen.Move(truthOf(value) ? block : otherwise);
        if (!countText(moved, 1, textSize(chosen)))
            return;
    }
    insertBlock(chosen);
}

bool VArchiviPrintTemplate::countText(qsizetype moved, int times, qsizetype size)
{
    // The limit is tested by division because size * times could overflow. With 15,999,000 used,
    // 100 moved and 10 times, 900 characters are left, 90 a copy: a size of 90 brings the count to
    // exactly 16,000,000, and 91 stops the run. The first test keeps the remainder from being
    // negative, and zero times counts only the moved line.
    qsizetype &used = m_pRoot->m_nBlockText;
    if (moved > MaxOutput - used || (times > 0 && size > (MaxOutput - used - moved) / times)) {
        Stop(s_lpszErrorTooLong);
        return false;
    }
    used += moved + size * times;
    return true;
}

void VArchiviPrintTemplate::insertBlock(VEditorDocument &block)
{
    // The chosen text takes the start key's place and is read again, so
    // that its keys (and nested blocks) are evaluated in turn.
    const VEditorPosition start = m_key.GetStart();
    // The replacement value is cleared even when the document may not be changed, so that none
    // from an earlier key remains.
    m_replace.SetNull();
    if (!canChange())
        return;
    if (block.GetParagraphCount() == 0)
        m_document.ReplaceKey(m_key, nullptr);
    else
        m_document.ReplaceKey(m_key, block);
    // Going back to the start rather than past the inserted text is what lets nested blocks work;
    // the limit in countText bounds how much such rereading can produce.
    m_key.SetPosition(start);
    // Marks the key as handled: canChange is false from here on, so a further answer to the same
    // key cannot overwrite the inserted block.
    m_bAnalized = 1;
}
