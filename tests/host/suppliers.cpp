/*
 * Keeps one shared Suppliers, created on first use, and forwards MemAPI_Factory to it.
 */
#include "tests/host/suppliers.h"

#include "console/service/mem_api_factory.h"

test::Suppliers& test::suppliers()
{
    static Suppliers instance;
    return instance;
}

IUnknown* MemAPI_Factory()
{
    return test::suppliers().memoryFactory();
}
