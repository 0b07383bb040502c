/*
 * Connects a dialog's variables with the fields of its HTML page and handles the links the page
 * does not follow itself. UpdateData reads the page into a form, lets DoDataExchange run the DDX
 * functions over it and writes the form back if something changed; the direction and the failure
 * flag travel in the VDHtmlDataExchange. After the first failed field the remaining DDX calls do
 * nothing. OnBeforeNavigate sorts addresses into commands of the program's own pages, help topics
 * and ordinary navigation.
 */
#include "VDHtmlDialog.h"
#include "VDHtmlDataExchange.h"
#include "VDHtmlForm.h"
#include "VDHtmlPage.h"
#include "VDHtmlUrlPolicy.h"

#include "VDate.h"
#include "VException.h"
#include "VHTTPCommand.h"
#include "VHTTPDecode.h"
#include "VHelp.h"
#include "VNumber.h"
#include "VPrompt.h"

#include <QDebug>
#include <QFileInfo>

namespace {

constexpr const char *kHelpBook = "Quarzel";
// Separates the help file's name from the topic in a link.
constexpr const char *kHelpMark = ".chm::/";
// Addresses that already start with this are left to navigate as they are.
constexpr const char *kHelpStore = "mk:@MSITStore:";

// atol: the leading whole number of the text, 0 when there is none.
long leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    // Takes an optional sign and the digits after it: " -12px" gives -12. Text without digits, a
    // lone sign or a number too large for long fails the conversion and gives 0.
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    bool ok = false;
    const long value = t.left(end).toLong(&ok);
    return ok ? value : 0;
}

int firstElement(const VDHtmlForm &form, const QString &id)
{
    const QList<int> found = form.Find(id);
    return found.isEmpty() ? -1 : found.first();
}

} // namespace

VDHtmlDialog::VDHtmlDialog() = default;
VDHtmlDialog::~VDHtmlDialog() = default;

bool VDHtmlDialog::UpdateData(bool saveAndValidate)
{
    // Without a page, or with a form that cannot be read, there is nothing to exchange and the
    // result is still true; variables keep their values.
    if (!m_page)
        return true;
    // Called before the form is read, so that what a derived dialog changes in the page here is
    // seen by the exchange.
    OnBeforeExchange(saveAndValidate);
    VDHtmlForm form;
    if (!m_page->ReadForm(form))
        return true;
    VDHtmlDataExchange dx;
    dx.m_bSaveAndValidate = saveAndValidate;
    dx.m_pForm = &form;
    DoDataExchange(&dx);
    // Not limited to filling the page: Fail sets the focus on the form while the page is being
    // read.
    if (form.HasChanges())
        m_page->WriteForm(form);
    return !dx.m_bFailed;
}

void VDHtmlDialog::DoDataExchange(VDHtmlDataExchange *) {}
void VDHtmlDialog::OnBeforeExchange(bool) {}

long VDHtmlDialog::OnHtmlOnClick(const QString &)
{
    // The standard COM code for a missing member, used here to say that the dialog has no handler
    // for the element.
    return DISP_E_MEMBERNOTFOUND;
}

long VDHtmlDialog::OnHtmlOnFocusOut(const QString &)
{
    return DISP_E_MEMBERNOTFOUND;
}

int VDHtmlDialog::OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData)
{
    if (command.IsCommand(QStringLiteral("helpfind"))) {
        const QString text = VHTTPDecode(QString::fromUtf8(postedData)).GetForm(QStringLiteral("textfind"));
        // An empty search starts nothing, yet the command counts as handled.
        if (!text.isEmpty())
            VHelpFind(QLatin1String(kHelpBook), text);
        return 1;
    }
    if (command.IsCommand(QStringLiteral("helpindex"))) {
        VHelpContents(QLatin1String(kHelpBook));
        return 1;
    }
    return 0;
}

void VDHtmlDialog::OnDocumentComplete(const QUrl &) {}

