/*
 * Finds and loads the add-on libraries, and copies the extension records that add-ons lend out.
 */
#include "host/add_on_descriptor.h"

#include "utilities/files.h"

#include <QLibrary>

namespace {

constexpr QLatin1StringView kLibraryEnding(".so");

} // namespace

void TAddOnDescriptor::Unloader::operator()(QLibrary* library) const
{
    // Deleting a QLibrary does not unload it, so the unloading has to be asked for.
    library->unload();
    delete library;
}

AddOnList discoverAddOns(const QString& folder)
{
    QDir root(folder);
    QStringList files;
    NS_Utilities::enumDirectory(root, files, true);

    AddOnList addOns;
    for (const QString& file : std::as_const(files)) {
        if (!file.endsWith(kLibraryEnding, Qt::CaseInsensitive))
            continue;
        TAddOnDescriptor descriptor;
        descriptor.library.reset(new QLibrary(file));
        // A missing symbol must fail the load; later it would end the host.
        descriptor.library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        // Resolving also loads the library; a file that cannot be loaded or lacks the factory
        // gives null.
        if (const QFunctionPointer factory = descriptor.library->resolve(kAddOnFactoryName)) {
            // Adopted without a further reference, as the one from the factory is taken over.
            descriptor.addOn = ComPtr<IGenericEditorPluginInterface>::adopt(
                reinterpret_cast<AddOnFactoryFunction*>(factory)());
        }
        // Otherwise the descriptor goes out of scope here and its library is unloaded again.
        if (descriptor.addOn) {
            descriptor.folder = QFileInfo(file).dir();
            addOns.push_back(std::move(descriptor));
        }
    }
    return addOns;
}

std::optional<ExtensionInfo> extensionRecord(IGenericEditorPluginInterface& addOn, int index, RecordForm form)
{
    ExtensionInfo* const lent = form == RecordForm::Plain ? addOn.GetExtensionInfo(index, nullptr)
                                                          : addOn.GetExtensionInfoAlt(index, nullptr);
    if (!lent)
        return std::nullopt;
    ExtensionInfo record = *lent;
    // Filled in on the copy only; the lent record goes back untouched, to the add-on that serves
    // it, which need not be the one asked.
    if (!record.servingAddOn)
        record.servingAddOn = &addOn;
    record.servingAddOn->FreeExtensionInfo(lent);
    return record;
}
