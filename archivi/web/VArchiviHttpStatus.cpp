/*
 * Turns an HTTP status into a message for the user, a common opening followed by the status's own
 * text or a general one with its number.
 */
#include "VArchiviHttpStatus.h"

#include "VArchiviResource.h"
#include "VPrompt.h"

namespace {
// Statuses with a text of their own, in the order of their texts.
constexpr int kFirstClient = 400, kLastClient = 415, kFirstServer = 500, kLastServer = 505;
// Text numbers run in step with the statuses: 404 gives 15142 + 4 = 15146, 503 gives 15161, and
// 418 takes 15164.
constexpr int kClientText = 15142, kServerText = 15158, kOtherText = 15164;
} // namespace

QString VArchiviHttpStatusText(int status)
{
    QString detail;
    if (status >= kFirstClient && status <= kLastClient)
        detail = VArchiviLoadString(kClientText + status - kFirstClient);
    else if (status >= kFirstServer && status <= kLastServer)
        detail = VArchiviLoadString(kServerText + status - kFirstServer);
    else
        detail = VArchiviLoadString(kOtherText).arg(status);
    return VArchiviLoadString(15141) + detail;
}

void VArchiviHttpStatusMessage(int status)
{
    VPrompt::Current().MessageBox(VArchiviHttpStatusText(status), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
}
