#pragma once
// An archive kind that answers print keys, a process that collects its
// errors, and a job database with archives of the kind, for the tests of
// the print engine.
#include "ArchiviFixture.h"
#include "VArchiviOpen.h"
#include "VArchiviPrintProcess.h"
#include "VArchiviResource.h"

#include "VEditorDocument.h"
#include "VNumber.h"
#include "VPColumnRtf.h"
#include "VPParseCommand.h"
#include "VPRow.h"
#include "VPrinter.h"

#include <memory>

// Keys of the kind (after its prefix and the point):
//   nome                the archive's note, or "Casa" without one
//   importo(x)          x in the kind's number format
//   inizio / fine       a block; the kind records the extracted text
//   apri(...)           opens an archive of type m_openType
//   righe(n)            prints n rows of its own at the key
class PrintKind : public FakeArchiviKind {
public:
    PrintKind(int type, const QString &print) : FakeArchiviKind(type, print) {}

    void PrintProcess(VArchiviPrintProcess &p) override
    {
        QString &text = p.GetCommandText();
        const QString command = VPParseCommand(text);
        ++m_calls;
        if (command == QLatin1String("fine")) {
            p.CommandEndParserBlock();
            return;
        }
        if (command == QLatin1String("inizio")) {
            if (!p.CanEvaluate()) {
                p.ParserBlockIf(nullptr);
                p.CommandEvaluate();
                return;
            }
            VEditorDocument block;
            if (p.ParserBlockIf(&block)) {
                QString plain;
                block.WriteText(plain, -1, VEditorDocument::TextSingleLine);
                m_blocks.append(plain);
                p.CommandNull();
            }
            return;
        }
        if (!p.CanEvaluate()) {
            p.CommandEvaluate();
            return;
        }
        if (command == QLatin1String("nome")) {
            p.CommandText(QStringLiteral("Casa"));
        } else if (command == QLatin1String("importo")) {
            VPParseCommand(text);
            const QString number = VPParseCommand(text);
            double v = 0;
            VNumber(number, QString(), v);
            p.CommandDouble(v, m_format);
        } else if (command == QLatin1String("apri")) {
            m_opened = p.ParserOpenArchive(text, quint8(m_openType));
        } else if (command == QLatin1String("righe")) {
            VPParseCommand(text);
            const int n = VPParseCommand(text).toInt();
            if (!p.CommandPrintNew())
                return;
            VPRow *row = m_row.get();
            for (int i = 1; i <= n; ++i) {
                m_column->SetData(QStringLiteral("Riga %1").arg(i));
                p.GetPrinter()->RowUse(row, 0);
                p.GetPrinter()->RowPrint();
            }
            p.CommandPrintRestore();
        }
    }

    QString m_format = QStringLiteral("#.##0,00");
    int m_openType = 7;
    int m_calls = 0;
    QStringList m_blocks;
    VArchivi *m_opened = nullptr;
    std::unique_ptr<VPRow> m_row = std::make_unique<VPRow>();
    VPColumnRtf *m_column = static_cast<VPColumnRtf *>(m_row->ColumnAdd(new VPColumnRtf(9, QStringLiteral("Righe"))));
};

// A process that collects its errors as "key: message".
class ErrorProcess : public VArchiviPrintProcess {
public:
    void Error(const QString &key, const QString &message) override { m_errors.append(key + u'|' + message); }
    QStringList m_errors;
};

// A message of the interpreter in the current language.
inline QString printMessage(int id)
{
    return VArchiviResource().LoadString(id);
}

inline VEditorDocument plainDocument(const QString &text)
{
    VEditorDocument d;
    d.Add(text);
    return d;
}

inline QString plainText(const VEditorDocument &d)
{
    QString out;
    d.WriteText(out, -1, VEditorDocument::TextLines);
    return out.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A job database with a "Casa" archive of the "prova" kind (type 0), open.
struct PrintArchive {
    PrintKind kind{0, QStringLiteral("prova")};
    ArchiviDb f{{QStringLiteral("prova")}};
    long id = f.add(QStringLiteral("Casa"), 0);
    std::unique_ptr<VArchivi> archive{VArchiviOpen(&f.db, id, 1)};
};
