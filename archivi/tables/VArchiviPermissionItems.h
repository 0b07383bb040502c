#pragma once
#include "dedezov_export.h"
#include "VArchiviPermissionItem.h"

#include "VdbValues.h"

#include <QList>
#include <QString>
#include <QStringList>

class QDomElement;
class QXmlStreamWriter;
class VArchiviCreate;
class VdbDatabase;

// The rights of one user or group, or of the current user on one open
// archive: per archive type a header, the type's permissions, the blocks of
// the types it refers to (when asked) and per component a header and the
// component's permissions. Filled by Populate, then by one loader.
class DEDEZOV_EXPORT VArchiviPermissionItems {
public:
    VArchiviPermissionItems() = default;

    int GetSize() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    VArchiviPermissionItem &operator[](int i) { return m_items[i]; }
    const VArchiviPermissionItem &operator[](int i) const { return m_items[i]; }
    const QList<VArchiviPermissionItem> &GetItems() const { return m_items; }
    void Add(const VArchiviPermissionItem &item) { m_items.append(item); }
    void RemoveAll()
    {
        m_items.clear();
        m_bAdministrator = false;
    }

    // Appends the block of a type; 0 when the type is null or not registered
    // (the folders, 250, always have their block).
    // A sub-type list never offers code 2; with linked types, the blocks of
    // the types this one refers to follow its own permissions.
    int Populate(VArchiviCreate *type, int subType, int withLinked);
    int Populate(int typeCode, int subType, int withLinked);
    // The same lines without their names, for rights that are asked and never
    // shown: the names come from the string tables, read at their first use.
    int PopulateUnnamed(int typeCode, int subType, int withLinked);
    // Every registered multi-archive type of codes 0..16 (every registered
    // one when all is set; else also types 8 and 15), then the folder type.
    int Populate(int all);
    // The type of an existing archive, as a sub-type list; only where
    // rights are in use.
    int Populate(VdbDatabase *database, long idArchivio, int withLinked);

    // 1 when the first line with these values is granted.
    int IsPermission(int permission, int component, long archive) const;
    void SetPermission(int permission, int component, long archive, int value);
    void GrantAll();

    // Rows of one user or group on one archive (0: on the archive types).
    // Each row fills the matching lines that are still unset.
    void LoadUser(VdbDatabase &database, const QString &user, long idArchivio);
    void LoadGroup(VdbDatabase &database, const QString &group, long idArchivio);
    // Writes the lines whose new access differs from the stored one.
    void Save(VdbDatabase &database, const QString &name, bool isUser, long idArchivio) const;

    // The current user's effective rights on one archive (the type argument
    // is not needed: the lines carry it). Nothing when the id is 0 or rights
    // are not in use; everything granted to an administrator or the owner.
    void LoadArchive(VdbDatabase *database, long idArchivio, long archiveType = 0);
    // Whether LoadArchive found an administrator or the archive's owner, who
    // hold every right, also those the list has no line for.
    bool IsAdministratorList() const { return m_bAdministrator; }

    // The rights of the lines with access as "grant" and "deny" elements
    // inside the writer's open element, in line order: attributes "type"
    // (permission), "component" (only when not 0) and "archive" (archive
    // type), always in this order (a DOM would not keep it).
    void SaveXML(QXmlStreamWriter &xml) const;
    // Sets the new access of the lines that node's "grant" elements, then
    // its "deny" elements name (so a deny wins); elements without "type" or
    // "archive", or that match no line, are ignored. Returns how many were.
    int LoadXML(const QDomElement &node);

    // New access of the headers from the lines below them.
    void Analize();
    // 1 when some non-header line of a type block is still unset.
    int HasInheritsPermission() const;

protected:
    // The strongest group row per line over the given groups.
    void LoadGroups(VdbDatabase &database, const QStringList &groups, long idArchivio);

private:
    void Apply(int archive, int component, int permission, int access);
    void LoadRows(VdbDatabase &database, const QString &owner, const VdbValues &ownerValues, long idArchivio);
    int PopulateBlock(VArchiviCreate *type, int subType, int withLinked, bool named = true);
    // The block of the folders (code 250) when no kind registers it.
    int PopulateFolders(int subType, bool named);
    void PopulateArchiveLines(int code, bool container, int subType, bool named);
    int GroupValue(int header) const;
    bool AnyAccess() const;
    // Gives the line that one "grant" or "deny" element names the access;
    // false when the element names none.
    bool ApplyXML(const QDomElement &element, int access);

    QList<VArchiviPermissionItem> m_items;
    bool m_bAdministrator = false;
};
