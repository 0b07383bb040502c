/*
 * Keeps the registry of archive kinds and supplies the default answers of the base class.
 * Constructors append the object's address and the destructor removes it, so the vector holds
 * plain pointers that it does not own. Both lookups walk the vector from the front and ask each
 * kind through its virtual methods, so the earliest registered match wins.
 */
#include "VArchiviCreate.h"

#include "VRegisteredNames.h"


#include "VdbDatabase.h"

#include <algorithm>

std::vector<VArchiviCreate *> VArchiviCreate::s_aArchiviCreate;
unsigned VArchiviCreate::s_nMsgSearchNotify = VRegisterWindowMessage(QStringLiteral("VarnelCorpSearchNotify"));

VArchiviCreate::VArchiviCreate()
{
    s_aArchiviCreate.push_back(this);
}

// A copy is an object of its own and needs its own entry; without this its destructor would find
// nothing to remove and lookups would miss it.
VArchiviCreate::VArchiviCreate(const VArchiviCreate &)
{
    s_aArchiviCreate.push_back(this);
}

VArchiviCreate::~VArchiviCreate()
{
    // The search is by address, so another kind with the same type code stays registered, and
    // erasing keeps the order of the rest.
    auto it = std::find(s_aArchiviCreate.begin(), s_aArchiviCreate.end(), this);
    if (it != s_aArchiviCreate.end())
        s_aArchiviCreate.erase(it);
}

VArchiviCreate *VArchiviCreate::Find(int type)
{
    // A kind that does not override GetType answers 0 and is therefore found under type 0.
    for (VArchiviCreate *c : s_aArchiviCreate)
        if (c->GetType() == type)
            return c;
    return nullptr;
}

VArchiviCreate *VArchiviCreate::FindByExtensionIO(const QString &extension)
{
    for (VArchiviCreate *c : s_aArchiviCreate)
        if (c->GetExtensionIO().compare(extension, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

QString VArchiviCreate::GetSupportedDatabaseProperty() const
{
    // The cast is needed because GetExtension is not const. An extension "abc" gives the property
    // "archive-abc".
    return QStringLiteral("archive-") + const_cast<VArchiviCreate *>(this)->GetExtension();
}

bool VArchiviCreate::IsSupported(VdbDatabase *database) const
{
    // A null database counts as unsupported. The property only has to be non-empty; its value is
    // not examined.
    return database && !database->GetProperty(GetSupportedDatabaseProperty()).isEmpty();
}

int VArchiviCreate::PreCopy(VdbDatabase *, long, VdbDatabase *, long, VByteBuffer &, VArchiviCopyMap &, VProgress &) { return 1; }
int VArchiviCreate::PostCopy(VdbDatabase *, long, VdbDatabase *, long, VByteBuffer &, VArchiviCopyMap &, VProgress &) { return 1; }
int VArchiviCreate::Move(VdbDatabase *, long, VArchiviTable *, long, long) { return 1; }
void VArchiviCreate::Link(VdbDatabase *, long, QList<long> &) {}
void VArchiviCreate::PrintOption(VArchivi *, const QString &, VPrintOption *) {}
void VArchiviCreate::PrintCommand(VArchivi *, VArchiviPrintCommands_t &, const QString &) {}
void VArchiviCreate::PrintOutput(VArchivi *, VPrinter *) {}
void VArchiviCreate::ArchiveTypeReference(QList<long> &) {}

QString VArchiviCreate::GetExtensionFile()
{
    // With "xyzw" the joined text "dxyzw" is cut to "dxy"; an empty IO extension leaves just "d".
    return (QStringLiteral("d") + GetExtensionIO()).left(3);
}

QString VArchiviCreate::GetXMLName() { return QString(); }
int VArchiviCreate::GetType() { return 0; }
int VArchiviCreate::IsMultiArchive() { return 1; }
VDockingPaneFrameManagerInfo *VArchiviCreate::GetFrameManagerInfo() { return nullptr; }
int VArchiviCreate::GetShellInfo(QString &, int) { return 0; }
void VArchiviCreate::GetBancadatiType(QList<int> &types) { types.append(GetType()); }
void VArchiviCreate::GetSupportedComponents(VArchiviComponents &) {}
void VArchiviCreate::GetSupportedFormatLT(VExist &, VArchiviComponents *) {}
void VArchiviCreate::GetSearchType(QStringList &) {}
QObject *VArchiviCreate::GetSearchWnd(int, QObject *, QObject *) { return nullptr; }
void VArchiviCreate::GetRecycledList(VRecycledList &) {}
