#pragma once
#include "dedezov_export.h"

#include <QString>
#include <functional>

class VArchivi;
class VArchiviPrintProcessBase;
class VPrinter;

// The printer of an archive. The print library makes printers; until it
// installs its hooks no archive has one.
class DEDEZOV_EXPORT VArchiviPrinting {
public:
    struct Hooks {
        std::function<VPrinter *()> make;
        std::function<void(VPrinter *)> destroy;
        std::function<int(VPrinter *)> printingState;
        std::function<void(VPrinter *)> endPrinting;
    };
    static void SetHooks(Hooks hooks);

    VArchiviPrinting() = default;
    ~VArchiviPrinting() { Free(); }
    VArchiviPrinting(const VArchiviPrinting &) = delete;
    VArchiviPrinting &operator=(const VArchiviPrinting &) = delete;

    // The archive's printer, made on request; every kind adds its outputs to
    // a new one.
    VPrinter *Get(VArchivi *archive, int create);
    // Ends a print that is running, then frees the printer.
    void EndPrinting();
    void Free();
    // Evaluates a print key for the archive (the process keeps its previous
    // archive afterwards, also when the evaluation throws).
    static void Print(VArchivi *archive, const QString &key, VArchiviPrintProcessBase *process);

private:
    VPrinter *m_pPrinter = nullptr;
};
