/*
 * Holds an archive's display formats, made only when first needed, and connects them with the
 * database, the export stream and the dialog. Most operations go through Get, so they create the
 * object on demand, while the dialog function is shared by all instances.
 */
#include "VArchiviFormats.h"
#include "VArchiviCreate.h"
#include "VArchiviFormat.h"

#include "VExist.h"
#include "VfcEditControlFormat.h"

namespace {
VArchiviFormats::Dialog g_formatDialog;
}

VArchiviFormats::VArchiviFormats() = default;
VArchiviFormats::~VArchiviFormats() = default;

void VArchiviFormats::SetDialog(Dialog dialog)
{
    g_formatDialog = std::move(dialog);
}

VArchiviFormat &VArchiviFormats::Get()
{
    if (!m_pFormat)
        m_pFormat = std::make_unique<VArchiviFormat>();
    return *m_pFormat;
}

bool VArchiviFormats::IsModified() const
{
    // Asks without creating the object: formats never used are not modified.
    return m_pFormat && m_pFormat->IsModified();
}

// Ends the life of the object, so a reference from an earlier Get must not be used afterwards; the
// next Get starts a new one.
void VArchiviFormats::Reset()
{
    m_pFormat.reset();
}

void VArchiviFormats::Load(VdbDatabase *database, long id, const VExist &supported)
{
    Get().Load(database, id, supported);
}

void VArchiviFormats::Save(VdbDatabase *database, long id, const VExist &supported)
{
    Get().Save(database, id, supported);
}

int VArchiviFormats::Import(VArchive &archive, VProgress *progress, VdbDatabase *database, long id, const VExist &supported)
{
    // A refused stream returns before Save, so the stored rows stay as they are.
    if (!Get().Import(archive, progress, supported))
        return 0;
    Get().Save(database, id, supported);
    return 1;
}

int VArchiviFormats::Export(VArchive &archive, VProgress *progress, const VExist &supported)
{
    return Get().Export(archive, progress, supported);
}

int VArchiviFormats::Show(QObject *parent, VdbDatabase *database, long id, const VExist &shown, const VExist &stored)
{
    // An installed dialog of the archive, else the library's own.
    const int ok = g_formatDialog ? g_formatDialog(Get(), shown, parent) : Get().Show(shown, parent);
    if (!ok)
        return 0;
    // The types stored may differ from the types shown in the dialog.
    Save(database, id, stored);
    VfcEditControlFormat::RefreshAllEditControls();
    return 1;
}

void VArchiviFormats::Copy(VdbDatabase *target, long targetId, VdbDatabase *source, long sourceId, int type)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    if (!kind)
        return;
    // Works from one row to the other without an instance; the kind names the types to copy, and
    // an unknown kind copies nothing.
    VExist set(97);
    kind->GetSupportedFormat(set, nullptr);
    VArchiviFormat::Copy(target, targetId, source, sourceId, set);
}
