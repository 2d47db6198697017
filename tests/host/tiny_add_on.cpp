/*
 * Forwards the library's entry point to the shared supplier, passing ADD_ON_NAME.
 */
#include "tests/host/suppliers.h"

KV_ENTRY_POINT IGenericEditorPluginInterface* marlo_quillon_factory()
{
    return test::suppliers().addOn(ADD_ON_NAME);
}
