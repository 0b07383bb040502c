/*
 * Wraps editor text in pairs of brace keys, inserts print commands, builds the matching
 * context-menu entries and checks document data dropped on the editor. A host first sets named
 * properties; each becomes a bit in m_nProperties, and some also carry the archive pointer or the
 * key name that later calls use. The key-pair commands end in Wrap, the short and summary ones
 * after a scan by ComandoActive, while print commands go through InsertPrintCommand. Menu
 * templates are registered while the library loads and looked up again when a context menu is
 * built.
 */
#include "VEditorMarkup.h"
#include "VArchive.h"
#include "VArchivi.h"
#include "VArchiviResource.h"
#include "VArchiviStartup.h"
#include "VArchiveException.h"
#include "VDataObject.h"
#include "VEditorCore.h"
#include "VEditorText.h"
#include "VMenuResource.h"
#include "VMenuResources.h"
#include "VPrintWizardModel.h"
#include "VdbDatabase.h"

#include <QFileInfo>

const QString VEditorMarkup::s_lpszPropertyPrint = QStringLiteral("VEditor::PropertyPrint");
const QString VEditorMarkup::s_lpszPropertyBreve = QStringLiteral("VEditor::PropertyBreve");
const QString VEditorMarkup::s_lpszPropertyDatiGenerali = QStringLiteral("VEditor::PropertyDatiGenerali");
const QString VEditorMarkup::s_lpszPropertyCmdMsgParent = QStringLiteral("VEditor::PropertyCmdMsgParent");
const QString VEditorMarkup::s_lpszPropertyLanguage = QStringLiteral("VEditor::PropertyLanguage");
const QString VEditorMarkup::s_lpszPropertyKey = QStringLiteral("VEditor::PropertyKey");
const QString VEditorMarkup::s_lpszPropertyLegge = QStringLiteral("VEditor::PropertyLegge");
const QString VEditorMarkup::s_lpszPropertyMarcatore = QStringLiteral("VEditor::PropertyMarcatore");

namespace {

struct PropertyName {
    const QString *name;
    unsigned bit;
};

// Holds the addresses of the names, not copies, so the table does not depend on the strings being
// constructed first. A new property needs an entry here, or bitOf treats its name as unknown.
const PropertyName kProperties[] = {
    {&VEditorMarkup::s_lpszPropertyPrint, VEditorMarkup::PropertyPrint},
    {&VEditorMarkup::s_lpszPropertyBreve, VEditorMarkup::PropertyBreve},
    {&VEditorMarkup::s_lpszPropertyDatiGenerali, VEditorMarkup::PropertyDatiGenerali},
    {&VEditorMarkup::s_lpszPropertyCmdMsgParent, VEditorMarkup::PropertyCmdMsgParent},
    {&VEditorMarkup::s_lpszPropertyLanguage, VEditorMarkup::PropertyLanguage},
    {&VEditorMarkup::s_lpszPropertyKey, VEditorMarkup::PropertyKey},
    {&VEditorMarkup::s_lpszPropertyLegge, VEditorMarkup::PropertyLegge},
    {&VEditorMarkup::s_lpszPropertyMarcatore, VEditorMarkup::PropertyMarcatore},
};

// Returns 0 for an unknown name, which cannot clash with a property because each one is a non-zero
// bit.
unsigned bitOf(const QString &name)
{
    for (const PropertyName &p : kProperties)
        if (*p.name == name)
            return p.bit;
    return 0;
}

// Tells whether a value switches a property on. Text counts by being non-empty, so the string "0"
// is on while the number 0 is off; this lets the key property carry its name as the value.
bool isOn(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString)
        return !value.toString().isEmpty();
    return value.toULongLong() != 0;
}

// The context-menu entries, one menu each, registered with the library's
// menus when it loads.
const int kMenuLanguage = 8097, kMenuPrint = 8095, kMenuBreve = 8099, kMenuLegge = 32120, kMenuMarcatore = 32122,
          kMenuKey = 32121;

VMenuResource popupMenu(int id, const QList<VMenuItem> &items)
{
    return VMenuResource(id, {VMenuItem::MakePopup(QStringLiteral("Editor"), QStringLiteral("Editor"), items)});
}

