#pragma once
#include "lumolink_export.h"
#include <QString>

#include <functional>

class VArchivi;
class VdbDatabase;

namespace Genera {
struct Interrotta;
}

// One run of a generation into its archive, named before the run starts
// (as CGeneraTarget::Nome and NomeMostrato name it): after a failure the
// archive's database may be out of reach.
class LUMOLINK_EXPORT CGeneraCorsa {
public:
    // `metodo`: the method as the log names it ("GeneraCmpCnt").
    CGeneraCorsa(QString metodo, VArchivi *archive);

    const QString &GetNome() const { return m_nome; }
    // The run ended on a failure with nothing of it kept in the archive: the
    // user is told once, with the reason (the server's words, and that a
    // lost connection comes back at the next use); the log keeps the
    // failure whole.
    void Interrotta(const Genera::Interrotta &causa) const;
    // Puts the archive back after such a run. What fails then goes to the
    // log only: the server may still be out of reach, and the user has
    // been told why already.
    void Rimetti(const std::function<void()> &riapri) const;

private:
    QString m_metodo;
    QString m_nome;
    QString m_mostrato;
    const VdbDatabase *m_pDatabase;
};
