/*
 * Maps type codes and bitmap ids to resource paths, asking each registered kind for its own small
 * image and using fixed drawings where there is no kind to ask.
 */
#include "VArchiviImages.h"
#include "VArchiviCreate.h"
#include "VArchiviCreateLavoro.h"

namespace {

QString bitmap(int id)
{
    // The library's own drawings of the folder row and of a code no kind
    // has; any other id is the caller's.
    if (id == 8062)
        return QStringLiteral(":/tables/cartella.svg");
    if (id == 8066)
        return QStringLiteral(":/tables/archivio.svg");
    return QStringLiteral(":/icons/%1.png").arg(id);
}

QString smallImage(VArchiviCreate *kind)
{
    QString path;
    kind->ImageSmall(path);
    return path;
}

} // namespace

QString VArchiviGetIcon(int type)
{
    // Answered before the lookup, so the folder image does not depend on 250 being registered.
    if (type == 250)
        return bitmap(8062);
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind ? smallImage(kind) : QString();
}

void VArchiviLoadImage(QStringList &images, int bitmapId, int extra, int byType)
{
    images.clear();
    images.reserve(qsizetype(VArchiviCreate::s_aArchiviCreate.size()) + 20 + qMax(0, extra));
    images << bitmap(bitmapId);
    const QString lavoro = smallImage(&VArchiviCreateLavoro::Instance());
    if (byType) {
        for (int code = 0; code <= 16; ++code) {
            VArchiviCreate *kind = VArchiviCreate::Find(code);
            // The placeholder keeps positions fixed: after the leading bitmap, code c is at index
            // c + 1, so code 16 is at 17, the type-250 image at 18 and the job image at 19.
            images << (kind ? smallImage(kind) : bitmap(8066));
        }
        VArchiviCreate *folders = VArchiviCreate::Find(250);
        images << (folders ? smallImage(folders) : lavoro);
    } else {
        for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
            images << smallImage(kind);
    }
    images << lavoro;
}
