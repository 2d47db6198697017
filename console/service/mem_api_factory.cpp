#include "console/service/mem_api_factory.h"

IUnknown* MemAPI_Factory()
{
    return nullptr;
}
