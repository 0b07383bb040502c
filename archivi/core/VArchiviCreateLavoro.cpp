/*
 * Describes the job kind through its icons, names and version text, and keeps its one shared
 * instance. Job archive objects come from a factory installed through SetFactory, so this code
 * does not depend on their class.
 */
#include "VArchiviCreateLavoro.h"
#include "VArchiviResource.h"

#include "VText.h"
#include "VUseResource.h"

namespace {
// Constant initialization: a factory set during another file's static initialization is not
// overwritten later.
VArchiviCreateLavoro::Factory g_factory = nullptr;
// Registered at load, first of all kinds.
VArchiviCreateLavoro &g_registered = VArchiviCreateLavoro::Instance();
} // namespace

VArchiviCreateLavoro &VArchiviCreateLavoro::Instance()
{
    static VArchiviCreateLavoro instance;
    return instance;
}

void VArchiviCreateLavoro::SetFactory(Factory factory)
{
    g_factory = factory;
}

void VArchiviCreateLavoro::ImageSmall(QString &iconPath)
{
    iconPath = QStringLiteral(":/tables/lavoro.svg");
}

void VArchiviCreateLavoro::Image(QString &iconPath)
{
    iconPath = QStringLiteral(":/tables/lavoro.svg");
}

void VArchiviCreateLavoro::GetVersion(QString &version)
{
    version = VArchiviResource().LoadString(15188) + QString::fromLatin1(VCreateTextVersion("Wed Nov 13 09:29:43 2024", "19.2"));
}

void VArchiviCreateLavoro::GetModuleVersion(int &major, int &minor, int &build)
{
    major = 0;
    minor = 19;
    build = 20;
}

VArchivi *VArchiviCreateLavoro::Create()
{
    // Null until SetFactory has installed a factory, so callers must expect no object.
    return g_factory ? g_factory() : nullptr;
}

QString VArchiviCreateLavoro::GetName()
{
    return VArchiviResource().LoadString(15186);
}

QString VArchiviCreateLavoro::GetHelpName()
{
    return VArchiviResource().LoadString(15187);
}
