// A test program with a class that lets an exception out of a test function,
// after a class that passed (QTest's crash handler then misbehaves), and a
// last class that aborts once its run is over, outside QTest: how the shared
// test main ends such a run is checked from tst_vfc.
#include "vtest.h"

#include <QtTest>
#include <cstdlib>
#include <stdexcept>

class EscapeRunsBefore : public QObject {
    Q_OBJECT
private slots:
    void runs() { QVERIFY(true); }
};
VTEST_CLASS(EscapeRunsBefore)

class EscapeThrows : public QObject {
    Q_OBJECT
private slots:
    void throwsOut() { throw std::runtime_error("thrown out of a test function"); }
};
VTEST_CLASS(EscapeThrows)

class EscapeRunsAfter : public QObject {
    Q_OBJECT
private slots:
    void runs() { QVERIFY(true); }
};
VTEST_CLASS(EscapeRunsAfter)

class EscapeAbortsAfter : public QObject {
    Q_OBJECT
public:
    ~EscapeAbortsAfter() override { std::abort(); }
private slots:
    void runs() { QVERIFY(true); }
};
VTEST_CLASS(EscapeAbortsAfter)

#include "vtest_escapes.moc"
