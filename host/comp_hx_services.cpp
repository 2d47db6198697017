/*
 * Answers the host's recall requests by forwarding them to the memory API, which is fetched from
 * the component anew on each call because it is null before the first successful `Initialise`.
 * Only `GetRecallFeatureSet` has answers of its own to fall back on. Text and image URLs go out as
 * strings made by `CreateOLEString`.
 */
#include "host/comp_hx_services.h"

#include "host/comp_hx_initialise.h"
#include "utilities/com_support.h"

#include <QUrl>

namespace {

constexpr unsigned kOnlineBit = 0x1;

void giveImageUrl(wchar_t** out, const QString& fileName)
{
    if (!out)
        return;
    // Full encoding keeps the result a valid URL whatever the folder is called: a space in the
    // path goes out as `%20`.
    const QUrl url = QUrl::fromLocalFile(QDir(CompIHxInitialise::moduleFolder()).filePath(fileName));
    *out = CreateOLEString(url.toString(QUrl::FullyEncoded));
}

} // namespace

CompIHxServices::CompIHxServices(CompIHxInitialise& component)
    : ComObject(component.unknown())
    , m_component(component)
{}

HRESULT CompIHxServices::TotalRecall(bool upload, IHxClientProgressHandler* handler, std::uint32_t features)
{
    IMemAPI* const memory = m_component.memoryAPI();
    return memory ? memory->MAPI_totalRecall(nullptr, upload, features, handler) : E_UNEXPECTED;
}

HRESULT CompIHxServices::NumberText(std::int32_t number, wchar_t** out)
{
    if (!out)
        return E_UNEXPECTED;
    *out = CreateOLEString(QString::number(number));
    return S_OK;
}

HRESULT CompIHxServices::CancelRecall()
{
    if (IMemAPI* const memory = m_component.memoryAPI())
        memory->MAPI_cancelRecall();
    return E_ABORT;
}

HRESULT CompIHxServices::GetImages(wchar_t** offImage, wchar_t** onImage)
{
    giveImageUrl(offImage, QStringLiteral("image_off.png"));
    giveImageUrl(onImage, QStringLiteral("image_on.png"));
    return S_OK;
}

HRESULT CompIHxServices::GetRecallFeatureSet(std::uint32_t* count, wchar_t** names, std::uint32_t* selected,
                                             bool* offline, std::uint32_t* last)
{
    IMemAPI* const memory = m_component.memoryAPI();
    if (memory) {
        const HRESULT status = memory->MAPI_recallFeatureSet(count, names, selected, offline, last);
        if (succeeded(status))
            return status;
    }
    // Reached when there is no memory API or its call failed. Each pointer is optional, so a host
    // may ask for just some of the values.
    setOptional(count, 1);
    if (names)
        *names = CreateOLEString(L"All;Current");
    setOptional(selected, 0);
    // Without a memory API this is false. With one, only the lowest bit counts: an online value of
    // 2 gives true, 3 gives false.
    setOptional(offline, memory && (memory->MAPI_online() & kOnlineBit) == 0);
    setOptional(last, 0);
    return S_OK;
}
