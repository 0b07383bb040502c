#include "VArchiviVersion.h"

#include "VText.h"

const char *VArchiviVersion()
{
    // Built on the first call, released at unload.
    static const QByteArray text = VCreateTextVersion(__TIMESTAMP__, "Dedezov");
    return text.constData();
}
