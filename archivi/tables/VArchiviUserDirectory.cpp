#include "VArchiviUserDirectory.h"

#include "VdbDatabase.h"

namespace {

// The login of the connection and no groups: what is known without a
// server that reports its users.
class DefaultDirectory : public VArchiviUserDirectory {
public:
    QString GetCurrentUser(VdbDatabase &database) override { return database.GetUser(); }
    QList<Membership> GetMemberships(VdbDatabase &, const QString &) override { return {}; }
};

DefaultDirectory s_default;
VArchiviUserDirectory *s_current = nullptr;

} // namespace

VArchiviUserDirectory::~VArchiviUserDirectory() = default;

VArchiviUserDirectory &VArchiviUserDirectory::Current()
{
    return s_current ? *s_current : s_default;
}

VArchiviUserDirectory *VArchiviUserDirectory::Install(VArchiviUserDirectory *directory)
{
    VArchiviUserDirectory *previous = s_current;
    s_current = directory;
    return previous;
}
