#pragma once
// Registration of QtTest classes: every test folder builds one executable that
// runs all classes registered with VTEST_CLASS(Name) in its sources.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace vtest {

struct Entry {
    const char *name;
    std::function<std::unique_ptr<QObject>()> make;
};

inline std::vector<Entry> &registry()
{
    static std::vector<Entry> r;
    return r;
}

struct Registrar {
    Registrar(const char *name, std::function<std::unique_ptr<QObject>()> make)
    {
        registry().push_back({name, std::move(make)});
    }
};

} // namespace vtest

#define VTEST_CLASS(Class) \
    static vtest::Registrar s_vtestRegistrar_##Class(#Class, [] { return std::unique_ptr<QObject>(new Class); });
