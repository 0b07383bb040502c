/*
 * Asks for the version text twice and checks that both calls agree and that it starts with
 * "Dedezov (".
 */
#include "vtest.h"
#include "VArchiviVersion.h"
#include <QtTest>

class tst_VArchiviVersion : public QObject {
    Q_OBJECT
private slots:
    void sameTextEveryCall()
    {
        const char *a = VArchiviVersion();
        // QCOMPARE compares char pointers by their text, not their address.
        QCOMPARE(a, VArchiviVersion());
        QVERIFY(QByteArray(a).startsWith("Dedezov ("));
    }
};
VTEST_CLASS(tst_VArchiviVersion)
#include "tst_VArchiviVersion.moc"