// The work sits in a constructor so that the static object below runs it during library load,
// before a context menu is asked for. ContextLoadOptionMenu must look the menus up under the same
// resource object and ids.
struct RegisterMenus {
    RegisterMenus()
    {
        const VResourceLanguage *m = &VArchiviResource();
        using M = VEditorMarkup;
        VMenuResources::Register(m, popupMenu(kMenuLanguage, {VMenuItem::MakeCommand(M::CmdLanguage, QStringLiteral("Crea lingua..."),
                                                                                        QStringLiteral("Create language..."))}));
        VMenuResources::Register(m, popupMenu(kMenuPrint, {VMenuItem::MakeCommand(M::CmdPrint, QStringLiteral("Inserisci comando stampa ..."),
                                                                                     QStringLiteral("Insert print command ..."))}));
        VMenuResources::Register(m, popupMenu(kMenuBreve, {VMenuItem::MakeCommand(M::CmdBreve, QStringLiteral("Crea breve"),
                                                                                     QStringLiteral("Create short")),
                                                            VMenuItem::MakeCommand(M::CmdRiassunto, QStringLiteral("Crea riassunto"),
                                                                                   QStringLiteral("Create summary"))}));
        VMenuResources::Register(m, popupMenu(kMenuLegge, {VMenuItem::MakeCommand(M::CmdLegge, QStringLiteral("Crea legge"),
                                                                                     QStringLiteral("Create law"))}));
        VMenuResources::Register(m, popupMenu(kMenuMarcatore, {VMenuItem::MakeCommand(M::CmdMarcatore, QStringLiteral("Crea tag"),
                                                                                         QStringLiteral("Create tag"))}));
        // Both texts end in a space because ContextLoadOptionMenu appends the current key name to
        // them.
        VMenuResources::Register(m, popupMenu(kMenuKey, {VMenuItem::MakeCommand(M::CmdKey, QStringLiteral("Crea "),
                                                                                   QStringLiteral("Create "))}));
    }
} s_registerMenus;

} // namespace

unsigned VEditorMarkup::ClipboardFormat()
{
    return VArchiviStartup::s_nClipboardFormat;
}

// Packs the pointer as an integer, the form SetEditorProperty unpacks. A null archive becomes 0,
// which isOn reads as off, so passing it clears the property.
QVariant VEditorMarkup::ArchiveValue(VArchivi *archive)
{
    return QVariant::fromValue<qulonglong>(quintptr(archive));
}

// The core is held by reference and must outlive this object.
VEditorMarkup::VEditorMarkup(VEditorCore &core) : m_core(core) {}

int VEditorMarkup::SetEditorProperty(const QString &name, const QVariant &value)
{
    const unsigned bit = bitOf(name);
    if (!bit)
        return 0;
    // Clearing the bit before testing the value lets one path serve both on and off: with
    // properties 3 (Print and Breve), setting Breve to 0 leaves 1.
    m_nProperties &= ~bit;
    if (isOn(value))
        m_nProperties |= bit;
    // Print and DatiGenerali share one archive pointer, so the later call for either decides it.
    // The archive is not owned and must stay valid while it is set.
    if (bit == PropertyPrint || bit == PropertyDatiGenerali)
        m_pArchive = isOn(value) ? reinterpret_cast<VArchivi *>(quintptr(value.toULongLong())) : nullptr;
    // Switching the key off also empties its name, which stops OnKey and drops the menu entry.
    if (bit == PropertyKey)
        m_strKey = isOn(value) ? value.toString() : QString();
    return 1;
}

// Gives the on/off state as 1 or 0, not the archive or the key name, which have their own getters.
// An unknown name leaves out untouched.
int VEditorMarkup::GetEditorProperty(const QString &name, int &out) const
{
    const unsigned bit = bitOf(name);
    if (!bit)
        return 0;
    out = (m_nProperties & bit) ? 1 : 0;
    return 1;
}

bool VEditorMarkup::IsCommand(int id)
{
    switch (id) {
    case CmdPrint:
    case CmdBreve:
    case CmdRiassunto:
    case CmdLanguage:
    case CmdKey:
    case CmdLegge:
    case CmdMarcatore: return true;
    default: return false;
    }
}

bool VEditorMarkup::IsEnabled(int id) const
{
    if (m_core.IsReadOnly())
        return false;
    // Print needs the pointer as well as its own bit, since a call for DatiGenerali can change the
    // pointer while the Print bit stays as it was. The other commands depend on the text being
    // editable, not on their property bits.
    if (id == CmdPrint)
        return m_pArchive && (m_nProperties & PropertyPrint);
    return IsCommand(id);
}

// False means that nothing is selected; both ends are then the cursor, so callers can go on with
// an empty range.
bool VEditorMarkup::selection(int &start, int &end) const
{
    if (m_core.GetSelection(start, end))
        return true;
    start = end = m_core.GetCursor();
    return false;
}

void VEditorMarkup::Wrap(const QString &startKey, const QString &endKey)
{
    if (m_core.IsReadOnly())
        return;
    int start, end;
    const bool selected = selection(start, end);
    // The end key goes in first because text inserted at end leaves the offset start valid; the
    // other order would shift end by the length of the start key. Selecting 5..9 and wrapping in
    // {tag} (5 characters) and {fine tag} (10) leaves 5..24 selected, both keys included.
    m_core.SetCursor(end);
    m_core.InsertData(endKey);
    m_core.SetCursor(start);
    m_core.InsertData(startKey);
    if (selected)
        m_core.SetSelection(start, end + int(startKey.size() + endKey.size()));
    else
        m_core.SetCursor(start);
}

