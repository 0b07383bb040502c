#include "vtest.h"
#include "VException.h"
#include <QtTest>

class tst_VException : public QObject {
    Q_OBJECT
private slots:
    void fullMessageNamesThePlace()
    {
        VException plain(QStringLiteral("errore"));
        QCOMPARE(plain.fullMessage(), QStringLiteral("errore"));
        VException placed(QStringLiteral("errore"), "a.cpp", 12);
        QCOMPARE(placed.fullMessage(), QStringLiteral("errore (a.cpp:12)"));
    }
};
VTEST_CLASS(tst_VException)
#include "tst_VException.moc"
