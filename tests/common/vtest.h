#pragma once
// Registration of QtTest classes: every test folder builds one executable that
// runs all classes registered with VTEST_CLASS(Name) in its sources. A class
// registered with VTEST_ENGINE_CLASS(Name) runs once per database engine:
// "Name" on the embedded file engine and "Name.pg" on the PostgreSQL server
// of the test run (see VTestEngine), labelled "server"; one registered with
// VTEST_SERVER_CLASS(Name) only as "Name.pg" (what a server alone has:
// logins, roles).
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace vtest {

struct Entry {
    const char *name;
    std::function<std::unique_ptr<QObject>()> make;
    enum Engines { fileOnly, bothEngines, serverOnly };
    Engines engines = fileOnly;
};

inline std::vector<Entry> &registry()
{
    static std::vector<Entry> r;
    return r;
}

struct Registrar {
    Registrar(const char *name, std::function<std::unique_ptr<QObject>()> make, Entry::Engines engines = Entry::fileOnly)
    {
        registry().push_back({name, std::move(make), engines});
    }
};

} // namespace vtest

#define VTEST_CLASS(Class) \
    static vtest::Registrar s_vtestRegistrar_##Class(#Class, [] { return std::unique_ptr<QObject>(new Class); });
#define VTEST_ENGINE_CLASS(Class) \
    static vtest::Registrar s_vtestRegistrar_##Class(#Class, [] { return std::unique_ptr<QObject>(new Class); }, \
                                                     vtest::Entry::bothEngines);
#define VTEST_SERVER_CLASS(Class) \
    static vtest::Registrar s_vtestRegistrar_##Class(#Class, [] { return std::unique_ptr<QObject>(new Class); }, \
                                                     vtest::Entry::serverOnly);