void VEditorMarkup::OnLegge()
{
    Wrap(QStringLiteral("{legge}"), QStringLiteral("{fine legge}"));
}

void VEditorMarkup::OnMarcatore()
{
    Wrap(QStringLiteral("{tag}"), QStringLiteral("{fine tag}"));
}

void VEditorMarkup::OnKey()
{
    if (m_strKey.isEmpty())
        return;
    // The two-argument arg fills both places in one pass, so a key name that itself contains %1 is
    // not substituted again. The name "nota" gives {nota} and {fine nota}.
    Wrap(QStringLiteral("{%1}").arg(m_strKey), QStringLiteral("{%1 %2}").arg(QStringLiteral("fine"), m_strKey));
}

void VEditorMarkup::OnLanguage(const QString &code)
{
    if (m_core.IsReadOnly() || code.isEmpty())
        return;
    Wrap(QStringLiteral("{lingua: ") + code + QLatin1Char('}'), QStringLiteral("{fine lingua}"));
}

// Walks the keys that start before to and keeps one open flag each for short and summary. In the
// plain text "{breve}ab{fine breve}cd", a scan from 0 to 8 has met the start key alone and returns
// 1; up to 22 it has also met the end key at 9 and returns 0. With any set, the first of the four
// keys, start or end, settles the answer.
int VEditorMarkup::ComandoActive(int from, int to, int any) const
{
    // The four keys are transformed once and kept. The keys found in the text go through the same
    // transform, with their braces put back, so both sides compare in the same form.
    static const QString kBreve = KeyTextTransform(QStringLiteral("{breve}"));
    static const QString kFineBreve = KeyTextTransform(QStringLiteral("{fine breve}"));
    static const QString kRiassunto = KeyTextTransform(QStringLiteral("{riassunto}"));
    static const QString kFineRiassunto = KeyTextTransform(QStringLiteral("{fine riassunto}"));
    bool shortOpen = false, summaryOpen = false, found = false;
    VEditorCore::Key key;
    key.position = from;
    while (m_core.FindKey(key) && key.start < to) {
        found = true;
        const QString t = KeyTextTransform(QLatin1Char('{') + key.text + QLatin1Char('}'));
        const bool known = t == kBreve || t == kFineBreve || t == kRiassunto || t == kFineRiassunto;
        if (any && known)
            return 1;
        if (t == kBreve)
            shortOpen = true;
        else if (t == kFineBreve)
            shortOpen = false;
        else if (t == kRiassunto)
            summaryOpen = true;
        else if (t == kFineRiassunto)
            summaryOpen = false;
        // Moves the search past this key; without it the next FindKey would start from the same
        // place.
        key.Skip();
    }
    return found && !any && (shortOpen || summaryOpen) ? 1 : 0;
}

// Refuses to nest or overlap short and summary sections. The first scan runs from the start of the
// text and catches a section still open at the selection; the second catches a key inside the
// selection, which wrapping would enclose. Both kinds count in both checks, so a summary cannot be
// started inside a short section either.
void VEditorMarkup::breveOrRiassunto(const QString &startKey, const QString &endKey, int messageInside)
{
    if (m_core.IsReadOnly())
        return;
    int start, end;
    const bool selected = selection(start, end);
    // Puts back the selection or cursor taken at entry, before the message shows, so a refused
    // command leaves the user's place as it was.
    auto restore = [&] {
        if (selected)
            m_core.SetSelection(start, end);
        else
            m_core.SetCursor(start);
    };
    if (ComandoActive(0, start, 0)) {
        restore();
        VArchiviResource().MessageBoxId(15069);
        return;
    }
    if (ComandoActive(start, end, 1)) {
        restore();
        VArchiviResource().MessageBoxId(messageInside);
        return;
    }
    Wrap(startKey, endKey);
}

void VEditorMarkup::OnBreve()
{
    breveOrRiassunto(QStringLiteral("{breve}"), QStringLiteral("{fine breve}"), 15070);
}

void VEditorMarkup::OnRiassunto()
{
    breveOrRiassunto(QStringLiteral("{riassunto}"), QStringLiteral("{fine riassunto}"), 15071);
}

void VEditorMarkup::OnPrintCommand()
{
    // This check also guarantees that m_pArchive is set before it is dereferenced below.
    if (!IsEnabled(CmdPrint))
        return;
    QString command;
    int kind = 0;
    if (ArchiviPrintCommand(*m_pArchive, command, kind, false))
        InsertPrintCommand(command, kind);
}

