/*
 * Checks the values that print commands carry and the list that collects the commands, using Qt
 * Test. The tests cover which fields an assignment moves, how the type of an RTF value is chosen,
 * how numbers are rounded before they are stored, and how level, tabs and names come in front of a
 * command's text. The slots ending in _data supply the rows for the test of the same name.
 */
#include "vtest.h"

#include "VArchiviPrintCommands_t.h"
#include "VArchiviPrintData.h"

#include <QtTest>

// The typed values of print commands and the command lists of the picker.
class tst_VArchiviPrintData : public QObject {
    Q_OBJECT
private slots:
    void assignmentCopiesThePayloadOfItsType()
    {
        VArchiviPrintData target;
        target.SetText(QStringLiteral("vecchio"));
        target.SetParam(3);
        VArchiviPrintData source;
        source.SetLong(42);
        source.SetParam(7);
        // This text is planted in a Long value to show that assignment follows the source's type.
        // The target becomes Long with 42 and 7 but keeps its older text, so a payload field means
        // something only when GetType matches it.
        source.m_strText = QStringLiteral("non copiato");
        target = source;
        QCOMPARE(target.GetType(), quint8(VArchiviPrintData::Long));
        QCOMPARE(target.m_lValue, 42);
        QCOMPARE(target.GetParam(), 7);
        QCOMPARE(target.m_strText, QStringLiteral("vecchio"));

        VArchiviPrintData none;
        none.SetParam(1);
        target = none; // type 0 copies nothing but type and param
        QCOMPARE(target.m_lValue, 42);
        QCOMPARE(target.GetParam(), 1);
    }

    void rtfTypeFollowsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        // A null QString and an empty one are different inputs here, although isEmpty is true for
        // both. Telling them apart needs isNull; otherwise this row and the next would get the
        // same type.
        QTest::newRow("null text") << QString() << int(VArchiviPrintData::Rtf);
        QTest::newRow("empty text") << QStringLiteral("") << int(VArchiviPrintData::RtfText);
        QTest::newRow("text") << QStringLiteral("t") << int(VArchiviPrintData::RtfText);
    }
    void rtfTypeFollowsTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        VArchiviPrintData d;
        d.SetRtf(VByteBuffer("{\\rtf1 x}"), text);
        QCOMPARE(int(d.GetType()), type);
    }

    // Printed values round in decimal, half away from zero.
    void doubleKeepsTheRoundedValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("stored");
        QTest::newRow("2.345") << 2.345 << "0,00" << 2.35;
        QTest::newRow("-2.345") << -2.345 << "0,00" << -2.35;
        // The double nearest to 1.005 lies slightly below it, so binary rounding to two places
        // would give 1.00. Storing 1.01 needs rounding on the decimal digits.
        QTest::newRow("1.005") << 1.005 << "#.##0,00" << 1.01;
        QTest::newRow("whole") << 2.5 << "0" << 3.0;
    }
    void doubleKeepsTheRoundedValue()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(double, stored);
        VArchiviPrintData d;
        d.SetDouble(value, format);
        QCOMPARE(d.m_dNumber, stored);
        QCOMPARE(d.m_strText, format);
    }

    void commandsTakeLevelAndNames_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << 0 << QStringList{} << 0 << "X";
        // Level and tabs add up: 1 + 2 gives three tabs before the X.
        QTest::newRow("level and tabs") << 1 << QStringList{} << 2 << "\t\t\tX";
        QTest::newRow("names") << 1 << QStringList{"Stampa", "Filiale"} << 0 << "\tStampa.Filiale.X";
    }
    void commandsTakeLevelAndNames()
    {
        QFETCH(int, level);
        QFETCH(QStringList, names);
        QFETCH(int, tabs);
        QFETCH(QString, stored);
        VArchiviPrintCommands_t commands;
        commands.SetLevel(level);
        for (const QString &n : names)
            commands.AddName(n);
        // Add returns the index of the new entry, so the first call gives 0 and the next one 1.
        QCOMPARE(commands.Add(tabs, QStringLiteral("X"), 5), 0);
        QCOMPARE(commands.GetAt(0).m_strText, stored);
        QCOMPARE(int(commands.GetAt(0).m_nKind), 5);
        VArchiviPrintCommand_t own(QStringLiteral("Y"), 1);
        QCOMPARE(commands.Add(own), 1);
        QVERIFY(own.m_strText.endsWith(u'Y')); // the caller's command is rewritten too
        QCOMPARE(own.m_strText, commands.GetAt(1).m_strText);
    }
};

VTEST_CLASS(tst_VArchiviPrintData)
#include "tst_VArchiviPrintData.moc"
