/*
 * Keeps a process-wide list of reset functions and runs it on demand, ending with the reset of the
 * lowest layers; the list is kept, so each ResetAll() runs all of it again.
 */
#include "VTestRegistries.h"

#include "VConfigRegistry.h"
#include "VPrompt.h"
#include "VRegistry.h"
#include "VResourceLanguage.h"
#include "VdbDatabase.h"

#include <QLocale>
#include <clocale>
#include <vector>

namespace {

std::vector<VTestRegistries::Reset> &resets()
{
    // Built at first use, so AddReset() also works from static initialisers in other files.
    static std::vector<VTestRegistries::Reset> list;
    return list;
}

// The foundation and database layers.
void resetPlatform()
{
    VPrompt::Install(nullptr);
    VResourceLanguage::SetLanguage(VResourceLanguage::Italian);
    VRegistry::SetConfigRoot(QString());
    VRegistry::SetProfileName(QString());
    VConfigRegistry::SetConfigProfileName(QString());
    VdbSetCheckProcedure(nullptr);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
}

} // namespace

void VTestRegistries::AddReset(Reset reset)
{
    resets().push_back(std::move(reset));
}

void VTestRegistries::ResetAll()
{
    for (auto it = resets().rbegin(); it != resets().rend(); ++it)
        (*it)();
    // Last, since the added resets belong to higher layers.
    resetPlatform();
}