// Replaces the selection or inserts at the cursor; a negative cursor means there is no place to
// insert, and nothing happens.
void VEditorMarkup::InsertPrintCommand(const QString &command, int kind)
{
    if (m_core.IsReadOnly())
        return;
    int start, end;
    if (m_core.GetSelection(start, end)) {
        m_core.Remove();
        m_core.SetCursor(start);
    } else {
        start = m_core.GetCursor();
        if (start < 0)
            return;
    }
    m_core.InsertData(command);
    // The new text is selected so that the colour applies to the command alone. Kinds 1 and 2
    // share one colour, 3 and 4 another, and a different kind sets none.
    m_core.SetSelection(start, start + int(command.size()));
    if (kind == 1 || kind == 2)
        m_core.SetFontColor(0x008000);
    else if (kind == 3 || kind == 4)
        m_core.SetFontColor(0x800000);
    m_core.SetModify(true);
}

// Collects the popups of the registered menus whose property bits are on, in a fixed order. The
// result replaces menu even when no entry was found, so the caller has to go by the return value.
bool VEditorMarkup::ContextLoadOptionMenu(VMenuResource &menu) const
{
    const VResourceLanguage *m = &VArchiviResource();
    QList<VMenuItem> items;
    auto append = [&](int id) {
        if (const VMenuResource *r = VMenuResources::Find(m, id))
            for (const VMenuItem &popup : r->GetItems())
                items.append(popup);
    };
    if (m_nProperties & PropertyLanguage)
        append(kMenuLanguage);
    if (m_nProperties & PropertyPrint)
        append(kMenuPrint);
    if (m_nProperties & PropertyBreve)
        append(kMenuBreve);
    if (m_nProperties & PropertyLegge)
        append(kMenuLegge);
    if (m_nProperties & PropertyMarcatore)
        append(kMenuMarcatore);
    // The key entry is rebuilt on each call because its text depends on the current name: with
    // "nota" it reads "Crea nota". The registered menu must keep its CmdKey item, as the texts are
    // taken from it.
    if ((m_nProperties & PropertyKey) && !m_strKey.isEmpty()) {
        if (const VMenuResource *r = VMenuResources::Find(m, kMenuKey)) {
            const VMenuItem *item = r->FindCommand(CmdKey);
            const VMenuItem key = VMenuItem::MakeCommand(CmdKey, item->GetText(false) + m_strKey, item->GetText(true) + m_strKey);
            items.append(VMenuItem::MakePopup(QStringLiteral("Editor"), QStringLiteral("Editor"), {key}));
        }
    }
    menu = VMenuResource(8091, items);
    return !items.isEmpty();
}

bool VEditorMarkup::AcceptsDocumentData() const
{
    return !m_core.IsReadOnly() && m_pArchive && (m_nProperties & PropertyDatiGenerali);
}

// The order is the file format: identity, archive id, count, then the strings. ReadDocumentData
// must change together with it.
void VEditorMarkup::WriteDocumentData(VArchive &ar, const QString &identity, qint32 archiveId, const QStringList &strings)
{
    ar << identity << archiveId << qint32(strings.size());
    for (const QString &s : strings)
        ar << s;
}

// Joins the strings without a separator, so "ab" and "cd" come back as "abcd". An archive
// exception part way clears the text, so no partial text is returned.
bool VEditorMarkup::ReadDocumentData(VArchive &ar, QString &identity, qint32 &archiveId, QString &text)
{
    text.clear();
    try {
        identity = ar.ReadString();
        qint32 count = 0;
        ar >> archiveId >> count;
        for (qint32 i = 0; i < count; ++i)
            text += ar.ReadString();
        return true;
    } catch (const VArchiveException &) {
        text.clear();
        return false;
    }
}

// The canonical path resolves links and relative parts, so two routes to one file compare equal.
// It is empty for a file that does not exist, hence the fallback to the path as stored; no
// database gives an empty identity.
QString VEditorMarkup::DatabaseIdentity(const VArchivi &archive)
{
    const VdbDatabase *db = archive.GetDatabase();
    if (!db)
        return QString();
    const QFileInfo file(db->GetFilePath());
    return file.exists() ? file.canonicalFilePath() : db->GetFilePath();
}

bool VEditorMarkup::DropDocumentData(VDataObject &data, QString &text) const
{
    if (!AcceptsDocumentData())
        return false;
    VArchive *ar = data.OpenData(ClipboardFormat());
    if (!ar)
        return false;
    QString identity;
    qint32 archiveId = 0;
    ReadDocumentData(*ar, identity, archiveId, text);
    const QString own = DatabaseIdentity(*m_pArchive);
    // An empty identity counts as a mismatch, otherwise two archives without a database could
    // match each other. The archive id is compared too, because one database can hold several
    // archives.
    if (own.isEmpty() || identity != own || archiveId != m_pArchive->GetId()) {
        VArchiviResource().MessageBoxId(15068);
        text.clear();
        return false;
    }
    return true;
}
