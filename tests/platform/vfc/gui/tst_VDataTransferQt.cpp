/*
 * Sends one record through the Qt clipboard service and looks at it from both ends: as another
 * program would, through QClipboard, and as the application does, through VDataObject. The service
 * is installed for the whole class and the previous one put back at the end.
 */
#include "vtest.h"

#include "VArchive.h"
#include "VClipboard.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VRegisteredNames.h"
#include "VDataTransferQt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

// Records on the desktop clipboard: our format as its own MIME type and the
// description as text for other programs.
class tst_VDataTransferQt : public QObject {
    Q_OBJECT
    VDataTransferQt m_service;
    // Kept because m_service is destroyed with this object and must not stay installed after it.
    VDataTransfer *m_previous = nullptr;
private slots:
    void initTestCase() { m_previous = VDataTransfer::Install(&m_service); }
    void cleanupTestCase() { VDataTransfer::Install(m_previous); }

    void copyReachesTheSystemClipboard()
    {
        const unsigned format = VRegisterClipboardFormat(QStringLiteral("VarnelCorpArchivi"));
        VDataSource source(1, QStringLiteral("Archivio: Elenco prezzi"));
        source.GetArchive() << qint32(7);
        // Called once the archive is filled; the value is read back below with the same type,
        // qint32.
        QCOMPARE(source.CloseData(format), 1);

        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QVERIFY(mime->hasFormat(QStringLiteral("application/x-varnelcorp-VarnelCorpArchivi")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Archivio: Elenco prezzi"));
        QVERIFY(VClipboard::IsFormatAvailable(format));

        VDataObject data;
        QVERIFY(data.AttachClipboard());
        qint32 id = 0;
        *data.OpenData(format) >> id;
        QCOMPARE(id, 7);

        VClipboard::Empty();
        QVERIFY(!VClipboard::IsFormatAvailable(format));
    }
};

VTEST_CLASS(tst_VDataTransferQt)
#include "tst_VDataTransferQt.moc"
