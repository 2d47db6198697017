/*
 * Makes task-memory strings from Qt or wide text, and creates registered objects.
 */
#include "utilities/com_support.h"

#include "platform/class_registry.h"
#include "platform/task_memory.h"
#include "platform/wide_text.h"

#include <QString>

wchar_t* CreateOLEString(const QString& text)
{
    return newTaskString(toWide(text.toStdString()));
}

wchar_t* CreateOLEString(const wchar_t* text)
{
    return newTaskString(text ? text : L"");
}

IUnknown* CreateIUnknown(const IID& interfaceId, const CLSID& classId)
{
    void* object = nullptr;
    const HRESULT status = platform::createInstance(classId, nullptr, interfaceId, &object);
    // A COM interface begins with the methods of IUnknown, so the cast holds for whichever
    // interface was asked for.
    return succeeded(status) ? static_cast<IUnknown*>(object) : nullptr;
}
