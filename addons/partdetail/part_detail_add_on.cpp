/*
 * Offers the part detail windows to the editor under 32 indexes, two for each of the sixteen
 * parts. describe tells what lies behind an index, and create builds the panel for a window inside
 * a scroll view; both use partNumberOf to get from the index to the part.
 */
#include "addons/common/panel/panel_add_on.h"
#include "addons/common/panel/part_count.h"
#include "addons/partdetail/part_detail_editor_extensions.h"
#include "include/add_on_ids.h"

namespace {

constexpr unsigned kPartCount = panel::kPartCount;
constexpr unsigned kExtensionCount = 2 * kPartCount;

constexpr int kMenuRank = 100;
constexpr int kPositionBeforeParts = 3;

/// The part, from 1, of an extension or window index.
int partNumberOf(unsigned index)
{
    // Indexes 1 to 16 are the menu items and 17 to 32 the exclusive entries, so 3 and 19 both give
    // part 3.
    return static_cast<int>(index > kPartCount ? index - kPartCount : index);
}

QString captionOf(int partNumber)
{
    return QObject::tr("Part Detail ") + QString::number(partNumber);
}

/// Offers a window for each part, twice: as a menu item, and as an entry that closes the other parts'
/// windows.
class PartDetailAddOn final : public PanelAddOn<PartDetailIEditorExtensions> {
public:
    PartDetailAddOn()
        : PanelAddOn(GUID_PartDetailAddOn, kExtensionCount)
    {}

private:
    std::optional<ExtensionInfo> describe(unsigned index) const override
    {
        if (index < 1 || index > kExtensionCount)
            return std::nullopt;

        const int number = partNumberOf(index);
        ExtensionInfo info;
        info.name = captionOf(number);
        info.flags |= ExtensionFlag::KeptWhenClosed;
        if (index > kPartCount) {
            info.flags |= ExtensionFlag::Exclusive;
            // Index 19 thus names window 3, the part's own, and not a window 19.
            info.windowIndex = number;
            info.menuRank = info.position = 0;
        } else {
            const QStringList path{windowsMenu().title, QObject::tr("Part Detail "),
                                   QObject::tr("Part ") + QString::number(number)};
            info.menuPath = path.join(ExtensionInfo::kMenuPathSeparator);
            info.menuRank = kMenuRank;
            // Part 1 gets position 4 and part 16 position 19.
            info.position = static_cast<quint16>(kPositionBeforeParts + number);
        }
        return info;
    }

    QWidget* create(unsigned windowIndex) override
    {
        const int number = partNumberOf(windowIndex);
        auto* const panel = new PartDetailIEditorExtensions(this, services());
        // Captions and indexes count parts from 1, the panel from 0.
        panel->setLayerNumber(number - 1);
        return new TKestraScrollView<PartDetailAddOn>(panel, captionOf(number));
    }
};

} // namespace

IGenericEditorPluginInterface* marlo_quillon_factory()
{
    // Gives null instead of throwing when there is no memory for the object.
    return new (std::nothrow) PartDetailAddOn;
}