// Splits a link to a help file into book and topic. "help/Book.chm::/intro.htm" has the mark at 9,
// which gives the book "Book" and, from position 15, the topic "/intro.htm"; the -1 keeps the
// mark's slash as the topic's first character.
bool VDHtmlDialog::HelpLink(const QUrl &url, QString &book, QString &topic)
{
    const QString address = url.toString();
    const qsizetype mark = address.indexOf(QLatin1String(kHelpMark), 0, Qt::CaseInsensitive);
    if (mark < 0 || address.startsWith(QLatin1String(kHelpStore), Qt::CaseInsensitive))
        return false;
    // The book is the help file's name without folder and extension.
    const QString file = VHTTPDecode::Decode(address.left(mark));
    // Backslashes are turned first, because QFileInfo does not split at them on every platform and
    // the folder would stay in the name.
    book = QFileInfo(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    topic = VHTTPDecode::Decode(address.mid(mark + qsizetype(qstrlen(kHelpMark)) - 1));
    return !file.isEmpty() && !topic.isEmpty();
}

bool VDHtmlDialog::IsCaughtAddress(const QUrl &url)
{
    QString book, topic;
    // Only tests the address and runs nothing. The page holding the link is not considered, so a
    // command link counts as caught even where OnBeforeNavigate would ignore it.
    return VDHtmlUrlPolicy::IsCommandLink(url) || HelpLink(url, book, topic);
}

// True means the address was dealt with here and the page must not load it; false lets the
// navigation go on.
bool VDHtmlDialog::OnBeforeNavigate(const QUrl &url, const QUrl &source, const QByteArray &postedData)
{
    const QString address = url.toString();
    try {
        if (VDHtmlUrlPolicy::IsCommandLink(address)) {
            // The origin is checked before the command is built. A command link on a foreign page
            // is logged and swallowed, not followed.
            if (!VDHtmlUrlPolicy::IsOwnPage(source)) {
                qWarning().noquote() << QStringLiteral("html: command link \"%1\" of page %2 ignored: not one of "
                                                       "the program's pages")
                                            .arg(address, source.toString());
                return true;
            }
            // The extra 1 skips the colon after the scheme, leaving the command text.
            VHTTPCommand command(address.mid(VDHtmlUrlPolicy::CommandScheme().size() + 1));
            OnHtmlCommand(command, postedData);
            return true;
        }
        QString book, topic;
        if (HelpLink(url, book, topic)) {
            VHelpShow(book, topic);
            return true;
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    return false;
}

// Data exchange ---------------------------------------------------------------

void VDHtmlDialog::Fail(VDHtmlDataExchange *dx, const QString &id, const QString &message)
{
    VPrompt::Current().MessageBox(message, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
    dx->m_pForm->SetFocus(id);
    // Set so that later fields are skipped: the user sees one message, and the focus stays on the
    // first wrong field.
    dx->m_bFailed = true;
}

void VDHtmlDialog::DDX_DHtml_Text_Value(VDHtmlDataExchange *dx, const QString &id, QString &value)
{
    const int i = firstElement(*dx->m_pForm, id);
    // A field missing from the page leaves the variable as it was, so one exchange can serve pages
    // that lack some fields.
    if (i < 0 || dx->m_bFailed)
        return;
    if (dx->m_bSaveAndValidate)
        value = dx->m_pForm->At(i).value;
    else
        dx->m_pForm->SetValue(i, value);
}

void VDHtmlDialog::DDX_DHtml_Text_Value(VDHtmlDataExchange *dx, const QString &id, long &value)
{
    const int i = firstElement(*dx->m_pForm, id);
    if (i < 0 || dx->m_bFailed)
        return;
    if (!dx->m_bSaveAndValidate) {
        dx->m_pForm->SetValue(i, VNumberLong(value, 0));
        return;
    }
    // Read into a local first, so that the variable keeps its last valid number when the text is
    // wrong.
    long read = 0;
    if (!VNumberLong(dx->m_pForm->At(i).value, read))
        return Fail(dx, id, VNumberMessage());
    value = read;
}

void VDHtmlDialog::DDX_DHtml_Text_Value(VDHtmlDataExchange *dx, const QString &id, double &value,
                                        const QString &format)
{
    const int i = firstElement(*dx->m_pForm, id);
    if (i < 0 || dx->m_bFailed)
        return;
    // Our number patterns always write "," as decimal separator and "." as
    // grouping: the field shows no grouping, and a "." typed is read as the
    // decimal mark.
    if (!dx->m_bSaveAndValidate) {
        // A value the pattern writes as "1.234,50" appears in the field as "1234,50".
        dx->m_pForm->SetValue(i, VNumber(value, format).remove(QLatin1Char('.')));
        return;
    }
    QString text = dx->m_pForm->At(i).value;
    // A typed "12.5" becomes "12,5" before it is parsed. Grouping is not recognised on input:
    // "1.234" is read as one and a fraction.
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    double read = 0;
    if (!VNumber(text, format, read))
        return Fail(dx, id, VNumberMessage(format));
    value = read;
}

void VDHtmlDialog::DDX_DHtml_Text_Value(VDHtmlDataExchange *dx, const QString &id, QDateTime &value,
                                        const QString &format)
{
    const int i = firstElement(*dx->m_pForm, id);
    if (i < 0 || dx->m_bFailed)
        return;
    if (!dx->m_bSaveAndValidate) {
        dx->m_pForm->SetValue(i, VDate(value, format));
        return;
    }
    QDateTime read;
    // The same format writes and reads the field, so an unchanged text can be read back; a wrong
    // one leaves the variable untouched.
    if (!VDate(dx->m_pForm->At(i).value, format, read))
        return Fail(dx, id, VDateMessage(format));
    value = read;
}

void VDHtmlDialog::DDX_DHtml_Radio_Value(VDHtmlForm &form, const QString &name, QString &value, int save)
{
    const QList<int> buttons = form.Find(name);
    if (save) {
        // In a real group no checked button means an empty value. A single button left unchecked
        // keeps the old value instead.
        if (buttons.size() > 1)
            value.clear();
        for (int i : buttons) {
            if (form.At(i).checked) {
                value = form.At(i).value;
                break;
            }
        }
        return;
    }
    for (int i : buttons) {
        // If no button carries the value, the page's current choice is left alone.
        if (form.At(i).value.compare(value, Qt::CaseInsensitive) == 0) {
            // Checking one option button of a group unchecks the others.
            for (int j : buttons)
                form.SetChecked(j, j == i);
            break;
        }
    }
}

// Packs the ticked boxes into one text with ";" between them: boxes "2" and "5" give "2;5", and
// none ticked gives an empty text. A box's value must not contain ";" itself, or it would not be
// recognised when the page is filled.
void VDHtmlDialog::DDX_DHtml_CheckBox_Value(VDHtmlForm &form, const QString &name, QString &value, int save)
{
    const QList<int> boxes = form.Find(name);
    if (save) {
        QStringList checked;
        for (int i : boxes) {
            if (form.At(i).checked)
                checked.append(form.At(i).value);
        }
        value = checked.join(QLatin1Char(';'));
        return;
    }
    const QStringList parts = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Boxes not named in the value are cleared, so the page shows exactly this set.
    for (int i : boxes)
        form.SetChecked(i, parts.contains(form.At(i).value, Qt::CaseInsensitive));
}

void VDHtmlDialog::DDX_DHtml_Radio_Value(VDHtmlDataExchange *dx, const QString &name, QString &value)
{
    if (!dx->m_bFailed)
        DDX_DHtml_Radio_Value(*dx->m_pForm, name, value, dx->m_bSaveAndValidate ? 1 : 0);
}

void VDHtmlDialog::DDX_DHtml_Radio_Value(VDHtmlDataExchange *dx, const QString &name, long &value)
{
    // The text starts as the old number, so a single unchecked button returns it unchanged, while
    // a group with nothing checked returns empty text and so 0.
    QString text = QString::number(value);
    DDX_DHtml_Radio_Value(dx, name, text);
    if (dx->m_bSaveAndValidate && !dx->m_bFailed)
        value = leadingNumber(text);
}

void VDHtmlDialog::DDX_DHtml_CheckBox_Value(VDHtmlDataExchange *dx, const QString &name, QString &value)
{
    if (!dx->m_bFailed)
        DDX_DHtml_CheckBox_Value(*dx->m_pForm, name, value, dx->m_bSaveAndValidate ? 1 : 0);
}

void VDHtmlDialog::DDX_DHtml_CheckBox_Value(VDHtmlDataExchange *dx, const QString &name, int &value)
{
    // For one yes or no box; further boxes of the same name are ignored.
    const int i = firstElement(*dx->m_pForm, name);
    if (i < 0 || dx->m_bFailed)
        return;
    if (dx->m_bSaveAndValidate)
        value = dx->m_pForm->At(i).checked ? 1 : 0;
    else
        dx->m_pForm->SetChecked(i, value != 0);
}

void VDHtmlDialog::DDX_DHtml_CheckBox_Value(VDHtmlDataExchange *dx, const QString &name, QList<long> &value)
{
    // Goes through the text form: {2, 5} becomes "2;5" to fill the page, and boxes 5 and 9 ticked
    // come back as {5, 9}.
    QStringList texts;
    for (long v : std::as_const(value))
        texts.append(QString::number(v));
    QString text = texts.join(QLatin1Char(';'));
    DDX_DHtml_CheckBox_Value(dx, name, text);
    if (!dx->m_bSaveAndValidate || dx->m_bFailed)
        return;
    // Replaced only after a successful read; with no box ticked the list ends up empty.
    value.clear();
    for (const QString &t : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        value.append(leadingNumber(t));
}
