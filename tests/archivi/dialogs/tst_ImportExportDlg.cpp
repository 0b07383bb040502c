#include "vtest.h"

#include "VArchiviImportExport.h"
#include "VArchiviImportExportDlg.h"
#include "VQtTexts.h"
#include "VRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

// Acts on the file dialog once it shows (DoModal runs it modally).
void whenShown(std::function<void(VArchiviImportExportDlg *)> act, int tries = 200)
{
    QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
        auto *dialog = qobject_cast<VArchiviImportExportDlg *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible())
            act(dialog);
        else if (tries > 0)
            whenShown(std::move(act), tries - 1);
    });
}

} // namespace

// The window of the typed file dialog, driven with real keys: a name typed
// and Enter, Esc, and the choice of an entry in its type list.
class tst_ImportExportDlg : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        VRegistry::SetConfigRoot(m_config.path());
        VArchiviImportExport::SetWindow(VArchiviImportExportDlg::Run);
    }
    void cleanupTestCase()
    {
        VArchiviImportExport::SetWindow({});
        VRegistry::SetConfigRoot(QString());
    }

    // A program the session bus starts runs in "/": the dialog must not open
    // on the system's root but in the user's documents, or his home when he
    // has none. First, before any dialog of this run has visited a folder.
    void startsInTheDocuments_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }
    void startsInTheDocuments()
    {
        QFETCH(bool, documents);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(!folder.isEmpty());
        QVERIFY(documents ? QDir().mkpath(folder) : (QDir(folder).removeRecursively() || !QDir(folder).exists()));
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QDir::rootPath()));
        VArchiviImportExport logic(1, nullptr);
        logic.AddTypeXML(3);
        VArchiviImportExportDlg dialog(logic);
        QDir::setCurrent(current);
        QCOMPARE(dialog.directory().absolutePath(), documents ? QDir(folder).absolutePath() : QDir::homePath());
    }

    void keys_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<QString>("typed");   // empty: Esc
        QTest::addColumn<int>("typeDowns");   // Down keys in the type list first
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("path");    // expected, below the folder
        QTest::addColumn<unsigned>("type");
        // Sorted, the XML entry comes first and is active at the start.
        QTest::newRow("open a file") << 1 << "set.lqs" << 0 << 1 << "set.lqs" << 3u;
        QTest::newRow("save gets the default extension") << 0 << "nuovo" << 0 << 1 << "nuovo.xml" << 3u;
        QTest::newRow("save in the second type") << 0 << "dati" << 1 << 1 << "dati.lqs" << 1u;
        QTest::newRow("Esc cancels") << 1 << "" << 0 << 2 << "" << 3u;
        QTest::newRow("a command entry ends with OK") << 0 << "" << 2 << 1 << "" << 9u;
    }
    void keys()
    {
        QFETCH(int, open);
        QFETCH(QString, typed);
        QFETCH(int, typeDowns);
        QFETCH(int, result);
        QFETCH(QString, path);
        QFETCH(unsigned, type);
        QFile existing(m_dir.filePath(QStringLiteral("set.lqs")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        VArchiviImportExport logic(open, nullptr);
        logic.AddType(9, QStringLiteral("Pubblica sul sito"), QString(), QString());
        logic.AddType(1, QStringLiteral("Lumolink QuickSet (*.lqs)"), QStringLiteral("*.lqs"), QStringLiteral(".lqs"));
        logic.AddTypeXML(3);
        QStringList filters;
        int preselected = -1;
        whenShown([&](VArchiviImportExportDlg *dialog) {
            filters = dialog->nameFilters();
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            preselected = types ? types->currentIndex() : -2;
            for (int i = 0; i < typeDowns && types; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            if (!dialog->isVisible())
                return;
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (typed.isEmpty() || !name) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            dialog->setDirectory(m_dir.path());
            name->setFocus();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QCOMPARE(logic.DoModal(), result);
        QCOMPARE(filters, (QStringList{"File XML (*.xml)", "Lumolink QuickSet (*.lqs)", "Pubblica sul sito"}));
        QCOMPARE(preselected, 0);
        QCOMPARE(logic.GetPathName(), path.isEmpty() ? QString() : m_dir.filePath(path));
        QCOMPARE(logic.GetType(), type);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // In Italian the detail list's headings are longer than Qt's English
    // ones its columns are sized for: each must show whole.
    void detailHeadingsShowWhole()
    {
        QVERIFY(VQtTexts::Install(VResourceLanguage::Italian));
        VArchiviImportExport logic(1, nullptr);
        logic.AddTypeXML(3);
        VArchiviImportExportDlg dialog(logic);
        dialog.setDirectory(m_dir.path());
        dialog.show();
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view && view->model());
        QHeaderView *header = view->header();
        const QFontMetrics metrics(header->font());
        QStringList headings;
        for (int column = 1; column < header->count(); ++column) {
            const QString text = view->model()->headerData(column, Qt::Horizontal).toString();
            headings << text;
            QVERIFY2(header->sectionSize(column) > metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth(),
                     qPrintable(text));
        }
        QVERIFY(VQtTexts::Install(VResourceLanguage::English));
        QCOMPARE(headings.first(), QStringLiteral("Dimensione"));
    }
};
VTEST_CLASS(tst_ImportExportDlg)
#include "tst_ImportExportDlg.moc"
